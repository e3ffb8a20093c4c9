#include "sim/SimDanteNetwork.h"

#include "dante/DanteApiPlatform.h"

#include <arpa/inet.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <set>

namespace vksim
{
namespace
{
typedef std::chrono::steady_clock CLOCK;

constexpr long DOMAIN_STEP_MS = 20; // how long the manager takes to answer

uint32_t AddressValue(const std::string& text)
{
    in_addr address{};
    if (::inet_pton(AF_INET, text.c_str(), &address) != 1)
        return 0;
    return address.s_addr; // the octets in memory in their dotted order
}

dante_domain_uuid_t DomainUuid(const std::string& name)
{
    dante_domain_uuid_t uuid;
    std::memcpy(uuid.data, name.data(), std::min<size_t>(name.size(), sizeof(uuid.data)));
    uuid.data[15] = 0x01; // never the ad-hoc identifier
    return uuid;
}

// Something that wants to hear of every change of the network, from any thread.
struct OBSERVER
{
    virtual ~OBSERVER() = default;
    virtual void NetworkChanged() = 0;
};

struct NETWORK_DEVICE
{
    SimDanteNetworkDevice device;
    bool listed = true;  // browsed
    bool present = true; // answers
};

struct DOMAIN
{
    std::string name;
    std::string username;
    std::string password;
};
}

struct SimDanteNetworkState
{
    mutable std::mutex mutex;
    std::vector<NETWORK_DEVICE> devices;
    std::vector<DOMAIN> domains;
    std::string manager_host;
    uint16_t manager_port = 0;
    std::set<OBSERVER*> observers;
    unsigned rediscoveries = 0;
    unsigned reconfirmations = 0;
    unsigned open_by_name = 0;
    unsigned max_open_by_name = 0;
    unsigned renames = 0;

    void Notify()
    {
        for (OBSERVER* observer : observers)
            observer->NetworkChanged();
    }
    NETWORK_DEVICE* ByName(const std::string& name)
    {
        for (NETWORK_DEVICE& entry : devices)
        {
            if (entry.listed && entry.device.name == name)
                return &entry;
        }
        return nullptr;
    }
    NETWORK_DEVICE* ByAddress(uint32_t address)
    {
        for (NETWORK_DEVICE& entry : devices)
        {
            if (entry.listed && AddressValue(entry.device.address) == address)
                return &entry;
        }
        return nullptr;
    }
};

namespace
{
// ---- runtime: an eventfd and a queue of timed callbacks, run inside the servicing step

class SimRuntime : public dante_runtime_t
{
public:
    SimRuntime() : _Event_Fd(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}
    ~SimRuntime() override
    {
        if (_Event_Fd >= 0)
            ::close(_Event_Fd);
    }

    // Any thread.
    void Post(long delay_ms, std::function<void()> run)
    {
        {
            std::lock_guard<std::mutex> lock(_Mutex);
            _Events.emplace(std::make_pair(CLOCK::now() + std::chrono::milliseconds(delay_ms), _Sequence++),
                            std::move(run));
        }
        const uint64_t one = 1;
        (void)!::write(_Event_Fd, &one, sizeof(one));
    }

    aud_error_t GetSocketsAndTimeout(dante_sockets_t* sockets, struct timeval* timeout) override
    {
        if (_Event_Fd < 0)
            return AUD_ERR_SYSTEM;
        FD_SET(_Event_Fd, &sockets->read_fds);
        sockets->n = std::max(sockets->n, _Event_Fd + 1);
        std::lock_guard<std::mutex> lock(_Mutex);
        if (_Events.empty())
            return AUD_SUCCESS;
        const auto until = _Events.begin()->first.first - CLOCK::now();
        const long long us =
            std::max<long long>(0, std::chrono::duration_cast<std::chrono::microseconds>(until).count());
        const long long asked = static_cast<long long>(timeout->tv_sec) * 1000000 + timeout->tv_usec;
        if (us < asked)
        {
            timeout->tv_sec = static_cast<time_t>(us / 1000000);
            timeout->tv_usec = static_cast<suseconds_t>(us % 1000000);
        }
        return AUD_SUCCESS;
    }

