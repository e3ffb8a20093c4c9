#include "ethernet/TransportDescriptor.h"

#include "QsLogging/QsLog.h"
#include "common/utils/DbgAssert.h"
#include "interface/IPv4.h"

#include <cstring>
#include <exception>

void TransportDescriptor::Update(const std::function<void(NETWORK_DEVICE_DESCRIPTOR*, std::string*)>& change)
{
    std::lock_guard<std::mutex> lock(_Mutex);
    try
    {
        change(&_Device_Descriptor, &_Device_String);
    }
    catch (const std::exception&)
    {
        QLOG_FATAL_AS(_Module_Name) << "Unable to format device string/descriptor";
    }
}

void TransportDescriptor::SetEthernet(const boost::asio::ip::address& address, unsigned short local_port,
                                      unsigned short remote_port)
{
    Update(
        [&](NETWORK_DEVICE_DESCRIPTOR* descriptor, std::string* device_string)
        {
            const auto bytes = address.to_v4().to_bytes();
            IP_v4 octets;
            std::memcpy(octets.octet, bytes.data(), 4);
            descriptor->type = NetworkInterface::KIVON_ETH_CONTROL_TYPE;
            descriptor->ip_address = octets;
            descriptor->local_port = local_port;
            descriptor->remote_port = remote_port;
            *device_string = IPv4::GetInstance()->To_String(&octets) + ":" + std::to_string(local_port);
        });
}

bool TransportDescriptor::CopyTo(NETWORK_DEVICE_DESCRIPTOR* device_descriptor, bool available) const
{
    if (device_descriptor == nullptr)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "device_descriptor != NULL");
        return false;
    }
    if (!available)
        return false;
    std::lock_guard<std::mutex> lock(_Mutex);
    *device_descriptor = _Device_Descriptor;
    return true;
}

std::string TransportDescriptor::DeviceString() const
{
    std::lock_guard<std::mutex> lock(_Mutex);
    return _Device_String;
}
