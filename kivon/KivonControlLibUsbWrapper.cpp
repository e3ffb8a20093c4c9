#include "kivon/KivonControlLibUsbWrapper.h"

#include "QsLogging/QsLog.h"
#include "common/utils/DbgAssert.h"
#include "kivon/LibUsbTransferBackend.h"

#include <boost/date_time/posix_time/posix_time_duration.hpp>
#include <boost/make_shared.hpp>
#include <boost/system/error_code.hpp>
#include <boost/thread/exceptions.hpp>
#include <boost/thread/lock_guard.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace
{
void SleepMs(long ms)
{
    boost::this_thread::sleep(boost::posix_time::milliseconds(std::max(ms, 0L)));
}
}

KivonControlLibUsbWrapper::KivonControlLibUsbWrapper() : _Backend(std::make_unique<LibUsbTransferBackend>()) {}

KivonControlLibUsbWrapper::KivonControlLibUsbWrapper(std::unique_ptr<UsbTransferBackend> backend)
    : _Backend(std::move(backend))
{
    CASSERT(_Backend != NULL);
}

KivonControlLibUsbWrapper::~KivonControlLibUsbWrapper()
{
    Close();
}

void KivonControlLibUsbWrapper::SetBackend(std::unique_ptr<UsbTransferBackend> backend)
{
    CASSERT(!_Init);
    CASSERT(backend != NULL);
    if (_Init || !backend)
        return;
    _Backend = std::move(backend);
}

void KivonControlLibUsbWrapper::SetTiming(const TIMING& timing)
{
    CASSERT(!_Init);
    if (!_Init)
        _Timing = timing;
}

void KivonControlLibUsbWrapper::Initialize(const std::list<NetworkInterface::USB_DEVICE_DESCRIPTOR>& device_list,
                                           uint8_t tx_end_point, uint8_t rx_end_point)
{
    CASSERT(!_Init);
    if (_Init)
        return;
    CASSERT((tx_end_point & (uint8_t)0x80) == 0);
    CASSERT((rx_end_point & (uint8_t)0x80) != 0);
    CASSERT(!device_list.empty());

    // Overflowing the send FIFO is the caller's mistake and is reported; the receive FIFO is
    // filled by the device, whose data must never raise a failed precondition: its overflow is
    // logged and the chunk dropped.
    _Tx_Fifo.Initialize(FIFO_SIZE, FifoBase::OPTION_ASSERT_ON_FULL | FifoBase::OPTION_FLUSH_NO_MULTI_THREADING);
    _Rx_Fifo.Initialize(FIFO_SIZE, FifoBase::OPTION_FLUSH_NO_MULTI_THREADING);
    _Device_List = device_list;
    _Tx_End_Point = tx_end_point;
    _Rx_End_Point = rx_end_point;
    _Init = true;

    boost::lock_guard<boost::mutex> lock(_Thread_Mutex);
    _Thread = boost::make_shared<boost::thread>(&KivonControlLibUsbWrapper::UsbIoServiceThread, this);
}

void KivonControlLibUsbWrapper::SetPollingMode(USB_POLLING_MODE mode)
{
    switch (mode)
    {
    case USB_POLLING_SLOW: _Polling_Period = SLOW_POLLING_PERIOD_US; break;
    case USB_POLLING_FAST: _Polling_Period = FAST_POLLING_PERIOD_US; break;
    default: CASSERT_FALSE(); break;
    }
    char text[64];
    std::snprintf(text, sizeof(text), "polling time %ldus", _Polling_Period.load());
    QLOG_TRACE() << text;
}

bool KivonControlLibUsbWrapper::Connected()
{
    return _Connected;
}

bool KivonControlLibUsbWrapper::GetDeviceDescritor(NETWORK_DEVICE_DESCRIPTOR* network_device_descriptor)
{
    CASSERT(_Init);
    CASSERT(network_device_descriptor != NULL);
    if (!_Init || network_device_descriptor == nullptr || !_Connected)
        return false;
    boost::lock_guard<boost::mutex> lock(_Descriptor_Mutex);
    network_device_descriptor->type = KIVON_USB_CONTROL_TYPE;
    network_device_descriptor->usb_device.vendor_id = _Vendor_Id;
    network_device_descriptor->usb_device.product_id = _Product_Id;
    return true;
}

std::string KivonControlLibUsbWrapper::GetDeviceString()
{
    boost::lock_guard<boost::mutex> lock(_Descriptor_Mutex);
    return _Device_String;
}

