#include "sim/SimControlUnitProfiles.h"

#include <algorithm>
#include <cstring>

namespace vksim
{
const SimControlUnitProfile& SimProfileControl57C()
{
    static const SimControlUnitProfile profile{"CONTROL 57C", 4, 2, 32, 2, 12, 23};
    return profile;
}

const SimControlUnitProfile& SimProfileZKavoControl9()
{
    static const SimControlUnitProfile profile{"ZKAVO CONTROL 9", 6, 6, 32, 6, 2, 3};
    return profile;
}

const SimControlUnitProfile& SimProfileControl3()
{
    static const SimControlUnitProfile profile{"CONTROL 3", 1, 2, 20, -1, 0, 0};
    return profile;
}

const SimControlUnitProfile& SimProfileControl5()
{
    static const SimControlUnitProfile profile{"CONTROL 5", 2, 8, 20, -1, 0, 0};
    return profile;
}

namespace
{
// 16 bytes of name, 10 of version, zero padded.
std::vector<uint8_t> FirmwareDetails(const std::string& name, const std::string& version)
{
    std::vector<uint8_t> data(26, 0);
    std::memcpy(data.data(), name.data(), std::min<size_t>(name.size(), 16));
    std::memcpy(data.data() + 16, version.data(), std::min<size_t>(version.size(), 10));
    return data;
}
}

std::shared_ptr<CSimKivonDevice> SimApplyProfile(CSimKivonControlUnit& unit, const SimControlUnitProfile& profile,
                                                 const std::string& firmware_name, const std::string& firmware_version)
{
    unit.SetNameLength(profile.name_length);
    if (profile.channel_subnet < 0)
        return nullptr;
    auto device = std::make_shared<CSimKivonDevice>();
    device->SetValue(0x00, 0, FirmwareDetails(firmware_name, firmware_version));
    unit.AddDevice(static_cast<uint8_t>(profile.channel_subnet), 1, device);
    return device;
}

std::vector<uint8_t> SimControl57CRecord(const SimControl57CStatus& status, bool verbose)
{
    std::vector<uint8_t> record;
    record.push_back(static_cast<uint8_t>((status.state & 0x03) | (status.queued ? 0x04 : 0x00)));
    record.push_back(status.temperatures[0]);
    if (verbose)
        record.push_back(status.temperatures[1]);
    record.insert(record.end(), status.links.begin(), status.links.end());
    record.insert(record.end(), status.meters.begin(), status.meters.end());
    record.insert(record.end(), status.sources.begin(), status.sources.end());
    if (!verbose)
        return record; // 12 bytes
    for (int output = 0; output < 2; ++output)
    {
        uint8_t bytes[4];
        std::memcpy(bytes, &status.currents[static_cast<size_t>(output)], 4); // the little-endian float
        record.insert(record.end(), bytes, bytes + 4);
        record.push_back(status.outputs[static_cast<size_t>(output)]);
    }
    return record; // 23 bytes
}

std::vector<uint8_t> SimZKavoRecord(uint8_t state, bool queued, uint8_t temperature_1, uint8_t temperature_2,
                                    bool verbose)
{
    std::vector<uint8_t> record{static_cast<uint8_t>((state & 0x03) | (queued ? 0x04 : 0x00)), temperature_1};
    if (verbose)
        record.push_back(temperature_2);
    return record;
}
}
