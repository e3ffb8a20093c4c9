#pragma once

#include "patchwell/Backends.h"

#include <condition_variable>
#include <mutex>
#include <vector>

namespace vksim
{
// The computer's USB bus as the upgrade library's watcher lists it: devices are plugged in and
// pulled by the test; every listing is counted so a test can wait for the watcher's next scan.
class CSimUsbLister : public patchwell::UsbLister
{
public:
    bool Open() override;
    void Close() override;
    std::string VersionText() override { return "1.0.0-sim"; }
    bool List(std::vector<patchwell::UsbListedDevice>& devices) override;

    void Plug(uint8_t bus, uint8_t address, uint16_t vendor_id, uint16_t product_id, uint16_t serial_index = 3);
    void Pull(uint8_t bus, uint8_t address);
    void SetListingFails(bool fails);
    void SetOpenFails(bool fails);
    int Scans() const;
    bool IsOpen() const;
    // Waits until at least count listings have happened, up to timeout_ms.
    bool WaitForScans(int count, int timeout_ms) const;

private:
    mutable std::mutex _Mutex;
    mutable std::condition_variable _Scanned;
    std::vector<patchwell::UsbListedDevice> _Devices;
    bool _Listing_Fails = false;
    bool _Open_Fails = false;
    bool _Open = false;
    int _Scans = 0;
};
}
