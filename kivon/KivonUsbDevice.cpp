#include "kivon/KivonUsbDevice.h"

#include "QsLogging/QsLog.h"
#include "common/utils/DbgAssert.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

namespace
{
// Serial service ports, sorted for the bisection.
constexpr uint16_t SERVICE_PORT_PRODUCT_IDS[] = {0x1073, 0x1080, 0x1100, 0x1101};

QString Text(const char* field)
{
    return QString::fromLatin1(field, static_cast<int>(strnlen(field, KivonUpdaterInterface::DEVICE_STATUS_TEXT_SIZE)));
}

QString IdText(uint16_t id)
{
    return QString::number(id, 16);
}
}

KivonUsbDevice* KivonUsbDevice::GetInstance()
{
    static KivonUsbDevice instance(nullptr, std::make_unique<KivonSystemSerialPortLister>(),
                                   KivonUsbIds::ReadSettings());
    return &instance;
}

KivonUsbDevice::KivonUsbDevice(std::unique_ptr<KivonUpdaterInterface> updater,
                               std::unique_ptr<KivonSerialPortLister> lister, const KIVON_USB_VENDOR_IDS& vendor_ids)
    : _Updater(std::move(updater)), _Lister(std::move(lister)), _Vendor_Ids(vendor_ids)
{
}

KivonUsbDevice::~KivonUsbDevice()
{
    if (_Updater)
        _Updater->Close();
}

void KivonUsbDevice::SetUpdater(std::unique_ptr<KivonUpdaterInterface> updater)
{
    CASSERT(!_Init);
    if (!_Init)
        _Updater = std::move(updater);
}

void KivonUsbDevice::SetPortLister(std::unique_ptr<KivonSerialPortLister> lister)
{
    CASSERT(!_Init);
    if (!_Init)
        _Lister = std::move(lister);
}

void KivonUsbDevice::SetVendorIds(const KIVON_USB_VENDOR_IDS& vendor_ids)
{
    CASSERT(!_Init);
    if (!_Init)
        _Vendor_Ids = vendor_ids;
}

bool KivonUsbDevice::Initialize()
{
    CASSERT(!_Init);
    if (_Init)
        return false;
    if (!_Updater)
    {
        QLOG_WARN() << "USB device service: no upgrade library, not started";
        return false;
    }
    if (!_Vendor_Ids.Configured())
    {
        QLOG_WARN() << "USB device service: USB vendor ids not configured";
    }
    _Init = true;
    _Updater->Init([this](int event, const KivonUpdaterInterface::USB_DEVICE* device)
                   { return HandleUsbEvent(event, device); });
    return true;
}

void KivonUsbDevice::Stop()
{
    if (_Updater)
        _Updater->Close();
}

QString KivonUsbDevice::GetVID() const
{
    std::lock_guard<std::mutex> lock(_Mutex);
    return _Vid_Text;
}

QString KivonUsbDevice::GetPID() const
{
    std::lock_guard<std::mutex> lock(_Mutex);
    return _Pid_Text;
}

QString KivonUsbDevice::GetBootNameBootable() const
{
    std::lock_guard<std::mutex> lock(_Mutex);
    return Text(_Device_Status.boot_name);
}

QString KivonUsbDevice::GetBootRevisionBootable() const
{
    std::lock_guard<std::mutex> lock(_Mutex);
    return Text(_Device_Status.boot_revision);
}

QString KivonUsbDevice::GetVersionFirmwareBootable() const
{
    std::lock_guard<std::mutex> lock(_Mutex);
    return Text(_Device_Status.firmware_version);
}

QString KivonUsbDevice::GetApplicationNameBootable() const
{
    std::lock_guard<std::mutex> lock(_Mutex);
    return Text(_Device_Status.application_name);
}

QString KivonUsbDevice::GetApplicationName() const
{
    std::lock_guard<std::mutex> lock(_Mutex);
    return QString::fromStdString(_Device_Info[0]);
}

