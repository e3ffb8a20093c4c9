#include "serial/SerialPort.h"

#include "QsLogging/QsLog.h"
#include "common/utils/DbgAssert.h"
#include "utility/Queue.h"

#include <boost/asio/post.hpp>
#include <boost/asio/write.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>

namespace
{
constexpr unsigned int BUFFER_OPTIONS = FifoBase::OPTION_FLUSH_NO_MULTI_THREADING;
constexpr unsigned long QUEUE_MIN_SIZE = 2048;
}

SerialPort::SerialPort(MODE mode) : SerialPort(mode, boost::function<void()>()) {}

SerialPort::SerialPort(MODE mode, boost::function<void()> callback) : _Serial_Port(_Io_Context), _Rx_Callback(std::move(callback))
{
    _Tx_Fifo = std::make_shared<FifoBuffer>();
    _Tx_Fifo->Initialize(BUFFER_SIZE, BUFFER_OPTIONS);
    switch (mode)
    {
    case FIFO_MODE:
    {
        auto fifo = std::make_shared<FifoBuffer>();
        fifo->Initialize(BUFFER_SIZE, BUFFER_OPTIONS);
        _Rx_Fifo = fifo;
        break;
    }
    case QUEUE_MODE:
    {
        auto queue = std::make_shared<Queue>();
        // Without a wake-up callback a fixed queue; with one, a queue that grows up to the size.
        if (_Rx_Callback)
            queue->Initialize(QUEUE_MIN_SIZE, BUFFER_SIZE, BUFFER_OPTIONS);
        else
            queue->Initialize(BUFFER_SIZE, BUFFER_OPTIONS);
        _Rx_Fifo = queue;
        break;
    }
    default:
        CASSERT_FALSE();
        break;
    }
}

SerialPort::~SerialPort()
{
    Close();
    if (_Io_Thread && _Io_Thread->joinable())
        _Io_Thread->detach(); // destroyed from its own I/O thread: it ends right after this
}

void SerialPort::SetOpenDelay(long delay_ms)
{
    _Open_Delay_Ms = std::max(0L, delay_ms);
}

bool SerialPort::OnIoThread() const
{
    return _Io_Thread_Id.load() == std::this_thread::get_id();
}

void SerialPort::JoinFinishedIoThread()
{
    // Left by a Close that ran on the I/O thread itself; it has no work left and ends.
    if (_Io_Thread && !OnIoThread())
    {
        if (_Io_Thread->joinable())
            _Io_Thread->join();
        _Io_Thread.reset();
        _Io_Thread_Id = std::thread::id();
    }
}

bool SerialPort::Open(std::string* port, boost::asio::serial_port_base::baud_rate baud_rate,
                      boost::asio::serial_port_base::character_size character_size,
                      boost::asio::serial_port_base::flow_control flow_control,
                      boost::asio::serial_port_base::parity parity, boost::asio::serial_port_base::stop_bits stop_bits)
{
    _Connected = false;
    const std::string name = port ? *port : std::string();
    if (port == nullptr)
        CASSERT_REPORT(__FILE__, __LINE__, "port != NULL");

    try
    {
        if (OnIoThread())
            throw std::logic_error("opened from its own I/O thread");
        if (_Io_Running)
            throw std::logic_error("already open"); // fails like any open, and closes the port
        JoinFinishedIoThread();
        _Io_Context.restart();
        _Serial_Port.open(name);
        _Serial_Port.set_option(baud_rate);
        _Serial_Port.set_option(character_size);
        _Serial_Port.set_option(flow_control);
        _Serial_Port.set_option(parity);
        _Serial_Port.set_option(stop_bits);
        StartReceive();
        _Work.emplace(_Io_Context.get_executor());
        _Io_Thread = std::make_shared<std::thread>([this] {
            _Io_Thread_Id = std::this_thread::get_id();
            _Io_Context.run();
        });
        _Io_Thread_Id = _Io_Thread->get_id();
        _Io_Running = true;
    }
    catch (const std::exception&)
    {
        char text[200];
        std::snprintf(text, sizeof(text), "Unable to open %s", name.c_str());
        QLOG_FATAL() << text;
        Close();
        return false;
    }

    std::lock_guard<std::mutex> lock(_Descriptor_Mutex);
    // Bytes that arrive meanwhile already collect in the receive FIFO; reads and writes wait
    // for the connected flag.
    std::this_thread::sleep_for(std::chrono::milliseconds(_Open_Delay_Ms.load()));
    _Connected = true;
    _Device_Descriptor.type = KIVON_SERIAL_CONTROL_TYPE;
    std::memset(_Device_Descriptor.port_name, 0, sizeof(_Device_Descriptor.port_name));
    std::strncpy(_Device_Descriptor.port_name, name.c_str(), sizeof(_Device_Descriptor.port_name) - 1);
    try
    {
        _Device_String = name;
    }
    catch (const std::exception&)
    {
        QLOG_FATAL() << "Unable to format device string/descriptor";
    }
    return true;
}

