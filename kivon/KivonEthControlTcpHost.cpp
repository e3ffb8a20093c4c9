#include "kivon/KivonEthControlTcpHost.h"

#include "kivon/KivonEthControlUdpStatus.h"
#include "kivon/KivonLogText.h"
#include "kivon/KivonSafeBridgeRelay.h"

#include "QsLogging/QsLog.h"
#include "common/utils/DbgAssert.h"
#include "communication_data/KivonIdentityDescriptor.h"
#include "communication_data/KivonLinkDirectory.h"
#include "interface/IPv4.h"

#include <boost/bind/bind.hpp>
#include <boost/chrono.hpp>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>

namespace
{
constexpr KivonDeviceCommunication::RESULT RESULT_SUCCESS = KivonDeviceCommunication::SUCCESS;
constexpr KivonDeviceCommunication::RESULT RESULT_TIMEOUT = KivonDeviceCommunication::TIMEOUT;
constexpr KivonDeviceCommunication::RESULT RESULT_DEVICE_ERROR = KivonDeviceCommunication::DEVICE_ERROR;
// A discovery that found no device.
constexpr KivonDeviceCommunication::RESULT RESULT_NO_DEVICES = static_cast<KivonDeviceCommunication::RESULT>(3);

constexpr unsigned long ID_LENGTH = sizeof(uint16_t);
constexpr uint16_t IDENTIFY_DEVICE_CMD_ID = 0x0006;
constexpr unsigned long BANDWIDTH_BASE = 30000;
constexpr unsigned long BANDWIDTH_DIVIDER = 200;
constexpr KIVON_CONTROL_HOST_REGISTERING_STATUS REGISTERED_MASK = 0xAAAA;

// The name field of an identity block: up to its first zero byte, at most the whole field.
std::string IdentityName(const KIVON_IDENTITY_DESCRIPTOR& identity)
{
    const char* end = static_cast<const char*>(std::memchr(identity.name, 0, sizeof(identity.name)));
    return std::string(identity.name, end != nullptr ? end : identity.name + sizeof(identity.name));
}

long ElapsedMs(std::chrono::steady_clock::time_point since)
{
    return static_cast<long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - since).count());
}
}

const KivonEthControlTcpHost::COMMAND_HANDLER KivonEthControlTcpHost::_Command_Handler[KIVON_CONTROL_COMMANDS_NUMBER] =
    {
        {&KivonEthControlTcpHost::OfflineCommand, 2, 2},        {&KivonEthControlTcpHost::OnlineCommand, 2, 2},
        {&KivonEthControlTcpHost::DiscoverCommand, 2, 2},       {&KivonEthControlTcpHost::IdentifyCommand, 2, 2},
        {&KivonEthControlTcpHost::GetVersionCommand, 2, 4},     {&KivonEthControlTcpHost::GetParametersCommand, 2, 28},
        {&KivonEthControlTcpHost::SetParametersCommand, 28, 2}, {&KivonEthControlTcpHost::GetNameCommand, 2, 23},
        {&KivonEthControlTcpHost::SetNameCommand, 23, 2},
};

KivonEthControlTcpHost::KivonEthControlTcpHost(unsigned long control_unique_id, KIVON_CONTROL_MODEL model,
                                               STATE_CALLBACK offline_callback_, STATE_CALLBACK online_callback_,
                                               boost::shared_ptr<KivonEthControlUdpStatus> kivon_eth_udp_status,
                                               boost::shared_ptr<PingServiceInterface> ping_service,
                                               const KIVON_ETH_LINK_TIMING& timing)
    : _Control_Unique_Id(control_unique_id), offline_callback(std::move(offline_callback_)),
      online_callback(std::move(online_callback_)), _Model(model), _Tcp(AsyncTcpClient::FIFO_MODE),
      _Udp_Status(std::move(kivon_eth_udp_status)), _Connection(&KivonLinkDirectory::WakeUpResponses),
      _Control_Table(this, _Command_Handler, KIVON_CONTROL_COMMANDS_NUMBER),
      _Relay(boost::bind(&KivonEthControlTcpHost::RelayCommand, this, boost::placeholders::_1, boost::placeholders::_2,
                         boost::placeholders::_3, boost::placeholders::_4)),
      _Ping_Service(ping_service ? ping_service : boost::shared_ptr<PingServiceInterface>(new SystemPingService)),
      _Timing(timing)
{
    CASSERT(_Udp_Status != NULL);
    CASSERT(offline_callback != NULL);
    CASSERT(online_callback != NULL);
    CASSERT(control_unique_id != UNDEFINED_COMMUNICATION_UID);
}

