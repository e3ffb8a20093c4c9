#include "sim/SimKivonDevice.h"

#include "sim/SimKivonFrame.h"

#include <cstring>

namespace vksim
{
namespace
{
constexpr size_t MAX_RECORDED = 4096; // commands kept for inspection; long runs keep the latest

// Bytes a get reply carries after the echoed block id, by parameter (low byte of the id).
size_t GetReplySize(uint8_t parameter)
{
    switch (parameter)
    {
    case 0x00: return 26; // version: name 16, version 10
    case 0x13: return 17; // storage bay: bay, name 16
    case 0x16: return 9;  // NFC id
    case 0x17: return 3;  // flash led
    case 0x19: return 1;  // queue: an empty one
    case 0x1A:
    case 0x1B: return 13;  // device and IR ids
    case 0x1C: return 77;  // log record
    case 0x22: return 60;  // four filters
    case 0x23: return 9;   // input backup
    case 0x24: return 241; // compressor
    case 0x25: return 41;  // mixer output
    case 0x26: return 16;  // custom label
    case 0x27: return 132; // FIR page: number and 128 bytes
    case 0x29: return 5;   // system lock
    case 0x03:
    case 0x04:
    case 0x14: return 4; // gain, delay, date-time
    default: return 1;   // switch, polarity, mute, speaker test, identify, hardware preset
    }
}

uint16_t Le16(const std::vector<uint8_t>& data, size_t offset)
{
    return data.size() >= offset + 2 ? static_cast<uint16_t>(data[offset] | (data[offset + 1] << 8)) : 0;
}

SimDeviceReply Reply(uint16_t rsp_id, std::vector<uint8_t> data)
{
    SimDeviceReply reply;
    reply.rsp_id = rsp_id;
    reply.data = std::move(data);
    return reply;
}

bool IsLegacyAcknowledged(uint16_t cmd_id)
{
    switch (cmd_id)
    {
    case 0x0007:
    case 0x0010:
    case 0x0013:
    case 0x0024:
    case 0x0027:
    case 0x002A:
    case 0x00D0:
    case 0x00D3:
    case 0x00EF:
    case 0x00F0:
    case 0x0113:
    case 0x0114:
    case 0x0116:
    case 0x0117:
    case 0x0118:
    case 0x102E:
    case 0x1033:
    case 0x1042:
    case 0x1043:
    case 0x1122:
    case 0x1123: return true;
    default: return false;
    }
}
}

void CSimKivonDevice::SetHandler(uint16_t cmd_id, Handler handler)
{
    std::lock_guard<std::mutex> lock(_Mutex);
    _Handlers[cmd_id] = std::move(handler);
}

void CSimKivonDevice::SetSilent(bool silent)
{
    std::lock_guard<std::mutex> lock(_Mutex);
    _Silent = silent;
}

void CSimKivonDevice::SetSpeakerTestOutcome(uint16_t block, uint8_t state)
{
    std::lock_guard<std::mutex> lock(_Mutex);
    _Speaker_Test_Outcomes[block] = state;
}

uint16_t CSimKivonDevice::UserEqBankCrc(int bank) const
{
    std::lock_guard<std::mutex> lock(_Mutex);
    return bank == 0 || bank == 1 ? _User_Eq_Crc[bank] : 0;
}

void CSimKivonDevice::SetValue(uint8_t parameter, uint16_t block, std::vector<uint8_t> value)
{
    std::lock_guard<std::mutex> lock(_Mutex);
    _Values[{parameter, block}] = std::move(value);
}

std::vector<uint8_t> CSimKivonDevice::Value(uint8_t parameter, uint16_t block) const
{
    std::lock_guard<std::mutex> lock(_Mutex);
    auto it = _Values.find({parameter, block});
    return it == _Values.end() ? std::vector<uint8_t>() : it->second;
}

std::vector<std::pair<uint16_t, std::vector<uint8_t>>> CSimKivonDevice::Received() const
{
    std::lock_guard<std::mutex> lock(_Mutex);
    return std::vector<std::pair<uint16_t, std::vector<uint8_t>>>(_Received.begin(), _Received.end());
}

SimDeviceReply CSimKivonDevice::Handle(uint16_t cmd_id, const std::vector<uint8_t>& data)
{
    Handler handler;
    {
        std::lock_guard<std::mutex> lock(_Mutex);
        if (_Received.size() >= MAX_RECORDED)
            _Received.pop_front();
        _Received.emplace_back(cmd_id, data);
        if (_Silent)
        {
            SimDeviceReply silent;
            silent.answered = false;
            return silent;
        }
        auto it = _Handlers.find(cmd_id);
        if (it != _Handlers.end())
            handler = it->second;
    }
    if (handler)
        return handler(cmd_id, data);
    std::lock_guard<std::mutex> lock(_Mutex);
    return Answer(cmd_id, data);
}

SimDeviceReply CSimKivonDevice::Answer(uint16_t cmd_id, const std::vector<uint8_t>& data)
{
    const uint8_t family = static_cast<uint8_t>(cmd_id >> 8);
    const uint8_t parameter = static_cast<uint8_t>(cmd_id & 0xFF);
    const uint16_t block = Le16(data, 0);
    std::vector<uint8_t> echo;
    if (data.size() >= 2)
        echo.assign(data.begin(), data.begin() + 2);

    if (cmd_id == 0xA018 && data.size() >= 2)
    {
        // The test of the block runs and ends with its outcome, read back by 0xB018.
        const auto outcome = _Speaker_Test_Outcomes.find(block);
        _Values[{parameter, block}] = {outcome == _Speaker_Test_Outcomes.end() ? uint8_t{1} : outcome->second};
        return Reply(cmd_id, echo);
    }
    if (family == 0xA0 && data.size() >= 2)
    {
        std::vector<uint8_t> value(data.begin() + 2, data.end());
        if (parameter == 0x29 && value.size() >= 8)
            value.erase(value.begin(), value.begin() + 8); // the password is checked, not kept
        if (parameter == 0x20 || parameter == 0x27)
        {
            // Pages are acknowledged with their number.
            std::vector<uint8_t> ack = echo;
            ack.insert(ack.end(), value.begin(), value.begin() + std::min<size_t>(4, value.size()));
            if (parameter == 0x27)
                _Values[{parameter, block}] = value;
            return Reply(cmd_id, ack);
        }
        _Values[{parameter, block}] = value;
        return Reply(cmd_id, echo);
    }
    if (family == 0xB0 && data.size() >= 2)
    {
        std::vector<uint8_t> value(GetReplySize(parameter), 0);
        auto it = _Values.find({parameter, block});
        if (it != _Values.end())
            value = it->second;
        if (parameter == 0x27 && data.size() >= 6 && value.size() >= 4 &&
            std::memcmp(value.data(), data.data() + 2, 4) != 0)
        {
            value.assign(GetReplySize(parameter), 0); // another page than the one stored
            std::memcpy(value.data(), data.data() + 2, 4);
        }
        std::vector<uint8_t> reply = echo;
        reply.insert(reply.end(), value.begin(), value.end());
        return Reply(cmd_id, reply);
    }
    switch (cmd_id)
    {
    case 0x000A: _Logic_Id = Le16(data, 0); return Reply(cmd_id, {});
    case 0x000B: return Reply(cmd_id, {static_cast<uint8_t>(_Logic_Id), static_cast<uint8_t>(_Logic_Id >> 8)});
    case 0x0024:
    case 0x00D3:
    {
        constexpr size_t BANK_BYTES = 160;
        if (data.size() < BANK_BYTES)
            break;
        _User_Eq_Crc[cmd_id == 0x0024 ? 0 : 1] = Crc16Modbus(data.data() + data.size() - BANK_BYTES, BANK_BYTES);
        _Legacy_Bodies[cmd_id] = data;
        return Reply(cmd_id, {});
    }
    case 0x002B:
    case 0x00D5:
    {
        const uint16_t crc = _User_Eq_Crc[cmd_id == 0x002B ? 0 : 1];
        return Reply(cmd_id, {static_cast<uint8_t>(crc >> 8), static_cast<uint8_t>(crc)});
    }
    case 0x1034: // descriptor read-backs give back what the set stored
    case 0x1044:
    case 0x1124:
    {
        auto it = _Legacy_Bodies.find(static_cast<uint16_t>(cmd_id - 1));
        if (it != _Legacy_Bodies.end())
            return Reply(cmd_id, it->second);
        break;
    }
    default:
        if (IsLegacyAcknowledged(cmd_id))
        {
            _Legacy_Bodies[cmd_id] = data;
            return Reply(cmd_id, {});
        }
        break;
    }
    return Reply(cmd_id, {0x01});
}
}
