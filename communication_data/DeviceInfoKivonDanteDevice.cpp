#include "communication_data/DeviceInfoKivonDanteDevice.h"

#include "common/utils/DbgAssert.h"

namespace
{
const DeviceInfoBase::ETHERNET_DEVICE_DESCRIPTOR&
DescriptorOrEmpty(const DeviceInfoBase::ETHERNET_DEVICE_DESCRIPTOR* descriptor)
{
    static const DeviceInfoBase::ETHERNET_DEVICE_DESCRIPTOR EMPTY{};
    return descriptor != nullptr ? *descriptor : EMPTY;
}

const DeviceInfoBase::DEVICE_PARAMETERS& ParametersOrEmpty(const DeviceInfoBase::DEVICE_PARAMETERS* parameters)
{
    static const DeviceInfoBase::DEVICE_PARAMETERS EMPTY{};
    return parameters != nullptr ? *parameters : EMPTY;
}
}

DeviceInfoKivonDanteDevice::DeviceInfoKivonDanteDevice(unsigned long uid,
                                                       const DeviceInfoBase::ETHERNET_DEVICE_DESCRIPTOR* descriptor,
                                                       DeviceInfoBase::DEVICE_PARAMETERS* parameters,
                                                       boost::shared_ptr<DeviceInfoBase> control_info, TYPE type)
    : DeviceInfoKivonDeviceBase(uid, DescriptorOrEmpty(descriptor).identity.MaxStatusLevel(),
                                &ParametersOrEmpty(parameters).status_sizes, type),
      _Descriptor(DescriptorOrEmpty(descriptor)), _Timeout(ParametersOrEmpty(parameters).timeout),
      _Status_Sizes(ParametersOrEmpty(parameters).status_sizes), _Control_Info(control_info)
{
    CASSERT(descriptor != NULL);
    CASSERT(parameters != NULL);
    CASSERT(control_info != NULL);
    if (control_info)
    {
        const TYPE control_type = control_info->GetType();
        CASSERT(control_type == KIVON_DANTE_CONTROL);
    }
}

DeviceInfoKivonDanteDevice::~DeviceInfoKivonDanteDevice() = default;
