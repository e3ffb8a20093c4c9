#pragma once

#include "kivon/KivonControlCommands.h"
#include "kivon/KivonDanteActivity.h"
#include "kivon/KivonDanteControlInterface.h"
#include "kivon/KivonDanteControlUdpIndicationListener.h"
#include "kivon/KivonDanteDevice.h"
#include "kivon/KivonDanteLinkTiming.h"
#include "kivon/KivonDanteUdpHostPool.h"
#include "kivon/KivonDeviceCommunication.h"
#include "utility/Queue.h"

#include "common/utils/DbgAssert.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/thread/thread.hpp>

#include <atomic>
#include <list>
#include <map>
#include <mutex>
#include <shared_mutex>
#include <vector>

class DanteConMonHost;
class DanteNetworkDiscover;
class KivonDanteDeviceIdentify;

// The link to the maker's devices on a Dante network. Like a control unit for the devices behind
// it, it has one control endpoint (the Dante control) that answers the nine control commands,
// and behind it the Dante devices, each with its own communication uid and device object. The
// devices are found by the Dante network discovery and a UDP identification, reached by UDP
// transactions on a pool of hosts, and stream their status to the link's UDP port, where the
// indication listener stores it in their endpoints.
//
// Threads: the control thread runs the control commands and alternates between the off-line
// and the on-line phase; while on line, the device thread lends hosts to the device objects and
// collects their exchanges, and the update-trigger thread measures each device's status rate
// once a second. Every wait of these threads is bounded or an interruption point.
class KivonDanteControl : public KivonDanteControlInterface
{
public:
    typedef boost::function<void(unsigned long)> STATE_CALLBACK;
    typedef KivonDeviceCommunication::RESULT RESULT;
    typedef std::map<unsigned long, boost::shared_ptr<KivonDanteDevice>> DEVICE_TABLE;

    // The maker's name as the Dante network carries it (its first 8 characters filter the browse).
    static constexpr const char* MANUFACTURER = "Pellandro";

    static constexpr unsigned long COMMAND_QUEUE_MIN_SIZE = 1116;
    static constexpr unsigned long COMMAND_QUEUE_MAX_SIZE = 2232;
    static constexpr unsigned long RESPONSE_QUEUE_MIN_SIZE = 1100;
    static constexpr unsigned long RESPONSE_QUEUE_MAX_SIZE = 2200;
    static constexpr unsigned long DANTE_DATA_QUEUE_MIN_SIZE = 80;
    static constexpr unsigned long DANTE_DATA_QUEUE_MAX_SIZE = 160;

    static KivonDanteControl* GetInstance();

    // Tests make their own, with their own discovery and monitoring host (null: the
    // process-wide ones).
    explicit KivonDanteControl(const KIVON_DANTE_LINK_TIMING& timing = KIVON_DANTE_LINK_TIMING(),
                               DanteNetworkDiscover* discover = nullptr, DanteConMonHost* conmon = nullptr);
    ~KivonDanteControl();
    KivonDanteControl(const KivonDanteControl&) = delete;
    KivonDanteControl& operator=(const KivonDanteControl&) = delete;

    // udp_port 0 lets the listener take a free port, which GetUdpPort then reports.
    void Initialize(STATE_CALLBACK offline_callback, STATE_CALLBACK online_callback, unsigned short udp_port,
                    long broadcaster_time, unsigned long hosts);
    void Start();
    void Stop();

    boost::shared_ptr<KivonDanteDevice> GetDanteDevice(unsigned long unique_id);
    long GetBroadcasterTime() const { return _Broadcaster_Time; }
    unsigned short GetUdpPort() const { return _Udp_Port.load(); }
    const KivonDanteControlUdpIndicationListener& IndicationListener() const { return _Indication_Listener; }

