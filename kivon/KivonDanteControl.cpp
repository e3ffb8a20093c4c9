#include "kivon/KivonDanteControl.h"

#include "dante/DanteConMonHost.h"
#include "dante/DanteNetworkDiscover.h"
#include "kivon/KivonDanteDeviceIdentify.h"

#include "QsLogging/QsLog.h"
#include "common/utils/DbgAssert.h"
#include "communication_data/CommunicationData.h"
#include "communication_data/DeviceInfoKivonDanteControl.h"
#include "main/src/CommandResponseTask.h"
#include "main/src/DanteDeviceDataTask.h"

#include <boost/bind/bind.hpp>

#include <algorithm>
#include <chrono>
#include <cstring>

namespace
{
constexpr unsigned long COMMAND_HEADER_SIZE = sizeof(CommandInterface::COMMAND_HEADER);
constexpr unsigned long RESPONSE_HEADER_SIZE = sizeof(ResponseInterface::RESPONSE_HEADER);
constexpr unsigned int QUEUE_OPTIONS = FifoBase::OPTION_MULTI_THREADING;
// The result of a Discover that identified no device.
constexpr KivonDeviceCommunication::RESULT NOTHING_FOUND = static_cast<KivonDeviceCommunication::RESULT>(3);
}

const KivonDanteControl::COMMAND_HANDLER KivonDanteControl::_Command_Handler[KIVON_CONTROL_COMMANDS_NUMBER] = {
    {&KivonDanteControl::OfflineCommand, 2, 2},        {&KivonDanteControl::OnlineCommand, 2, 2},
    {&KivonDanteControl::DiscoverCommand, 2, 2},       {&KivonDanteControl::IdentifyCommand, 2, 2},
    {&KivonDanteControl::GetVersionCommand, 2, 4},     {&KivonDanteControl::GetParametersCommand, 2, 28},
    {&KivonDanteControl::SetParametersCommand, 28, 2}, {&KivonDanteControl::GetNameCommand, 2, 23},
    {&KivonDanteControl::SetNameCommand, 23, 2},
};

KivonDanteControl* KivonDanteControl::GetInstance()
{
    static KivonDanteControl instance;
    return &instance;
}

KivonDanteControl::KivonDanteControl(const KIVON_DANTE_LINK_TIMING& timing, DanteNetworkDiscover* discover,
                                     DanteConMonHost* conmon)
    : _Timing(timing), _Discover(discover != nullptr ? discover : DanteNetworkDiscover::GetInstance()),
      _ConMon(conmon != nullptr ? conmon : DanteConMonHost::GetInstance())
{
    // Control and device responses come from two threads; commands from any sender's.
    _Command_Queue.Initialize(COMMAND_QUEUE_MIN_SIZE, COMMAND_QUEUE_MAX_SIZE, QUEUE_OPTIONS,
                              boost::bind(&KivonDanteControl::ControlWakeUpTask, this));
    _Response_Queue.Initialize(RESPONSE_QUEUE_MIN_SIZE, RESPONSE_QUEUE_MAX_SIZE, QUEUE_OPTIONS,
                               boost::bind(&KivonDanteControl::WakeUpCommandResponseTask, this));
    _Dante_Data_Queue.Initialize(DANTE_DATA_QUEUE_MIN_SIZE, DANTE_DATA_QUEUE_MAX_SIZE, QUEUE_OPTIONS,
                                 boost::bind(&KivonDanteControl::WakeUpDanteDeviceDataTask, this));
    _Poll_Position = _Dante_Device_Table.end();
    // Made before the link, the tasks it wakes are gone only after it at process exit.
    CCommandResponseTask::GetInstance();
    DanteDeviceDataTask::GetInstance();
}

KivonDanteControl::~KivonDanteControl()
{
    if (_Init)
        Stop();
}

void KivonDanteControl::WakeUpCommandResponseTask()
{
    CCommandResponseTask::GetInstance()->WakeUpTask();
}

void KivonDanteControl::WakeUpDanteDeviceDataTask()
{
    DanteDeviceDataTask::GetInstance()->WakeUpTask();
}

// ---- life

