#include "kivon/KivonPatchwellUpdater.h"

#include "QsLogging/QsLog.h"
#include "common/utils/HelperPathDir.h"
#include "kivon/KivonUsbIds.h"

#include <QDir>
#include <QSettings>

#include <cstring>

namespace
{
std::mutex gStartedMutex;
KivonPatchwellUpdater* gStarted = nullptr;

std::string Setting(const char* key)
{
    return QSettings().value(QLatin1String(key), QString()).toString().trimmed().toStdString();
}
}

KivonPatchwellUpdater::SETTINGS KivonPatchwellUpdater::ReadSettings()
{
    SETTINGS settings;
    const KIVON_USB_VENDOR_IDS ids = KivonUsbIds::ReadSettings();
    if (ids.has_primary)
        settings.library.usbVendorId = QString::number(ids.primary, 16).toStdString();
    settings.library.unlockBase = Setting(UNLOCK_BASE_SETTING);
    settings.library.unlockModulus = Setting(UNLOCK_MODULUS_SETTING);
    settings.library.unlockMask = Setting(UNLOCK_MASK_SETTING);
    settings.debug_folder = QDir::toNativeSeparators(CHelperPathDir::GetInstance()->GetDebugDirPath()).toStdString();
    return settings;
}

KivonPatchwellUpdater::KivonPatchwellUpdater(const SETTINGS& settings, patchwell::UpdaterBackends backends)
    : _Settings(settings), _Updater(std::move(backends))
{
}

KivonPatchwellUpdater::~KivonPatchwellUpdater()
{
    Close();
}

KivonPatchwellUpdater* KivonPatchwellUpdater::Started()
{
    std::lock_guard<std::mutex> lock(gStartedMutex);
    return gStarted;
}

void KivonPatchwellUpdater::MakeStarted()
{
    std::lock_guard<std::mutex> lock(gStartedMutex);
    gStarted = this;
}

int KivonPatchwellUpdater::Init(EVENT_CALLBACK callback)
{
    std::string problems;
    if (!patchwell::Updater::ApplySettings(_Settings.library, &problems))
    {
        QLOG_WARN() << "upgrade library: settings not usable, left unconfigured:" << QString::fromStdString(problems);
    }
    if (_Settings.library.unlockModulus.empty())
    {
        QLOG_WARN() << "upgrade library: service terminal unlock not configured";
    }
    if (!_Settings.debug_folder.empty() && QDir().mkpath(QString::fromStdString(_Settings.debug_folder)) &&
        !patchwell::Updater::StartDebugFile(_Settings.debug_folder))
    {
        QLOG_WARN() << "upgrade library: no debug file in" << QString::fromStdString(_Settings.debug_folder);
    }
    {
        std::lock_guard<std::mutex> lock(_Callback_Mutex);
        _Event_Callback = callback;
    }
    MakeStarted();
    return _Updater.Init(&KivonPatchwellUpdater::OnEvent);
}

int KivonPatchwellUpdater::GetDeviceStatus(DEVICE_STATUS* status)
{
    patchwell::DeviceStatus read;
    std::memset(&read, 0, sizeof(read));
    const int result = _Updater.GetDeviceStatus(read);
    if (status == nullptr || result == patchwell::UPDATER_RET_NO_DEVICE)
        return result;
    static_assert(sizeof(read.bootName) == DEVICE_STATUS_TEXT_SIZE, "the same text fields");
    std::memcpy(status->boot_name, read.bootName, DEVICE_STATUS_TEXT_SIZE);
    std::memcpy(status->boot_revision, read.bootRevision, DEVICE_STATUS_TEXT_SIZE);
    std::memcpy(status->firmware_version, read.firmwareVersion, DEVICE_STATUS_TEXT_SIZE);
    std::memcpy(status->application_name, read.applicationName, DEVICE_STATUS_TEXT_SIZE);
    return result;
}

int KivonPatchwellUpdater::GetDeviceInfo(const std::string& port, DEVICE_INFO* info)
{
    patchwell::DeviceInfo read;
    const int result = _Updater.GetDeviceInfo(port, read);
    if (info != nullptr)
        *info = {read.applicationName, read.applicationVersion, read.applicationBuild,
                 read.deviceUid,       read.bootName,           read.bootVersion};
    return result;
}

int KivonPatchwellUpdater::ProgramCortexFw(const std::string& file, PHASE_CALLBACK callback)
{
    {
        std::lock_guard<std::mutex> lock(_Callback_Mutex);
        _Program_Callback = callback;
    }
    MakeStarted();
    return _Updater.ProgramCortexFw(file, &KivonPatchwellUpdater::OnProgramPhase);
}

int KivonPatchwellUpdater::DownloadLog(const std::string& file, const std::string& port, PHASE_CALLBACK callback,
                                       int max_rows)
{
    {
        std::lock_guard<std::mutex> lock(_Callback_Mutex);
        _Log_Callback = callback;
    }
    MakeStarted();
    return _Updater.DownloadLog(file, port, &KivonPatchwellUpdater::OnLogPhase, max_rows);
}

void KivonPatchwellUpdater::Close()
{
    // Joins the library's threads: no callback runs after this.
    _Updater.Close();
    std::lock_guard<std::mutex> lock(gStartedMutex);
    if (gStarted == this)
        gStarted = nullptr;
}

std::string KivonPatchwellUpdater::GetUpdaterRetDescription(int result)
{
    return patchwell::Updater::GetUpdaterRetDescription(static_cast<patchwell::EnumUpdaterRet>(result));
}

patchwell::EnumUpdaterRet KivonPatchwellUpdater::OnEvent(patchwell::EnumEventType event, patchwell::UsbDevice* device)
{
    KivonPatchwellUpdater* started = Started();
    if (started == nullptr)
        return patchwell::UPDATER_RET_NO_DEVICE;
    EVENT_CALLBACK callback;
    {
        std::lock_guard<std::mutex> lock(started->_Callback_Mutex);
        callback = started->_Event_Callback;
    }
    if (!callback)
        return patchwell::UPDATER_RET_NO_DEVICE;
    if (device == nullptr)
        return static_cast<patchwell::EnumUpdaterRet>(callback(event, nullptr));
    USB_DEVICE copy;
    copy.vendor_id = device->vendorId;
    copy.product_id = device->productId;
    copy.third_id = device->serialNumberIndex;
    copy.handle = device->GetPHandle();
    return static_cast<patchwell::EnumUpdaterRet>(callback(event, &copy));
}

void KivonPatchwellUpdater::CallPhase(PHASE_CALLBACK KivonPatchwellUpdater::*which, int phase, int value)
{
    KivonPatchwellUpdater* started = Started();
    if (started == nullptr)
        return;
    PHASE_CALLBACK callback;
    {
        std::lock_guard<std::mutex> lock(started->_Callback_Mutex);
        callback = started->*which;
    }
    if (callback)
        callback(phase, value);
}

void KivonPatchwellUpdater::OnProgramPhase(patchwell::EnumProgrammingPhase phase, int value)
{
    CallPhase(&KivonPatchwellUpdater::_Program_Callback, phase, value);
}

void KivonPatchwellUpdater::OnLogPhase(patchwell::EnumDownloadLogPhase phase, int value)
{
    CallPhase(&KivonPatchwellUpdater::_Log_Callback, phase, value);
}
