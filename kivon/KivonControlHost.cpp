#include "kivon/KivonControlHost.h"

#include "kivon/KivonFrame.h"

#include "QsLogging/QsLog.h"
#include "common/utils/DbgAssert.h"
#include "ethernet/NetworkInterface.h"

#include <boost/thread/thread.hpp>

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>

namespace
{
constexpr uint8_t CONTROL_UNIT_ADDRESS = 1;
constexpr unsigned long BODY_HEADER = 2; // the command id
constexpr unsigned long MAX_BODY = KIVON_CONTROL_HOST_MAX_DATA + BODY_HEADER;
constexpr long LONG_COMMAND_TIMEOUT_MS = 10000;
constexpr unsigned int SAFE_BRIDGE_ATTEMPTS = 2;
constexpr long SAFE_BRIDGE_EXTRA_MS = 200;
constexpr unsigned long SAFE_BRIDGE_HEADER = 5; // subnet, slave, length or time-out, command id
constexpr unsigned CLOCK_CHECK_INTERVAL = 64;   // bytes read between looks at the clock

uint16_t BigEndian(uint16_t value)
{
    return static_cast<uint16_t>((value >> 8) | (value << 8));
}

uint16_t LittleEndianWord(const uint8_t* bytes)
{
    return static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
}
}

KivonControlHost::KivonControlHost() = default;

KivonControlHost::~KivonControlHost()
{
    if (_Network_Interface != nullptr)
        _Network_Interface->Close();
}

void KivonControlHost::Initialize(NetworkInterface* network_interface, int retries, long timeout)
{
    CASSERT(network_interface != NULL);
    _Network_Interface = network_interface;
    _Retries = retries < 0 ? 0 : retries;
    _Timeout = timeout;
    _Init = network_interface != nullptr;
}

bool KivonControlHost::Connected()
{
    return _Network_Interface != nullptr && _Network_Interface->Connected();
}

unsigned long KivonControlHost::StuffData(const void* data, unsigned long length, void* stuffed_data,
                                          unsigned long size)
{
    CASSERT(data != NULL);
    CASSERT(stuffed_data != NULL);
    if (data == NULL || stuffed_data == NULL)
        return 0;
    const unsigned long written =
        KivonFrame::Stuff(static_cast<const uint8_t*>(data), length, static_cast<uint8_t*>(stuffed_data), size);
    if (written == 0 && length > 0)
        CASSERT_REPORT(__FILE__, __LINE__, "stuffed_response_length <= size");
    return written;
}

unsigned long KivonControlHost::UnstuffData(const void* data, unsigned long length, void* unstuffed_data)
{
    CASSERT(data != NULL);
    CASSERT(unstuffed_data != NULL);
    if (data == NULL || unstuffed_data == NULL)
        return 0;
    return KivonFrame::Unstuff(static_cast<const uint8_t*>(data), length, static_cast<uint8_t*>(unstuffed_data));
}

void KivonControlHost::LogInfo(const char* format, unsigned value)
{
    if (QsLogging::Logger::instance().loggingLevel() > QsLogging::LevelInfo)
        return;
    char text[200];
    std::snprintf(text, sizeof(text), format, _Network_Interface->GetDeviceString().c_str(), value);
    QLOG_INFO() << text;
}

