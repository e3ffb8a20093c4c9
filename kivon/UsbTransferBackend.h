#pragma once

#include <cstdint>

// The USB library calls of the interrupt-transfer link: one context, one open device and its
// transfers at a time. The link's logic runs over the real library in the application and over
// a simulated device in tests.
//
// As with the library: completion callbacks run only inside HandleEventsTimeout, on the thread
// that calls it; Submit, Cancel and Free never call them.
class UsbTransferBackend
{
public:
    // Result codes: 0 is success, negative values are failures (the library's own codes).
    static constexpr int SUCCESS = 0;
    static constexpr int ERROR_NO_DEVICE = -4;
    static constexpr int ERROR_BUSY = -6;
    static constexpr int ERROR_OTHER = -99;

    enum TRANSFER_STATUS
    {
        TRANSFER_COMPLETED = 0,
        TRANSFER_ERROR,
        TRANSFER_TIMED_OUT,
        TRANSFER_CANCELLED,
        TRANSFER_STALL,
        TRANSFER_NO_DEVICE,
        TRANSFER_OVERFLOW
    };

    struct TRANSFER;
    typedef void (*TRANSFER_CALLBACK)(TRANSFER* transfer);

    // One interrupt transfer, allocated by the backend and filled by the caller before Submit.
    struct TRANSFER
    {
        uint8_t endpoint = 0;
        unsigned char* buffer = nullptr;
        int length = 0;
        int actual_length = 0;
        TRANSFER_STATUS status = TRANSFER_COMPLETED;
        TRANSFER_CALLBACK callback = nullptr;
        void* user_data = nullptr;

    protected:
        TRANSFER() = default;
        ~TRANSFER() = default;
    };

    virtual ~UsbTransferBackend() = default;

    // A new library context; false when the library cannot be initialised.
    virtual bool Init() = 0;
    virtual void Exit() = 0;
    virtual bool HasContext() const = 0;

    // Opens the first device with these ids; false when none is present or it cannot be opened.
    virtual bool OpenDevice(uint16_t vendor_id, uint16_t product_id) = 0;
    virtual bool HasHandle() const = 0;
    virtual int ResetDevice() = 0;
    // 1 when a kernel driver holds the interface, 0 when none, negative on failure.
    virtual int KernelDriverActive(int interface_number) = 0;
    virtual int DetachKernelDriver(int interface_number) = 0;
    virtual int ClaimInterface(int interface_number) = 0;
    virtual int ReleaseInterface(int interface_number) = 0;
    virtual void CloseDevice() = 0;

    virtual TRANSFER* AllocTransfer() = 0;
    // Only for a transfer that is not in flight.
    virtual void FreeTransfer(TRANSFER* transfer) = 0;
    // Submits an interrupt transfer on the open device, without time-out.
    virtual int SubmitTransfer(TRANSFER* transfer) = 0;
    virtual int CancelTransfer(TRANSFER* transfer) = 0;
    // Handles pending events, waiting at most timeout_ms for one; 0 on success.
    virtual int HandleEventsTimeout(long timeout_ms) = 0;
    // True while a submitted transfer has not completed (its callback has not run yet).
    virtual bool TransfersPending() = 0;
};
