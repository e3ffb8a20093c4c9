#include "kivon/KivonSerial.h"

#include "kivon/KivonLogText.h"
#include "kivon/KivonSafeBridgeRelay.h"

#include "communication_data/DeviceInfoKivonSerialDevice.h"
#include "kivon/KivonControlCommands.h"
#include "kivon/KivonDeviceCommunication.h"
#include "kivon/KivonFrame.h"

#include "QsLogging/QsLog.h"
#include "common/utils/DbgAssert.h"

#include <boost/thread/thread.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace
{
using Clock = std::chrono::steady_clock;

constexpr unsigned long ID_SIZE = 2;
constexpr unsigned long SAFE_BRIDGE_ATTEMPTS = 3;
constexpr long READ_SLICE_MS = 20;

// Device commands of the link itself.
constexpr uint16_t STATUS_CMD_ID = 1;
constexpr uint16_t SET_ID_CMD_ID = 2;
constexpr uint16_t SET_RELAY_CMD_ID = 3;
constexpr uint16_t RESET_RELAY_CMD_ID = 4;
constexpr uint16_t STOP_RELAY_TIMER_CMD_ID = 5;
constexpr uint16_t IDENTIFY_CMD_ID = 6;
constexpr uint16_t RELAY_TIMEOUT_CMD_ID = 8;

constexpr unsigned long ACK_BODY = 2;
constexpr unsigned long IDENTIFY_BODY = 2 + sizeof(KIVON_IDENTITY_DESCRIPTOR);
constexpr unsigned long MIN_STATUS_BODY = 4;
constexpr unsigned long MAX_STATUS_BODY = 259;
constexpr long DISCOVERY_RELAY_TIMEOUT_MS = 10000;
constexpr long RESET_RELAY_TIMEOUT_MS = 100;
constexpr unsigned long RESET_BROADCASTS = 10;

bool ByAddress(const SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD& a, const SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD& b)
{
    return a.address < b.address;
}

bool ByUid(const SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD& a, const SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD& b)
{
    return a.unique_id < b.unique_id;
}
}

// The serial link serves the first three control commands; the rows behind keep their sizes.
const ControlLinkConnection::COMMAND_HANDLER<KivonSerial> KivonSerial::_Command_Handler[KIVON_CONTROL_COMMANDS_NUMBER] =
    {
        {&KivonSerial::OfflineCommand, 2, 2},
        {&KivonSerial::OnlineCommand, 2, 2},
        {&KivonSerial::DiscoverCommand, 2, 2},
        {nullptr, 2, 2},
        {nullptr, 2, 4},
        {nullptr, 2, 28},
        {nullptr, 28, 2},
        {nullptr, 2, 23},
        {nullptr, 23, 2},
};

KivonSerial::KivonSerial(unsigned long subnet_id, boost::function<void()> response_wake_up)
    : _Control_Unique_Id(UNDEFINED_COMMUNICATION_UID), _Serial_Port(SerialPort::FIFO_MODE), _Subnet_Id(subnet_id),
      _Connection(response_wake_up), _Table(this, _Command_Handler, KIVON_CONTROL_COMMANDS_NUMBER),
      _Relay([this](const CommandInterface::COMMAND& command, unsigned long length,
                    ResponseInterface::RESPONSE_PAYLOAD* response, unsigned long* response_length)
             { return RelayCommand(command, length, response, response_length); })
{
    CASSERT(subnet_id != static_cast<unsigned long>(UNDEFINED));
}

KivonSerial::~KivonSerial()
{
    Close();
}

void KivonSerial::SetTiming(const TIMING& timing)
{
    CASSERT(!_Init);
    if (!_Init)
        _Timing = timing;
}

bool KivonSerial::OpenPort(std::string* port)
{
    _Port = *port;
    _Serial_Port.SetOpenDelay(_Timing.open_delay_ms);
    return _Serial_Port.Open(
        port, boost::asio::serial_port_base::baud_rate(115200), boost::asio::serial_port_base::character_size(8),
        boost::asio::serial_port_base::flow_control(boost::asio::serial_port_base::flow_control::none),
        boost::asio::serial_port_base::parity(boost::asio::serial_port_base::parity::none),
        boost::asio::serial_port_base::stop_bits(boost::asio::serial_port_base::stop_bits::one));
}

void KivonSerial::ClearDevices()
{
    std::lock_guard<std::mutex> lock(_Table_Mutex);
    _Device_Descriptor_List.clear();
    _Device_Subnet_Table.clear();
    _Device_Lookup_Table.clear();
    _Poll_States.clear();
    _Device_Count = 0;
}

