#include "sim/FakeUsbBus.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <set>

namespace vktest
{
namespace
{
constexpr size_t PACKET_SIZE = 64;
constexpr int ERROR_NOT_FOUND = -5;
}

class FakeUsbBackend : public UsbTransferBackend
{
public:
    explicit FakeUsbBackend(std::shared_ptr<FakeUsbBus> bus) : _Bus(std::move(bus)) {}

    ~FakeUsbBackend() override
    {
        std::lock_guard<std::mutex> lock(_Bus->_Mutex);
        for (FAKE_TRANSFER* transfer : _Transfers)
            delete transfer;
        if (_Device)
        {
            --_Bus->_Handles;
            _Device->_Claimed = false;
        }
        if (_Context)
            --_Bus->_Contexts;
    }

    bool Init() override
    {
        std::lock_guard<std::mutex> lock(_Bus->_Mutex);
        if (_Bus->_Init_Failures > 0)
        {
            --_Bus->_Init_Failures;
            return false;
        }
        if (!_Context)
            ++_Bus->_Contexts;
        _Context = true;
        return true;
    }

    void Exit() override
    {
        std::lock_guard<std::mutex> lock(_Bus->_Mutex);
        if (_Context)
            --_Bus->_Contexts;
        _Context = false;
    }

    bool HasContext() const override
    {
        std::lock_guard<std::mutex> lock(_Bus->_Mutex);
        return _Context;
    }

    bool OpenDevice(uint16_t vendor_id, uint16_t product_id) override
    {
        std::lock_guard<std::mutex> lock(_Bus->_Mutex);
        ++_Bus->_Open_Attempts[{vendor_id, product_id}];
        if (!_Context || _Device)
            return false;
        for (const auto& device : _Bus->_Devices)
            if (device->_Plugged && device->_Vendor_Id == vendor_id && device->_Product_Id == product_id)
            {
                _Device = device;
                _Device_Generation = device->_Generation;
                ++_Bus->_Handles;
                return true;
            }
        return false;
    }

    bool HasHandle() const override
    {
        std::lock_guard<std::mutex> lock(_Bus->_Mutex);
        return _Device != nullptr;
    }

    int ResetDevice() override { return Live() ? SUCCESS : ERROR_NO_DEVICE; }

    int KernelDriverActive(int) override
    {
        std::lock_guard<std::mutex> lock(_Bus->_Mutex);
        return _Device ? (_Device->_Kernel_Driver_Active ? 1 : 0) : ERROR_NO_DEVICE;
    }

    int DetachKernelDriver(int) override
    {
        std::lock_guard<std::mutex> lock(_Bus->_Mutex);
        if (!_Device)
            return ERROR_NO_DEVICE;
        _Device->_Kernel_Driver_Active = false;
        ++_Device->_Detaches;
        return SUCCESS;
    }

    int ClaimInterface(int) override
    {
        std::lock_guard<std::mutex> lock(_Bus->_Mutex);
        if (!LiveLocked())
            return ERROR_NO_DEVICE;
        // A kernel driver or another program holding the interface keeps it from us.
        if (!_Device->_Claimable || _Device->_Kernel_Driver_Active || _Device->_Claimed)
            return ERROR_BUSY;
        _Device->_Claimed = true;
        ++_Device->_Claims;
        return SUCCESS;
    }

    int ReleaseInterface(int) override
    {
        std::lock_guard<std::mutex> lock(_Bus->_Mutex);
        if (!_Device)
            return ERROR_NO_DEVICE;
        _Device->_Claimed = false;
        return SUCCESS;
    }

    void CloseDevice() override
    {
        std::lock_guard<std::mutex> lock(_Bus->_Mutex);
        if (!_Device)
            return;
        _Device->_Claimed = false;
        _Device.reset();
        --_Bus->_Handles;
    }

    TRANSFER* AllocTransfer() override
    {
        std::lock_guard<std::mutex> lock(_Bus->_Mutex);
        FAKE_TRANSFER* transfer = new FAKE_TRANSFER();
        _Transfers.insert(transfer);
        return transfer;
    }

    void FreeTransfer(TRANSFER* transfer) override
    {
        if (transfer == nullptr)
            return;
        std::lock_guard<std::mutex> lock(_Bus->_Mutex);
        FAKE_TRANSFER* own = static_cast<FAKE_TRANSFER*>(transfer);
        if (own->in_flight)
        {
            // Keep it: the simulated library would still complete it.
            ++_Bus->_Freed_In_Flight;
            return;
        }
        _Transfers.erase(own);
        delete own;
    }

