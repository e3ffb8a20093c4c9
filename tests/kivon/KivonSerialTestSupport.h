#pragma once

#include "communication_data/DeviceInfoKivonSerialDevice.h"
#include "communication_data/DeviceInfoKivonUsbDevice.h"
#include "kivon/CommandInterface.h"
#include "kivon/ControlInterface.h"
#include "kivon/ResponseInterface.h"
#include "main/src/TaskWakeUp.h"

#include <boost/make_shared.hpp>

#include <chrono>
#include <cstring>
#include <functional>
#include <thread>
#include <vector>

namespace vktest
{
// Waits, bounded, until the condition holds; checks once more at the end.
inline bool WaitFor(const std::function<bool()>& condition, long timeout_ms)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    while (std::chrono::steady_clock::now() < deadline)
    {
        if (condition())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return condition();
}

inline CommandInterface::COMMAND DeviceCommand(unsigned long uid, uint16_t cmd_id, const std::vector<uint8_t>& data,
                                               uint64_t packet_id, unsigned long* length, uint64_t timeout_ms = 100)
{
    CommandInterface::COMMAND command;
    std::memset(&command, 0, sizeof(command));
    command.header.communication_uid = uid;
    command.header.sender_id = 1;
    command.header.command_type = CommandInterface::DEVICE_COMMAND;
    command.header.timeout = timeout_ms;
    command.header.packet_unique_id = packet_id;
    command.header.bank_id = UNDEFINED;
    command.header.block_id = 3;
    command.payload.cmd_id = cmd_id;
    if (!data.empty())
        std::memcpy(command.payload.data, data.data(), data.size());
    *length = sizeof(CommandInterface::COMMAND_HEADER) + 2 + data.size();
    return command;
}

inline CommandInterface::COMMAND ControlCommand(unsigned long uid, uint16_t cmd_id, uint64_t packet_id,
                                                unsigned long* length, unsigned long payload_size = 2)
{
    CommandInterface::COMMAND command;
    std::memset(&command, 0, sizeof(command));
    command.header.communication_uid = uid;
    command.header.command_type = CommandInterface::CONTROL_UNIT_COMMAND;
    command.header.timeout = 100;
    command.header.packet_unique_id = packet_id;
    command.header.bank_id = UNDEFINED;
    command.header.block_id = UNDEFINED;
    command.payload.cmd_id = cmd_id;
    *length = sizeof(CommandInterface::COMMAND_HEADER) + payload_size;
    return command;
}

inline DeviceInfoBase::DEVICE_PARAMETERS StatusParameters(std::vector<unsigned long> sizes)
{
    DeviceInfoBase::DEVICE_PARAMETERS parameters;
    parameters.timeout = 100;
    parameters.status_sizes = std::move(sizes);
    return parameters;
}

inline SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD LookupField(const boost::shared_ptr<DeviceInfoKivonSerialDevice>& device)
{
    SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD field;
    field.address = device->GetDescriptor().address;
    field.unique_id = device->GetCommunicationUid();
    field.device = device;
    return field;
}

// The status block the device-info object holds now, and whether it counts as connected.
inline bool ReadStatus(DeviceInfoKivonDeviceBase& device, std::vector<uint8_t>* data, unsigned long* level = nullptr)
{
    std::vector<uint8_t> buffer(256, 0);
    unsigned long status_id = 0;
    bool size_error = false;
    const bool connected = device.GetStatus(&status_id, buffer.data(), buffer.size(), &size_error, nullptr);
    buffer.resize(device.GetStatusSize(status_id));
    *data = buffer;
    if (level != nullptr)
        *level = status_id;
    return connected;
}
}