void KivonSerial::StartWorker()
{
    _Status = ControlInterface::OFFLINE_STATUS;
    _Thread.reset(new boost::thread(&KivonSerial::WorkerThread, this));
    CASSERT(_Thread != NULL);
}

bool KivonSerial::OpenAsDevice(std::string* port, DeviceInfoBase::TYPE type,
                               DeviceInfoBase::SERIAL_DEVICE_DESCRIPTOR* descriptor)
{
    CASSERT(!_Init);
    CASSERT((type == DeviceInfoBase::KIVON_USB_DEVICE) || (type == DeviceInfoBase::KIVON_SERIAL_DEVICE));
    CASSERT(port != NULL);
    CASSERT(descriptor != NULL);
    if (_Init || port == nullptr || descriptor == nullptr)
        return false;
    _Discover_Enabled = false;
    ClearDevices();
    if (!OpenPort(port))
        return false;

    descriptor->address.subnet_id = _Subnet_Id;
    descriptor->address.slave_id = KIVON_SLAVE_DEFAULT_ADDRESS;
    KIVON_IDENTITY_DESCRIPTOR identity;
    bool identified = false;
    try
    {
        identified = GetIdentify(KIVON_SLAVE_DEFAULT_ADDRESS, &identity, 3);
    }
    catch (const boost::thread_interrupted&)
    {
        _Serial_Port.Close(); // the caller's thread is being stopped
        throw;
    }
    if (!identified)
    {
        QLOG_INFO() << "no device identity on" << _Port.c_str();
        _Serial_Port.Close();
        return false;
    }
    descriptor->identity = identity;
    {
        std::lock_guard<std::mutex> lock(_Table_Mutex);
        _Device_Descriptor_List.push_back(*descriptor);
        _Poll_States.assign(1, POLL_STATE());
        _Device_Count = 1;
    }
    _Control_Unique_Id = UNDEFINED_COMMUNICATION_UID;
    _Offline_Callback.clear();
    _Online_Callback.clear();
    _Sampling_Frequency = 0.0f;
    StartWorker();
    _Init = true;
    return true;
}

bool KivonSerial::OpenAsControl(std::string* port, unsigned long control_uid,
                                boost::function<void(unsigned long)> offline_callback,
                                boost::function<void(unsigned long)> online_callback)
{
    CASSERT(!_Init);
    CASSERT(port != NULL);
    CASSERT(control_uid != UNDEFINED_COMMUNICATION_UID);
    CASSERT(offline_callback != NULL);
    CASSERT(online_callback != NULL);
    if (_Init || port == nullptr)
        return false;
    _Control_Unique_Id = control_uid;
    _Offline_Callback = offline_callback;
    _Online_Callback = online_callback;
    ClearDevices();
    if (!OpenPort(port))
        return false;
    _Discover_Enabled = true;
    _Sampling_Frequency = 0.0f;
    StartWorker();
    _Init = true;
    return true;
}

void KivonSerial::Close()
{
    if (_Thread)
    {
        if (_Thread->get_id() == boost::this_thread::get_id())
        {
            CASSERT_REPORT(__FILE__, __LINE__, "boost thread: trying joining itself");
        }
        else
        {
            _Thread->interrupt();
            _Thread->join();
            _Thread.reset();
        }
    }
    _Serial_Port.Close();
    _Init = false;
    _Sampling_Frequency = 0.0f;
}

bool KivonSerial::PushCommand(const CommandInterface::COMMAND* command, unsigned long length)
{
    if (!_Init || command == nullptr)
        return false;
    return _Connection.PushCommand(command, length);
}

bool KivonSerial::PopResponse(ResponseInterface::RESPONSE* response, unsigned long* length)
{
    if (!_Init || response == nullptr || length == nullptr)
        return false;
    return _Connection.PopResponse(response, length);
}

std::string KivonSerial::GetDeviceString()
{
    return _Serial_Port.GetDeviceString();
}

void KivonSerial::GetPort(std::string* port)
{
    CASSERT(_Init);
    if (port != nullptr)
        *port = _Port;
}

