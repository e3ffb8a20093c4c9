#pragma once

// The callbacks handed to the links. They run on the links' threads and carry each report to the
// matching controller: as a queued signal, or, for a device appearing on a USB-serial port, as a
// bounded blocking hand-off to the event-loop thread whose answer goes back to the watcher.

#include "main/src/controller/ShellServices.h"

#include <QObject>

#include <functional>
#include <mutex>

class CCommunicationDriverNotifier : public QObject, public CCommunicationDriverNotifierInterface
{
    Q_OBJECT

public:
    using DEVICE_USB_CONNECTED_HANDLER = std::function<bool(std::string* port, std::string* serial_number,
                                                            boost::shared_ptr<KivonSerial> control_software,
                                                            DeviceInfoBase::SERIAL_DEVICE_DESCRIPTOR* descriptor)>;
    // How long the watcher waits for the event loop's answer; then the port is offered again.
    static constexpr long USB_CONNECTED_WAIT_MS = 10000;

    static CCommunicationDriverNotifier* GetInstance();

    // The event-loop side of an attached USB-serial device; context: the object whose thread runs it.
    void SetDeviceUsbConnectedHandler(QObject* context, DEVICE_USB_CONNECTED_HANDLER handler);

    void ManageKivonControlEthernetDiscoveryCallback();
    void ManageKivonControlUsbConnectionOnLineCallback(unsigned long uid) override;
    void ManageKivonControlUsbConnectionOffLineCallback(unsigned long uid) override;
    void ManageKivonControlUsbConnectionCallback(unsigned long uid, KivonUsbControl::CONTROL_EVENT event,
                                                 KIVON_CONTROL_MODEL model,
                                                 ControlInterface::DEVICE_CONFIGURATION configuration) override;
    void ManageKivonControlEthConnectionOnLineCallback(unsigned long uid) override;
    void ManageKivonControlEthConnectionOffLineCallback(unsigned long uid) override;
    bool ManageDeviceUsbConnectedCallback(std::string* port, std::string* serial_number,
                                          boost::shared_ptr<KivonSerial> control_software,
                                          DeviceInfoBase::SERIAL_DEVICE_DESCRIPTOR* descriptor) override;
    void ManageDeviceUsbDisconnectedCallback(const std::string* port, unsigned long uid) override;
    void ManageKivonControlDanteConnectionOnLineCallback(unsigned long uid) override;
    void ManageKivonControlDanteConnectionOffLineCallback(unsigned long uid) override;

signals:
    void NotifyKivonControlEthernetDiscoveryCallback();
    void NotifyManageKivonControlUsbConnectionCallback(unsigned long uid, KivonUsbControl::CONTROL_EVENT connection,
                                                       KIVON_CONTROL_MODEL model,
                                                       ControlInterface::DEVICE_CONFIGURATION configuration);
    void NotifyDeviceUsbDisconnectedCallback(const std::string* port, unsigned long unique_id);

private:
    CCommunicationDriverNotifier();

    std::mutex _Handler_Mutex;
    QObject* _Handler_Context = nullptr;
    DEVICE_USB_CONNECTED_HANDLER _Usb_Connected_Handler;
};
