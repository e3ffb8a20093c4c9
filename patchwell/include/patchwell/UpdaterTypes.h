#pragma once

#include "patchwell/Export.h"

#include <cstdint>
#include <string>
#include <vector>

namespace patchwell
{
// Result of the facade's operations, and the code the log callback reports with an error.
enum EnumUpdaterRet : int
{
    UPDATER_RET_OK = 0,
    UPDATER_RET_FILE_NOT_FOUND = 1,
    UPDATER_RET_BAD_FILE_NAME = 2,
    UPDATER_RET_USB_LIB_ERROR = 3,
    UPDATER_RET_NOT_HID_MODE = 4,
    UPDATER_RET_NO_DEVICE = 5,
    UPDATER_RET_TERMINAL_ERROR = 6,
    UPDATER_RET_USB_READ_TIMEOUT = 7,
    UPDATER_RET_WRITE_ERROR = 8,
    UPDATER_RET_USB_ERROR = 9,
    UPDATER_RET_DEVICE_LOCKED = 10
};

enum EnumEventType : int
{
    EVENT_DEVICE_ARRIVED = 0,
    EVENT_DEVICE_REMOVED = 1
};

enum EnumProgrammingPhase : int
{
    PROG_PHASE_ERASING = 0,
    PROG_PHASE_PROGRESS = 1,
    PROG_PHASE_STARTED = 2,
    PROG_PHASE_DONE = 3,
    PROG_PHASE_ERROR = 4,
    PROG_PHASE_TIMEOUT = 5,
    PROG_PHASE_FILE_ERROR = 6
};

enum EnumDownloadLogPhase : int
{
    LOG_PHASE_DONE = 0,
    LOG_PHASE_ERROR = 1,
    LOG_PHASE_OPENED = 2,
    LOG_PHASE_STARTED = 3,
    LOG_PHASE_PROGRESS = 4,
    LOG_PHASE_SAVED = 5
};

// One USB device of the maker as the watcher saw it.
class PATCHWELL_API UsbDevice
{
public:
    UsbDevice(uint16_t vendorId, uint16_t productId, uint16_t serialNumberIndex)
        : vendorId(vendorId), productId(productId), serialNumberIndex(serialNumberIndex)
    {
    }
    ~UsbDevice() {}

    void SetPHandle(void* handle) { pHandle = handle; }
    void* GetPHandle() const { return pHandle; }

    void* pHandle = nullptr;
    uint16_t vendorId = 0;
    uint16_t productId = 0;
    uint16_t serialNumberIndex = 0; // the index of the string in the descriptor, not the number
};

// The bootloader's status: four NUL-terminated texts.
struct DeviceStatus
{
    char bootName[20];
    char bootRevision[20];
    char firmwareVersion[20];
    char applicationName[20];
};

// The identity the service terminal reports.
struct DeviceInfo
{
    std::string applicationName;
    std::string applicationVersion;
    std::string applicationBuild;
    std::string deviceUid;
    std::string bootName;
    std::string bootVersion;
};

struct BurnerStep
{
    std::string description;
    std::string tag;
    std::vector<uint8_t> image;
};

struct UsbFwBootloader
{
    std::string bootloaderVersion;
    std::string fwName;
};

// A firmware package's descriptor.
struct FwInfo
{
    int32_t bootloaderPid = 0;
    int32_t bootloaderVid = 0;
    std::string deviceName = "-";
    std::string appName = "-";
    std::string fwName = "-";
    std::string fwVersion = "-";
    std::vector<BurnerStep> burnerSteps;
    int32_t packetsCountToSendBeforeWait = 0;
    bool getStatusCapability = false;
    bool rebootCapability = false;
    std::vector<UsbFwBootloader> usbFwBootloaders;
    std::string pbnName; // the image chosen for programming
};

// Callbacks run on the library's own threads; the event callback's result is ignored.
typedef EnumUpdaterRet (*EventCallback)(EnumEventType, UsbDevice*);
typedef void (*ProgrammingCallback)(EnumProgrammingPhase, int);
typedef void (*DownloadLogCallback)(EnumDownloadLogPhase, int);

// Deployment values the library needs but must not carry built in. Texts, each empty when not
// configured: then the watcher recognises no device, or the service terminal cannot be unlocked.
// Numbers are decimal or 0x-prefixed hexadecimal. The unlock values are never written anywhere.
struct UpdaterSettings
{
    std::string usbVendorId;   // the maker's USB vendor id (hexadecimal, with or without 0x)
    std::string unlockBase;    // unsigned 64-bit
    std::string unlockModulus; // unsigned 32-bit
    std::string unlockMask;    // one byte
};
}
