#include "communication_data/CommunicationData.h"

#include "communication_data/DeviceParametersTable.h"
#include "communication_data/KivonLinkDirectory.h"
#include "global/SynopticItemsProduct.h"
#include "main/src/CommandResponseTask.h"
#include "main/src/DanteDeviceDataTask.h"
#include "main/src/RefreshRealTimeDataTask.h"

#include "QsLogging/QsLog.h"
#include "common/utils/DbgAssert.h"
#include "interface/IPv4.h"
#include "kivon/KivonDanteControlInterface.h"
#include "kivon/KivonLogText.h"

#include <boost/make_shared.hpp>
#include <boost/thread/locks.hpp>

#include <cstring>
#include <exception>

namespace
{
typedef boost::upgrade_lock<boost::shared_mutex> UPGRADE_LOCK;
typedef boost::upgrade_to_unique_lock<boost::shared_mutex> UNIQUE_FROM_UPGRADE;
typedef boost::shared_lock<boost::shared_mutex> SHARED_LOCK;

// Control units whose own device sits on the subnet just past theirs.
constexpr uint64_t CONTROL_57C_CHANNEL_SUBNET = 2;
constexpr uint16_t CONTROL_57C_PRODUCT = CONTROL_57_C;
constexpr uint64_t ZKAVO_CONTROL_9_CHANNEL_SUBNET = 6;
constexpr uint16_t ZKAVO_CONTROL_9_PRODUCT = ZKAVO_CONTROL_9;
constexpr uint64_t CHANNEL_SLAVE_ID = 1;
constexpr uint8_t CHANNEL_MAX_STATUS_LEVEL = 2;

constexpr long DANTE_DISCOVER_TIME_MS = 5000;

bool IsControlType(DeviceInfoBase::TYPE type)
{
    return type == DeviceInfoBase::KIVON_USB_CONTROL || type == DeviceInfoBase::KIVON_ETH_CONTROL ||
           type == DeviceInfoBase::KIVON_DANTE_CONTROL;
}

COMMUNICATION_UID NextCandidate(COMMUNICATION_UID uid)
{
    const COMMUNICATION_UID next = uid + 1;
    return next == UNDEFINED_COMMUNICATION_UID ? 0 : next;
}

// A device's name as a log line may carry it: within its field, without control characters.
std::string LogName(const KIVON_IDENTITY_DESCRIPTOR& identity)
{
    const size_t length = strnlen(identity.name, KIVON_IDENTITY_DESCRIPTOR::NAME_SIZE);
    return KivonLogText::WithoutControlCharacters(std::string(identity.name, length));
}

// The response queues of the installed links, in the order the command-response task empties them.
std::vector<ResponseInterface*> LinkResponseSources()
{
    std::vector<ResponseInterface*> sources;
    for (KivonLinkDirectory::LINK link : {KivonLinkDirectory::USB_CONTROL_LINK, KivonLinkDirectory::ETH_CONTROL_LINK,
                                          KivonLinkDirectory::USB_SERIAL_LINK, KivonLinkDirectory::DANTE_CONTROL_LINK})
    {
        if (ControlInterface* control = KivonLinkDirectory::Get(link))
            sources.push_back(control);
    }
    return sources;
}

std::vector<CCommunicationTaskSwitch::TASK> CommunicationTasks()
{
    CCommunicationTaskSwitch::TASK refresh;
    refresh.start = [] { CRefreshRealTimeDataTask::GetInstance()->Start(); };
    refresh.stop = [] { CRefreshRealTimeDataTask::GetInstance()->Stop(); };
    refresh.running = [] { return CRefreshRealTimeDataTask::GetInstance()->IsRunning(); };

    CCommunicationTaskSwitch::TASK responses;
    responses.start = []
    {
        CCommandResponseTask::GetInstance()->SetResponseSources(LinkResponseSources());
        CCommandResponseTask::GetInstance()->Start();
    };
    responses.stop = [] { CCommandResponseTask::GetInstance()->Stop(); };
    responses.running = [] { return CCommandResponseTask::GetInstance()->IsRunning(); };

    CCommunicationTaskSwitch::TASK dante;
    dante.start = []
    {
        DanteDeviceDataTask::GetInstance()->SetDataSource(KivonLinkDirectory::GetDanteControl());
        DanteDeviceDataTask::GetInstance()->Start();
    };
    dante.stop = [] { DanteDeviceDataTask::GetInstance()->Stop(); };
    dante.running = [] { return DanteDeviceDataTask::GetInstance()->IsRunning(); };

    return {refresh, responses, dante};
}
}

CommunicationData* CommunicationData::GetInstance()
{
    static CommunicationData instance;
    return &instance;
}

CommunicationData::CommunicationData()
    : _Device_Parameters_Table(DeviceParametersTable::Rows()), _Task_Switch(CommunicationTasks())
{
}

