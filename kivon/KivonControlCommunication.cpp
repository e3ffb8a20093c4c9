#include "kivon/KivonControlCommunication.h"

#include "kivon/KivonCommandRouting.h"

#include "QsLogging/QsLog.h"
#include "common/utils/DbgAssert.h"
#include "interface/IPv4.h"
#include "interface/MacAddress.h"

#include <cstddef>
#include <cstring>

namespace
{
constexpr unsigned long HEADER_LENGTH = sizeof(ResponseInterface::RESPONSE_HEADER);
constexpr int32_t DISCOVERY_FOUND_NOTHING = 3;
}

KivonControlCommunication::~KivonControlCommunication() = default;

void KivonControlCommunication::SendCommand(unsigned long uid, unsigned long sender_id,
                                            KIVON_CONTROL_COMMANDS* commands, unsigned long length)
{
    CommandInterface::COMMAND command;
    CASSERT(commands != NULL);
    CASSERT(length < sizeof(command.payload));
    if (commands == NULL || length >= sizeof(command.payload))
        return;

    KivonCommandRouting* routing = KivonCommandRouting::GetInstance();
    const boost::shared_ptr<KivonControlTarget> control =
        routing != nullptr ? routing->FindControl(uid) : boost::shared_ptr<KivonControlTarget>();

    command.header.communication_uid = uid;
    command.header.sender_id = sender_id;
    command.header.command_type = CommandInterface::CONTROL_UNIT_COMMAND;
    command.header.timeout = 0;
    command.header.packet_unique_id = _Packet_Counter++;
    command.header.bank_id = UNDEFINED;
    command.header.block_id = UNDEFINED;
    std::memcpy(&command.payload, commands, length);

    if (!control)
    {
        QLOG_WARN() << "no control with uid" << uid << ": control command" << commands->cmd_id << "not queued";
        return;
    }
    control->PushCommand(&command, sizeof(command.header) + length);
}

namespace
{
boost::shared_ptr<KivonControlTarget> FindControl(unsigned long uid)
{
    KivonCommandRouting* routing = KivonCommandRouting::GetInstance();
    return routing != nullptr ? routing->FindControl(uid) : boost::shared_ptr<KivonControlTarget>();
}
}

void KivonControlCommunication::FlushCommands(unsigned long uid)
{
    const boost::shared_ptr<KivonControlTarget> control = FindControl(uid);
    CASSERT(control != NULL);
    if (control)
        control->FlushCommands();
}

ControlInterface::STATUS KivonControlCommunication::GetDeviceStatus(unsigned long uid)
{
    const boost::shared_ptr<KivonControlTarget> control = FindControl(uid);
    CASSERT(control != NULL);
    return control ? control->GetDeviceStatus() : ControlInterface::DISCONNECTED_STATUS;
}

bool KivonControlCommunication::CommandsPending(unsigned long uid)
{
    const boost::shared_ptr<KivonControlTarget> control = FindControl(uid);
    CASSERT(control != NULL);
    return control ? control->CommandsPending() : false;
}

void KivonControlCommunication::SendId(unsigned long uid, unsigned long sender_id, uint16_t cmd_id)
{
    KIVON_CONTROL_COMMANDS commands;
    commands.cmd_id = cmd_id;
    SendCommand(uid, sender_id, &commands, sizeof(commands.cmd_id));
}

// Orders that are their id alone.
#define ID_COMMAND(Name, cmd_id)                                                                                       \
    void KivonControlCommunication::Name(unsigned long uid, unsigned long sender_id)                                   \
    {                                                                                                                  \
        SendId(uid, sender_id, cmd_id);                                                                                \
    }

ID_COMMAND(OfflineCommand, KIVON_CONTROL_OFFLINE_CMD_ID)
ID_COMMAND(OnlineCommand, KIVON_CONTROL_ONLINE_CMD_ID)
ID_COMMAND(DiscoverCommand, KIVON_CONTROL_DISCOVER_CMD_ID)
ID_COMMAND(IdentifyCommand, KIVON_CONTROL_IDENTIFY_CMD_ID)
ID_COMMAND(GetVersionCommand, KIVON_CONTROL_GET_VERSION_CMD_ID)
ID_COMMAND(GetParametersCommand, KIVON_CONTROL_GET_PARAMETERS_CMD_ID)
ID_COMMAND(GetNameCommand, KIVON_CONTROL_GET_NAME_CMD_ID)