bool KivonSerial::SetDeviceLookup(const SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD* lookup_field)
{
    CASSERT(_Init);
    CASSERT(_Thread != NULL);
    CASSERT(!_Discover_Enabled);
    CASSERT(_Status == ControlInterface::OFFLINE_STATUS);
    CASSERT(lookup_field != NULL);
    if (!_Init || _Discover_Enabled || lookup_field == nullptr)
        return false;
    {
        std::lock_guard<std::mutex> lock(_Table_Mutex);
        _Device_Subnet_Table.assign(1, *lookup_field);
        _Device_Lookup_Table.assign(1, *lookup_field);
    }
    _Status = ControlInterface::ONLINE_STATUS;
    return true;
}

bool KivonSerial::GetDeviceDescriptorList(std::list<DeviceInfoBase::SERIAL_DEVICE_DESCRIPTOR>* list)
{
    CASSERT(_Init);
    CASSERT(_Thread != NULL);
    CASSERT(_Discover_Enabled);
    CASSERT(list != NULL);
    CASSERT(_Status == ControlInterface::OFFLINE_STATUS);
    if (!_Init || !_Discover_Enabled || list == nullptr)
        return false;
    std::lock_guard<std::mutex> lock(_Table_Mutex);
    *list = _Device_Descriptor_List;
    _Device_Subnet_Table.clear();
    _Device_Lookup_Table.clear();
    return true;
}

bool KivonSerial::SetDeviceLookupTable(const std::vector<SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD>* table)
{
    CASSERT(_Init);
    CASSERT(_Thread != NULL);
    CASSERT(_Discover_Enabled);
    CASSERT(table != NULL);
    CASSERT(_Status == ControlInterface::OFFLINE_STATUS);
    if (!_Init || !_Discover_Enabled || table == nullptr)
        return false;
    std::vector<SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD> by_address(*table);
    std::vector<SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD> by_uid(*table);
    std::sort(by_address.begin(), by_address.end(), ByAddress);
    std::sort(by_uid.begin(), by_uid.end(), ByUid);
    std::lock_guard<std::mutex> lock(_Table_Mutex);
    _Device_Subnet_Table.swap(by_address);
    _Device_Lookup_Table.swap(by_uid);
    return true;
}

bool KivonSerial::GetDeviceLookupTable(std::vector<SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD>* device_lookup_table)
{
    CASSERT(_Init);
    CASSERT(_Thread != NULL);
    CASSERT(_Discover_Enabled);
    CASSERT(device_lookup_table != NULL);
    if (!_Init || !_Discover_Enabled || device_lookup_table == nullptr)
        return false;
    std::lock_guard<std::mutex> lock(_Table_Mutex);
    *device_lookup_table = _Device_Lookup_Table;
    return true;
}

bool KivonSerial::GetDevice(const SerialDeviceInterface::ADDRESS_STRUCT* device_address,
                            boost::shared_ptr<DeviceInfoKivonSerialDevice>* device)
{
    CASSERT(device_address != NULL);
    CASSERT(device != NULL);
    if (device_address == nullptr || device == nullptr)
        return false;
    SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD key;
    key.address = *device_address;
    std::lock_guard<std::mutex> lock(_Table_Mutex);
    auto it = std::lower_bound(_Device_Subnet_Table.begin(), _Device_Subnet_Table.end(), key, ByAddress);
    if (it == _Device_Subnet_Table.end() || it->address != *device_address)
        return false;
    *device = it->device;
    return true;
}

bool KivonSerial::GetDeviceKivon(unsigned long unique_id, SerialDeviceInterface::ADDRESS_STRUCT* device_address)
{
    std::lock_guard<std::mutex> lock(_Table_Mutex);
    return KivonSafeBridgeRelay::GetDeviceKivon(unique_id, device_address, &_Device_Lookup_Table);
}

uint8_t KivonSerial::RelayTimeoutUnits(long timeout_ms)
{
    return static_cast<uint8_t>(std::lround(static_cast<double>(timeout_ms) / 100.0) & 0xFF);
}

