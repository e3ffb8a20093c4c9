#include "dante/DanteNetworkDiscover.h"

#include "dante/DanteUtils.h"

#include "QsLogging/QsLog.h"
#include "common/utils/DbgAssert.h"
#include "kivon/KivonLogText.h"

#include <chrono>
#include <cstring>
#include <stdexcept>

namespace
{
typedef std::chrono::steady_clock CLOCK;

// A failing Dante call: logged with its text, then the discovery ends.
[[noreturn]] void Fail(const char* text)
{
    QLOG_ERROR() << text;
    throw std::runtime_error(text);
}

int64_t ElapsedMs(CLOCK::time_point since)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(CLOCK::now() - since).count();
}

std::string Safe(const char* text)
{
    return KivonLogText::WithoutControlCharacters(text != nullptr ? text : "");
}

uint64_t ModelId(const uint8_t* bytes)
{
    uint64_t value = 0;
    for (unsigned int i = 0; i < DANTE_MODEL_ID_SIZE; ++i)
        value = (value << 8) | bytes[i];
    return value;
}
}

DanteNetworkDiscover* DanteNetworkDiscover::GetInstance()
{
    static DanteNetworkDiscover instance;
    return &instance;
}

DanteNetworkDiscover::DanteNetworkDiscover(int64_t resolve_wait_ms) : _Resolve_Wait_Ms(resolve_wait_ms)
{
    db_browse_config_init_defaults(&_Browse_Config);
}

DanteNetworkDiscover::~DanteNetworkDiscover()
{
    _Init = false;
    boost::shared_ptr<boost::thread> thread;
    {
        std::lock_guard<std::mutex> lock(_Thread_Mutex);
        thread = _Thread;
    }
    if (thread)
    {
        thread->interrupt();
        if (thread->joinable())
            thread->join();
    }
}

void DanteNetworkDiscover::Initialize(const char* manufacturer)
{
    CASSERT(manufacturer != NULL);
    _Init = true;
    if (manufacturer != nullptr)
        _Manufacturer = std::string(manufacturer, strnlen(manufacturer, DANTE_ID64_TEXT_LENGTH));
}

bool DanteNetworkDiscover::Start(int64_t timeout)
{
    return Start(timeout, "", 0, "", "", "");
}

bool DanteNetworkDiscover::Start(int64_t timeout, const char* domain_host, uint16_t port, const char* domain_username,
                                 const char* domain_password, const char* domain_name)
{
    CASSERT(domain_host != NULL);
    CASSERT(domain_username != NULL);
    CASSERT(domain_password != NULL);
    CASSERT(domain_name != NULL);
    CASSERT(_Init);
    WaitEnd();

    std::lock_guard<std::mutex> lock(_Thread_Mutex);
    _Timeout = timeout;
    _Domain_Host = domain_host != nullptr ? domain_host : "";
    _Domain_Port = port;
    _Domain_Username = domain_username != nullptr ? domain_username : "";
    _Domain_Password = domain_password != nullptr ? domain_password : "";
    _Domain_Name = domain_name != nullptr ? domain_name : "";
    const bool none = _Domain_Host.empty() && (_Domain_Port == 0) && _Domain_Name.empty();
    const bool all = !_Domain_Host.empty() && (_Domain_Port > 0) && !_Domain_Name.empty();
    if (!none && !all)
    {
        CASSERT_REPORT(__FILE__, __LINE__,
                       "(_Domain_Host.empty() && (_Domain_Port == 0) && _Domain_Name.empty()) || "
                       "(!_Domain_Host.empty() && (_Domain_Port > 0) && !_Domain_Name.empty())");
        _Domain_Host.clear();
        _Domain_Port = 0;
        _Domain_Name.clear();
    }
    _Device_Map.clear();
    try
    {
        _Thread.reset(new boost::thread(&DanteNetworkDiscover::DiscoverThread, this));
    }
    catch (const std::exception& e)
    {
        CASSERT_EXCEPTION(e);
        _Thread.reset();
        return false;
    }
    return true;
}

void DanteNetworkDiscover::WaitEnd()
{
    boost::shared_ptr<boost::thread> thread;
    {
        std::lock_guard<std::mutex> lock(_Thread_Mutex);
        thread = _Thread;
    }
    if (thread && thread->joinable())
        thread->join();
}

