#pragma once

#include "sim/SimKivonDevice.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace vksim
{
// A three-way loudspeaker of the older generation (LF, MF, HF ways) behind a simulated device. It
// takes the legacy mute word (0x0010), the switch (0x0027) and preset (0x0013) commands and the
// verbose level (0x0007), and reports itself in its status record: 7 bytes at level 0, 29 at
// level 1. The record is written here from its description, apart from the application's
// decoder. Each change is handed to the publisher (the unit's status stream). Thread-safe.
class CSimLegacyLoudspeaker
{
public:
    struct WAY
    {
        bool fault = false;      // state flag
        uint16_t reduction = 0;  // gain reduction, 0..511 (0.2 dB a step)
        uint16_t meter = 0;      // signal meter, 0..2047 (0.1 dB a step below 0 dB)
        uint8_t temperature = 0; // degrees Celsius + 40
    };
    struct STATE
    {
        uint8_t level = 0;
        uint32_t mute_mask = 0; // bit values 1 LF, 2 MF, 4 HF
        uint8_t hpf = 0;        // high-pass switch position, 0..15
        uint8_t hf_compensation = 0;
        uint8_t version[3] = {1, 0, 0};
        bool fault = false;   // system state: byte 0 bit 2
        bool warning = false; // byte 0 bit 0
        uint16_t input_meter = 0;
        WAY ways[3];
        uint8_t main_temperature = 0; // degrees Celsius + 40
    };
    enum class HPF_PLACE
    {
        LOW_NIBBLE, // bits 0-3 of byte 23
        HIGH_NIBBLE // bits 4-7 of byte 23
    };
    using PUBLISHER = std::function<void(uint8_t level, const std::vector<uint8_t>& record)>;

    CSimLegacyLoudspeaker(std::shared_ptr<CSimKivonDevice> device, HPF_PLACE hpf_place, PUBLISHER publisher);
    ~CSimLegacyLoudspeaker();
    CSimLegacyLoudspeaker(const CSimLegacyLoudspeaker&) = delete;
    CSimLegacyLoudspeaker& operator=(const CSimLegacyLoudspeaker&) = delete;

    // Changes the state and publishes the new record.
    void Update(const std::function<void(STATE&)>& change);
    STATE State() const;

    // The record of the state at its level.
    static std::vector<uint8_t> Encode(const STATE& state, HPF_PLACE hpf_place);

private:
    SimDeviceReply Take(uint16_t cmd_id, const std::vector<uint8_t>& data);
    void Publish(const STATE& state);

    const std::shared_ptr<CSimKivonDevice> _Device;
    const HPF_PLACE _Hpf_Place;
    const PUBLISHER _Publisher;
    mutable std::mutex _Mutex;
    STATE _State;
};
}