bool KivonSerial::Transaction(unsigned char slave_id, KIVON_COMMANDS_BODY* command_body,
                              unsigned long command_body_length, long timeout, KIVON_RESPONSES_BODY* response_body,
                              unsigned long* response_body_length, unsigned long retries)
{
    CASSERT(command_body != NULL);
    CASSERT(response_body != NULL);
    CASSERT(response_body_length != NULL);
    CASSERT(command_body_length <= MAX_BODY);
    CASSERT(command_body_length >= ID_SIZE);
    CASSERT(slave_id != KIVON_SLAVE_BROADCAST_ADDRESS);
    if (command_body == nullptr || response_body == nullptr || response_body_length == nullptr ||
        command_body_length > MAX_BODY || command_body_length < ID_SIZE || slave_id == KIVON_SLAVE_BROADCAST_ADDRESS)
        return false;

    uint8_t content[KIVON_CONTROL_HOST_MAX_CONTENT];
    const uint16_t cmd_id = command_body->cmd_id;
    content[2] = static_cast<uint8_t>(cmd_id >> 8);
    content[3] = static_cast<uint8_t>(cmd_id & 0xFF);
    std::memcpy(content + 4, command_body->data, command_body_length - ID_SIZE);
    uint8_t frame[KIVON_CONTROL_HOST_MAX_FRAME];
    const unsigned long frame_length = KivonFrame::Build(slave_id, content, command_body_length, frame);

    uint8_t reply[KIVON_CONTROL_HOST_MAX_CONTENT];
    KivonFrameReceiver receiver(reply);
    const unsigned long attempts = retries == 0 ? 1 : retries;
    for (unsigned long attempt = 0; attempt < attempts; ++attempt)
    {
        const Clock::time_point start = Clock::now();
        _Serial_Port.Flush();
        _Serial_Port.WriteData(frame, frame_length);
        receiver.Reset();
        for (;;)
        {
            const long elapsed =
                static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
            const long remaining = timeout > elapsed ? timeout - elapsed : 0;
            uint8_t byte;
            // The attempt's time bounds it even while bytes keep coming that make no valid reply.
            if (remaining == 0 && elapsed > timeout)
            {
                KIVON_LOG(QsLogging::LevelInfo, "%s command TIMEOUT [%u]", _Port.c_str(),
                          static_cast<unsigned>(cmd_id));
                break;
            }
            // Waits in short slices, so closing the link does not wait for a silent device.
            if (!_Serial_Port.ReadByte(&byte, std::min(remaining, READ_SLICE_MS)))
            {
                boost::this_thread::interruption_point();
                if (remaining > READ_SLICE_MS)
                    continue;
                KIVON_LOG(QsLogging::LevelInfo, "%s command TIMEOUT [%u]", _Port.c_str(),
                          static_cast<unsigned>(cmd_id));
                break;
            }
            if (!receiver.Push(byte))
                continue;
            const unsigned long count = receiver.Count();
            const KivonFrame::CONTENT_CHECK check = KivonFrame::Check(reply, count);
            if (check == KivonFrame::CONTENT_TOO_SHORT)
            {
                KIVON_LOG(QsLogging::LevelInfo, "%s response < KIVON_MIN_PACKET_LEGNTH", _Port.c_str());
                continue;
            }
            const uint16_t reply_id = static_cast<uint16_t>((reply[2] << 8) | reply[3]);
            if (check != KivonFrame::CONTENT_OK || reply_id != cmd_id)
                continue;
            const unsigned long body_length = count - 4;
            response_body->rsp_id = reply_id;
            std::memcpy(response_body->data, reply + 4, body_length - ID_SIZE);
            *response_body_length = body_length;
            return true;
        }
    }
    return false;
}

bool KivonSerial::SimpleCommand(unsigned long slave_id, uint16_t cmd_id, const uint8_t* data, unsigned long data_length,
                                unsigned long retries)
{
    KIVON_COMMANDS_BODY command;
    command.cmd_id = cmd_id;
    if (data_length > 0)
        std::memcpy(command.data, data, data_length);
    KIVON_RESPONSES_BODY response;
    unsigned long response_length = 0;
    return Transaction(static_cast<unsigned char>(slave_id), &command, ID_SIZE + data_length,
                       _Timing.link_command_timeout_ms, &response, &response_length, retries) &&
           response_length == ACK_BODY;
}

bool KivonSerial::SetId(unsigned long slave_id, unsigned long retries)
{
    CASSERT((slave_id != KIVON_SLAVE_DEFAULT_ADDRESS) && (slave_id != KIVON_SLAVE_BROADCAST_ADDRESS));
    if (slave_id == KIVON_SLAVE_DEFAULT_ADDRESS || slave_id >= KIVON_SLAVE_BROADCAST_ADDRESS)
        return false;
    const uint8_t id = static_cast<uint8_t>(slave_id);
    return SimpleCommand(KIVON_SLAVE_DEFAULT_ADDRESS, SET_ID_CMD_ID, &id, 1, retries);
}