    aud_error_t ProcessWithSockets(dante_sockets_t*) override
    {
        uint64_t count = 0;
        (void)!::read(_Event_Fd, &count, sizeof(count));
        for (int i = 0; i < 1000; ++i)
        {
            std::function<void()> run;
            {
                std::lock_guard<std::mutex> lock(_Mutex);
                if (_Events.empty() || _Events.begin()->first.first > CLOCK::now())
                    break;
                run = std::move(_Events.begin()->second);
                _Events.erase(_Events.begin());
            }
            run();
        }
        return AUD_SUCCESS;
    }

private:
    const int _Event_Fd;
    std::mutex _Mutex;
    std::map<std::pair<CLOCK::time_point, uint64_t>, std::function<void()>> _Events;
    uint64_t _Sequence = 0;
};

class SimDomainHandler : public dante_domain_handler_t
{
public:
    SimDomainHandler(std::shared_ptr<SimDanteNetworkState> network, SimRuntime* runtime)
        : _Network(std::move(network)), _Runtime(runtime), _Alive(std::make_shared<bool>(true))
    {
        _Current.uuid = dante_domain_uuid_adhoc();
    }

    aud_error_t SetManualDdm(const std::string& host, uint16_t port) override
    {
        std::lock_guard<std::mutex> lock(_Network->mutex);
        if (_Network->manager_host.empty() || host != _Network->manager_host || port != _Network->manager_port)
            return AUD_ERR_NOT_FOUND;
        _State = DDH_STATE_MANAGER_FOUND;
        return AUD_SUCCESS;
    }

    aud_error_t StartDiscovery() override
    {
        _State = DDH_STATE_DISCOVERY_RUNNING;
        Later(
            [this]
            {
                std::lock_guard<std::mutex> lock(_Network->mutex);
                _State = _Network->manager_host.empty() ? 0 : DDH_STATE_MANAGER_FOUND;
            });
        return AUD_SUCCESS;
    }

    aud_error_t Connect(const std::string& username, const std::string& password) override
    {
        if (_State != DDH_STATE_MANAGER_FOUND)
            return AUD_ERR_STATE;
        _State = DDH_STATE_CONNECTING;
        Later(
            [this, username, password]
            {
                {
                    std::lock_guard<std::mutex> lock(_Network->mutex);
                    _Available.clear();
                    for (const DOMAIN& domain : _Network->domains)
                    {
                        if (domain.username == username && domain.password == password)
                            _Available.push_back(domain.name);
                    }
                }
                _State = _Available.empty() ? DDH_STATE_MANAGER_FOUND : DDH_STATE_CONNECTED;
                if (_State == DDH_STATE_CONNECTED && event_fn != nullptr)
                {
                    ddh_changes_t changes;
                    changes.handler = this;
                    changes.flags = DDH_CHANGE_FLAG_DOMAINS;
                    event_fn(&changes);
                }
            });
        return AUD_SUCCESS;
    }

    ddh_state_t State() const override { return _State; }
    dante_domain_info_t CurrentDomain() const override { return _Current; }

    dante_domain_info_t AvailableDomainWithName(const std::string& name) const override
    {
        dante_domain_info_t info;
        for (size_t i = 0; i < _Available.size(); ++i)
        {
            if (_Available[i] == name)
            {
                info.uuid = DomainUuid(name);
                info.id = static_cast<uint16_t>(i + 1);
                std::strncpy(info.name, name.c_str(), sizeof(info.name) - 1);
            }
        }
        return info;
    }

    aud_error_t SetCurrentDomain(const dante_domain_uuid_t& uuid) override
    {
        for (const std::string& name : _Available)
        {
            if (dante_domain_uuid_cmp(DomainUuid(name), uuid) == 0)
            {
                _Current = AvailableDomainWithName(name);
                _Current_Name = name;
                return AUD_SUCCESS;
            }
        }
        return AUD_ERR_NOT_FOUND;
    }