bool KivonControlHost::Transaction(KIVON_CONTROL_HOST_COMMAND* command, unsigned long command_length, long timeout,
                                   KIVON_CONTROL_HOST_RESPONSE* response, unsigned long* response_length,
                                   unsigned int retries, bool)
{
    CASSERT(command != NULL);
    CASSERT(response != NULL);
    CASSERT(response_length != NULL);
    CASSERT(command_length >= sizeof(command->body.cmd_id));
    CASSERT(command_length <= MAX_BODY);
    CASSERT(_Network_Interface != NULL);
    if (command == NULL || response == NULL || response_length == NULL || command_length < BODY_HEADER ||
        command_length > MAX_BODY || _Network_Interface == nullptr)
        return false;

    uint8_t frame[KIVON_CONTROL_HOST_MAX_FRAME];
    const unsigned long frame_length =
        KivonFrame::Build(CONTROL_UNIT_ADDRESS, reinterpret_cast<uint8_t*>(command), command_length, frame);
    if (frame_length == 0)
        return false;
    const uint16_t cmd_id = command->body.cmd_id; // as on the wire
    const unsigned host_cmd_id = BigEndian(cmd_id);

    const unsigned int attempts = retries == 0 ? 1 : retries;
    unsigned int attempt = 0;
    bool busy_seen = false;
    std::chrono::steady_clock::time_point busy_since;
    for (;;)
    {
        switch (Attempt(frame, frame_length, timeout, cmd_id, response, response_length))
        {
        case ANSWERED: return true;
        case ERROR_STATUS: LogInfo("%s response ERROR [%u]", host_cmd_id); return false;
        case DISCONNECTED: return false;
        case NO_ANSWER:
            if (++attempt >= attempts)
                return false;
            break;
        case BUSY:
        {
            LogInfo("%s response BUSY [%u]", host_cmd_id);
            if (retries == 0)
                return false;
            const auto now = std::chrono::steady_clock::now();
            if (!busy_seen)
            {
                busy_seen = true;
                busy_since = now;
            }
            // A unit that never stops being busy must not hold every queued command forever.
            if (now - busy_since >= std::chrono::milliseconds(_Busy_Limit_Ms.load()))
            {
                LogInfo("%s command TIMEOUT [%u]", host_cmd_id);
                return false;
            }
            boost::this_thread::sleep_for(boost::chrono::milliseconds(_Busy_Pause_Ms.load()));
            boost::this_thread::interruption_point();
            attempt = 0;
            break;
        }
        }
    }
}

KivonControlHost::ATTEMPT KivonControlHost::Attempt(const uint8_t* frame, unsigned long frame_length, long timeout,
                                                    uint16_t cmd_id, KIVON_CONTROL_HOST_RESPONSE* response,
                                                    unsigned long* response_length)
{
    const auto start = std::chrono::steady_clock::now();
    _Network_Interface->Flush();
    const bool written = _Network_Interface->WriteData(frame, frame_length);
    if (!_Network_Interface->Connected())
        return DISCONNECTED;
    if (!written)
    {
        // Nothing went out, so nothing will answer: this attempt is over at once.
        LogInfo("%s command NOT SENT [%u]", BigEndian(cmd_id));
        return NO_ANSWER;
    }

    uint8_t* content = reinterpret_cast<uint8_t*>(response);
    KivonFrameReceiver receiver(content);
    unsigned reads_since_clock = 0;
    for (;;)
    {
        uint8_t byte;
        // Bytes already waiting are taken without looking at the clock, but only for a while:
        // the attempt's time bounds it even while bytes keep coming that make no valid reply.
        bool received = ++reads_since_clock < CLOCK_CHECK_INTERVAL && _Network_Interface->ReadByte(&byte, 0);
        if (!received)
        {
            reads_since_clock = 0;
            const long elapsed = static_cast<long>(
                std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
                    .count());
            const long remaining = timeout > elapsed ? timeout - elapsed : 0;
            received = elapsed <= timeout && _Network_Interface->ReadByte(&byte, remaining);
        }
        if (!received)
        {
            LogInfo("%s command TIMEOUT [%u]", BigEndian(cmd_id));
            return NO_ANSWER;
        }
        if (!receiver.Push(byte))
            continue;

        const unsigned long count = receiver.Count();
        const KivonFrame::CONTENT_CHECK check = KivonFrame::Check(content, count);
        if (check == KivonFrame::CONTENT_TOO_SHORT)
        {
            if (QsLogging::Logger::instance().loggingLevel() <= QsLogging::LevelInfo)
            {
                QLOG_INFO() << _Network_Interface->GetDeviceString().c_str()
                            << " response < KIVON_CONTROL_HOST_MIN_PACKET_LEGNTH";
            }
            continue;
        }
        if (check != KivonFrame::CONTENT_OK || response->cmd_id != cmd_id)
            continue; // not our reply: keep listening within this attempt

        const unsigned long body_length = count - 4;
        if (body_length != BODY_HEADER + 1)
        {
            *response_length = body_length;
            return ANSWERED;
        }
        return response->data[0] == KIVON_CONTROL_HOST_BUSY_STATUS ? BUSY : ERROR_STATUS;
    }
}

bool KivonControlHost::Fail()
{
    _Network_Interface->Disconnect();
    return false;
}

bool KivonControlHost::HostCommand(KIVON_CONTROL_HOST_COMMAND* command, uint16_t cmd_id, unsigned long data_length,
                                   long timeout, KIVON_CONTROL_HOST_RESPONSE* response, unsigned long* response_length)
{
    CASSERT(_Init);
    if (!_Init)
        return false;
    command->body.cmd_id = BigEndian(cmd_id);
    return Transaction(command, BODY_HEADER + data_length, timeout, response, response_length,
                       static_cast<unsigned int>(_Retries), false);
}

