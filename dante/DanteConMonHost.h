#pragma once

#include "dante/DanteApi.h"
#include "ethernet/NetworkInterface.h"
#include "kivon/DanteConMonData.h"
#include "kivon/KivonCommandsBody.h"
#include "kivon/KivonDanteUdpPacket.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/thread/condition_variable.hpp>
#include <boost/thread/mutex.hpp>
#include <boost/thread/thread.hpp>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>

// The bounds of the connection-monitor host's waits.
struct DANTE_CONMON_TIMING
{
    int64_t transaction_limit_ms = 2000; // one name command
    int64_t resolve_limit_ms = 2000;     // one browsed name
    int64_t step_ms = 1000;              // one servicing step
};

// The host that watches the Dante network and carries the Dante name commands of the devices
// behind Dante. Two parts, each with its own instance of the Dante layer and its own thread:
// - the browser part browses the network, opens each newly seen device by name and reports its
//   name and address through a callback (a DanteConMonData::DANTE_DEVICE_DATA each);
// - the command part runs one name command at a time (read 0xD000, rename 0xC000) for a device
//   given by its address and builds the response body itself; nothing is sent to the device.
class DanteConMonHost
{
public:
    typedef boost::function<void()> CALLBACK;

    enum RESOLVE_STATE : uint32_t
    {
        RESOLVE_WAITING = 0,
        RESOLVE_REPORTED = 1,
        RESOLVE_TIMED_OUT = 3
    };

    enum SEND_OUTCOME
    {
        COMMAND_STARTED, // the response callback will follow
        COMMAND_BUSY,    // another transaction holds the gate: nothing started
        COMMAND_REFUSED  // no usable command part, or a command it cannot take: nothing started
    };

    typedef DANTE_CONMON_TIMING TIMING;

    static constexpr unsigned int MAX_BROWSE_SOCKETS = 20;
    static constexpr unsigned int DEVICE_HANDLES = 16;
    static constexpr unsigned int DEVICE_REQUESTS = 16;
    static constexpr unsigned long GET_NAME_RESPONSE_LENGTH = 36;
    static constexpr unsigned long RENAME_RESPONSE_LENGTH = 4;

    static DanteConMonHost* GetInstance();

    explicit DanteConMonHost(const TIMING& timing = TIMING());
    ~DanteConMonHost();
    DanteConMonHost(const DanteConMonHost&) = delete;
    DanteConMonHost& operator=(const DanteConMonHost&) = delete;

    bool Initialize();
    void StartBrowserMonitoring(CALLBACK dante_device_data);
    void StopBrowserMonitoring();
    bool BrowserMonitoringActive() const { return _Monitoring_Active.load(); }
    DanteConMonData::DANTE_DEVICE_DATA PopDanteDeviceData();

    // Waits while another transaction holds the gate, then starts this one.
    void SendCommand(const NetworkInterface::PEER* peer, const KIVON_COMMANDS_BODY* command,
                     unsigned long command_length, CALLBACK response_callback);
    // Never waits: the Dante devices' thread tries again later when the gate is held.
    SEND_OUTCOME TrySendCommand(const NetworkInterface::PEER* peer, const KIVON_COMMANDS_BODY* command,
                                unsigned long command_length, CALLBACK response_callback);
    // Whether the command part was prepared; without it every name command is refused.
    bool CommandAvailable() const { return _Command_Ready.load(); }
    bool Busy() const;
    // Only from the response callback, once per transaction; releases the gate. Returns the
    // outcome in KivonDanteResult coding; after a time-out the body is the 2-byte command id.
    uint32_t GetResponse(NetworkInterface::PEER* peer, KIVON_RESPONSES_BODY* response, unsigned long* response_length);

    void IoService(int64_t ms);
    void IoServiceBrowse(int64_t ms);

private:
    struct COMMAND_MANAGEMENT
    {
        boost::shared_ptr<boost::thread> thread;
        NetworkInterface::PEER peer{};
        boost::mutex start_mutex;
        boost::condition_variable start_condition; // its wait is an interruption point
        bool start_requested = false;
        unsigned long command_length = 0;
        KIVON_COMMANDS_BODY command{};
        CALLBACK response_callback;
        unsigned long response_length = 0;
        std::atomic<uint32_t> state{KivonDanteResult::ERROR_RESULT};
        KIVON_RESPONSES_BODY response{};
        dapi_t* dapi = nullptr;
        dante_runtime_t* runtime = nullptr;
        dr_device_t* device = nullptr;
        dr_devices_t* devices = nullptr;
        uint64_t serial = 0;                       // the transaction being run, worker's own
        std::atomic<uint64_t> responded_serial{0}; // the last transaction whose response was taken
    };

    struct BROWSER_MANAGEMENT
    {
        boost::shared_ptr<boost::thread> thread;
        std::mutex names_mutex;
        std::atomic<uint32_t> resolve_state{RESOLVE_WAITING};
        CALLBACK dante_device_data;
        std::mutex data_mutex;
        dapi_t* dapi = nullptr;
        aud_env_t* env = nullptr;
        db_browse_t* browser = nullptr;
        db_browse_config_t config;
        dante_runtime_t* runtime = nullptr;
        dr_device_t* device = nullptr;
        dr_devices_t* devices = nullptr;
        std::deque<std::string> device_names;
        std::deque<DanteConMonData::DANTE_DEVICE_DATA> device_data;
    };

    bool InitializeBrowser();
    void ClearBrowser();
    bool InitializeCommand();
    bool StartCommand();
    void ReleaseCommand();
    void BrowserdWorkerThread();
    void ResolveDeviceName(int64_t limit);
    void CommandWorkerThread();
    void WaitStart();
    void StartTransation();
    bool StartLocked(const NetworkInterface::PEER* peer, const KIVON_COMMANDS_BODY* command,
                     unsigned long command_length, CALLBACK response_callback);
    void Transaction(int64_t limit);
    bool OpenPeer();
    void ClosePeer();
    void ExecuteCommand(dr_device_t* device);
    void ReleaseGate();

    static void NodeChanged(db_browse_t* browse, const db_node_t* node, db_node_change_t change);
    static void BrowserDeviceChanged(dr_device_t* device, dr_device_change_flags_t changes);
    static void CommandDeviceChanged(dr_device_t* device, dr_device_change_flags_t changes);

    const TIMING _Timing;
    COMMAND_MANAGEMENT _Command_Management;
    BROWSER_MANAGEMENT _Browser_Management;
    std::atomic<bool> _Monitoring_Active{false};
    std::atomic<bool> _Command_Ready{false};
    bool _Command_Attempted = false;
    // The transaction gate: a binary semaphore, taken by the sender and released on the worker.
    mutable std::mutex _Gate_Mutex;
    std::condition_variable _Gate_Condition;
    bool _Gate_Held = false;
};
