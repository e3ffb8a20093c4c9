#include "kivon/KivonUsbControl.h"

#include "communication_data/DeviceInfoKivonSerialDevice.h"
#include "communication_data/KivonLinkDirectory.h"
#include "kivon/KivonLogText.h"
#include "kivon/KivonSafeBridgeRelay.h"
#include "kivon/KivonSubnetStatusList.h"

#include "QsLogging/QsLog.h"
#include "common/utils/DbgAssert.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace
{
using Clock = std::chrono::steady_clock;

constexpr uint8_t TX_END_POINT = 0x02;
constexpr uint8_t RX_END_POINT = 0x81;
constexpr int HOST_RETRIES = 3;
constexpr long HOST_TIMEOUT_MS = 200;
constexpr unsigned long ID_SIZE = 2;
constexpr unsigned char LONG_PARAMETERS_VERSION = 13;
constexpr uint16_t IDENTIFY_DEVICE_CMD_ID = 0x0006;
constexpr unsigned long IDENTITY_SIZE = sizeof(KIVON_IDENTITY_DESCRIPTOR);

bool RegistrationReady(uint16_t status)
{
    return (status & KivonUsbControl::REGISTERING_READY_MASK) == KivonUsbControl::REGISTERING_READY_MASK;
}
}

const KivonUsbControl::MODEL_ROW KivonUsbControl::_Model_Table[4] = {
    {true, KIVON_USB_CONTROL_PRODUCT_ID_MODEL_0, 0, true, false, 8},
    {true, KIVON_USB_CONTROL_PRODUCT_ID_MODEL_1, 1, false, false, 2},
    {false, KIVON_USB_CONTROL_PRODUCT_ID_MODEL_3, 3, true, true, 2},
    {false, KIVON_USB_CONTROL_PRODUCT_ID_MODEL_5, 5, true, true, 6},
};

const ControlLinkConnection::COMMAND_HANDLER<KivonUsbControl>
    KivonUsbControl::_Command_Handler[KIVON_CONTROL_COMMANDS_NUMBER] = {
        {&KivonUsbControl::OfflineCommand, 2, 2},        {&KivonUsbControl::OnlineCommand, 2, 2},
        {&KivonUsbControl::DiscoverCommand, 2, 2},       {&KivonUsbControl::IdentifyCommand, 2, 2},
        {&KivonUsbControl::GetVersionCommand, 2, 4},     {&KivonUsbControl::GetParametersCommand, 2, 28},
        {&KivonUsbControl::SetParametersCommand, 28, 2}, {&KivonUsbControl::GetNameCommand, 2, 23},
        {&KivonUsbControl::SetNameCommand, 23, 2},
};

KivonUsbControl& KivonUsbControl::GetInstance()
{
    static KivonUsbControl instance;
    return instance;
}

KivonUsbControl::KivonUsbControl()
    : _Vendor_Ids(KivonUsbIds::ReadSettings()), _Connection(&KivonLinkDirectory::WakeUpResponses),
      _Table(this, _Command_Handler, KIVON_CONTROL_COMMANDS_NUMBER),
      _Relay([this](const CommandInterface::COMMAND& command, unsigned long length,
                    ResponseInterface::RESPONSE_PAYLOAD* response, unsigned long* response_length)
             { return RelayCommand(command, length, response, response_length); })
{
}

KivonUsbControl::~KivonUsbControl()
{
    Stop();
}

void KivonUsbControl::SetUsbBackend(std::unique_ptr<UsbTransferBackend> backend)
{
    CASSERT(!_Init);
    if (!_Init)
        _Usb.SetBackend(std::move(backend));
}

void KivonUsbControl::SetTiming(const TIMING& timing)
{
    CASSERT(!_Init);
    if (!_Init)
        _Timing = timing;
}

void KivonUsbControl::SetVendorIds(const KIVON_USB_VENDOR_IDS& vendor_ids)
{
    CASSERT(!_Init);
    if (!_Init)
        _Vendor_Ids = vendor_ids;
}

void KivonUsbControl::RegisterMetaTypes()
{
    qRegisterMetaType<KivonUsbControl::CONTROL_EVENT>("KivonUsbControl::CONTROL_EVENT");
    qRegisterMetaType<ControlInterface::DEVICE_CONFIGURATION>("KivonUsbControl::DEVICE_CONFIGURATION");
    qRegisterMetaType<ControlInterface::DEVICE_CONFIGURATION>("ControlInterface::DEVICE_CONFIGURATION");
}

