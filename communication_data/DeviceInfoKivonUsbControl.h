#pragma once

#include "communication_data/ControlDescriptors.h"
#include "communication_data/DeviceInfoKivonControlBase.h"

// A control unit on USB, served by the USB control link.
class DeviceInfoKivonUsbControl : public DeviceInfoKivonControlBase
{
public:
    typedef KIVON_USB_CONTROL_DESCRIPTOR DESCRIPTOR;

    DeviceInfoKivonUsbControl(unsigned long uid, KIVON_CONTROL_MODEL model, const DESCRIPTOR* descriptor,
                              REMOVE_CALLBACK remove_callback);
    ~DeviceInfoKivonUsbControl() override;

    // The model given at construction (callers holding the base ask the link).
    KIVON_CONTROL_MODEL GetModel() const { return _Model; }
    DESCRIPTOR GetDescriptor() const { return _Descriptor; }

private:
    const KIVON_CONTROL_MODEL _Model;
    const DESCRIPTOR _Descriptor;
};
