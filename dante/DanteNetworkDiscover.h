#pragma once

#include "dante/DanteApi.h"

#include <boost/shared_ptr.hpp>
#include <boost/thread/thread.hpp>

#include <atomic>
#include <cstdint>
#include <list>
#include <map>
#include <mutex>
#include <string>
#include <vector>

// Finds the maker's devices on the Dante network and learns their IPv4 addresses, one discovery
// at a time on a thread of its own: an instance of the Dante layer, an optional domain-manager
// login, a browse of the given length, the reconfirmation of what is still there, and the
// resolution of every device's addresses in batches of eight handles.
//
// Only the discovery thread touches the Dante objects, the map and the pending count while a
// discovery runs (every callback runs inside its servicing steps); other threads touch the map
// through Start (before the thread starts) and GetDiscoverList (after it has ended).
class DanteNetworkDiscover
{
public:
    struct DEVICE_FIELD
    {
        std::string default_name;
        std::string name;
        std::vector<uint32_t> ip; // in the order received, duplicates kept
        uint64_t model_id = 0;
    };

    static constexpr unsigned int RESOLVE_BATCH = 8;
    static constexpr unsigned int MAX_ADDRESSES = 8;
    static constexpr unsigned int MAX_BROWSE_SOCKETS = 20;
    static constexpr unsigned int DEVICE_HANDLES = 16;
    static constexpr unsigned int DEVICE_REQUESTS = 16;

    static DanteNetworkDiscover* GetInstance();

    // Tests make their own; resolve_wait_ms bounds the wait of one resolve batch.
    explicit DanteNetworkDiscover(int64_t resolve_wait_ms = 2000);
    ~DanteNetworkDiscover();
    DanteNetworkDiscover(const DanteNetworkDiscover&) = delete;
    DanteNetworkDiscover& operator=(const DanteNetworkDiscover&) = delete;

    void Initialize(const char* manufacturer);
    std::string Manufacturer() const { return _Manufacturer; }

    // The password stays in memory for this discovery only; it is never logged or stored.
    bool Start(int64_t timeout, const char* domain_host, uint16_t port, const char* domain_username,
               const char* domain_password, const char* domain_name);
    bool Start(int64_t timeout);
    void WaitEnd();
    // Waits at most timeout_ms; when the discovery has not ended by then it is interrupted and
    // waited for (its steps are bounded), keeping what it found so far. True when it had ended
    // within the time.
    bool WaitEnd(int64_t timeout_ms);
    void GetDiscoverList(std::list<DEVICE_FIELD>* device_list);

    void IoService(int64_t ms);
    void IoService();

private:
    void DiscoverThread();
    void ReleaseAll();
    void Browse();
    void Refresh();
    void Reconfirm();
    void Resolve();
    bool OnAdhocDomain() const;

    static void NodeChanged(db_browse_t* browse, const db_node_t* node, db_node_change_t change);
    static void DeviceChanged(dr_device_t* device, dr_device_change_flags_t changes);
    static void DomainHandleChanges(const ddh_changes_t* changes);
    void NodeAdded(db_browse_device_t* device);
    void NodeModified(db_browse_device_t* device);
    void NodeRemoved(db_browse_device_t* device);
    // Enters or updates a named device with a model identifier; others are left out.
    void Enter(db_browse_device_t* device);
    void Resolve(dr_device_t* device);

    std::atomic<bool> _Init{false};
    std::string _Manufacturer;
    std::map<std::string, DEVICE_FIELD> _Device_Map;
    boost::shared_ptr<boost::thread> _Thread;
    std::mutex _Thread_Mutex; // Start and the waits, from the callers' threads
    int64_t _Timeout = 0;
    uint64_t _Pending_Resolves = 0;
    std::string _Domain_Host;
    uint16_t _Domain_Port = 0;
    std::string _Domain_Username;
    std::string _Domain_Password;
    std::string _Domain_Name;
    dapi_t* _Dapi = nullptr;
    aud_env_t* _Env = nullptr;
    dante_runtime_t* _Runtime = nullptr;
    dante_domain_handler_t* _Handler = nullptr;
    db_browse_t* _Browse = nullptr;
    dr_devices_t* _Devices = nullptr;
    db_browse_config_t _Browse_Config;
    const int64_t _Resolve_Wait_Ms;
};