void KivonDanteControl::Initialize(STATE_CALLBACK offline_callback, STATE_CALLBACK online_callback,
                                   unsigned short udp_port, long broadcaster_time, unsigned long hosts)
{
    if (_Init)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "!_Init");
        return;
    }
    if (!offline_callback)
        CASSERT_REPORT(__FILE__, __LINE__, "offline_callback != NULL");
    if (!online_callback)
        CASSERT_REPORT(__FILE__, __LINE__, "online_callback != NULL");
    _Udp_Port = udp_port;
    _Broadcaster_Time = broadcaster_time;
    _Offline_Callback = std::move(offline_callback);
    _Online_Callback = std::move(online_callback);
    {
        std::lock_guard<std::mutex> lock(_Descriptor_Mutex);
        _Device_Descriptor_List.clear();
    }
    {
        std::unique_lock<std::shared_mutex> lock(_Lookup_Table_Mutex);
        _Device_Lookup_Table.clear();
    }
    _Udp_Host_Pool.Initialize(hosts, _Timing.host);
    _Discover->Initialize(MANUFACTURER);
    _Init = true;
}

void KivonDanteControl::Start()
{
    if (!_Init)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "_Init");
        return;
    }
    if (_Control_Thread)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "_Control_Thread == NULL");
        return;
    }
    {
        std::lock_guard<std::mutex> lock(_Descriptor_Mutex);
        _Device_Descriptor_List.clear();
    }
    {
        std::unique_lock<std::shared_mutex> lock(_Lookup_Table_Mutex);
        _Device_Lookup_Table.clear();
    }
    _Indication_Listener.Open(_Udp_Port.load());
    if (_Udp_Port.load() == 0)
        _Udp_Port = _Indication_Listener.Port();
    // Emptied here, before the thread exists, so that nothing sent after Start is lost.
    FlushQueues();
    try
    {
        _Control_Thread.reset(new boost::thread(&KivonDanteControl::ControlThread, this));
    }
    catch (const std::exception& e)
    {
        CASSERT_EXCEPTION(e);
        _Control_Thread.reset();
    }
    if (!_Control_Thread)
        CASSERT_REPORT(__FILE__, __LINE__, "_Control_Thread != NULL");
}

void KivonDanteControl::Stop()
{
    if (!_Init)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "_Init");
        return;
    }
    if (_Control_Thread)
    {
        // The control thread ends its on-line phase first: drain and switch-off are bounded,
        // and every exchange still running ends within its own time-outs.
        _Control_Thread->interrupt();
        if (_Control_Thread->joinable())
            _Control_Thread->join();
        _Control_Thread.reset();
    }
    _Indication_Listener.Close();
}

// ---- the link

bool KivonDanteControl::PushCommand(unsigned long control_unique_id, const COMMAND* command, unsigned long length)
{
    const unsigned long control_uid = _Control_Unique_Id.load();
    if (control_uid == UNDEFINED_COMMUNICATION_UID)
        CASSERT_REPORT(__FILE__, __LINE__, "_Control_Unique_Id != UNDEFINED_COMMUNICATION_UID");
    else if (control_uid != control_unique_id)
        CASSERT_REPORT(__FILE__, __LINE__, "_Control_Unique_Id == control_unique_id");
    if (command == nullptr || length < COMMAND_HEADER_SIZE)
        return false;

    if (command->header.communication_uid == control_uid)
        return _Command_Queue.Push(command, length);

    const STATUS status = _Status.load();
    if (status != ONLINE_STATUS && status != OFFLINE_STATUS)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "_Status == ONLINE_STATUS");
        return false;
    }
    // Always under the shared lock: a table being replaced is waited for, never read half-made.
    boost::shared_ptr<KivonDanteDevice> device;
    {
        std::shared_lock<std::shared_mutex> lock(_Lookup_Table_Mutex);
        const auto it = _Dante_Device_Table.find(static_cast<unsigned long>(command->header.communication_uid));
        if (it == _Dante_Device_Table.end())
        {
            CASSERT_REPORT(__FILE__, __LINE__, "it != _Dante_Device_Table.end()");
            return false;
        }
        device = it->second;
    }
    if (!device)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "device.get() != NULL");
        return false;
    }
    return device->PushCommand(command, length);
}

