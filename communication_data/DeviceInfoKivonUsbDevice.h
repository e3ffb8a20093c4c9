#pragma once

#include "communication_data/DeviceInfoKivonSerialDevice.h"
#include "kivon/ControlInterface.h"
#include "kivon/KivonCommandRouting.h"

#include <string>

// A device on its own USB-serial port: no control endpoint; known by the serial number of the
// USB device behind the port. It is also the handle on the USB-serial link that serves it.
class DeviceInfoKivonUsbDevice : public DeviceInfoKivonSerialDevice, public KivonCommandTarget
{
public:
    DeviceInfoKivonUsbDevice(unsigned long uid, const DeviceInfoBase::SERIAL_DEVICE_DESCRIPTOR* descriptor,
                             DeviceInfoBase::DEVICE_PARAMETERS* parameters, const std::string* usb_serial_number);
    ~DeviceInfoKivonUsbDevice() override;

    std::string GetUsbSerialNumber() const { return _Usb_Serial_Number; }

    // Forwarded to the USB-serial link: pushes name this device, pops take any of the link's
    // responses, a flush names the uid given.
    bool PushCommand(const CommandInterface::COMMAND* command, unsigned long length) override;
    bool PopResponse(ResponseInterface::RESPONSE* response, unsigned long* length);
    void FlushCommands(unsigned long uid);
    ControlInterface::STATUS GetDeviceStatus();

private:
    const std::string _Usb_Serial_Number;
};
