#include "sim/SimKivonControlUnit.h"

#include <algorithm>
#include <cstring>

namespace vksim
{
namespace
{
constexpr uint8_t UNIT_ADDRESS = 1;
constexpr size_t MAX_RECORDED = 4096; // requests kept for inspection; long runs keep the latest
}

CSimKivonControlUnit::CSimKivonControlUnit()
    : _Parameters{0x00, 0x1B, 0x2C, 0x3D, 0x4E, 0x5F, // MAC
                  127,  0,    0,    2,                // IP
                  255,  0,    0,    0,                // mask
                  127,  0,    0,    1,                // gateway
                  0x10, 0x27,                         // TCP commands port 10000
                  0x11, 0x27,                         // UDP stream port 10001
                  0x03, 0x04,                         // discovery port 1027
                  0x01, 0x00,                         // DHCP on
                  0,    0,    0,    0}
{
}

void CSimKivonControlUnit::AddDevice(uint8_t subnet, uint8_t slave, std::shared_ptr<CSimKivonDevice> device)
{
    std::lock_guard<std::mutex> lock(_Mutex);
    _Devices[{subnet, slave}] = std::move(device);
}

void CSimKivonControlUnit::QueueFault(FAULT fault, int count)
{
    std::lock_guard<std::mutex> lock(_Mutex);
    for (int i = 0; i < count; ++i)
        _Faults.push_back(fault);
}

void CSimKivonControlUnit::SetPersistentFault(FAULT fault)
{
    std::lock_guard<std::mutex> lock(_Mutex);
    _Persistent_Fault = fault;
}

void CSimKivonControlUnit::SetPeriodicFault(FAULT fault, int period)
{
    std::lock_guard<std::mutex> lock(_Mutex);
    if (period > 0)
        _Periodic_Faults[fault] = period;
    else
        _Periodic_Faults.erase(fault);
}

void CSimKivonControlUnit::SetFirmwareVersion(uint16_t version)
{
    std::lock_guard<std::mutex> lock(_Mutex);
    _Firmware_Version = version;
}

void CSimKivonControlUnit::SetRouterName(const std::string& name)
{
    std::lock_guard<std::mutex> lock(_Mutex);
    _Router_Name = name;
}

void CSimKivonControlUnit::SetNameLength(size_t length)
{
    std::lock_guard<std::mutex> lock(_Mutex);
    _Name_Length = length;
}

std::string CSimKivonControlUnit::RouterName() const
{
    std::lock_guard<std::mutex> lock(_Mutex);
    return _Router_Name;
}

void CSimKivonControlUnit::SetRegisteringStatus(uint16_t status)
{
    std::lock_guard<std::mutex> lock(_Mutex);
    _Registering_Status = status;
}

std::vector<uint8_t> CSimKivonControlUnit::SystemParameters() const
{
    std::lock_guard<std::mutex> lock(_Mutex);
    return _Parameters;
}

void CSimKivonControlUnit::SetSystemParameters(const std::vector<uint8_t>& parameters)
{
    std::lock_guard<std::mutex> lock(_Mutex);
    _Parameters = parameters;
    _Parameters.resize(30, 0);
}

int CSimKivonControlUnit::Bandwidth() const
{
    std::lock_guard<std::mutex> lock(_Mutex);
    return _Bandwidth;
}

bool CSimKivonControlUnit::UdpStreamOn() const
{
    std::lock_guard<std::mutex> lock(_Mutex);
    return _Udp_Stream;
}

int CSimKivonControlUnit::Restarts() const
{
    std::lock_guard<std::mutex> lock(_Mutex);
    return _Restarts;
}

int CSimKivonControlUnit::Identifies() const
{
    std::lock_guard<std::mutex> lock(_Mutex);
    return _Identifies;
}

std::vector<SimFrame> CSimKivonControlUnit::Requests() const
{
    std::lock_guard<std::mutex> lock(_Mutex);
    return std::vector<SimFrame>(_Requests.begin(), _Requests.end());
}

CSimKivonControlUnit::FAULT CSimKivonControlUnit::NextFault()
{
    ++_Answers;
    if (!_Faults.empty())
    {
        const FAULT fault = _Faults.front();
        _Faults.pop_front();
        return fault;
    }
    for (const auto& periodic : _Periodic_Faults)
        if (_Answers % static_cast<uint64_t>(periodic.second) == 0)
            return periodic.first;
    return _Persistent_Fault;
}

std::vector<uint8_t> CSimKivonControlUnit::Receive(const uint8_t* data, size_t length)
{
    std::vector<SimFrame> frames;
    std::vector<FAULT> faults;
    {
        std::lock_guard<std::mutex> lock(_Mutex);
        frames = _Parser.Feed(data, length);
        for (const SimFrame& frame : frames)
        {
            if (_Requests.size() >= MAX_RECORDED)
                _Requests.pop_front();
            _Requests.push_back(frame);
            faults.push_back(NextFault());
        }
    }
    std::vector<uint8_t> out;
    for (size_t i = 0; i < frames.size(); ++i)
    {
        const std::vector<uint8_t> reply = Answer(frames[i], faults[i]);
        out.insert(out.end(), reply.begin(), reply.end());
    }
    return out;
}

std::vector<uint8_t> CSimKivonControlUnit::Answer(const SimFrame& request, FAULT fault)
{
    switch (fault)
    {
    case SILENCE: return {};
    case BUSY: return EncodeFrame(UNIT_ADDRESS, request.cmd_id, {0x02});
    case ERROR_STATUS: return EncodeFrame(UNIT_ADDRESS, request.cmd_id, {0x01});
    default: break;
    }

    std::vector<uint8_t> data;
    bool answered = false;
    if (request.cmd_id == 0x0100)
        answered = SafeBridgeReply(request, fault, &data);
    else
    {
        std::lock_guard<std::mutex> lock(_Mutex);
        answered = HostReply(request, &data);
    }
    if (!answered)
        return EncodeFrame(UNIT_ADDRESS, request.cmd_id, {0x01});

    switch (fault)
    {
    case BAD_CRC:
    {
        std::vector<uint8_t> content = FrameContent(UNIT_ADDRESS, request.cmd_id, data);
        content.back() ^= 0x5A;
        return WrapContent(content);
    }
    case WRONG_COMMAND_ID: return EncodeFrame(UNIT_ADDRESS, static_cast<uint16_t>(request.cmd_id ^ 0x4000), data);
    case GARBAGE_FIRST:
    {
        std::vector<uint8_t> frame{0x55, 0x02, 0x41, 0xAA, 0x03, 0x02, 0x07};
        const std::vector<uint8_t> reply = EncodeFrame(UNIT_ADDRESS, request.cmd_id, data);
        frame.insert(frame.end(), reply.begin(), reply.end());
        return frame;
    }
    case TRUNCATED:
    {
        std::vector<uint8_t> frame = EncodeFrame(UNIT_ADDRESS, request.cmd_id, data);
        frame.resize(frame.size() / 2);
        return frame;
    }
    default: return EncodeFrame(UNIT_ADDRESS, request.cmd_id, data);
    }
}

bool CSimKivonControlUnit::HostReply(const SimFrame& request, std::vector<uint8_t>* data)
{
    const std::vector<uint8_t>& in = request.data;
    switch (request.cmd_id)
    {
    case 0x0001: // nodes on a subnet: subnet, unused, count
    {
        if (in.size() != 1)
            return false;
        uint8_t count = 0;
        for (const auto& device : _Devices)
            count = static_cast<uint8_t>(count + (device.first.first == in[0] ? 1 : 0));
        *data = {in[0], 0, count};
        return true;
    }
    case 0x0002: // subnet status: unused, entry count, entries
    {
        if (in.size() != 1)
            return false;
        std::vector<uint8_t> entries;
        uint8_t count = 0;
        for (const auto& device : _Devices)
        {
            if (device.first.first != in[0])
                continue;
            ++count;
            entries.insert(entries.end(), {0xFF, device.first.second, 2, 0x00, 0x01});
        }
        *data = {0, count};
        data->insert(data->end(), entries.begin(), entries.end());
        return true;
    }
    case 0x0005:
        *data = {static_cast<uint8_t>(_Registering_Status), static_cast<uint8_t>(_Registering_Status >> 8)};
        return true;
    case 0x0007:
        *data = {static_cast<uint8_t>(_Firmware_Version), static_cast<uint8_t>(_Firmware_Version >> 8)};
        return true;
    case 0x0008: ++_Restarts; return true;
    case 0x0009:
        if (in.size() != 1)
            return false;
        _Udp_Stream = in[0] == 1;
        return true;
    case 0x000A: return true;
    case 0x000B:
    {
        const size_t size = (_Firmware_Version & 0xFF) < 13 ? 24 : 30;
        if (in.size() != size)
            return false;
        std::copy(in.begin(), in.end(), _Parameters.begin());
        return true;
    }
    case 0x000C:
    {
        const size_t size = (_Firmware_Version & 0xFF) < 13 ? 24 : 30;
        data->assign(_Parameters.begin(), _Parameters.begin() + static_cast<long>(size));
        return true;
    }
    case 0x000F: ++_Identifies; return true;
    case 0x0010:
        if (in.size() != 20)
            return false;
        _Router_Name.assign(reinterpret_cast<const char*>(in.data()),
                            strnlen(reinterpret_cast<const char*>(in.data()), 20));
        if (_Router_Name.size() > _Name_Length)
            _Router_Name.resize(_Name_Length);
        return true;
    case 0x0011:
        data->assign(20, 0);
        std::copy(_Router_Name.begin(),
                  _Router_Name.begin() + static_cast<long>(std::min<size_t>(20, _Router_Name.size())), data->begin());
        return true;
    case 0x0015:
        if (in.size() != 1)
            return false;
        _Bandwidth = in[0];
        return true;
    default: return false;
    }
}

bool CSimKivonControlUnit::SafeBridgeReply(const SimFrame& request, FAULT fault, std::vector<uint8_t>* data)
{
    const std::vector<uint8_t>& in = request.data;
    if (in.size() < 5)
        return false;
    const uint8_t subnet = in[0];
    const uint8_t slave = in[1];
    const uint16_t slave_cmd = static_cast<uint16_t>((in[3] << 8) | in[4]);
    std::shared_ptr<CSimKivonDevice> device;
    {
        std::lock_guard<std::mutex> lock(_Mutex);
        auto it = _Devices.find({subnet, slave});
        if (it != _Devices.end())
            device = it->second;
    }
    if (!device)
        return false;
    const SimDeviceReply reply = device->Handle(slave_cmd, std::vector<uint8_t>(in.begin() + 5, in.end()));
    if (!reply.answered)
        return false; // the slave timed out: the unit says error

    uint8_t length = static_cast<uint8_t>(reply.data.size());
    if (fault == SAFE_BRIDGE_LONG_L)
        length = static_cast<uint8_t>(length + 5);
    else if (fault == SAFE_BRIDGE_SHORT_L && length > 0)
        length = static_cast<uint8_t>(length - 1);
    *data = {subnet, static_cast<uint8_t>(fault == WRONG_SLAVE ? slave + 1 : slave), length,
             static_cast<uint8_t>(reply.rsp_id >> 8), static_cast<uint8_t>(reply.rsp_id)};
    data->insert(data->end(), reply.data.begin(), reply.data.end());
    return true;
}
}