CommunicationData::~CommunicationData()
{
    if (KivonCommandRouting::GetInstance() == this)
        KivonCommandRouting::SetInstance(nullptr);
}

bool CommunicationData::Initialize()
{
    KivonCommandRouting::SetInstance(this);
    return true;
}

void CommunicationData::Reset()
{
    // Removing a control's devices erases entries of the table: walk a copy of the controls, not
    // the table itself.
    std::vector<boost::shared_ptr<DeviceInfoKivonControlBase>> controls;
    {
        SHARED_LOCK lock(_Database_Mutex);
        for (const auto& entry : _Device_Database)
        {
            if (entry.second && IsControlType(entry.second->GetType()))
                controls.push_back(boost::dynamic_pointer_cast<DeviceInfoKivonControlBase>(entry.second));
        }
    }
    for (const auto& control : controls)
    {
        if (!control)
            continue;
        try
        {
            control->RemoveAllDevices();
        }
        catch (const std::exception& e)
        {
            CASSERT_EXCEPTION(e);
        }
    }
    DATABASE released;
    {
        boost::unique_lock<boost::shared_mutex> lock(_Database_Mutex);
        released.swap(_Device_Database);
    }
    _Dante_Configuration_Told = false;
}

// ---- tasks

void CommunicationData::StartCommunicationTaskAtStartUp()
{
    _Task_Switch.StartAtStartUp();
}

void CommunicationData::StopCommunicationTaskAtShutDown()
{
    _Task_Switch.StopAtShutDown();
}

void CommunicationData::StartCommunicationTask()
{
    _Task_Switch.Start();
}

void CommunicationData::StopCommunicationTask()
{
    _Task_Switch.Stop();
}

// ---- uids

COMMUNICATION_UID CommunicationData::NextCommunicationUid()
{
    COMMUNICATION_UID candidate = _Next_Communication_Uid;
    while (_Device_Database.find(candidate) != _Device_Database.end())
    {
        candidate = NextCandidate(candidate);
        _Next_Communication_Uid = candidate;
    }
    _Next_Communication_Uid = NextCandidate(candidate);
    return candidate;
}

COMMUNICATION_UID CommunicationData::GetCommunicationUid()
{
    UPGRADE_LOCK lock(_Database_Mutex);
    return NextCommunicationUid();
}

DeviceInfoKivonControlBase::REMOVE_CALLBACK CommunicationData::RemoveCallBackFunction()
{
    return [this](unsigned long uid) { RemoveCallBack(uid); };
}

DeviceInfoBase::DEVICE_PARAMETERS CommunicationData::FindDeviceParameters(uint32_t product_key,
                                                                          const KIVON_IDENTITY_DESCRIPTOR& identity)
{
    const auto it = _Device_Parameters_Table.find(product_key);
    if (it != _Device_Parameters_Table.end())
        return it->second;
    // A product of the legacy series, or one this program does not know: the device is kept but
    // without a status block, so none of its statuses is stored.
    ++_Without_Status_Block;
    QLOG_WARN() << "Discovered device info without parameters" << LogName(identity).c_str() << "product"
                << QString::number(product_key, 16).rightJustified(6, QLatin1Char('0')).toLatin1().constData()
                << ": no status is kept";
    return DeviceInfoBase::DEVICE_PARAMETERS();
}

CommunicationData::INTAKE_COUNTS CommunicationData::GetIntakeCounts() const
{
    INTAKE_COUNTS counts;
    counts.without_status_block = _Without_Status_Block.load();
    counts.duplicate_addresses = _Duplicate_Addresses.load();
    return counts;
}

// ---- creators (upgradeable lock held by the caller)

bool CommunicationData::RegisterWithLink(DeviceInfoKivonControlBase* endpoint)
{
    ControlInterface* link = endpoint->GetControlInterface();
    if (link == nullptr)
    {
        QLOG_WARN() << "no link serves endpoints of type" << endpoint->GetType() << ": uid"
                    << endpoint->GetCommunicationUid() << "not registered";
        return false;
    }
    return link->Add(endpoint);
}

boost::shared_ptr<DeviceInfoKivonUsbControl>
CommunicationData::CreateKivonUsbControl(KIVON_CONTROL_MODEL model, DeviceInfoKivonUsbControl::DESCRIPTOR* descriptor)
{
    const COMMUNICATION_UID uid = NextCommunicationUid();
    auto endpoint = boost::make_shared<DeviceInfoKivonUsbControl>(uid, model, descriptor, RemoveCallBackFunction());
    return RegisterWithLink(endpoint.get()) ? endpoint : boost::shared_ptr<DeviceInfoKivonUsbControl>();
}

boost::shared_ptr<DeviceInfoKivonEthControl>
CommunicationData::CreateKivonEthControl(KIVON_CONTROL_MODEL model, DeviceInfoKivonEthControl::DESCRIPTOR* descriptor)
{
    const COMMUNICATION_UID uid = NextCommunicationUid();
    auto endpoint = boost::make_shared<DeviceInfoKivonEthControl>(uid, model, descriptor, RemoveCallBackFunction());
    return RegisterWithLink(endpoint.get()) ? endpoint : boost::shared_ptr<DeviceInfoKivonEthControl>();
}