void KivonUsbControl::Initialize(STATE_CALLBACK offline_callback, STATE_CALLBACK online_callback,
                                 STATUS_CHANGED_CALLBACK status_changed_callback)
{
    CASSERT(!_Init);
    CASSERT(offline_callback != NULL);
    CASSERT(online_callback != NULL);
    CASSERT(status_changed_callback != NULL);
    if (_Init)
        return;
    std::list<NetworkInterface::USB_DEVICE_DESCRIPTOR> devices;
    for (const MODEL_ROW& row : _Model_Table)
    {
        const bool has_vendor = row.secondary_vendor ? _Vendor_Ids.has_secondary : _Vendor_Ids.has_primary;
        if (has_vendor)
            devices.push_back({row.secondary_vendor ? _Vendor_Ids.secondary : _Vendor_Ids.primary, row.product_id});
    }
    _Usb.SetTiming(_Timing.usb);
    if (devices.empty())
    {
        QLOG_WARN() << "USB control unit: USB vendor ids not configured";
    }
    else
    {
        _Usb.Initialize(devices, TX_END_POINT, RX_END_POINT);
    }
    _Host.Initialize(&_Usb, HOST_RETRIES, HOST_TIMEOUT_MS);
    _Status = DISCONNECTED_STATUS;
    ClearTables();
    _Offline_Callback = offline_callback;
    _Online_Callback = online_callback;
    _Status_Changed_Callback = status_changed_callback;
    _Init = true;
}

void KivonUsbControl::Start()
{
    CASSERT(_Init);
    CASSERT(_Thread == NULL);
    if (!_Init || _Thread != nullptr)
        return;
    ClearTables();
    _Connected = false;
    _Router_Name.clear();
    _Parameters = KIVON_CONTROL_PARAMETERS();
    _Thread.reset(new boost::thread(&KivonUsbControl::WorkerThread, this));
    CASSERT(_Thread != NULL);
}

void KivonUsbControl::Stop()
{
    if (_Thread == nullptr)
        return;
    if (_Thread->get_id() == boost::this_thread::get_id())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "boost thread: trying joining itself");
        return;
    }
    _Thread->interrupt();
    _Thread->join();
    _Thread.reset();
    _Connected = false;
}

void KivonUsbControl::ClearTables()
{
    std::lock_guard<std::mutex> lock(_Table_Mutex);
    _Device_Descriptor_List.clear();
    _Device_Subnet_Table.clear();
    _Device_Lookup_Table.clear();
}

void KivonUsbControl::SleepInterruptible(long milliseconds)
{
    if (milliseconds > 0)
        boost::this_thread::sleep_for(boost::chrono::milliseconds(milliseconds));
    boost::this_thread::interruption_point();
}

const KivonUsbControl::MODEL_ROW* KivonUsbControl::ModelRow(uint16_t vendor_id, uint16_t product_id) const
{
    for (const MODEL_ROW& row : _Model_Table)
    {
        const bool vendor =
            row.secondary_vendor ? _Vendor_Ids.IsSecondary(vendor_id) : _Vendor_Ids.IsPrimary(vendor_id);
        if (vendor && row.product_id == product_id)
            return &row;
    }
    return nullptr;
}

KivonUsbControl::DEVICE_CONFIGURATION KivonUsbControl::Configuration() const
{
    DEVICE_CONFIGURATION configuration;
    configuration.name = _Router_Name;
    configuration.mac = _Parameters.mac;
    configuration.ip = _Parameters.ip;
    configuration.subnet_mask = _Parameters.subnet_mask;
    configuration.default_gateway = _Parameters.default_gateway;
    configuration.tcp_commands_port = _Parameters.tcp_commands_port;
    configuration.udp_stream_port = _Parameters.udp_stream_port;
    configuration.udp_discover_port = _Parameters.udp_discover_port;
    configuration.dhcp_enable = (_Parameters.dhcp_enable & 1) != 0;
    return configuration;
}

float KivonUsbControl::SamplingFrequency(unsigned long long updates, long long elapsed_ms, unsigned long long devices)
{
    if (elapsed_ms <= 0 || devices == 0)
        return 0.0f;
    return (1000.0f / static_cast<float>(elapsed_ms)) * (static_cast<float>(updates) / static_cast<float>(devices));
}

void KivonUsbControl::WorkerThread()
{
    for (;;)
    {
        try
        {
            HandleKivonUsbControl();
        }
        catch (const boost::thread_interrupted&)
        {
            _Sampling_Frequency = 0.0f;
            return;
        }
        catch (const std::exception& e)
        {
            CASSERT_EXCEPTION(e);
        }
    }
}

