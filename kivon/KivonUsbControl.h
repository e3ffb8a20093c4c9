#pragma once

#include "kivon/ControlInterface.h"
#include "kivon/ControlLinkConnection.h"
#include "kivon/KivonControlHost.h"
#include "kivon/KivonControlLibUsbWrapper.h"
#include "kivon/KivonUsbIds.h"

#include <QMetaType>

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/thread/thread.hpp>

#include <atomic>
#include <chrono>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// The link of the network control unit attached by USB (at most one at a time): waits for a unit,
// reads its identity, model, name and system parameters, announces it, executes the queued
// control commands, relays device commands to the devices on its subnets and, on line, polls
// their status over the command channel.
class KivonUsbControl : public ControlInterface
{
public:
    enum CONTROL_EVENT : int
    {
        CONTROL_DISCONNECTED_EVENT = 0, // no unit: at the start of every connection attempt
        CONTROL_CONNECTED_EVENT = 1     // a unit has just been connected and identified
    };
    typedef ControlInterface::DEVICE_CONFIGURATION DEVICE_CONFIGURATION;
    typedef boost::function<void(unsigned long)> STATE_CALLBACK;
    typedef boost::function<void(unsigned long, CONTROL_EVENT, KIVON_CONTROL_MODEL,
                                 ControlInterface::DEVICE_CONFIGURATION)>
        STATUS_CHANGED_CALLBACK;

    static constexpr unsigned long MAX_SUBNETS = 8;
    static constexpr uint16_t REGISTERING_READY_MASK = 0xAAAA;

    // The waits of the link; tests shorten them.
    struct TIMING
    {
        long connect_check_ms = 100;        // while no unit is attached
        long registration_poll_ms = 1000;   // between reads of the registering status
        long registration_limit_ms = 30000; // then the link serves commands anyway
        long queue_wait_ms = 100;           // off line, and on line without devices
        long discovery_bridge_timeout_ms = 200;
        KivonControlLibUsbWrapper::TIMING usb;
    };

    static KivonUsbControl& GetInstance();

    KivonUsbControl();
    ~KivonUsbControl();
    KivonUsbControl(const KivonUsbControl&) = delete;
    KivonUsbControl& operator=(const KivonUsbControl&) = delete;

    // Before Initialize.
    void SetUsbBackend(std::unique_ptr<UsbTransferBackend> backend);
    void SetTiming(const TIMING& timing);
    void SetVendorIds(const KIVON_USB_VENDOR_IDS& vendor_ids);

    void Initialize(STATE_CALLBACK offline_callback, STATE_CALLBACK online_callback,
                    STATUS_CHANGED_CALLBACK status_changed_callback);
    void Start();
    void Stop();

    bool PushCommand(unsigned long unique_id, const CommandInterface::COMMAND* command, unsigned long length) override;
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
    bool PopResponse(ResponseInterface::RESPONSE* response, unsigned long* length) override;

    bool GetDevice(const SerialDeviceInterface::ADDRESS_STRUCT* device_address,
                   boost::shared_ptr<DeviceInfoKivonSerialDevice>* device);
    bool GetDeviceUniqueId(const SerialDeviceInterface::ADDRESS_STRUCT* device_address, unsigned long* unique_id);
    static bool GetDeviceKivon(unsigned long unique_id, SerialDeviceInterface::ADDRESS_STRUCT* device_address,
                               const std::vector<SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD>* look_up);

    bool IsConnected() const { return _Connected.load(); }
    unsigned long GetControlUniqueId() const { return _Control_Unique_Id.load(); }

    // Status updates per device per second over a window.
    static float SamplingFrequency(unsigned long long updates, long long elapsed_ms, unsigned long long devices);
    // The meta-types of the connection events, for queued signals; once at start-up.
    static void RegisterMetaTypes();

private:
    typedef ControlLinkConnection::RESULT RESULT;
    struct MODEL_ROW
    {
        bool secondary_vendor;
        uint16_t product_id;
        KIVON_CONTROL_MODEL model;
        bool has_parameters;
        bool fixed_version; // system parameters read with version 13, else the firmware's low byte
        unsigned long subnets;
    };
    static const MODEL_ROW _Model_Table[4];
    static const ControlLinkConnection::COMMAND_HANDLER<KivonUsbControl>
        _Command_Handler[KIVON_CONTROL_COMMANDS_NUMBER];