    // The domain whose devices a browse of this instance sees; empty: ad-hoc.
    const std::string& CurrentName() const { return _Current_Name; }

private:
    void Later(std::function<void()> run)
    {
        std::weak_ptr<bool> alive = _Alive;
        _Runtime->Post(DOMAIN_STEP_MS,
                       [alive, run]
                       {
                           if (!alive.expired())
                               run();
                       });
    }

    std::shared_ptr<SimDanteNetworkState> _Network;
    SimRuntime* _Runtime;
    std::shared_ptr<bool> _Alive;
    ddh_state_t _State = 0;
    dante_domain_info_t _Current;
    std::string _Current_Name;
    std::vector<std::string> _Available;
};

// ---- browsing

class SimBrowseDevice : public db_browse_device_t
{
public:
    SimBrowseDevice(std::shared_ptr<SimDanteNetworkState> network, const SimDanteNetworkDevice& device)
        : _Network(std::move(network)), _Name(device.name), _Default_Name(device.default_name), _Model(device.model_id)
    {
    }
    const char* Name() const override { return _Name.c_str(); }
    const char* DefaultName() const override { return _Default_Name.c_str(); }
    const uint8_t* ModelId() const override { return _Model.size() == DANTE_MODEL_ID_SIZE ? _Model.data() : nullptr; }
    aud_error_t Reconfirm() override
    {
        std::lock_guard<std::mutex> lock(_Network->mutex);
        ++_Network->reconfirmations;
        const NETWORK_DEVICE* entry = _Network->ByName(_Name);
        return entry != nullptr && entry->present ? AUD_SUCCESS : AUD_ERR_NOT_FOUND;
    }

private:
    std::shared_ptr<SimDanteNetworkState> _Network;
    std::string _Name;
    std::string _Default_Name;
    std::vector<uint8_t> _Model;
};

class SimBrowse : public db_browse_t, public db_browse_network_t, private OBSERVER
{
public:
    SimBrowse(std::shared_ptr<SimDanteNetworkState> network, SimRuntime* runtime, const SimDomainHandler* handler)
        : _Network(std::move(network)), _Runtime(runtime), _Handler(handler), _Alive(std::make_shared<bool>(true))
    {
    }
    ~SimBrowse() override { Stop(); }

    aud_error_t SetMaxSockets(unsigned int max_sockets) override
    {
        _Max_Sockets = max_sockets;
        return max_sockets > 0 ? AUD_SUCCESS : AUD_ERR_PARAMETER;
    }
    aud_error_t SetId64Filter(dante_id64_t id) override
    {
        _Filter = id;
        _Filtered = true;
        return AUD_SUCCESS;
    }
    aud_error_t Start(const db_browse_config_t&) override
    {
        if (_Started)
            return AUD_ERR_STATE;
        _Started = true;
        {
            std::lock_guard<std::mutex> lock(_Network->mutex);
            _Network->observers.insert(this);
        }
        NetworkChanged();
        return AUD_SUCCESS;
    }
    aud_error_t Rediscover() override
    {
        {
            std::lock_guard<std::mutex> lock(_Network->mutex);
            ++_Network->rediscoveries;
        }
        return _Started ? AUD_SUCCESS : AUD_ERR_STATE;
    }
    const db_browse_network_t* Network() const override { return this; }
    void Stop() override
    {
        std::lock_guard<std::mutex> lock(_Network->mutex);
        _Network->observers.erase(this);
    }

    unsigned int DeviceCount() const override { return static_cast<unsigned int>(_View.size()); }
    db_browse_device_t* DeviceAt(unsigned int index) const override
    {
        return index < _View.size() ? _View[index].get() : nullptr;
    }
    db_browse_device_t* DeviceWithName(const std::string& name) const override
    {
        for (const auto& device : _View)
        {
            if (name == device->Name())
                return device.get();
        }
        return nullptr;
    }

private:
    // From any thread: the view is brought up to date on the servicing thread.
    void NetworkChanged() override
    {
        std::weak_ptr<bool> alive = _Alive;
        _Runtime->Post(0,
                       [this, alive]
                       {
                           if (!alive.expired())
                               Sync();
                       });
    }

    bool Visible(const SimDanteNetworkDevice& device) const
    {
        if (device.domain != _Handler->CurrentName())
            return false;
        dante_id64_t id = 0;
        return !_Filtered || (dante_id64_from_dnssd_text(&id, device.manufacturer.c_str()) && id == _Filter);
    }

