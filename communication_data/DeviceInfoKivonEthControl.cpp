#include "communication_data/DeviceInfoKivonEthControl.h"

#include "common/utils/DbgAssert.h"

DeviceInfoKivonEthControl::DeviceInfoKivonEthControl(unsigned long uid, KIVON_CONTROL_MODEL model,
                                                     const DESCRIPTOR* descriptor, REMOVE_CALLBACK remove_callback)
    : DeviceInfoKivonControlBase(uid, KIVON_ETH_CONTROL, std::move(remove_callback)), _Model(model),
      _Descriptor(descriptor != nullptr ? *descriptor : DESCRIPTOR())
{
    CASSERT(descriptor != NULL);
    CASSERT(model < KIVON_CONTROL_MODELS_NUMBER);
}

DeviceInfoKivonEthControl::~DeviceInfoKivonEthControl() = default;