void KivonUsbControl::HandleKivonUsbControl()
{
    _Status = DISCONNECTED_STATUS;
    _Status_Changed_Callback(_Control_Unique_Id, CONTROL_DISCONNECTED_EVENT, _Model, Configuration());
    _Sampling_Frequency = 0.0f;
    if (!OpenConnection())
        return;

    // Records queued before this unit connected are not for it.
    _Connection.FlushCommands();
    _Connected = true;
    _Status_Changed_Callback(_Control_Unique_Id, CONTROL_CONNECTED_EVENT, _Model, Configuration());

    _Status = OFFLINE_STATUS;
    try
    {
        while (_Host.Connected())
        {
            switch (_Status.load())
            {
            case OFFLINE_STATUS:
                if (_Control_Unique_Id != UNDEFINED_COMMUNICATION_UID)
                    _Offline_Callback(_Control_Unique_Id);
                Offline();
                break;
            case ONLINE_STATUS:
                CASSERT(_Control_Unique_Id != UNDEFINED_COMMUNICATION_UID);
                _Online_Callback(_Control_Unique_Id);
                Online();
                MarkDevicesDisconnected();
                break;
            default:
                CASSERT_FALSE();
                SleepInterruptible(_Timing.queue_wait_ms);
                break;
            }
        }
    }
    catch (const boost::thread_interrupted&)
    {
        MarkDevicesDisconnected();
        _Connected = false;
        throw;
    }
    QLOG_INFO() << "USB control unit lost";
    MarkDevicesDisconnected();
    _Connected = false;
    ClearTables();
}

bool KivonUsbControl::OpenConnection()
{
    // Waiting for a unit to be plugged in is the idle state: it ends with Stop.
    while (!_Host.Connected())
        SleepInterruptible(_Timing.connect_check_ms);
    if (!_Host.GetFirmwareVersion(&_Firmware_Version) || !_Usb.GetDeviceDescritor(&_Network_Device_Descriptor))
        return false;
    CASSERT(_Network_Device_Descriptor.type == NetworkInterface::KIVON_USB_CONTROL_TYPE);
    const uint16_t vendor_id = _Network_Device_Descriptor.usb_device.vendor_id;
    const uint16_t product_id = _Network_Device_Descriptor.usb_device.product_id;
    _Product_Id = product_id;
    const MODEL_ROW* row = ModelRow(vendor_id, product_id);
    if (row == nullptr)
    {
        CASSERT_FALSE();
        return true;
    }
    _Model = row->model;
    _Has_Parameters = row->has_parameters;
    _Router_Name.clear();
    _Parameters = KIVON_CONTROL_PARAMETERS();
    if (!row->has_parameters)
        return true;

    char name[KIVON_CONTROL_NAME_SIZE] = {};
    KIVON_CONTROL_HOST_SYSTEM_PARAMETERS parameters{};
    const unsigned char version =
        row->fixed_version ? LONG_PARAMETERS_VERSION : static_cast<unsigned char>(_Firmware_Version & 0xFF);
    if (!_Host.GetRouterName(name, sizeof(name)) || !_Host.GetSystemParameters(version, &parameters))
        return false;
    _Router_Name = name;
    _Parameters.mac = parameters.mac;
    _Parameters.ip = parameters.ip;
    _Parameters.subnet_mask = parameters.subnet_mask;
    _Parameters.default_gateway = parameters.default_gateway;
    _Parameters.tcp_commands_port = parameters.tcp_commands_port;
    _Parameters.udp_stream_port = parameters.udp_stream_port;
    _Parameters.udp_discover_port = parameters.udp_discover_port;
    const bool long_layout = row->fixed_version || _Firmware_Version > 12;
    _Parameters.dhcp_enable = long_layout ? static_cast<uint16_t>(parameters.dhcp_enable & 1) : 0;
    return true;
}

bool KivonUsbControl::WaitRegistration()
{
    // Bounded: subnets that never finish registering must not keep the commands waiting.
    const Clock::time_point limit = Clock::now() + std::chrono::milliseconds(_Timing.registration_limit_ms);
    _Registering_Status = 0;
    for (;;)
    {
        SleepInterruptible(_Timing.registration_poll_ms);
        KIVON_CONTROL_HOST_REGISTERING_STATUS status = 0;
        if (!_Host.GetRegisteringStatus(&status))
            return false;
        _Registering_Status = status;
        if (RegistrationReady(status))
            return true;
        if (Clock::now() >= limit)
        {
            QLOG_WARN() << "USB control unit: subnets still registering, status" << status;
            return true;
        }
    }
}

