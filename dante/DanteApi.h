#pragma once

#include <sys/select.h>
#include <sys/time.h>

#include <cstdint>

// The calls of the Dante network layer that this application makes, declared here by us from
// what the application needs of them. The handles are opaque to callers; an implementation
// (dante/DanteApiPlatform.h) gives them their behaviour, and the one selected when an instance
// is created serves every call made through that instance. On Linux no Dante network is
// available: creating an instance fails and nothing else can be reached.
//
// Every call that can fail returns an aud_error_t, AUD_SUCCESS (0) on success. Text results are
// owned by the handle they come from and valid until its next change or deletion.

typedef int32_t aud_error_t;
typedef int aud_errnum_t;

enum : aud_error_t
{
    AUD_SUCCESS = 0,
    AUD_ERR_PARAMETER = 1,  // a missing handle or a value out of range
    AUD_ERR_STATE = 2,      // the call does not fit the handle's state
    AUD_ERR_NOT_FOUND = 3,  // no such device, domain or manager
    AUD_ERR_NO_NETWORK = 4, // no Dante network available on this platform
    AUD_ERR_SYSTEM = 5,     // a system call failed
    AUD_ERR_LIMIT = 6,      // more handles or requests than allowed
    AUD_ERR_REFUSED = 7,    // the device or the manager refused
};

struct dapi_t;
struct aud_env_t;
struct dante_runtime_t;
struct dante_domain_handler_t;
struct db_browse_t;
struct db_browse_network_t;
struct db_browse_device_t;
struct dr_devices_t;
struct dr_device_t;
struct dr_device_open_config_t;
struct ddh_changes_t;

// ---- instance
aud_error_t dapi_new(dapi_t** result);
aud_env_t* dapi_get_env(dapi_t* dapi);
dante_runtime_t* dapi_get_runtime(dapi_t* dapi);
dante_domain_handler_t* dapi_get_domain_handler(dapi_t* dapi);
void dapi_delete(dapi_t* dapi);

// ---- runtime: the descriptors it waits on, and its processing once select has returned
struct dante_sockets_t
{
    int n = 0; // highest descriptor + 1
    fd_set read_fds;
    fd_set write_fds;
};

// `timeout` comes in as the longest wait the caller allows and goes out as the wait the runtime
// asks for before its next processing.
aud_error_t dante_runtime_get_sockets_and_timeout(dante_runtime_t* runtime, dante_sockets_t* sockets,
                                                  struct timeval* timeout);
// Runs the callbacks of the browse, routing devices and domain handler of this instance.
aud_error_t dante_runtime_process_with_sockets(dante_runtime_t* runtime, dante_sockets_t* sockets);
aud_errnum_t aud_system_error_get_last();
aud_error_t aud_error_from_system_error(aud_errnum_t error);

// ---- browsing
typedef uint32_t db_browse_types_t;
constexpr db_browse_types_t DB_BROWSE_TYPE_MEDIA_DEVICE = 1;

struct db_browse_config_t
{
    unsigned int interfaces = 0; // 0: every interface
    bool ipv4 = true;
};

typedef uint32_t db_node_type_t;
constexpr db_node_type_t DB_NODE_TYPE_DEVICE = 1;

struct db_node_t
{
    db_node_type_t type = DB_NODE_TYPE_DEVICE;
    db_browse_device_t* device = nullptr;
};

typedef uint32_t db_node_change_t;
constexpr db_node_change_t DB_NODE_CHANGE_ADDED = 0;
constexpr db_node_change_t DB_NODE_CHANGE_MODIFIED = 1;
constexpr db_node_change_t DB_NODE_CHANGE_REMOVED = 2;

typedef void db_browse_node_changed_fn(db_browse_t* browse, const db_node_t* node, db_node_change_t change);

typedef uint64_t dante_id64_t;
constexpr unsigned int DANTE_ID64_TEXT_LENGTH = 8;
constexpr unsigned int DANTE_MODEL_ID_SIZE = 8;

void db_browse_config_init_defaults(db_browse_config_t* config);
aud_error_t db_browse_new(aud_env_t* env, db_browse_types_t types, db_browse_t** result);
aud_error_t db_browse_set_max_sockets(db_browse_t* browse, unsigned int max_sockets);
void db_browse_set_context(db_browse_t* browse, void* context);
void* db_browse_get_context(const db_browse_t* browse);
void db_browse_set_node_changed_callback(db_browse_t* browse, db_browse_node_changed_fn* callback);
// Up to 8 characters, first character in the most significant byte; false for an empty or
// longer text.
bool dante_id64_from_dnssd_text(dante_id64_t* id, const char* text);
aud_error_t db_browse_set_id64_filter(db_browse_t* browse, const dante_id64_t* id);
aud_error_t db_browse_start_config(db_browse_t* browse, const db_browse_config_t* config);
aud_error_t db_browse_rediscover(db_browse_t* browse);
const db_browse_network_t* db_browse_get_network(const db_browse_t* browse);
unsigned int db_browse_network_get_num_devices(const db_browse_network_t* network);
db_browse_device_t* db_browse_network_device_at_index(const db_browse_network_t* network, unsigned int index);
// nullptr when the network holds no device of that name.
db_browse_device_t* db_browse_network_device_with_name(const db_browse_network_t* network, const char* name);
const char* db_browse_device_get_name(const db_browse_device_t* device);
const char* db_browse_device_get_default_name(const db_browse_device_t* device);
// DANTE_MODEL_ID_SIZE bytes, most significant first, or nullptr when the device has none.
const uint8_t* db_browse_device_get_model_id(const db_browse_device_t* device);
// AUD_SUCCESS while the device still answers on the network.
aud_error_t db_browse_device_reconfirm(db_browse_device_t* device);
void db_browse_stop(db_browse_t* browse);
void db_browse_delete(db_browse_t* browse);