KivonEthControlTcpHost::~KivonEthControlTcpHost()
{
    Close();
}

bool KivonEthControlTcpHost::Open(IP_v4 ip, unsigned short port)
{
    CASSERT(!_Init);
    if (_Init)
        return false;
    _Ip = ip;
    _Port = port;
    ClearDeviceLists();
    if (!_Tcp.Open(ip, port))
        return false;
    _Host.Initialize(&_Tcp, _Timing.host_retries, _Timing.host_timeout_ms);
    _Init = true;
    _Thread.reset(new boost::thread(&KivonEthControlTcpHost::WorkerThread, this));
    CASSERT(_Thread != NULL);
    return true;
}

void KivonEthControlTcpHost::Close()
{
    if (_Thread)
    {
        if (_Thread->get_id() == boost::this_thread::get_id())
        {
            CASSERT_REPORT(__FILE__, __LINE__, "_Thread->get_id() != boost::this_thread::get_id()");
            return;
        }
        // Every wait of the worker is bounded (transport time-outs, stop checks between queue
        // waits), so this join is too.
        _Thread->interrupt();
        _Thread->join();
        _Thread.reset();
    }
    if (_Tcp.Connected())
        _Tcp.Close();
    _Connected = false;
    _Status = ControlInterface::DISCONNECTED_STATUS;
}

bool KivonEthControlTcpHost::GetModel(KIVON_CONTROL_MODEL* model)
{
    CASSERT(model != NULL);
    if (model != nullptr)
        *model = _Model;
    return true;
}

unsigned long KivonEthControlTcpHost::GetSubnetNumber() const
{
    switch (_Model)
    {
    case KIVON_ETH_CONTROL_MODEL_8_SUBNETS: return 8;
    case KIVON_ETH_CONTROL_MODEL_57C: return 2;
    case KIVON_ETH_CONTROL_MODEL_ZKAVO_9: return 6;
    default: CASSERT_FALSE(); return 0;
    }
}

std::string KivonEthControlTcpHost::GetDeviceString()
{
    return _Tcp.GetDeviceString();
}

unsigned char KivonEthControlTcpHost::BandwidthValue(unsigned long long ticks)
{
    const unsigned long long t = ticks == 0 ? 1 : ticks;
    if (t > BANDWIDTH_BASE)
        return 0;
    return static_cast<unsigned char>((BANDWIDTH_BASE / t) / BANDWIDTH_DIVIDER);
}

unsigned char KivonEthControlTcpHost::GetBandwidthTicks() const
{
    return BandwidthValue(_Bandwidth_Ticks.load());
}

bool KivonEthControlTcpHost::PushCommand(const CommandInterface::COMMAND* command, unsigned long length)
{
    return _Connected && _Connection.PushCommand(command, length);
}

bool KivonEthControlTcpHost::PopResponse(ResponseInterface::RESPONSE* response, unsigned long* length)
{
    return _Connected && _Connection.PopResponse(response, length);
}

void KivonEthControlTcpHost::FlushCommands()
{
    _Connection.FlushCommands();
}

bool KivonEthControlTcpHost::CommandsPending()
{
    return _Connection.CommandsPending();
}

bool KivonEthControlTcpHost::GetDeviceDescriptorList(std::list<DeviceInfoBase::SERIAL_DEVICE_DESCRIPTOR>* list)
{
    CASSERT(_Init);
    CASSERT(_Thread != NULL);
    if (!_Connected)
        return false;
    CASSERT(list != NULL);
    CASSERT(_Status == ControlInterface::OFFLINE_STATUS);
    if (list == nullptr)
        return false;
    std::lock_guard<std::mutex> lock(_Table_Mutex);
    *list = _Device_Descriptor_List;
    _Device_Lookup_Table.clear();
    return true;
}

bool KivonEthControlTcpHost::SetDeviceLookupTable(
    const std::vector<SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD>* device_lookup_table)
{
    CASSERT(_Init);
    CASSERT(_Thread != NULL);
    if (!_Connected)
        return false;
    CASSERT(device_lookup_table != NULL);
    CASSERT(_Status == ControlInterface::OFFLINE_STATUS);
    if (device_lookup_table == nullptr)
        return false;
    std::vector<SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD> sorted(*device_lookup_table);
    std::sort(sorted.begin(), sorted.end(), LookupByUniqueId());
    std::lock_guard<std::mutex> lock(_Table_Mutex);
    _Device_Descriptor_List.clear();
    _Device_Lookup_Table.swap(sorted);
    return true;
}

