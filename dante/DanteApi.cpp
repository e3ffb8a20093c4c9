#include "dante/DanteApi.h"

#include "dante/DanteApiPlatform.h"

#include <cerrno>
#include <cstring>
#include <mutex>

namespace
{
std::mutex g_platform_mutex;
DanteApiPlatform::FACTORY g_factory;

const char* Text(const char* text)
{
    return text != nullptr ? text : "";
}
}

void DanteApiPlatform::Select(FACTORY factory)
{
    std::lock_guard<std::mutex> lock(g_platform_mutex);
    g_factory = std::move(factory);
}

aud_error_t DanteApiPlatform::NewInstance(dapi_t** result)
{
    FACTORY factory;
    {
        std::lock_guard<std::mutex> lock(g_platform_mutex);
        factory = g_factory;
    }
    if (!factory)
        return LinuxNew(result);
    return factory(result);
}

// ---- instance

aud_error_t dapi_new(dapi_t** result)
{
    if (result == nullptr)
        return AUD_ERR_PARAMETER;
    *result = nullptr;
    return DanteApiPlatform::NewInstance(result);
}

aud_env_t* dapi_get_env(dapi_t* dapi)
{
    return dapi != nullptr ? dapi->Env() : nullptr;
}

dante_runtime_t* dapi_get_runtime(dapi_t* dapi)
{
    return dapi != nullptr ? dapi->Runtime() : nullptr;
}

dante_domain_handler_t* dapi_get_domain_handler(dapi_t* dapi)
{
    return dapi != nullptr ? dapi->DomainHandler() : nullptr;
}

void dapi_delete(dapi_t* dapi)
{
    delete dapi;
}

// ---- runtime

aud_error_t dante_runtime_get_sockets_and_timeout(dante_runtime_t* runtime, dante_sockets_t* sockets,
                                                  struct timeval* timeout)
{
    if (runtime == nullptr || sockets == nullptr || timeout == nullptr)
        return AUD_ERR_PARAMETER;
    return runtime->GetSocketsAndTimeout(sockets, timeout);
}

aud_error_t dante_runtime_process_with_sockets(dante_runtime_t* runtime, dante_sockets_t* sockets)
{
    if (runtime == nullptr || sockets == nullptr)
        return AUD_ERR_PARAMETER;
    return runtime->ProcessWithSockets(sockets);
}

aud_errnum_t aud_system_error_get_last()
{
    return errno;
}

aud_error_t aud_error_from_system_error(aud_errnum_t error)
{
    return error == 0 ? AUD_SUCCESS : AUD_ERR_SYSTEM;
}

// ---- browsing

void db_browse_config_init_defaults(db_browse_config_t* config)
{
    if (config != nullptr)
        *config = db_browse_config_t();
}

aud_error_t db_browse_new(aud_env_t* env, db_browse_types_t types, db_browse_t** result)
{
    if (env == nullptr || result == nullptr)
        return AUD_ERR_PARAMETER;
    *result = nullptr;
    return env->NewBrowse(types, result);
}

aud_error_t db_browse_set_max_sockets(db_browse_t* browse, unsigned int max_sockets)
{
    return browse != nullptr ? browse->SetMaxSockets(max_sockets) : AUD_ERR_PARAMETER;
}

void db_browse_set_context(db_browse_t* browse, void* context)
{
    if (browse != nullptr)
        browse->context = context;
}

void* db_browse_get_context(const db_browse_t* browse)
{
    return browse != nullptr ? browse->context : nullptr;
}

void db_browse_set_node_changed_callback(db_browse_t* browse, db_browse_node_changed_fn* callback)
{
    if (browse != nullptr)
        browse->node_changed = callback;
}

bool dante_id64_from_dnssd_text(dante_id64_t* id, const char* text)
{
    if (id == nullptr || text == nullptr)
        return false;
    const size_t length = strnlen(text, DANTE_ID64_TEXT_LENGTH + 1);
    if (length == 0 || length > DANTE_ID64_TEXT_LENGTH)
        return false;
    dante_id64_t value = 0;
    for (size_t i = 0; i < DANTE_ID64_TEXT_LENGTH; ++i)
        value = (value << 8) | (i < length ? static_cast<uint8_t>(text[i]) : 0u);
    *id = value;
    return true;
}

