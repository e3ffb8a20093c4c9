#pragma once

#include <boost/function.hpp>

#include <array>
#include <cstdint>
#include <string>

// What the USB device service uses of the upgrade library: its facade's operations and records.
// The application wraps the library's facade in this interface; tests drive the service with a
// double. Callbacks run on the library's own threads.
class KivonUpdaterInterface
{
public:
    // Results; codes not named here pass through as they come.
    enum UPDATER_RET : int
    {
        UPDATER_OK = 0,
        UPDATER_WRONG_FILE = 2,
        UPDATER_NOT_HID = 4, // the device does not answer as a HID bootloader: it runs its application
        UPDATER_NO_DEVICE = 5,
        UPDATER_READ_TIMEOUT = 7,
        UPDATER_WRITE_ERROR = 8
    };

    enum EVENT_TYPE : int
    {
        EVENT_ARRIVED = 0,
        EVENT_REMOVED = 1
    };

    enum PROGRAMMING_PHASE : int
    {
        PROGRAM_START = 0,         // erasing
        PROGRAM_PROGRESS = 1,      // value: packet index
        PROGRAM_TOTAL_PACKETS = 2, // value: number of packets
        PROGRAM_DONE = 3,
        PROGRAM_ERROR = 4, // value: error code
        PROGRAM_TIMEOUT = 5,
        PROGRAM_FILE_ERROR = 6
    };

    enum DOWNLOAD_LOG_PHASE : int
    {
        LOG_RECEIVED = 0, // value: packets received
        LOG_ERROR = 1,    // value: error code
        LOG_OPENING = 2,
        LOG_TERMINAL_READY = 3, // value: row limit
        LOG_PROGRESS = 4,       // value: packet count
        LOG_SAVED = 5           // value 1: saved
    };

    static constexpr unsigned DEVICE_STATUS_TEXT_SIZE = 20;

    // The bootloader's status: four zero-terminated texts.
    struct DEVICE_STATUS
    {
        char boot_name[DEVICE_STATUS_TEXT_SIZE];
        char boot_revision[DEVICE_STATUS_TEXT_SIZE];
        char firmware_version[DEVICE_STATUS_TEXT_SIZE];
        char application_name[DEVICE_STATUS_TEXT_SIZE];
    };

    // The service terminal's welcome: the application name first, its firmware text third.
    typedef std::array<std::string, 6> DEVICE_INFO;

    struct USB_DEVICE
    {
        uint16_t vendor_id = 0;
        uint16_t product_id = 0;
        uint16_t third_id = 0;
        void* handle = nullptr;
    };

    typedef boost::function<int(int event, const USB_DEVICE* device)> EVENT_CALLBACK;
    typedef boost::function<void(int phase, int value)> PHASE_CALLBACK;

    virtual ~KivonUpdaterInterface() = default;

    // Starts the library's USB watcher, which reports arrivals and removals through callback.
    virtual int Init(EVENT_CALLBACK callback) = 0;
    // Fills status (zeroed first) from the current device's bootloader.
    virtual int GetDeviceStatus(DEVICE_STATUS* status) = 0;
    // Reads the welcome of the service terminal on port.
    virtual int GetDeviceInfo(const std::string& port, DEVICE_INFO* info) = 0;
    // Starts programming file into the current device; phases arrive through callback.
    virtual int ProgramCortexFw(const std::string& file, PHASE_CALLBACK callback) = 0;
    // Starts downloading the device's log from port into file; max_rows -1: no limit.
    virtual int DownloadLog(const std::string& file, const std::string& port, PHASE_CALLBACK callback,
                            int max_rows) = 0;
    // Stops and joins the library's threads and closes USB.
    virtual void Close() = 0;
    virtual std::string GetUpdaterRetDescription(int result) = 0;
};

static_assert(sizeof(KivonUpdaterInterface::DEVICE_STATUS) == 80, "four texts of 20 bytes");
