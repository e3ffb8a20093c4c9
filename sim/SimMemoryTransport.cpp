#include "sim/SimMemoryTransport.h"

#include <chrono>
#include <cstring>

namespace vksim
{
CSimMemoryTransport::CSimMemoryTransport(Responder responder) : _Responder(std::move(responder)) {}

CSimMemoryTransport::~CSimMemoryTransport() = default;

bool CSimMemoryTransport::Connected()
{
    std::lock_guard<std::mutex> lock(_Mutex);
    return _Connected;
}

bool CSimMemoryTransport::GetDeviceDescritor(NETWORK_DEVICE_DESCRIPTOR* device_descriptor)
{
    if (device_descriptor == nullptr || !Connected())
        return false;
    *device_descriptor = NETWORK_DEVICE_DESCRIPTOR();
    device_descriptor->type = KIVON_ETH_CONTROL_TYPE;
    device_descriptor->ip_address = IP_v4::FromUInt32(0x0100007F);
    return true;
}

std::string CSimMemoryTransport::GetDeviceString()
{
    return "127.0.0.1:10000";
}

bool CSimMemoryTransport::WriteData(const void* data, unsigned long data_length)
{
    {
        std::lock_guard<std::mutex> lock(_Mutex);
        ++_Writes;
        if (_Drop_On_Write)
        {
            _Drop_On_Write = false;
            _Connected = false;
        }
        if (!_Connected)
            return false;
        if (_Refuse_Writes > 0)
        {
            --_Refuse_Writes;
            return false;
        }
        const uint8_t* bytes = static_cast<const uint8_t*>(data);
        if (_Written.size() >= 4096)
            _Written.pop_front();
        _Written.emplace_back(bytes, bytes + data_length);
    }
    // The responder runs outside the lock: it may deliver from elsewhere too.
    if (_Responder)
        Deliver(_Responder(static_cast<const uint8_t*>(data), data_length));
    return true;
}

bool CSimMemoryTransport::WriteData(const PEER*, const void*, unsigned long)
{
    return false; // a byte stream carries no datagrams
}

bool CSimMemoryTransport::WriteByte(unsigned char byte)
{
    return WriteData(&byte, 1);
}

unsigned long CSimMemoryTransport::Length()
{
    std::lock_guard<std::mutex> lock(_Mutex);
    return static_cast<unsigned long>(_Received.size());
}

unsigned long CSimMemoryTransport::Length(long timeout)
{
    std::unique_lock<std::mutex> lock(_Mutex);
    WaitFor(lock, 1, timeout);
    return static_cast<unsigned long>(_Received.size());
}

bool CSimMemoryTransport::WaitFor(std::unique_lock<std::mutex>& lock, size_t count, long timeout)
{
    if (timeout < 0)
        _Arrived.wait(lock, [&] { return _Received.size() >= count || !_Connected; });
    else if (timeout > 0)
        _Arrived.wait_for(lock, std::chrono::milliseconds(timeout),
                          [&] { return _Received.size() >= count || !_Connected; });
    return _Connected && _Received.size() >= count;
}

bool CSimMemoryTransport::ReadData(void* data, unsigned long data_length, long timeout)
{
    std::unique_lock<std::mutex> lock(_Mutex);
    if (!WaitFor(lock, data_length, timeout))
        return false;
    uint8_t* out = static_cast<uint8_t*>(data);
    for (unsigned long i = 0; i < data_length; ++i)
    {
        out[i] = _Received.front();
        _Received.pop_front();
    }
    return true;
}

bool CSimMemoryTransport::ReadData(PEER*, void*, unsigned long, unsigned long*, long)
{
    return false;
}

bool CSimMemoryTransport::ReadByte(unsigned char* byte, long timeout)
{
    std::unique_lock<std::mutex> lock(_Mutex);
    if (_Received.empty() && !WaitFor(lock, 1, timeout))
        return false;
    if (!_Connected)
        return false;
    *byte = _Received.front();
    _Received.pop_front();
    return true;
}

void CSimMemoryTransport::Disconnect()
{
    std::lock_guard<std::mutex> lock(_Mutex);
    _Connected = false;
    ++_Disconnects;
    _Arrived.notify_all();
}

void CSimMemoryTransport::Flush()
{
    std::lock_guard<std::mutex> lock(_Mutex);
    _Received.clear();
}

void CSimMemoryTransport::Close()
{
    std::lock_guard<std::mutex> lock(_Mutex);
    _Connected = false;
    ++_Closes;
    _Arrived.notify_all();
}

void CSimMemoryTransport::Deliver(const std::vector<uint8_t>& bytes)
{
    if (bytes.empty())
        return;
    std::lock_guard<std::mutex> lock(_Mutex);
    _Received.insert(_Received.end(), bytes.begin(), bytes.end());
    _Arrived.notify_all();
}

void CSimMemoryTransport::SetConnected(bool connected)
{
    std::lock_guard<std::mutex> lock(_Mutex);
    _Connected = connected;
    _Arrived.notify_all();
}

void CSimMemoryTransport::RefuseWrites(int count)
{
    std::lock_guard<std::mutex> lock(_Mutex);
    _Refuse_Writes = count;
}

void CSimMemoryTransport::DropConnectionOnWrite(bool drop)
{
    std::lock_guard<std::mutex> lock(_Mutex);
    _Drop_On_Write = drop;
}

int CSimMemoryTransport::Writes() const
{
    std::lock_guard<std::mutex> lock(_Mutex);
    return _Writes;
}

int CSimMemoryTransport::Disconnects() const
{
    std::lock_guard<std::mutex> lock(_Mutex);
    return _Disconnects;
}

int CSimMemoryTransport::Closes() const
{
    std::lock_guard<std::mutex> lock(_Mutex);
    return _Closes;
}

std::vector<std::vector<uint8_t>> CSimMemoryTransport::Written() const
{
    std::lock_guard<std::mutex> lock(_Mutex);
    return std::vector<std::vector<uint8_t>>(_Written.begin(), _Written.end());
}
}