void SerialPort::StartReceive()
{
    _Serial_Port.async_read_some(boost::asio::buffer(_Rx_Buffer, sizeof(_Rx_Buffer)),
                                 [this](const boost::system::error_code& error, std::size_t received) {
                                     RxEvent(error, received);
                                 });
}

void SerialPort::RxEvent(const boost::system::error_code& error, std::size_t received)
{
    // The port was closed, or the device failed or went away: reception ends.
    if (error)
        return;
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
            // Once per run of drops: a device that floods must not flood the log as well.
            if (!_Rx_Dropping)
            {
                QLOG_WARN() << "Receive buffer full, dropped" << received << "bytes;" << _Rx_Dropped_Bytes.load()
                            << "dropped in all";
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
    if (!_Serial_Port.is_open())
        return; // closed from the callback
    try
    {
        StartReceive();
    }
    catch (const std::exception&)
    {
    }
}

bool SerialPort::StartWriteLocked()
{
    const unsigned long length = std::min(_Tx_Fifo->Length(), BUFFER_SIZE);
    if (length == 0)
        return true;
    _Tx_Fifo->PopData(_Tx_Buffer, length, 0);
    _Tx_Busy = true;
    try
    {
        boost::asio::async_write(_Serial_Port, boost::asio::buffer(_Tx_Buffer, length),
                                 [this](const boost::system::error_code& error, std::size_t sent) {
                                     EndTxEvent(error, sent);
                                 });
    }
    catch (const std::exception& e)
    {
        _Tx_Busy = false;
        CAssert::GetInstance()->FatalErrorException(__FILE__, __LINE__, e.what());
        return false;
    }
    return true;
}

void SerialPort::EndTxEvent(const boost::system::error_code& error, std::size_t)
{
    std::lock_guard<std::mutex> lock(_Tx_Mutex);
    // Cleared here, on success and on error alike: only a finished write frees the staging
    // buffer, so a new chunk can never overwrite one still on its way.
    _Tx_Busy = false;
    if (error)
        return; // bytes queued meanwhile go with the next write
    StartWriteLocked();
}

bool SerialPort::QueueForSending(const void* data, unsigned long data_length, const char* push_expression)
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
        // The device takes nothing and the FIFO has filled up: the write is refused whole.
        _Tx_Refused_Bytes += data_length;
        QLOG_WARN() << "Transmit buffer full, refused" << data_length << "bytes;" << _Tx_Refused_Bytes.load()
                    << "refused in all";
        return false;
    }
    if (_Tx_Busy)
        return true;
    return StartWriteLocked();
}

bool SerialPort::Connected()
{
    return _Connected;
}

