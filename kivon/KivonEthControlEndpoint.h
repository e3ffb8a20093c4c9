#pragma once

#include "communication_data/ControlDescriptors.h"
#include "kivon/ControlInterface.h"

// What the Ethernet control reads of a control unit's device-info object when the registry adds
// the unit: its model and the descriptor its discovery reply gave. The Ethernet control-unit
// endpoint implements it beside DeviceInfoBase, so the link needs nothing else of that class.
class KivonEthControlEndpoint
{
public:
    virtual KIVON_CONTROL_MODEL GetEthControlModel() const = 0;
    virtual KIVON_ETH_CONTROL_DESCRIPTOR GetEthControlDescriptor() const = 0;

protected:
    ~KivonEthControlEndpoint() = default;
};