    int SubmitTransfer(TRANSFER* transfer) override
    {
        std::lock_guard<std::mutex> lock(_Bus->_Mutex);
        FAKE_TRANSFER* own = static_cast<FAKE_TRANSFER*>(transfer);
        if (!LiveLocked())
            return ERROR_NO_DEVICE;
        if (own->in_flight)
            return -6;
        own->in_flight = true;
        own->cancelled = false;
        own->sequence = ++_Sequence;
        if (IsOut(own))
        {
            ++_Device->_Out_In_Flight;
            _Device->_Max_Out_In_Flight = std::max(_Device->_Max_Out_In_Flight, _Device->_Out_In_Flight);
        }
        _Bus->Notify();
        return SUCCESS;
    }

    int CancelTransfer(TRANSFER* transfer) override
    {
        std::lock_guard<std::mutex> lock(_Bus->_Mutex);
        FAKE_TRANSFER* own = static_cast<FAKE_TRANSFER*>(transfer);
        if (_Transfers.count(own) == 0 || !own->in_flight)
            return ERROR_NOT_FOUND;
        own->cancelled = true;
        _Bus->Notify();
        return SUCCESS;
    }

    int HandleEventsTimeout(long timeout_ms) override
    {
        struct DONE
        {
            FAKE_TRANSFER* transfer;
            std::vector<uint8_t> out_packet;
            bool deliver;
        };
        std::vector<DONE> done;
        std::function<void(const std::vector<uint8_t>&)> on_out;
        {
            std::unique_lock<std::mutex> lock(_Bus->_Mutex);
            if (!_Context)
                return ERROR_OTHER;
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
            for (;;)
            {
                Collect(done);
                if (!done.empty())
                    break;
                if (_Bus->_Changed.wait_until(lock, deadline) == std::cv_status::timeout)
                {
                    Collect(done);
                    break;
                }
            }
            if (_Device)
                on_out = _Device->_On_Out;
        }
        for (DONE& item : done)
        {
            if (item.deliver && on_out)
                on_out(item.out_packet);
            if (item.transfer->callback != nullptr)
                item.transfer->callback(item.transfer);
        }
        return SUCCESS;
    }

    bool TransfersPending() override
    {
        std::lock_guard<std::mutex> lock(_Bus->_Mutex);
        for (FAKE_TRANSFER* transfer : _Transfers)
            if (transfer->in_flight)
                return true;
        return false;
    }

private:
    struct FAKE_TRANSFER : TRANSFER
    {
        bool in_flight = false;
        bool cancelled = false;
        unsigned long sequence = 0;
    };

    static bool IsOut(const FAKE_TRANSFER* transfer) { return (transfer->endpoint & 0x80) == 0; }

    bool Live() const
    {
        std::lock_guard<std::mutex> lock(_Bus->_Mutex);
        return LiveLocked();
    }

    bool LiveLocked() const { return _Device && _Device->_Plugged && _Device->_Generation == _Device_Generation; }

    // Bus lock held: completes every transfer that can complete now, oldest submission first.
    template <class DONE_LIST>
    void Collect(DONE_LIST& done)
    {
        std::vector<FAKE_TRANSFER*> flying;
        for (FAKE_TRANSFER* transfer : _Transfers)
            if (transfer->in_flight)
                flying.push_back(transfer);
        std::sort(flying.begin(), flying.end(),
                  [](const FAKE_TRANSFER* a, const FAKE_TRANSFER* b) { return a->sequence < b->sequence; });
        for (FAKE_TRANSFER* transfer : flying)
        {
            const bool out = IsOut(transfer);
            const bool gone = !LiveLocked();
            if (transfer->cancelled || gone)
            {
                Finish(transfer, transfer->cancelled ? TRANSFER_CANCELLED : TRANSFER_NO_DEVICE, 0);
                done.push_back({transfer, {}, false});
            }
            else if (out && !_Device->_Hold_Out)
            {
                std::vector<uint8_t> packet(transfer->buffer, transfer->buffer + transfer->length);
                _Device->_Out_Packets.push_back(packet);
                Finish(transfer, TRANSFER_COMPLETED, transfer->length);
                done.push_back({transfer, std::move(packet), true});
            }
            else if (!out && !_Device->_In_Packets.empty())
            {
                std::vector<uint8_t> packet = std::move(_Device->_In_Packets.front());
                _Device->_In_Packets.pop_front();
                const int count = std::min<int>(static_cast<int>(packet.size()), transfer->length);
                std::memcpy(transfer->buffer, packet.data(), static_cast<size_t>(count));
                Finish(transfer, TRANSFER_COMPLETED, count);
                done.push_back({transfer, {}, false});
            }
        }
    }

    void Finish(FAKE_TRANSFER* transfer, TRANSFER_STATUS status, int actual_length)
    {
        transfer->in_flight = false;
        transfer->cancelled = false;
        transfer->status = status;
        transfer->actual_length = actual_length;
        if (IsOut(transfer) && _Device)
            --_Device->_Out_In_Flight;
    }

