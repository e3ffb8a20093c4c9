#include "communication_data/DeviceInfoKivonUsbControl.h"

#include "common/utils/DbgAssert.h"

DeviceInfoKivonUsbControl::DeviceInfoKivonUsbControl(unsigned long uid, KIVON_CONTROL_MODEL model,
                                                     const DESCRIPTOR* descriptor, REMOVE_CALLBACK remove_callback)
    : DeviceInfoKivonControlBase(uid, KIVON_USB_CONTROL, std::move(remove_callback)), _Model(model),
      _Descriptor(descriptor != nullptr ? *descriptor : DESCRIPTOR())
{
    CASSERT(descriptor != NULL);
    CASSERT(model < KIVON_CONTROL_MODELS_NUMBER);
}

DeviceInfoKivonUsbControl::~DeviceInfoKivonUsbControl() = default;
