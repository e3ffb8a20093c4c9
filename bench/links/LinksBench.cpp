// The Ethernet control links under load, against simulated control units on loopback:
//  - status intake: 32 units streaming the status of 1,000 devices into one status receiver as
//    fast as they can send (no pacing, no waiting for the receiver); the rate is that of status
//    records stored in the devices' objects, with the datagrams lost on the way;
//  - relayed commands: one device command at a time through one unit's TCP link, next to the
//    raw round trip of the same bytes over a plain blocking socket and the frame layer's own
//    exchange. Five repetitions each; the summary uses the medians and gives the spread.
#include "bench/support/BenchReporters.h"
#include "communication_data/DeviceInfoKivonSerialDevice.h"
#include "communication_data/KivonLinkDirectory.h"
#include "ethernet/AsyncTcpClient.h"
#include "interface/IPv4.h"
#include "kivon/KivonControlHost.h"
#include "kivon/KivonEthControl.h"
#include "kivon/KivonEthControlEndpoint.h"
#include "kivon/KivonEthControlUdpStatus.h"
#include "kivon/KivonEthStatusDatagram.h"
#include "main/src/CommandResponseTask.h"
#include "sim/SimKivonFrame.h"
#include "sim/SimKivonUnitSocket.h"

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

#include <boost/make_shared.hpp>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
using Bytes = std::vector<uint8_t>;

constexpr int UNITS = 32;
constexpr int DEVICES = 1000;
constexpr unsigned long STATUS_SIZE = 24;
constexpr int DEVICES_PER_DATAGRAM = 16;
constexpr double REFRESH_HZ = 1000.0 / 30.0; // one status per device per refresh period
constexpr uint16_t SET_GAIN = 0xA003;

double CpuSeconds(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

IP_v4 UnitIp(int index)
{
    IP_v4 ip;
    ip.octet[0] = 127;
    ip.octet[3] = static_cast<uint8_t>(2 + index);
    return ip;
}

std::string UnitAddress(int index)
{
    return "127.0.0." + std::to_string(2 + index);
}

uint16_t FreeUdpPort()
{
    const int probe = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    ::bind(probe, reinterpret_cast<sockaddr*>(&local), sizeof(local));
    socklen_t length = sizeof(local);
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&local), &length);
    ::close(probe);
    return ntohs(local.sin_port);
}

// Stands for a control unit's endpoint, as the registry hands it to the link.
class CBenchEndpoint : public DeviceInfoBase, public KivonEthControlEndpoint
{
public:
    CBenchEndpoint(unsigned long uid, const KIVON_ETH_CONTROL_DESCRIPTOR& descriptor)
        : DeviceInfoBase(uid, KIVON_ETH_CONTROL), _Descriptor(descriptor)
    {
    }
    void Remove() override {}
    KIVON_CONTROL_MODEL GetEthControlModel() const override { return 4; }
    KIVON_ETH_CONTROL_DESCRIPTOR GetEthControlDescriptor() const override { return _Descriptor; }

private:
    KIVON_ETH_CONTROL_DESCRIPTOR _Descriptor;
};

boost::shared_ptr<DeviceInfoKivonSerialDevice> MakeDevice(unsigned long uid, int subnet, int slave,
                                                          const boost::shared_ptr<DeviceInfoBase>& control)
{
    DeviceInfoBase::SERIAL_DEVICE_DESCRIPTOR descriptor;
    descriptor.address.subnet_id = static_cast<uint64_t>(subnet);
    descriptor.address.slave_id = static_cast<uint64_t>(slave);
    DeviceInfoBase::DEVICE_PARAMETERS parameters;
    parameters.timeout = 300;
    parameters.status_sizes = {STATUS_SIZE};
    return boost::make_shared<DeviceInfoKivonSerialDevice>(uid, &descriptor, &parameters, control,
                                                           DeviceInfoBase::KIVON_SERIAL_DEVICE);
}

class CAlwaysReachable : public PingServiceInterface
{
public:
    bool Reachable(IP_v4, long long, unsigned long) override { return true; }
};