void KivonUsbControl::Offline()
{
    _Usb.SetPollingMode(KivonControlLibUsbWrapper::USB_POLLING_FAST);
    _Status_Update_Count = 0;
    _Sampling_Frequency = 0.0f;
    if (_Host.Connected() && WaitRegistration())
    {
        while (_Host.Connected() && _Status == OFFLINE_STATUS)
        {
            PollQueue(_Timing.queue_wait_ms);
            PollChannelSubnet();
            boost::this_thread::interruption_point();
        }
    }
    _Usb.SetPollingMode(KivonControlLibUsbWrapper::USB_POLLING_SLOW);
}

void KivonUsbControl::Online()
{
    _Poll_Subnet = 0;
    _Poll_Remaining = _Nodes_Number[0];
    _Usb.SetPollingMode(KivonControlLibUsbWrapper::USB_POLLING_FAST);
    _Status_Update_Count = 0;
    _Sampling_Frequency = 0.0f;
    Clock::time_point mark = Clock::now();
    while (_Host.Connected() && _Status == ONLINE_STATUS)
    {
        PollQueue(_Nodes_Total == 0 ? _Timing.queue_wait_ms : 0);
        _Status_Update_Count += PollChannelSubnet();
        boost::this_thread::interruption_point();
        if (_Nodes_Total == 0)
        {
            _Status_Update_Count = 0;
            mark = Clock::now();
            continue;
        }
        _Status_Update_Count += PollSubnet();
        const long long elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - mark).count();
        if (elapsed >= 1000)
        {
            unsigned long long channels = 0;
            {
                std::lock_guard<std::mutex> lock(_Table_Mutex);
                channels = _Subnet_Comm_Channel.size();
            }
            _Sampling_Frequency = SamplingFrequency(_Status_Update_Count, elapsed, _Nodes_Total + channels);
            _Status_Update_Count = 0;
            mark = Clock::now();
        }
    }
    _Sampling_Frequency = 0.0f;
    _Usb.SetPollingMode(KivonControlLibUsbWrapper::USB_POLLING_SLOW);
}

void KivonUsbControl::PollQueue(long timeout_ms)
{
    _Connection.PollQueue(timeout_ms, _Table, _Relay);
}

unsigned long KivonUsbControl::PollSubnet()
{
    if (_Poll_Remaining == 0)
    {
        _Poll_Subnet = _Poll_Subnet + 1 < MAX_SUBNETS ? _Poll_Subnet + 1 : 0;
        _Poll_Remaining = _Nodes_Number[_Poll_Subnet];
        return 0;
    }
    unsigned long length = 0;
    if (!_Host.GetSubnetStatus(_Poll_Subnet, &_Status_List, &length) || length < ID_SIZE)
        return 0;
    unsigned long updates = 0;
    const KivonSubnetStatusList::PARSED parsed = KivonSubnetStatusList::Parse(
        _Status_List.data, length - ID_SIZE, _Poll_Remaining,
        [&](uint8_t status, uint8_t slave_id, const uint8_t* bytes, uint8_t status_length)
        {
            if (status != KivonSubnetStatusList::DEVICE_PRESENT && status != KivonSubnetStatusList::DEVICE_ABSENT)
                KIVON_LOG(QsLogging::LevelTrace, "PollSubnet unable to define device connection status (%02X)",
                          static_cast<unsigned>(status));
            const bool present = status == KivonSubnetStatusList::DEVICE_PRESENT;
            SerialDeviceInterface::ADDRESS_STRUCT address;
            address.subnet_id = _Poll_Subnet;
            address.slave_id = slave_id;
            boost::shared_ptr<DeviceInfoKivonSerialDevice> device;
            if (!GetDevice(&address, &device) || !device)
            {
                KIVON_LOG(QsLogging::LevelTrace, "PollSubnet unable to find device %zu %zu",
                          static_cast<size_t>(_Poll_Subnet), static_cast<size_t>(slave_id));
            }
            else if (present && status_length >= 2)
            {
                device->SetStatus(bytes[0], bytes + 1, status_length - 1u, true);
                ++updates;
            }
            else
            {
                // A present device without status bytes still needs a valid buffer behind it.
                static const uint8_t none = 0;
                device->SetStatus(0, &none, 0, present);
                ++updates;
            }
            --_Poll_Remaining;
        });
    if (parsed.truncated)
    {
        KIVON_LOG(QsLogging::LevelTrace, "PollSubnet reply of subnet %zu shorter than its %lu records",
                  static_cast<size_t>(_Poll_Subnet), parsed.announced);
        // A reply that announced records but carried none still moves the cursor on.
        if (parsed.taken == 0 && _Poll_Remaining > 0)
            --_Poll_Remaining;
    }
    return updates;
}