boost::shared_ptr<DeviceInfoKivonDanteControl>
CommunicationData::CreateKivonDanteControl(DeviceInfoKivonDanteControl::DESCRIPTOR* descriptor)
{
    const COMMUNICATION_UID uid = NextCommunicationUid();
    auto endpoint = boost::make_shared<DeviceInfoKivonDanteControl>(uid, descriptor, RemoveCallBackFunction());
    return RegisterWithLink(endpoint.get()) ? endpoint : boost::shared_ptr<DeviceInfoKivonDanteControl>();
}

boost::shared_ptr<DeviceInfoKivonUsbDevice>
CommunicationData::CreateKivonUsbDevice(std::string* usb_serial_number,
                                        DeviceInfoBase::SERIAL_DEVICE_DESCRIPTOR* descriptor)
{
    const COMMUNICATION_UID uid = NextCommunicationUid();
    DeviceInfoBase::DEVICE_PARAMETERS parameters =
        FindDeviceParameters(DeviceParametersTable::KeyOfKivonDevice(descriptor->identity), descriptor->identity);
    return boost::make_shared<DeviceInfoKivonUsbDevice>(uid, descriptor, &parameters, usb_serial_number);
}

boost::shared_ptr<DeviceInfoKivonSerialDevice>
CommunicationData::CreateKivonSerialDevice(const DeviceInfoBase::SERIAL_DEVICE_DESCRIPTOR* descriptor,
                                           boost::shared_ptr<DeviceInfoBase> control)
{
    const COMMUNICATION_UID uid = NextCommunicationUid();
    DeviceInfoBase::DEVICE_PARAMETERS parameters =
        FindDeviceParameters(DeviceParametersTable::KeyOfKivonDevice(descriptor->identity), descriptor->identity);
    return boost::make_shared<DeviceInfoKivonSerialDevice>(uid, descriptor, &parameters, control,
                                                           DeviceInfoBase::KIVON_SERIAL_DEVICE);
}

boost::shared_ptr<DeviceInfoKivonDanteDevice>
CommunicationData::CreateKivonDanteDevice(const DeviceInfoBase::ETHERNET_DEVICE_DESCRIPTOR* descriptor,
                                          boost::shared_ptr<DeviceInfoBase> control)
{
    const COMMUNICATION_UID uid = NextCommunicationUid();
    DeviceInfoBase::DEVICE_PARAMETERS parameters =
        FindDeviceParameters(DeviceParametersTable::KeyOfDanteDevice(descriptor->identity), descriptor->identity);
    return boost::make_shared<DeviceInfoKivonDanteDevice>(uid, descriptor, &parameters, control,
                                                          DeviceInfoBase::KIVON_DANTE_DEVICE);
}

// ---- registration

namespace
{
// Steps of a single registration: create under the upgradeable lock, insert exclusively.
template <class ENDPOINT, class CREATE, class DATABASE_TYPE>
boost::shared_ptr<ENDPOINT> RegisterOne(boost::shared_mutex& mutex, DATABASE_TYPE& database, CREATE create)
{
    boost::shared_ptr<ENDPOINT> endpoint;
    try
    {
        UPGRADE_LOCK lock(mutex);
        endpoint = create();
        if (endpoint)
        {
            UNIQUE_FROM_UPGRADE unique(lock);
            database.insert(std::make_pair(endpoint->GetCommunicationUid(), endpoint));
        }
    }
    catch (const std::exception& e)
    {
        CASSERT_EXCEPTION(e);
    }
    return endpoint;
}
}

boost::shared_ptr<DeviceInfoKivonUsbControl>
CommunicationData::AddKivonUsbControl(KIVON_CONTROL_MODEL model, DeviceInfoKivonUsbControl::DESCRIPTOR* descriptor)
{
    CASSERT(descriptor != NULL);
    if (descriptor == nullptr)
        return boost::shared_ptr<DeviceInfoKivonUsbControl>();
    return RegisterOne<DeviceInfoKivonUsbControl>(_Database_Mutex, _Device_Database,
                                                  [&] { return CreateKivonUsbControl(model, descriptor); });
}

boost::shared_ptr<DeviceInfoKivonEthControl>
CommunicationData::AddKivonEthControl(KIVON_CONTROL_MODEL model, DeviceInfoKivonEthControl::DESCRIPTOR* descriptor)
{
    CASSERT(descriptor != NULL);
    if (descriptor == nullptr)
        return boost::shared_ptr<DeviceInfoKivonEthControl>();
    return RegisterOne<DeviceInfoKivonEthControl>(_Database_Mutex, _Device_Database,
                                                  [&] { return CreateKivonEthControl(model, descriptor); });
}

