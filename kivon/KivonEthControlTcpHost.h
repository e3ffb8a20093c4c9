#pragma once

#include "ethernet/AsyncTcpClient.h"
#include "ethernet/unix/PingService.h"
#include "interface/AddressTypes.h"
#include "kivon/ControlInterface.h"
#include "kivon/ControlLinkConnection.h"
#include "kivon/KivonControlCommands.h"
#include "kivon/KivonControlHost.h"
#include "kivon/KivonEthLinkTiming.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/thread/thread.hpp>

#include <atomic>
#include <chrono>
#include <list>
#include <mutex>
#include <string>
#include <vector>

class KivonEthControlUdpStatus;

// The connection to one network control unit. Its worker keeps the TCP connection (reachability,
// connection, identity and settings of the unit, keep-alive), switches the unit's status stream,
// and executes the queued commands: the link's own control commands and the device commands it
// relays to the devices of the unit's subnets through SafeBridge. Each answer goes into the
// response queue for the command-response task.
class KivonEthControlTcpHost
{
public:
    typedef boost::function<void(unsigned long)> STATE_CALLBACK;

    KivonEthControlTcpHost(
        unsigned long control_unique_id, KIVON_CONTROL_MODEL model, STATE_CALLBACK offline_callback,
        STATE_CALLBACK online_callback, boost::shared_ptr<KivonEthControlUdpStatus> kivon_eth_udp_status,
        boost::shared_ptr<PingServiceInterface> ping_service = boost::shared_ptr<PingServiceInterface>(),
        const KIVON_ETH_LINK_TIMING& timing = KIVON_ETH_LINK_TIMING());
    ~KivonEthControlTcpHost();
    KivonEthControlTcpHost(const KivonEthControlTcpHost&) = delete;
    KivonEthControlTcpHost& operator=(const KivonEthControlTcpHost&) = delete;

    // Starts the worker, whose first connection attempt follows at once.
    bool Open(IP_v4 ip, unsigned short port);
    // Stops the worker (not from the worker itself) and closes the connection.
    void Close();

    bool GetModel(KIVON_CONTROL_MODEL* model);
    ControlInterface::STATUS GetStatus() const { return _Status.load(); }
    KIVON_CONTROL_HOST_REGISTERING_STATUS GetRegisteringStatus() const { return _Registering_Status.load(); }
    unsigned long GetSubnetNumber() const;
    std::string GetDeviceString();
    unsigned char GetBandwidthTicks() const;
    bool Connected() const { return _Connected.load(); }

    bool PushCommand(const CommandInterface::COMMAND* command, unsigned long length);
    bool PopResponse(ResponseInterface::RESPONSE* response, unsigned long* length);
    void FlushCommands();
    bool CommandsPending();

    bool GetDeviceDescriptorList(std::list<DeviceInfoBase::SERIAL_DEVICE_DESCRIPTOR>* list);
    bool SetDeviceLookupTable(const std::vector<SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD>* device_lookup_table);
    bool GetDeviceLookupTable(std::vector<SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD>* device_lookup_table);
    bool SetDeviceSubnetCommChannel(const SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD* device);

    // Bisection on the uid in a table sorted by uid.
    static bool GetDeviceKivon(unsigned long unique_id, SerialDeviceInterface::ADDRESS_STRUCT* device_address,
                               const std::vector<SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD>* device_lookup_table);

    // The bandwidth value the unit is given for a number of ticks.
    static unsigned char BandwidthValue(unsigned long long ticks);

private:
    struct PARAMETERS
    {
        MAC_ADDRESS mac;
        IP_v4 ip;
        IP_v4 subnet_mask;
        IP_v4 default_gateway;
        unsigned short tcp_commands_port = 0;
        unsigned short udp_stream_port = 0;
        unsigned short udp_discover_port = 0;
        bool dhcp_enable = false;
    };

    typedef ControlLinkConnection::RESULT RESULT;
    typedef ControlLinkConnection::COMMAND_HANDLER<KivonEthControlTcpHost> COMMAND_HANDLER;
    static const COMMAND_HANDLER _Command_Handler[KIVON_CONTROL_COMMANDS_NUMBER];

    void WorkerThread();
    bool HandleKivonEthTcpHostConnect();
    bool OpenConnection();
    bool TryToPing();
    void HandleKivonEthTcpHostHandler();
    void Offline();
    void Online();
    void PollQueue(long timeout_ms);
    void ClearDeviceLists();
    void Pause(long milliseconds);

    // The relay of one queued device command, in the form the connection's worker step calls it.
    RESULT RelayCommand(const CommandInterface::COMMAND& command, unsigned long command_payload_length,
                        ResponseInterface::RESPONSE_PAYLOAD* reply, unsigned long* reply_length);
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
    // Waits for every subnet to finish registering, within the configured bound.
    bool WaitRegistering();

    bool _Init = false;
    std::atomic<bool> _Connected{false};
    std::atomic<ControlInterface::STATUS> _Status{ControlInterface::DISCONNECTED_STATUS};
    const unsigned long _Control_Unique_Id;
    STATE_CALLBACK offline_callback;
    STATE_CALLBACK online_callback;
    IP_v4 _Ip;
    unsigned short _Port = 0;
    std::atomic<KIVON_CONTROL_HOST_REGISTERING_STATUS> _Registering_Status{0};
    std::string _Router_Name;
    PARAMETERS _Parameters;
    const KIVON_CONTROL_MODEL _Model;
    unsigned short _Firmware_Version = 0;
    std::list<DeviceInfoBase::SERIAL_DEVICE_DESCRIPTOR> _Device_Descriptor_List;
    std::vector<SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD> _Device_Lookup_Table;
    unsigned long long _Nodes_Number[8] = {};
    unsigned long long _Nodes_Total = 0;
    std::atomic<unsigned long long> _Bandwidth_Ticks{0};
    AsyncTcpClient _Tcp;
    boost::shared_ptr<KivonEthControlUdpStatus> _Udp_Status;
    KivonControlHost _Host;
    NetworkInterface::NETWORK_DEVICE_DESCRIPTOR _Network_Device_Descriptor;
    boost::shared_ptr<boost::thread> _Thread;
    // The command and response queues with the worker step that runs one record.
    ControlLinkConnection _Connection;
    const ControlLinkConnection::MemberTable<KivonEthControlTcpHost> _Control_Table;
    const ControlLinkConnection::RELAY _Relay;
    std::vector<SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD> _Subnet_Comm_Channel;

    // Guards the lookup table, the discovery list and the subnet comm channel device.
    std::mutex _Table_Mutex;
    boost::shared_ptr<PingServiceInterface> _Ping_Service;
    const KIVON_ETH_LINK_TIMING _Timing;
};