unsigned long KivonUsbControl::PollChannelSubnet()
{
    SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD channel;
    {
        std::lock_guard<std::mutex> lock(_Table_Mutex);
        if (_Subnet_Comm_Channel.empty())
            return 0;
        channel = _Subnet_Comm_Channel.front();
    }
    unsigned long length = 0;
    if (!_Host.GetSubnetStatus(channel.address.subnet_id, &_Status_List, &length) || length < ID_SIZE)
        return 0;
    unsigned long updates = 0;
    KivonSubnetStatusList::Parse(
        _Status_List.data, length - ID_SIZE, 1,
        [&](uint8_t status, uint8_t, const uint8_t* bytes, uint8_t status_length)
        {
            if (status != KivonSubnetStatusList::DEVICE_PRESENT && status != KivonSubnetStatusList::DEVICE_ABSENT)
                KIVON_LOG(QsLogging::LevelTrace, "PollChannelSubnet unable to define device connection status (%02X)",
                          static_cast<unsigned>(status));
            CASSERT(channel.device != NULL);
            if (!channel.device)
                return;
            if (status == KivonSubnetStatusList::DEVICE_PRESENT && status_length > 1)
                channel.device->SetStatus(bytes[0], bytes + 1, status_length - 1u, true);
            ++updates;
        });
    return updates;
}

void KivonUsbControl::MarkDevicesDisconnected()
{
    std::vector<SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD> devices;
    {
        std::lock_guard<std::mutex> lock(_Table_Mutex);
        devices = _Device_Lookup_Table;
    }
    for (const SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD& field : devices)
    {
        if (field.device)
            field.device->SetDisconnected();
    }
}

KivonUsbControl::RESULT KivonUsbControl::RelayCommand(const CommandInterface::COMMAND& command,
                                                      unsigned long command_payload_length,
                                                      ResponseInterface::RESPONSE_PAYLOAD* response,
                                                      unsigned long* response_length)
{
    SerialDeviceInterface::ADDRESS_STRUCT address;
    bool found = false;
    {
        std::lock_guard<std::mutex> lock(_Table_Mutex);
        found = KivonSafeBridgeRelay::FindRelayAddress(command.header.communication_uid, _Device_Lookup_Table,
                                                       _Subnet_Comm_Channel, &address);
    }
    if (!found)
    {
        response->rsp_id = command.payload.cmd_id;
        *response_length = ID_SIZE;
        return KivonDeviceCommunication::DEVICE_ERROR;
    }
    return KivonSafeBridgeRelay::Relay(_Host, address, command, command_payload_length, response, response_length,
                                       QLOG_MODULE_NAME());
}

bool KivonUsbControl::PushCommand(unsigned long, const CommandInterface::COMMAND* command, unsigned long length)
{
    return _Connected && _Connection.PushCommand(command, length);
}

void KivonUsbControl::FlushCommands(unsigned long)
{
    _Connection.FlushCommands();
}

bool KivonUsbControl::CommandsPending(unsigned long)
{
    return _Connection.CommandsPending();
}

bool KivonUsbControl::Add(DeviceInfoBase* device)
{
    CASSERT(device != NULL);
    if (device == nullptr)
        return false;
    _Control_Unique_Id = device->GetCommunicationUid();
    return true;
}

bool KivonUsbControl::GetModel(unsigned long, KIVON_CONTROL_MODEL* model)
{
    if (!_Connected || model == nullptr)
        return false;
    *model = _Model;
    return true;
}

void KivonUsbControl::Remove(DeviceInfoBase* device)
{
    CASSERT(device != NULL);
    if (device != nullptr)
        CASSERT(device->GetCommunicationUid() == _Control_Unique_Id);
}

ControlInterface::STATUS KivonUsbControl::GetStatus(unsigned long)
{
    return static_cast<STATUS>(_Status.load());
}

bool KivonUsbControl::GetDeviceDescriptorList(unsigned long, std::list<DeviceInfoBase::SERIAL_DEVICE_DESCRIPTOR>* list)
{
    CASSERT(_Init);
    CASSERT(_Thread != NULL);
    if (!_Connected)
        return false;
    CASSERT(list != NULL);
    CASSERT(_Status == OFFLINE_STATUS);
    if (list == nullptr)
        return false;
    std::lock_guard<std::mutex> lock(_Table_Mutex);
    *list = _Device_Descriptor_List;
    _Device_Subnet_Table.clear();
    _Device_Lookup_Table.clear();
    return true;
}

