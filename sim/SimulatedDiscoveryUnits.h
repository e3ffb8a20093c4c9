#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vktest
{
// Control units answering the discovery request on loopback. The units listen together at one
// address (the "broadcast" the discovery is pointed at); each answers every 5-byte request from
// its own address with a 42-byte reply sent to the requester's address at the reply port.
// The reply is encoded here from the wire description, not with the application's code.
class SimulatedDiscoveryUnits
{
public:
    struct UNIT
    {
        std::string address; // dotted: in 127.0.0.0/8, or an address of a test's own namespace
        uint8_t brand = 0;
        uint16_t product = 0;
        uint8_t byte_11 = 0;
        uint16_t tcp_port = 0;
        uint16_t status_port = 0;
        std::string name;               // up to 21 bytes, zero-padded
        std::vector<uint8_t> raw_reply; // sent instead of the encoded reply when not empty
    };

    // listen_address: where the requests arrive (0.0.0.0 takes broadcasts too), at listen_port
    // (0: any free port); reply_port: the discovery port.
    SimulatedDiscoveryUnits(const std::string& listen_address, uint16_t reply_port, uint16_t listen_port = 0);
    ~SimulatedDiscoveryUnits();
    SimulatedDiscoveryUnits(const SimulatedDiscoveryUnits&) = delete;
    SimulatedDiscoveryUnits& operator=(const SimulatedDiscoveryUnits&) = delete;

    bool Ok() const { return _Listen >= 0; }
    uint16_t ListenPort() const { return _Listen_Port; }

    // Binds the unit's own socket; returns its source port (0 on failure).
    uint16_t AddUnit(const UNIT& unit);
    // The unit at this address answers no more.
    void RemoveUnit(const std::string& address);

    int RequestsSeen() const { return _Requests.load(); }
    std::vector<std::string> RequestSources() const;

    static std::vector<uint8_t> EncodeReply(const UNIT& unit);

private:
    struct RUNNING_UNIT
    {
        UNIT unit;
        int socket = -1;
    };

    void Run();

    int _Listen = -1;
    uint16_t _Listen_Port = 0;
    uint16_t _Reply_Port;
    mutable std::mutex _Mutex;
    std::vector<RUNNING_UNIT> _Units;
    std::vector<std::string> _Sources;
    std::atomic<int> _Requests{0};
    std::atomic<bool> _Stop{false};
    std::thread _Thread;
};

// A free UDP port on every address at the time of the call.
uint16_t FreeUdpPort();
}
