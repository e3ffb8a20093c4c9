#pragma once

#include "communication_data/DeviceInfoKivonDanteControl.h"
#include "communication_data/DeviceInfoKivonDanteDevice.h"
#include "ethernet/NetworkInterface.h"
#include "kivon/CommandInterface.h"
#include "kivon/ControlInterface.h"
#include "kivon/KivonDanteLinkTiming.h"
#include "kivon/ResponseInterface.h"
#include "sim/SimDanteDevice.h"

#include <arpa/inet.h>

#include <boost/make_shared.hpp>

#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace dantetest
{
using Bytes = std::vector<uint8_t>;

// The status levels of the test product: 2 bytes at level 0, 6 at level 1.
inline const std::vector<unsigned long>& StatusSizes()
{
    static const std::vector<unsigned long> sizes{2, 6};
    return sizes;
}

inline IP_v4 Ip(const std::string& address)
{
    IP_v4 ip;
    inet_pton(AF_INET, address.c_str(), ip.octet);
    return ip;
}

inline NetworkInterface::PEER Peer(const std::string& address, uint16_t port)
{
    NetworkInterface::PEER peer{};
    peer.address = Ip(address);
    peer.port = port;
    return peer;
}

// A 45-byte identity: brand 1, product, revision 2, status levels up to 1, name.
inline Bytes Identity(uint16_t product, const std::string& name)
{
    Bytes identity(45, 0);
    identity[0] = 1;
    identity[1] = static_cast<uint8_t>(product);
    identity[2] = static_cast<uint8_t>(product >> 8);
    identity[3] = 2;
    identity[4] = 1;
    std::memcpy(identity.data() + 5, name.data(), std::min<size_t>(name.size(), 40));
    return identity;
}

// Shortened bounds: an attempt of a silent device costs milliseconds.
inline KIVON_DANTE_LINK_TIMING FastTiming()
{
    KIVON_DANTE_LINK_TIMING timing;
    timing.host.ack_timeout_ms = 100;
    timing.host.retry_pause_ms = 60;
    timing.host.attempt_cap_ms = 150;
    timing.broadcaster_timeout_ms = 120;
    timing.default_command_timeout_ms = 120;
    timing.identify_timeout_ms = 80;
    timing.trigger_period_ms = 100;
    timing.drain_limit_ms = 3000;
    timing.switch_off_limit_ms = 3000;
    timing.discover_margin_ms = 3000;
    timing.identify_limit_ms = 5000;
    return timing;
}

inline bool WaitUntil(const std::function<bool()>& condition, int timeout_ms = 5000)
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

// The Dante control endpoint and device endpoints as the registry makes them.
inline boost::shared_ptr<DeviceInfoKivonDanteControl> MakeDanteControlEndpoint(unsigned long uid)
{
    KIVON_DANTE_CONTROL_DESCRIPTOR descriptor;
    return boost::make_shared<DeviceInfoKivonDanteControl>(uid, &descriptor, [](unsigned long) {});
}

inline boost::shared_ptr<DeviceInfoKivonDanteDevice>
MakeDanteDeviceEndpoint(unsigned long uid, const std::string& address, uint16_t port,
                        const boost::shared_ptr<DeviceInfoBase>& control)
{
    DeviceInfoBase::ETHERNET_DEVICE_DESCRIPTOR descriptor;
    descriptor.address.ip = Ip(address);
    descriptor.address.port = port;
    const Bytes identity = Identity(0x22, "TEST");
    std::memcpy(&descriptor.identity, identity.data(), identity.size());
    DeviceInfoBase::DEVICE_PARAMETERS parameters;
    parameters.timeout = 120;
    parameters.status_sizes = StatusSizes();
    return boost::make_shared<DeviceInfoKivonDanteDevice>(uid, &descriptor, &parameters, control,
                                                          DeviceInfoBase::KIVON_DANTE_DEVICE);
}

inline ETHERNET_DEVICE_ADDRESS_LOOKUP_FIELD LookupField(const boost::shared_ptr<DeviceInfoKivonDanteDevice>& device)
{
    ETHERNET_DEVICE_ADDRESS_LOOKUP_FIELD field;
    field.address = device->GetDescriptor().address;
    field.unique_id = device->GetCommunicationUid();
    field.device = device;
    return field;
}

// A device command record: header, command id (low byte first) and data.
inline CommandInterface::COMMAND Command(unsigned long uid, int32_t type, uint16_t cmd_id, const Bytes& data,
                                         uint64_t packet, uint64_t timeout, unsigned long* length)
{
    CommandInterface::COMMAND command;
    std::memset(&command, 0, sizeof(command));
    command.header.communication_uid = uid;
    command.header.sender_id = 77;
    command.header.command_type = type;
    command.header.timeout = timeout;
    command.header.packet_unique_id = packet;
    command.header.bank_id = -2;
    command.header.block_id = 3;
    command.payload.cmd_id = cmd_id;
    std::memcpy(command.payload.data, data.data(), std::min(data.size(), sizeof(command.payload.data)));
    *length = static_cast<unsigned long>(sizeof(command.header) + sizeof(command.payload.cmd_id) + data.size());
    return command;
}

// A simulated device that answers `cmd_id` with the same id and these bytes.
inline std::shared_ptr<vksim::CSimKivonDevice> Answering(uint16_t cmd_id, const Bytes& data)
{
    auto device = std::make_shared<vksim::CSimKivonDevice>();
    device->SetHandler(cmd_id,
                       [data](uint16_t id, const Bytes&)
                       {
                           vksim::SimDeviceReply reply;
                           reply.rsp_id = id;
                           reply.data = data;
                           return reply;
                       });
    return device;
}
}
