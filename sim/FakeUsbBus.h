#pragma once

#include "kivon/UsbTransferBackend.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace vktest
{
class FakeUsbBackend;

// A simulated USB bus for the interrupt-transfer link: devices that a test plugs, unplugs,
// feeds with IN packets and whose OUT packets it reads (or hands to a simulated peer). The
// backends it creates behave like the USB library: completions run inside HandleEventsTimeout.
class FakeUsbBus : public std::enable_shared_from_this<FakeUsbBus>
{
public:
    class Device
    {
    public:
        void Plug();
        void Unplug();
        bool Plugged() const;

        // Queues bytes for the IN endpoint, in packets of at most 64 bytes.
        void DeviceSend(const std::vector<uint8_t>& bytes);
        // Drops the IN packets not yet taken by a transfer.
        void ClearIn();
        // Every OUT packet received so far, in order, and their bytes joined.
        std::vector<std::vector<uint8_t>> OutPackets() const;
        std::vector<uint8_t> OutBytes() const;
        // Called (outside the bus lock, on the I/O thread) with each OUT packet.
        void SetOnOut(std::function<void(const std::vector<uint8_t>&)> on_out);
        // While held, OUT transfers stay in flight.
        void SetHoldOut(bool hold);
        int MaxOutInFlight() const;

        void SetClaimable(bool claimable);
        void SetKernelDriverActive(bool active);
        int Detaches() const;
        int Claims() const;

    private:
        friend class FakeUsbBus;
        friend class FakeUsbBackend;
        Device(FakeUsbBus* bus, uint16_t vendor_id, uint16_t product_id, bool plugged)
            : _Bus(bus), _Vendor_Id(vendor_id), _Product_Id(product_id), _Plugged(plugged)
        {
        }

        FakeUsbBus* _Bus;
        const uint16_t _Vendor_Id;
        const uint16_t _Product_Id;
        bool _Plugged;
        unsigned long _Generation = 0; // a new one at every unplug: old handles stay dead
        bool _Claimable = true;
        bool _Kernel_Driver_Active = false;
        bool _Claimed = false;
        bool _Hold_Out = false;
        int _Out_In_Flight = 0;
        int _Max_Out_In_Flight = 0;
        int _Detaches = 0;
        int _Claims = 0;
        std::deque<std::vector<uint8_t>> _In_Packets;
        std::vector<std::vector<uint8_t>> _Out_Packets;
        std::function<void(const std::vector<uint8_t>&)> _On_Out;
    };

    static std::shared_ptr<FakeUsbBus> Create();

    std::shared_ptr<Device> AddDevice(uint16_t vendor_id, uint16_t product_id, bool plugged = true);
    std::unique_ptr<UsbTransferBackend> CreateBackend();

    // Library initialisations that fail before one succeeds.
    void SetInitFailures(int count);
    int OpenAttempts(uint16_t vendor_id, uint16_t product_id) const;
    int ContextsAlive() const;
    int HandlesAlive() const;
    // Transfers freed while still in flight: always a fault of the caller.
    int FreedInFlight() const;

private:
    friend class FakeUsbBackend;
    FakeUsbBus() = default;
    void Notify() { _Changed.notify_all(); }

    mutable std::mutex _Mutex;
    std::condition_variable _Changed;
    std::vector<std::shared_ptr<Device>> _Devices;
    std::map<std::pair<uint16_t, uint16_t>, int> _Open_Attempts;
    int _Init_Failures = 0;
    int _Contexts = 0;
    int _Handles = 0;
    int _Freed_In_Flight = 0;
};
}
