// Cost of one device command through the protocol layer, the way a control-unit link runs it:
// the encoder queues a record, the record goes out inside a SafeBridge frame, the reply frame is
// collected byte by byte and checked, and the decoder reads the value.
//   BM_CommandAgainstSimulatedUnit: the whole exchange against the in-memory simulated unit
//     (its own parsing and answering included).
//   BM_CommandProtocolOnly: the same exchange against a transport that replays a ready reply,
//     which leaves the application's own encode + frame + decode cost.
#include "kivon/KivonCommandRouting.h"
#include "kivon/KivonControlHost.h"
#include "kivon/KivonDeviceCommunication.h"

#include "ethernet/NetworkInterface.h"
#include "sim/SimKivonControlUnit.h"
#include "sim/SimKivonFrame.h"
#include "sim/SimMemoryTransport.h"

#include <benchmark/benchmark.h>
#include <boost/make_shared.hpp>

#include <cstring>
#include <memory>

namespace
{
// Keeps the last queued record, as a link's command queue would hand it to its worker.
class CLastRecord : public KivonControlTarget
{
public:
    void FlushCommands() override {}
    bool CommandsPending() override { return false; }
    ControlInterface::STATUS GetDeviceStatus() override { return ControlInterface::ONLINE_STATUS; }
    bool PushCommand(const CommandInterface::COMMAND* command, unsigned long length) override
    {
        std::memcpy(&record, command, length);
        record_length = length;
        return true;
    }
    CommandInterface::COMMAND record;
    unsigned long record_length = 0;
};

class COneDevice : public KivonCommandRouting
{
public:
    COneDevice() : target(boost::make_shared<CLastRecord>()) { SetInstance(this); }
    ~COneDevice() { SetInstance(nullptr); }
    bool FindDeviceRoute(unsigned long, DEVICE_ROUTE* route) override
    {
        route->kind = DEVICE_ENDPOINT;
        route->default_timeout = 100;
        route->target = target;
        return true;
    }
    boost::shared_ptr<KivonControlTarget> FindControl(unsigned long) override { return target; }
    boost::shared_ptr<CLastRecord> target;
};

// Replays one ready reply for every frame written; no locks, no parsing.
class CReplayTransport : public NetworkInterface
{
public:
    explicit CReplayTransport(std::vector<uint8_t> reply) : _Reply(std::move(reply)) {}
    bool Connected() override { return true; }
    bool GetDeviceDescritor(NETWORK_DEVICE_DESCRIPTOR*) override { return false; }
    std::string GetDeviceString() override { return "replay"; }
    bool WriteData(const void*, unsigned long) override
    {
        _Next = 0;
        return true;
    }
    bool WriteData(const PEER*, const void*, unsigned long) override { return false; }
    bool WriteByte(unsigned char) override { return true; }
    unsigned long Length() override { return static_cast<unsigned long>(_Reply.size() - _Next); }
    unsigned long Length(long) override { return Length(); }
    bool ReadData(void*, unsigned long, long) override { return false; }
    bool ReadData(PEER*, void*, unsigned long, unsigned long*, long) override { return false; }
    bool ReadByte(unsigned char* byte, long) override
    {
        if (_Next >= _Reply.size())
            return false;
        *byte = _Reply[_Next++];
        return true;
    }
    void Disconnect() override {}
    void Flush() override {}
    void Close() override {}

private:
    std::vector<uint8_t> _Reply;
    size_t _Next = 0;
};

// One get-gain command: encode, relay through SafeBridge, decode.
double OneCommand(KivonDeviceCommunication& communication, KivonControlHost& host, CLastRecord& queue)
{
    communication.GetGainCommand(1, 0, 3);
    const CommandInterface::COMMAND& command = queue.record;
    ResponseInterface::RESPONSE response;
    response.header.communication_uid = command.header.communication_uid;
    response.header.sender_id = command.header.sender_id;
    response.header.packet_unique_id = command.header.packet_unique_id;
    response.header.bank_id = command.header.bank_id;
    response.header.block_id = command.header.block_id;
    unsigned short rsp_id = 0;
    unsigned long rsp_length = 0;
    const bool relayed = host.SafeBridge(0, 1, static_cast<long>(command.header.timeout), command.payload.cmd_id,
                                         command.payload.data, queue.record_length - 46, &rsp_id, response.payload.data,
                                         sizeof(response.payload.data), &rsp_length);
    response.header.result = relayed ? KivonDeviceCommunication::SUCCESS : KivonDeviceCommunication::TIMEOUT;
    response.payload.rsp_id = rsp_id;
    int block = 0;
    unsigned long packet = 0;
    double gain = 0;
    communication.GetGainResponse(&response, 38 + rsp_length, &block, &gain, &packet);
    return gain;
}

void BM_CommandAgainstSimulatedUnit(benchmark::State& state)
{
    COneDevice routing;
    vksim::CSimKivonControlUnit unit;
    auto device = std::make_shared<vksim::CSimKivonDevice>();
    device->SetValue(0x03, 3, {0x00, 0x00, 0x00, 0x3F});
    unit.AddDevice(0, 1, device);
    vksim::CSimMemoryTransport transport([&unit](const uint8_t* data, size_t length)
                                         { return unit.Receive(data, length); });
    KivonControlHost host;
    host.Initialize(&transport, 1, 100);
    KivonDeviceCommunication communication;
    for (auto _ : state)
        benchmark::DoNotOptimize(OneCommand(communication, host, *routing.target));
    if (OneCommand(communication, host, *routing.target) != 0.5)
        state.SkipWithError("the simulated device answered something else");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CommandAgainstSimulatedUnit);

void BM_CommandProtocolOnly(benchmark::State& state)
{
    COneDevice routing;
    // The unit's SafeBridge answer: subnet 0, slave 1, 6 bytes of get-gain reply.
    const std::vector<uint8_t> reply =
        vksim::EncodeFrame(1, 0x0100, {0x00, 0x01, 0x06, 0xB0, 0x03, 0x03, 0x00, 0x00, 0x00, 0x00, 0x3F});
    CReplayTransport transport(reply);
    KivonControlHost host;
    host.Initialize(&transport, 1, 100);
    KivonDeviceCommunication communication;
    for (auto _ : state)
        benchmark::DoNotOptimize(OneCommand(communication, host, *routing.target));
    if (OneCommand(communication, host, *routing.target) != 0.5)
        state.SkipWithError("the reply did not decode");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CommandProtocolOnly);
}

BENCHMARK_MAIN();