bool KivonUsbControl::GetDeviceDescriptorList(unsigned long, std::list<DeviceInfoBase::ETHERNET_DEVICE_DESCRIPTOR>*)
{
    CASSERT_FALSE();
    return false;
}

bool KivonUsbControl::SetDeviceLookupTable(unsigned long, const std::vector<SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD>* table)
{
    CASSERT(_Init);
    CASSERT(_Thread != NULL);
    if (!_Connected)
        return false;
    CASSERT(table != NULL);
    CASSERT(_Status == OFFLINE_STATUS);
    if (table == nullptr)
        return false;
    std::vector<SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD> by_address(*table);
    std::vector<SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD> by_uid(*table);
    std::sort(by_address.begin(), by_address.end(), LookupByAddress());
    std::sort(by_uid.begin(), by_uid.end(), LookupByUniqueId());
    std::lock_guard<std::mutex> lock(_Table_Mutex);
    _Device_Descriptor_List.clear();
    _Device_Subnet_Table.swap(by_address);
    _Device_Lookup_Table.swap(by_uid);
    return true;
}

bool KivonUsbControl::SetDeviceLookupTable(unsigned long, const std::vector<ETHERNET_DEVICE_ADDRESS_LOOKUP_FIELD>*)
{
    CASSERT_FALSE();
    return false;
}

bool KivonUsbControl::GetDeviceLookupTable(unsigned long, std::vector<SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD>* table)
{
    CASSERT(_Init);
    CASSERT(_Thread != NULL);
    if (!_Connected)
        return false;
    CASSERT(table != NULL);
    if (table == nullptr)
        return false;
    std::lock_guard<std::mutex> lock(_Table_Mutex);
    *table = _Device_Lookup_Table;
    return true;
}

bool KivonUsbControl::GetDeviceLookupTable(unsigned long, std::vector<ETHERNET_DEVICE_ADDRESS_LOOKUP_FIELD>*)
{
    CASSERT_FALSE();
    return false;
}

std::list<uint32_t> KivonUsbControl::GetChannelStatusList(unsigned long)
{
    CASSERT(_Init);
    CASSERT(_Thread != NULL);
    if (!_Connected)
        return std::list<uint32_t>();
    const uint16_t product_id = _Product_Id;
    for (const MODEL_ROW& row : _Model_Table)
    {
        if (row.product_id == product_id)
            return ChannelStatusList(_Registering_Status, row.subnets);
    }
    CASSERT_FALSE();
    return std::list<uint32_t>();
}

float KivonUsbControl::GetSampligFrequency(unsigned long)
{
    return _Sampling_Frequency;
}

bool KivonUsbControl::GetConnectionInfo(unsigned long, std::string* info)
{
    if (!_Usb.Connected() || info == nullptr)
        return false;
    *info = _Usb.GetDeviceString();
    return true;
}

bool KivonUsbControl::SetDeviceSubnetCommChannel(unsigned long, const SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD* device)
{
    CASSERT(device != NULL);
    if (device == nullptr)
        return false;
    std::lock_guard<std::mutex> lock(_Table_Mutex);
    _Subnet_Comm_Channel.assign(1, *device);
    return true;
}

boost::shared_ptr<DeviceInfoKivonSerialDevice> KivonUsbControl::GetDeviceSubnetCommChannel(unsigned long)
{
    std::lock_guard<std::mutex> lock(_Table_Mutex);
    return _Subnet_Comm_Channel.empty() ? boost::shared_ptr<DeviceInfoKivonSerialDevice>()
                                        : _Subnet_Comm_Channel.front().device;
}

bool KivonUsbControl::PopResponse(ResponseInterface::RESPONSE* response, unsigned long* length)
{
    return _Connected && _Connection.PopResponse(response, length);
}

bool KivonUsbControl::GetDevice(const SerialDeviceInterface::ADDRESS_STRUCT* device_address,
                                boost::shared_ptr<DeviceInfoKivonSerialDevice>* device)
{
    CASSERT(device_address != NULL);
    if (device_address == nullptr || device == nullptr)
        return false;
    std::lock_guard<std::mutex> lock(_Table_Mutex);
    auto it =
        std::lower_bound(_Device_Subnet_Table.begin(), _Device_Subnet_Table.end(), *device_address, LookupByAddress());
    if (it == _Device_Subnet_Table.end() || it->address != *device_address)
        return false;
    *device = it->device;
    return true;
}

