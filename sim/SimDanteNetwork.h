#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vksim
{
// One device as the simulated Dante network knows it.
struct SimDanteNetworkDevice
{
    std::string name; // its Dante name
    std::string default_name;
    std::vector<uint8_t> model_id{0, 0, 0, 0, 0, 0, 0, 1}; // 8 bytes, most significant first; empty: none
    std::string manufacturer = "Pellandr";                 // what the browse filter compares
    std::string address;                                   // 127.x.y.z
    bool can_rename = true;
    long resolve_delay_ms = 0;
    bool resolves = true; // false: opened, never resolved
    std::string domain;   // empty: the ad-hoc domain
};

struct SimDanteNetworkState;

// A Dante network for tests and demos, and the loopback implementation of our Dante layer over
// it: while selected, every new instance of the layer browses, resolves, renames and logs in on
// this network. Each instance's runtime descriptor is a real eventfd, so a servicing step really
// waits in select; the callbacks run inside the servicing step, on the caller's thread.
class CSimDanteNetwork
{
public:
    CSimDanteNetwork();
    ~CSimDanteNetwork();
    CSimDanteNetwork(const CSimDanteNetwork&) = delete;
    CSimDanteNetwork& operator=(const CSimDanteNetwork&) = delete;

    // Makes the Dante layer's new instances live on this network; Deselect returns to the
    // shipped (Linux) layer. The destructor deselects.
    void Select();
    static void Deselect();

    // Announced to every running browse.
    void AddDevice(const SimDanteNetworkDevice& device);
    // Leaves the network with an announcement.
    void RemoveDevice(const std::string& name);
    // Stops answering without one: still browsed, fails reconfirmation, never resolves.
    void VanishDevice(const std::string& name);
    // The device's current Dante name at an address; empty when none.
    std::string NameAt(const std::string& address) const;

    // The domain manager, and a managed domain with the credentials that log in to it.
    void SetManager(const std::string& host, uint16_t port);
    void AddDomain(const std::string& name, const std::string& username, const std::string& password);

    // What the layer's users did on the network.
    unsigned Rediscoveries() const;
    unsigned Reconfirmations() const;
    unsigned MaxOpenByName() const; // most routing handles opened by name at once
    unsigned Renames() const;

private:
    std::shared_ptr<SimDanteNetworkState> _State;
};
}