QString KivonUsbDevice::GetApplicationFirmware() const
{
    std::lock_guard<std::mutex> lock(_Mutex);
    return QString::fromStdString(_Device_Info[2]);
}

bool KivonUsbDevice::IsDeviceBootable() const
{
    return _Device_Status_Result.load() == KivonUpdaterInterface::UPDATER_OK;
}

bool KivonUsbDevice::ControlIds(uint16_t vendor_id, uint16_t product_id) const
{
    if (_Vendor_Ids.IsSecondary(vendor_id) &&
        (product_id == KIVON_USB_CONTROL_PRODUCT_ID_MODEL_0 || product_id == KIVON_USB_CONTROL_PRODUCT_ID_MODEL_1))
        return true;
    return _Vendor_Ids.IsPrimary(vendor_id) &&
           (product_id == KIVON_USB_CONTROL_PRODUCT_ID_MODEL_3 || product_id == KIVON_USB_CONTROL_PRODUCT_ID_MODEL_5);
}

bool KivonUsbDevice::IsControlDevice() const
{
    QString vid;
    QString pid;
    {
        std::lock_guard<std::mutex> lock(_Mutex);
        vid = _Vid_Text;
        pid = _Pid_Text;
    }
    bool vid_ok = false;
    bool pid_ok = false;
    const uint vendor_id = vid.toUInt(&vid_ok, 16);
    const uint product_id = pid.toUInt(&pid_ok, 16);
    return vid_ok && pid_ok && vendor_id <= 0xFFFF && product_id <= 0xFFFF &&
           ControlIds(static_cast<uint16_t>(vendor_id), static_cast<uint16_t>(product_id));
}

bool KivonUsbDevice::IsDeviceConnected() const
{
    std::lock_guard<std::mutex> lock(_Mutex);
    return _Device_Connected;
}

bool KivonUsbDevice::IsUSBRecognized() const
{
    std::lock_guard<std::mutex> lock(_Mutex);
    return _Usb_Recognized;
}

bool KivonUsbDevice::IsKvProductDevice(uint16_t vendor_id) const
{
    return _Vendor_Ids.IsMaker(vendor_id);
}

bool KivonUsbDevice::TestVidPid(uint16_t vendor_id, uint16_t product_id) const
{
    return _Vendor_Ids.IsPrimary(vendor_id) &&
           std::binary_search(std::begin(SERVICE_PORT_PRODUCT_IDS), std::end(SERVICE_PORT_PRODUCT_IDS), product_id);
}

