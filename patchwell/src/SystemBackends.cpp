#include "patchwell/Backends.h"

#include <hidapi.h>
#include <libusb.h>

#include <cwchar>
#include <mutex>
#include <sstream>

namespace patchwell
{
HidDevice::~HidDevice() = default;
HidTransport::~HidTransport() = default;
UsbLister::~UsbLister() = default;

namespace
{
std::string Narrow(const wchar_t* text)
{
    if (text == nullptr)
        return std::string();
    std::string result;
    for (; *text != L'\0'; ++text)
        result += (*text >= 0 && *text < 0x80) ? static_cast<char>(*text) : '?';
    return result;
}

class HidapiDevice : public HidDevice
{
public:
    explicit HidapiDevice(hid_device* device) : _Device(device) {}
    ~HidapiDevice() override { hid_close(_Device); }

    int Write(const uint8_t* data, size_t length) override { return hid_write(_Device, data, length); }
    int ReadTimeout(uint8_t* data, size_t length, int timeoutMs) override
    {
        return hid_read_timeout(_Device, data, length, timeoutMs);
    }
    std::string LastError() override { return Narrow(hid_error(_Device)); }

private:
    hid_device* _Device;
};

// hidapi through the kernel's hidraw devices.
class HidapiTransport : public HidTransport
{
public:
    std::unique_ptr<HidDevice> Open(uint16_t vendorId, uint16_t productId) override
    {
        static std::once_flag initialised;
        std::call_once(initialised, [] { hid_init(); });
        hid_device* device = hid_open(vendorId, productId, nullptr);
        if (device == nullptr)
            return nullptr;
        return std::make_unique<HidapiDevice>(device);
    }
};

// libusb on a context of its own, so other users of libusb in the process are not disturbed.
class LibusbLister : public UsbLister
{
public:
    ~LibusbLister() override { Close(); }

    bool Open() override
    {
        if (_Context != nullptr)
            return true;
        return libusb_init(&_Context) == 0;
    }

    void Close() override
    {
        if (_Context != nullptr)
            libusb_exit(_Context);
        _Context = nullptr;
    }

    std::string VersionText() override
    {
        const libusb_version* version = libusb_get_version();
        std::ostringstream text;
        text << version->major << '.' << version->minor << '.' << version->micro;
        return text.str();
    }

    bool List(std::vector<UsbListedDevice>& devices) override
    {
        devices.clear();
        if (_Context == nullptr)
            return false;
        libusb_device** list = nullptr;
        const ssize_t count = libusb_get_device_list(_Context, &list);
        if (count < 0)
            return false;
        for (ssize_t i = 0; i < count; ++i)
        {
            libusb_device_descriptor descriptor;
            if (libusb_get_device_descriptor(list[i], &descriptor) != 0)
                continue;
            UsbListedDevice device;
            device.busNumber = libusb_get_bus_number(list[i]);
            device.deviceAddress = libusb_get_device_address(list[i]);
            device.vendorId = descriptor.idVendor;
            device.productId = descriptor.idProduct;
            device.serialNumberIndex = descriptor.iSerialNumber;
            devices.push_back(device);
        }
        libusb_free_device_list(list, 1);
        return true;
    }

private:
    libusb_context* _Context = nullptr;
};
}

std::shared_ptr<HidTransport> MakeSystemHidTransport()
{
    return std::make_shared<HidapiTransport>();
}

std::shared_ptr<UsbLister> MakeSystemUsbLister()
{
    return std::make_shared<LibusbLister>();
}
}
