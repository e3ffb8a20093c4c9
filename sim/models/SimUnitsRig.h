#pragma once

#include "communication_data/CommunicationData.h"
#include "sim/SimKivonControlUnit.h"
#include "sim/SimKivonDevice.h"
#include "sim/SimKivonUnitSocket.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vksim
{
// Simulated control units on loopback sockets brought on line through the real registry, the
// Ethernet control link and the communication tasks, as discovery and matching would: each unit
// is registered, its subnets discovered, its devices registered and the unit put on line, so its
// status stream reaches the registry's device endpoints. Event-loop thread; waits are bounded.
class CSimUnitsRig
{
public:
    struct UNIT
    {
        std::shared_ptr<CSimKivonControlUnit> unit = std::make_shared<CSimKivonControlUnit>();
        std::unique_ptr<CSimKivonUnitSocket> socket;
        std::map<std::pair<uint8_t, uint8_t>, std::shared_ptr<CSimKivonDevice>> devices;
        boost::shared_ptr<DeviceInfoKivonEthControl> control;
        // The registry's endpoint of each device, by (subnet, slave).
        std::map<std::pair<uint8_t, uint8_t>, boost::shared_ptr<DeviceInfoKivonSerialDevice>> endpoints;
    };

    static constexpr int WAIT_MS = 10000;

    // Starts the registry, the link and the tasks; product: the devices' product (brand 0).
    explicit CSimUnitsRig(uint16_t product);
    ~CSimUnitsRig();
    CSimUnitsRig(const CSimUnitsRig&) = delete;
    CSimUnitsRig& operator=(const CSimUnitsRig&) = delete;

    // A unit at 127.0.0.<2 + index> with devices at the given (subnet, slave) places, registered
    // and brought on line; null when it could not be (the reason is logged).
    UNIT* AddUnit(int index, const std::vector<std::pair<uint8_t, uint8_t>>& places);
    // The same for an Ethernet unit of the model (2 eight lines, 4 with its device channel like
    // CONTROL 57C, 6 like ZKAVO CONTROL 9); without bring_online it stays registered and off line,
    // its items left to go on line themselves.
    UNIT* AddUnit(int index, const std::vector<std::pair<uint8_t, uint8_t>>& places, int model, bool bring_online);
    // The same unit answering on its sockets, left for discovery to find: nothing registered.
    UNIT* StartUnit(int index, const std::vector<std::pair<uint8_t, uint8_t>>& places);
    // What the unit's stream says of one device (status_id: the record's verbose level).
    static void SetDeviceStatus(UNIT& unit, uint8_t subnet, uint8_t slave, const std::vector<uint8_t>& status,
                                bool connected = true, uint8_t status_id = 0);
    CommunicationData* Registry() const { return _Registry; }
    uint16_t StatusPort() const { return _Status_Port; }

private:
    bool BringOnline(UNIT& unit);
    int32_t ControlCommand(unsigned long uid, uint16_t cmd_id);

    const uint16_t _Product;
    CommunicationData* const _Registry;
    uint16_t _Status_Port = 0;
    std::vector<std::unique_ptr<UNIT>> _Units;
    struct PRIVATE;
    std::unique_ptr<PRIVATE> _Private;
};
}