boost::shared_ptr<DeviceInfoKivonDanteControl>
CommunicationData::AddKivonDanteControl(DeviceInfoKivonDanteControl::DESCRIPTOR* descriptor)
{
    CASSERT(descriptor != NULL);
    if (descriptor == nullptr)
        return boost::shared_ptr<DeviceInfoKivonDanteControl>();
    return RegisterOne<DeviceInfoKivonDanteControl>(_Database_Mutex, _Device_Database,
                                                    [&] { return CreateKivonDanteControl(descriptor); });
}

boost::shared_ptr<DeviceInfoKivonUsbDevice>
CommunicationData::AddKivonUsbDevice(std::string* usb_serial_number,
                                     DeviceInfoBase::SERIAL_DEVICE_DESCRIPTOR* descriptor)
{
    CASSERT(usb_serial_number != NULL);
    CASSERT(descriptor != NULL);
    if (usb_serial_number == nullptr || descriptor == nullptr)
        return boost::shared_ptr<DeviceInfoKivonUsbDevice>();
    return RegisterOne<DeviceInfoKivonUsbDevice>(_Database_Mutex, _Device_Database,
                                                 [&] { return CreateKivonUsbDevice(usb_serial_number, descriptor); });
}

template <class ENDPOINT, class CREATE>
boost::shared_ptr<ENDPOINT> CommunicationData::AddControlWithChannel(CREATE create, uint64_t channel_subnet,
                                                                     uint16_t channel_product)
{
    boost::shared_ptr<ENDPOINT> endpoint;
    try
    {
        UPGRADE_LOCK lock(_Database_Mutex);
        endpoint = create();
        if (endpoint)
        {
            UNIQUE_FROM_UPGRADE unique(lock);
            _Device_Database.insert(std::make_pair(endpoint->GetCommunicationUid(), endpoint));

            DeviceInfoBase::SERIAL_DEVICE_DESCRIPTOR channel;
            std::memset(&channel.identity, 0, sizeof(channel.identity));
            channel.address.subnet_id = channel_subnet;
            channel.address.slave_id = CHANNEL_SLAVE_ID;
            channel.identity.brand = 0;
            channel.identity.product = channel_product;
            channel.identity.revision = 0;
            channel.identity.max_status_level = CHANNEL_MAX_STATUS_LEVEL;
            AddCommunicationChannelLocked(endpoint, &channel);
        }
    }
    catch (const std::exception& e)
    {
        CASSERT_EXCEPTION(e);
    }
    return endpoint;
}

boost::shared_ptr<DeviceInfoKivonUsbControl>
CommunicationData::AddKivonUsbControl57C(KIVON_CONTROL_MODEL model, DeviceInfoKivonUsbControl::DESCRIPTOR* descriptor)
{
    CASSERT(descriptor != NULL);
    if (descriptor == nullptr)
        return boost::shared_ptr<DeviceInfoKivonUsbControl>();
    return AddControlWithChannel<DeviceInfoKivonUsbControl>([&] { return CreateKivonUsbControl(model, descriptor); },
                                                            CONTROL_57C_CHANNEL_SUBNET, CONTROL_57C_PRODUCT);
}

boost::shared_ptr<DeviceInfoKivonEthControl>
CommunicationData::AddKivonEthControl57C(KIVON_CONTROL_MODEL model, DeviceInfoKivonEthControl::DESCRIPTOR* descriptor)
{
    CASSERT(descriptor != NULL);
    if (descriptor == nullptr)
        return boost::shared_ptr<DeviceInfoKivonEthControl>();
    return AddControlWithChannel<DeviceInfoKivonEthControl>([&] { return CreateKivonEthControl(model, descriptor); },
                                                            CONTROL_57C_CHANNEL_SUBNET, CONTROL_57C_PRODUCT);
}

boost::shared_ptr<DeviceInfoKivonUsbControl>
CommunicationData::AddKivonUsbZKavoControl9(KIVON_CONTROL_MODEL model,
                                            DeviceInfoKivonUsbControl::DESCRIPTOR* descriptor)
{
    CASSERT(descriptor != NULL);
    if (descriptor == nullptr)
        return boost::shared_ptr<DeviceInfoKivonUsbControl>();
    return AddControlWithChannel<DeviceInfoKivonUsbControl>([&] { return CreateKivonUsbControl(model, descriptor); },
                                                            ZKAVO_CONTROL_9_CHANNEL_SUBNET, ZKAVO_CONTROL_9_PRODUCT);
}

boost::shared_ptr<DeviceInfoKivonEthControl>
CommunicationData::AddKivonEthZKavoControl9(KIVON_CONTROL_MODEL model,
                                            DeviceInfoKivonEthControl::DESCRIPTOR* descriptor)
{
    CASSERT(descriptor != NULL);
    if (descriptor == nullptr)
        return boost::shared_ptr<DeviceInfoKivonEthControl>();
    return AddControlWithChannel<DeviceInfoKivonEthControl>([&] { return CreateKivonEthControl(model, descriptor); },
                                                            ZKAVO_CONTROL_9_CHANNEL_SUBNET, ZKAVO_CONTROL_9_PRODUCT);
}

