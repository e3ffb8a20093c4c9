#pragma once

#include "patchwell/Export.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace patchwell
{
// One open HID device: reports out, reports in with a time-out.
class PATCHWELL_API HidDevice
{
public:
    virtual ~HidDevice();
    // The whole report, report id first; the bytes written or -1.
    virtual int Write(const uint8_t* data, size_t length) = 0;
    // Bytes read; 0 when nothing arrived within timeoutMs; -1 on error.
    virtual int ReadTimeout(uint8_t* data, size_t length, int timeoutMs) = 0;
    virtual std::string LastError() = 0;
};

// Opens HID devices by vendor and product id (the first match).
class PATCHWELL_API HidTransport
{
public:
    virtual ~HidTransport();
    // Null when no such device can be opened.
    virtual std::unique_ptr<HidDevice> Open(uint16_t vendorId, uint16_t productId) = 0;
};

struct UsbListedDevice
{
    uint8_t busNumber = 0;
    uint8_t deviceAddress = 0;
    uint16_t vendorId = 0;
    uint16_t productId = 0;
    uint16_t serialNumberIndex = 0;
};

// Lists the computer's USB devices.
class PATCHWELL_API UsbLister
{
public:
    virtual ~UsbLister();
    // Starts the USB library; false when it cannot.
    virtual bool Open() = 0;
    virtual void Close() = 0;
    virtual std::string VersionText() = 0;
    // False when the listing failed; devices whose descriptor cannot be read are left out.
    virtual bool List(std::vector<UsbListedDevice>& devices) = 0;
};

// What an Updater talks to. Left empty, the system's HID and USB libraries are used.
struct UpdaterBackends
{
    std::shared_ptr<HidTransport> hid;
    std::shared_ptr<UsbLister> usb;
    std::chrono::milliseconds pollPeriod{2000};
};

PATCHWELL_API std::shared_ptr<HidTransport> MakeSystemHidTransport();
PATCHWELL_API std::shared_ptr<UsbLister> MakeSystemUsbLister();
}
