#pragma once

#include "kivon/UsbTransferBackend.h"

#include <atomic>

struct libusb_context;
struct libusb_device_handle;

// The interrupt-transfer backend over libusb 1.0. One thread (the link's I/O thread) drives it;
// only CancelTransfer may come from another thread.
class LibUsbTransferBackend : public UsbTransferBackend
{
public:
    LibUsbTransferBackend() = default;
    ~LibUsbTransferBackend() override;

    LibUsbTransferBackend(const LibUsbTransferBackend&) = delete;
    LibUsbTransferBackend& operator=(const LibUsbTransferBackend&) = delete;

    bool Init() override;
    void Exit() override;
    bool HasContext() const override { return _Context != nullptr; }
    bool OpenDevice(uint16_t vendor_id, uint16_t product_id) override;
    bool HasHandle() const override { return _Handle != nullptr; }
    int ResetDevice() override;
    int KernelDriverActive(int interface_number) override;
    int DetachKernelDriver(int interface_number) override;
    int ClaimInterface(int interface_number) override;
    int ReleaseInterface(int interface_number) override;
    void CloseDevice() override;
    TRANSFER* AllocTransfer() override;
    void FreeTransfer(TRANSFER* transfer) override;
    int SubmitTransfer(TRANSFER* transfer) override;
    int CancelTransfer(TRANSFER* transfer) override;
    int HandleEventsTimeout(long timeout_ms) override;
    bool TransfersPending() override { return _Pending.load() > 0; }

private:
    struct LIBUSB_TRANSFER;
    static void Completed(struct libusb_transfer* transfer);

    libusb_context* _Context = nullptr;
    libusb_device_handle* _Handle = nullptr;
    // Stock libusb has no query for transfers still in flight: submissions and completions are
    // counted here instead.
    std::atomic<int> _Pending{0};
};