void KivonControlCommunication::SetParametersCommand(unsigned long uid, unsigned long sender_id, const QString* mac,
                                                     const QString* ip, const QString* subnet_mask,
                                                     const QString* default_gateway, unsigned short tcp_commands_port,
                                                     unsigned short udp_stream_port, unsigned short udp_discover_port,
                                                     bool dhcp_enable)
{
    CASSERT(mac != NULL);
    CASSERT(ip != NULL);
    CASSERT(subnet_mask != NULL);
    CASSERT(default_gateway != NULL);
    if (mac == NULL || ip == NULL || subnet_mask == NULL || default_gateway == NULL)
        return;

    KIVON_CONTROL_COMMANDS commands;
    KIVON_CONTROL_COMMANDS* ptr = &commands;
    commands.cmd_id = KIVON_CONTROL_SET_PARAMETERS_CMD_ID;
    bool converted = true;
    if (!MacAddress::GetInstance()->From_QString(mac, &ptr->parameters.mac))
    {
        CASSERT_REPORT(__FILE__, __LINE__, "MacAddress::GetInstance()->From_QString(mac, &ptr->parameters.mac)");
        converted = false;
    }
    if (!IPv4::GetInstance()->From_QString(ip, &ptr->parameters.ip))
    {
        CASSERT_REPORT(__FILE__, __LINE__, "IPv4::GetInstance()->From_QString(ip, &ptr->parameters.ip)");
        converted = false;
    }
    if (!IPv4::GetInstance()->From_QString(subnet_mask, &ptr->parameters.subnet_mask))
    {
        CASSERT_REPORT(__FILE__, __LINE__,
                       "IPv4::GetInstance()->From_QString(subnet_mask, &ptr->parameters.subnet_mask)");
        converted = false;
    }
    if (!IPv4::GetInstance()->From_QString(default_gateway, &ptr->parameters.default_gateway))
    {
        CASSERT_REPORT(__FILE__, __LINE__,
                       "IPv4::GetInstance()->From_QString(default_gateway, &ptr->parameters.default_gateway)");
        converted = false;
    }
    // A unit given zeros for an address it could not be told would drop off the network.
    if (!converted)
        return;
    ptr->parameters.tcp_commands_port = tcp_commands_port;
    ptr->parameters.udp_stream_port = udp_stream_port;
    ptr->parameters.udp_discover_port = udp_discover_port;
    ptr->parameters.dhcp_enable = dhcp_enable ? 1 : 0;
    SendCommand(uid, sender_id, &commands, sizeof(commands.cmd_id) + sizeof(commands.parameters));
}

void KivonControlCommunication::SetNameCommand(unsigned long uid, unsigned long sender_id, const QString* custom_name)
{
    const QString* name = custom_name;
    CASSERT(name != NULL);
    if (name == NULL)
        return;
    KIVON_CONTROL_COMMANDS commands;
    commands.cmd_id = KIVON_CONTROL_SET_NAME_CMD_ID;
    const QByteArray latin1 = name->toLatin1();
    std::memcpy(commands.name, latin1.constData(),
                qMin<size_t>(static_cast<size_t>(latin1.size()), KIVON_CONTROL_NAME_SIZE - 1));
    SendCommand(uid, sender_id, &commands, sizeof(commands.cmd_id) + KIVON_CONTROL_NAME_SIZE);
}

bool KivonControlCommunication::Check(const ResponseInterface::RESPONSE* response, unsigned long length,
                                      uint16_t cmd_id, RESULT* result)
{
    CASSERT(response != NULL);
    *result = DEVICE_ERROR;
    if (response == NULL)
        return false;
    if (length < HEADER_LENGTH || length > sizeof(ResponseInterface::RESPONSE))
    {
        QLOG_WARN() << "control reply" << cmd_id << "has no complete record";
        *result = WRONG_LENGTH;
        return false;
    }
    const int32_t header_result = response->header.result;
    if (header_result == TIMEOUT || header_result == DEVICE_ERROR)
    {
        *result = static_cast<RESULT>(header_result);
        return false;
    }
    if (cmd_id == KIVON_CONTROL_DISCOVER_CMD_ID && header_result == DISCOVERY_FOUND_NOTHING)
    {
        *result = NO_DEVICES_FOUND;
        return false;
    }
    if (header_result != SUCCESS)
    {
        QLOG_WARN() << "control reply" << cmd_id << "has an unknown result" << header_result;
        return false;
    }
    if (length != HEADER_LENGTH + KIVON_CONTROL_COMMAND_SIZE_TABLE[cmd_id].response_size)
    {
        QLOG_WARN() << "control reply" << cmd_id << "has the wrong length" << length;
        *result = WRONG_LENGTH;
        return false;
    }
    if (response->payload.rsp_id != cmd_id)
    {
        QLOG_WARN() << "control reply" << cmd_id << "carries the response id" << response->payload.rsp_id;
        return false;
    }
    *result = SUCCESS;
    return true;
}

