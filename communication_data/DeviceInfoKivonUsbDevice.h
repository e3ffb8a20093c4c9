#pragma once

#include "communication_data/DeviceInfoKivonSerialDevice.h"

#include <string>

// A device on its own USB-serial port: no control endpoint; known by the serial number of the
// USB device behind the port.
class DeviceInfoKivonUsbDevice : public DeviceInfoKivonSerialDevice
{
public:
    DeviceInfoKivonUsbDevice(unsigned long uid, const DeviceInfoBase::SERIAL_DEVICE_DESCRIPTOR* descriptor,
                             DeviceInfoBase::DEVICE_PARAMETERS* parameters, const std::string* usb_serial_number);
    ~DeviceInfoKivonUsbDevice() override;

    std::string GetUsbSerialNumber() const { return _Usb_Serial_Number; }

private:
    const std::string _Usb_Serial_Number;
};