bool DanteNetworkDiscover::WaitEnd(int64_t timeout_ms)
{
    boost::shared_ptr<boost::thread> thread;
    {
        std::lock_guard<std::mutex> lock(_Thread_Mutex);
        thread = _Thread;
    }
    if (!thread || !thread->joinable())
        return true;
    if (thread->try_join_for(boost::chrono::milliseconds(timeout_ms > 0 ? timeout_ms : 0)))
        return true;
    QLOG_ERROR() << "Discovery did not end in time: interrupted";
    thread->interrupt();
    thread->join();
    return false;
}

void DanteNetworkDiscover::GetDiscoverList(std::list<DEVICE_FIELD>* device_list)
{
    CASSERT(device_list != NULL);
    WaitEnd();
    if (device_list == nullptr)
        return;
    device_list->clear();
    for (const auto& entry : _Device_Map)
    {
        if (!entry.second.ip.empty())
            device_list->push_back(entry.second);
    }
}

void DanteNetworkDiscover::IoService(int64_t ms)
{
    DanteUtils::GetInstance()->IoService(ms < 1 ? DanteUtils::DEFAULT_WAIT_MS : ms, _Runtime, -1, nullptr);
}

void DanteNetworkDiscover::IoService()
{
    IoService(DanteUtils::DEFAULT_WAIT_MS);
}

void DanteNetworkDiscover::DiscoverThread()
{
    _Dapi = nullptr;
    _Browse = nullptr;
    _Devices = nullptr;
    db_browse_config_init_defaults(&_Browse_Config);
    try
    {
        if (dapi_new(&_Dapi) != AUD_SUCCESS)
            Fail("Error initialising environment");
        _Env = dapi_get_env(_Dapi);
        _Runtime = dapi_get_runtime(_Dapi);
        _Handler = dapi_get_domain_handler(_Dapi);
        CASSERT(_Dapi);
        CASSERT(_Env);
        CASSERT(_Runtime);
        CASSERT(_Handler);
        dante_domain_handler_set_context(_Handler, this);

        if (!_Domain_Host.empty() && _Domain_Port != 0 && !_Domain_Name.empty())
        {
            if (!DanteUtils::GetInstance()->ConnectBlocking(_Domain_Host.c_str(), _Domain_Port,
                                                            _Domain_Username.c_str(), _Domain_Password.c_str(),
                                                            _Domain_Name.c_str(), &_Init, _Handler, _Runtime))
                Fail("Error initiating ddm connection");
        }
        dante_domain_handler_set_event_fn(_Handler, &DanteNetworkDiscover::DomainHandleChanges);
        Browse();
        Resolve();
    }
    catch (const boost::thread_interrupted&)
    {
    }
    catch (const std::exception&)
    {
        // Logged where it was raised.
    }
    ReleaseAll();
}

void DanteNetworkDiscover::ReleaseAll()
{
    if (_Devices != nullptr)
    {
        if (dr_devices_delete(_Devices) != AUD_SUCCESS)
            CASSERT_REPORT(__FILE__, __LINE__, "dr_devices_delete(_Devices) == AUD_SUCCESS");
        _Devices = nullptr;
    }
    if (_Browse != nullptr)
    {
        db_browse_stop(_Browse);
        db_browse_delete(_Browse);
        _Browse = nullptr;
    }
    if (_Dapi != nullptr)
    {
        dapi_delete(_Dapi);
        _Dapi = nullptr;
    }
    _Env = nullptr;
    _Runtime = nullptr;
    _Handler = nullptr;
}

bool DanteNetworkDiscover::OnAdhocDomain() const
{
    const dante_domain_info_t current = dante_domain_handler_get_current_domain(_Handler);
    return dante_domain_uuid_cmp(current.uuid, dante_domain_uuid_adhoc()) == 0;
}