    std::shared_ptr<FakeUsbBus> _Bus;
    bool _Context = false;
    std::shared_ptr<FakeUsbBus::Device> _Device;
    unsigned long _Device_Generation = 0;
    std::set<FAKE_TRANSFER*> _Transfers;
    unsigned long _Sequence = 0;
};

std::shared_ptr<FakeUsbBus> FakeUsbBus::Create()
{
    return std::shared_ptr<FakeUsbBus>(new FakeUsbBus());
}

std::shared_ptr<FakeUsbBus::Device> FakeUsbBus::AddDevice(uint16_t vendor_id, uint16_t product_id, bool plugged)
{
    std::lock_guard<std::mutex> lock(_Mutex);
    std::shared_ptr<Device> device(new Device(this, vendor_id, product_id, plugged));
    _Devices.push_back(device);
    return device;
}

std::unique_ptr<UsbTransferBackend> FakeUsbBus::CreateBackend()
{
    return std::make_unique<FakeUsbBackend>(shared_from_this());
}

void FakeUsbBus::SetInitFailures(int count)
{
    std::lock_guard<std::mutex> lock(_Mutex);
    _Init_Failures = count;
}

int FakeUsbBus::OpenAttempts(uint16_t vendor_id, uint16_t product_id) const
{
    std::lock_guard<std::mutex> lock(_Mutex);
    const auto found = _Open_Attempts.find({vendor_id, product_id});
    return found != _Open_Attempts.end() ? found->second : 0;
}

int FakeUsbBus::ContextsAlive() const
{
    std::lock_guard<std::mutex> lock(_Mutex);
    return _Contexts;
}

int FakeUsbBus::HandlesAlive() const
{
    std::lock_guard<std::mutex> lock(_Mutex);
    return _Handles;
}

int FakeUsbBus::FreedInFlight() const
{
    std::lock_guard<std::mutex> lock(_Mutex);
    return _Freed_In_Flight;
}

void FakeUsbBus::Device::Plug()
{
    std::lock_guard<std::mutex> lock(_Bus->_Mutex);
    _Plugged = true;
    _Bus->Notify();
}

void FakeUsbBus::Device::Unplug()
{
    std::lock_guard<std::mutex> lock(_Bus->_Mutex);
    _Plugged = false;
    ++_Generation;
    _Claimed = false;
    _In_Packets.clear();
    _Bus->Notify();
}

bool FakeUsbBus::Device::Plugged() const
{
    std::lock_guard<std::mutex> lock(_Bus->_Mutex);
    return _Plugged;
}

void FakeUsbBus::Device::DeviceSend(const std::vector<uint8_t>& bytes)
{
    std::lock_guard<std::mutex> lock(_Bus->_Mutex);
    for (size_t offset = 0; offset < bytes.size(); offset += PACKET_SIZE)
    {
        const size_t count = std::min(PACKET_SIZE, bytes.size() - offset);
        _In_Packets.emplace_back(bytes.begin() + static_cast<long>(offset),
                                 bytes.begin() + static_cast<long>(offset + count));
    }
    _Bus->Notify();
}

void FakeUsbBus::Device::ClearIn()
{
    std::lock_guard<std::mutex> lock(_Bus->_Mutex);
    _In_Packets.clear();
}

std::vector<std::vector<uint8_t>> FakeUsbBus::Device::OutPackets() const
{
    std::lock_guard<std::mutex> lock(_Bus->_Mutex);
    return _Out_Packets;
}

std::vector<uint8_t> FakeUsbBus::Device::OutBytes() const
{
    std::lock_guard<std::mutex> lock(_Bus->_Mutex);
    std::vector<uint8_t> bytes;
    for (const auto& packet : _Out_Packets)
        bytes.insert(bytes.end(), packet.begin(), packet.end());
    return bytes;
}

void FakeUsbBus::Device::SetOnOut(std::function<void(const std::vector<uint8_t>&)> on_out)
{
    std::lock_guard<std::mutex> lock(_Bus->_Mutex);
    _On_Out = std::move(on_out);
}

void FakeUsbBus::Device::SetHoldOut(bool hold)
{
    std::lock_guard<std::mutex> lock(_Bus->_Mutex);
    _Hold_Out = hold;
    _Bus->Notify();
}

int FakeUsbBus::Device::MaxOutInFlight() const
{
    std::lock_guard<std::mutex> lock(_Bus->_Mutex);
    return _Max_Out_In_Flight;
}

void FakeUsbBus::Device::SetClaimable(bool claimable)
{
    std::lock_guard<std::mutex> lock(_Bus->_Mutex);
    _Claimable = claimable;
}

void FakeUsbBus::Device::SetKernelDriverActive(bool active)
{
    std::lock_guard<std::mutex> lock(_Bus->_Mutex);
    _Kernel_Driver_Active = active;
}

int FakeUsbBus::Device::Detaches() const
{
    std::lock_guard<std::mutex> lock(_Bus->_Mutex);
    return _Detaches;
}

int FakeUsbBus::Device::Claims() const
{
    std::lock_guard<std::mutex> lock(_Bus->_Mutex);
    return _Claims;
}
}