    void Sync()
    {
        std::vector<SimDanteNetworkDevice> listed;
        {
            std::lock_guard<std::mutex> lock(_Network->mutex);
            for (const NETWORK_DEVICE& entry : _Network->devices)
            {
                if (entry.listed && Visible(entry.device))
                    listed.push_back(entry.device);
            }
        }
        for (const SimDanteNetworkDevice& device : listed)
        {
            if (DeviceWithName(device.name) != nullptr)
                continue;
            _View.push_back(std::make_unique<SimBrowseDevice>(_Network, device));
            Announce(_View.back().get(), DB_NODE_CHANGE_ADDED);
        }
        for (size_t i = 0; i < _View.size();)
        {
            const std::string name = _View[i]->Name();
            const bool still = std::any_of(listed.begin(), listed.end(),
                                           [&](const SimDanteNetworkDevice& device) { return device.name == name; });
            if (still)
            {
                ++i;
                continue;
            }
            std::unique_ptr<SimBrowseDevice> gone = std::move(_View[i]);
            _View.erase(_View.begin() + static_cast<long>(i));
            Announce(gone.get(), DB_NODE_CHANGE_REMOVED);
        }
    }

    void Announce(db_browse_device_t* device, db_node_change_t change)
    {
        if (node_changed == nullptr)
            return;
        db_node_t node;
        node.type = DB_NODE_TYPE_DEVICE;
        node.device = device;
        node_changed(this, &node, change);
    }

    std::shared_ptr<SimDanteNetworkState> _Network;
    SimRuntime* _Runtime;
    const SimDomainHandler* _Handler;
    std::shared_ptr<bool> _Alive;
    unsigned int _Max_Sockets = 0;
    dante_id64_t _Filter = 0;
    bool _Filtered = false;
    bool _Started = false;
    std::vector<std::unique_ptr<SimBrowseDevice>> _View;
};

// ---- routing devices

class SimDevices;

class SimRoutingDevice : public dr_device_t
{
public:
    SimRoutingDevice(std::shared_ptr<SimDanteNetworkState> network, SimRuntime* runtime, SimDevices* set,
                     const std::string& name, uint32_t address, bool by_name);
    ~SimRoutingDevice() override;

    dr_device_state_t State() const override { return _State; }
    aud_error_t Addresses(unsigned int* count, uint32_t* addresses) override
    {
        if (_State < DR_DEVICE_STATE_RESOLVED)
            return AUD_ERR_STATE;
        if (*count == 0)
            return AUD_ERR_PARAMETER;
        addresses[0] = _Address;
        *count = 1;
        return AUD_SUCCESS;
    }
    const char* Name() const override { return _Name.c_str(); }
    aud_error_t QueryCapabilities() override
    {
        if (_State != DR_DEVICE_STATE_RESOLVED)
            return AUD_ERR_STATE;
        Later(0, DR_DEVICE_STATE_QUERYING);
        Later(1, DR_DEVICE_STATE_ACTIVE);
        return AUD_SUCCESS;
    }
    bool CanRename() const override
    {
        std::lock_guard<std::mutex> lock(_Network->mutex);
        const NETWORK_DEVICE* entry = _Network->ByAddress(_Address);
        return entry != nullptr && entry->device.can_rename;
    }
    aud_error_t Rename(const std::string& name) override
    {
        std::lock_guard<std::mutex> lock(_Network->mutex);
        NETWORK_DEVICE* entry = _Network->ByAddress(_Address);
        if (entry == nullptr || !entry->present || !entry->device.can_rename || _State != DR_DEVICE_STATE_ACTIVE)
            return AUD_ERR_REFUSED;
        entry->device.name = name;
        _Name = name;
        ++_Network->renames;
        return AUD_SUCCESS;
    }

