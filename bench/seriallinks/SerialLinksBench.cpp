// Device commands per second through the serial link to a device on a pty that paces the line
// at 115200 baud (8N1: ten bit times per byte), with status polling off. The line limit is one
// request frame and one reply frame back to back on the line; the link should reach at least
// 90 % of it (counter of_limit). The simulated device's line thread runs with real-time
// priority where the system allows it, so its timing is that of hardware; the link's threads and
// the taking thread get the same priority (counter realtime: 1 when both sides had it), so the
// link is not measured against a line that always wins.
//   BM_SerialCommands/1: one command at a time, the next sent when its answer is taken (the
//     round trip, with a wake-up of the taking thread per command).
//   BM_SerialCommands/50: fifty commands queued at once and answered one after the other; the
//     taking thread is woken once the fiftieth answer is queued (the link's sustained rate).
#include "kivon/KivonSerial.h"

#include "communication_data/DeviceInfoKivonUsbDevice.h"
#include "kivon/KivonControlCommands.h"
#include "kivon/KivonDeviceCommunication.h"
#include "main/src/TaskWakeUp.h"
#include "sim/SimKivonSerialBus.h"

#include <benchmark/benchmark.h>
#include <boost/make_shared.hpp>

#include <pthread.h>
#include <sched.h>

#include <chrono>
#include <cstring>
#include <memory>

namespace
{
constexpr unsigned long DEVICE_UID = 5;
constexpr uint16_t GET_GAIN = 0xB003;
const std::vector<uint8_t> BLOCK = {0x01, 0x00};

CommandInterface::COMMAND Command(uint16_t cmd_id, int32_t type, const std::vector<uint8_t>& data, uint64_t packet,
                                  unsigned long* length)
{
    CommandInterface::COMMAND command;
    std::memset(&command, 0, sizeof(command));
    command.header.communication_uid = DEVICE_UID;
    command.header.command_type = type;
    command.header.timeout = 100;
    command.header.packet_unique_id = packet;
    command.header.bank_id = UNDEFINED;
    command.header.block_id = 1;
    command.payload.cmd_id = cmd_id;
    std::memcpy(command.payload.data, data.data(), data.size());
    *length = sizeof(CommandInterface::COMMAND_HEADER) + 2 + data.size();
    return command;
}

class PacedDevice
{
public:
    PacedDevice()
        : link(0,
               [this]
               {
                   if (++queued >= awaited)
                       wake_up.WakeUp();
               })
    {
        device = std::make_shared<vksim::CSimKivonDevice>();
        device->SetValue(0x03, 1, {0x10, 0x20, 0x30, 0x40});
        bus.AddNode(vksim::CSimKivonSerialBus::Identity(0x12, 0x34, 1, 0, "PACED"), 0, {0, 0, 0, 0}, device);
        bus.SetPaced(true);
        bus.SetRealTime(true);
        bus.Start();
        KivonSerial::TIMING timing;
        timing.open_delay_ms = 0;
        link.SetTiming(timing);
        std::string port = bus.PortPath();
        DeviceInfoBase::SERIAL_DEVICE_DESCRIPTOR descriptor;
        ok = link.OpenAsDevice(&port, DeviceInfoBase::KIVON_USB_DEVICE, &descriptor);
        if (!ok)
            return;
        parameters.timeout = 100;
        parameters.status_sizes = {4};
        const std::string serial = "BENCH";
        info = boost::make_shared<DeviceInfoKivonUsbDevice>(DEVICE_UID, &descriptor, &parameters, &serial);
        SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD field;
        field.address = descriptor.address;
        field.unique_id = DEVICE_UID;
        field.device = info;
        link.SetDeviceLookup(&field);
        // Status polling off: the link goes back off line, where it still relays device commands.
        unsigned long length = 0;
        const auto offline =
            Command(KIVON_CONTROL_OFFLINE_CMD_ID, CommandInterface::CONTROL_UNIT_COMMAND, {}, 0, &length);
        link.PushCommand(&offline, length);
        ok = Collect(1) == 1 && link.GetStatus() == ControlInterface::OFFLINE_STATUS;
    }