bool KivonSerial::SetRelay(unsigned long slave_id, unsigned long retries)
{
    CASSERT((slave_id != KIVON_SLAVE_DEFAULT_ADDRESS) && (slave_id != KIVON_SLAVE_BROADCAST_ADDRESS));
    if (slave_id == KIVON_SLAVE_DEFAULT_ADDRESS || slave_id >= KIVON_SLAVE_BROADCAST_ADDRESS)
        return false;
    return SimpleCommand(slave_id, SET_RELAY_CMD_ID, nullptr, 0, retries);
}

bool KivonSerial::ResetRelais(unsigned long slave_id, unsigned long retries)
{
    CASSERT((slave_id != KIVON_SLAVE_DEFAULT_ADDRESS) && (slave_id != KIVON_SLAVE_BROADCAST_ADDRESS));
    if (slave_id == KIVON_SLAVE_DEFAULT_ADDRESS || slave_id >= KIVON_SLAVE_BROADCAST_ADDRESS)
        return false;
    return SimpleCommand(slave_id, RESET_RELAY_CMD_ID, nullptr, 0, retries);
}

bool KivonSerial::StopRelaisTimer(unsigned long slave_id, unsigned long retries)
{
    CASSERT((slave_id != KIVON_SLAVE_DEFAULT_ADDRESS) && (slave_id != KIVON_SLAVE_BROADCAST_ADDRESS));
    if (slave_id == KIVON_SLAVE_DEFAULT_ADDRESS || slave_id >= KIVON_SLAVE_BROADCAST_ADDRESS)
        return false;
    return SimpleCommand(slave_id, STOP_RELAY_TIMER_CMD_ID, nullptr, 0, retries);
}

bool KivonSerial::SetRelayTimeout(unsigned long slave_id, long timeout, unsigned long retries)
{
    CASSERT(slave_id != KIVON_SLAVE_BROADCAST_ADDRESS);
    if (slave_id >= KIVON_SLAVE_BROADCAST_ADDRESS)
        return false;
    const uint8_t units = RelayTimeoutUnits(timeout);
    return SimpleCommand(slave_id, RELAY_TIMEOUT_CMD_ID, &units, 1, retries);
}

bool KivonSerial::GetIdentify(unsigned long slave_id, KIVON_IDENTITY_DESCRIPTOR* identity, unsigned long retries)
{
    CASSERT(slave_id != KIVON_SLAVE_BROADCAST_ADDRESS);
    CASSERT(identity != NULL);
    if (slave_id >= KIVON_SLAVE_BROADCAST_ADDRESS || identity == nullptr)
        return false;
    KIVON_COMMANDS_BODY command;
    command.cmd_id = IDENTIFY_CMD_ID;
    KIVON_RESPONSES_BODY response;
    unsigned long response_length = 0;
    if (!Transaction(static_cast<unsigned char>(slave_id), &command, ID_SIZE, _Timing.link_command_timeout_ms,
                     &response, &response_length, retries) ||
        response_length != IDENTIFY_BODY)
        return false;
    std::memcpy(identity, response.data, sizeof(*identity));
    return true;
}

bool KivonSerial::GetStatus(unsigned long slave_id, void* status, unsigned long status_size, unsigned long* status_id,
                            unsigned long* status_length, unsigned long retries)
{
    CASSERT(slave_id != KIVON_SLAVE_BROADCAST_ADDRESS);
    CASSERT(status != NULL);
    CASSERT(status_id != NULL);
    CASSERT(status_length != NULL);
    CASSERT(status_size >= MAX_STATUS);
    if (slave_id >= KIVON_SLAVE_BROADCAST_ADDRESS || status == nullptr || status_id == nullptr ||
        status_length == nullptr || status_size < MAX_STATUS)
        return false;
    KIVON_COMMANDS_BODY command;
    command.cmd_id = STATUS_CMD_ID;
    KIVON_RESPONSES_BODY response;
    unsigned long response_length = 0;
    if (!Transaction(static_cast<unsigned char>(slave_id), &command, ID_SIZE, _Timing.link_command_timeout_ms,
                     &response, &response_length, retries) ||
        response_length < MIN_STATUS_BODY || response_length > MAX_STATUS_BODY)
        return false;
    *status_id = response.data[0];
    *status_length = response_length - ID_SIZE - 1;
    std::memcpy(status, response.data + 1, *status_length);
    return true;
}