void KivonDanteControl::FlushCommands(unsigned long)
{
    _Flushing = true;
    {
        std::shared_lock<std::shared_mutex> lock(_Lookup_Table_Mutex);
        for (auto& entry : _Dante_Device_Table)
        {
            if (entry.second)
                entry.second->FlushCommands();
        }
    }
    FlushQueues();
    _Flushing = false;
}

void KivonDanteControl::FlushQueues()
{
    _Command_Queue.Flush();
    _Response_Queue.Flush();
    _Dante_Data_Queue.Flush();
}

bool KivonDanteControl::CommandsPending(unsigned long)
{
    std::shared_lock<std::shared_mutex> lock(_Lookup_Table_Mutex);
    for (auto& entry : _Dante_Device_Table)
    {
        if (entry.second && entry.second->CommandsPending())
            return true;
    }
    return false;
}

bool KivonDanteControl::Add(DeviceInfoBase* device)
{
    if (_Control_Unique_Id.load() != UNDEFINED_COMMUNICATION_UID)
        CASSERT_REPORT(__FILE__, __LINE__, "_Control_Unique_Id == UNDEFINED_COMMUNICATION_UID");
    if (device == nullptr)
        return false;
    _Control_Unique_Id = device->GetCommunicationUid();
    return true;
}

bool KivonDanteControl::GetModel(unsigned long, KIVON_CONTROL_MODEL*)
{
    CASSERT_FALSE();
    return false;
}

void KivonDanteControl::Remove(DeviceInfoBase* device)
{
    const unsigned long control_uid = _Control_Unique_Id.load();
    if (control_uid == UNDEFINED_COMMUNICATION_UID)
        CASSERT_REPORT(__FILE__, __LINE__, "_Control_Unique_Id != UNDEFINED_COMMUNICATION_UID");
    else if (device == nullptr || control_uid != device->GetCommunicationUid())
        CASSERT_REPORT(__FILE__, __LINE__, "_Control_Unique_Id == device->GetCommunicationUid()");
    _Control_Unique_Id = UNDEFINED_COMMUNICATION_UID;
}

ControlInterface::STATUS KivonDanteControl::GetStatus(unsigned long)
{
    return _Status.load();
}

bool KivonDanteControl::GetDeviceDescriptorList(unsigned long, std::list<DeviceInfoBase::SERIAL_DEVICE_DESCRIPTOR>*)
{
    CASSERT_FALSE();
    return false;
}

bool KivonDanteControl::GetDeviceDescriptorList(unsigned long,
                                                std::list<DeviceInfoBase::ETHERNET_DEVICE_DESCRIPTOR>* list)
{
    CASSERT(_Init);
    CASSERT(_Control_Thread != NULL);
    CASSERT(list != NULL);
    CASSERT(_Status == OFFLINE_STATUS);
    if (list == nullptr)
        return false;
    std::lock_guard<std::mutex> lock(_Descriptor_Mutex);
    *list = _Device_Descriptor_List;
    return true;
}

bool KivonDanteControl::SetDeviceLookupTable(unsigned long, const std::vector<SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD>*)
{
    CASSERT_FALSE();
    return false;
}

bool KivonDanteControl::SetDeviceLookupTable(unsigned long,
                                             const std::vector<ETHERNET_DEVICE_ADDRESS_LOOKUP_FIELD>* table)
{
    CASSERT(_Init);
    CASSERT(_Control_Thread != NULL);
    CASSERT(table != NULL);
    if (!_Init || !_Control_Thread || table == nullptr)
        return false;
    std::unique_lock<std::shared_mutex> lock(_Lookup_Table_Mutex);
    // Checked under the lock that the On line command takes to go on line.
    if (_Status.load() != OFFLINE_STATUS)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "_Status == OFFLINE_STATUS");
        return false;
    }
    {
        std::lock_guard<std::mutex> descriptors(_Descriptor_Mutex);
        _Device_Descriptor_List.clear();
    }
    _Indication_Listener.UpdateClientLookupTable(*table);
    _Device_Lookup_Table = *table;
    std::stable_sort(_Device_Lookup_Table.begin(), _Device_Lookup_Table.end(), LookupByUniqueId());
    _Dante_Device_Table.clear();
    for (const ETHERNET_DEVICE_ADDRESS_LOOKUP_FIELD& field : _Device_Lookup_Table)
    {
        if (_Dante_Device_Table.count(field.unique_id) != 0)
            continue;
        NetworkInterface::PEER peer{};
        peer.address = field.address.ip;
        peer.port = field.address.port;
        peer.flags.broadcast = 0;
        _Dante_Device_Table[field.unique_id] = boost::shared_ptr<KivonDanteDevice>(
            new KivonDanteDevice(peer, _Udp_Port.load(), _Broadcaster_Time,
                                 boost::bind(&KivonDanteControl::DeviceWakeUpTask, this), _Timing, _ConMon));
    }
    _Poll_Position = _Dante_Device_Table.begin();
    return true;
}