bool KivonControlHost::GetNodesNumber(unsigned long subnet, unsigned long* number)
{
    CASSERT(number != NULL);
    KIVON_CONTROL_HOST_COMMAND command;
    KIVON_CONTROL_HOST_RESPONSE response;
    unsigned long length = 0;
    command.body.subnet.subnet = static_cast<uint8_t>(subnet);
    if (number == NULL ||
        !HostCommand(&command, KIVON_CONTROL_HOST_GET_NODES_NUMBER_CMD_ID, 1, _Timeout, &response, &length))
        return _Init ? Fail() : false;
    if (length != 5 || response.data[0] != static_cast<uint8_t>(subnet))
        return Fail();
    *number = response.data[2];
    return true;
}

bool KivonControlHost::GetSubnetStatus(unsigned long subnet, KIVON_CONTROL_HOST_SUBNET_STATUS_LIST* status_list,
                                       unsigned long* status_list_length)
{
    CASSERT(status_list != NULL);
    CASSERT(status_list_length != NULL);
    KIVON_CONTROL_HOST_COMMAND command;
    KIVON_CONTROL_HOST_RESPONSE response;
    unsigned long length = 0;
    command.body.subnet.subnet = static_cast<uint8_t>(subnet);
    if (status_list == NULL || status_list_length == NULL ||
        !HostCommand(&command, KIVON_CONTROL_HOST_GET_SUBNET_STATUS_CMD_ID, 1, _Timeout, &response, &length))
        return _Init ? Fail() : false;
    if (length < 4)
        return Fail();
    std::memcpy(status_list->data, response.data, length - BODY_HEADER);
    *status_list_length = length;
    return true;
}

bool KivonControlHost::GetRegisteringStatus(KIVON_CONTROL_HOST_REGISTERING_STATUS* status)
{
    CASSERT(status != NULL);
    KIVON_CONTROL_HOST_COMMAND command;
    KIVON_CONTROL_HOST_RESPONSE response;
    unsigned long length = 0;
    if (status == NULL ||
        !HostCommand(&command, KIVON_CONTROL_HOST_GET_REGISTERING_STATUS_CMD_ID, 0, _Timeout, &response, &length))
        return _Init ? Fail() : false;
    if (length != 4)
        return Fail();
    *status = LittleEndianWord(response.data);
    return true;
}

bool KivonControlHost::GetFirmwareVersion(unsigned short* firmware_version)
{
    CASSERT(firmware_version != NULL);
    KIVON_CONTROL_HOST_COMMAND command;
    KIVON_CONTROL_HOST_RESPONSE response;
    unsigned long length = 0;
    if (firmware_version == NULL ||
        !HostCommand(&command, KIVON_CONTROL_HOST_GET_FIRMWARE_VERSION_CMD_ID, 0, _Timeout, &response, &length))
        return _Init ? Fail() : false;
    if (length != 4)
        return Fail();
    *firmware_version = LittleEndianWord(response.data);
    return true;
}

bool KivonControlHost::SystemRestart()
{
    KIVON_CONTROL_HOST_COMMAND command;
    KIVON_CONTROL_HOST_RESPONSE response;
    unsigned long length = 0;
    if (!HostCommand(&command, KIVON_CONTROL_HOST_SYSTEM_RESTART_CMD_ID, 0, _Timeout, &response, &length))
        return _Init ? Fail() : false;
    return length == BODY_HEADER ? true : Fail();
}

bool KivonControlHost::UdpStream(bool start)
{
    KIVON_CONTROL_HOST_COMMAND command;
    KIVON_CONTROL_HOST_RESPONSE response;
    unsigned long length = 0;
    command.body.udp_stream.start = start ? 1 : 0;
    if (!HostCommand(&command, KIVON_CONTROL_HOST_UDP_STREAM_CMD_ID, 1, _Timeout, &response, &length))
        return _Init ? Fail() : false;
    return length == BODY_HEADER ? true : Fail();
}

bool KivonControlHost::TcpKeepAlive()
{
    KIVON_CONTROL_HOST_COMMAND command;
    KIVON_CONTROL_HOST_RESPONSE response;
    unsigned long length = 0;
    if (!HostCommand(&command, KIVON_CONTROL_HOST_TCP_KEEP_ALIVE_CMD_ID, 0, _Timeout, &response, &length))
        return _Init ? Fail() : false;
    return length == BODY_HEADER ? true : Fail();
}

