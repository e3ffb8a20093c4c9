#pragma once

#include "dante/DanteApi.h"

#include <functional>
#include <string>

// What an implementation of the Dante layer provides. Each handle of dante/DanteApi.h is one of
// these objects; the free calls check their arguments and forward to it. The context words and
// callbacks live here, so an implementation only reads them when it runs a callback.
//
// One implementation is selected for the process (DanteApiPlatform::Select); dapi_new asks it
// for a new instance. The shipped selection is the Linux one, on which no Dante network is
// available.

struct dante_runtime_t
{
    virtual ~dante_runtime_t() = default;
    virtual aud_error_t GetSocketsAndTimeout(dante_sockets_t* sockets, struct timeval* timeout) = 0;
    virtual aud_error_t ProcessWithSockets(dante_sockets_t* sockets) = 0;
};

struct dante_domain_handler_t
{
    virtual ~dante_domain_handler_t() = default;
    virtual aud_error_t SetManualDdm(const std::string& host, uint16_t port) = 0;
    virtual aud_error_t StartDiscovery() = 0;
    virtual aud_error_t Connect(const std::string& username, const std::string& password) = 0;
    virtual ddh_state_t State() const = 0;
    virtual dante_domain_info_t CurrentDomain() const = 0;
    virtual dante_domain_info_t AvailableDomainWithName(const std::string& name) const = 0;
    virtual aud_error_t SetCurrentDomain(const dante_domain_uuid_t& uuid) = 0;

    void* context = nullptr;
    dante_domain_handler_event_fn* event_fn = nullptr;
};

struct ddh_changes_t
{
    dante_domain_handler_t* handler = nullptr;
    ddh_change_flags_t flags = 0;
};

struct db_browse_device_t
{
    virtual ~db_browse_device_t() = default;
    virtual const char* Name() const = 0;
    virtual const char* DefaultName() const = 0;
    virtual const uint8_t* ModelId() const = 0;
    virtual aud_error_t Reconfirm() = 0;
};

struct db_browse_network_t
{
    virtual ~db_browse_network_t() = default;
    virtual unsigned int DeviceCount() const = 0;
    virtual db_browse_device_t* DeviceAt(unsigned int index) const = 0;
    virtual db_browse_device_t* DeviceWithName(const std::string& name) const = 0;
};

struct db_browse_t
{
    virtual ~db_browse_t() = default;
    virtual aud_error_t SetMaxSockets(unsigned int max_sockets) = 0;
    virtual aud_error_t SetId64Filter(dante_id64_t id) = 0;
    virtual aud_error_t Start(const db_browse_config_t& config) = 0;
    virtual aud_error_t Rediscover() = 0;
    virtual const db_browse_network_t* Network() const = 0;
    virtual void Stop() = 0;

    void* context = nullptr;
    db_browse_node_changed_fn* node_changed = nullptr;
};

struct dr_device_open_config_t
{
    std::string name; // empty: by address
    bool has_address = false;
    uint32_t address = 0;
};

struct dr_device_t
{
    virtual ~dr_device_t() = default; // closes the handle
    virtual dr_device_state_t State() const = 0;
    virtual aud_error_t Addresses(unsigned int* count, uint32_t* addresses) = 0;
    virtual const char* Name() const = 0;
    virtual aud_error_t QueryCapabilities() = 0;
    virtual bool CanRename() const = 0;
    virtual aud_error_t Rename(const std::string& name) = 0;

    void* context = nullptr;
    dr_device_changed_fn* changed = nullptr;
};

struct dr_devices_t
{
    virtual ~dr_devices_t() = default;
    virtual aud_error_t SetHandles(unsigned int handles) = 0;
    virtual aud_error_t SetRequestLimit(unsigned int requests) = 0;
    virtual aud_error_t OpenRemote(const std::string& name, dr_device_t** result) = 0;
    virtual aud_error_t OpenWithConfig(const dr_device_open_config_t& config, dr_device_t** result) = 0;
    // Non-zero when handles are still open.
    virtual aud_error_t Delete() = 0;
};

struct aud_env_t
{
    virtual ~aud_env_t() = default;
    virtual aud_error_t NewBrowse(db_browse_types_t types, db_browse_t** result) = 0;
};

struct dapi_t
{
    virtual ~dapi_t() = default;
    virtual aud_env_t* Env() = 0;
    virtual dante_runtime_t* Runtime() = 0;
    virtual dante_domain_handler_t* DomainHandler() = 0;
    virtual aud_error_t NewDevices(dr_devices_t** result) = 0;
};

class DanteApiPlatform
{
public:
    // Makes a new instance; stores nullptr and returns an error when none can be made.
    typedef std::function<aud_error_t(dapi_t** result)> FACTORY;

    // The implementation that later dapi_new calls use; an empty factory selects Linux again.
    // Instances made before keep theirs. Any thread.
    static void Select(FACTORY factory);
    static aud_error_t NewInstance(dapi_t** result);

    // The shipped implementation: no Dante network is available.
    static aud_error_t LinuxNew(dapi_t** result);
};