bool KivonUsbControl::GetDeviceUniqueId(const SerialDeviceInterface::ADDRESS_STRUCT* device_address,
                                        unsigned long* unique_id)
{
    CASSERT(device_address != NULL);
    CASSERT(unique_id != NULL);
    if (device_address == nullptr || unique_id == nullptr)
        return false;
    std::lock_guard<std::mutex> lock(_Table_Mutex);
    auto it =
        std::lower_bound(_Device_Subnet_Table.begin(), _Device_Subnet_Table.end(), *device_address, LookupByAddress());
    if (it == _Device_Subnet_Table.end() || it->address != *device_address)
        return false;
    *unique_id = it->unique_id;
    return true;
}

bool KivonUsbControl::GetDeviceKivon(unsigned long unique_id, SerialDeviceInterface::ADDRESS_STRUCT* device_address,
                                     const std::vector<SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD>* look_up)
{
    return KivonSafeBridgeRelay::GetDeviceKivon(unique_id, device_address, look_up);
}

KivonUsbControl::RESULT KivonUsbControl::OfflineCommand(const KIVON_CONTROL_COMMANDS* command,
                                                        KIVON_CONTROL_COMMANDS* response, unsigned long* length)
{
    response->cmd_id = command->cmd_id;
    *length = ID_SIZE;
    _Status = OFFLINE_STATUS;
    return KivonDeviceCommunication::SUCCESS;
}

KivonUsbControl::RESULT KivonUsbControl::OnlineCommand(const KIVON_CONTROL_COMMANDS* command,
                                                       KIVON_CONTROL_COMMANDS* response, unsigned long* length)
{
    response->cmd_id = command->cmd_id;
    *length = ID_SIZE;
    {
        std::lock_guard<std::mutex> lock(_Table_Mutex);
        if (_Device_Lookup_Table.empty())
            return KivonDeviceCommunication::DEVICE_ERROR;
    }
    _Status = ONLINE_STATUS;
    return KivonDeviceCommunication::SUCCESS;
}

KivonUsbControl::RESULT KivonUsbControl::DiscoverCommand(const KIVON_CONTROL_COMMANDS* command,
                                                         KIVON_CONTROL_COMMANDS* response, unsigned long* length)
{
    response->cmd_id = command->cmd_id;
    *length = ID_SIZE;
    ClearTables();
    CASSERT(_Status == OFFLINE_STATUS);
    if (!_Host.SystemRestart())
        return KivonDeviceCommunication::TIMEOUT;
    KIVON_CONTROL_HOST_REGISTERING_STATUS status = 0;
    _Registering_Status = 0;
    const Clock::time_point limit = Clock::now() + std::chrono::milliseconds(_Timing.registration_limit_ms);
    for (;;)
    {
        SleepInterruptible(_Timing.registration_poll_ms);
        if (!_Host.GetRegisteringStatus(&status))
            return KivonDeviceCommunication::TIMEOUT;
        _Registering_Status = status;
        if (RegistrationReady(status))
            break;
        if (Clock::now() >= limit)
        {
            QLOG_WARN() << "USB control unit: discovery ended, subnets still registering" << status;
            return KivonDeviceCommunication::TIMEOUT;
        }
    }

    _Nodes_Total = 0;
    for (unsigned long subnet = 0; subnet < MAX_SUBNETS; ++subnet)
    {
        unsigned long nodes = 0;
        if (!_Host.GetNodesNumber(subnet, &nodes))
            return KivonDeviceCommunication::TIMEOUT;
        _Nodes_Number[subnet] = nodes;
        _Nodes_Total += nodes;
    }
    if (_Nodes_Total == 0)
        return KivonDeviceCommunication::WRONG_LENGTH; // 3: no devices

    std::list<DeviceInfoBase::SERIAL_DEVICE_DESCRIPTOR> found;
    for (unsigned long subnet = 0; subnet < MAX_SUBNETS; ++subnet)
    {
        for (unsigned long slave = 1; slave <= _Nodes_Number[subnet]; ++slave)
        {
            boost::this_thread::interruption_point();
            DeviceInfoBase::SERIAL_DEVICE_DESCRIPTOR descriptor;
            unsigned short reply_id = 0;
            unsigned long reply_length = 0;
            if (_Host.SafeBridge(subnet, slave, _Timing.discovery_bridge_timeout_ms, IDENTIFY_DEVICE_CMD_ID, nullptr, 0,
                                 &reply_id, &descriptor.identity, IDENTITY_SIZE, &reply_length) &&
                reply_length == IDENTITY_SIZE)
            {
                descriptor.address.subnet_id = subnet;
                descriptor.address.slave_id = slave;
                found.push_back(descriptor);
            }
        }
    }
    std::lock_guard<std::mutex> lock(_Table_Mutex);
    _Device_Descriptor_List.swap(found);
    return KivonDeviceCommunication::SUCCESS;
}