bool KivonEthControlTcpHost::GetDeviceLookupTable(std::vector<SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD>* device_lookup_table)
{
    CASSERT(_Init);
    CASSERT(_Thread != NULL);
    if (!_Connected)
        return false;
    CASSERT(_Status == ControlInterface::OFFLINE_STATUS);
    CASSERT(device_lookup_table != NULL);
    if (device_lookup_table == nullptr)
        return false;
    std::lock_guard<std::mutex> lock(_Table_Mutex);
    *device_lookup_table = _Device_Lookup_Table;
    return true;
}

bool KivonEthControlTcpHost::SetDeviceSubnetCommChannel(const SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD* device)
{
    CASSERT(_Init);
    CASSERT(_Thread != NULL);
    CASSERT(device != NULL);
    if (device == nullptr)
        return false;
    std::lock_guard<std::mutex> lock(_Table_Mutex);
    _Subnet_Comm_Channel.assign(1, *device);
    return true;
}

bool KivonEthControlTcpHost::GetDeviceKivon(unsigned long unique_id,
                                            SerialDeviceInterface::ADDRESS_STRUCT* device_address,
                                            const std::vector<SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD>* device_lookup_table)
{
    return KivonSafeBridgeRelay::GetDeviceKivon(unique_id, device_address, device_lookup_table);
}

void KivonEthControlTcpHost::ClearDeviceLists()
{
    std::lock_guard<std::mutex> lock(_Table_Mutex);
    _Device_Descriptor_List.clear();
    _Device_Lookup_Table.clear();
}

void KivonEthControlTcpHost::Pause(long milliseconds)
{
    boost::this_thread::sleep_for(boost::chrono::milliseconds(milliseconds > 0 ? milliseconds : 0));
}

// ---- worker

void KivonEthControlTcpHost::WorkerThread()
{
    for (;;)
    {
        try
        {
            const bool connected = HandleKivonEthTcpHostConnect();
            _Connected = connected;
            if (connected)
            {
                _Nodes_Total = 0;
                _Bandwidth_Ticks = 0;
                HandleKivonEthTcpHostHandler();
                ClearDeviceLists();
                KIVON_LOG(QsLogging::LevelInfo, "Control unit %s:%u connection lost",
                          IPv4::GetInstance()->To_String(&_Ip).c_str(), static_cast<unsigned>(_Port));
            }
            _Connected = false;
            Pause(_Timing.reconnect_pause_ms);
            boost::this_thread::interruption_point();
        }
        catch (const boost::thread_interrupted&)
        {
            return;
        }
        catch (const std::exception& e)
        {
            CASSERT_EXCEPTION(e);
            _Connected = false;
            try
            {
                Pause(_Timing.reconnect_pause_ms);
            }
            catch (const boost::thread_interrupted&)
            {
                return;
            }
        }
    }
}

bool KivonEthControlTcpHost::TryToPing()
{
    CASSERT(_Init);
    if (_Ping_Service->ReachableAt(_Ip, _Port, _Timing.ping_timeout_ms, _Timing.ping_count))
        return true;
    KIVON_LOG(QsLogging::LevelTrace, "TryToPing unable to ping %s:%u", IPv4::GetInstance()->To_String(&_Ip).c_str(),
              static_cast<unsigned>(_Port));
    return false;
}

bool KivonEthControlTcpHost::HandleKivonEthTcpHostConnect()
{
    _Status = ControlInterface::DISCONNECTED_STATUS;
    if (!TryToPing())
        return false;
    const std::string address = IPv4::GetInstance()->To_String(&_Ip);
    KIVON_LOG(QsLogging::LevelTrace, "HandleKivonEthTcpHost try to connect to %s:%u", address.c_str(),
              static_cast<unsigned>(_Port));
    if (!_Tcp.Connect())
    {
        _Tcp.Disconnect();
        return false;
    }
    if (!OpenConnection())
    {
        _Tcp.Disconnect();
        return false;
    }
    KIVON_LOG(QsLogging::LevelTrace, "HandleKivonEthTcpHost connected to %s:%u", address.c_str(),
              static_cast<unsigned>(_Port));
    ClearDeviceLists();
    // Records queued while the unit was away are dropped, not sent late.
    _Connection.FlushCommands();
    KIVON_LOG(QsLogging::LevelInfo, "Control unit %s:%u \"%s\" firmware %u connected", address.c_str(),
              static_cast<unsigned>(_Port), KivonLogText::WithoutControlCharacters(_Router_Name).c_str(),
              static_cast<unsigned>(_Firmware_Version));
    return true;
}