aud_error_t db_browse_set_id64_filter(db_browse_t* browse, const dante_id64_t* id)
{
    if (browse == nullptr || id == nullptr)
        return AUD_ERR_PARAMETER;
    return browse->SetId64Filter(*id);
}

aud_error_t db_browse_start_config(db_browse_t* browse, const db_browse_config_t* config)
{
    if (browse == nullptr || config == nullptr)
        return AUD_ERR_PARAMETER;
    return browse->Start(*config);
}

aud_error_t db_browse_rediscover(db_browse_t* browse)
{
    return browse != nullptr ? browse->Rediscover() : AUD_ERR_PARAMETER;
}

const db_browse_network_t* db_browse_get_network(const db_browse_t* browse)
{
    return browse != nullptr ? browse->Network() : nullptr;
}

unsigned int db_browse_network_get_num_devices(const db_browse_network_t* network)
{
    return network != nullptr ? network->DeviceCount() : 0;
}

db_browse_device_t* db_browse_network_device_at_index(const db_browse_network_t* network, unsigned int index)
{
    return network != nullptr ? network->DeviceAt(index) : nullptr;
}

db_browse_device_t* db_browse_network_device_with_name(const db_browse_network_t* network, const char* name)
{
    if (network == nullptr || name == nullptr)
        return nullptr;
    return network->DeviceWithName(name);
}

const char* db_browse_device_get_name(const db_browse_device_t* device)
{
    return device != nullptr ? Text(device->Name()) : nullptr;
}

const char* db_browse_device_get_default_name(const db_browse_device_t* device)
{
    return device != nullptr ? Text(device->DefaultName()) : nullptr;
}

const uint8_t* db_browse_device_get_model_id(const db_browse_device_t* device)
{
    return device != nullptr ? device->ModelId() : nullptr;
}

aud_error_t db_browse_device_reconfirm(db_browse_device_t* device)
{
    return device != nullptr ? device->Reconfirm() : AUD_ERR_PARAMETER;
}

void db_browse_stop(db_browse_t* browse)
{
    if (browse != nullptr)
        browse->Stop();
}

void db_browse_delete(db_browse_t* browse)
{
    delete browse;
}

// ---- routing devices

aud_error_t dr_devices_new_dapi(dapi_t* dapi, dr_devices_t** result)
{
    if (dapi == nullptr || result == nullptr)
        return AUD_ERR_PARAMETER;
    *result = nullptr;
    return dapi->NewDevices(result);
}

aud_error_t dr_devices_set_num_handles(dr_devices_t* devices, unsigned int handles)
{
    return devices != nullptr ? devices->SetHandles(handles) : AUD_ERR_PARAMETER;
}

aud_error_t dr_devices_set_request_limit(dr_devices_t* devices, unsigned int requests)
{
    return devices != nullptr ? devices->SetRequestLimit(requests) : AUD_ERR_PARAMETER;
}

aud_error_t dr_devices_delete(dr_devices_t* devices)
{
    if (devices == nullptr)
        return AUD_ERR_PARAMETER;
    const aud_error_t result = devices->Delete();
    delete devices;
    return result;
}

aud_error_t dr_device_open_remote(dr_devices_t* devices, const char* name, dr_device_t** result)
{
    if (devices == nullptr || name == nullptr || result == nullptr)
        return AUD_ERR_PARAMETER;
    *result = nullptr;
    return devices->OpenRemote(name, result);
}

aud_error_t dr_device_open_config_new(const char* name, dr_device_open_config_t** result)
{
    if (result == nullptr)
        return AUD_ERR_PARAMETER;
    *result = new dr_device_open_config_t;
    (*result)->name = Text(name);
    return AUD_SUCCESS;
}

aud_error_t dr_device_open_config_enable_address(dr_device_open_config_t* config, uint32_t address)
{
    if (config == nullptr)
        return AUD_ERR_PARAMETER;
    config->has_address = true;
    config->address = address;
    return AUD_SUCCESS;
}

aud_error_t dr_device_open_with_config(dr_devices_t* devices, const dr_device_open_config_t* config,
                                       dr_device_t** result)
{
    if (devices == nullptr || config == nullptr || result == nullptr)
        return AUD_ERR_PARAMETER;
    *result = nullptr;
    return devices->OpenWithConfig(*config, result);
}

void dr_device_open_config_free(dr_device_open_config_t* config)
{
    delete config;
}

void dr_device_set_context(dr_device_t* device, void* context)
{
    if (device != nullptr)
        device->context = context;
}

