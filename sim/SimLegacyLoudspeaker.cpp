#include "sim/SimLegacyLoudspeaker.h"

namespace vksim
{
namespace
{
constexpr uint16_t SET_VERBOSE = 0x0007;
constexpr uint16_t SET_MUTE_MASK = 0x0010;
constexpr uint16_t SET_PRESET = 0x0013;
constexpr uint16_t SET_SWITCH = 0x0027;
constexpr size_t BASIC_SIZE = 7;
constexpr size_t VERBOSE_SIZE = 29;
// Each way: its status word, meter word and temperature byte.
constexpr size_t WAY_STATUS[3] = {4, 10, 16};
constexpr size_t WAY_METER[3] = {6, 12, 18};
constexpr size_t WAY_TEMPERATURE[3] = {9, 15, 21};

void PutLe16(std::vector<uint8_t>& record, size_t at, unsigned value)
{
    record[at] = static_cast<uint8_t>(value & 0xFF);
    record[at + 1] = static_cast<uint8_t>((value >> 8) & 0xFF);
}

SimDeviceReply Acknowledge(uint16_t cmd_id)
{
    SimDeviceReply reply;
    reply.rsp_id = cmd_id;
    return reply;
}
}

CSimLegacyLoudspeaker::CSimLegacyLoudspeaker(std::shared_ptr<CSimKivonDevice> device, HPF_PLACE hpf_place,
                                             PUBLISHER publisher)
    : _Device(std::move(device)), _Hpf_Place(hpf_place), _Publisher(std::move(publisher))
{
    for (uint16_t cmd_id : {SET_VERBOSE, SET_MUTE_MASK, SET_PRESET, SET_SWITCH})
        _Device->SetHandler(cmd_id, [this](uint16_t id, const std::vector<uint8_t>& data) { return Take(id, data); });
    Publish(State());
}

CSimLegacyLoudspeaker::~CSimLegacyLoudspeaker()
{
    for (uint16_t cmd_id : {SET_VERBOSE, SET_MUTE_MASK, SET_PRESET, SET_SWITCH})
        _Device->SetHandler(cmd_id, nullptr);
}

std::vector<uint8_t> CSimLegacyLoudspeaker::Encode(const STATE& state, HPF_PLACE hpf_place)
{
    std::vector<uint8_t> record(VERBOSE_SIZE, 0);
    const bool main_mute = (state.mute_mask & 7u) == 7u;
    record[0] = static_cast<uint8_t>((state.warning ? 0x01 : 0) | (state.fault ? 0x04 : 0) | (main_mute ? 0x08 : 0));
    PutLe16(record, 2, state.input_meter & 0x7FFu);
    for (size_t way = 0; way < 3; ++way)
    {
        const WAY& w = state.ways[way];
        const bool muted = (state.mute_mask >> way) & 1u;
        PutLe16(record, WAY_STATUS[way], (w.fault ? 0x04u : 0u) | (muted ? 0x08u : 0u) | ((w.reduction & 0x1FFu) << 7));
        PutLe16(record, WAY_METER[way], w.meter & 0x7FFu);
        record[WAY_TEMPERATURE[way]] = w.temperature;
    }
    record[23] = hpf_place == HPF_PLACE::LOW_NIBBLE ? static_cast<uint8_t>(state.hpf & 0x0F)
                                                    : static_cast<uint8_t>((state.hpf & 0x0F) << 4);
    record[24] = static_cast<uint8_t>(((state.hf_compensation & 0x0F) << 4) | (state.main_temperature >> 4));
    record[25] = static_cast<uint8_t>(((state.main_temperature & 0x0F) << 4) | (state.version[0] & 0x0F));
    record[26] = static_cast<uint8_t>(((state.version[1] & 0x0F) << 4) | (state.version[2] & 0x0F));
    if (state.level == 0)
        record.resize(BASIC_SIZE);
    return record;
}

void CSimLegacyLoudspeaker::Update(const std::function<void(STATE&)>& change)
{
    STATE state;
    {
        std::lock_guard<std::mutex> lock(_Mutex);
        change(_State);
        state = _State;
    }
    Publish(state);
}

CSimLegacyLoudspeaker::STATE CSimLegacyLoudspeaker::State() const
{
    std::lock_guard<std::mutex> lock(_Mutex);
    return _State;
}

void CSimLegacyLoudspeaker::Publish(const STATE& state)
{
    if (_Publisher)
        _Publisher(state.level, Encode(state, _Hpf_Place));
}

SimDeviceReply CSimLegacyLoudspeaker::Take(uint16_t cmd_id, const std::vector<uint8_t>& data)
{
    SimDeviceReply refused;
    refused.rsp_id = cmd_id;
    refused.data = {0x01};
    switch (cmd_id)
    {
    case SET_VERBOSE:
        if (data.empty() || data[0] > 1)
            return refused;
        Update([&](STATE& s) { s.level = data[0]; });
        break;
    case SET_MUTE_MASK:
        if (data.size() < 4)
            return refused;
        Update([&](STATE& s)
               { s.mute_mask = data[0] | (data[1] << 8) | (data[2] << 16) | (static_cast<uint32_t>(data[3]) << 24); });
        break;
    case SET_PRESET:
        if (data.empty() || data[0] > 15)
            return refused;
        Update([&](STATE& s) { s.hf_compensation = data[0]; });
        break;
    case SET_SWITCH:
        // Switch 0 is the high-pass filter; the device knows no other.
        if (data.size() < 2 || data[0] != 0 || data[1] > 15)
            return refused;
        Update([&](STATE& s) { s.hpf = data[1]; });
        break;
    default: return refused;
    }
    return Acknowledge(cmd_id);
}
}
