#include "kivon/LibUsbTransferBackend.h"

#include <libusb.h>

#include <sys/time.h>

struct LibUsbTransferBackend::LIBUSB_TRANSFER : UsbTransferBackend::TRANSFER
{
    libusb_transfer* transfer = nullptr;
    LibUsbTransferBackend* backend = nullptr;
};

LibUsbTransferBackend::~LibUsbTransferBackend()
{
    CloseDevice();
    Exit();
}

bool LibUsbTransferBackend::Init()
{
    if (_Context != nullptr)
        return true;
    return libusb_init(&_Context) == LIBUSB_SUCCESS && _Context != nullptr;
}

void LibUsbTransferBackend::Exit()
{
    if (_Context == nullptr)
        return;
    libusb_exit(_Context);
    _Context = nullptr;
}

bool LibUsbTransferBackend::OpenDevice(uint16_t vendor_id, uint16_t product_id)
{
    if (_Context == nullptr || _Handle != nullptr)
        return false;
    _Handle = libusb_open_device_with_vid_pid(_Context, vendor_id, product_id);
    return _Handle != nullptr;
}

int LibUsbTransferBackend::ResetDevice()
{
    return _Handle != nullptr ? libusb_reset_device(_Handle) : LIBUSB_ERROR_NO_DEVICE;
}

int LibUsbTransferBackend::KernelDriverActive(int interface_number)
{
    return _Handle != nullptr ? libusb_kernel_driver_active(_Handle, interface_number) : LIBUSB_ERROR_NO_DEVICE;
}

int LibUsbTransferBackend::DetachKernelDriver(int interface_number)
{
    return _Handle != nullptr ? libusb_detach_kernel_driver(_Handle, interface_number) : LIBUSB_ERROR_NO_DEVICE;
}

int LibUsbTransferBackend::ClaimInterface(int interface_number)
{
    return _Handle != nullptr ? libusb_claim_interface(_Handle, interface_number) : LIBUSB_ERROR_NO_DEVICE;
}

int LibUsbTransferBackend::ReleaseInterface(int interface_number)
{
    return _Handle != nullptr ? libusb_release_interface(_Handle, interface_number) : LIBUSB_ERROR_NO_DEVICE;
}

void LibUsbTransferBackend::CloseDevice()
{
    if (_Handle == nullptr)
        return;
    libusb_close(_Handle);
    _Handle = nullptr;
}

UsbTransferBackend::TRANSFER* LibUsbTransferBackend::AllocTransfer()
{
    libusb_transfer* raw = libusb_alloc_transfer(0);
    if (raw == nullptr)
        return nullptr;
    LIBUSB_TRANSFER* transfer = new LIBUSB_TRANSFER();
    transfer->transfer = raw;
    transfer->backend = this;
    return transfer;
}

void LibUsbTransferBackend::FreeTransfer(TRANSFER* transfer)
{
    if (transfer == nullptr)
        return;
    LIBUSB_TRANSFER* own = static_cast<LIBUSB_TRANSFER*>(transfer);
    libusb_free_transfer(own->transfer);
    delete own;
}

void LibUsbTransferBackend::Completed(libusb_transfer* raw)
{
    LIBUSB_TRANSFER* transfer = static_cast<LIBUSB_TRANSFER*>(raw->user_data);
    transfer->actual_length = raw->actual_length;
    switch (raw->status)
    {
    case LIBUSB_TRANSFER_COMPLETED: transfer->status = TRANSFER_COMPLETED; break;
    case LIBUSB_TRANSFER_TIMED_OUT: transfer->status = TRANSFER_TIMED_OUT; break;
    case LIBUSB_TRANSFER_CANCELLED: transfer->status = TRANSFER_CANCELLED; break;
    case LIBUSB_TRANSFER_STALL: transfer->status = TRANSFER_STALL; break;
    case LIBUSB_TRANSFER_NO_DEVICE: transfer->status = TRANSFER_NO_DEVICE; break;
    case LIBUSB_TRANSFER_OVERFLOW: transfer->status = TRANSFER_OVERFLOW; break;
    default: transfer->status = TRANSFER_ERROR; break;
    }
    transfer->backend->_Pending.fetch_sub(1);
    if (transfer->callback != nullptr)
        transfer->callback(transfer);
}

int LibUsbTransferBackend::SubmitTransfer(TRANSFER* transfer)
{
    if (transfer == nullptr || _Handle == nullptr)
        return LIBUSB_ERROR_NO_DEVICE;
    LIBUSB_TRANSFER* own = static_cast<LIBUSB_TRANSFER*>(transfer);
    libusb_fill_interrupt_transfer(own->transfer, _Handle, transfer->endpoint, transfer->buffer, transfer->length,
                                   &LibUsbTransferBackend::Completed, own, 0);
    _Pending.fetch_add(1);
    const int result = libusb_submit_transfer(own->transfer);
    if (result != LIBUSB_SUCCESS)
        _Pending.fetch_sub(1);
    return result;
}

int LibUsbTransferBackend::CancelTransfer(TRANSFER* transfer)
{
    if (transfer == nullptr)
        return LIBUSB_ERROR_INVALID_PARAM;
    return libusb_cancel_transfer(static_cast<LIBUSB_TRANSFER*>(transfer)->transfer);
}

int LibUsbTransferBackend::HandleEventsTimeout(long timeout_ms)
{
    if (_Context == nullptr)
        return LIBUSB_ERROR_OTHER;
    timeval timeout;
    timeout.tv_sec = timeout_ms / 1000;
    timeout.tv_usec = (timeout_ms % 1000) * 1000;
    return libusb_handle_events_timeout(_Context, &timeout);
}

static_assert(UsbTransferBackend::SUCCESS == LIBUSB_SUCCESS, "result codes are the library's");
static_assert(UsbTransferBackend::ERROR_NO_DEVICE == LIBUSB_ERROR_NO_DEVICE, "result codes are the library's");
static_assert(UsbTransferBackend::ERROR_BUSY == LIBUSB_ERROR_BUSY, "result codes are the library's");
static_assert(UsbTransferBackend::ERROR_OTHER == LIBUSB_ERROR_OTHER, "result codes are the library's");