// ---- status intake

void BM_StatusIntake(benchmark::State& state)
{
    const uint16_t port = FreeUdpPort();
    KivonEthControlUdpStatus receiver;
    if (!receiver.Open(port))
    {
        state.SkipWithError("status port not free");
        return;
    }

    // 1,000 devices over 32 units, two datagrams per unit and round.
    std::vector<boost::shared_ptr<DeviceInfoBase>> controls;
    std::vector<boost::shared_ptr<DeviceInfoKivonSerialDevice>> devices;
    std::vector<int> senders;
    std::vector<std::vector<Bytes>> datagrams(UNITS);
    unsigned long uid = 1;
    for (int unit = 0; unit < UNITS; ++unit)
    {
        KIVON_ETH_CONTROL_DESCRIPTOR descriptor;
        descriptor.ip = UnitIp(unit);
        controls.push_back(boost::make_shared<CBenchEndpoint>(uid++, descriptor));
        receiver.AddClient(descriptor.ip);
        const int count = DEVICES / UNITS + (unit < DEVICES % UNITS ? 1 : 0);
        std::vector<SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD> table;
        std::vector<std::pair<uint8_t, vksim::CSimKivonUnitSocket::DEVICE_STATUS>> records;
        for (int i = 0; i < count; ++i)
        {
            const int subnet = i / DEVICES_PER_DATAGRAM;
            const int slave = 1 + i % DEVICES_PER_DATAGRAM;
            devices.push_back(MakeDevice(uid++, subnet, slave, controls.back()));
            SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD field;
            field.address = devices.back()->GetDescriptor().address;
            field.unique_id = devices.back()->GetCommunicationUid();
            field.device = devices.back();
            table.push_back(field);
        }
        receiver.UpdateClientLookupTable(descriptor.ip, &table);
        for (int subnet = 0; subnet * DEVICES_PER_DATAGRAM < count; ++subnet)
        {
            std::vector<std::pair<uint8_t, vksim::CSimKivonUnitSocket::DEVICE_STATUS>> subnet_records;
            for (int slave = 1; slave <= DEVICES_PER_DATAGRAM && subnet * DEVICES_PER_DATAGRAM + slave <= count;
                 ++slave)
            {
                vksim::CSimKivonUnitSocket::DEVICE_STATUS status;
                status.status = Bytes(STATUS_SIZE, static_cast<uint8_t>(slave));
                subnet_records.emplace_back(static_cast<uint8_t>(slave), status);
            }
            for (const Bytes& datagram :
                 vksim::CSimKivonUnitSocket::BuildStatusDatagrams(static_cast<uint8_t>(subnet), subnet_records))
                datagrams[unit].push_back(datagram);
        }

        const int handle = ::socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in source{};
        source.sin_family = AF_INET;
        ::inet_pton(AF_INET, UnitAddress(unit).c_str(), &source.sin_addr);
        ::bind(handle, reinterpret_cast<sockaddr*>(&source), sizeof(source));
        senders.push_back(handle);
    }
    size_t per_round = 0;
    for (const auto& unit : datagrams)
        per_round += unit.size();

    sockaddr_in destination{};
    destination.sin_family = AF_INET;
    destination.sin_port = htons(port);
    destination.sin_addr.s_addr = htonl(INADDR_LOOPBACK);

    // Every status stored so far, over all devices.
    const auto stored = [&devices]
    {
        unsigned long long total = 0;
        for (const auto& device : devices)
        {
            unsigned long long sequence = 0;
            unsigned long status_id = 0;
            bool size_error = false;
            uint8_t data[STATUS_SIZE];
            device->GetStatus(&status_id, data, sizeof(data), &size_error, &sequence);
            total += sequence;
        }
        return total;
    };

    const unsigned long long start_datagrams = receiver.GetDatagramCount();
    const unsigned long long start_records = stored();
    const double process_start = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
    const double thread_start = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    const auto wall_start = std::chrono::steady_clock::now();
    unsigned long long sent = 0;
    for (auto _ : state)
    {
        for (int unit = 0; unit < UNITS; ++unit)
        {
            for (const Bytes& datagram : datagrams[unit])
            {
                ::sendto(senders[unit], datagram.data(), datagram.size(), 0,
                         reinterpret_cast<const sockaddr*>(&destination), sizeof(destination));
                ++sent;
            }
        }
    }
    // What is still in flight is taken in: the receiver is done once its count stops moving.
    unsigned long long handled = receiver.GetDatagramCount() - start_datagrams;
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (;;)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        const unsigned long long now = receiver.GetDatagramCount() - start_datagrams;
        if (now == handled || now >= sent || std::chrono::steady_clock::now() > give_up)
        {
            handled = now;
            break;
        }
        handled = now;
    }
    const auto wall_end = std::chrono::steady_clock::now();
    const double receive_cpu =
        (CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - process_start) - (CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - thread_start);
    const unsigned long long records = stored() - start_records;
    receiver.Close();
    for (int handle : senders)
        ::close(handle);

    // The settling wait is not part of the intake: the time runs to the last datagram taken.
    const double wall = std::chrono::duration<double>(wall_end - wall_start).count();
    const double cpu_per_datagram = handled > 0 ? receive_cpu / static_cast<double>(handled) : 0.0;
    state.counters["records_stored_per_s"] = static_cast<double>(records) / wall;
    state.counters["datagrams_per_s"] = static_cast<double>(handled) / wall;
    state.counters["lost_pct"] = sent > 0 ? 100.0 * static_cast<double>(sent - handled) / static_cast<double>(sent) : 0;
    state.counters["rx_cpu_us_per_datagram"] = cpu_per_datagram * 1e6;
    // The receiving side's share of one core when every device reports once per refresh period.
    state.counters["rx_cpu_pct_at_refresh_rate"] =
        cpu_per_datagram * static_cast<double>(per_round) * REFRESH_HZ * 100.0;
}
BENCHMARK(BM_StatusIntake)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// ---- relayed commands