    const MODEL_ROW* ModelRow(uint16_t vendor_id, uint16_t product_id) const;
    void WorkerThread();
    void HandleKivonUsbControl();
    bool OpenConnection();
    void Offline();
    void Online();
    // Waits for every subnet to finish registering; false when a read failed. Bounded.
    bool WaitRegistration();
    void PollQueue(long timeout_ms);
    unsigned long PollSubnet();
    unsigned long PollChannelSubnet();
    void MarkDevicesDisconnected();
    void ClearTables();
    void SleepInterruptible(long milliseconds);
    DEVICE_CONFIGURATION Configuration() const;
    RESULT RelayCommand(const CommandInterface::COMMAND& command, unsigned long command_payload_length,
                        ResponseInterface::RESPONSE_PAYLOAD* response, unsigned long* response_length);

    RESULT OfflineCommand(const KIVON_CONTROL_COMMANDS* command, KIVON_CONTROL_COMMANDS* response,
                          unsigned long* length);
    RESULT OnlineCommand(const KIVON_CONTROL_COMMANDS* command, KIVON_CONTROL_COMMANDS* response,
                         unsigned long* length);
    RESULT DiscoverCommand(const KIVON_CONTROL_COMMANDS* command, KIVON_CONTROL_COMMANDS* response,
                           unsigned long* length);
    RESULT IdentifyCommand(const KIVON_CONTROL_COMMANDS* command, KIVON_CONTROL_COMMANDS* response,
                           unsigned long* length);
    RESULT GetVersionCommand(const KIVON_CONTROL_COMMANDS* command, KIVON_CONTROL_COMMANDS* response,
                             unsigned long* length);
    RESULT GetParametersCommand(const KIVON_CONTROL_COMMANDS* command, KIVON_CONTROL_COMMANDS* response,
                                unsigned long* length);
    RESULT SetParametersCommand(const KIVON_CONTROL_COMMANDS* command, KIVON_CONTROL_COMMANDS* response,
                                unsigned long* length);
    RESULT GetNameCommand(const KIVON_CONTROL_COMMANDS* command, KIVON_CONTROL_COMMANDS* response,
                          unsigned long* length);
    RESULT SetNameCommand(const KIVON_CONTROL_COMMANDS* command, KIVON_CONTROL_COMMANDS* response,
                          unsigned long* length);

    bool _Init = false;
    std::atomic<bool> _Connected{false};
    std::atomic<int> _Status{DISCONNECTED_STATUS};
    std::atomic<uint16_t> _Registering_Status{0};
    std::atomic<unsigned long> _Control_Unique_Id{UNDEFINED_COMMUNICATION_UID};
    STATE_CALLBACK _Offline_Callback;
    STATE_CALLBACK _Online_Callback;
    STATUS_CHANGED_CALLBACK _Status_Changed_Callback;
    std::atomic<bool> _Has_Parameters{false};
    // Written by the worker at set-up and by the name and parameter commands, read by the
    // worker; the connection events carry copies.
    std::string _Router_Name;
    KIVON_CONTROL_PARAMETERS _Parameters{};
    std::atomic<KIVON_CONTROL_MODEL> _Model{KIVON_CONTROL_MODELS_NUMBER};
    std::atomic<uint16_t> _Product_Id{0};
    uint16_t _Firmware_Version = 0;
    unsigned long long _Poll_Remaining = 0;
    unsigned long long _Poll_Subnet = 0;
    unsigned long long _Status_Update_Count = 0;
    std::atomic<float> _Sampling_Frequency{0.0f};

    // The application's calls (event loop) and the worker meet on these: one lock.
    std::mutex _Table_Mutex;
    std::list<DeviceInfoBase::SERIAL_DEVICE_DESCRIPTOR> _Device_Descriptor_List;
    std::vector<SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD> _Device_Subnet_Table; // by (subnet, slave)
    std::vector<SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD> _Device_Lookup_Table; // by uid
    std::vector<SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD> _Subnet_Comm_Channel; // empty or one entry

    unsigned long long _Nodes_Total = 0;
    unsigned long long _Nodes_Number[MAX_SUBNETS] = {};
    KIVON_USB_VENDOR_IDS _Vendor_Ids;
    TIMING _Timing;
    KivonControlLibUsbWrapper _Usb;
    KivonControlHost _Host;
    NetworkInterface::NETWORK_DEVICE_DESCRIPTOR _Network_Device_Descriptor;
    // Kept between polls: a reply is read only as far as it reaches.
    KIVON_CONTROL_HOST_SUBNET_STATUS_LIST _Status_List{};
    boost::shared_ptr<boost::thread> _Thread;
    ControlLinkConnection _Connection;
    const ControlLinkConnection::MemberTable<KivonUsbControl> _Table;
    const ControlLinkConnection::RELAY _Relay;
};

Q_DECLARE_METATYPE(KivonUsbControl::CONTROL_EVENT)
Q_DECLARE_METATYPE(ControlInterface::DEVICE_CONFIGURATION)