bool KivonControlLibUsbWrapper::WriteData(const void* data, unsigned long data_length)
{
    CASSERT(_Init);
    CASSERT(data != NULL);
    CASSERT(data_length > 0);
    if (!_Init || data == nullptr || data_length == 0 || !_Connected)
        return false;
    if (!_Tx_Fifo.PushData(data, data_length))
        return false;
    boost::lock_guard<boost::mutex> lock(_Send_Mutex);
    if (!_Tx_In_Progress)
        UsbSendNextPacket();
    return true;
}

bool KivonControlLibUsbWrapper::WriteData(const PEER*, const void*, unsigned long)
{
    CASSERT_FALSE();
    return false;
}

bool KivonControlLibUsbWrapper::WriteByte(unsigned char byte)
{
    CASSERT(_Init);
    if (!_Init)
        return false;
    return WriteData(&byte, 1);
}

unsigned long KivonControlLibUsbWrapper::Length()
{
    return _Init ? _Rx_Fifo.Length() : 0;
}

unsigned long KivonControlLibUsbWrapper::Length(long timeout)
{
    return _Init ? _Rx_Fifo.Length(timeout) : 0;
}

bool KivonControlLibUsbWrapper::ReadData(void* data, unsigned long data_length, long timeout)
{
    CASSERT(_Init);
    CASSERT(data != NULL);
    CASSERT(data_length > 0);
    if (!_Init || data == nullptr || data_length == 0 || !_Connected)
        return false;
    return _Rx_Fifo.PopData(data, data_length, timeout);
}

bool KivonControlLibUsbWrapper::ReadData(PEER*, void*, unsigned long, unsigned long*, long)
{
    CASSERT_FALSE();
    return false;
}

bool KivonControlLibUsbWrapper::ReadByte(unsigned char* byte, long timeout)
{
    CASSERT(_Init);
    CASSERT(byte != NULL);
    if (!_Init || byte == nullptr || !_Connected)
        return false;
    return _Rx_Fifo.PopByte(byte, timeout);
}

void KivonControlLibUsbWrapper::Disconnect()
{
    // The device stays open: the host commands drop a link after a failure, this one is kept.
}

void KivonControlLibUsbWrapper::Flush()
{
    if (!_Init)
        return;
    // The I/O thread reads the send FIFO and appends to the receive FIFO only under this lock,
    // so neither is reset under its feet.
    boost::lock_guard<boost::mutex> lock(_Send_Mutex);
    _Tx_Fifo.Flush();
    _Rx_Fifo.Flush();
}

void KivonControlLibUsbWrapper::Close()
{
    boost::shared_ptr<boost::thread> thread;
    {
        boost::lock_guard<boost::mutex> lock(_Thread_Mutex);
        thread = _Thread;
    }
    if (thread && thread->get_id() == boost::this_thread::get_id())
        throw boost::thread_resource_error(static_cast<int>(boost::system::errc::resource_deadlock_would_occur),
                                           "KivonControlLibUsbWrapper::Close called from its own I/O thread");

    _Connected = false;
    {
        boost::lock_guard<boost::mutex> lock(_Send_Mutex);
        CancelTransfers();
    }
    if (thread)
    {
        thread->interrupt();
        thread->join();
    }
    boost::lock_guard<boost::mutex> lock(_Thread_Mutex);
    if (_Thread == thread)
        _Thread.reset();
}

void KivonControlLibUsbWrapper::UsbIoServiceThread()
{
    QLOG_INFO() << "UsbIoServiceThread started";
    try
    {
        for (;;)
        {
            try
            {
                RunCycle();
            }
            catch (const boost::thread_interrupted&)
            {
                throw;
            }
            catch (const std::exception&)
            {
                // A failed cycle leaves nothing behind: the next one starts from the library.
                UsbCleanUp();
            }
        }
    }
    catch (const boost::thread_interrupted&)
    {
        UsbAbort();
        QLOG_INFO() << "UsbIoServiceThread stopped";
    }
}