void* dr_device_get_context(const dr_device_t* device)
{
    return device != nullptr ? device->context : nullptr;
}

void dr_device_set_changed_callback(dr_device_t* device, dr_device_changed_fn* callback)
{
    if (device != nullptr)
        device->changed = callback;
}

dr_device_state_t dr_device_get_state(const dr_device_t* device)
{
    return device != nullptr ? device->State() : DR_DEVICE_STATE_ERROR;
}

aud_error_t dr_device_get_addresses(dr_device_t* device, unsigned int* count, uint32_t* addresses)
{
    if (device == nullptr || count == nullptr || (addresses == nullptr && *count > 0))
        return AUD_ERR_PARAMETER;
    return device->Addresses(count, addresses);
}

const char* dr_device_get_name(const dr_device_t* device)
{
    return device != nullptr ? Text(device->Name()) : nullptr;
}

aud_error_t dr_device_query_capabilities(dr_device_t* device)
{
    return device != nullptr ? device->QueryCapabilities() : AUD_ERR_PARAMETER;
}

bool dr_device_can_rename(const dr_device_t* device)
{
    return device != nullptr && device->CanRename();
}

aud_error_t dr_device_rename(dr_device_t* device, const char* name, dr_device_response_fn*)
{
    if (device == nullptr || name == nullptr)
        return AUD_ERR_PARAMETER;
    return device->Rename(name);
}

void dr_device_close(dr_device_t* device)
{
    delete device;
}

// ---- domain handler

void dante_domain_handler_set_context(dante_domain_handler_t* handler, void* context)
{
    if (handler != nullptr)
        handler->context = context;
}

void* dante_domain_handler_get_context(const dante_domain_handler_t* handler)
{
    return handler != nullptr ? handler->context : nullptr;
}

void dante_domain_handler_set_event_fn(dante_domain_handler_t* handler, dante_domain_handler_event_fn* event_fn)
{
    if (handler != nullptr)
        handler->event_fn = event_fn;
}

dante_domain_handler_t* ddh_changes_get_domain_handler(const ddh_changes_t* changes)
{
    return changes != nullptr ? changes->handler : nullptr;
}

ddh_change_flags_t ddh_changes_get_change_flags(const ddh_changes_t* changes)
{
    return changes != nullptr ? changes->flags : 0;
}

aud_error_t dante_domain_handler_set_manual_ddm(dante_domain_handler_t* handler, const char* host, uint16_t port)
{
    if (handler == nullptr || host == nullptr)
        return AUD_ERR_PARAMETER;
    return handler->SetManualDdm(host, port);
}

aud_error_t dante_domain_handler_start_discovery(dante_domain_handler_t* handler)
{
    return handler != nullptr ? handler->StartDiscovery() : AUD_ERR_PARAMETER;
}

aud_error_t dante_domain_handler_connect(dante_domain_handler_t* handler, const char* username, const char* password)
{
    if (handler == nullptr || username == nullptr || password == nullptr)
        return AUD_ERR_PARAMETER;
    return handler->Connect(username, password);
}

ddh_state_t dante_domain_handler_get_state(const dante_domain_handler_t* handler)
{
    return handler != nullptr ? handler->State() : 0;
}

dante_domain_info_t dante_domain_handler_get_current_domain(const dante_domain_handler_t* handler)
{
    return handler != nullptr ? handler->CurrentDomain() : dante_domain_info_t();
}

int dante_domain_uuid_cmp(dante_domain_uuid_t a, dante_domain_uuid_t b)
{
    return std::memcmp(a.data, b.data, sizeof(a.data));
}

dante_domain_info_t dante_domain_handler_available_domain_with_name(const dante_domain_handler_t* handler,
                                                                    const char* name)
{
    if (handler == nullptr || name == nullptr)
        return dante_domain_info_t();
    return handler->AvailableDomainWithName(name);
}

aud_error_t dante_domain_handler_set_current_domain_by_uuid(dante_domain_handler_t* handler, dante_domain_uuid_t uuid)
{
    return handler != nullptr ? handler->SetCurrentDomain(uuid) : AUD_ERR_PARAMETER;
}

dante_domain_uuid_t dante_domain_uuid_adhoc()
{
    dante_domain_uuid_t uuid;
    std::memset(uuid.data, 0xFF, sizeof(uuid.data));
    return uuid;
}
