#include "serial/SerialPort.h"

#include "QsLogging/QsLog.h"
#include "common/utils/DbgAssert.h"

#include <boost/asio/write.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <thread>

namespace
{
TransportStream::RX_BUFFER RxBufferFor(SerialPort::MODE mode, bool has_callback)
{
    switch (mode)
    {
    case SerialPort::FIFO_MODE: return TransportStream::RX_BYTE_FIFO;
    // Without a wake-up callback a fixed queue; with one, a queue that grows up to the size.
    case SerialPort::QUEUE_MODE:
        return has_callback ? TransportStream::RX_GROWING_QUEUE : TransportStream::RX_FIXED_QUEUE;
    default: CASSERT_FALSE(); return TransportStream::RX_NONE;
    }
}
}

SerialPort::SerialPort(MODE mode) : SerialPort(mode, boost::function<void()>()) {}

SerialPort::SerialPort(MODE mode, boost::function<void()> callback)
    : TransportStream(QLOG_MODULE_NAME(), RxBufferFor(mode, !callback.empty()), callback), _Serial_Port(_Io.Context()),
      _Descriptor(QLOG_MODULE_NAME())
{
}

SerialPort::~SerialPort()
{
    Close();
    _Io.DetachRunning(); // destroyed from its own I/O thread: it ends right after this
}

void SerialPort::SetOpenDelay(long delay_ms)
{
    _Open_Delay_Ms = std::max(0L, delay_ms);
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
        if (_Io.OnIoThread())
            throw std::logic_error("opened from its own I/O thread");
        if (_Io_Running)
            throw std::logic_error("already open"); // fails like any open, and closes the port
        // Left by a Close that ran on the I/O thread itself.
        _Io.JoinFinished();
        _Io.Context().restart();
        _Serial_Port.open(name);
        _Serial_Port.set_option(baud_rate);
        _Serial_Port.set_option(character_size);
        _Serial_Port.set_option(flow_control);
        _Serial_Port.set_option(parity);
        _Serial_Port.set_option(stop_bits);
        StartReceive();
        _Io.Start();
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

    // Readers of the descriptor wait for the open delay too.
    _Descriptor.Update(
        [&](NETWORK_DEVICE_DESCRIPTOR* descriptor, std::string* device_string)
        {
            // Bytes that arrive meanwhile already collect in the receive FIFO; reads and writes wait
            // for the connected flag.
            std::this_thread::sleep_for(std::chrono::milliseconds(_Open_Delay_Ms.load()));
            _Connected = true;
            descriptor->type = KIVON_SERIAL_CONTROL_TYPE;
            std::memset(descriptor->port_name, 0, sizeof(descriptor->port_name));
            std::strncpy(descriptor->port_name, name.c_str(), sizeof(descriptor->port_name) - 1);
            *device_string = name;
        });
    return true;
}

void SerialPort::StartReceive()
{
    _Serial_Port.async_read_some(boost::asio::buffer(_Rx_Buffer, sizeof(_Rx_Buffer)),
                                 [this](const boost::system::error_code& error, std::size_t received)
                                 { RxEvent(error, received); });
}

void SerialPort::RxEvent(const boost::system::error_code& error, std::size_t received)
{
    if (!Deliver(error, received) || !_Serial_Port.is_open())
        return; // reception has ended, or the callback closed the transport
    try
    {
        StartReceive();
    }
    catch (const std::exception&)
    {
    }
}

bool SerialPort::WriteNow(const unsigned char*, unsigned long, std::size_t* written)
{
    // A serial write may block: every chunk goes through the I/O thread.
    *written = 0;
    return true;
}

void SerialPort::StartWrite(const unsigned char* data, unsigned long length)
{
    boost::asio::async_write(_Serial_Port, boost::asio::buffer(data, length),
                             [this](const boost::system::error_code& error, std::size_t) { TxEvent(error); });
}

bool SerialPort::Connected()
{
    return _Connected;
}

bool SerialPort::GetDeviceDescritor(NETWORK_DEVICE_DESCRIPTOR* device_descriptor)
{
    return _Descriptor.CopyTo(device_descriptor, _Connected);
}

std::string SerialPort::GetDeviceString()
{
    return _Descriptor.DeviceString();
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
    FlushBuffers();
}

void SerialPort::FlushReceive()
{
    FlushReceiveBuffer();
}

void SerialPort::StopIo()
{
    _Io_Running = false;
    _Io.Stop([this](boost::system::error_code& error) { _Serial_Port.close(error); });
}

void SerialPort::Close()
{
    StopIo();
    Flush();
    SendingStopped();
    _Connected = false;
}
