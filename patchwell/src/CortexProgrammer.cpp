#include "CortexProgrammer.h"

#include "BusyScope.h"
#include "QoyParser.h"
#include "Trace.h"

#include <algorithm>
#include <cstring>
#include <iomanip>
#include <memory>

namespace patchwell
{
namespace
{
constexpr uint8_t REPORT_ID = 3;
constexpr uint8_t CMD_STATUS = 0xF0;
constexpr uint8_t CMD_ERASE = 0x64;
constexpr uint8_t CMD_DATA = 0x65;
constexpr uint8_t CMD_END = 0x66;
constexpr size_t STATUS_BYTES = 64;
constexpr size_t REPLY_BYTES = 4;
constexpr size_t PACKET_BYTES = 63;
constexpr size_t PREFIX_BYTES = 4;
constexpr size_t BODY_BYTES = 59;
constexpr int STATUS_TIMEOUT_MS = 1000;
constexpr int REPLY_TIMEOUT_MS = 30000;
// The code a refused end request reports: the end covers the packets sent since the last
// acknowledgement.
constexpr int CODE_PACKET_REFUSED = 8;
// An unexpected failure inside the run.
constexpr int CODE_INTERNAL = 9;

std::string Field(const uint8_t* bytes, size_t size)
{
    const uint8_t* end = std::find(bytes, bytes + size, 0);
    return std::string(reinterpret_cast<const char*>(bytes), static_cast<size_t>(end - bytes));
}

void CopyField(char* destination, size_t capacity, const uint8_t* source, size_t size)
{
    std::memset(destination, 0, capacity);
    std::memcpy(destination, source, std::min(size, capacity - 1));
}

bool WriteStatusRequest(HidDevice& device)
{
    uint8_t request[STATUS_BYTES] = {REPORT_ID, CMD_STATUS};
    return device.Write(request, sizeof(request)) >= 0;
}

void FillStatus(const uint8_t* reply, DeviceStatus& status)
{
    CopyField(status.bootName, sizeof(status.bootName), reply + 4, 16);
    CopyField(status.bootRevision, sizeof(status.bootRevision), reply + 20, 16);
    CopyField(status.applicationName, sizeof(status.applicationName), reply + 36, 16);
    CopyField(status.firmwareVersion, sizeof(status.firmwareVersion), reply + 52, 12);
}

// Ends the run: closes the device, lets the watcher scan again, reports the final phase.
class Run
{
public:
    Run(Updater* updater, ProgrammingCallback callback) : _Updater(updater), _Callback(callback) {}
    ~Run()
    {
        _Device.reset();
        _Busy.reset();
        if (_Callback != nullptr)
            _Callback(_Phase, _Value);
        Trace() << "[CortexThreadProg] End thread";
    }
    void End(EnumProgrammingPhase phase, int value)
    {
        _Phase = phase;
        _Value = value;
    }
    void Report(EnumProgrammingPhase phase, int value) const
    {
        if (_Callback != nullptr)
            _Callback(phase, value);
    }
    void AdoptBusy() { _Busy = std::make_unique<BusyScope>(_Updater, BusyScope::Adopt); }
    std::unique_ptr<HidDevice>& Device() { return _Device; }

private:
    Updater* _Updater;
    ProgrammingCallback _Callback;
    std::unique_ptr<BusyScope> _Busy;
    std::unique_ptr<HidDevice> _Device;
    EnumProgrammingPhase _Phase = PROG_PHASE_ERROR;
    int _Value = CODE_INTERNAL;
};

std::string ReplyText(const uint8_t* reply)
{
    std::string text;
    for (size_t i = 0; i < REPLY_BYTES; ++i)
        text += (i ? " " : "") + Hex2(reply[i]);
    return text;
}

void Program(Updater* updater, HidTransport& hid, Run& run)
{
    uint16_t vendorId = 0;
    uint16_t productId = 0;
    if (!updater->GetCurrentDeviceIds(vendorId, productId))
    {
        Trace() << "[CortexThreadProg] End - Device null";
        return run.End(PROG_PHASE_ERROR, 1);
    }
    run.Device() = hid.Open(vendorId, productId);
    if (!run.Device())
    {
        Trace() << "[CortexThreadProg] err open";
        return run.End(PROG_PHASE_ERROR, 2);
    }
    HidDevice& device = *run.Device();
    const std::string path = updater->GetFwFilename();
    if (path.empty())
    {
        Trace() << "[CortexThreadProg] no filename";
        return run.End(PROG_PHASE_FILE_ERROR, 3);
    }
    Trace() << "[CortexThreadProg] file: " << path;

    QoyParser parser;
    FwInfo info;
    parser.GetInfo(path, info);
    if (info.usbFwBootloaders.empty())
    {
        Trace() << "[CortexThreadProg] no bootloader entry in the package";
        return run.End(PROG_PHASE_FILE_ERROR, 4);
    }
    info.pbnName = info.usbFwBootloaders.front().fwName;
    if (info.usbFwBootloaders.size() > 1)
    {
        if (!WriteStatusRequest(device))
        {
            Trace() << "[CortexThreadProg] write error:" << device.LastError();
            return run.End(PROG_PHASE_FILE_ERROR, 3);
        }
        uint8_t reply[STATUS_BYTES] = {};
        device.ReadTimeout(reply, sizeof(reply), STATUS_TIMEOUT_MS);
        const std::string version = Field(reply + 4, 16) + Field(reply + 20, 16);
        Trace() << "[CortexThreadProg] BootLoader: '" << version << "'";
        const auto match =
            std::find_if(info.usbFwBootloaders.begin(), info.usbFwBootloaders.end(),
                         [&](const UsbFwBootloader& entry) { return entry.bootloaderVersion == version; });
        if (match == info.usbFwBootloaders.end())
        {
            Trace() << "[CortexThreadProg] Nessuna corrispondenza!";
            return run.End(PROG_PHASE_FILE_ERROR, 3);
        }
        info.pbnName = match->fwName;
    }
    Trace() << "[CortexThreadProg] Selected pbn file: " << info.pbnName;
    int32_t length = 0;
    const uint8_t* packets = parser.GetFwBuffer(path, &length, info);
    if (packets == nullptr)
    {
        Trace() << "[CortexThreadProg] err file open, get buffer";
        return run.End(PROG_PHASE_FILE_ERROR, 4);
    }
    const uint32_t count = parser.packetCount;

    uint8_t erase[10] = {REPORT_ID, CMD_ERASE};
    for (int i = 0; i < 4; ++i)
    {
        erase[2 + i] = static_cast<uint8_t>(parser.headerWord1 >> (8 * i));
        erase[6 + i] = static_cast<uint8_t>(count >> (8 * i));
    }
    device.Write(erase, sizeof(erase));
    run.Report(PROG_PHASE_ERASING, 0);
    uint8_t reply[REPLY_BYTES] = {};
    const int erased = device.ReadTimeout(reply, sizeof(reply), REPLY_TIMEOUT_MS);
    if (erased < 0)
        return run.End(PROG_PHASE_TIMEOUT, 0);
    if (erased == 0)
    {
        Trace() << "[CortexThreadProg] No reply to erase. Timeout: " << REPLY_TIMEOUT_MS;
        return run.End(PROG_PHASE_ERROR, 6);
    }
    if (reply[0] == 4 && reply[1] != 0)
        return run.End(PROG_PHASE_ERROR, 7);

    run.Report(PROG_PHASE_STARTED, static_cast<int>(count));
    run.Report(PROG_PHASE_PROGRESS, 0);
    const int32_t perAck = std::max<int32_t>(1, parser.packetsCountToSendBeforeWait);
    int32_t sinceAck = 0;
    for (uint32_t i = 0; i < count; ++i)
    {
        const uint8_t* packet = packets + static_cast<size_t>(i) * PACKET_BYTES;
        int sum = 0;
        for (size_t b = 0; b < PREFIX_BYTES; ++b)
            sum += static_cast<int8_t>(packet[b]);
        if (sum != static_cast<int>(BODY_BYTES))
        {
            Trace() << "[CortexThreadProg] Errore disallineamento : packetSize = " << sum;
            return run.End(PROG_PHASE_ERROR, 5);
        }
        uint8_t report[BODY_BYTES];
        std::memcpy(report, packet + PREFIX_BYTES, BODY_BYTES);
        report[0] = REPORT_ID;
        report[1] = CMD_DATA;
        device.Write(report, sizeof(report));
        if (++sinceAck < perAck)
            continue;
        sinceAck = 0;
        std::memset(reply, 0, sizeof(reply));
        // An acknowledgement that does not come in time is a time-out, not an acceptance.
        if (device.ReadTimeout(reply, sizeof(reply), REPLY_TIMEOUT_MS) <= 0)
            return run.End(PROG_PHASE_TIMEOUT, 0);
        Trace() << "[CoterxThreadProg] rx: " << ReplyText(reply);
        if (reply[0] == 4 && reply[1] != 1)
            return run.End(PROG_PHASE_ERROR, 8);
        run.Report(PROG_PHASE_PROGRESS, static_cast<int>(i));
    }
    if (sinceAck > 0)
        Trace() << "[CortexThreadProg] Attendere ultimi pacchetti ?? TODO";
    const uint8_t end[2] = {REPORT_ID, CMD_END};
    device.Write(end, sizeof(end));
    std::memset(reply, 0, sizeof(reply));
    if (device.ReadTimeout(reply, sizeof(reply), REPLY_TIMEOUT_MS) <= 0)
        return run.End(PROG_PHASE_TIMEOUT, 0);
    Trace() << "[CortexThreadProg] end rx: " << ReplyText(reply);
    // The end reply answers for the packets since the last acknowledgement.
    if (reply[0] == 4 && reply[1] != 1)
        return run.End(PROG_PHASE_ERROR, CODE_PACKET_REFUSED);
    run.End(PROG_PHASE_DONE, 0);
}
}

EnumUpdaterRet CortexGetStatus(Updater* updater, HidTransport& hid, DeviceStatus& status)
{
    std::memset(&status, 0, sizeof(status));
    uint16_t vendorId = 0;
    uint16_t productId = 0;
    if (updater == nullptr || !updater->GetCurrentDeviceIds(vendorId, productId))
        return UPDATER_RET_NO_DEVICE;
    Trace() << "[CortexGetStatus] Open VID: " << std::uppercase << std::hex << vendorId << " - PID: " << productId;
    std::unique_ptr<HidDevice> device = hid.Open(vendorId, productId);
    if (!device)
    {
        Trace() << "[CortexGetStatus] HID OPEN ERROR";
        Trace() << "[CortexGetStatus] Alimentare con la sola USB + Service!!";
        return UPDATER_RET_NOT_HID_MODE;
    }
    if (!WriteStatusRequest(*device))
    {
        Trace() << "[CortexGetStatus] err:" << device->LastError();
        return UPDATER_RET_WRITE_ERROR;
    }
    uint8_t reply[STATUS_BYTES] = {};
    const int read = device->ReadTimeout(reply, sizeof(reply), STATUS_TIMEOUT_MS);
    device.reset();
    if (read < 0)
        return UPDATER_RET_USB_READ_TIMEOUT;
    FillStatus(reply, status);
    return UPDATER_RET_OK;
}

void CortexProgram(Updater* updater, HidTransport& hid, ProgrammingCallback callback)
{
    Trace() << "[CortexThreadProg] Started";
    Run run(updater, callback);
    run.AdoptBusy();
    try
    {
        Program(updater, hid, run);
    }
    catch (const std::exception& e)
    {
        Trace(Trace::ERR) << "[CortexThreadProg] " << e.what();
        run.End(PROG_PHASE_ERROR, CODE_INTERNAL);
    }
}
}