void DanteNetworkDiscover::Browse()
{
    if (db_browse_new(_Env, DB_BROWSE_TYPE_MEDIA_DEVICE, &_Browse) != AUD_SUCCESS)
        Fail("Error creating browse");
    if (db_browse_set_max_sockets(_Browse, MAX_BROWSE_SOCKETS) != AUD_SUCCESS)
        Fail("Error setting max browse sockets");
    db_browse_set_node_changed_callback(_Browse, &DanteNetworkDiscover::NodeChanged);
    db_browse_set_context(_Browse, this);
    dante_id64_t id = 0;
    if (!_Manufacturer.empty() && dante_id64_from_dnssd_text(&id, _Manufacturer.c_str()))
        db_browse_set_id64_filter(_Browse, &id);
    if (db_browse_start_config(_Browse, &_Browse_Config) != AUD_SUCCESS)
        Fail("Error starting browse");

    Refresh();
    const CLOCK::time_point start = CLOCK::now();
    for (;;)
    {
        const int64_t remaining = _Timeout - ElapsedMs(start);
        if (remaining <= 0)
            break;
        const int64_t step = remaining < DanteUtils::DEFAULT_WAIT_MS ? remaining : DanteUtils::DEFAULT_WAIT_MS;
        if (!DanteUtils::GetInstance()->IoService(step, _Runtime, -1, nullptr))
            Refresh();
        boost::this_thread::interruption_point();
    }
    Reconfirm();
}

void DanteNetworkDiscover::Refresh()
{
    if (!OnAdhocDomain())
        return;
    if (db_browse_rediscover(_Browse) != AUD_SUCCESS)
        Fail("Error rediscovering devices");
    const db_browse_network_t* network = db_browse_get_network(_Browse);
    const unsigned int count = db_browse_network_get_num_devices(network);
    for (unsigned int i = 0; i < count; ++i)
        db_browse_device_reconfirm(db_browse_network_device_at_index(network, i));
}

void DanteNetworkDiscover::Reconfirm()
{
    if (!OnAdhocDomain())
        return;
    if (db_browse_rediscover(_Browse) != AUD_SUCCESS)
        Fail("Error rediscovering devices");
    const db_browse_network_t* network = db_browse_get_network(_Browse);
    std::map<std::string, DEVICE_FIELD> confirmed;
    for (const auto& entry : _Device_Map)
    {
        db_browse_device_t* device = db_browse_network_device_with_name(network, entry.first.c_str());
        if (device != nullptr && db_browse_device_reconfirm(device) == AUD_SUCCESS)
            confirmed.insert(entry);
    }
    _Device_Map.swap(confirmed);
}

void DanteNetworkDiscover::NodeChanged(db_browse_t* browse, const db_node_t* node, db_node_change_t change)
{
    DanteNetworkDiscover* self = static_cast<DanteNetworkDiscover*>(db_browse_get_context(browse));
    if (self == nullptr || node == nullptr)
        return;
    if (node->type != DB_NODE_TYPE_DEVICE)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "node->type == DB_NODE_TYPE_DEVICE");
        return;
    }
    switch (change)
    {
    case DB_NODE_CHANGE_ADDED: self->NodeAdded(node->device); break;
    case DB_NODE_CHANGE_MODIFIED: self->NodeModified(node->device); break;
    case DB_NODE_CHANGE_REMOVED: self->NodeRemoved(node->device); break;
    default: CASSERT_FALSE(); break;
    }
}

void DanteNetworkDiscover::NodeAdded(db_browse_device_t* device)
{
    const char* name = db_browse_device_get_name(device);
    // The network names the devices: a second announcement of a name keeps the first entry.
    if (name != nullptr && _Device_Map.find(name) != _Device_Map.end())
    {
        QLOG_WARN() << "Browse reported device" << Safe(name).c_str() << "again: ignored";
        return;
    }
    Enter(device);
}

void DanteNetworkDiscover::NodeModified(db_browse_device_t* device)
{
    Enter(device);
}

void DanteNetworkDiscover::Enter(db_browse_device_t* device)
{
    const char* name = db_browse_device_get_name(device);
    if (name == nullptr || name[0] == '\0')
    {
        QLOG_WARN() << "Browse reported a device without a name: ignored";
        return;
    }
    const uint8_t* model = db_browse_device_get_model_id(device);
    if (model == nullptr)
        return;
    DEVICE_FIELD& field = _Device_Map[name]; // a modified device keeps its addresses
    field.name = name;
    field.default_name = db_browse_device_get_default_name(device);
    field.model_id = ModelId(model);
}