    ~PacedDevice()
    {
        link.Close();
        bus.Stop();
    }

    // Waits (bounded) for count responses; returns how many came, all successful.
    int Collect(int count)
    {
        awaited = count;
        int received = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (received < count && std::chrono::steady_clock::now() < deadline)
        {
            ResponseInterface::RESPONSE response;
            unsigned long length = 0;
            if (link.PopResponse(&response, &length))
            {
                if (response.header.result == KivonDeviceCommunication::SUCCESS)
                    ++received;
                continue;
            }
            wake_up.Wait(100);
        }
        return received;
    }

    // Answers queued since the batch started, and how many the taking thread waits for.
    std::atomic<int> queued{0};
    std::atomic<int> awaited{1};
    CTaskWakeUp wake_up;
    vksim::CSimKivonSerialBus bus;
    KivonSerial link;
    std::shared_ptr<vksim::CSimKivonDevice> device;
    DeviceInfoBase::DEVICE_PARAMETERS parameters;
    boost::shared_ptr<DeviceInfoKivonUsbDevice> info;
    bool ok = false;
};

// The simulated line's priority for the calling thread and every thread it starts (threads
// inherit their creator's scheduling) while the object lives.
class CLinePriority
{
public:
    CLinePriority()
    {
        pthread_getschedparam(pthread_self(), &_Old_Policy, &_Old);
        sched_param line{};
        line.sched_priority = vksim::CSimKivonSerialBus::LINE_PRIORITY;
        _Raised = pthread_setschedparam(pthread_self(), SCHED_FIFO, &line) == 0;
    }
    ~CLinePriority()
    {
        if (_Raised)
            pthread_setschedparam(pthread_self(), _Old_Policy, &_Old);
    }
    CLinePriority(const CLinePriority&) = delete;
    CLinePriority& operator=(const CLinePriority&) = delete;
    bool Raised() const { return _Raised; }

private:
    int _Old_Policy = SCHED_OTHER;
    sched_param _Old{};
    bool _Raised = false;
};

void BM_SerialCommands(benchmark::State& state)
{
    const CLinePriority priority;
    PacedDevice paced;
    if (!paced.ok)
    {
        state.SkipWithError("the paced device did not open");
        return;
    }
    const int batch = static_cast<int>(state.range(0));
    // The bytes one exchange puts on the line, as the device codec frames them.
    const size_t request_bytes = vksim::EncodeFrame(0, GET_GAIN, BLOCK).size();
    const size_t reply_bytes = vksim::EncodeFrame(0, GET_GAIN, {0x01, 0x00, 0x10, 0x20, 0x30, 0x40}).size();
    const double line_limit =
        1e6 / (vksim::CSimKivonSerialBus::BYTE_TIME_US * static_cast<double>(request_bytes + reply_bytes));

    uint64_t packet = 0;
    long long commands = 0;
    double seconds = 0.0;
    for (auto _ : state)
    {
        paced.queued = 0;
        paced.awaited = batch;
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < batch; ++i)
        {
            unsigned long length = 0;
            const auto command = Command(GET_GAIN, CommandInterface::DEVICE_COMMAND, BLOCK, ++packet, &length);
            paced.link.PushCommand(&command, length);
        }
        const int answered = paced.Collect(batch);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        commands += answered;
        if (answered != batch)
        {
            state.SkipWithError("commands went unanswered");
            return;
        }
    }
    const double rate = seconds > 0 ? static_cast<double>(commands) / seconds : 0.0;
    state.counters["cmds_per_s"] = rate;
    state.counters["line_limit"] = line_limit;
    state.counters["of_limit"] = rate / line_limit;
    state.counters["line_bytes"] = static_cast<double>(request_bytes + reply_bytes);
    state.counters["realtime"] = priority.Raised() ? 1.0 : 0.0;
    state.SetItemsProcessed(commands);
}
}

// Other work on the machine delays the link's threads now and then: the median of five runs.
BENCHMARK(BM_SerialCommands)
    ->Arg(1)
    ->Arg(50)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