bool KivonControlHost::SetSystemParameters(unsigned char version,
                                           const KIVON_CONTROL_HOST_SYSTEM_PARAMETERS* parameters)
{
    CASSERT(parameters != NULL);
    if (parameters == NULL)
        return false;
    const unsigned long size = version < KIVON_CONTROL_HOST_LONG_PARAMETERS_VERSION
                                   ? KIVON_CONTROL_HOST_SHORT_PARAMETERS_SIZE
                                   : KIVON_CONTROL_HOST_LONG_PARAMETERS_SIZE;
    KIVON_CONTROL_HOST_SYSTEM_PARAMETERS sent = *parameters;
    std::memset(sent.reserved, 0, sizeof(sent.reserved));
    KIVON_CONTROL_HOST_COMMAND command;
    KIVON_CONTROL_HOST_RESPONSE response;
    unsigned long length = 0;
    std::memcpy(command.body.system_parameters.parameters, &sent, size);
    if (!HostCommand(&command, KIVON_CONTROL_HOST_SET_SYSTEM_PARAMETERS_CMD_ID, size, LONG_COMMAND_TIMEOUT_MS,
                     &response, &length))
        return _Init ? Fail() : false;
    return length == BODY_HEADER ? true : Fail();
}

bool KivonControlHost::GetSystemParameters(unsigned char version, KIVON_CONTROL_HOST_SYSTEM_PARAMETERS* parameters)
{
    CASSERT(parameters != NULL);
    const unsigned long size = version < KIVON_CONTROL_HOST_LONG_PARAMETERS_VERSION
                                   ? KIVON_CONTROL_HOST_SHORT_PARAMETERS_SIZE
                                   : KIVON_CONTROL_HOST_LONG_PARAMETERS_SIZE;
    KIVON_CONTROL_HOST_COMMAND command;
    KIVON_CONTROL_HOST_RESPONSE response;
    unsigned long length = 0;
    if (parameters == NULL ||
        !HostCommand(&command, KIVON_CONTROL_HOST_GET_SYSTEM_PARAMETERS_CMD_ID, 0, _Timeout, &response, &length))
        return _Init ? Fail() : false;
    if (length != BODY_HEADER + size)
        return Fail();
    std::memcpy(parameters, response.data, size);
    return true;
}

bool KivonControlHost::Identify()
{
    KIVON_CONTROL_HOST_COMMAND command;
    KIVON_CONTROL_HOST_RESPONSE response;
    unsigned long length = 0;
    if (!HostCommand(&command, KIVON_CONTROL_HOST_IDENTIFY_CMD_ID, 0, _Timeout, &response, &length))
        return _Init ? Fail() : false;
    return length == BODY_HEADER ? true : Fail();
}

bool KivonControlHost::SetRouterName(const char* name)
{
    CASSERT(name != NULL);
    if (name == NULL)
        return false;
    KIVON_CONTROL_HOST_COMMAND command;
    KIVON_CONTROL_HOST_RESPONSE response;
    unsigned long length = 0;
    std::memset(command.body.router_name.name, 0, KIVON_CONTROL_HOST_ROUTER_NAME_SIZE);
    std::strncpy(command.body.router_name.name, name, KIVON_CONTROL_HOST_ROUTER_NAME_SIZE - 1);
    if (!HostCommand(&command, KIVON_CONTROL_HOST_SET_ROUTER_NAME_CMD_ID, KIVON_CONTROL_HOST_ROUTER_NAME_SIZE,
                     LONG_COMMAND_TIMEOUT_MS, &response, &length))
        return _Init ? Fail() : false;
    return length == BODY_HEADER ? true : Fail();
}

bool KivonControlHost::GetRouterName(char* name, unsigned long size)
{
    CASSERT(name != NULL);
    KIVON_CONTROL_HOST_COMMAND command;
    KIVON_CONTROL_HOST_RESPONSE response;
    unsigned long length = 0;
    if (name == NULL ||
        !HostCommand(&command, KIVON_CONTROL_HOST_GET_ROUTER_NAME_CMD_ID, 0, _Timeout, &response, &length))
        return _Init ? Fail() : false;
    if (length != BODY_HEADER + KIVON_CONTROL_HOST_ROUTER_NAME_SIZE)
        return Fail();
    if (size > 0)
    {
        std::memset(name, 0, size);
        const unsigned long limit =
            size - 1 < KIVON_CONTROL_HOST_ROUTER_NAME_SIZE ? size - 1 : KIVON_CONTROL_HOST_ROUTER_NAME_SIZE;
        std::strncpy(name, reinterpret_cast<const char*>(response.data), limit);
    }
    return true;
}

