#pragma once

#include "communication_data/DeviceInfoKivonDeviceBase.h"

#include <boost/shared_ptr.hpp>

#include <vector>

// A device on the Dante network, reached through the Dante control endpoint.
class DeviceInfoKivonDanteDevice : public DeviceInfoKivonDeviceBase
{
public:
    DeviceInfoKivonDanteDevice(unsigned long uid, const DeviceInfoBase::ETHERNET_DEVICE_DESCRIPTOR* descriptor,
                               DeviceInfoBase::DEVICE_PARAMETERS* parameters,
                               boost::shared_ptr<DeviceInfoBase> control_info, TYPE type);
    ~DeviceInfoKivonDanteDevice() override;

    DeviceInfoBase::ETHERNET_DEVICE_DESCRIPTOR GetDescriptor() const { return _Descriptor; }
    boost::shared_ptr<DeviceInfoBase> GetControlInfo() const { return _Control_Info; }
    long GetTimeout() const { return _Timeout; }
    const std::vector<unsigned long>& GetStatusSizes() const { return _Status_Sizes; }

private:
    const DeviceInfoBase::ETHERNET_DEVICE_DESCRIPTOR _Descriptor;
    const long _Timeout;
    const std::vector<unsigned long> _Status_Sizes;
    const boost::shared_ptr<DeviceInfoBase> _Control_Info;
};