void KivonControlLibUsbWrapper::RunCycle()
{
    if (_Backend->HasContext())
        CASSERT_REPORT(__FILE__, __LINE__, "_Usb_Ctx == NULL");
    if (_Backend->HasHandle())
        CASSERT_REPORT(__FILE__, __LINE__, "_Usb_Handle == NULL");
    {
        boost::lock_guard<boost::mutex> lock(_Send_Mutex);
        if (_Usb_Rx_Transfer != nullptr)
            CASSERT_REPORT(__FILE__, __LINE__, "_Usb_Rx_Transfer == NULL");
        if (_Usb_Tx_Transfer != nullptr)
            CASSERT_REPORT(__FILE__, __LINE__, "_Usb_Tx_Transfer == NULL");
        _Tx_In_Progress = false;
    }
    _Polling_Period = SLOW_POLLING_PERIOD_US;

    UsbInit();
    if (UsbOpen())
    {
        {
            boost::lock_guard<boost::mutex> lock(_Send_Mutex);
            _Usb_Rx_Transfer = _Backend->AllocTransfer();
            _Usb_Tx_Transfer = _Backend->AllocTransfer();
            CASSERT(_Backend->HasHandle());
            if (_Usb_Rx_Transfer == nullptr)
                CASSERT_REPORT(__FILE__, __LINE__, "_Usb_Rx_Transfer != NULL");
            if (_Usb_Tx_Transfer == nullptr)
                CASSERT_REPORT(__FILE__, __LINE__, "_Usb_Tx_Transfer != NULL");
            if (_Usb_Rx_Transfer != nullptr && _Usb_Tx_Transfer != nullptr)
            {
                _Usb_Rx_Transfer->endpoint = _Rx_End_Point;
                _Usb_Rx_Transfer->buffer = _Rx_Buffer;
                _Usb_Rx_Transfer->length = TRANSFER_SIZE;
                _Usb_Rx_Transfer->user_data = this;
                _Usb_Rx_Transfer->callback = &KivonControlLibUsbWrapper::StaticRxEvent;
                _Connected = _Backend->SubmitTransfer(_Usb_Rx_Transfer) == UsbTransferBackend::SUCCESS;
            }
        }
        UsbHandleEvents();
        boost::this_thread::interruption_point();
    }
    UsbCleanUp();
}

void KivonControlLibUsbWrapper::UsbInit()
{
    while (!_Backend->Init())
        SleepMs(_Timing.init_retry_ms);
    QLOG_INFO() << "libusb_init done";
    if (!_Backend->HasContext())
        CASSERT_REPORT(__FILE__, __LINE__, "_Usb_Ctx != NULL");
}

bool KivonControlLibUsbWrapper::UsbOpen()
{
    CASSERT(_Init);
    if (!_Backend->HasContext())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "*ctx != NULL");
        return false;
    }
    if (_Device_List.empty())
    {
        SleepMs(_Timing.open_retry_ms);
        return false;
    }
    try
    {
        auto entry = _Device_List.begin();
        for (;;)
        {
            if (_Backend->OpenDevice(entry->vendor_id, entry->product_id))
            {
                _Backend->ResetDevice();
                if (_Backend->KernelDriverActive(USB_INTERFACE) == 1)
                    _Backend->DetachKernelDriver(USB_INTERFACE);
                if (_Backend->ClaimInterface(USB_INTERFACE) == UsbTransferBackend::SUCCESS)
                {
                    std::string device_string;
                    {
                        boost::lock_guard<boost::mutex> lock(_Descriptor_Mutex);
                        _Vendor_Id = entry->vendor_id;
                        _Product_Id = entry->product_id;
                        char text[40];
                        std::snprintf(text, sizeof(text), "VID: %04X   PID: %04X", _Vendor_Id, _Product_Id);
                        _Device_String = text;
                        device_string = _Device_String;
                    }
                    QLOG_INFO() << "device connected" << device_string.c_str();
                    return true;
                }
                _Backend->CloseDevice();
            }
            SleepMs(_Timing.open_retry_ms);
            if (++entry == _Device_List.end())
                entry = _Device_List.begin();
        }
    }
    catch (const boost::thread_interrupted&)
    {
        throw;
    }
    catch (const std::exception&)
    {
        return false;
    }
}

void KivonControlLibUsbWrapper::UsbHandleEvents()
{
    QLOG_INFO() << "polling started";
    try
    {
        while (_Connected)
        {
            if (_Backend->HandleEventsTimeout(_Timing.handle_events_timeout_ms) != UsbTransferBackend::SUCCESS)
                _Connected = false;
            const long period = _Polling_Period;
            if (period > 0)
                boost::this_thread::sleep(boost::posix_time::microseconds(period));
            boost::this_thread::interruption_point();
        }
    }
    catch (const boost::thread_interrupted&)
    {
        UsbEndEvents();
        QLOG_INFO() << "polling stopped";
        throw;
    }
    UsbEndEvents();
    QLOG_INFO() << "polling stopped";
}

void KivonControlLibUsbWrapper::CancelTransfers()
{
    if (_Usb_Rx_Transfer != nullptr)
        _Backend->CancelTransfer(_Usb_Rx_Transfer);
    if (_Usb_Tx_Transfer != nullptr)
        _Backend->CancelTransfer(_Usb_Tx_Transfer);
}

