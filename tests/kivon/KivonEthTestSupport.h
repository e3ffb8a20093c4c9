#pragma once

#include "communication_data/DeviceInfoKivonSerialDevice.h"
#include "interface/AddressTypes.h"
#include "kivon/ControlInterface.h"
#include "kivon/KivonEthControlEndpoint.h"

#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>

#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace vktest
{
inline IP_v4 Ip(uint8_t a, uint8_t b, uint8_t c, uint8_t d)
{
    IP_v4 ip;
    ip.octet[0] = a;
    ip.octet[1] = b;
    ip.octet[2] = c;
    ip.octet[3] = d;
    return ip;
}

// Polls a condition every few milliseconds; false when it did not hold within timeout_ms.
inline bool WaitUntil(const std::function<bool()>& condition, int timeout_ms)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    for (;;)
    {
        if (condition())
            return true;
        if (std::chrono::steady_clock::now() >= end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

// A control unit's endpoint as the registry would hand it to the Ethernet control.
class CTestEthControlEndpoint : public DeviceInfoBase, public KivonEthControlEndpoint
{
public:
    CTestEthControlEndpoint(unsigned long uid, KIVON_CONTROL_MODEL model,
                            const KIVON_ETH_CONTROL_DESCRIPTOR& descriptor)
        : DeviceInfoBase(uid, KIVON_ETH_CONTROL), _Model(model), _Descriptor(descriptor)
    {
    }
    void Remove() override {}
    KIVON_CONTROL_MODEL GetEthControlModel() const override { return _Model; }
    KIVON_ETH_CONTROL_DESCRIPTOR GetEthControlDescriptor() const override { return _Descriptor; }

private:
    KIVON_CONTROL_MODEL _Model;
    KIVON_ETH_CONTROL_DESCRIPTOR _Descriptor;
};

inline KIVON_ETH_CONTROL_DESCRIPTOR EthDescriptor(IP_v4 ip, uint16_t tcp_port, uint16_t status_port)
{
    KIVON_ETH_CONTROL_DESCRIPTOR descriptor;
    descriptor.ip = ip;
    descriptor.tcp_port = tcp_port;
    descriptor.status_port = status_port;
    return descriptor;
}

// Status blocks of the test product: 8 bytes at level 0, 16 at level 1.
inline const std::vector<unsigned long>& TestStatusSizes()
{
    static const std::vector<unsigned long> sizes{8, 16};
    return sizes;
}

inline std::vector<uint8_t> IdentityBytes(uint16_t product, const char* name)
{
    std::vector<uint8_t> identity(45, 0);
    identity[0] = 1; // brand
    identity[1] = static_cast<uint8_t>(product);
    identity[2] = static_cast<uint8_t>(product >> 8);
    identity[3] = 2; // revision
    identity[4] = 1; // highest status level
    std::strncpy(reinterpret_cast<char*>(identity.data() + 5), name, 40);
    return identity;
}

inline boost::shared_ptr<DeviceInfoKivonSerialDevice>
MakeSubnetDevice(unsigned long uid, const DeviceInfoBase::SERIAL_DEVICE_DESCRIPTOR& descriptor,
                 boost::shared_ptr<DeviceInfoBase> control)
{
    DeviceInfoBase::DEVICE_PARAMETERS parameters;
    parameters.timeout = 300;
    parameters.status_sizes = TestStatusSizes();
    return boost::make_shared<DeviceInfoKivonSerialDevice>(uid, &descriptor, &parameters, control,
                                                           DeviceInfoBase::KIVON_SERIAL_DEVICE);
}

inline boost::shared_ptr<DeviceInfoKivonSerialDevice> MakeSubnetDevice(unsigned long uid, uint8_t subnet, uint8_t slave,
                                                                       boost::shared_ptr<DeviceInfoBase> control)
{
    DeviceInfoBase::SERIAL_DEVICE_DESCRIPTOR descriptor;
    descriptor.address.subnet_id = subnet;
    descriptor.address.slave_id = slave;
    const std::vector<uint8_t> identity = IdentityBytes(0x0101, "TEST");
    std::memcpy(&descriptor.identity, identity.data(), identity.size());
    return MakeSubnetDevice(uid, descriptor, control);
}

inline SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD LookupField(const boost::shared_ptr<DeviceInfoKivonSerialDevice>& device)
{
    SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD field;
    field.address = device->GetDescriptor().address;
    field.unique_id = device->GetCommunicationUid();
    field.device = device;
    return field;
}
}