// ---- routing devices
typedef uint32_t dr_device_state_t;
constexpr dr_device_state_t DR_DEVICE_STATE_ERROR = 1;
constexpr dr_device_state_t DR_DEVICE_STATE_RESOLVING = 2;
constexpr dr_device_state_t DR_DEVICE_STATE_RESOLVED = 3;
constexpr dr_device_state_t DR_DEVICE_STATE_QUERYING = 4;
constexpr dr_device_state_t DR_DEVICE_STATE_ACTIVE = 5;

typedef uint32_t dr_device_change_flags_t;
constexpr dr_device_change_flags_t DR_DEVICE_CHANGE_STATE = 0x01;
constexpr dr_device_change_flags_t DR_DEVICE_CHANGE_NAME = 0x02;

typedef void dr_device_changed_fn(dr_device_t* device, dr_device_change_flags_t changes);
typedef void dr_device_response_fn(dr_device_t* device, aud_error_t result);

aud_error_t dr_devices_new_dapi(dapi_t* dapi, dr_devices_t** result);
aud_error_t dr_devices_set_num_handles(dr_devices_t* devices, unsigned int handles);
aud_error_t dr_devices_set_request_limit(dr_devices_t* devices, unsigned int requests);
aud_error_t dr_devices_delete(dr_devices_t* devices);
aud_error_t dr_device_open_remote(dr_devices_t* devices, const char* name, dr_device_t** result);
// `name` may be null: the device is then opened by the address enabled below.
aud_error_t dr_device_open_config_new(const char* name, dr_device_open_config_t** result);
aud_error_t dr_device_open_config_enable_address(dr_device_open_config_t* config, uint32_t address);
aud_error_t dr_device_open_with_config(dr_devices_t* devices, const dr_device_open_config_t* config,
                                       dr_device_t** result);
void dr_device_open_config_free(dr_device_open_config_t* config);
void dr_device_set_context(dr_device_t* device, void* context);
void* dr_device_get_context(const dr_device_t* device);
void dr_device_set_changed_callback(dr_device_t* device, dr_device_changed_fn* callback);
dr_device_state_t dr_device_get_state(const dr_device_t* device);
// `count` holds the room of `addresses` on entry and the number stored on return. Addresses are
// IPv4, the four octets in memory in their dotted order.
aud_error_t dr_device_get_addresses(dr_device_t* device, unsigned int* count, uint32_t* addresses);
const char* dr_device_get_name(const dr_device_t* device);
aud_error_t dr_device_query_capabilities(dr_device_t* device);
bool dr_device_can_rename(const dr_device_t* device);
aud_error_t dr_device_rename(dr_device_t* device, const char* name, dr_device_response_fn* response);
void dr_device_close(dr_device_t* device);

// ---- domain handler
typedef uint32_t ddh_state_t;
constexpr ddh_state_t DDH_STATE_DISCOVERY_RUNNING = 1;
constexpr ddh_state_t DDH_STATE_MANAGER_FOUND = 2;
constexpr ddh_state_t DDH_STATE_CONNECTING = 5;
constexpr ddh_state_t DDH_STATE_CONNECTED = 6;

typedef uint32_t ddh_change_flags_t;
constexpr ddh_change_flags_t DDH_CHANGE_FLAG_DOMAINS = 0x08;

struct dante_domain_uuid_t
{
    uint8_t data[16] = {};
};

constexpr unsigned int DANTE_DOMAIN_NAME_SIZE = 64;

struct dante_domain_info_t
{
    dante_domain_uuid_t uuid; // every bit set: the ad-hoc domain
    uint16_t id = 0;          // 0: no domain
    char name[DANTE_DOMAIN_NAME_SIZE] = {};
};

typedef void dante_domain_handler_event_fn(const ddh_changes_t* changes);

void dante_domain_handler_set_context(dante_domain_handler_t* handler, void* context);
void* dante_domain_handler_get_context(const dante_domain_handler_t* handler);
void dante_domain_handler_set_event_fn(dante_domain_handler_t* handler, dante_domain_handler_event_fn* event_fn);
dante_domain_handler_t* ddh_changes_get_domain_handler(const ddh_changes_t* changes);
ddh_change_flags_t ddh_changes_get_change_flags(const ddh_changes_t* changes);
aud_error_t dante_domain_handler_set_manual_ddm(dante_domain_handler_t* handler, const char* host, uint16_t port);
aud_error_t dante_domain_handler_start_discovery(dante_domain_handler_t* handler);
aud_error_t dante_domain_handler_connect(dante_domain_handler_t* handler, const char* username, const char* password);
ddh_state_t dante_domain_handler_get_state(const dante_domain_handler_t* handler);
dante_domain_info_t dante_domain_handler_get_current_domain(const dante_domain_handler_t* handler);
int dante_domain_uuid_cmp(dante_domain_uuid_t a, dante_domain_uuid_t b);
// A record with id 0 when no available domain carries the name.
dante_domain_info_t dante_domain_handler_available_domain_with_name(const dante_domain_handler_t* handler,
                                                                    const char* name);
aud_error_t dante_domain_handler_set_current_domain_by_uuid(dante_domain_handler_t* handler, dante_domain_uuid_t uuid);

// The identifier of the ad-hoc domain: every bit set.
dante_domain_uuid_t dante_domain_uuid_adhoc();