void KivonControlLibUsbWrapper::UsbEndEvents()
{
    {
        boost::lock_guard<boost::mutex> lock(_Send_Mutex);
        CancelTransfers();
    }
    const auto start = std::chrono::steady_clock::now();
    const auto limit = std::chrono::milliseconds(_Timing.end_events_limit_ms);
    while (_Backend->TransfersPending() && std::chrono::steady_clock::now() - start < limit)
        _Backend->HandleEventsTimeout(_Timing.end_events_step_ms);
    if (_Backend->TransfersPending())
    {
        QLOG_ERROR() << "possible memory leak";
    }
}

void KivonControlLibUsbWrapper::FreeTransfers()
{
    boost::lock_guard<boost::mutex> lock(_Send_Mutex);
    if (_Usb_Rx_Transfer == nullptr && _Usb_Tx_Transfer == nullptr)
        return;
    // Freeing a transfer still in flight would let the library write into freed memory when it
    // completes: such transfers are left behind (the leak was logged).
    if (!_Backend->TransfersPending())
    {
        _Backend->FreeTransfer(_Usb_Rx_Transfer);
        _Backend->FreeTransfer(_Usb_Tx_Transfer);
    }
    _Usb_Rx_Transfer = nullptr;
    _Usb_Tx_Transfer = nullptr;
}

void KivonControlLibUsbWrapper::UsbCleanUp()
{
    _Connected = false;
    // Transfers go before the device and the context they refer to.
    FreeTransfers();
    if (_Backend->HasHandle())
    {
        _Backend->ReleaseInterface(USB_INTERFACE);
        _Backend->ResetDevice();
        _Backend->CloseDevice();
    }
    if (_Backend->HasContext())
        _Backend->Exit();
}

void KivonControlLibUsbWrapper::UsbAbort()
{
    _Connected = false;
    bool allocated = false;
    {
        boost::lock_guard<boost::mutex> lock(_Send_Mutex);
        allocated = _Usb_Rx_Transfer != nullptr || _Usb_Tx_Transfer != nullptr;
    }
    if (allocated && _Backend->TransfersPending())
        UsbEndEvents();
    UsbCleanUp();
}

void KivonControlLibUsbWrapper::UsbSendNextPacket()
{
    unsigned long queued = _Tx_Fifo.Length();
    if (_Connected && queued > 0 && _Usb_Tx_Transfer != nullptr)
    {
        const unsigned long count = std::min<unsigned long>(queued, TRANSFER_SIZE);
        _Tx_Fifo.PopData(_Tx_Buffer, count);
        _Usb_Tx_Transfer->endpoint = _Tx_End_Point;
        _Usb_Tx_Transfer->buffer = _Tx_Buffer;
        _Usb_Tx_Transfer->length = static_cast<int>(count);
        _Usb_Tx_Transfer->user_data = this;
        _Usb_Tx_Transfer->callback = &KivonControlLibUsbWrapper::StaticTxEvent;
        if (_Backend->SubmitTransfer(_Usb_Tx_Transfer) != UsbTransferBackend::SUCCESS)
            _Connected = false;
        _Tx_In_Progress = _Connected.load();
    }
    else
    {
        _Tx_In_Progress = false;
    }
}

void KivonControlLibUsbWrapper::StaticRxEvent(UsbTransferBackend::TRANSFER* transfer)
{
    static_cast<KivonControlLibUsbWrapper*>(transfer->user_data)->RxEvent(transfer);
}

void KivonControlLibUsbWrapper::StaticTxEvent(UsbTransferBackend::TRANSFER* transfer)
{
    static_cast<KivonControlLibUsbWrapper*>(transfer->user_data)->TxEvent();
}

void KivonControlLibUsbWrapper::RxEvent(UsbTransferBackend::TRANSFER* transfer)
{
    boost::lock_guard<boost::mutex> lock(_Send_Mutex);
    const int received = std::min(transfer->actual_length, TRANSFER_SIZE);
    if (received > 0 && !_Rx_Fifo.PushData(_Rx_Buffer, static_cast<unsigned long>(received)))
    {
        QLOG_ERROR() << "receive FIFO full:" << received << "bytes dropped";
    }
    if (_Connected && _Backend->SubmitTransfer(transfer) != UsbTransferBackend::SUCCESS)
        _Connected = false;
}

void KivonControlLibUsbWrapper::TxEvent()
{
    boost::lock_guard<boost::mutex> lock(_Send_Mutex);
    UsbSendNextPacket();
}
