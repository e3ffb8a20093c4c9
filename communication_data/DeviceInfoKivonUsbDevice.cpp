#include "communication_data/DeviceInfoKivonUsbDevice.h"

#include "common/utils/DbgAssert.h"

DeviceInfoKivonUsbDevice::DeviceInfoKivonUsbDevice(unsigned long uid,
                                                   const DeviceInfoBase::SERIAL_DEVICE_DESCRIPTOR* descriptor,
                                                   DeviceInfoBase::DEVICE_PARAMETERS* parameters,
                                                   const std::string* usb_serial_number)
    : DeviceInfoKivonSerialDevice(uid, descriptor, parameters, KIVON_USB_DEVICE),
      _Usb_Serial_Number(usb_serial_number != nullptr ? *usb_serial_number : std::string())
{
    CASSERT(usb_serial_number != NULL);
}

DeviceInfoKivonUsbDevice::~DeviceInfoKivonUsbDevice() = default;
