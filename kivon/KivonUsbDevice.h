#pragma once

#include "kivon/KivonSerialPortLister.h"
#include "kivon/KivonUpdaterInterface.h"
#include "kivon/KivonUsbIds.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>
#include <mutex>

// The application's access to the maker's devices attached by their USB service port, through
// the upgrade library: learns when one arrives or leaves, reads its bootloader status or, when it
// runs its application, its identity over the serial service port, and programs firmware or
// downloads the device's log on request. Library callbacks run on the library's threads; the
// event-loop thread reads what they recorded through the getters, under one mutex.
class KivonUsbDevice : public QObject
{
    Q_OBJECT

public:
    // The service of the application. It drives nothing until an updater is set.
    static KivonUsbDevice* GetInstance();

    KivonUsbDevice(std::unique_ptr<KivonUpdaterInterface> updater, std::unique_ptr<KivonSerialPortLister> lister,
                   const KIVON_USB_VENDOR_IDS& vendor_ids);
    ~KivonUsbDevice() override;

    // Before Initialize.
    void SetUpdater(std::unique_ptr<KivonUpdaterInterface> updater);
    void SetPortLister(std::unique_ptr<KivonSerialPortLister> lister);
    void SetVendorIds(const KIVON_USB_VENDOR_IDS& vendor_ids);
    void SetRetryPause(long milliseconds) { _Retry_Pause_Ms = milliseconds; }
    bool HasUpdater() const { return _Updater != nullptr; }

    // Starts the library with the event callback. False when no updater is set.
    bool Initialize();
    void Stop();

    QString GetVID() const;
    QString GetPID() const;
    QString GetBootNameBootable() const;
    QString GetBootRevisionBootable() const;
    QString GetVersionFirmwareBootable() const;
    QString GetApplicationNameBootable() const;
    QString GetApplicationName() const;
    QString GetApplicationFirmware() const;
    bool IsDeviceBootable() const;
    bool IsControlDevice() const;
    int GetNextPacket() const { return _Next_Packet.load(); }
    int GetTotalPackets() const { return _Total_Packets.load(); }
    bool IsDeviceConnected() const;
    bool IsUSBRecognized() const;
    bool IsKvProductDevice(uint16_t vendor_id) const;
    bool TestVidPid(uint16_t vendor_id, uint16_t product_id) const;
    static bool IsPortAvailable(const QString& port_name);
    QStringList GetPortConnected();

    // These talk to the device and block the caller while the library works.
    int GetDeviceInfo();
    bool RetryGetDeviceInfo();
    bool CheckDeviceStatus() const;
    void SetStartUpdateFw(const QString& file);
    int GetDownloadLogDevice(const QString& file);
    void Clear();

    // The library's callbacks, as the library calls them on its threads.
    static int UsbCallback(int event, const KivonUpdaterInterface::USB_DEVICE* device);
    static void ProgramCallback(int phase, int value);
    static void LogCallback(int phase, int value);

    int HandleUsbEvent(int event, const KivonUpdaterInterface::USB_DEVICE* device);
    void HandleProgramPhase(int phase, int value);
    void HandleLogPhase(int phase, int value);

signals:
    void FlashingStart();
    void FlashingEndOk();
    void FlashingEndAbort();
    void LogStart();
    void LogEndOk();
    void LogError();
    void NotifyDeviceUsb();
    void NotifyDeviceDisconnected();

private:
    void GetUSBConnected(uint16_t vendor_id, uint16_t product_id);
    bool ControlIds(uint16_t vendor_id, uint16_t product_id) const;
    // The first listed service port that opens; empty when none does.
    std::string ChooseServicePort();
    void LogMessage(const QString& message) const;

    std::unique_ptr<KivonUpdaterInterface> _Updater;
    std::unique_ptr<KivonSerialPortLister> _Lister;
    KIVON_USB_VENDOR_IDS _Vendor_Ids;
    bool _Init = false;
    std::atomic<long> _Retry_Pause_Ms{300};

    // Written by the library's threads, read by the event loop: all under _Mutex.
    mutable std::mutex _Mutex;
    QString _Vid_Text;
    QString _Pid_Text;
    KivonUpdaterInterface::DEVICE_STATUS _Device_Status{};
    std::atomic<int> _Device_Status_Result{KivonUpdaterInterface::UPDATER_NO_DEVICE};
    KivonUpdaterInterface::DEVICE_INFO _Device_Info;
    bool _Device_Connected = false;
    bool _Usb_Recognized = false;

    std::atomic<int> _Next_Packet{0};
    std::atomic<int> _Total_Packets{0};

    // One use of the service port at a time: identity reads of the watcher thread and the
    // event loop's reads and log downloads.
    std::mutex _Port_Mutex;
};
