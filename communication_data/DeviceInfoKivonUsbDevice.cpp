#include "communication_data/DeviceInfoKivonUsbDevice.h"

#include "communication_data/KivonLinkDirectory.h"

#include "QsLogging/QsLog.h"
#include "common/utils/DbgAssert.h"

namespace
{
// The USB-serial link, or nullptr (logged) when the application has installed none.
ControlInterface* UsbSerialLink(unsigned long uid)
{
    ControlInterface* link = KivonLinkDirectory::Get(KivonLinkDirectory::USB_SERIAL_LINK);
    if (link == nullptr)
    {
        QLOG_WARN() << "no USB-serial link for USB device" << uid;
    }
    return link;
}
}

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

bool DeviceInfoKivonUsbDevice::PushCommand(const CommandInterface::COMMAND* command, unsigned long length)
{
    ControlInterface* link = UsbSerialLink(GetCommunicationUid());
    return link != nullptr && link->PushCommand(GetCommunicationUid(), command, length);
}

bool DeviceInfoKivonUsbDevice::PopResponse(ResponseInterface::RESPONSE* response, unsigned long* length)
{
    ControlInterface* link = UsbSerialLink(GetCommunicationUid());
    return link != nullptr && link->PopResponse(response, length);
}

void DeviceInfoKivonUsbDevice::FlushCommands(unsigned long uid)
{
    ControlInterface* link = UsbSerialLink(GetCommunicationUid());
    if (link != nullptr)
        link->FlushCommands(uid);
}

ControlInterface::STATUS DeviceInfoKivonUsbDevice::GetDeviceStatus()
{
    ControlInterface* link = UsbSerialLink(GetCommunicationUid());
    return link != nullptr ? link->GetStatus(GetCommunicationUid()) : ControlInterface::DISCONNECTED_STATUS;
}
