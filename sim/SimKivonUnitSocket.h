#pragma once

#include "sim/SimKivonControlUnit.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace vksim
{
// A simulated control unit on real loopback sockets: its TCP command service listens at the
// unit's own address (127.0.0.2, 127.0.0.3 ...) and hands the bytes to the unit's codec; while
// the unit has its stream switched on, it sends the status of its devices as UDP datagrams from
// its address to the application's status port. Stop makes the unit vanish (listener and
// connection closed, stream silent); Start brings it back on the same port.
class CSimKivonUnitSocket
{
public:
    // What the stream says of one device.
    struct DEVICE_STATUS
    {
        uint8_t connection = 0xFF; // 0xFF connected, 0xEE not connected
        uint8_t status_id = 0;
        std::vector<uint8_t> status; // the status block
    };

    static constexpr size_t MAX_DATAGRAM = 623;

    CSimKivonUnitSocket(std::shared_ptr<CSimKivonControlUnit> unit, std::string address);
    ~CSimKivonUnitSocket();
    CSimKivonUnitSocket(const CSimKivonUnitSocket&) = delete;
    CSimKivonUnitSocket& operator=(const CSimKivonUnitSocket&) = delete;

    // The command port to listen at; 0 (the default): any free port, kept across restarts.
    void SetTcpPort(uint16_t port) { _Tcp_Port = port; }
    bool Start();
    void Stop();
    bool Running() const { return _Running.load(); }

    const std::string& Address() const { return _Address; }
    uint16_t TcpPort() const { return _Tcp_Port; }
    CSimKivonControlUnit& Unit() { return *_Unit; }

    // The stream: destination, period, and what it reports.
    void SetStatusDestination(uint16_t port, const std::string& address = "127.0.0.1");
    void SetStatusPeriod(int period_ms);
    void SetDeviceStatus(uint8_t subnet, uint8_t slave, DEVICE_STATUS status);
    void RemoveDeviceStatus(uint8_t subnet, uint8_t slave);
    // A paused stream stays silent while the TCP service goes on.
    void PauseStream(bool paused);
    // Closes the connection of the moment while the unit goes on listening (a connection lost and
    // taken again at once); Dropped() counts the connections closed so.
    void DropConnection();
    int Dropped() const { return _Dropped.load(); }
    // One datagram as given, from the unit's address to the status port.
    bool SendDatagram(const std::vector<uint8_t>& bytes);

    uint64_t DatagramsSent() const { return _Datagrams_Sent.load(); }
    int Accepted() const { return _Accepted.load(); }

    // Packs the records of one subnet into datagrams of at most MAX_DATAGRAM bytes.
    static std::vector<std::vector<uint8_t>>
    BuildStatusDatagrams(uint8_t subnet, const std::vector<std::pair<uint8_t, DEVICE_STATUS>>& devices);

private:
    void ServeThread();
    void StreamThread();
    void StreamOnce();
    void CloseSockets();

    const std::shared_ptr<CSimKivonControlUnit> _Unit;
    const std::string _Address;
    uint16_t _Tcp_Port = 0;
    int _Listener = -1;
    int _Udp = -1;
    std::atomic<bool> _Running{false};
    std::atomic<bool> _Stopping{false};
    std::thread _Serve_Thread;
    std::thread _Stream_Thread;

    mutable std::mutex _Mutex; // the stream settings and the device statuses
    std::condition_variable _Stop_Condition;
    uint16_t _Status_Port = 0;
    std::string _Status_Address = "127.0.0.1";
    int _Status_Period_Ms = 20;
    bool _Paused = false;
    std::map<std::pair<uint8_t, uint8_t>, DEVICE_STATUS> _Statuses;

    std::atomic<uint64_t> _Datagrams_Sent{0};
    std::atomic<int> _Accepted{0};
    std::atomic<bool> _Drop{false};
    std::atomic<int> _Dropped{0};
};
}