    void Later(long delay_ms, dr_device_state_t state)
    {
        std::weak_ptr<bool> alive = _Alive;
        _Runtime->Post(delay_ms,
                       [this, alive, state]
                       {
                           if (alive.expired())
                               return;
                           _State = state;
                           if (changed != nullptr)
                               changed(this, DR_DEVICE_CHANGE_STATE);
                       });
    }

private:
    std::shared_ptr<SimDanteNetworkState> _Network;
    SimRuntime* _Runtime;
    SimDevices* _Set;
    std::string _Name;
    uint32_t _Address;
    const bool _By_Name;
    std::shared_ptr<bool> _Alive;
    dr_device_state_t _State = DR_DEVICE_STATE_RESOLVING;
};

class SimDevices : public dr_devices_t
{
public:
    SimDevices(std::shared_ptr<SimDanteNetworkState> network, SimRuntime* runtime)
        : _Network(std::move(network)), _Runtime(runtime)
    {
    }
    aud_error_t SetHandles(unsigned int handles) override
    {
        _Handles = handles;
        return AUD_SUCCESS;
    }
    aud_error_t SetRequestLimit(unsigned int requests) override
    {
        _Requests = requests;
        return AUD_SUCCESS;
    }
    aud_error_t OpenRemote(const std::string& name, dr_device_t** result) override
    {
        if (_Handles == 0 || _Open >= _Handles)
            return AUD_ERR_LIMIT;
        std::string found_name = name;
        uint32_t address = 0;
        {
            std::lock_guard<std::mutex> lock(_Network->mutex);
            if (const NETWORK_DEVICE* entry = _Network->ByName(name))
                address = AddressValue(entry->device.address);
        }
        *result = new SimRoutingDevice(_Network, _Runtime, this, found_name, address, true);
        return AUD_SUCCESS;
    }
    aud_error_t OpenWithConfig(const dr_device_open_config_t& config, dr_device_t** result) override
    {
        if (_Handles == 0 || _Open >= _Handles || !config.has_address)
            return AUD_ERR_LIMIT;
        std::string name;
        {
            std::lock_guard<std::mutex> lock(_Network->mutex);
            if (const NETWORK_DEVICE* entry = _Network->ByAddress(config.address))
                name = entry->device.name;
        }
        *result = new SimRoutingDevice(_Network, _Runtime, this, name, config.address, false);
        return AUD_SUCCESS;
    }
    aud_error_t Delete() override { return _Open == 0 ? AUD_SUCCESS : AUD_ERR_STATE; }

