#include "communication_data/DeviceInfoKivonSerialDevice.h"

#include "common/utils/DbgAssert.h"

namespace
{
const DeviceInfoBase::SERIAL_DEVICE_DESCRIPTOR&
DescriptorOrEmpty(const DeviceInfoBase::SERIAL_DEVICE_DESCRIPTOR* descriptor)
{
    static const DeviceInfoBase::SERIAL_DEVICE_DESCRIPTOR EMPTY{};
    return descriptor != nullptr ? *descriptor : EMPTY;
}

const DeviceInfoBase::DEVICE_PARAMETERS& ParametersOrEmpty(const DeviceInfoBase::DEVICE_PARAMETERS* parameters)
{
    static const DeviceInfoBase::DEVICE_PARAMETERS EMPTY{};
    return parameters != nullptr ? *parameters : EMPTY;
}
}

DeviceInfoKivonSerialDevice::DeviceInfoKivonSerialDevice(unsigned long uid,
                                                         const DeviceInfoBase::SERIAL_DEVICE_DESCRIPTOR* descriptor,
                                                         DeviceInfoBase::DEVICE_PARAMETERS* parameters,
                                                         boost::shared_ptr<DeviceInfoBase> control_info, TYPE type)
    : DeviceInfoKivonSerialDevice(uid, descriptor, parameters, type)
{
    CASSERT(control_info != NULL);
    if (control_info)
    {
        const TYPE control_type = control_info->GetType();
        CASSERT((control_type == KIVON_USB_CONTROL) || (control_type == KIVON_ETH_CONTROL));
    }
    _Control_Info = control_info;
}

DeviceInfoKivonSerialDevice::DeviceInfoKivonSerialDevice(unsigned long uid,
                                                         const DeviceInfoBase::SERIAL_DEVICE_DESCRIPTOR* descriptor,
                                                         DeviceInfoBase::DEVICE_PARAMETERS* parameters, TYPE type)
    : DeviceInfoKivonDeviceBase(uid, DescriptorOrEmpty(descriptor).identity.MaxStatusLevel(),
                                &ParametersOrEmpty(parameters).status_sizes, type),
      _Descriptor(DescriptorOrEmpty(descriptor)), _Timeout(ParametersOrEmpty(parameters).timeout),
      _Status_Sizes(ParametersOrEmpty(parameters).status_sizes)
{
    CASSERT(descriptor != NULL);
    CASSERT(parameters != NULL);
}

DeviceInfoKivonSerialDevice::~DeviceInfoKivonSerialDevice() = default;