void KivonSerial::Broadcast(KIVON_COMMANDS_BODY* command_body, unsigned long command_body_length, unsigned long count)
{
    CASSERT(command_body != NULL);
    CASSERT(command_body_length <= MAX_BODY);
    CASSERT(command_body_length >= ID_SIZE);
    if (command_body == nullptr || command_body_length > MAX_BODY || command_body_length < ID_SIZE)
        return;
    uint8_t content[KIVON_CONTROL_HOST_MAX_CONTENT];
    content[2] = static_cast<uint8_t>(command_body->cmd_id >> 8);
    content[3] = static_cast<uint8_t>(command_body->cmd_id & 0xFF);
    std::memcpy(content + 4, command_body->data, command_body_length - ID_SIZE);
    uint8_t frame[KIVON_CONTROL_HOST_MAX_FRAME];
    const unsigned long frame_length =
        KivonFrame::Build(static_cast<uint8_t>(KIVON_SLAVE_BROADCAST_ADDRESS), content, command_body_length, frame);
    for (unsigned long i = 0; i < count; ++i)
    {
        _Serial_Port.WriteData(frame, frame_length);
        if (!_Serial_Port.Connected())
            break;
        SleepInterruptible(_Timing.broadcast_pause_ms);
    }
}

bool KivonSerial::BroadcastSetRelayTimeout(long timeout, unsigned long count)
{
    KIVON_COMMANDS_BODY command;
    command.cmd_id = RELAY_TIMEOUT_CMD_ID;
    command.data[0] = RelayTimeoutUnits(timeout);
    Broadcast(&command, ID_SIZE + 1, count);
    return true;
}

void KivonSerial::SleepInterruptible(long milliseconds)
{
    if (milliseconds > 0)
        boost::this_thread::sleep_for(boost::chrono::milliseconds(milliseconds));
    boost::this_thread::interruption_point();
}

void KivonSerial::WorkerThread()
{
    for (;;)
    {
        try
        {
            boost::this_thread::interruption_point();
            if (!_Serial_Port.Connected())
            {
                SleepInterruptible(_Timing.offline_queue_wait_ms);
                continue;
            }
            switch (_Status.load())
            {
            case ControlInterface::OFFLINE_STATUS: OfflineLoop(); break;
            case ControlInterface::ONLINE_STATUS: OnlineLoop(); break;
            default:
                CASSERT_FALSE();
                SleepInterruptible(_Timing.offline_queue_wait_ms);
                break;
            }
        }
        catch (const boost::thread_interrupted&)
        {
            _Sampling_Frequency = 0.0f;
            return;
        }
        catch (const std::exception& e)
        {
            _Sampling_Frequency = 0.0f;
            CASSERT_EXCEPTION(e);
        }
    }
}

void KivonSerial::OfflineLoop()
{
    if (_Offline_Callback)
        _Offline_Callback(_Control_Unique_Id);
    while (_Serial_Port.Connected() && _Status == ControlInterface::OFFLINE_STATUS)
    {
        PollQueue(_Timing.offline_queue_wait_ms);
        boost::this_thread::interruption_point();
    }
}

void KivonSerial::OnlineLoop()
{
    if (_Online_Callback)
        _Online_Callback(_Control_Unique_Id);
    _Sample_Counter = 0;
    _Sampling_Frequency = 0.0f;
    Clock::time_point window = Clock::now();
    bool polled = true;
    while (_Serial_Port.Connected() && _Status == ControlInterface::ONLINE_STATUS)
    {
        // With every device silent and waiting for its next probe, the queue wait keeps the
        // loop from spinning.
        PollQueue(polled ? 0 : _Timing.offline_queue_wait_ms);
        polled = PollSubnet() > 0;
        const unsigned long devices = _Device_Count.load();
        _Sample_Counter += devices;
        const long elapsed =
            static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - window).count());
        if (elapsed >= 1000)
        {
            _Sampling_Frequency = devices == 0
                                      ? 0.0f
                                      : (1000.0f / static_cast<float>(elapsed)) *
                                            (static_cast<float>(_Sample_Counter) / static_cast<float>(devices));
            _Sample_Counter = 0;
            window = Clock::now();
        }
        boost::this_thread::interruption_point();
    }
    _Sampling_Frequency = 0.0f;
}

void KivonSerial::PollQueue(long timeout)
{
    _Connection.PollQueueAll(timeout, _Table, _Relay);
}

KivonSerial::RESULT KivonSerial::RelayCommand(const CommandInterface::COMMAND& command,
                                              unsigned long command_payload_length,
                                              ResponseInterface::RESPONSE_PAYLOAD* response,
                                              unsigned long* response_length)
{
    const uint64_t bounded =
        std::min<uint64_t>(command.header.timeout, static_cast<uint64_t>(_Timing.max_command_timeout_ms));
    return SafeBridgeCommand(command.header.communication_uid, &command.payload, command_payload_length,
                             static_cast<long>(bounded), response, response_length);
}