void DanteNetworkDiscover::NodeRemoved(db_browse_device_t* device)
{
    const char* name = db_browse_device_get_name(device);
    const auto it = _Device_Map.find(name != nullptr ? name : "");
    if (it == _Device_Map.end())
    {
        QLOG_DEBUG() << "Browse removed unknown device" << Safe(name).c_str();
        return;
    }
    _Device_Map.erase(it);
}

void DanteNetworkDiscover::Resolve()
{
    if (dr_devices_new_dapi(_Dapi, &_Devices) != AUD_SUCCESS)
        Fail("Error initialising environment");
    if (dr_devices_set_num_handles(_Devices, DEVICE_HANDLES) != AUD_SUCCESS)
        Fail("Error setting handles number");
    if (dr_devices_set_request_limit(_Devices, DEVICE_REQUESTS) != AUD_SUCCESS)
        Fail("Error setting request limits");
    if (_Device_Map.empty())
        return;

    std::vector<std::string> names;
    for (const auto& entry : _Device_Map)
        names.push_back(entry.first);

    for (size_t first = 0; first < names.size(); first += RESOLVE_BATCH)
    {
        std::vector<dr_device_t*> batch;
        struct CLOSE_BATCH
        {
            std::vector<dr_device_t*>& handles;
            ~CLOSE_BATCH()
            {
                for (dr_device_t* handle : handles)
                    dr_device_close(handle);
            }
        } close_batch{batch};

        _Pending_Resolves = 0;
        for (size_t i = first; i < names.size() && i < first + RESOLVE_BATCH; ++i)
        {
            dr_device_t* handle = nullptr;
            if (dr_device_open_remote(_Devices, names[i].c_str(), &handle) != AUD_SUCCESS)
                Fail("Error open remote connection");
            batch.push_back(handle);
            dr_device_set_context(handle, this);
            dr_device_set_changed_callback(handle, &DanteNetworkDiscover::DeviceChanged);
            ++_Pending_Resolves;
        }
        const CLOCK::time_point start = CLOCK::now();
        for (;;)
        {
            const int64_t remaining = _Resolve_Wait_Ms - ElapsedMs(start);
            if (_Pending_Resolves == 0 || remaining <= 0)
                break;
            IoService(remaining < 2000 ? remaining : 2000);
            boost::this_thread::interruption_point();
        }
    }
}

void DanteNetworkDiscover::DeviceChanged(dr_device_t* device, dr_device_change_flags_t)
{
    DanteNetworkDiscover* self = static_cast<DanteNetworkDiscover*>(dr_device_get_context(device));
    if (self != nullptr)
        self->Resolve(device);
}

void DanteNetworkDiscover::Resolve(dr_device_t* device)
{
    const char* name = dr_device_get_name(device);
    const auto it = _Device_Map.find(name != nullptr ? name : "");
    if (it == _Device_Map.end())
    {
        QLOG_WARN() << "Resolved device" << Safe(name).c_str() << "is not in the browse list: ignored";
        return;
    }
    if (dr_device_get_state(device) < DR_DEVICE_STATE_RESOLVED)
        return;
    uint32_t addresses[MAX_ADDRESSES] = {};
    unsigned int count = MAX_ADDRESSES;
    if (dr_device_get_addresses(device, &count, addresses) == AUD_SUCCESS)
    {
        for (unsigned int i = 0; i < count && i < MAX_ADDRESSES; ++i)
            it->second.ip.push_back(addresses[i]);
    }
    else
    {
        QLOG_ERROR() << "Error get addresses of device" << Safe(name).c_str();
    }
    if (_Pending_Resolves > 0)
        --_Pending_Resolves;
}

void DanteNetworkDiscover::DomainHandleChanges(const ddh_changes_t* changes)
{
    dante_domain_handler_t* handler = ddh_changes_get_domain_handler(changes);
    DanteNetworkDiscover* self = static_cast<DanteNetworkDiscover*>(dante_domain_handler_get_context(handler));
    if (self == nullptr)
        return;
    if ((ddh_changes_get_change_flags(changes) & DDH_CHANGE_FLAG_DOMAINS) != 0 && !self->_Domain_Name.empty())
        DanteUtils::GetInstance()->UpdateDDHCurrentDomain(handler, self->_Domain_Name.c_str());
}