    unsigned int _Open = 0;

private:
    std::shared_ptr<SimDanteNetworkState> _Network;
    SimRuntime* _Runtime;
    unsigned int _Handles = 0;
    unsigned int _Requests = 0;
};

SimRoutingDevice::SimRoutingDevice(std::shared_ptr<SimDanteNetworkState> network, SimRuntime* runtime, SimDevices* set,
                                   const std::string& name, uint32_t address, bool by_name)
    : _Network(std::move(network)), _Runtime(runtime), _Set(set), _Name(name), _Address(address), _By_Name(by_name),
      _Alive(std::make_shared<bool>(true))
{
    ++_Set->_Open;
    long delay = -1;
    {
        std::lock_guard<std::mutex> lock(_Network->mutex);
        if (_By_Name)
        {
            ++_Network->open_by_name;
            _Network->max_open_by_name = std::max(_Network->max_open_by_name, _Network->open_by_name);
        }
        const NETWORK_DEVICE* entry = by_name ? _Network->ByName(name) : _Network->ByAddress(address);
        if (entry != nullptr && entry->present && entry->device.resolves)
            delay = entry->device.resolve_delay_ms;
    }
    if (delay >= 0)
        Later(delay, DR_DEVICE_STATE_RESOLVED);
}

SimRoutingDevice::~SimRoutingDevice()
{
    --_Set->_Open;
    if (_By_Name)
    {
        std::lock_guard<std::mutex> lock(_Network->mutex);
        --_Network->open_by_name;
    }
}

// ---- the instance

class SimEnv : public aud_env_t
{
public:
    SimEnv(std::shared_ptr<SimDanteNetworkState> network, SimRuntime* runtime, const SimDomainHandler* handler)
        : _Network(std::move(network)), _Runtime(runtime), _Handler(handler)
    {
    }
    aud_error_t NewBrowse(db_browse_types_t types, db_browse_t** result) override
    {
        if (types != DB_BROWSE_TYPE_MEDIA_DEVICE)
            return AUD_ERR_PARAMETER;
        *result = new SimBrowse(_Network, _Runtime, _Handler);
        return AUD_SUCCESS;
    }

private:
    std::shared_ptr<SimDanteNetworkState> _Network;
    SimRuntime* _Runtime;
    const SimDomainHandler* _Handler;
};

class SimDapi : public dapi_t
{
public:
    explicit SimDapi(std::shared_ptr<SimDanteNetworkState> network)
        : _Network(network), _Handler(network, &_Runtime), _Env(network, &_Runtime, &_Handler)
    {
    }
    aud_env_t* Env() override { return &_Env; }
    dante_runtime_t* Runtime() override { return &_Runtime; }
    dante_domain_handler_t* DomainHandler() override { return &_Handler; }
    aud_error_t NewDevices(dr_devices_t** result) override
    {
        *result = new SimDevices(_Network, &_Runtime);
        return AUD_SUCCESS;
    }

private:
    std::shared_ptr<SimDanteNetworkState> _Network;
    SimRuntime _Runtime;
    SimDomainHandler _Handler;
    SimEnv _Env;
};
}

// ---- the network

CSimDanteNetwork::CSimDanteNetwork() : _State(std::make_shared<SimDanteNetworkState>()) {}

CSimDanteNetwork::~CSimDanteNetwork()
{
    Deselect();
}

void CSimDanteNetwork::Select()
{
    std::shared_ptr<SimDanteNetworkState> state = _State;
    DanteApiPlatform::Select(
        [state](dapi_t** result)
        {
            *result = new SimDapi(state);
            return AUD_SUCCESS;
        });
}

void CSimDanteNetwork::Deselect()
{
    DanteApiPlatform::Select(DanteApiPlatform::FACTORY());
}

void CSimDanteNetwork::AddDevice(const SimDanteNetworkDevice& device)
{
    std::lock_guard<std::mutex> lock(_State->mutex);
    NETWORK_DEVICE entry;
    entry.device = device;
    _State->devices.push_back(entry);
    _State->Notify();
}

void CSimDanteNetwork::RemoveDevice(const std::string& name)
{
    std::lock_guard<std::mutex> lock(_State->mutex);
    if (NETWORK_DEVICE* entry = _State->ByName(name))
    {
        entry->listed = false;
        entry->present = false;
    }
    _State->Notify();
}

void CSimDanteNetwork::VanishDevice(const std::string& name)
{
    std::lock_guard<std::mutex> lock(_State->mutex);
    if (NETWORK_DEVICE* entry = _State->ByName(name))
        entry->present = false;
}

std::string CSimDanteNetwork::NameAt(const std::string& address) const
{
    std::lock_guard<std::mutex> lock(_State->mutex);
    const NETWORK_DEVICE* entry = _State->ByAddress(AddressValue(address));
    return entry != nullptr ? entry->device.name : std::string();
}

void CSimDanteNetwork::SetManager(const std::string& host, uint16_t port)
{
    std::lock_guard<std::mutex> lock(_State->mutex);
    _State->manager_host = host;
    _State->manager_port = port;
}

void CSimDanteNetwork::AddDomain(const std::string& name, const std::string& username, const std::string& password)
{
    std::lock_guard<std::mutex> lock(_State->mutex);
    _State->domains.push_back({name, username, password});
}

unsigned CSimDanteNetwork::Rediscoveries() const
{
    std::lock_guard<std::mutex> lock(_State->mutex);
    return _State->rediscoveries;
}

unsigned CSimDanteNetwork::Reconfirmations() const
{
    std::lock_guard<std::mutex> lock(_State->mutex);
    return _State->reconfirmations;
}

unsigned CSimDanteNetwork::MaxOpenByName() const
{
    std::lock_guard<std::mutex> lock(_State->mutex);
    return _State->max_open_by_name;
}

unsigned CSimDanteNetwork::Renames() const
{
    std::lock_guard<std::mutex> lock(_State->mutex);
    return _State->renames;
}
}
