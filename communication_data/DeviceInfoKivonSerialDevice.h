#pragma once

#include "communication_data/DeviceInfoKivonDeviceBase.h"

#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

// A device on a control unit's subnet (reached through its control endpoint), or, through the
// USB subclass, a device on its own USB-serial port.
class DeviceInfoKivonSerialDevice : public DeviceInfoKivonDeviceBase
{
public:
    // A subnet device: control_info is the USB or Ethernet control endpoint whose subnet holds it.
    DeviceInfoKivonSerialDevice(unsigned long uid, const DeviceInfoBase::SERIAL_DEVICE_DESCRIPTOR* descriptor,
                                DeviceInfoBase::DEVICE_PARAMETERS* parameters,
                                boost::shared_ptr<DeviceInfoBase> control_info, TYPE type);
    // A device without a control endpoint.
    DeviceInfoKivonSerialDevice(unsigned long uid, const DeviceInfoBase::SERIAL_DEVICE_DESCRIPTOR* descriptor,
                                DeviceInfoBase::DEVICE_PARAMETERS* parameters, TYPE type);
    ~DeviceInfoKivonSerialDevice() override;

    DeviceInfoBase::SERIAL_DEVICE_DESCRIPTOR GetDescriptor() const { return _Descriptor; }
    boost::shared_ptr<DeviceInfoBase> GetControlInfo() const { return _Control_Info; }
    long GetTimeout() const { return _Timeout; }
    const std::vector<unsigned long>& GetStatusSizes() const { return _Status_Sizes; }

private:
    const DeviceInfoBase::SERIAL_DEVICE_DESCRIPTOR _Descriptor;
    const long _Timeout;
    const std::vector<unsigned long> _Status_Sizes;
    boost::shared_ptr<DeviceInfoBase> _Control_Info; // set once, in the constructor
};