bool KivonEthControlTcpHost::OpenConnection()
{
    if (!_Host.GetFirmwareVersion(&_Firmware_Version))
        return false;
    if (!_Tcp.GetDeviceDescritor(&_Network_Device_Descriptor))
        return false;
    if (_Network_Device_Descriptor.type != NetworkInterface::KIVON_ETH_CONTROL_TYPE)
    {
        CASSERT_REPORT(__FILE__, __LINE__,
                       "_Network_Device_Descriptor.type == NetworkInterface::KIVON_ETH_CONTROL_TYPE");
        return false;
    }

    char name[KIVON_CONTROL_NAME_SIZE] = {};
    if (!_Host.GetRouterName(name, sizeof(name)))
        return false;
    _Router_Name = name;

    KIVON_CONTROL_HOST_SYSTEM_PARAMETERS parameters{};
    bool read_dhcp = true;
    switch (_Model)
    {
    case KIVON_ETH_CONTROL_MODEL_8_SUBNETS:
        if (!_Host.GetSystemParameters(static_cast<unsigned char>(_Firmware_Version & 0xFF), &parameters))
            return false;
        read_dhcp = _Firmware_Version > 12;
        break;
    case KIVON_ETH_CONTROL_MODEL_57C:
    case KIVON_ETH_CONTROL_MODEL_ZKAVO_9:
        if (!_Host.GetSystemParameters(KIVON_CONTROL_HOST_LONG_PARAMETERS_VERSION, &parameters))
            return false;
        break;
    default: CASSERT_FALSE(); return true;
    }
    _Parameters.mac = parameters.mac;
    _Parameters.ip = parameters.ip;
    _Parameters.subnet_mask = parameters.subnet_mask;
    _Parameters.default_gateway = parameters.default_gateway;
    _Parameters.tcp_commands_port = parameters.tcp_commands_port;
    _Parameters.udp_stream_port = parameters.udp_stream_port;
    _Parameters.udp_discover_port = parameters.udp_discover_port;
    _Parameters.dhcp_enable = read_dhcp && (parameters.dhcp_enable & 1) != 0;
    return true;
}

void KivonEthControlTcpHost::HandleKivonEthTcpHostHandler()
{
    _Status = ControlInterface::OFFLINE_STATUS;
    for (;;)
    {
        boost::this_thread::interruption_point();
        if (!_Host.Connected())
        {
            _Tcp.Disconnect();
            if (!TryToPing() || !_Tcp.Connect())
                return;
            continue;
        }
        switch (_Status.load())
        {
        case ControlInterface::ONLINE_STATUS:
            if (online_callback)
                online_callback(_Control_Unique_Id);
            Online();
            break;
        case ControlInterface::OFFLINE_STATUS:
            if (offline_callback)
                offline_callback(_Control_Unique_Id);
            Offline();
            break;
        default: CASSERT_FALSE(); return;
        }
    }
}

void KivonEthControlTcpHost::Offline()
{
    bool channel = false;
    {
        std::lock_guard<std::mutex> lock(_Table_Mutex);
        channel = !_Subnet_Comm_Channel.empty();
    }
    if (channel)
    {
        _Host.SetBandwidth(GetBandwidthTicks());
        _Host.UdpStream(true);
    }

    auto mark = std::chrono::steady_clock::now();
    while (_Host.Connected() && _Status == ControlInterface::OFFLINE_STATUS)
    {
        boost::this_thread::interruption_point();
        long timeout = _Timing.keep_alive_period_ms;
        const long elapsed = ElapsedMs(mark);
        if (elapsed >= _Timing.keep_alive_period_ms)
        {
            mark = std::chrono::steady_clock::now();
            _Host.TcpKeepAlive();
        }
        else
        {
            timeout = _Timing.keep_alive_period_ms - elapsed;
        }
        if (_Host.Connected())
            PollQueue(timeout);
    }

    {
        std::lock_guard<std::mutex> lock(_Table_Mutex);
        channel = !_Subnet_Comm_Channel.empty();
    }
    if (channel)
        _Host.UdpStream(false);
}

