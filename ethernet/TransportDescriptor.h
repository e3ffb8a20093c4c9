#pragma once

#include "ethernet/NetworkInterface.h"

#include <boost/asio/ip/address.hpp>

#include <functional>
#include <mutex>
#include <string>

// What a transport tells about the endpoint it is connected to: its descriptor and its device
// string, written by an open and read from any thread. A failure to format them is logged under
// the transport's module name and leaves the transport open.
class TransportDescriptor
{
public:
    using NETWORK_DEVICE_DESCRIPTOR = NetworkInterface::NETWORK_DEVICE_DESCRIPTOR;

    explicit TransportDescriptor(const char* module_name) : _Module_Name(module_name) {}
    TransportDescriptor(const TransportDescriptor&) = delete;
    TransportDescriptor& operator=(const TransportDescriptor&) = delete;

    // Runs under the lock, so a reader sees all of the change or none of it.
    void Update(const std::function<void(NETWORK_DEVICE_DESCRIPTOR*, std::string*)>& change);
    // An Ethernet endpoint: the IPv4 address and the ports; "address:local_port" as the string.
    void SetEthernet(const boost::asio::ip::address& address, unsigned short local_port, unsigned short remote_port);

    // Copies the descriptor when there is somewhere to copy it and the transport has one.
    bool CopyTo(NETWORK_DEVICE_DESCRIPTOR* device_descriptor, bool available) const;
    std::string DeviceString() const;

private:
    const char* _Module_Name;
    mutable std::mutex _Mutex;
    NETWORK_DEVICE_DESCRIPTOR _Device_Descriptor;
    std::string _Device_String;
};