bool KivonUsbDevice::IsPortAvailable(const QString& port_name)
{
    if (port_name.isEmpty())
        return false;
    const int fd = ::open(port_name.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

QStringList KivonUsbDevice::GetPortConnected()
{
    QStringList ports;
    if (!_Lister)
        return ports;
    try
    {
        for (const KivonSerialPortLister::PORT_INFO& port : _Lister->ListPorts())
        {
            if (port.has_usb_ids && TestVidPid(port.vendor_id, port.product_id))
                ports << QString::fromStdString(port.location);
        }
    }
    catch (const std::exception& e)
    {
        QLOG_ERROR() << "serial port listing failed:" << e.what();
    }
    return ports;
}

std::string KivonUsbDevice::ChooseServicePort()
{
    for (const QString& port : GetPortConnected())
    {
        if (IsPortAvailable(port))
            return port.toStdString();
    }
    return std::string();
}

int KivonUsbDevice::GetDeviceInfo()
{
    if (!_Updater)
        return KivonUpdaterInterface::UPDATER_NO_DEVICE;
    std::lock_guard<std::mutex> port_lock(_Port_Mutex);
    const std::string port = ChooseServicePort();
    KivonUpdaterInterface::DEVICE_INFO info;
    const int result = _Updater->GetDeviceInfo(port, &info);
    std::lock_guard<std::mutex> lock(_Mutex);
    _Device_Info = info;
    return result;
}

bool KivonUsbDevice::RetryGetDeviceInfo()
{
    for (int attempt = 0; attempt < 3; ++attempt)
    {
        if (GetDeviceInfo() == KivonUpdaterInterface::UPDATER_OK)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(_Retry_Pause_Ms.load()));
    }
    return false;
}

bool KivonUsbDevice::CheckDeviceStatus() const
{
    std::lock_guard<std::mutex> lock(_Mutex);
    return _Device_Status.boot_name[0] != '\0' || _Device_Status.boot_revision[0] != '\0' ||
           _Device_Status.firmware_version[0] != '\0' || _Device_Status.application_name[0] != '\0';
}

void KivonUsbDevice::SetStartUpdateFw(const QString& file)
{
    CASSERT(!file.isEmpty());
    if (!_Updater)
        return;
    // The library refuses what it cannot program (no device, not a firmware package); then no
    // phase is reported.
    _Updater->ProgramCortexFw(file.toUtf8().toStdString(),
                              [this](int phase, int value) { HandleProgramPhase(phase, value); });
}

int KivonUsbDevice::GetDownloadLogDevice(const QString& file)
{
    if (!_Updater)
        return KivonUpdaterInterface::UPDATER_NO_DEVICE;
    std::lock_guard<std::mutex> port_lock(_Port_Mutex);
    const std::string port = ChooseServicePort();
    return _Updater->DownloadLog(
        file.toUtf8().toStdString(), port, [this](int phase, int value) { HandleLogPhase(phase, value); }, -1);
}

void KivonUsbDevice::Clear()
{
    std::lock_guard<std::mutex> lock(_Mutex);
    for (int i = 0; i < 3; ++i)
        _Device_Info[i].clear();
    std::memset(&_Device_Status, 0, sizeof(_Device_Status));
    _Vid_Text.clear();
    _Pid_Text.clear();
}

int KivonUsbDevice::UsbCallback(int event, const KivonUpdaterInterface::USB_DEVICE* device)
{
    return GetInstance()->HandleUsbEvent(event, device);
}

void KivonUsbDevice::ProgramCallback(int phase, int value)
{
    GetInstance()->HandleProgramPhase(phase, value);
}

void KivonUsbDevice::LogCallback(int phase, int value)
{
    GetInstance()->HandleLogPhase(phase, value);
}

int KivonUsbDevice::HandleUsbEvent(int event, const KivonUpdaterInterface::USB_DEVICE* device)
{
    if (event == KivonUpdaterInterface::EVENT_REMOVED)
    {
        bool ok = false;
        const uint vendor_id = GetVID().toUInt(&ok, 16);
        if (ok && vendor_id <= 0xFFFF && IsKvProductDevice(static_cast<uint16_t>(vendor_id)))
            Clear();
        {
            std::lock_guard<std::mutex> lock(_Mutex);
            _Device_Connected = false;
        }
        emit NotifyDeviceDisconnected();
    }
    else if (event == KivonUpdaterInterface::EVENT_ARRIVED && device != nullptr)
    {
        GetUSBConnected(device->vendor_id, device->product_id);
    }
    return KivonUpdaterInterface::UPDATER_NO_DEVICE;
}

void KivonUsbDevice::GetUSBConnected(uint16_t vendor_id, uint16_t product_id)
{
    if (!IsKvProductDevice(vendor_id) || !_Updater)
        return;
    const QString vid = IdText(vendor_id);
    const QString pid = IdText(product_id);
    {
        std::lock_guard<std::mutex> lock(_Mutex);
        if (vid == _Vid_Text && pid == _Pid_Text)
            return; // already known
    }
    KivonUpdaterInterface::DEVICE_STATUS status;
    std::memset(&status, 0, sizeof(status));
    const int result = _Updater->GetDeviceStatus(&status);
    _Device_Status_Result = result;
    {
        std::lock_guard<std::mutex> lock(_Mutex);
        _Device_Status = status;
    }
    if (result == KivonUpdaterInterface::UPDATER_NO_DEVICE)
        return;
    if (result == KivonUpdaterInterface::UPDATER_NOT_HID)
    {
        {
            std::lock_guard<std::mutex> lock(_Mutex);
            _Device_Connected = true;
            _Vid_Text = vid;
            _Pid_Text = pid;
        }
        const bool recognized = RetryGetDeviceInfo();
        {
            std::lock_guard<std::mutex> lock(_Mutex);
            _Usb_Recognized = recognized;
        }
        emit NotifyDeviceUsb();
        return;
    }
    if (!CheckDeviceStatus())
        return;
    {
        std::lock_guard<std::mutex> lock(_Mutex);
        _Device_Connected = true;
        _Vid_Text = vid;
        _Pid_Text = pid;
    }
    emit NotifyDeviceUsb();
}

void KivonUsbDevice::LogMessage(const QString& message) const
{
    QLOG_INFO() << message; // QDebug quotes the text
}

void KivonUsbDevice::HandleProgramPhase(int phase, int value)
{
    QString message;
    switch (phase)
    {
    case KivonUpdaterInterface::PROGRAM_START:
        message = QStringLiteral("Erasing in progress ..");
        _Next_Packet = 0;
        break;
    case KivonUpdaterInterface::PROGRAM_PROGRESS:
        message = QStringLiteral("flashing in progress .. ") + QString::number(value);
        _Next_Packet = value;
        break;
    case KivonUpdaterInterface::PROGRAM_TOTAL_PACKETS:
        message = QStringLiteral("Start flashing n. packets ") + QString::number(value);
        _Total_Packets = value;
        emit FlashingStart();
        break;
    case KivonUpdaterInterface::PROGRAM_DONE: emit FlashingEndOk(); break;
    case KivonUpdaterInterface::PROGRAM_ERROR:
        message = QStringLiteral("Flashing end ERROR code: ") + QString::number(value);
        emit FlashingEndAbort();
        break;
    case KivonUpdaterInterface::PROGRAM_TIMEOUT:
        message = QStringLiteral("Timeout during flashing");
        emit FlashingEndAbort();
        break;
    case KivonUpdaterInterface::PROGRAM_FILE_ERROR:
        message = QStringLiteral("Error Fw");
        emit FlashingEndAbort();
        break;
    default: message = QStringLiteral("ProgramPhase ") + QString::number(phase); break;
    }
    LogMessage(message);
}

void KivonUsbDevice::HandleLogPhase(int phase, int value)
{
    QString message;
    switch (phase)
    {
    case KivonUpdaterInterface::LOG_RECEIVED: message = QStringLiteral("OK - Log downloaded %1 rows").arg(value); break;
    case KivonUpdaterInterface::LOG_ERROR:
        message = QStringLiteral("ERROR ") + QString::number(value) + QStringLiteral(" - ") +
                  QString::fromStdString(_Updater ? _Updater->GetUpdaterRetDescription(value) : std::string());
        break;
    case KivonUpdaterInterface::LOG_OPENING: message = QStringLiteral("Opening .."); break;
    case KivonUpdaterInterface::LOG_TERMINAL_READY:
        message = QStringLiteral("Init done. Downloading .. %1").arg(value);
        emit LogStart();
        break;
    case KivonUpdaterInterface::LOG_PROGRESS: message = QStringLiteral("Download ") + QString::number(value); break;
    case KivonUpdaterInterface::LOG_SAVED:
        if (value == 1)
        {
            message = QStringLiteral("Log saved");
            emit LogEndOk();
        }
        else
        {
            message = QStringLiteral("Error during save log");
            emit LogError();
        }
        break;
    default: message = QStringLiteral("NotHandled phase: ") + QString::number(phase); break;
    }
    LogMessage(message);
}