void KivonEthControlTcpHost::Online()
{
    unsigned char bandwidth = GetBandwidthTicks();
    _Host.SetBandwidth(bandwidth);
    _Host.UdpStream(true);

    auto mark = std::chrono::steady_clock::now();
    while (_Host.Connected() && _Status == ControlInterface::ONLINE_STATUS)
    {
        boost::this_thread::interruption_point();
        long timeout = _Timing.keep_alive_period_ms;
        const long elapsed = ElapsedMs(mark);
        if (elapsed >= _Timing.keep_alive_period_ms)
        {
            mark = std::chrono::steady_clock::now();
            const unsigned char value = GetBandwidthTicks();
            if (_Udp_Status->IsRunning(_Ip))
            {
                _Host.TcpKeepAlive();
                if (value != bandwidth)
                    _Host.SetBandwidth(value);
            }
            else
            {
                // The stream went silent: ask for it again.
                _Host.SetBandwidth(value);
                _Host.UdpStream(true);
            }
            bandwidth = value;
        }
        else
        {
            timeout = _Timing.keep_alive_period_ms - elapsed;
        }
        if (_Host.Connected())
            PollQueue(timeout);
    }
    _Host.UdpStream(false);
}

void KivonEthControlTcpHost::PollQueue(long timeout_ms)
{
    // The wait is cut short so that a stop is seen soon; the calling loop comes back for the rest.
    const long slice = std::max(1L, _Timing.stop_check_ms);
    _Connection.PollQueue(std::max(0L, std::min(timeout_ms, slice)), _Control_Table, _Relay);
}

KivonEthControlTcpHost::RESULT KivonEthControlTcpHost::RelayCommand(const CommandInterface::COMMAND& command,
                                                                    unsigned long command_payload_length,
                                                                    ResponseInterface::RESPONSE_PAYLOAD* reply,
                                                                    unsigned long* reply_length)
{
    SerialDeviceInterface::ADDRESS_STRUCT address;
    bool device_found = false;
    {
        std::lock_guard<std::mutex> lock(_Table_Mutex);
        device_found = KivonSafeBridgeRelay::FindRelayAddress(command.header.communication_uid, _Device_Lookup_Table,
                                                              _Subnet_Comm_Channel, &address);
    }
    if (!device_found)
    {
        reply->rsp_id = command.payload.cmd_id;
        *reply_length = ID_LENGTH;
        return RESULT_DEVICE_ERROR;
    }
    return KivonSafeBridgeRelay::Relay(_Host, address, command, command_payload_length, reply, reply_length,
                                       QLOG_MODULE_NAME());
}

// ---- control commands

KivonEthControlTcpHost::RESULT KivonEthControlTcpHost::OfflineCommand(const KIVON_CONTROL_COMMANDS* command,
                                                                      KIVON_CONTROL_COMMANDS* response,
                                                                      unsigned long* response_length)
{
    response->cmd_id = command->cmd_id;
    *response_length = ID_LENGTH;
    _Status = ControlInterface::OFFLINE_STATUS;
    return RESULT_SUCCESS;
}

KivonEthControlTcpHost::RESULT KivonEthControlTcpHost::OnlineCommand(const KIVON_CONTROL_COMMANDS* command,
                                                                     KIVON_CONTROL_COMMANDS* response,
                                                                     unsigned long* response_length)
{
    response->cmd_id = command->cmd_id;
    *response_length = ID_LENGTH;
    bool empty = true;
    {
        std::lock_guard<std::mutex> lock(_Table_Mutex);
        empty = _Device_Lookup_Table.empty();
    }
    if (empty)
        return RESULT_DEVICE_ERROR;
    _Status = ControlInterface::ONLINE_STATUS;
    return RESULT_SUCCESS;
}

bool KivonEthControlTcpHost::WaitRegistering()
{
    const auto start = std::chrono::steady_clock::now();
    for (;;)
    {
        KIVON_CONTROL_HOST_REGISTERING_STATUS status = 0;
        if (!_Host.GetRegisteringStatus(&status))
            return false;
        _Registering_Status = status;
        // Every subnet's state has its high bit set once the subnet has registered.
        if ((status & REGISTERED_MASK) == REGISTERED_MASK)
            return true;
        if (ElapsedMs(start) >= _Timing.registering_limit_ms)
        {
            KIVON_LOG(QsLogging::LevelError, "DiscoverCommand %s:%u subnets still registering after %ld ms (%04X)",
                      IPv4::GetInstance()->To_String(&_Ip).c_str(), static_cast<unsigned>(_Port),
                      _Timing.registering_limit_ms, static_cast<unsigned>(status));
            return false;
        }
        Pause(_Timing.registering_poll_ms);
    }
}