void CommunicationData::AddKivonControlCommunicationChannel(boost::shared_ptr<DeviceInfoKivonControlBase> control,
                                                            DeviceInfoBase::SERIAL_DEVICE_DESCRIPTOR* descriptor)
{
    try
    {
        UPGRADE_LOCK lock(_Database_Mutex);
        UNIQUE_FROM_UPGRADE unique(lock);
        AddCommunicationChannelLocked(control, descriptor);
    }
    catch (const std::exception& e)
    {
        CASSERT_EXCEPTION(e);
    }
}

void CommunicationData::AddCommunicationChannelLocked(const boost::shared_ptr<DeviceInfoKivonControlBase>& control,
                                                      const DeviceInfoBase::SERIAL_DEVICE_DESCRIPTOR* descriptor)
{
    const DeviceInfoKivonControlBase* kivon_control_interface = control.get();
    CASSERT(kivon_control_interface != NULL);
    CASSERT(descriptor != NULL);
    if (kivon_control_interface == nullptr || descriptor == nullptr)
        return;
    const boost::shared_ptr<DeviceInfoKivonSerialDevice> device_info = CreateKivonSerialDevice(descriptor, control);
    CASSERT(device_info != NULL);
    if (!device_info)
        return;
    _Device_Database.insert(std::make_pair(device_info->GetCommunicationUid(), device_info));
    SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD field;
    field.address = descriptor->address;
    field.unique_id = device_info->GetCommunicationUid();
    field.device = device_info;
    control->SetDeviceSubnetCommChannel(&field);
}

void CommunicationData::AddKivonSerialDeviceDiscoveredList(
    boost::shared_ptr<DeviceInfoKivonControlBase> control,
    const std::list<DeviceInfoBase::SERIAL_DEVICE_DESCRIPTOR>* discovered,
    std::vector<SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD>* lookup_table)
{
    CASSERT(control != NULL);
    CASSERT(discovered != NULL);
    CASSERT(lookup_table != NULL);
    if (!control || discovered == nullptr || lookup_table == nullptr || discovered->empty())
        return;
    lookup_table->clear();
    try
    {
        UPGRADE_LOCK lock(_Database_Mutex);
        UNIQUE_FROM_UPGRADE unique(lock);
        for (const DeviceInfoBase::SERIAL_DEVICE_DESCRIPTOR& descriptor : *discovered)
        {
            // Two devices answering at one address (or one listed twice): the first keeps it.
            if (control->HasDevice(descriptor.address.subnet_id, descriptor.address.slave_id))
            {
                ++_Duplicate_Addresses;
                QLOG_WARN() << "Discovered device info skipped due to duplicate address"
                            << LogName(descriptor.identity).c_str() << "SubNet"
                            << static_cast<unsigned long long>(descriptor.address.subnet_id) << "Dev ID"
                            << static_cast<unsigned long long>(descriptor.address.slave_id);
                continue;
            }
            const boost::shared_ptr<DeviceInfoKivonSerialDevice> device_info_base =
                CreateKivonSerialDevice(&descriptor, control);
            CASSERT(device_info_base != NULL);
            if (!device_info_base)
                continue;
            const COMMUNICATION_UID uid = device_info_base->GetCommunicationUid();
            _Device_Database.insert(std::make_pair(uid, device_info_base));
            control->AddDevice(descriptor.address.subnet_id, descriptor.address.slave_id, device_info_base);
            SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD field;
            field.address = descriptor.address;
            field.unique_id = uid;
            field.device = device_info_base;
            lookup_table->push_back(field);
            QLOG_INFO() << "Discovered device info" << LogName(descriptor.identity).c_str() << "SubNet"
                        << static_cast<unsigned long long>(descriptor.address.subnet_id) << "Dev ID"
                        << static_cast<unsigned long long>(descriptor.address.slave_id);
        }
    }
    catch (const std::exception& e)
    {
        CASSERT_EXCEPTION(e);
    }
}

