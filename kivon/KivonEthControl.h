#pragma once

#include "communication_data/ControlDescriptors.h"
#include "ethernet/unix/PingService.h"
#include "kivon/ControlInterface.h"
#include "kivon/KivonEthLinkTiming.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/thread/thread.hpp>

#include <map>
#include <mutex>
#include <set>

class KivonEthControlTcpHost;
class KivonEthControlUdpStatus;

// The link of every network control unit reached over Ethernet: one TCP link per unit, and one
// status receiver per local port to which units stream (units on the same port share it). Every
// per-unit operation goes to the unit's TCP link or receiver; a trigger thread checks once a
// second whether each receiver's units are still streaming.
class KivonEthControl : public ControlInterface
{
public:
    typedef boost::function<void(unsigned long)> STATE_CALLBACK;

    // The ports a unit may not name for itself by default: the discovery port and the OSC ports.
    static const std::set<unsigned short> DEFAULT_RESERVED_PORTS;

    static KivonEthControl* GetInstance();

    void Initialize(STATE_CALLBACK offline_callback, STATE_CALLBACK online_callback);
    void Start();
    void Stop();
    void CheckUpdateTriggerStart();
    void CheckUpdateTriggerStop();

    // Settings for the links opened from now on, given on the event-loop thread (the application
    // takes them from its settings; tests shorten the periods and bring their own reachability
    // test). The trigger period applies from the trigger thread's next start.
    void SetTiming(const KIVON_ETH_LINK_TIMING& timing);
    void SetPingService(boost::shared_ptr<PingServiceInterface> ping_service);
    // Local ports of this application that no unit's discovery reply may make us bind or reach.
    void SetReservedPorts(const std::set<unsigned short>& ports);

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

private:
    struct TCP_HOST_ENTRY
    {
        boost::shared_ptr<KivonEthControlTcpHost> tcp_host;
        boost::shared_ptr<KivonEthControlUdpStatus> udp_status;
        KIVON_ETH_CONTROL_DESCRIPTOR descriptor;
    };

    KivonEthControl() = default;
    ~KivonEthControl();
    KivonEthControl(const KivonEthControl&) = delete;
    KivonEthControl& operator=(const KivonEthControl&) = delete;

    // The period is taken when the thread starts.
    void CheckUpdateTriggerThread(int period_ms);
    // With _Change_Mutex held.
    void StartTriggerLocked();
    void StopTriggerLocked();
    bool PortsAllowed(const KIVON_ETH_CONTROL_DESCRIPTOR& descriptor) const;
    // The entry of a unit, under the table lock; null (after the report) when there is none.
    TCP_HOST_ENTRY* Find(unsigned long unique_id, const char* uid_expression);

    STATE_CALLBACK offline_callback;
    STATE_CALLBACK online_callback;
    // The registry adds units under its own lock but removes them outside it, so an Add and a
    // Remove may come from two threads at once: _Change_Mutex makes Add, Remove, Start and Stop
    // one at a time. It guards _Udp_Status_Table and _Thread, which change only there, and
    // always with the trigger thread stopped; the trigger thread only reads the table, and only
    // while it runs, so it takes no lock for it.
    std::mutex _Change_Mutex;
    std::map<unsigned short, boost::shared_ptr<KivonEthControlUdpStatus>> _Udp_Status_Table;
    std::map<unsigned long, TCP_HOST_ENTRY> _Tcp_Host_Table;
    boost::shared_ptr<boost::thread> _Thread;
    bool _Init = false;

    std::mutex _Tcp_Host_Mutex;
    KIVON_ETH_LINK_TIMING _Timing;
    boost::shared_ptr<PingServiceInterface> _Ping_Service;
    std::set<unsigned short> _Reserved_Ports = DEFAULT_RESERVED_PORTS;
};