KivonEthControlTcpHost::RESULT KivonEthControlTcpHost::DiscoverCommand(const KIVON_CONTROL_COMMANDS* command,
                                                                       KIVON_CONTROL_COMMANDS* response,
                                                                       unsigned long* response_length)
{
    response->cmd_id = command->cmd_id;
    *response_length = ID_LENGTH;
    ClearDeviceLists();
    CASSERT(_Status == ControlInterface::OFFLINE_STATUS);

    if (!_Host.SystemRestart())
        return RESULT_TIMEOUT;
    Pause(_Timing.restart_settle_ms);
    if (!WaitRegistering())
        return RESULT_TIMEOUT;

    _Nodes_Total = 0;
    unsigned long long ticks = 0;
    const unsigned long subnets =
        std::min<unsigned long>(GetSubnetNumber(), sizeof(_Nodes_Number) / sizeof(_Nodes_Number[0]));
    for (unsigned long subnet = 0; subnet < subnets; ++subnet)
    {
        unsigned long nodes = 0;
        if (!_Host.GetNodesNumber(subnet, &nodes))
            return RESULT_TIMEOUT;
        _Nodes_Number[subnet] = nodes;
        _Nodes_Total += nodes;
        ticks += (nodes + 3) / 4;
    }
    _Bandwidth_Ticks = ticks;
    if (_Nodes_Total == 0)
        return RESULT_NO_DEVICES;

    std::list<DeviceInfoBase::SERIAL_DEVICE_DESCRIPTOR> found;
    for (unsigned long subnet = 0; subnet < subnets; ++subnet)
    {
        for (unsigned long slave = 1; slave <= _Nodes_Number[subnet]; ++slave)
        {
            boost::this_thread::interruption_point();
            uint8_t identity[sizeof(KIVON_IDENTITY_DESCRIPTOR)];
            unsigned short rsp_id = 0;
            unsigned long length = 0;
            if (!_Host.SafeBridge(subnet, slave, _Timing.discover_bridge_timeout_ms, IDENTIFY_DEVICE_CMD_ID, nullptr, 0,
                                  &rsp_id, identity, sizeof(identity), &length) ||
                length != sizeof(identity))
                continue;
            DeviceInfoBase::SERIAL_DEVICE_DESCRIPTOR descriptor;
            descriptor.address.subnet_id = subnet;
            descriptor.address.slave_id = slave;
            std::memcpy(&descriptor.identity, identity, sizeof(identity));
            found.push_back(descriptor);
            KIVON_LOG(QsLogging::LevelInfo, "DiscoverCommand %s device %lu %lu \"%s\" product %u",
                      IPv4::GetInstance()->To_String(&_Ip).c_str(), subnet, slave,
                      KivonLogText::WithoutControlCharacters(IdentityName(descriptor.identity)).c_str(),
                      static_cast<unsigned>(descriptor.identity.ProductValue()));
        }
    }
    std::lock_guard<std::mutex> lock(_Table_Mutex);
    _Device_Descriptor_List.swap(found);
    return RESULT_SUCCESS;
}

KivonEthControlTcpHost::RESULT KivonEthControlTcpHost::IdentifyCommand(const KIVON_CONTROL_COMMANDS* command,
                                                                       KIVON_CONTROL_COMMANDS* response,
                                                                       unsigned long* response_length)
{
    response->cmd_id = command->cmd_id;
    *response_length = ID_LENGTH;
    return _Host.Identify() ? RESULT_SUCCESS : RESULT_TIMEOUT;
}

KivonEthControlTcpHost::RESULT KivonEthControlTcpHost::GetVersionCommand(const KIVON_CONTROL_COMMANDS* command,
                                                                         KIVON_CONTROL_COMMANDS* response,
                                                                         unsigned long* response_length)
{
    response->cmd_id = command->cmd_id;
    response->version = _Firmware_Version;
    *response_length = ID_LENGTH + sizeof(response->version);
    return RESULT_SUCCESS;
}

