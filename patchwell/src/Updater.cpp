#include "patchwell/Updater.h"

#include "BusyScope.h"
#include "CortexProgrammer.h"
#include "DeviceInfoFn.h"
#include "QoyParser.h"
#include "Trace.h"
#include "Unlock.h"

#include <ctime>

namespace patchwell
{
namespace
{
const char PACKAGE_EXTENSION[] = ".qoy2";

// Only ".qoy2" packages, the extension written exactly so.
bool PackageCheck(const std::string& path)
{
    const size_t size = sizeof(PACKAGE_EXTENSION) - 1;
    return path.size() >= size && path.compare(path.size() - size, size, PACKAGE_EXTENSION) == 0;
}

std::string LocalTimeText()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    char text[64] = {};
    if (::localtime_r(&now, &local) != nullptr)
        std::strftime(text, sizeof(text), "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

UpdaterBackends WithDefaults(UpdaterBackends backends)
{
    if (!backends.hid)
        backends.hid = MakeSystemHidTransport();
    if (!backends.usb)
        backends.usb = MakeSystemUsbLister();
    if (backends.pollPeriod.count() <= 0)
        backends.pollPeriod = std::chrono::milliseconds(2000);
    return backends;
}
}

void CortexThreadProgram(Updater* updater, ProgrammingCallback callback)
{
    if (updater == nullptr)
    {
        Trace() << "[CortexThreadProg] NULL ptr";
        if (callback != nullptr)
            callback(PROG_PHASE_ERROR, 0);
        return;
    }
    CortexProgram(updater, *updater->backends.hid, callback);
}

void DownloadLogThread(Updater* updater, DownloadLogCallback callback)
{
    BusyScope busy(updater, BusyScope::Adopt);
    LogJob job;
    job.logFilename = updater->GetLogFilename();
    job.portName = updater->GetSerialPortName();
    job.maxRows = updater->GetMaxRows();
    DownloadLogJob(job, callback);
}

Updater::Updater() : Updater(UpdaterBackends()) {}

Updater::Updater(UpdaterBackends backends) : backends(WithDefaults(std::move(backends))) {}

Updater::~Updater()
{
    Trace() << "[Updater] destr ..";
    if (running.load() != 0)
        Close();
    JoinIfJoinable(usbThread);
    JoinIfJoinable(programThread);
    JoinIfJoinable(logThread);
    if (usbOpen)
    {
        backends.usb->Close();
        usbOpen = false;
    }
    Trace() << "[Updater] destr end";
}

void Updater::JoinIfJoinable(std::thread& thread)
{
    if (!thread.joinable())
        return;
    if (thread.get_id() == std::this_thread::get_id())
    {
        // Called from inside a callback of this very thread: it ends by itself.
        thread.detach();
        return;
    }
    thread.join();
}

void Updater::StartCounted(std::thread& thread, std::function<void()> body)
{
    // The thread gives the count back when it ends; a thread that cannot start gives it back here.
    ++busy;
    try
    {
        thread = std::thread(std::move(body));
    }
    catch (...)
    {
        --busy;
        throw;
    }
}

void Updater::WatcherPause()
{
    std::unique_lock<std::mutex> lock(wakeMutex);
    wake.wait_for(lock, backends.pollPeriod, [this] { return running.load() == 0; });
}

EnumUpdaterRet Updater::Init(EventCallback callback)
{
    Trace() << "[Init] " << LocalTimeText();
    if (running.load() != 0 || usbThread.joinable())
    {
        Trace(Trace::ERR) << "[Init] already running";
        return UPDATER_RET_USB_LIB_ERROR;
    }
    RemoveCurrentDevice();
    eventCallback = callback;
    if (!usbOpen && !backends.usb->Open())
    {
        Trace(Trace::ERR) << "[Init] USB library not started";
        return UPDATER_RET_USB_LIB_ERROR;
    }
    usbOpen = true;
    Trace() << "libusb ver: " << backends.usb->VersionText();
    running = 1;
    usbThread = std::thread(threadUsb, this, callback);
    Trace() << "[Init] Init Done";
    return UPDATER_RET_OK;
}

void Updater::Close()
{
    Trace() << "[libPatchwell] Close";
    {
        std::lock_guard<std::mutex> lock(wakeMutex);
        running = 0;
    }
    wake.notify_all();
    JoinIfJoinable(usbThread);
    RemoveCurrentDevice();
    if (usbOpen)
    {
        backends.usb->Close();
        usbOpen = false;
    }
    JoinIfJoinable(programThread);
    JoinIfJoinable(logThread);
    Trace() << "[libPatchwell] Close (end)";
}

EnumUpdaterRet Updater::GetFirmwareInfo(const std::string& path, FwInfo& info)
{
    if (!PackageCheck(path))
        return UPDATER_RET_BAD_FILE_NAME;
    QoyParser parser;
    return parser.GetInfo(path, info) ? UPDATER_RET_OK : UPDATER_RET_FILE_NOT_FOUND;
}

EnumUpdaterRet Updater::ProgramCortexFw(const std::string& path, ProgrammingCallback callback)
{
    uint16_t vendorId = 0;
    uint16_t productId = 0;
    if (!GetCurrentDeviceIds(vendorId, productId))
        return UPDATER_RET_NO_DEVICE;
    if (!PackageCheck(path))
        return UPDATER_RET_BAD_FILE_NAME;
    JoinIfJoinable(programThread);
    {
        std::lock_guard<std::mutex> lock(textMutex);
        fwFilename = path;
    }
    StartCounted(programThread, [this, callback] { CortexThreadProgram(this, callback); });
    return UPDATER_RET_OK;
}

EnumUpdaterRet Updater::GetDeviceStatus(DeviceStatus& status)
{
    uint16_t vendorId = 0;
    uint16_t productId = 0;
    if (!GetCurrentDeviceIds(vendorId, productId))
        return UPDATER_RET_NO_DEVICE;
    BusyScope busyScope(this);
    // Every trace line is flushed as it is written: nothing is left to flush here.
    return CortexGetStatus(this, *backends.hid, status);
}

EnumUpdaterRet Updater::GetDeviceInfo(const std::string& portName, DeviceInfo& info)
{
    Trace() << "[libPatchwell][GetDeviceInfo]";
    {
        std::lock_guard<std::mutex> lock(textMutex);
        serialPortName = portName;
        if (!portName.empty() && portName[0] == '/')
            logFilename = portName.size() >= 5 ? portName.substr(5) + "_log.txt" : std::string("serial_log.txt");
        else
            logFilename = portName + "_log.txt";
    }
    BusyScope busyScope(this);
    return DeviceInfoFn::GetDeviceInfo(portName, info);
}

EnumUpdaterRet Updater::DownloadLog(const std::string& logPath, const std::string& portName,
                                    DownloadLogCallback callback, int32_t rows)
{
    if (logPath.empty())
        return UPDATER_RET_BAD_FILE_NAME;
    JoinIfJoinable(logThread);
    {
        std::lock_guard<std::mutex> lock(textMutex);
        maxRows = rows;
        serialPortName = portName;
        logFilename = logPath;
    }
    StartCounted(logThread, [this, callback] { DownloadLogThread(this, callback); });
    return UPDATER_RET_OK;
}

EnumUpdaterRet Updater::DownloadLogEnd()
{
    Trace() << "[DownloadLogEnd] wait ..";
    JoinIfJoinable(logThread);
    return UPDATER_RET_OK;
}

std::string Updater::GenerateUnlockKey()
{
    Trace() << "[GenerateUnlockKey]";
    return LibraryUnlock().Key();
}

std::string Updater::GetUnlockKey(const std::string& portName, const std::string& publicKey)
{
    Trace() << "[GetUnlockKey] " << portName;
    return LibraryUnlock().GetUnlockKey(portName, publicKey);
}

std::string Updater::Auth(const std::string& deviceAnswer)
{
    Trace() << "[Auth]";
    return LibraryUnlock().Auth(deviceAnswer);
}

std::string Updater::UnlockAuth(const std::string& portName, const std::string& authAnswer)
{
    Trace() << "[UnlockAuth] " << portName;
    return LibraryUnlock().UnlockCmdFn(Unlock::UNLOCK_MODE_AUTH, portName, authAnswer);
}

std::string Updater::UnlockCmd(const std::string& portName, const std::string& argument)
{
    Trace() << "[UnlockCmd] " << portName;
    return LibraryUnlock().UnlockCmdFn(Unlock::UNLOCK_MODE_UNLOCK, portName, argument);
}

UsbDevice* Updater::GetCurrentDevice()
{
    std::lock_guard<std::mutex> lock(deviceMutex);
    return currentDevice.get();
}

void Updater::SetCurrentDevice(UsbDevice* device)
{
    std::lock_guard<std::mutex> lock(deviceMutex);
    currentDevice.reset(device);
}

void Updater::RemoveCurrentDevice()
{
    std::lock_guard<std::mutex> lock(deviceMutex);
    currentDevice.reset();
}

bool Updater::GetCurrentDeviceIds(uint16_t& vendorId, uint16_t& productId)
{
    std::lock_guard<std::mutex> lock(deviceMutex);
    if (!currentDevice)
        return false;
    vendorId = currentDevice->vendorId;
    productId = currentDevice->productId;
    return true;
}

std::string Updater::GetFwFilename() const
{
    std::lock_guard<std::mutex> lock(textMutex);
    return fwFilename;
}

std::string Updater::GetSerialPortName() const
{
    std::lock_guard<std::mutex> lock(textMutex);
    return serialPortName;
}

std::string Updater::GetLogFilename() const
{
    std::lock_guard<std::mutex> lock(textMutex);
    return logFilename;
}

int32_t Updater::GetMaxRows() const
{
    std::lock_guard<std::mutex> lock(textMutex);
    return maxRows;
}

const char* Updater::GetUpdaterRetDescription(EnumUpdaterRet result)
{
    switch (result)
    {
    case UPDATER_RET_OK: return "Ok";
    case UPDATER_RET_FILE_NOT_FOUND: return "File non trovato";
    case UPDATER_RET_USB_LIB_ERROR: return "Error usb lib";
    case UPDATER_RET_NOT_HID_MODE: return "Error HID: device non in modalità HID";
    case UPDATER_RET_NO_DEVICE: return "NoDevice";
    case UPDATER_RET_USB_READ_TIMEOUT: return "USB read timeout";
    case UPDATER_RET_WRITE_ERROR: return "Write error";
    case UPDATER_RET_USB_ERROR: return "USB error";
    case UPDATER_RET_DEVICE_LOCKED: return "Device Locked";
    default: return "ND";
    }
}
}
