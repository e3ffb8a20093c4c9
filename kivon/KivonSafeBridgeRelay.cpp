#include "kivon/KivonSafeBridgeRelay.h"

#include "common/utils/DbgAssert.h"
#include "kivon/KivonControlHostRecords.h"
#include "kivon/KivonDeviceCommunication.h"
#include "kivon/KivonLogText.h"

#include <algorithm>
#include <cstdint>

namespace
{
constexpr unsigned long ID_LENGTH = sizeof(uint16_t);
}

namespace KivonSafeBridgeRelay
{
bool GetDeviceKivon(unsigned long unique_id, SerialDeviceInterface::ADDRESS_STRUCT* device_address,
                    const std::vector<SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD>* device_lookup_table)
{
    CASSERT(device_address != NULL);
    CASSERT(unique_id != UNDEFINED_COMMUNICATION_UID);
    if (device_address == nullptr || device_lookup_table == nullptr)
        return false;
    const auto it =
        std::lower_bound(device_lookup_table->begin(), device_lookup_table->end(), unique_id, LookupByUniqueId());
    if (it == device_lookup_table->end() || it->unique_id != unique_id)
        return false;
    *device_address = it->address;
    return true;
}

bool FindRelayAddress(unsigned long unique_id, const std::vector<SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD>& lookup_table,
                      const std::vector<SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD>& subnet_comm_channel,
                      SerialDeviceInterface::ADDRESS_STRUCT* device_address)
{
    if (GetDeviceKivon(unique_id, device_address, &lookup_table) ||
        GetDeviceKivon(unique_id, device_address, &subnet_comm_channel))
        return true;
    CASSERT_REPORT(__FILE__, __LINE__, "device_found");
    return false;
}

ControlLinkConnection::RESULT Relay(KivonControlHost& host, const SerialDeviceInterface::ADDRESS_STRUCT& address,
                                    const CommandInterface::COMMAND& command, unsigned long command_payload_length,
                                    ResponseInterface::RESPONSE_PAYLOAD* reply, unsigned long* reply_length,
                                    const char* module_name)
{
    const uint16_t cmd_id = command.payload.cmd_id;
    reply->rsp_id = cmd_id;
    *reply_length = ID_LENGTH;
    CASSERT(command_payload_length >= sizeof(command.payload.cmd_id));
    if (command_payload_length < ID_LENGTH)
        return KivonDeviceCommunication::DEVICE_ERROR;
    const unsigned long data_length = command_payload_length - ID_LENGTH;
    if (data_length > KIVON_CONTROL_HOST_SAFE_BRIDGE_MAX_LENGTH)
    {
        KivonLogText::Write(QsLogging::LevelError, module_name,
                            "SafeBridgeCommand command %04X of %lu bytes does not fit the relay",
                            static_cast<unsigned>(cmd_id), data_length);
        return KivonDeviceCommunication::DEVICE_ERROR;
    }
    const long timeout = static_cast<long>(std::min<uint64_t>(command.header.timeout, MAX_SLAVE_TIMEOUT_MS));

    KivonLogText::Write(QsLogging::LevelTrace, module_name, "SafeBridgeCommand send command %04X",
                        static_cast<unsigned>(cmd_id));
    unsigned short rsp_id = 0;
    unsigned long length = 0;
    if (!host.SafeBridge(address.subnet_id, address.slave_id, timeout, cmd_id, command.payload.data, data_length,
                         &rsp_id, reply->data, sizeof(reply->data), &length))
    {
        KivonLogText::Write(QsLogging::LevelTrace, module_name, "SafeBridgeCommand timeout command %04X",
                            static_cast<unsigned>(cmd_id));
        return KivonDeviceCommunication::TIMEOUT;
    }
    *reply_length = ID_LENGTH + length;
    if (length == 1)
    {
        KivonLogText::Write(QsLogging::LevelTrace, module_name, "SafeBridgeCommand receive error %04X %02X",
                            static_cast<unsigned>(cmd_id), static_cast<unsigned>(reply->data[0]));
        return KivonDeviceCommunication::DEVICE_ERROR;
    }
    if (rsp_id != cmd_id)
        return KivonDeviceCommunication::DEVICE_ERROR;
    KivonLogText::Write(QsLogging::LevelTrace, module_name, "SafeBridgeCommand receive response %04X",
                        static_cast<unsigned>(cmd_id));
    return KivonDeviceCommunication::SUCCESS;
}
}