// One simulated unit with one device, shared by the relay benchmarks of one run.
struct RELAY_RIG
{
    std::shared_ptr<vksim::CSimKivonControlUnit> unit = std::make_shared<vksim::CSimKivonControlUnit>();
    std::shared_ptr<vksim::CSimKivonDevice> device = std::make_shared<vksim::CSimKivonDevice>();
    std::unique_ptr<vksim::CSimKivonUnitSocket> socket;

    RELAY_RIG()
    {
        unit->AddDevice(0, 1, device);
        socket = std::make_unique<vksim::CSimKivonUnitSocket>(unit, "127.0.0.2");
        socket->Start();
    }
};

RELAY_RIG& Rig()
{
    static RELAY_RIG rig;
    return rig;
}

const Bytes& GainData()
{
    static const Bytes data{0x01, 0x00, 0xEC, 0xFF, 0x00, 0x00};
    return data;
}

// The request frame of a relayed set-gain, byte for byte as the link sends it.
Bytes SafeBridgeFrame()
{
    Bytes request{0, 1, 3, static_cast<uint8_t>(SET_GAIN >> 8), static_cast<uint8_t>(SET_GAIN & 0xFF)};
    request.insert(request.end(), GainData().begin(), GainData().end());
    return vksim::EncodeFrame(1, 0x0100, request);
}

// A plain blocking TCP socket to the unit: the bytes of one relayed command out, the reply's
// bytes in, nothing of the project's code in between.
class CPlainSocket
{
public:
    CPlainSocket(const std::string& address, uint16_t port)
    {
        _Handle = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in peer{};
        peer.sin_family = AF_INET;
        peer.sin_port = htons(port);
        ::inet_pton(AF_INET, address.c_str(), &peer.sin_addr);
        if (::connect(_Handle, reinterpret_cast<sockaddr*>(&peer), sizeof(peer)) != 0)
        {
            ::close(_Handle);
            _Handle = -1;
            return;
        }
        const int on = 1;
        ::setsockopt(_Handle, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
        timeval timeout{1, 0};
        ::setsockopt(_Handle, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout));
    }
    ~CPlainSocket()
    {
        if (_Handle >= 0)
            ::close(_Handle);
    }
    CPlainSocket(const CPlainSocket&) = delete;
    CPlainSocket& operator=(const CPlainSocket&) = delete;

