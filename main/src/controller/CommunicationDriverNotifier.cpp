#include "main/src/controller/CommunicationDriverNotifier.h"

#include "kivon/KivonBlockingHandOff.h"

#include "QsLogging/QsLog.h"

CCommunicationDriverNotifier* CCommunicationDriverNotifier::GetInstance()
{
    static CCommunicationDriverNotifier notifier;
    return &notifier;
}

CCommunicationDriverNotifier::CCommunicationDriverNotifier()
{
    qRegisterMetaType<KIVON_CONTROL_MODEL>("KIVON_CONTROL_MODEL");
    qRegisterMetaType<KivonUsbControl::CONTROL_EVENT>("KivonUsbControl::CONTROL_EVENT");
    qRegisterMetaType<ControlInterface::DEVICE_CONFIGURATION>("ControlInterface::DEVICE_CONFIGURATION");
}

void CCommunicationDriverNotifier::SetDeviceUsbConnectedHandler(QObject* context, DEVICE_USB_CONNECTED_HANDLER handler)
{
    std::lock_guard<std::mutex> lock(_Handler_Mutex);
    _Handler_Context = context;
    _Usb_Connected_Handler = std::move(handler);
}

void CCommunicationDriverNotifier::ManageKivonControlEthernetDiscoveryCallback()
{
    emit NotifyKivonControlEthernetDiscoveryCallback();
}

void CCommunicationDriverNotifier::ManageKivonControlUsbConnectionOnLineCallback(unsigned long) {}
void CCommunicationDriverNotifier::ManageKivonControlUsbConnectionOffLineCallback(unsigned long) {}
void CCommunicationDriverNotifier::ManageKivonControlEthConnectionOnLineCallback(unsigned long) {}
void CCommunicationDriverNotifier::ManageKivonControlEthConnectionOffLineCallback(unsigned long) {}
void CCommunicationDriverNotifier::ManageKivonControlDanteConnectionOnLineCallback(unsigned long) {}
void CCommunicationDriverNotifier::ManageKivonControlDanteConnectionOffLineCallback(unsigned long) {}

void CCommunicationDriverNotifier::ManageKivonControlUsbConnectionCallback(
    unsigned long uid, KivonUsbControl::CONTROL_EVENT event, KIVON_CONTROL_MODEL model,
    ControlInterface::DEVICE_CONFIGURATION configuration)
{
    const ControlInterface::DEVICE_CONFIGURATION copy = configuration;
    emit NotifyManageKivonControlUsbConnectionCallback(uid, event, model, copy);
}

bool CCommunicationDriverNotifier::ManageDeviceUsbConnectedCallback(
    std::string* port, std::string* serial_number, boost::shared_ptr<KivonSerial> control_software,
    DeviceInfoBase::SERIAL_DEVICE_DESCRIPTOR* descriptor)
{
    QObject* context = nullptr;
    DEVICE_USB_CONNECTED_HANDLER handler;
    {
        std::lock_guard<std::mutex> lock(_Handler_Mutex);
        context = _Handler_Context;
        handler = _Usb_Connected_Handler;
    }
    if (context == nullptr || !handler)
        return false; // nothing takes USB devices yet: the port is offered again later
    bool taken = false;
    const bool ran = KivonBlockingHandOff::Invoke(
        context, [&] { return handler(port, serial_number, control_software, descriptor); }, USB_CONNECTED_WAIT_MS,
        &taken);
    return ran && taken;
}

void CCommunicationDriverNotifier::ManageDeviceUsbDisconnectedCallback(const std::string* port, unsigned long uid)
{
    emit NotifyDeviceUsbDisconnectedCallback(port, uid);
}
