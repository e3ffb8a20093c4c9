#pragma once

#include "communication_data/ControlDescriptors.h"
#include "communication_data/DeviceInfoKivonControlBase.h"
#include "kivon/KivonEthControlEndpoint.h"

// A control unit on Ethernet, served by the Ethernet control link, which reads its model and
// discovery descriptor when the registry adds it.
class DeviceInfoKivonEthControl : public DeviceInfoKivonControlBase, public KivonEthControlEndpoint
{
public:
    typedef KIVON_ETH_CONTROL_DESCRIPTOR DESCRIPTOR;

    DeviceInfoKivonEthControl(unsigned long uid, KIVON_CONTROL_MODEL model, const DESCRIPTOR* descriptor,
                              REMOVE_CALLBACK remove_callback);
    ~DeviceInfoKivonEthControl() override;

    // The model given at construction (callers holding the base ask the link).
    KIVON_CONTROL_MODEL GetModel() const { return _Model; }
    DESCRIPTOR GetDescriptor() const { return _Descriptor; }

    KIVON_CONTROL_MODEL GetEthControlModel() const override { return _Model; }
    KIVON_ETH_CONTROL_DESCRIPTOR GetEthControlDescriptor() const override { return _Descriptor; }

private:
    const KIVON_CONTROL_MODEL _Model;
    const DESCRIPTOR _Descriptor;
};