bool KivonControlHost::SetBandwidth(unsigned char value)
{
    KIVON_CONTROL_HOST_COMMAND command;
    KIVON_CONTROL_HOST_RESPONSE response;
    unsigned long length = 0;
    command.body.bandwidth.value = value;
    if (!HostCommand(&command, KIVON_CONTROL_HOST_SET_BANDWIDTH_CMD_ID, 1, _Timeout, &response, &length))
        return _Init ? Fail() : false;
    return length == BODY_HEADER ? true : Fail();
}

bool KivonControlHost::SafeBridge(unsigned long subnet, unsigned long slave, long timeout, unsigned short slave_cmd_id,
                                  const void* slave_cmd_data, unsigned long slave_cmd_data_length,
                                  unsigned short* slave_rsp_id, void* slave_rsp_data, unsigned long slave_rsp_data_size,
                                  unsigned long* slave_rsp_data_length)
{
    CASSERT(_Init);
    CASSERT(slave_rsp_id != NULL);
    CASSERT(slave_rsp_data != NULL);
    CASSERT(slave_rsp_data_length != NULL);
    if (slave_cmd_data_length != 0)
    {
        CASSERT(slave_cmd_data != NULL);
        CASSERT(slave_cmd_data_length <= KIVON_CONTROL_HOST_SAFE_BRIDGE_MAX_LENGTH);
    }
    if (!_Init || slave_rsp_id == NULL || slave_rsp_data == NULL || slave_rsp_data_length == NULL ||
        (slave_cmd_data_length != 0 &&
         (slave_cmd_data == NULL || slave_cmd_data_length > KIVON_CONTROL_HOST_SAFE_BRIDGE_MAX_LENGTH)))
        return false;

    // The unit waits for the slave in units of 100 ms, at least one; the frame waits 200 ms more.
    const long slave_timeout = timeout < 101 ? 100 : timeout;
    KIVON_CONTROL_HOST_COMMAND command;
    command.body.cmd_id = BigEndian(KIVON_CONTROL_HOST_SAFE_BRIDGE_CMD_ID);
    command.body.safe_bridge.subnet = static_cast<uint8_t>(subnet);
    command.body.safe_bridge.slave = static_cast<uint8_t>(slave);
    command.body.safe_bridge.timeout = static_cast<uint8_t>((slave_timeout / 100) & 0xFF);
    command.body.safe_bridge.cmd_id[0] = static_cast<uint8_t>(slave_cmd_id >> 8);
    command.body.safe_bridge.cmd_id[1] = static_cast<uint8_t>(slave_cmd_id & 0xFF);
    if (slave_cmd_data_length != 0)
        std::memcpy(command.body.safe_bridge.data, slave_cmd_data, slave_cmd_data_length);

    KIVON_CONTROL_HOST_RESPONSE response;
    unsigned long length = 0;
    if (!Transaction(&command, BODY_HEADER + SAFE_BRIDGE_HEADER + slave_cmd_data_length,
                     slave_timeout + SAFE_BRIDGE_EXTRA_MS, &response, &length, SAFE_BRIDGE_ATTEMPTS, false))
        return false;
    if (length < BODY_HEADER + SAFE_BRIDGE_HEADER || response.data[0] != static_cast<uint8_t>(subnet) ||
        response.data[1] != static_cast<uint8_t>(slave))
        return false;
    const unsigned long data_length = response.data[2];
    // The announced length must be what arrived: never copy more, never accept less.
    if (length != BODY_HEADER + SAFE_BRIDGE_HEADER + data_length || data_length > slave_rsp_data_size)
    {
        LogInfo("%s SafeBridge reply length mismatch [%u]", static_cast<unsigned>(data_length));
        return false;
    }
    *slave_rsp_id = static_cast<unsigned short>((response.data[3] << 8) | response.data[4]);
    std::memcpy(slave_rsp_data, response.data + SAFE_BRIDGE_HEADER, data_length);
    *slave_rsp_data_length = data_length;
    return true;
}