void CommunicationData::AddKivonDanteDeviceDiscoveredList(
    boost::shared_ptr<DeviceInfoKivonControlBase> control,
    const std::list<DeviceInfoBase::ETHERNET_DEVICE_DESCRIPTOR>* discovered,
    std::vector<ETHERNET_DEVICE_ADDRESS_LOOKUP_FIELD>* lookup_table)
{
    CASSERT(control != NULL);
    CASSERT(discovered != NULL);
    CASSERT(lookup_table != NULL);
    if (!control || discovered == nullptr || lookup_table == nullptr || discovered->empty())
        return;
    lookup_table->clear();
    try
    {
        UPGRADE_LOCK lock(_Database_Mutex);
        UNIQUE_FROM_UPGRADE unique(lock);
        for (const DeviceInfoBase::ETHERNET_DEVICE_DESCRIPTOR& descriptor : *discovered)
        {
            const std::string address = IPv4::GetInstance()->To_String(&descriptor.address.ip);
            if (control->FindDevice(&descriptor.address.ip))
            {
                QLOG_INFO() << "Discovered device info skipped due to duplicate ip"
                            << LogName(descriptor.identity).c_str() << "SubNet" << address.c_str() << "Dev ID"
                            << static_cast<unsigned>(descriptor.address.port);
                continue;
            }
            const boost::shared_ptr<DeviceInfoKivonDanteDevice> device_info_base =
                CreateKivonDanteDevice(&descriptor, control);
            CASSERT(device_info_base != NULL);
            if (!device_info_base)
                continue;
            const COMMUNICATION_UID uid = device_info_base->GetCommunicationUid();
            _Device_Database.insert(std::make_pair(uid, device_info_base));
            control->AddDevice(&descriptor.address.ip, descriptor.address.port, device_info_base);
            ETHERNET_DEVICE_ADDRESS_LOOKUP_FIELD field;
            field.address = descriptor.address;
            field.unique_id = uid;
            field.device = device_info_base;
            lookup_table->push_back(field);
            QLOG_INFO() << "Discovered device info" << LogName(descriptor.identity).c_str() << "SubNet"
                        << address.c_str() << "Dev ID" << static_cast<unsigned>(descriptor.address.port);
        }
    }
    catch (const std::exception& e)
    {
        CASSERT_EXCEPTION(e);
    }
}

void CommunicationData::NotifyDanteConfigurationNotInitialized()
{
    // Without a Dante network (always on Linux) every look at the Dante control would tell the
    // user again: once per session, then log lines.
    if (!_Dante_Configuration_Told.exchange(true))
        emit DanteConfigurationNotInitialized();
    else
        QLOG_WARN() << "Dante configuration not initialized";
}

boost::shared_ptr<DeviceInfoKivonDanteControl> CommunicationData::CreateDanteControlIfNotExist()
{
    boost::shared_ptr<DeviceInfoKivonDanteControl> ret_value = FindKivonDanteControl();
    if (!ret_value)
    {
        // Without a Dante link there is no Dante management: the user is told so, as when the
        // Dante configuration cannot be set up.
        if (KivonLinkDirectory::GetDanteControl() == nullptr)
        {
            QLOG_INFO() << "no Dante link: Dante control not created";
            NotifyDanteConfigurationNotInitialized();
            return ret_value;
        }
        DeviceInfoKivonDanteControl::DESCRIPTOR descriptor;
        descriptor.discover_time = DANTE_DISCOVER_TIME_MS;
        descriptor.domain_port = 0;
        ret_value = AddKivonDanteControl(&descriptor);
        CASSERT(ret_value != NULL);
        if (!ret_value)
            return ret_value;
    }
    if (!ret_value->BrowserMonitoringActive())
    {
        if (ret_value->InitializeConMonHost())
            ret_value->StartBrowserMonitoring();
        else
            NotifyDanteConfigurationNotInitialized();
    }
    return ret_value;
}

// ---- removal

void CommunicationData::RemoveDevice(COMMUNICATION_UID uid)
{
    RemoveCallBack(uid);
}

void CommunicationData::RemoveCallBack(COMMUNICATION_UID uid)
{
    boost::shared_ptr<DeviceInfoBase> removed;
    try
    {
        UPGRADE_LOCK lock(_Database_Mutex);
        const auto it = _Device_Database.find(uid);
        if (it == _Device_Database.end())
            return;
        UNIQUE_FROM_UPGRADE unique(lock);
        removed = it->second;
        _Device_Database.erase(it);
    }
    catch (const std::exception& e)
    {
        CASSERT_EXCEPTION(e);
        return;
    }

    // Outside the registry's lock: the link waits for its workers to end, and they may look
    // entries up meanwhile.
    if (!removed || !IsControlType(removed->GetType()))
        return;
    DeviceInfoKivonControlBase* control = dynamic_cast<DeviceInfoKivonControlBase*>(removed.get());
    if (control == nullptr)
        return;
    try
    {
        if (control->GetControlInterface() != nullptr)
            control->GetControlInterface()->Remove(control);
    }
    catch (const std::exception& e)
    {
        CASSERT_EXCEPTION(e);
    }
    // Its devices stay registered and keep it as their control; it lets go of them, so that the
    // two do not keep each other alive once the devices are removed as well.
    control->ReleaseDevices();
}

// ---- lookups

boost::shared_ptr<DeviceInfoBase> CommunicationData::GetDeviceInfoBase(COMMUNICATION_UID uid)
{
    SHARED_LOCK lock(_Database_Mutex);
    const auto it = _Device_Database.find(uid);
    return it != _Device_Database.end() ? it->second : boost::shared_ptr<DeviceInfoBase>();
}

