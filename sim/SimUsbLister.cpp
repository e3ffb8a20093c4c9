#include "sim/SimUsbLister.h"

#include <algorithm>
#include <chrono>

namespace vksim
{
bool CSimUsbLister::Open()
{
    std::lock_guard<std::mutex> lock(_Mutex);
    _Open = !_Open_Fails;
    return _Open;
}

void CSimUsbLister::Close()
{
    std::lock_guard<std::mutex> lock(_Mutex);
    _Open = false;
}

bool CSimUsbLister::List(std::vector<patchwell::UsbListedDevice>& devices)
{
    std::lock_guard<std::mutex> lock(_Mutex);
    ++_Scans;
    _Scanned.notify_all();
    if (_Listing_Fails || !_Open)
        return false;
    devices = _Devices;
    return true;
}

void CSimUsbLister::Plug(uint8_t bus, uint8_t address, uint16_t vendor_id, uint16_t product_id, uint16_t serial_index)
{
    patchwell::UsbListedDevice device;
    device.busNumber = bus;
    device.deviceAddress = address;
    device.vendorId = vendor_id;
    device.productId = product_id;
    device.serialNumberIndex = serial_index;
    std::lock_guard<std::mutex> lock(_Mutex);
    _Devices.push_back(device);
}

void CSimUsbLister::Pull(uint8_t bus, uint8_t address)
{
    std::lock_guard<std::mutex> lock(_Mutex);
    _Devices.erase(std::remove_if(_Devices.begin(), _Devices.end(),
                                  [&](const patchwell::UsbListedDevice& d)
                                  { return d.busNumber == bus && d.deviceAddress == address; }),
                   _Devices.end());
}

void CSimUsbLister::SetListingFails(bool fails)
{
    std::lock_guard<std::mutex> lock(_Mutex);
    _Listing_Fails = fails;
}

void CSimUsbLister::SetOpenFails(bool fails)
{
    std::lock_guard<std::mutex> lock(_Mutex);
    _Open_Fails = fails;
}

int CSimUsbLister::Scans() const
{
    std::lock_guard<std::mutex> lock(_Mutex);
    return _Scans;
}

bool CSimUsbLister::IsOpen() const
{
    std::lock_guard<std::mutex> lock(_Mutex);
    return _Open;
}

bool CSimUsbLister::WaitForScans(int count, int timeout_ms) const
{
    std::unique_lock<std::mutex> lock(_Mutex);
    return _Scanned.wait_for(lock, std::chrono::milliseconds(timeout_ms), [&] { return _Scans >= count; });
}
}