    bool Ok() const { return _Handle >= 0; }
    bool Send(const Bytes& bytes) const
    {
        return ::send(_Handle, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
    }
    // Exactly size bytes, or false.
    bool Receive(uint8_t* data, size_t size) const
    {
        size_t done = 0;
        while (done < size)
        {
            const ssize_t got = ::recv(_Handle, data + done, size - done, 0);
            if (got <= 0)
                return false;
            done += static_cast<size_t>(got);
        }
        return true;
    }

private:
    int _Handle = -1;
};

void BM_RawRoundTrip(benchmark::State& state)
{
    RELAY_RIG& rig = Rig();
    CPlainSocket socket(UnitAddress(0), rig.socket->TcpPort());
    if (!socket.Ok())
    {
        state.SkipWithError("no connection");
        return;
    }
    const Bytes frame = SafeBridgeFrame();
    // The reply's length, learnt once: the unit answers every request alike.
    Bytes reply;
    uint8_t byte = 0;
    bool sent = socket.Send(frame);
    while (sent && socket.Receive(&byte, 1))
    {
        reply.push_back(byte);
        if (reply.size() >= 2 && reply[reply.size() - 2] == 0x02 && reply.back() == 0x03)
            break;
    }
    if (reply.empty())
    {
        state.SkipWithError("no reply");
        return;
    }
    for (auto _ : state)
    {
        if (!socket.Send(frame) || !socket.Receive(reply.data(), reply.size()))
        {
            state.SkipWithError("no reply");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
}
// Other work on the machine disturbs single runs: five repetitions, their median and spread.
#define RELAY_RUNS                                                                                                     \
    Unit(benchmark::kMicrosecond)                                                                                      \
        ->UseRealTime()                                                                                                \
        ->MinTime(1.0)                                                                                                 \
        ->Repetitions(5)                                                                                               \
        ->ComputeStatistics("spread", vkbench::Spread)
BENCHMARK(BM_RawRoundTrip)->RELAY_RUNS;

void BM_FrameLayerSafeBridge(benchmark::State& state)
{
    RELAY_RIG& rig = Rig();
    AsyncTcpClient tcp(AsyncTcpClient::FIFO_MODE);
    KivonControlHost host;
    if (!tcp.Open(UnitIp(0), rig.socket->TcpPort()) || !tcp.Connect())
    {
        state.SkipWithError("no connection");
        return;
    }
    host.Initialize(&tcp, 1, 1000);
    uint8_t reply[512];
    for (auto _ : state)
    {
        unsigned short rsp_id = 0;
        unsigned long length = 0;
        if (!host.SafeBridge(0, 1, 300, SET_GAIN, GainData().data(), static_cast<unsigned long>(GainData().size()),
                             &rsp_id, reply, sizeof(reply), &length))
        {
            state.SkipWithError("no reply");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FrameLayerSafeBridge)->RELAY_RUNS;

void BM_LinkRelayedCommand(benchmark::State& state)
{
    RELAY_RIG& rig = Rig();
    KivonEthControl* control = KivonEthControl::GetInstance();
    static bool initialized = false;
    if (!initialized)
    {
        control->Initialize([](unsigned long) {}, [](unsigned long) {});
        initialized = true;
    }
    control->SetPingService(boost::make_shared<CAlwaysReachable>());
    // The links wake the command-response task through the hook the application installs.
    KivonLinkDirectory::InstallResponseWakeUp([] { CCommandResponseTask::GetInstance()->WakeUpTask(); });
    control->Start();

    KIVON_ETH_CONTROL_DESCRIPTOR descriptor;
    descriptor.ip = UnitIp(0);
    descriptor.tcp_port = rig.socket->TcpPort();
    descriptor.status_port = FreeUdpPort();
    auto endpoint = boost::make_shared<CBenchEndpoint>(5000, descriptor);
    const auto device = MakeDevice(5001, 0, 1, endpoint);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    bool ready = control->Add(endpoint.get());
    while (ready && control->GetStatus(5000) != ControlInterface::OFFLINE_STATUS)
    {
        if (std::chrono::steady_clock::now() > deadline)
            ready = false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD field;
    field.address = device->GetDescriptor().address;
    field.unique_id = device->GetCommunicationUid();
    field.device = device;
    const std::vector<SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD> table{field};
    if (!ready || !control->SetDeviceLookupTable(5000, &table))
    {
        control->Stop();
        state.SkipWithError("unit not connected");
        return;
    }

    CommandInterface::COMMAND command;
    std::memset(&command, 0, sizeof(command));
    command.header.communication_uid = device->GetCommunicationUid();
    command.header.sender_id = 1;
    command.header.command_type = CommandInterface::DEVICE_COMMAND;
    command.header.timeout = 300;
    command.payload.cmd_id = SET_GAIN;
    std::memcpy(command.payload.data, GainData().data(), GainData().size());
    const unsigned long length = static_cast<unsigned long>(sizeof(command.header) + 2 + GainData().size());
    ResponseInterface::RESPONSE response;
    unsigned long response_length = 0;
    uint64_t packet = 0;
    for (auto _ : state)
    {
        command.header.packet_unique_id = ++packet;
        control->PushCommand(5000, &command, length);
        // As the command-response task does: sleep until a link wakes it, then pop.
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(1);
        while (!control->PopResponse(&response, &response_length))
        {
            if (std::chrono::steady_clock::now() > give_up)
                break;
            CCommandResponseTask::GetInstance()->WaitActivity(100);
        }
        if (response.header.packet_unique_id != packet || response.header.result != 0)
        {
            state.SkipWithError("no successful reply");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
    control->Stop();
}
BENCHMARK(BM_LinkRelayedCommand)->RELAY_RUNS;

// The usual table, then what the link adds per command over the raw round trip of the same run,
// from the medians of the repetitions, with the spread (largest less smallest repetition).
class CLinkReporter : public vkbench::CBestRepetitionReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        CBestRepetitionReporter::ReportRuns(runs);
        for (const Run& run : runs)
        {
            if (run.run_type != Run::RT_Aggregate || run.error_occurred)
                continue;
            const double us = run.GetAdjustedRealTime() * (run.time_unit == benchmark::kMillisecond ? 1000.0 : 1.0);
            if (run.aggregate_name == "median")
                _Median_Us[run.run_name.function_name] = us;
            else if (run.aggregate_name == "spread")
                _Spread_Us[run.run_name.function_name] = us;
        }
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const char* names[] = {"BM_RawRoundTrip", "BM_FrameLayerSafeBridge", "BM_LinkRelayedCommand"};
        const char* texts[] = {"raw round trip (plain socket)", "frame layer", "link"};
        for (int i = 0; i < 3; ++i)
            if (Get(_Median_Us, names[i]) > 0)
                std::printf("Relayed command, %-30s median %7.1f us, spread %6.1f us\n", texts[i],
                            Get(_Median_Us, names[i]), Get(_Spread_Us, names[i]));
        const double raw = Get(_Median_Us, "BM_RawRoundTrip");
        const double link = Get(_Median_Us, "BM_LinkRelayedCommand");
        if (raw > 0 && link > 0)
            std::printf("The link adds %.1f us per command over the raw round trip (medians; target < 100 us)\n",
                        link - raw);
    }

private:
    static double Get(const std::map<std::string, double>& values, const std::string& name)
    {
        const auto it = values.find(name);
        return it != values.end() ? it->second : 0.0;
    }
    std::map<std::string, double> _Median_Us;
    std::map<std::string, double> _Spread_Us;
};
}

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    CLinkReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    Rig().socket->Stop();
    return 0;
}