// Replies that carry nothing but their result.
#define BARE_RESPONSE(Name, cmd_id)                                                                                    \
    KivonControlCommunication::RESULT KivonControlCommunication::Name(const ResponseInterface::RESPONSE* response,     \
                                                                      unsigned long length)                            \
    {                                                                                                                  \
        RESULT result;                                                                                                 \
        Check(response, length, cmd_id, &result);                                                                      \
        return result;                                                                                                 \
    }

BARE_RESPONSE(OfflineResponse, KIVON_CONTROL_OFFLINE_CMD_ID)
BARE_RESPONSE(OnlineResponse, KIVON_CONTROL_ONLINE_CMD_ID)
BARE_RESPONSE(DiscoverResponse, KIVON_CONTROL_DISCOVER_CMD_ID)
BARE_RESPONSE(IdentifyResponse, KIVON_CONTROL_IDENTIFY_CMD_ID)
BARE_RESPONSE(SetParametersResponse, KIVON_CONTROL_SET_PARAMETERS_CMD_ID)
BARE_RESPONSE(SetNameResponse, KIVON_CONTROL_SET_NAME_CMD_ID)

KivonControlCommunication::RESULT
KivonControlCommunication::GetVersionResponse(const ResponseInterface::RESPONSE* response, unsigned long length,
                                              unsigned short* version)
{
    CASSERT(version != NULL);
    RESULT result;
    if (Check(response, length, KIVON_CONTROL_GET_VERSION_CMD_ID, &result) && version != NULL)
        *version = static_cast<unsigned short>(response->payload.data[0] | (response->payload.data[1] << 8));
    return result;
}

KivonControlCommunication::RESULT KivonControlCommunication::GetParametersResponse(
    const ResponseInterface::RESPONSE* response, unsigned long length, QString* mac, QString* ip, QString* subnet_mask,
    QString* default_gateway, unsigned short* tcp_commands_port, unsigned short* udp_stream_port,
    unsigned short* udp_discover_port, bool* dhcp_enable)
{
    CASSERT(mac != NULL);
    CASSERT(ip != NULL);
    CASSERT(subnet_mask != NULL);
    CASSERT(default_gateway != NULL);
    CASSERT(tcp_commands_port != NULL);
    CASSERT(udp_stream_port != NULL);
    CASSERT(udp_discover_port != NULL);
    CASSERT(dhcp_enable != NULL);
    RESULT result;
    if (!Check(response, length, KIVON_CONTROL_GET_PARAMETERS_CMD_ID, &result))
        return result;
    KIVON_CONTROL_COMMANDS reply;
    std::memcpy(static_cast<void*>(&reply), &response->payload, sizeof(reply.cmd_id) + sizeof(reply.parameters));
    if (mac != NULL)
        *mac = MacAddress::GetInstance()->To_QString(&reply.parameters.mac);
    if (ip != NULL)
        *ip = IPv4::GetInstance()->To_QString(&reply.parameters.ip);
    if (subnet_mask != NULL)
        *subnet_mask = IPv4::GetInstance()->To_QString(&reply.parameters.subnet_mask);
    if (default_gateway != NULL)
        *default_gateway = IPv4::GetInstance()->To_QString(&reply.parameters.default_gateway);
    if (tcp_commands_port != NULL)
        *tcp_commands_port = reply.parameters.tcp_commands_port;
    if (udp_stream_port != NULL)
        *udp_stream_port = reply.parameters.udp_stream_port;
    if (udp_discover_port != NULL)
        *udp_discover_port = reply.parameters.udp_discover_port;
    if (dhcp_enable != NULL)
        *dhcp_enable = (reply.parameters.dhcp_enable & 1) != 0;
    return result;
}

KivonControlCommunication::RESULT
KivonControlCommunication::GetNameResponse(const ResponseInterface::RESPONSE* response, unsigned long length,
                                           QString* name)
{
    CASSERT(name != NULL);
    RESULT result;
    if (!Check(response, length, KIVON_CONTROL_GET_NAME_CMD_ID, &result) || name == NULL)
        return result;
    const char* text = reinterpret_cast<const char*>(response->payload.data);
    const void* zero = std::memchr(text, 0, KIVON_CONTROL_NAME_SIZE);
    const int size = zero != nullptr ? static_cast<int>(static_cast<const char*>(zero) - text)
                                     : static_cast<int>(KIVON_CONTROL_NAME_SIZE);
    *name = QString::fromUtf8(text, size);
    return result;
}
