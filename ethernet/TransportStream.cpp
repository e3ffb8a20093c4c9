#include "ethernet/TransportStream.h"

#include "QsLogging/QsLog.h"
#include "common/utils/DbgAssert.h"
#include "utility/Queue.h"

#include <algorithm>
#include <exception>

namespace
{
constexpr unsigned int BUFFER_OPTIONS = FifoBase::OPTION_FLUSH_NO_MULTI_THREADING;
constexpr unsigned long QUEUE_MIN_SIZE = 2048;
}

TransportStream::TransportStream(const char* module_name, RX_BUFFER rx_buffer, const boost::function<void()>& callback)
    : _Module_Name(module_name), _Rx_Callback(callback)
{
    _Tx_Fifo = std::make_shared<FifoBuffer>();
    _Tx_Fifo->Initialize(BUFFER_SIZE, BUFFER_OPTIONS);
    switch (rx_buffer)
    {
    case RX_BYTE_FIFO:
    {
        auto fifo = std::make_shared<FifoBuffer>();
        fifo->Initialize(BUFFER_SIZE, BUFFER_OPTIONS);
        _Rx_Fifo = fifo;
        break;
    }
    case RX_FIXED_QUEUE:
    case RX_GROWING_QUEUE:
    {
        auto queue = std::make_shared<Queue>();
        if (rx_buffer == RX_GROWING_QUEUE)
            queue->Initialize(QUEUE_MIN_SIZE, BUFFER_SIZE, BUFFER_OPTIONS);
        else
            queue->Initialize(BUFFER_SIZE, BUFFER_OPTIONS);
        _Rx_Fifo = queue;
        break;
    }
    case RX_NONE: break;
    }
}

TransportStream::~TransportStream() = default;

bool TransportStream::Deliver(const boost::system::error_code& error, std::size_t received)
{
    // The other end closed, the I/O object failed or went away, or the transport closed it:
    // reception ends.
    if (error)
        return false;
    bool stored = false;
    if (_Rx_Fifo && received > 0)
    {
        std::lock_guard<std::mutex> lock(_Rx_Mutex);
        stored = _Rx_Fifo->PushData(_Rx_Buffer, static_cast<unsigned long>(received));
        if (stored)
        {
            _Rx_Dropping = false;
        }
        else
        {
            _Rx_Dropped_Bytes += received;
            // Once per run of drops: a peer that floods must not flood the log as well.
            if (!_Rx_Dropping)
            {
                QLOG_WARN_AS(_Module_Name) << "Receive buffer full, dropped" << received << "bytes;"
                                           << _Rx_Dropped_Bytes.load() << "dropped in all";
            }
            _Rx_Dropping = true;
        }
    }
    // Called outside the receive lock, so that the callback may flush or close the transport.
    if (stored && _Rx_Callback)
    {
        try
        {
            _Rx_Callback();
        }
        catch (const std::exception& e)
        {
            // A callback's failure must not end the I/O thread and with it all reception.
            CASSERT_EXCEPTION(e);
        }
    }
    return true;
}

bool TransportStream::StartSendLocked()
{
    for (;;)
    {
        const unsigned long length = std::min(_Tx_Fifo->Length(), BUFFER_SIZE);
        if (length == 0)
            return true;
        _Tx_Fifo->PopData(_Tx_Buffer, length, 0);

        // Where the I/O object takes bytes without blocking, most chunks go at once; only the
        // rest waits for the I/O thread.
        std::size_t written = 0;
        if (!WriteNow(_Tx_Buffer, length, &written))
            return false;
        if (written < length)
        {
            _Tx_Busy = true;
            try
            {
                StartWrite(_Tx_Buffer + written, length - static_cast<unsigned long>(written));
            }
            catch (const std::exception& e)
            {
                _Tx_Busy = false;
                CAssert::GetInstance()->FatalErrorException(__FILE__, __LINE__, e.what());
                return false;
            }
            return true;
        }
    }
}

void TransportStream::TxEvent(const boost::system::error_code& error)
{
    std::lock_guard<std::mutex> lock(_Tx_Mutex);
    // Cleared here, on success and on error alike: only a finished send frees the staging
    // buffer, so a new chunk can never overwrite one still on its way.
    _Tx_Busy = false;
    if (error)
        return; // bytes queued meanwhile go with the next write
    StartSendLocked();
}

bool TransportStream::QueueForSending(const void* data, unsigned long data_length, const char* push_expression)
{
    std::lock_guard<std::mutex> lock(_Tx_Mutex);
    if (data_length > BUFFER_SIZE)
    {
        // Larger than the FIFO can ever hold: the caller's mistake.
        CASSERT_REPORT(__FILE__, __LINE__, push_expression);
        _Tx_Refused_Bytes += data_length;
        return false;
    }
    if (!_Tx_Fifo->PushData(data, data_length))
    {
        // The other end takes nothing and the FIFO has filled up: the write is refused whole.
        _Tx_Refused_Bytes += data_length;
        QLOG_WARN_AS(_Module_Name) << "Transmit buffer full, refused" << data_length << "bytes;"
                                   << _Tx_Refused_Bytes.load() << "refused in all";
        return false;
    }
    if (_Tx_Busy)
        return true;
    return StartSendLocked();
}

void TransportStream::FlushBuffers()
{
    if (_Rx_Fifo)
    {
        std::lock_guard<std::mutex> lock(_Rx_Mutex);
        _Rx_Fifo->Flush();
    }
    // The transmit-busy flag stays as it is: only the completion of the send in flight clears it.
    std::lock_guard<std::mutex> lock(_Tx_Mutex);
    _Tx_Fifo->Flush();
}

void TransportStream::FlushReceiveBuffer()
{
    if (_Rx_Fifo)
    {
        std::lock_guard<std::mutex> lock(_Rx_Mutex);
        _Rx_Fifo->Flush();
    }
}

void TransportStream::SendingStopped()
{
    std::lock_guard<std::mutex> lock(_Tx_Mutex);
    _Tx_Busy = false;
}