bool KivonDanteControl::GetDeviceLookupTable(unsigned long, std::vector<SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD>*)
{
    CASSERT_FALSE();
    return false;
}

bool KivonDanteControl::GetDeviceLookupTable(unsigned long, std::vector<ETHERNET_DEVICE_ADDRESS_LOOKUP_FIELD>* table)
{
    CASSERT(_Init);
    CASSERT(_Control_Thread != NULL);
    CASSERT(table != NULL);
    if (table == nullptr)
        return false;
    std::shared_lock<std::shared_mutex> lock(_Lookup_Table_Mutex);
    *table = _Device_Lookup_Table;
    return true;
}

std::list<uint32_t> KivonDanteControl::GetChannelStatusList(unsigned long)
{
    CASSERT_FALSE();
    return std::list<uint32_t>();
}

float KivonDanteControl::GetSampligFrequency(unsigned long)
{
    CASSERT_FALSE();
    return 0.0f;
}

bool KivonDanteControl::GetConnectionInfo(unsigned long, std::string*)
{
    CASSERT_FALSE();
    return true;
}

bool KivonDanteControl::SetDeviceSubnetCommChannel(unsigned long, const SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD*)
{
    CASSERT_FALSE();
    return false;
}

boost::shared_ptr<DeviceInfoKivonSerialDevice> KivonDanteControl::GetDeviceSubnetCommChannel(unsigned long)
{
    return boost::shared_ptr<DeviceInfoKivonSerialDevice>();
}

bool KivonDanteControl::PopResponse(RESPONSE* response, unsigned long* length)
{
    if (response == nullptr || length == nullptr)
        return false;
    *length = _Response_Queue.Pop(response, sizeof(*response), 0);
    return *length != 0;
}

bool KivonDanteControl::PopDanteData(DanteConMonData::DANTE_DEVICE_DATA* data, unsigned long* length)
{
    if (data == nullptr || length == nullptr)
        return false;
    *length = _Dante_Data_Queue.Pop(data, sizeof(*data), 0);
    return *length != 0;
}

boost::shared_ptr<KivonDanteDevice> KivonDanteControl::GetDanteDevice(unsigned long unique_id)
{
    std::shared_lock<std::shared_mutex> lock(_Lookup_Table_Mutex);
    const auto it = _Dante_Device_Table.find(unique_id);
    if (it == _Dante_Device_Table.end())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "it != _Dante_Device_Table.end()");
        return boost::shared_ptr<KivonDanteDevice>();
    }
    return it->second;
}

// ---- the monitoring of the Dante network

bool KivonDanteControl::InitializeConMonHost()
{
    return _ConMon->Initialize();
}

void KivonDanteControl::StartBrowserMonitoring()
{
    _ConMon->StartBrowserMonitoring(boost::bind(&KivonDanteControl::DanteDeviceData, this));
}

void KivonDanteControl::StopBrowserMonitoring()
{
    _ConMon->StopBrowserMonitoring();
}

bool KivonDanteControl::BrowserMonitoringActive()
{
    return _ConMon->BrowserMonitoringActive();
}

void KivonDanteControl::DanteDeviceData()
{
    const DanteConMonData::DANTE_DEVICE_DATA data = _ConMon->PopDanteDeviceData();
    if (!_Dante_Data_Queue.Push(&data, sizeof(data)))
    {
        QLOG_ERROR() << "Dante device data queue full: report lost";
    }
}

