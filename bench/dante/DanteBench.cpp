// The Dante link under load, against simulated Dante devices on loopback:
//  - indications: 64 devices streaming their status every 50 ms (and every 5 ms) into the link's
//    listener: loss, CPU of the listener's receive thread per datagram, and the time from a
//    device's send to the status being readable in its endpoint (one probe device carries its
//    send time);
//  - round trip: one device command through the link (queue, device thread, pooled host,
//    response queue) beside a bare UDP exchange of the same page with the same simulated device.
#include "communication_data/DeviceInfoKivonDanteControl.h"
#include "communication_data/DeviceInfoKivonDanteDevice.h"
#include "dante/DanteConMonHost.h"
#include "dante/DanteNetworkDiscover.h"
#include "kivon/KivonDanteControl.h"
#include "kivon/KivonDanteControlUdpIndicationListener.h"
#include "kivon/KivonDanteDevice.h"
#include "kivon/KivonDanteUdpHost.h"
#include "sim/SimDanteDevice.h"
#include "sim/SimDantePage.h"

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <dirent.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <boost/make_shared.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace
{
using Bytes = std::vector<uint8_t>;
typedef std::chrono::steady_clock CLOCK;

constexpr int DEVICES = 64;
constexpr uint16_t CMD = 0xB011;
constexpr unsigned long PROBE_STATUS_SIZE = 8;

// Polls a condition for at most ten seconds.
bool WaitFor(const std::function<bool()>& condition)
{
    const auto give_up = CLOCK::now() + std::chrono::seconds(10);
    while (!condition())
    {
        if (CLOCK::now() > give_up)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

IP_v4 Ip(const std::string& address)
{
    IP_v4 ip;
    inet_pton(AF_INET, address.c_str(), ip.octet);
    return ip;
}

NetworkInterface::PEER Peer(const std::string& address, uint16_t port)
{
    NetworkInterface::PEER peer{};
    peer.address = Ip(address);
    peer.port = port;
    return peer;
}

boost::shared_ptr<DeviceInfoKivonDanteDevice> Endpoint(unsigned long uid, const std::string& address,
                                                       const boost::shared_ptr<DeviceInfoBase>& control)
{
    DeviceInfoBase::ETHERNET_DEVICE_DESCRIPTOR descriptor;
    descriptor.address.ip = Ip(address);
    descriptor.address.port = vksim::CSimDanteDevice::DEFAULT_PORT;
    descriptor.identity.max_status_level = 1;
    DeviceInfoBase::DEVICE_PARAMETERS parameters;
    parameters.timeout = 200;
    parameters.status_sizes = {6, PROBE_STATUS_SIZE};
    return boost::make_shared<DeviceInfoKivonDanteDevice>(uid, &descriptor, &parameters, control,
                                                          DeviceInfoBase::KIVON_DANTE_DEVICE);
}

ETHERNET_DEVICE_ADDRESS_LOOKUP_FIELD Field(const boost::shared_ptr<DeviceInfoKivonDanteDevice>& device)
{
    ETHERNET_DEVICE_ADDRESS_LOOKUP_FIELD field;
    field.address = device->GetDescriptor().address;
    field.unique_id = device->GetCommunicationUid();
    field.device = device;
    return field;
}

// The endpoints of the 64 devices, as the link hands them to its listener.
struct DEVICE_TABLE
{
    boost::shared_ptr<DeviceInfoBase> control;
    std::vector<boost::shared_ptr<DeviceInfoKivonDanteDevice>> endpoints;
    std::vector<ETHERNET_DEVICE_ADDRESS_LOOKUP_FIELD> table;
};

DEVICE_TABLE Devices()
{
    DEVICE_TABLE devices;
    KIVON_DANTE_CONTROL_DESCRIPTOR descriptor;
    devices.control = boost::make_shared<DeviceInfoKivonDanteControl>(1, &descriptor, [](unsigned long) {});
    for (int i = 0; i < DEVICES; ++i)
    {
        devices.endpoints.push_back(Endpoint(100 + i, vksim::SimDanteAddress(1 + i), devices.control));
        devices.table.push_back(Field(devices.endpoints.back()));
    }
    return devices;
}

std::set<std::string> Threads()
{
    std::set<std::string> tids;
    if (DIR* dir = opendir("/proc/self/task"))
    {
        while (dirent* entry = readdir(dir))
            if (entry->d_name[0] != '.')
                tids.insert(entry->d_name);
        closedir(dir);
    }
    return tids;
}

// Nanoseconds a thread of this process has run.
double ThreadCpuNs(const std::string& tid)
{
    std::ifstream stat("/proc/self/task/" + tid + "/schedstat");
    double ns = 0;
    stat >> ns;
    return ns;
}

// One transaction; the caller waits on a condition, or polls when `poll` (as the round trips
// are measured).
bool Exchange(KivonDanteUdpHost& host, const NetworkInterface::PEER& peer, const Bytes& body, bool poll = false)
{
    std::mutex mutex;
    std::condition_variable done;
    std::atomic<bool> finished{false};
    std::atomic<int> result{KivonDanteUdpHost::NO_RESULT};
    KIVON_COMMANDS_BODY command{};
    std::memcpy(&command, body.data(), body.size());
    host.SendCommand(&peer, &command, body.size(), 1000,
                     [&]
                     {
                         KIVON_RESPONSES_BODY response;
                         unsigned long length = 0;
                         NetworkInterface::PEER from;
                         result = host.GetResponse(&from, &response, &length);
                         std::lock_guard<std::mutex> lock(mutex);
                         finished = true;
                         done.notify_all();
                     });
    const auto give_up = CLOCK::now() + std::chrono::seconds(10);
    if (poll)
    {
        while (!finished.load() && CLOCK::now() < give_up)
        {
        }
    }
    else
    {
        std::unique_lock<std::mutex> lock(mutex);
        done.wait_until(lock, give_up, [&] { return finished.load(); });
    }
    // The callback may still hold the lock: wait for it before the locals go.
    std::lock_guard<std::mutex> lock(mutex);
    return result.load() == KivonDanteUdpHost::RESPONSE_RESULT;
}

double Percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    return values[static_cast<size_t>(p * static_cast<double>(values.size() - 1))];
}

// The median and the 99th percentile of one round trip: on a shared machine the mean is the
// scheduler's tail, not the link's cost.
void ReportRoundTrips(benchmark::State& state, const std::vector<double>& micros)
{
    state.counters["p50_us"] = Percentile(micros, 0.50);
    state.counters["p99_us"] = Percentile(micros, 0.99);
}

// ---- indications

void BM_Indications(benchmark::State& state)
{
    const long period_ms = static_cast<long>(state.range(0));
    const std::set<std::string> before = Threads();
    KivonDanteControlUdpIndicationListener listener;
    listener.Open(0);
    // The listener's receive thread is among the threads its Open made; the one that runs most
    // during the measurement is it.
    std::vector<std::string> new_threads;
    for (const std::string& tid : Threads())
        if (before.count(tid) == 0)
            new_threads.push_back(tid);
    if (listener.Port() == 0 || new_threads.empty())
    {
        state.SkipWithError("no listener");
        return;
    }

    const DEVICE_TABLE devices = Devices();
    const std::vector<boost::shared_ptr<DeviceInfoKivonDanteDevice>>& endpoints = devices.endpoints;
    listener.UpdateClientLookupTable(devices.table);

    // 63 simulated devices, switched on by the link's own switch-on exchange; the 64th is the probe.
    std::vector<std::unique_ptr<vksim::CSimDanteDevice>> sims;
    KivonDanteUdpHost host;
    host.Open();
    const Bytes on = KivonDanteDevice::BroadcasterBody(true, period_ms, listener.Port());
    for (int i = 0; i < DEVICES - 1; ++i)
    {
        sims.push_back(std::make_unique<vksim::CSimDanteDevice>(vksim::SimDanteAddress(1 + i), nullptr, Bytes(45)));
        if (!sims.back()->Start())
        {
            state.SkipWithError("simulated device address taken");
            return;
        }
        sims.back()->SetStatus(0, Bytes(6, static_cast<uint8_t>(i)));
    }

    const int probe = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in source{};
    source.sin_family = AF_INET;
    inet_pton(AF_INET, vksim::SimDanteAddress(DEVICES).c_str(), &source.sin_addr);
    ::bind(probe, reinterpret_cast<sockaddr*>(&source), sizeof(source));
    sockaddr_in destination{};
    destination.sin_family = AF_INET;
    destination.sin_port = htons(listener.Port());
    destination.sin_addr.s_addr = htonl(INADDR_LOOPBACK);

    std::atomic<bool> running{true};
    std::atomic<unsigned long long> probes_sent{0};
    std::vector<double> latencies_us;
    std::thread prober(
        [&]
        {
            CLOCK::time_point next = CLOCK::now();
            while (running.load())
            {
                vksim::SimDantePage page;
                page.uid = vksim::DANTE_INDICATION_UID;
                const int64_t now = CLOCK::now().time_since_epoch().count();
                page.data = {0x01, 0x00, 0x01};
                const uint8_t* stamp = reinterpret_cast<const uint8_t*>(&now);
                page.data.insert(page.data.end(), stamp, stamp + sizeof(now));
                const Bytes wire = vksim::EncodeDantePage(page);
                ::sendto(probe, wire.data(), wire.size(), 0, reinterpret_cast<const sockaddr*>(&destination),
                         sizeof(destination));
                ++probes_sent;
                next += std::chrono::milliseconds(period_ms);
                std::this_thread::sleep_until(next);
            }
        });
    std::thread watcher(
        [&]
        {
            // Spins on the probe's endpoint: a new status shows as a new update sequence.
            unsigned long long seen = 0;
            uint8_t data[16];
            while (running.load())
            {
                unsigned long status_id = 0;
                bool size_error = false;
                unsigned long long sequence = 0;
                endpoints.back()->GetStatus(&status_id, data, sizeof(data), &size_error, &sequence);
                if (sequence != seen && status_id == 1)
                {
                    int64_t sent = 0;
                    std::memcpy(&sent, data, sizeof(sent));
                    latencies_us.push_back(static_cast<double>(CLOCK::now().time_since_epoch().count() - sent) /
                                           1000.0);
                    seen = sequence;
                }
            }
        });

    for (const auto& sim : sims)
        Exchange(host, Peer(sim->Address(), sim->Port()), on);
    const unsigned long long stored_start = listener.StoredIndications();
    unsigned long long sent_start = probes_sent.load();
    for (const auto& sim : sims)
        sent_start += sim->IndicationsSent();
    std::vector<double> cpu_start;
    for (const std::string& tid : new_threads)
        cpu_start.push_back(ThreadCpuNs(tid));
    for (auto _ : state)
        std::this_thread::sleep_for(std::chrono::seconds(3));

    const Bytes off = KivonDanteDevice::BroadcasterBody(false, period_ms, listener.Port());
    for (const auto& sim : sims)
        Exchange(host, Peer(sim->Address(), sim->Port()), off);
    running = false;
    prober.join();
    watcher.join();
    unsigned long long sent = probes_sent.load();
    for (const auto& sim : sims)
        sent += sim->IndicationsSent();
    sent -= sent_start;
    // Everything sent has arrived once the count stops moving.
    unsigned long long stored = 0;
    for (int i = 0; i < 100; ++i)
    {
        stored = listener.StoredIndications() - stored_start;
        if (stored >= sent)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    double cpu_ns = 0;
    for (size_t i = 0; i < new_threads.size(); ++i)
        cpu_ns = std::max(cpu_ns, ThreadCpuNs(new_threads[i]) - cpu_start[i]);
    ::close(probe);
    listener.Close();

    state.counters["indications_per_s"] = static_cast<double>(sent) / 3.0;
    state.counters["lost"] = sent > stored ? static_cast<double>(sent - stored) : 0.0;
    state.counters["rx_cpu_us_per_datagram"] = stored > 0 ? cpu_ns / 1000.0 / static_cast<double>(stored) : 0.0;
    state.counters["to_endpoint_p50_us"] = Percentile(latencies_us, 0.50);
    state.counters["to_endpoint_p99_us"] = Percentile(latencies_us, 0.99);
}
BENCHMARK(BM_Indications)->Arg(50)->Arg(5)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The listener's own work on one indication (checks, lookup, store), without the socket.
void BM_ListenerCallback(benchmark::State& state)
{
    KivonDanteControlUdpIndicationListener listener;
    const DEVICE_TABLE devices = Devices();
    const std::vector<boost::shared_ptr<DeviceInfoKivonDanteDevice>>& endpoints = devices.endpoints;
    listener.UpdateClientLookupTable(devices.table);
    vksim::SimDantePage page;
    page.uid = vksim::DANTE_INDICATION_UID;
    page.data = {0x01, 0x00, 0x00, 1, 2, 3, 4, 5, 6};
    const Bytes wire = vksim::EncodeDantePage(page);
    AsyncUdp::DATAGRAM datagram;
    datagram.peer = Peer(vksim::SimDanteAddress(33), 4000);
    std::memcpy(datagram.data, wire.data(), wire.size());
    for (auto _ : state)
        listener.ReceiveCallback(&datagram, static_cast<unsigned long>(wire.size()));
    state.counters["stored"] = static_cast<double>(listener.StoredIndications());
}
BENCHMARK(BM_ListenerCallback);

// ---- command round trip

struct ROUND_TRIP_RIG
{
    explicit ROUND_TRIP_RIG(unsigned long hosts);

    std::unique_ptr<vksim::CSimDanteDevice> sim;
    DanteNetworkDiscover discover;
    DanteConMonHost conmon;
    std::unique_ptr<KivonDanteControl> link;
    boost::shared_ptr<DeviceInfoKivonDanteControl> control;
    boost::shared_ptr<DeviceInfoKivonDanteDevice> device;
    uint64_t packet = 0;

    void Set(unsigned long hosts)
    {
        auto answering = std::make_shared<vksim::CSimKivonDevice>();
        answering->SetHandler(CMD,
                              [](uint16_t id, const Bytes&)
                              {
                                  vksim::SimDeviceReply reply;
                                  reply.rsp_id = id;
                                  reply.data = {0x01, 0x02};
                                  return reply;
                              });
        sim = std::make_unique<vksim::CSimDanteDevice>(vksim::SimDanteAddress(100 + static_cast<unsigned>(hosts % 100)),
                                                       answering, Bytes(45));
        sim->Start();
        link = std::make_unique<KivonDanteControl>(KIVON_DANTE_LINK_TIMING(), &discover, &conmon);
        link->Initialize([](unsigned long) {}, [](unsigned long) {}, 0, 50, hosts);
        KIVON_DANTE_CONTROL_DESCRIPTOR descriptor;
        control = boost::make_shared<DeviceInfoKivonDanteControl>(1, &descriptor, [](unsigned long) {});
        link->Add(control.get());
        link->Start();
        WaitFor([&] { return link->GetStatus(1) == ControlInterface::OFFLINE_STATUS; });
        device = Endpoint(2, sim->Address(), control);
        const std::vector<ETHERNET_DEVICE_ADDRESS_LOOKUP_FIELD> table{Field(device)};
        link->SetDeviceLookupTable(1, &table);
        CommandInterface::COMMAND online;
        std::memset(&online, 0, sizeof(online));
        online.header.communication_uid = 1;
        online.payload.cmd_id = 1;
        link->PushCommand(1, &online, sizeof(online.header) + 2);
        WaitFor([&] { return link->GetStatus(1) == ControlInterface::ONLINE_STATUS; });
        ResponseInterface::RESPONSE response;
        unsigned long length = 0;
        WaitFor(
            [&]
            {
                link->PopResponse(&response, &length);
                return sim->Streaming();
            });
        while (link->PopResponse(&response, &length))
        {
        }
    }
    ~ROUND_TRIP_RIG() { link->Stop(); }
};

ROUND_TRIP_RIG::ROUND_TRIP_RIG(unsigned long hosts)
{
    Set(hosts);
}

// The application's 64 hosts, and one host for comparison.
ROUND_TRIP_RIG& Rig(unsigned long hosts = 64)
{
    static ROUND_TRIP_RIG one(1);
    static ROUND_TRIP_RIG pool(64);
    return hosts == 1 ? one : pool;
}

void BM_BareRoundTrip(benchmark::State& state)
{
    ROUND_TRIP_RIG& rig = Rig();
    const int handle = ::socket(AF_INET, SOCK_DGRAM, 0);
    timeval wait{1, 0};
    ::setsockopt(handle, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof(wait));
    sockaddr_in device{};
    device.sin_family = AF_INET;
    device.sin_port = htons(rig.sim->Port());
    inet_pton(AF_INET, rig.sim->Address().c_str(), &device.sin_addr);
    uint16_t transaction = 1;
    uint8_t buffer[600];
    std::vector<double> micros;
    for (auto _ : state)
    {
        const CLOCK::time_point start = CLOCK::now();
        vksim::SimDantePage page;
        page.uid = static_cast<uint16_t>(transaction << 4 | 1);
        page.data = {0x11, 0xB0, 0x03, 0x00};
        const Bytes wire = vksim::EncodeDantePage(page);
        ::sendto(handle, wire.data(), wire.size(), 0, reinterpret_cast<const sockaddr*>(&device), sizeof(device));
        ssize_t received = -1;
        const auto give_up = CLOCK::now() + std::chrono::seconds(1);
        while (received < 0 && CLOCK::now() < give_up)
            received = ::recv(handle, buffer, sizeof(buffer), MSG_DONTWAIT);
        vksim::SimDantePage answer;
        if (received <= 0 || !vksim::DecodeDantePage(buffer, static_cast<size_t>(received), &answer))
        {
            state.SkipWithError("no answer");
            break;
        }
        transaction = static_cast<uint16_t>(transaction % 4095 + 1);
        micros.push_back(std::chrono::duration<double, std::micro>(CLOCK::now() - start).count());
    }
    ::close(handle);
    ReportRoundTrips(state, micros);
}
BENCHMARK(BM_BareRoundTrip)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The pooled host alone (its worker, the blocking socket and the callback), without the link's
// queues and device thread.
void BM_HostRoundTrip(benchmark::State& state)
{
    ROUND_TRIP_RIG& rig = Rig();
    KivonDanteUdpHost host;
    host.Open();
    const NetworkInterface::PEER peer = Peer(rig.sim->Address(), rig.sim->Port());
    std::vector<double> micros;
    for (auto _ : state)
    {
        const CLOCK::time_point start = CLOCK::now();
        if (!Exchange(host, peer, {0x11, 0xB0, 0x03, 0x00}, true))
        {
            state.SkipWithError("no answer");
            break;
        }
        micros.push_back(std::chrono::duration<double, std::micro>(CLOCK::now() - start).count());
    }
    ReportRoundTrips(state, micros);
}
BENCHMARK(BM_HostRoundTrip)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The pool hands out the host free longest, so with 64 hosts each command wakes a worker thread
// that has slept through 63 others; with one host the worker is warm.
void BM_LinkRoundTrip(benchmark::State& state)
{
    ROUND_TRIP_RIG& rig = Rig(static_cast<unsigned long>(state.range(0)));
    CommandInterface::COMMAND command;
    std::memset(&command, 0, sizeof(command));
    command.header.communication_uid = 2;
    command.header.command_type = CommandInterface::DEVICE_COMMAND;
    command.header.timeout = 1000;
    command.payload.cmd_id = CMD;
    command.payload.data[0] = 0x03;
    const unsigned long length = sizeof(command.header) + 4;
    ResponseInterface::RESPONSE response;
    unsigned long response_length = 0;
    std::vector<double> micros;
    for (auto _ : state)
    {
        const CLOCK::time_point start = CLOCK::now();
        command.header.packet_unique_id = ++rig.packet;
        rig.link->PushCommand(1, &command, length);
        // Until the response is in the link's response queue (what wakes the command-response
        // task): polled, as the bare exchange polls its socket.
        const auto give_up = CLOCK::now() + std::chrono::seconds(10);
        bool answered = false;
        while (!answered && CLOCK::now() < give_up)
        {
            while (rig.link->PopResponse(&response, &response_length))
                answered = answered || response.header.packet_unique_id == rig.packet;
        }
        if (!answered || response.header.result != 0)
        {
            state.SkipWithError("no answer");
            break;
        }
        micros.push_back(std::chrono::duration<double, std::micro>(CLOCK::now() - start).count());
    }
    ReportRoundTrips(state, micros);
}
BENCHMARK(BM_LinkRoundTrip)->Arg(64)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();
}

BENCHMARK_MAIN();
