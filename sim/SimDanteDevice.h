#pragma once

#include "sim/SimKivonDevice.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vksim
{
// The loopback addresses of this process's simulated Dante devices: 127.A.B.index, A and B taken
// from the process id, so test processes running side by side do not meet on one address.
std::string SimDanteAddress(unsigned index);

// What a simulated Dante device does wrong, switched on and off while it runs.
struct SimDanteFaults
{
    int drop = 0;                     // the next requests left unanswered
    long late_ms = 0;                 // every answer this much later
    bool other_port = false;          // answers from another local port
    bool other_transaction = false;   // answers under the next transaction id
    bool bad_crc = false;             // answers with a damaged CRC
    bool oversize = false;            // answers carry 260 data bytes
    uint8_t pages_number = 0;         // page count of the answers (1: to be acknowledged)
    bool error_page = false;          // answers with the 9-byte error page
    bool endless_other_pages = false; // sends valid pages of the transaction that are no answer, every 20 ms
};

// A device behind Dante on a loopback UDP socket, speaking the Dante UDP pages with its own codec:
// the identity request 0x0006 gets the 47-byte identity, the broadcaster command 0xA015 switches
// its status indications (of the status size it is given) to the requester's address and the
// given port every given period, and every other command goes to its CSimKivonDevice.
class CSimDanteDevice
{
public:
    static constexpr uint16_t DEFAULT_PORT = 39030;

    CSimDanteDevice(std::string address, std::shared_ptr<CSimKivonDevice> device, std::vector<uint8_t> identity,
                    uint16_t port = DEFAULT_PORT);
    ~CSimDanteDevice();
    CSimDanteDevice(const CSimDanteDevice&) = delete;
    CSimDanteDevice& operator=(const CSimDanteDevice&) = delete;

    bool Start();
    void Stop();
    const std::string& Address() const { return _Address; }
    uint16_t Port() const { return _Port; }
    std::shared_ptr<CSimKivonDevice> Device() const { return _Device; }

    void SetStatus(uint8_t status_id, std::vector<uint8_t> status);
    void SetFaults(const SimDanteFaults& faults);
    // No answer and no indication at all.
    void SetSilent(bool silent);

    bool Streaming() const;
    uint16_t StreamPort() const;
    long StreamPeriod() const;
    unsigned long long IndicationsSent() const { return _Indications.load(); }
    // Every datagram received, as received (the latest 4096).
    std::vector<std::vector<uint8_t>> Received() const;
    size_t Requests(uint16_t cmd_id) const;
    bool WaitRequests(uint16_t cmd_id, size_t count, long timeout_ms) const;
    size_t Acknowledgements() const;

private:
    struct OUTGOING
    {
        std::chrono::steady_clock::time_point due;
        uint32_t address; // network order
        uint16_t port;
        std::vector<uint8_t> bytes;
        bool other_port;
    };

    void Run();
    void HandleDatagram(const uint8_t* data, size_t length, uint32_t address, uint16_t port);
    void SendTo(int socket, uint32_t address, uint16_t port, const std::vector<uint8_t>& bytes);
    void Wake();

    const std::string _Address;
    const std::shared_ptr<CSimKivonDevice> _Device;
    const std::vector<uint8_t> _Identity;
    const uint16_t _Port;
    int _Socket = -1;
    int _Other_Socket = -1;
    int _Wake_Fd = -1;
    std::thread _Thread;
    std::atomic<bool> _Stop{false};

    mutable std::mutex _Mutex;
    mutable std::condition_variable _Changed;
    SimDanteFaults _Faults;
    bool _Silent = false;
    uint8_t _Status_Id = 0;
    std::vector<uint8_t> _Status;
    bool _Streaming = false;
    uint32_t _Stream_Address = 0;
    uint16_t _Stream_Port = 0;
    long _Stream_Period = 0;
    std::chrono::steady_clock::time_point _Next_Indication;
    std::deque<OUTGOING> _Outgoing;
    bool _Endless = false;
    uint32_t _Endless_Address = 0;
    uint16_t _Endless_Port = 0;
    uint16_t _Endless_Transaction = 0;
    std::chrono::steady_clock::time_point _Next_Endless;
    std::deque<std::vector<uint8_t>> _Received;
    std::map<uint16_t, size_t> _Request_Counts;
    size_t _Acknowledgements = 0;
    std::atomic<unsigned long long> _Indications{0};
};
}