KivonSerial::RESULT KivonSerial::SafeBridgeCommand(unsigned long unique_id,
                                                   const CommandInterface::COMMAND_PAYLOAD* command,
                                                   unsigned long command_length, long timeout,
                                                   ResponseInterface::RESPONSE_PAYLOAD* response,
                                                   unsigned long* response_length)
{
    CASSERT(unique_id != UNDEFINED_COMMUNICATION_UID);
    response->rsp_id = command->cmd_id;
    *response_length = ID_SIZE;
    SerialDeviceInterface::ADDRESS_STRUCT device_address;
    if (unique_id == UNDEFINED_COMMUNICATION_UID || !GetDeviceKivon(unique_id, &device_address))
    {
        // Never sent anywhere else: a command for a device this link does not serve is refused.
        CASSERT_REPORT(__FILE__, __LINE__, "GetDeviceKivon(device_unique_id, &device_address)");
        return KivonDeviceCommunication::DEVICE_ERROR;
    }
    CASSERT(command_length >= sizeof(command->cmd_id));
    if (command_length > MAX_BODY)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "command_length <= sizeof(*command_body)");
        return KivonDeviceCommunication::DEVICE_ERROR;
    }
    KIVON_LOG(QsLogging::LevelTrace, "SafeBridgeCommand send command %04X", static_cast<unsigned>(command->cmd_id));

    KIVON_COMMANDS_BODY body;
    std::memcpy(&body, command, command_length);
    KIVON_RESPONSES_BODY reply;
    unsigned long reply_length = 0;
    if (!Transaction(static_cast<unsigned char>(device_address.slave_id), &body, command_length, timeout, &reply,
                     &reply_length, SAFE_BRIDGE_ATTEMPTS))
    {
        KIVON_LOG(QsLogging::LevelTrace, "SafeBridgeCommand timeout command %04X",
                  static_cast<unsigned>(command->cmd_id));
        return KivonDeviceCommunication::TIMEOUT;
    }
    response->rsp_id = reply.rsp_id;
    std::memcpy(response->data, reply.data, reply_length - ID_SIZE);
    *response_length = reply_length;
    if (reply_length == ID_SIZE + 1)
    {
        KIVON_LOG(QsLogging::LevelTrace, "SafeBridgeCommand receive error %04X %02X",
                  static_cast<unsigned>(reply.rsp_id), static_cast<unsigned>(reply.data[0]));
        return KivonDeviceCommunication::DEVICE_ERROR;
    }
    KIVON_LOG(QsLogging::LevelTrace, "SafeBridgeCommand receive response %04X", static_cast<unsigned>(reply.rsp_id));
    return KivonDeviceCommunication::SUCCESS;
}

unsigned long KivonSerial::PollSubnet()
{
    // The descriptor list changes only on this thread (discovery), so it is read without the lock.
    unsigned long polled = 0;
    uint8_t status[MAX_STATUS];
    size_t index = 0;
    for (auto it = _Device_Descriptor_List.begin(); it != _Device_Descriptor_List.end(); ++it, ++index)
    {
        boost::this_thread::interruption_point();
        if (index >= _Poll_States.size())
            break;
        POLL_STATE& state = _Poll_States[index];
        const Clock::time_point now = _Timing.probe_clock ? _Timing.probe_clock() : Clock::now();
        if (state.missed >= MISSED_POLLS_LIMIT)
        {
            // Gone silent: asked again only now and then, so a returning device is found while a
            // dead one costs little.
            if (now < state.next_probe)
                continue;
            state.next_probe = now + std::chrono::milliseconds(_Timing.slow_probe_period_ms);
        }
        const unsigned long slave_id = it->address.slave_id;
        CASSERT(slave_id != KIVON_SLAVE_BROADCAST_ADDRESS);
        ++polled;
        unsigned long status_id = 0;
        unsigned long status_length = 0;
        const bool answered =
            GetStatus(slave_id, status, sizeof(status), &status_id, &status_length, _Timing.status_poll_attempts);

        SerialDeviceInterface::ADDRESS_STRUCT address;
        address.subnet_id = _Subnet_Id;
        address.slave_id = slave_id;
        boost::shared_ptr<DeviceInfoKivonSerialDevice> device;
        const bool found = GetDevice(&address, &device) && device;
        if (answered)
        {
            if (state.missed >= MISSED_POLLS_LIMIT)
            {
                QLOG_INFO() << _Port.c_str() << "device" << slave_id << "answers again";
            }
            state.missed = 0;
            if (found)
                device->SetStatus(status_id, status, status_length, true);
            else
                KIVON_LOG(QsLogging::LevelTrace, "PollSubnet unable to find device %zu %zu",
                          static_cast<size_t>(_Subnet_Id), static_cast<size_t>(slave_id));
            continue;
        }
        if (state.missed < MISSED_POLLS_LIMIT && ++state.missed == MISSED_POLLS_LIMIT)
        {
            // The last status must not look live any longer.
            QLOG_WARN() << _Port.c_str() << "device" << slave_id << "missed" << MISSED_POLLS_LIMIT
                        << "status polls: disconnected";
            state.next_probe = now + std::chrono::milliseconds(_Timing.slow_probe_period_ms);
            if (found)
                device->SetDisconnected();
        }
    }
    return polled;
}