KivonUsbControl::RESULT KivonUsbControl::IdentifyCommand(const KIVON_CONTROL_COMMANDS* command,
                                                         KIVON_CONTROL_COMMANDS* response, unsigned long* length)
{
    response->cmd_id = command->cmd_id;
    *length = ID_SIZE;
    return _Host.Identify() ? KivonDeviceCommunication::SUCCESS : KivonDeviceCommunication::TIMEOUT;
}

KivonUsbControl::RESULT KivonUsbControl::GetVersionCommand(const KIVON_CONTROL_COMMANDS* command,
                                                           KIVON_CONTROL_COMMANDS* response, unsigned long* length)
{
    response->cmd_id = command->cmd_id;
    response->version = _Firmware_Version;
    *length = ID_SIZE + sizeof(response->version);
    return KivonDeviceCommunication::SUCCESS;
}

KivonUsbControl::RESULT KivonUsbControl::GetParametersCommand(const KIVON_CONTROL_COMMANDS* command,
                                                              KIVON_CONTROL_COMMANDS* response, unsigned long* length)
{
    response->cmd_id = command->cmd_id;
    *length = ID_SIZE + sizeof(KIVON_CONTROL_PARAMETERS);
    if (!_Has_Parameters)
        return KivonDeviceCommunication::DEVICE_ERROR; // the id alone, the rest zero
    response->parameters = _Parameters;
    response->parameters.dhcp_enable = _Parameters.dhcp_enable & 1;
    return KivonDeviceCommunication::SUCCESS;
}

KivonUsbControl::RESULT KivonUsbControl::SetParametersCommand(const KIVON_CONTROL_COMMANDS* command,
                                                              KIVON_CONTROL_COMMANDS* response, unsigned long* length)
{
    response->cmd_id = command->cmd_id;
    *length = ID_SIZE;
    const KIVON_CONTROL_PARAMETERS& request = command->parameters;
    KIVON_CONTROL_HOST_SYSTEM_PARAMETERS parameters{};
    parameters.mac = request.mac;
    parameters.ip = request.ip;
    parameters.subnet_mask = request.subnet_mask;
    parameters.default_gateway = request.default_gateway;
    parameters.tcp_commands_port = request.tcp_commands_port;
    parameters.udp_stream_port = request.udp_stream_port;
    parameters.udp_discover_port = request.udp_discover_port;
    if (_Firmware_Version >= LONG_PARAMETERS_VERSION)
        parameters.dhcp_enable = request.dhcp_enable & 1;
    if (!_Host.SetSystemParameters(static_cast<unsigned char>(_Firmware_Version & 0xFF), &parameters))
        return KivonDeviceCommunication::TIMEOUT;
    _Parameters = request;
    _Parameters.dhcp_enable = request.dhcp_enable & 1;
    return KivonDeviceCommunication::SUCCESS;
}

KivonUsbControl::RESULT KivonUsbControl::GetNameCommand(const KIVON_CONTROL_COMMANDS* command,
                                                        KIVON_CONTROL_COMMANDS* response, unsigned long* length)
{
    response->cmd_id = command->cmd_id;
    std::memset(response->name, 0, sizeof(response->name));
    std::strncpy(response->name, _Router_Name.c_str(), sizeof(response->name) - 1);
    *length = ID_SIZE + sizeof(response->name);
    return KivonDeviceCommunication::SUCCESS;
}

KivonUsbControl::RESULT KivonUsbControl::SetNameCommand(const KIVON_CONTROL_COMMANDS* command,
                                                        KIVON_CONTROL_COMMANDS* response, unsigned long* length)
{
    response->cmd_id = command->cmd_id;
    *length = ID_SIZE;
    const std::string name(command->name, strnlen(command->name, sizeof(command->name) - 1));
    if (!_Host.SetRouterName(name.c_str()))
        return KivonDeviceCommunication::TIMEOUT;
    _Router_Name = name;
    return KivonDeviceCommunication::SUCCESS;
}