bool SerialPort::GetDeviceDescritor(NETWORK_DEVICE_DESCRIPTOR* device_descriptor)
{
    if (device_descriptor == nullptr)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "device_descriptor != NULL");
        return false;
    }
    if (!_Connected)
        return false;
    std::lock_guard<std::mutex> lock(_Descriptor_Mutex);
    *device_descriptor = _Device_Descriptor;
    return true;
}

std::string SerialPort::GetDeviceString()
{
    std::lock_guard<std::mutex> lock(_Descriptor_Mutex);
    return _Device_String;
}

bool SerialPort::WriteData(const void* data, unsigned long data_length)
{
    if (data == nullptr)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "data != NULL");
        return false;
    }
    if (data_length == 0)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "data_length > 0");
        return false;
    }
    if (!_Connected)
        return false;
    return QueueForSending(data, data_length, "_Tx_Fifo->PushData(data, data_length)");
}

bool SerialPort::WriteData(const PEER*, const void*, unsigned long)
{
    CASSERT_FALSE();
    return false;
}

bool SerialPort::WriteByte(unsigned char byte)
{
    if (!_Connected)
        return false;
    return QueueForSending(&byte, 1, "_Tx_Fifo->PushByte(byte)");
}

unsigned long SerialPort::Length()
{
    if (!_Connected || !_Rx_Fifo)
        return 0;
    return _Rx_Fifo->Length();
}

unsigned long SerialPort::Length(long timeout)
{
    if (!_Connected || !_Rx_Fifo)
        return 0;
    return _Rx_Fifo->Length(timeout);
}

bool SerialPort::ReadData(void* data, unsigned long data_length, long timeout)
{
    if (data == nullptr)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "data != NULL");
        return false;
    }
    if (data_length == 0)
        CASSERT_REPORT(__FILE__, __LINE__, "data_length > 0");
    if (!_Connected || !_Rx_Fifo)
        return false;
    return _Rx_Fifo->PopData(data, data_length, timeout);
}

bool SerialPort::ReadData(PEER*, void*, unsigned long, unsigned long*, long)
{
    CASSERT_FALSE();
    return false;
}

bool SerialPort::ReadByte(unsigned char* byte, long timeout)
{
    if (byte == nullptr)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "byte != NULL");
        return false;
    }
    if (!_Connected || !_Rx_Fifo)
        return false;
    return _Rx_Fifo->PopByte(byte, timeout);
}

void SerialPort::Disconnect()
{
    CASSERT_FALSE();
}

void SerialPort::Flush()
{
    if (_Rx_Fifo)
    {
        std::lock_guard<std::mutex> lock(_Rx_Mutex);
        _Rx_Fifo->Flush();
    }
    // The transmit-busy flag stays as it is: only the completion of the write in flight clears it.
    std::lock_guard<std::mutex> lock(_Tx_Mutex);
    _Tx_Fifo->Flush();
}

void SerialPort::StopIo()
{
    _Io_Running = false;
    boost::system::error_code ignored;
    if (OnIoThread())
    {
        // From inside a completion: the thread cannot wait for itself. It ends once this handler
        // and the aborted completions have run; Open joins it.
        _Serial_Port.close(ignored);
        _Work.reset();
        return;
    }
    if (_Io_Thread)
    {
        // The port belongs to the I/O thread while it runs: close it there, let every aborted
        // completion run, and wait for the thread to run out of work.
        boost::asio::post(_Io_Context, [this] {
            boost::system::error_code error;
            _Serial_Port.close(error);
        });
        _Work.reset();
        if (_Io_Thread->joinable())
            _Io_Thread->join();
        _Io_Thread.reset();
        _Io_Thread_Id = std::thread::id();
    }
    else
    {
        _Serial_Port.close(ignored);
        _Work.reset();
    }
    _Io_Context.restart();
}

void SerialPort::Close()
{
    StopIo();
    Flush();
    {
        std::lock_guard<std::mutex> lock(_Tx_Mutex);
        _Tx_Busy = false; // nothing is in flight any more
    }
    _Connected = false;
}