KivonSerial::RESULT KivonSerial::OfflineCommand(const KIVON_CONTROL_COMMANDS* command, KIVON_CONTROL_COMMANDS* response,
                                                unsigned long* response_length)
{
    response->cmd_id = command->cmd_id;
    *response_length = ID_SIZE;
    _Status = ControlInterface::OFFLINE_STATUS;
    return KivonDeviceCommunication::SUCCESS;
}

KivonSerial::RESULT KivonSerial::OnlineCommand(const KIVON_CONTROL_COMMANDS* command, KIVON_CONTROL_COMMANDS* response,
                                               unsigned long* response_length)
{
    response->cmd_id = command->cmd_id;
    *response_length = ID_SIZE;
    {
        std::lock_guard<std::mutex> lock(_Table_Mutex);
        if (_Device_Lookup_Table.empty())
            return KivonDeviceCommunication::DEVICE_ERROR;
    }
    _Status = ControlInterface::ONLINE_STATUS;
    return KivonDeviceCommunication::SUCCESS;
}

KivonSerial::RESULT KivonSerial::DiscoverCommand(const KIVON_CONTROL_COMMANDS* command,
                                                 KIVON_CONTROL_COMMANDS* response, unsigned long* response_length)
{
    response->cmd_id = command->cmd_id;
    *response_length = ID_SIZE;
    CASSERT(_Status == ControlInterface::OFFLINE_STATUS);
    CASSERT(_Discover_Enabled);
    if (!_Discover_Enabled)
        return KivonDeviceCommunication::DEVICE_ERROR;
    ClearDevices();

    // Every relay falls back open, so only the first device of the chain hears the line.
    BroadcastSetRelayTimeout(RESET_RELAY_TIMEOUT_MS, RESET_BROADCASTS);
    SleepInterruptible(_Timing.discovery_settle_ms);
    _Registering_Status = false;

    std::list<DeviceInfoBase::SERIAL_DEVICE_DESCRIPTOR> found;
    bool failed = false;
    for (unsigned long n = 1; found.size() < MAX_BUS_DEVICES; ++n)
    {
        boost::this_thread::interruption_point();
        if (!SetRelayTimeout(KIVON_SLAVE_DEFAULT_ADDRESS, DISCOVERY_RELAY_TIMEOUT_MS, _Timing.relay_timeout_attempts))
            break; // nobody is left without an id
        if (!SetId(n, 3))
            break;
        if (n > 1 && !StopRelaisTimer(n - 1, 3))
            failed = true;
        DeviceInfoBase::SERIAL_DEVICE_DESCRIPTOR descriptor;
        descriptor.address.subnet_id = _Subnet_Id;
        descriptor.address.slave_id = n;
        const bool identified = GetIdentify(n, &descriptor.identity, 3);
        if (identified)
            found.push_back(descriptor);
        if (SetRelay(n, 3))
            SleepInterruptible(_Timing.relay_pause_ms);
        if (!identified || failed)
            break;
    }
    _Registering_Status = true;

    if (failed || found.empty())
    {
        ClearDevices();
        return KivonDeviceCommunication::WRONG_LENGTH; // 3: no devices found
    }
    std::lock_guard<std::mutex> lock(_Table_Mutex);
    _Device_Descriptor_List.swap(found);
    _Poll_States.assign(_Device_Descriptor_List.size(), POLL_STATE());
    _Device_Count = _Device_Descriptor_List.size();
    return KivonDeviceCommunication::SUCCESS;
}