// ---- control commands

void KivonDanteControl::PushResponse(const ResponseInterface::RESPONSE& response, unsigned long length)
{
    if (!_Response_Queue.Push(&response, length))
    {
        QLOG_ERROR() << "Dante control response queue full: response lost";
    }
}

bool KivonDanteControl::ControlPollQueue(long timeout_ms)
{
    if (_Flushing.load())
        return false;
    CommandInterface::COMMAND command;
    const unsigned long length = _Command_Queue.Pop(&command, sizeof(command), timeout_ms);
    if (length == 0)
        return false;
    if (length < COMMAND_HEADER_SIZE + sizeof(command.payload.cmd_id))
    {
        CASSERT_REPORT(__FILE__, __LINE__,
                       "command_length >= (sizeof(command.header) + sizeof(command.payload.cmd_id))");
        return true;
    }
    if (command.header.command_type != CommandInterface::CONTROL_UNIT_COMMAND)
    {
        CASSERT_FALSE();
        return true;
    }

    ResponseInterface::RESPONSE response;
    std::memset(&response, 0, sizeof(response));
    response.header.communication_uid = command.header.communication_uid;
    response.header.sender_id = command.header.sender_id;
    response.header.packet_unique_id = command.header.packet_unique_id;
    response.header.bank_id = command.header.bank_id;
    response.header.block_id = command.header.block_id;
    const unsigned long command_payload_length = length - COMMAND_HEADER_SIZE;
    const uint16_t cmd_id = command.payload.cmd_id;

    if (cmd_id >= KIVON_CONTROL_COMMANDS_NUMBER)
    {
        // No such row: refused with its own id.
        CASSERT_REPORT(__FILE__, __LINE__, "command.payload.cmd_id < ARRAY_SIZE(_Command_Handler)");
        response.header.result = KivonDeviceCommunication::DEVICE_ERROR;
        response.payload.rsp_id = cmd_id;
        PushResponse(response, RESPONSE_HEADER_SIZE + sizeof(response.payload.rsp_id));
        return true;
    }
    const COMMAND_HANDLER& handler = _Command_Handler[cmd_id];
    if (handler.command_size != command_payload_length)
        CASSERT_REPORT(__FILE__, __LINE__, "handler->command_size == command_payload_length");

    KIVON_CONTROL_COMMANDS command_payload;
    std::memcpy(static_cast<void*>(&command_payload), &command.payload,
                std::min<unsigned long>(command_payload_length, sizeof(command_payload)));
    KIVON_CONTROL_COMMANDS response_payload;
    unsigned long response_payload_length = 0;
    const RESULT result = (this->*handler.handler)(&command_payload, &response_payload, &response_payload_length);
    response.header.result = result;
    if (response_payload.cmd_id != cmd_id)
        CASSERT_REPORT(__FILE__, __LINE__, "response.payload.rsp_id == command.payload.cmd_id");
    if (result == KivonDeviceCommunication::SUCCESS && handler.response_size != response_payload_length)
        CASSERT_REPORT(__FILE__, __LINE__, "handler->response_size == response_payload_length");
    if (response_payload_length < sizeof(response.payload.rsp_id))
        CASSERT_REPORT(__FILE__, __LINE__, "response_payload_length >= sizeof(response.payload.rsp_id)");
    response_payload_length = std::min<unsigned long>(response_payload_length, sizeof(response.payload));
    std::memcpy(&response.payload, static_cast<const void*>(&response_payload), response_payload_length);
    PushResponse(response, RESPONSE_HEADER_SIZE + response_payload_length);
    return true;
}

KivonDanteControl::RESULT KivonDanteControl::OfflineCommand(const KIVON_CONTROL_COMMANDS*,
                                                            KIVON_CONTROL_COMMANDS* response,
                                                            unsigned long* response_length)
{
    _Status = OFFLINE_STATUS;
    response->cmd_id = KIVON_CONTROL_OFFLINE_CMD_ID;
    *response_length = sizeof(response->cmd_id);
    return KivonDeviceCommunication::SUCCESS;
}

