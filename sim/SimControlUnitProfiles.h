#pragma once

#include "sim/SimKivonControlUnit.h"
#include "sim/SimKivonDevice.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vksim
{
// What sets the control-unit models apart on the wire: the link model number, the lines, the
// longest name the unit keeps and, for the units with a device of their own, the subnet of that
// device and the sizes of its basic and verbose status records.
struct SimControlUnitProfile
{
    std::string name;
    int link_model;
    int lines;
    size_t name_length;
    int channel_subnet; // -1: no device of its own
    size_t basic_size;
    size_t verbose_size;
};

const SimControlUnitProfile& SimProfileControl57C();
const SimControlUnitProfile& SimProfileZKavoControl9();
const SimControlUnitProfile& SimProfileControl3();
const SimControlUnitProfile& SimProfileControl5();

// Puts the unit's own device on its channel subnet (slave 1) and keeps names to the profile's
// length. The device answers verbose (7), the switches (0xA002 stores, 0xB002 reads back) and its
// firmware details (0xB000: name and version). Returns it (null for a profile without one).
std::shared_ptr<CSimKivonDevice> SimApplyProfile(CSimKivonControlUnit& unit, const SimControlUnitProfile& profile,
                                                 const std::string& firmware_name = "SIMCTRL",
                                                 const std::string& firmware_version = "1.4");

// The status records of the units' own devices, encoded here from the record layouts.
struct SimControl57CStatus
{
    uint8_t state = 0;
    bool queued = false;
    std::array<uint8_t, 2> temperatures{{0, 0}}; // 0.5 degree steps; basic records carry the first
    std::array<uint8_t, 2> links{{0, 0}};
    std::array<uint8_t, 4> meters{{0, 0, 0, 0}}; // 0.5 dB steps from -100 dBu
    std::array<uint8_t, 4> sources{{0, 0, 0, 0}};
    std::array<float, 2> currents{{0.0f, 0.0f}}; // mA, verbose only
    std::array<uint8_t, 2> outputs{{0, 0}};      // verbose only
};
std::vector<uint8_t> SimControl57CRecord(const SimControl57CStatus& status, bool verbose);
std::vector<uint8_t> SimZKavoRecord(uint8_t state, bool queued, uint8_t temperature_1, uint8_t temperature_2,
                                    bool verbose);
}