    // ---- the link
    bool PushCommand(unsigned long unique_id, const COMMAND* command, unsigned long length) override;
    void FlushCommands(unsigned long unique_id) override;
    bool CommandsPending(unsigned long unique_id) override;
    bool Add(DeviceInfoBase* device) override;
    bool GetModel(unsigned long unique_id, KIVON_CONTROL_MODEL* model) override;
    void Remove(DeviceInfoBase* device) override;
    STATUS GetStatus(unsigned long unique_id) override;
    bool GetDeviceDescriptorList(unsigned long unique_id,
                                 std::list<DeviceInfoBase::SERIAL_DEVICE_DESCRIPTOR>* list) override;
    bool GetDeviceDescriptorList(unsigned long unique_id,
                                 std::list<DeviceInfoBase::ETHERNET_DEVICE_DESCRIPTOR>* list) override;
    bool SetDeviceLookupTable(unsigned long unique_id,
                              const std::vector<SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD>* table) override;
    // Refused (false) unless off line: the on-line threads read the tables without a lock.
    bool SetDeviceLookupTable(unsigned long unique_id,
                              const std::vector<ETHERNET_DEVICE_ADDRESS_LOOKUP_FIELD>* table) override;
    bool GetDeviceLookupTable(unsigned long unique_id, std::vector<SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD>* table) override;
    bool GetDeviceLookupTable(unsigned long unique_id,
                              std::vector<ETHERNET_DEVICE_ADDRESS_LOOKUP_FIELD>* table) override;
    std::list<uint32_t> GetChannelStatusList(unsigned long unique_id) override;
    float GetSampligFrequency(unsigned long unique_id) override;
    bool GetConnectionInfo(unsigned long unique_id, std::string* info) override;
    bool SetDeviceSubnetCommChannel(unsigned long unique_id, const SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD* device) override;
    boost::shared_ptr<DeviceInfoKivonSerialDevice> GetDeviceSubnetCommChannel(unsigned long unique_id) override;
    bool PopResponse(RESPONSE* response, unsigned long* length) override;
    bool PopDanteData(DanteConMonData::DANTE_DEVICE_DATA* data, unsigned long* length) override;

    // ---- the monitoring of the Dante network
    bool InitializeConMonHost() override;
    void StartBrowserMonitoring() override;
    void StopBrowserMonitoring() override;
    bool BrowserMonitoringActive() override;
    void DanteDeviceData();

    void ControlWakeUpTask() { _Control_Activity.Raise(); }
    void DeviceWakeUpTask() { _Device_Activity.Raise(); }
    void ControlWaitActivity() { _Control_Activity.Wait(); }
    bool ControlWaitActivity(long timeout_ms) { return _Control_Activity.Wait(timeout_ms); }
    void DeviceWaitActivity() { _Device_Activity.Wait(); }
    bool DeviceWaitActivity(long timeout_ms) { return _Device_Activity.Wait(timeout_ms); }

    // ---- the steps of the device thread (the thread's own; tests drive them while off line)
    void DevicePollOnlineResponse();
    bool DevicePollOnlineWait(long* wait_time);
    void DevicePollOnlineCommand();
    bool DevicePollIdle();
    void DevicePollDisableCommand(std::list<boost::shared_ptr<KivonDanteDevice>>* devices);
    void DevicePollDisableResponse(std::list<boost::shared_ptr<KivonDanteDevice>>* devices);
    // Whether any device object still holds a host.
    bool DevicePollHostsOut();

private:
    struct COMMAND_HANDLER
    {
        RESULT(KivonDanteControl::*handler)
        (const KIVON_CONTROL_COMMANDS* command, KIVON_CONTROL_COMMANDS* response, unsigned long* response_length);
        unsigned long command_size;
        unsigned long response_size;
    };
    static const COMMAND_HANDLER _Command_Handler[KIVON_CONTROL_COMMANDS_NUMBER];

    void ControlThread();
    void HandleKivonDanteControl();
    void Online();
    void Offline();
    void DeviceThread();
    void UpdateTriggerThread();
    void DrainDevices();
    void SwitchOffDevices();
    void MarkDevicesDisconnected();
    bool ControlPollQueue(long timeout_ms);
    void PushResponse(const ResponseInterface::RESPONSE& response, unsigned long length);
    void FlushQueues();
    void WakeUpCommandResponseTask();
    void WakeUpDanteDeviceDataTask();
    void ReleaseHost(const boost::shared_ptr<KivonDanteDevice>& device);