KivonDanteControl::RESULT KivonDanteControl::OnlineCommand(const KIVON_CONTROL_COMMANDS*,
                                                           KIVON_CONTROL_COMMANDS* response,
                                                           unsigned long* response_length)
{
    response->cmd_id = KIVON_CONTROL_ONLINE_CMD_ID;
    *response_length = sizeof(response->cmd_id);
    // Under the lock that a table change takes: no table is replaced once on line.
    std::shared_lock<std::shared_mutex> lock(_Lookup_Table_Mutex);
    if (_Device_Lookup_Table.empty())
        return KivonDeviceCommunication::DEVICE_ERROR;
    _Status = ONLINE_STATUS;
    return KivonDeviceCommunication::SUCCESS;
}

KivonDanteControl::RESULT KivonDanteControl::NotCarriedOut(uint16_t cmd_id, KIVON_CONTROL_COMMANDS* response,
                                                           unsigned long* response_length)
{
    // The Dante control has no identity, version, network settings or name of its own: the row's
    // payload, zero-filled, with result 2.
    response->cmd_id = cmd_id;
    *response_length = _Command_Handler[cmd_id].response_size;
    return KivonDeviceCommunication::DEVICE_ERROR;
}

KivonDanteControl::RESULT KivonDanteControl::IdentifyCommand(const KIVON_CONTROL_COMMANDS*,
                                                             KIVON_CONTROL_COMMANDS* response,
                                                             unsigned long* response_length)
{
    return NotCarriedOut(KIVON_CONTROL_IDENTIFY_CMD_ID, response, response_length);
}

KivonDanteControl::RESULT KivonDanteControl::GetVersionCommand(const KIVON_CONTROL_COMMANDS*,
                                                               KIVON_CONTROL_COMMANDS* response,
                                                               unsigned long* response_length)
{
    return NotCarriedOut(KIVON_CONTROL_GET_VERSION_CMD_ID, response, response_length);
}

KivonDanteControl::RESULT KivonDanteControl::GetParametersCommand(const KIVON_CONTROL_COMMANDS*,
                                                                  KIVON_CONTROL_COMMANDS* response,
                                                                  unsigned long* response_length)
{
    return NotCarriedOut(KIVON_CONTROL_GET_PARAMETERS_CMD_ID, response, response_length);
}

KivonDanteControl::RESULT KivonDanteControl::SetParametersCommand(const KIVON_CONTROL_COMMANDS*,
                                                                  KIVON_CONTROL_COMMANDS* response,
                                                                  unsigned long* response_length)
{
    return NotCarriedOut(KIVON_CONTROL_SET_PARAMETERS_CMD_ID, response, response_length);
}

KivonDanteControl::RESULT KivonDanteControl::GetNameCommand(const KIVON_CONTROL_COMMANDS*,
                                                            KIVON_CONTROL_COMMANDS* response,
                                                            unsigned long* response_length)
{
    return NotCarriedOut(KIVON_CONTROL_GET_NAME_CMD_ID, response, response_length);
}

KivonDanteControl::RESULT KivonDanteControl::SetNameCommand(const KIVON_CONTROL_COMMANDS*,
                                                            KIVON_CONTROL_COMMANDS* response,
                                                            unsigned long* response_length)
{
    return NotCarriedOut(KIVON_CONTROL_SET_NAME_CMD_ID, response, response_length);
}

