#include "Settings.h"
#include "Trace.h"

#include "patchwell/Updater.h"

#include <algorithm>
#include <iomanip>

namespace patchwell
{
namespace
{
// A device is the same device while it keeps its place on the bus and its ids.
bool SameDevice(const UsbListedDevice& a, const UsbListedDevice& b)
{
    return a.busNumber == b.busNumber && a.deviceAddress == b.deviceAddress && a.vendorId == b.vendorId &&
           a.productId == b.productId;
}

bool Contains(const std::vector<UsbListedDevice>& devices, const UsbListedDevice& device)
{
    return std::any_of(devices.begin(), devices.end(), [&](const UsbListedDevice& d) { return SameDevice(d, device); });
}

std::string Ids(const UsbListedDevice& device)
{
    std::ostringstream text;
    text << std::hex << std::setw(4) << std::setfill('0') << device.vendorId << ' ' << std::setw(4) << device.productId
         << std::dec << " (bus " << static_cast<int>(device.busNumber) << " address "
         << static_cast<int>(device.deviceAddress) << ')';
    return text.str();
}
}

void threadUsb(Updater* updater, EventCallback callback)
{
    Trace() << "[threadUsb] Started";
    UsbLister& lister = *updater->backends.usb;
    bool firstScan = true;
    bool warnedUnconfigured = false;
    std::vector<UsbListedDevice> previous;
    bool haveCurrent = false;
    UsbListedDevice current;
    while (updater->running.load() != 0)
    {
        if (updater->busy.load() > 0)
        {
            updater->WatcherPause();
            continue;
        }
        std::vector<UsbListedDevice> devices;
        if (!lister.List(devices))
        {
            Trace(Trace::ERR) << "[threadUsb] USB listing failed";
            updater->WatcherPause();
            continue;
        }
        const LibrarySettings settings = CurrentSettings();
        if (!settings.hasVendorId && !warnedUnconfigured)
        {
            Trace(Trace::ERR) << "[threadUsb] USB vendor id not configured: no device is recognised";
            warnedUnconfigured = true;
        }
        const auto isMaker = [&](const UsbListedDevice& d)
        { return settings.hasVendorId && d.vendorId == settings.vendorId; };

        if (firstScan)
        {
            for (const UsbListedDevice& device : devices)
                Trace() << ">> " << Ids(device);
        }
        else
        {
            for (const UsbListedDevice& device : devices)
            {
                if (!Contains(previous, device))
                    Trace() << "> Device USB arrived: " << Ids(device) << ", devs: " << devices.size();
            }
        }

        if (haveCurrent && !Contains(devices, current))
        {
            Trace() << "> Device USB removed, now " << devices.size();
            updater->RemoveCurrentDevice();
            haveCurrent = false;
            if (callback != nullptr)
                callback(EVENT_DEVICE_REMOVED, nullptr);
        }

        // A maker's device that was not there before becomes current (the last one plugged in);
        // with none current, the first of the maker's devices attached.
        const UsbListedDevice* candidate = nullptr;
        for (const UsbListedDevice& device : devices)
        {
            if (!isMaker(device) || (!firstScan && Contains(previous, device)))
                continue;
            candidate = &device;
            if (firstScan)
                break;
        }
        if (candidate == nullptr && !haveCurrent)
        {
            const auto present = std::find_if(devices.begin(), devices.end(), isMaker);
            if (present != devices.end())
                candidate = &*present;
        }
        if (candidate != nullptr && !(haveCurrent && SameDevice(*candidate, current)))
        {
            current = *candidate;
            haveCurrent = true;
            updater->SetCurrentDevice(new UsbDevice(current.vendorId, current.productId, current.serialNumberIndex));
            if (callback != nullptr)
                callback(EVENT_DEVICE_ARRIVED, updater->GetCurrentDevice());
        }
        previous = std::move(devices);
        firstScan = false;
        updater->WatcherPause();
    }
    Trace() << "[threadUsb] End now";
}
}
