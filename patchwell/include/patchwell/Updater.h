#pragma once

#include "patchwell/Backends.h"
#include "patchwell/Export.h"
#include "patchwell/UpdaterTypes.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace patchwell
{
class Updater;
void threadUsb(Updater* updater, EventCallback callback);
void CortexThreadProgram(Updater* updater, ProgrammingCallback callback);
void DownloadLogThread(Updater* updater, DownloadLogCallback callback);

// The upgrade library's facade: watches for the maker's USB device, programs it through its HID
// bootloader, and reads the identity and exports the log of a device through its serial service
// terminal. Operations that start a thread return at once; their outcome arrives through the
// callback on that thread. The caller runs one operation at a time.
class PATCHWELL_API Updater
{
public:
    Updater();
    explicit Updater(UpdaterBackends backends);
    ~Updater();
    Updater(const Updater&) = delete;
    Updater& operator=(const Updater&) = delete;

    // Library-wide settings (vendor id, unlock values); false names in problems what was refused.
    static bool ApplySettings(const UpdaterSettings& settings, std::string* problems = nullptr);
    // Sends the process's standard output and error streams into "LibPatchwellDebug.txt" in
    // folder (emptied); false when the file cannot be created, and then nothing changes.
    static bool StartDebugFile(const std::string& folder);
    // Gives the streams their own buffers back.
    static void StopDebugFile();

    EnumUpdaterRet Init(EventCallback callback);
    void Close();

    EnumUpdaterRet GetFirmwareInfo(const std::string& path, FwInfo& info);
    EnumUpdaterRet ProgramCortexFw(const std::string& path, ProgrammingCallback callback);
    EnumUpdaterRet GetDeviceStatus(DeviceStatus& status);

    EnumUpdaterRet GetDeviceInfo(const std::string& portName, DeviceInfo& info);
    EnumUpdaterRet DownloadLog(const std::string& logPath, const std::string& portName, DownloadLogCallback callback,
                               int32_t maxRows);
    EnumUpdaterRet DownloadLogEnd();

    std::string GenerateUnlockKey();
    std::string GetUnlockKey(const std::string& portName, const std::string& publicKey);
    std::string Auth(const std::string& deviceAnswer);
    std::string UnlockAuth(const std::string& portName, const std::string& authAnswer);
    std::string UnlockCmd(const std::string& portName, const std::string& argument);

    // Valid until the next arrival or removal report or Close; copy its ids to keep them.
    UsbDevice* GetCurrentDevice();
    void SetCurrentDevice(UsbDevice* device);
    void RemoveCurrentDevice();
    // The current device's ids, taken under the device lock; false when there is none.
    bool GetCurrentDeviceIds(uint16_t& vendorId, uint16_t& productId);
    // Copies: the texts are written by the caller's thread and read by the library's threads.
    std::string GetFwFilename() const;
    std::string GetSerialPortName() const;
    std::string GetLogFilename() const;
    int32_t GetMaxRows() const;
    // How many operations talk to the device now; the watcher does not scan meanwhile.
    int BusyCount() const { return busy.load(); }

    static const char* GetUpdaterRetDescription(EnumUpdaterRet result);

private:
    friend void threadUsb(Updater*, EventCallback);
    friend void CortexThreadProgram(Updater*, ProgrammingCallback);
    friend void DownloadLogThread(Updater*, DownloadLogCallback);
    friend class BusyScope;

    // Waits one poll period, or less when Close wakes the watcher.
    void WatcherPause();
    void JoinIfJoinable(std::thread& thread);
    // Starts thread running body with one more operation counted busy.
    void StartCounted(std::thread& thread, std::function<void()> body);

    std::thread usbThread;
    std::thread programThread;
    std::thread logThread;
    std::unique_ptr<UsbDevice> currentDevice;
    std::string fwFilename;
    std::string serialPortName;
    std::string logFilename;
    std::atomic<int32_t> running{0};
    // A count, not a flag: an identity read that ends while programming runs must not let the
    // watcher scan.
    std::atomic<int32_t> busy{0};
    int32_t maxRows = -1;
    EventCallback eventCallback = nullptr;

    UpdaterBackends backends;
    bool usbOpen = false;
    mutable std::mutex textMutex;
    std::mutex deviceMutex;
    std::mutex wakeMutex;
    std::condition_variable wake;
};
}