template <class ENDPOINT>
boost::shared_ptr<ENDPOINT> CommunicationData::GetTyped(COMMUNICATION_UID uid, DeviceInfoBase::TYPE type,
                                                        const char* type_check_text)
{
    SHARED_LOCK lock(_Database_Mutex);
    const auto it = _Device_Database.find(uid);
    CASSERT(it != _Device_Database.end());
    if (it == _Device_Database.end())
        return boost::shared_ptr<ENDPOINT>();
    if (!it->second || it->second->GetType() != type)
    {
        CASSERT_REPORT(__FILE__, __LINE__, type_check_text);
        return boost::shared_ptr<ENDPOINT>();
    }
    return boost::dynamic_pointer_cast<ENDPOINT>(it->second);
}

boost::shared_ptr<DeviceInfoKivonUsbControl> CommunicationData::GetKivonUsbControl(COMMUNICATION_UID uid)
{
    return GetTyped<DeviceInfoKivonUsbControl>(uid, DeviceInfoBase::KIVON_USB_CONTROL,
                                               "it->second->GetType() == DeviceInfoBase::TYPE::KIVON_USB_CONTROL");
}

boost::shared_ptr<DeviceInfoKivonEthControl> CommunicationData::GetKivonEthControl(COMMUNICATION_UID uid)
{
    return GetTyped<DeviceInfoKivonEthControl>(uid, DeviceInfoBase::KIVON_ETH_CONTROL,
                                               "it->second->GetType() == DeviceInfoBase::TYPE::KIVON_ETH_CONTROL");
}

boost::shared_ptr<DeviceInfoKivonDanteControl> CommunicationData::GetKivonDanteControl(COMMUNICATION_UID uid)
{
    return GetTyped<DeviceInfoKivonDanteControl>(uid, DeviceInfoBase::KIVON_DANTE_CONTROL,
                                                 "it->second->GetType() == DeviceInfoBase::TYPE::KIVON_DANTE_CONTROL");
}

boost::shared_ptr<DeviceInfoKivonSerialDevice> CommunicationData::GetKivonSerialDevice(COMMUNICATION_UID uid)
{
    return GetTyped<DeviceInfoKivonSerialDevice>(uid, DeviceInfoBase::KIVON_SERIAL_DEVICE,
                                                 "it->second->GetType() == DeviceInfoBase::TYPE::KIVON_SERIAL_DEVICE");
}

boost::shared_ptr<DeviceInfoKivonUsbDevice> CommunicationData::GetKivonUsbDevice(COMMUNICATION_UID uid)
{
    return GetTyped<DeviceInfoKivonUsbDevice>(uid, DeviceInfoBase::KIVON_USB_DEVICE,
                                              "it->second->GetType() == DeviceInfoBase::TYPE::KIVON_USB_DEVICE");
}

boost::shared_ptr<DeviceInfoKivonDanteDevice> CommunicationData::GetKivonDanteDevice(COMMUNICATION_UID uid)
{
    return GetTyped<DeviceInfoKivonDanteDevice>(uid, DeviceInfoBase::KIVON_DANTE_DEVICE,
                                                "it->second->GetType() == DeviceInfoBase::TYPE::KIVON_DANTE_DEVICE");
}

boost::shared_ptr<DeviceInfoKivonControlBase> CommunicationData::GetKivonControlBase(COMMUNICATION_UID uid)
{
    SHARED_LOCK lock(_Database_Mutex);
    const auto it = _Device_Database.find(uid);
    CASSERT(it != _Device_Database.end());
    if (it == _Device_Database.end())
        return boost::shared_ptr<DeviceInfoKivonControlBase>();
    const DeviceInfoBase::TYPE type = it->second ? it->second->GetType() : DeviceInfoBase::TYPE_NUMBER;
    if (!IsControlType(type))
    {
        CASSERT_REPORT(__FILE__, __LINE__,
                       "(type == DeviceInfoBase::TYPE::KIVON_ETH_CONTROL) || (type == "
                       "DeviceInfoBase::TYPE::KIVON_USB_CONTROL) || (type == "
                       "DeviceInfoBase::TYPE::KIVON_DANTE_CONTROL)");
        return boost::shared_ptr<DeviceInfoKivonControlBase>();
    }
    return boost::dynamic_pointer_cast<DeviceInfoKivonControlBase>(it->second);
}

bool CommunicationData::DeviceExist(COMMUNICATION_UID uid)
{
    SHARED_LOCK lock(_Database_Mutex);
    return _Device_Database.find(uid) != _Device_Database.end();
}

std::vector<COMMUNICATION_UID> CommunicationData::GetCommunicationUIDKeys()
{
    std::vector<COMMUNICATION_UID> keys;
    SHARED_LOCK lock(_Database_Mutex);
    keys.reserve(_Device_Database.size());
    for (const auto& entry : _Device_Database)
        keys.push_back(entry.first);
    return keys;
}