    RESULT NotCarriedOut(uint16_t cmd_id, KIVON_CONTROL_COMMANDS* response, unsigned long* response_length);
    RESULT OfflineCommand(const KIVON_CONTROL_COMMANDS* command, KIVON_CONTROL_COMMANDS* response,
                          unsigned long* response_length);
    RESULT OnlineCommand(const KIVON_CONTROL_COMMANDS* command, KIVON_CONTROL_COMMANDS* response,
                         unsigned long* response_length);
    RESULT DiscoverCommand(const KIVON_CONTROL_COMMANDS* command, KIVON_CONTROL_COMMANDS* response,
                           unsigned long* response_length);
    RESULT IdentifyCommand(const KIVON_CONTROL_COMMANDS* command, KIVON_CONTROL_COMMANDS* response,
                           unsigned long* response_length);
    RESULT GetVersionCommand(const KIVON_CONTROL_COMMANDS* command, KIVON_CONTROL_COMMANDS* response,
                             unsigned long* response_length);
    RESULT GetParametersCommand(const KIVON_CONTROL_COMMANDS* command, KIVON_CONTROL_COMMANDS* response,
                                unsigned long* response_length);
    RESULT SetParametersCommand(const KIVON_CONTROL_COMMANDS* command, KIVON_CONTROL_COMMANDS* response,
                                unsigned long* response_length);
    RESULT GetNameCommand(const KIVON_CONTROL_COMMANDS* command, KIVON_CONTROL_COMMANDS* response,
                          unsigned long* response_length);
    RESULT SetNameCommand(const KIVON_CONTROL_COMMANDS* command, KIVON_CONTROL_COMMANDS* response,
                          unsigned long* response_length);

    // Lends a host to each idle object of the list, in order, while the pool has one.
    template <class OBJECT, class BIND>
    void LendHosts(const std::list<boost::shared_ptr<OBJECT>>& objects, BIND bind);

    // Discover's identification: one exchange per device, as many at once as the pool lends.
    void DevicePollIdentifyResponse(std::list<boost::shared_ptr<KivonDanteDeviceIdentify>>* devices);
    void DevicePollIdentifyCommand(std::list<boost::shared_ptr<KivonDanteDeviceIdentify>>* devices);

    const KIVON_DANTE_LINK_TIMING _Timing;
    DanteNetworkDiscover* const _Discover;
    DanteConMonHost* const _ConMon;
    bool _Init = false;
    std::atomic<STATUS> _Status{static_cast<STATUS>(0)};
    std::atomic<unsigned long> _Control_Unique_Id{UNDEFINED_COMMUNICATION_UID};
    STATE_CALLBACK _Offline_Callback;
    STATE_CALLBACK _Online_Callback;
    std::atomic<unsigned short> _Udp_Port{0};
    long _Broadcaster_Time = 0;
    KivonDanteControlUdpIndicationListener _Indication_Listener;
    std::mutex _Descriptor_Mutex;
    std::list<DeviceInfoBase::ETHERNET_DEVICE_DESCRIPTOR> _Device_Descriptor_List;
    std::vector<ETHERNET_DEVICE_ADDRESS_LOOKUP_FIELD> _Device_Lookup_Table;
    std::shared_mutex _Lookup_Table_Mutex;
    DEVICE_TABLE _Dante_Device_Table;
    DEVICE_TABLE::iterator _Poll_Position;
    boost::shared_ptr<boost::thread> _Control_Thread;
    boost::shared_ptr<boost::thread> _Device_Thread;
    boost::shared_ptr<boost::thread> _Trigger_Thread;
    std::atomic<bool> _Flushing{false};
    Queue _Command_Queue;
    Queue _Response_Queue;
    Queue _Dante_Data_Queue;
    KivonDanteActivity _Control_Activity;
    KivonDanteActivity _Device_Activity;
    // Last, so destroyed first: its hosts' workers, which call into this object, end before any
    // other member goes.
    KivonDanteUdpHostPool _Udp_Host_Pool;
};

template <class OBJECT, class BIND>
void KivonDanteControl::LendHosts(const std::list<boost::shared_ptr<OBJECT>>& objects, BIND bind)
{
    for (const boost::shared_ptr<OBJECT>& object : objects)
    {
        if (!_Udp_Host_Pool.Available())
            return;
        if (!object->Idle())
            continue;
        boost::shared_ptr<KivonDanteUdpHost> host;
        _Udp_Host_Pool.Acquire(&host);
        if (!host)
        {
            CASSERT_REPORT(__FILE__, __LINE__, "resource != NULL");
            return;
        }
        bind(*object, host);
    }
}