KivonDanteControl::RESULT KivonDanteControl::DiscoverCommand(const KIVON_CONTROL_COMMANDS*,
                                                             KIVON_CONTROL_COMMANDS* response,
                                                             unsigned long* response_length)
{
    response->cmd_id = KIVON_CONTROL_DISCOVER_CMD_ID;
    *response_length = sizeof(response->cmd_id);
    // Its waits are bounded; a Stop meanwhile is honoured once every identification exchange has
    // ended, so no exchange outlives the object it completes.
    boost::this_thread::disable_interruption no_interruption;
    {
        std::lock_guard<std::mutex> lock(_Descriptor_Mutex);
        _Device_Descriptor_List.clear();
    }

    // The discovery needs the endpoint's settings: without the endpoint nothing is found.
    const boost::shared_ptr<DeviceInfoKivonDanteControl> endpoint =
        boost::dynamic_pointer_cast<DeviceInfoKivonDanteControl>(
            CommunicationData::GetInstance()->GetDeviceInfoBase(_Control_Unique_Id.load()));
    if (!endpoint)
    {
        QLOG_ERROR() << "Discover without a Dante control endpoint";
        return NOTHING_FOUND;
    }
    const DeviceInfoKivonDanteControl::DESCRIPTOR descriptor = endpoint->GetDescriptor();
    std::list<DanteNetworkDiscover::DEVICE_FIELD> discovered;
    if (_Discover->Start(descriptor.discover_time, descriptor.domain_host.c_str(), descriptor.domain_port,
                         descriptor.domain_username.c_str(), descriptor.domain_password.c_str(),
                         descriptor.domain_name.c_str()))
    {
        _Discover->WaitEnd(descriptor.discover_time + _Timing.discover_margin_ms);
        _Discover->GetDiscoverList(&discovered);
    }

    std::list<boost::shared_ptr<KivonDanteDeviceIdentify>> devices;
    for (const DanteNetworkDiscover::DEVICE_FIELD& field : discovered)
    {
        if (field.ip.empty())
        {
            CASSERT_REPORT(__FILE__, __LINE__, "discovered_list_it->ip.size() > 0");
            continue;
        }
        NetworkInterface::PEER peer{};
        peer.address = IP_v4::FromUInt32(field.ip.front());
        peer.port = _Timing.transaction_port;
        peer.flags.broadcast = 0;
        devices.push_back(boost::shared_ptr<KivonDanteDeviceIdentify>(new KivonDanteDeviceIdentify(
            peer, boost::bind(&KivonDanteControl::DeviceWakeUpTask, this), _Timing.identify_timeout_ms)));
    }

    // Past the limit no new exchange starts; the running ones end within their own time-outs.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(_Timing.identify_limit_ms);
    while (!devices.empty())
    {
        DevicePollIdentifyResponse(&devices);
        if (std::chrono::steady_clock::now() < limit)
            DevicePollIdentifyCommand(&devices);
        else
        {
            devices.remove_if([](const boost::shared_ptr<KivonDanteDeviceIdentify>& device) { return device->Idle(); });
        }
        if (!devices.empty())
            DeviceWaitActivity(_Timing.trigger_period_ms);
    }

    std::lock_guard<std::mutex> lock(_Descriptor_Mutex);
    return _Device_Descriptor_List.empty() ? NOTHING_FOUND : KivonDeviceCommunication::SUCCESS;
}

void KivonDanteControl::DevicePollIdentifyResponse(std::list<boost::shared_ptr<KivonDanteDeviceIdentify>>* devices)
{
    for (auto it = devices->begin(); it != devices->end();)
    {
        const boost::shared_ptr<KivonDanteDeviceIdentify>& device = *it;
        if (!device->Done())
        {
            ++it;
            continue;
        }
        _Udp_Host_Pool.Release(device->UnbindHost());
        if (device->Idle())
        {
            DeviceInfoBase::ETHERNET_DEVICE_DESCRIPTOR descriptor;
            descriptor.address.ip = device->GetPeer().address;
            descriptor.address.port = device->GetPeer().port;
            const KivonDanteDeviceIdentify::IDENTITY identity = device->GetIdentity();
            static_assert(sizeof(descriptor.identity) == KivonDanteDeviceIdentify::IDENTITY_SIZE, "45 bytes");
            std::memcpy(&descriptor.identity, identity.data(), identity.size());
            std::lock_guard<std::mutex> lock(_Descriptor_Mutex);
            _Device_Descriptor_List.push_back(descriptor);
        }
        it = devices->erase(it);
    }
}

void KivonDanteControl::DevicePollIdentifyCommand(std::list<boost::shared_ptr<KivonDanteDeviceIdentify>>* devices)
{
    LendHosts(*devices, [](KivonDanteDeviceIdentify& device, const boost::shared_ptr<KivonDanteUdpHost>& host)
              { device.BindHost(host); });
}