std::vector<boost::shared_ptr<DeviceInfoKivonEthControl>> CommunicationData::GetKivonEthControls()
{
    std::vector<boost::shared_ptr<DeviceInfoKivonEthControl>> controls;
    SHARED_LOCK lock(_Database_Mutex);
    for (const auto& entry : _Device_Database)
    {
        if (entry.second && entry.second->GetType() == DeviceInfoBase::KIVON_ETH_CONTROL)
            controls.push_back(boost::dynamic_pointer_cast<DeviceInfoKivonEthControl>(entry.second));
    }
    return controls;
}

boost::shared_ptr<DeviceInfoKivonEthControl> CommunicationData::FindKivonEthControl(const IP_v4* ip)
{
    CASSERT(ip != NULL);
    if (ip == nullptr)
        return boost::shared_ptr<DeviceInfoKivonEthControl>();
    SHARED_LOCK lock(_Database_Mutex);
    for (const auto& entry : _Device_Database)
    {
        if (!entry.second || entry.second->GetType() != DeviceInfoBase::KIVON_ETH_CONTROL)
            continue;
        const auto control = boost::dynamic_pointer_cast<DeviceInfoKivonEthControl>(entry.second);
        if (control && control->GetDescriptor().ip == *ip)
            return control;
    }
    return boost::shared_ptr<DeviceInfoKivonEthControl>();
}

boost::shared_ptr<DeviceInfoKivonDanteControl> CommunicationData::FindKivonDanteControl()
{
    SHARED_LOCK lock(_Database_Mutex);
    for (const auto& entry : _Device_Database)
    {
        if (entry.second && entry.second->GetType() == DeviceInfoBase::KIVON_DANTE_CONTROL)
            return boost::dynamic_pointer_cast<DeviceInfoKivonDanteControl>(entry.second);
    }
    return boost::shared_ptr<DeviceInfoKivonDanteControl>();
}

// ---- routing of the send paths

bool CommunicationData::FindDeviceRoute(unsigned long uid, DEVICE_ROUTE* route)
{
    if (route == nullptr)
        return false;
    const boost::shared_ptr<DeviceInfoBase> base = GetDeviceInfoBase(uid);
    if (!base)
        return false;
    *route = DEVICE_ROUTE();
    switch (base->GetType())
    {
    case DeviceInfoBase::KIVON_USB_CONTROL:
    case DeviceInfoBase::KIVON_ETH_CONTROL:
    {
        route->kind = CONTROL_UNIT_ENDPOINT;
        const auto control = boost::dynamic_pointer_cast<DeviceInfoKivonControlBase>(base);
        const boost::shared_ptr<DeviceInfoKivonSerialDevice> channel =
            control ? control->GetDeviceSubnetCommChannel() : boost::shared_ptr<DeviceInfoKivonSerialDevice>();
        route->has_subnet_channel = channel != nullptr;
        route->subnet_channel_uid = channel ? channel->GetCommunicationUid() : 0;
        return true;
    }
    case DeviceInfoBase::KIVON_USB_DEVICE:
    {
        const auto device = boost::dynamic_pointer_cast<DeviceInfoKivonUsbDevice>(base);
        route->kind = DEVICE_ENDPOINT;
        if (device)
        {
            route->default_timeout = static_cast<unsigned int>(device->GetTimeout());
            route->target = device;
        }
        return true;
    }
    case DeviceInfoBase::KIVON_SERIAL_DEVICE:
    {
        const auto device = boost::dynamic_pointer_cast<DeviceInfoKivonSerialDevice>(base);
        route->kind = DEVICE_ENDPOINT;
        if (device)
        {
            route->default_timeout = static_cast<unsigned int>(device->GetTimeout());
            route->target = boost::dynamic_pointer_cast<DeviceInfoKivonControlBase>(device->GetControlInfo());
        }
        return true;
    }
    case DeviceInfoBase::KIVON_DANTE_DEVICE:
    {
        const auto device = boost::dynamic_pointer_cast<DeviceInfoKivonDanteDevice>(base);
        route->kind = DEVICE_ENDPOINT;
        if (device)
        {
            route->default_timeout = static_cast<unsigned int>(device->GetTimeout());
            route->target = boost::dynamic_pointer_cast<DeviceInfoKivonControlBase>(device->GetControlInfo());
        }
        return true;
    }
    default: route->kind = NO_COMMAND_ENDPOINT; return true;
    }
}

boost::shared_ptr<KivonControlTarget> CommunicationData::FindControl(unsigned long uid)
{
    const boost::shared_ptr<DeviceInfoBase> base = GetDeviceInfoBase(uid);
    if (!base || !IsControlType(base->GetType()))
        return boost::shared_ptr<KivonControlTarget>();
    return boost::dynamic_pointer_cast<DeviceInfoKivonControlBase>(base);
}