KivonEthControlTcpHost::RESULT KivonEthControlTcpHost::GetParametersCommand(const KIVON_CONTROL_COMMANDS* command,
                                                                            KIVON_CONTROL_COMMANDS* response,
                                                                            unsigned long* response_length)
{
    response->cmd_id = command->cmd_id;
    KIVON_CONTROL_PARAMETERS& parameters = response->parameters;
    parameters.mac = _Parameters.mac;
    parameters.ip = _Parameters.ip;
    parameters.subnet_mask = _Parameters.subnet_mask;
    parameters.default_gateway = _Parameters.default_gateway;
    parameters.tcp_commands_port = _Parameters.tcp_commands_port;
    parameters.udp_stream_port = _Parameters.udp_stream_port;
    parameters.udp_discover_port = _Parameters.udp_discover_port;
    parameters.dhcp_enable = _Parameters.dhcp_enable ? 1 : 0;
    *response_length = ID_LENGTH + sizeof(KIVON_CONTROL_PARAMETERS);
    return RESULT_SUCCESS;
}

KivonEthControlTcpHost::RESULT KivonEthControlTcpHost::SetParametersCommand(const KIVON_CONTROL_COMMANDS* command,
                                                                            KIVON_CONTROL_COMMANDS* response,
                                                                            unsigned long* response_length)
{
    response->cmd_id = command->cmd_id;
    *response_length = ID_LENGTH;
    const KIVON_CONTROL_PARAMETERS& request = command->parameters;
    const bool dhcp_enable = (request.dhcp_enable & 1) != 0; // bit 0 of byte 26

    KIVON_CONTROL_HOST_SYSTEM_PARAMETERS parameters{};
    parameters.mac = request.mac;
    parameters.ip = request.ip;
    parameters.subnet_mask = request.subnet_mask;
    parameters.default_gateway = request.default_gateway;
    parameters.tcp_commands_port = request.tcp_commands_port;
    parameters.udp_stream_port = request.udp_stream_port;
    parameters.udp_discover_port = request.udp_discover_port;
    parameters.dhcp_enable = (_Firmware_Version > 12 && dhcp_enable) ? 1 : 0;
    if (!_Host.SetSystemParameters(static_cast<unsigned char>(_Firmware_Version & 0xFF), &parameters))
        return RESULT_TIMEOUT;

    _Parameters.mac = request.mac;
    _Parameters.ip = request.ip;
    _Parameters.subnet_mask = request.subnet_mask;
    _Parameters.default_gateway = request.default_gateway;
    _Parameters.tcp_commands_port = request.tcp_commands_port;
    _Parameters.udp_stream_port = request.udp_stream_port;
    _Parameters.udp_discover_port = request.udp_discover_port;
    _Parameters.dhcp_enable = dhcp_enable;
    return RESULT_SUCCESS;
}

KivonEthControlTcpHost::RESULT KivonEthControlTcpHost::GetNameCommand(const KIVON_CONTROL_COMMANDS* command,
                                                                      KIVON_CONTROL_COMMANDS* response,
                                                                      unsigned long* response_length)
{
    response->cmd_id = command->cmd_id;
    std::memset(response->name, 0, sizeof(response->name));
    std::memcpy(response->name, _Router_Name.c_str(),
                std::min<size_t>(_Router_Name.size(), sizeof(response->name) - 1));
    *response_length = ID_LENGTH + sizeof(response->name);
    return RESULT_SUCCESS;
}

KivonEthControlTcpHost::RESULT KivonEthControlTcpHost::SetNameCommand(const KIVON_CONTROL_COMMANDS* command,
                                                                      KIVON_CONTROL_COMMANDS* response,
                                                                      unsigned long* response_length)
{
    response->cmd_id = command->cmd_id;
    *response_length = ID_LENGTH;
    char name[KIVON_CONTROL_NAME_SIZE] = {};
    std::memcpy(name, command->name, sizeof(name) - 1);
    if (!_Host.SetRouterName(name))
        return RESULT_TIMEOUT;
    _Router_Name = name;
    KIVON_LOG(QsLogging::LevelInfo, "Control unit %s:%u renamed \"%s\"", IPv4::GetInstance()->To_String(&_Ip).c_str(),
              static_cast<unsigned>(_Port), KivonLogText::WithoutControlCharacters(_Router_Name).c_str());
    return RESULT_SUCCESS;
}
