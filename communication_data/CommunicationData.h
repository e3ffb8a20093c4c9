#pragma once

#include "communication_data/CommunicationIdentifiers.h"
#include "communication_data/CommunicationTaskSwitch.h"
#include "communication_data/DeviceInfoKivonControlBase.h"
#include "communication_data/DeviceInfoKivonDanteControl.h"
#include "communication_data/DeviceInfoKivonDanteDevice.h"
#include "communication_data/DeviceInfoKivonEthControl.h"
#include "communication_data/DeviceInfoKivonSerialDevice.h"
#include "communication_data/DeviceInfoKivonUsbControl.h"
#include "communication_data/DeviceInfoKivonUsbDevice.h"
#include "kivon/ControlInterface.h"
#include "kivon/KivonCommandRouting.h"

#include <QObject>

#include <boost/shared_ptr.hpp>
#include <boost/thread/shared_mutex.hpp>

#include <atomic>
#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <vector>

// The registry of every communication endpoint: control units, the Dante control and the devices
// behind them, each under its communication uid. It creates the device-info objects from what
// discovery found, registers control endpoints with their links, answers lookups from any thread
// and tells the send paths where each uid's commands go. It also starts and stops the
// communication tasks as one unit.
class CommunicationData : public QObject, public KivonCommandRouting
{
    Q_OBJECT

public:
    static CommunicationData* GetInstance();

    // Makes the registry the send paths' routing.
    bool Initialize();
    // Shut-down, when nothing else uses the registry: every endpoint goes; uids go on counting.
    void Reset();

    // ---- the communication tasks (refresh, command-response, Dante device data)
    // The first start of communication and its final stop.
    void StartCommunicationTaskAtStartUp();
    void StopCommunicationTaskAtShutDown();
    // The bracket around a change of the items or endpoints: the start resumes what the stop
    // stopped.
    void StartCommunicationTask();
    void StopCommunicationTask();

    // A new uid: counts up, skips registered ones and the undefined value, never goes back.
    COMMUNICATION_UID GetCommunicationUid();

    // ---- registration (an empty pointer when nothing was registered)
    boost::shared_ptr<DeviceInfoKivonUsbControl> AddKivonUsbControl(KIVON_CONTROL_MODEL model,
                                                                    DeviceInfoKivonUsbControl::DESCRIPTOR* descriptor);
    boost::shared_ptr<DeviceInfoKivonEthControl> AddKivonEthControl(KIVON_CONTROL_MODEL model,
                                                                    DeviceInfoKivonEthControl::DESCRIPTOR* descriptor);
    boost::shared_ptr<DeviceInfoKivonDanteControl>
    AddKivonDanteControl(DeviceInfoKivonDanteControl::DESCRIPTOR* descriptor);
    // Control units whose own device parameters are reached through a channel device on the
    // subnet just past their own.
    boost::shared_ptr<DeviceInfoKivonUsbControl>
    AddKivonUsbControl57C(KIVON_CONTROL_MODEL model, DeviceInfoKivonUsbControl::DESCRIPTOR* descriptor);
    boost::shared_ptr<DeviceInfoKivonEthControl>
    AddKivonEthControl57C(KIVON_CONTROL_MODEL model, DeviceInfoKivonEthControl::DESCRIPTOR* descriptor);
    boost::shared_ptr<DeviceInfoKivonUsbControl>
    AddKivonUsbZKavoControl9(KIVON_CONTROL_MODEL model, DeviceInfoKivonUsbControl::DESCRIPTOR* descriptor);
    boost::shared_ptr<DeviceInfoKivonEthControl>
    AddKivonEthZKavoControl9(KIVON_CONTROL_MODEL model, DeviceInfoKivonEthControl::DESCRIPTOR* descriptor);
    void AddKivonControlCommunicationChannel(boost::shared_ptr<DeviceInfoKivonControlBase> control,
                                             DeviceInfoBase::SERIAL_DEVICE_DESCRIPTOR* descriptor);
    boost::shared_ptr<DeviceInfoKivonUsbDevice> AddKivonUsbDevice(std::string* usb_serial_number,
                                                                  DeviceInfoBase::SERIAL_DEVICE_DESCRIPTOR* descriptor);
    void AddKivonSerialDeviceDiscoveredList(boost::shared_ptr<DeviceInfoKivonControlBase> control,
                                            const std::list<DeviceInfoBase::SERIAL_DEVICE_DESCRIPTOR>* discovered,
                                            std::vector<SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD>* lookup_table);
    void AddKivonDanteDeviceDiscoveredList(boost::shared_ptr<DeviceInfoKivonControlBase> control,
                                           const std::list<DeviceInfoBase::ETHERNET_DEVICE_DESCRIPTOR>* discovered,
                                           std::vector<ETHERNET_DEVICE_ADDRESS_LOOKUP_FIELD>* lookup_table);
    boost::shared_ptr<DeviceInfoKivonDanteControl> CreateDanteControlIfNotExist();

    // What the intake of discovered devices set aside: devices registered without a status block
    // (their product has no parameters row) and descriptors skipped because a device of their
    // control already has their address.
    struct INTAKE_COUNTS
    {
        unsigned long long without_status_block = 0;
        unsigned long long duplicate_addresses = 0;
    };
    INTAKE_COUNTS GetIntakeCounts() const;

    // ---- removal
    void RemoveDevice(COMMUNICATION_UID uid);
    void RemoveCallBack(COMMUNICATION_UID uid);

    // ---- lookups, from any thread
    boost::shared_ptr<DeviceInfoBase> GetDeviceInfoBase(COMMUNICATION_UID uid);
    boost::shared_ptr<DeviceInfoKivonUsbControl> GetKivonUsbControl(COMMUNICATION_UID uid);
    boost::shared_ptr<DeviceInfoKivonEthControl> GetKivonEthControl(COMMUNICATION_UID uid);
    boost::shared_ptr<DeviceInfoKivonDanteControl> GetKivonDanteControl(COMMUNICATION_UID uid);
    boost::shared_ptr<DeviceInfoKivonSerialDevice> GetKivonSerialDevice(COMMUNICATION_UID uid);
    boost::shared_ptr<DeviceInfoKivonUsbDevice> GetKivonUsbDevice(COMMUNICATION_UID uid);
    boost::shared_ptr<DeviceInfoKivonDanteDevice> GetKivonDanteDevice(COMMUNICATION_UID uid);
    boost::shared_ptr<DeviceInfoKivonControlBase> GetKivonControlBase(COMMUNICATION_UID uid);
    bool DeviceExist(COMMUNICATION_UID uid);
    std::vector<COMMUNICATION_UID> GetCommunicationUIDKeys();
    std::vector<boost::shared_ptr<DeviceInfoKivonEthControl>> GetKivonEthControls();
    boost::shared_ptr<DeviceInfoKivonEthControl> FindKivonEthControl(const IP_v4* ip);
    boost::shared_ptr<DeviceInfoKivonDanteControl> FindKivonDanteControl();

    // ---- where the send paths put each uid's commands
    bool FindDeviceRoute(unsigned long uid, DEVICE_ROUTE* route) override;
    boost::shared_ptr<KivonControlTarget> FindControl(unsigned long uid) override;

signals:
    void DanteConfigurationNotInitialized();

private:
    typedef std::map<COMMUNICATION_UID, boost::shared_ptr<DeviceInfoBase>> DATABASE;

    CommunicationData();
    ~CommunicationData() override;

    // Callers hold _Database_Mutex in upgradeable or exclusive mode.
    COMMUNICATION_UID NextCommunicationUid();
    DeviceInfoKivonControlBase::REMOVE_CALLBACK RemoveCallBackFunction();
    // Logs and counts, once per device, a product without parameters.
    DeviceInfoBase::DEVICE_PARAMETERS FindDeviceParameters(uint32_t product_key,
                                                           const KIVON_IDENTITY_DESCRIPTOR& identity);
    boost::shared_ptr<DeviceInfoKivonUsbControl>
    CreateKivonUsbControl(KIVON_CONTROL_MODEL model, DeviceInfoKivonUsbControl::DESCRIPTOR* descriptor);
    boost::shared_ptr<DeviceInfoKivonEthControl>
    CreateKivonEthControl(KIVON_CONTROL_MODEL model, DeviceInfoKivonEthControl::DESCRIPTOR* descriptor);
    boost::shared_ptr<DeviceInfoKivonDanteControl>
    CreateKivonDanteControl(DeviceInfoKivonDanteControl::DESCRIPTOR* descriptor);
    boost::shared_ptr<DeviceInfoKivonUsbDevice>
    CreateKivonUsbDevice(std::string* usb_serial_number, DeviceInfoBase::SERIAL_DEVICE_DESCRIPTOR* descriptor);
    boost::shared_ptr<DeviceInfoKivonSerialDevice>
    CreateKivonSerialDevice(const DeviceInfoBase::SERIAL_DEVICE_DESCRIPTOR* descriptor,
                            boost::shared_ptr<DeviceInfoBase> control);
    boost::shared_ptr<DeviceInfoKivonDanteDevice>
    CreateKivonDanteDevice(const DeviceInfoBase::ETHERNET_DEVICE_DESCRIPTOR* descriptor,
                           boost::shared_ptr<DeviceInfoBase> control);
    // The link's Add; false drops the endpoint.
    bool RegisterWithLink(DeviceInfoKivonControlBase* endpoint);
    // Callers hold _Database_Mutex exclusively.
    void AddCommunicationChannelLocked(const boost::shared_ptr<DeviceInfoKivonControlBase>& control,
                                       const DeviceInfoBase::SERIAL_DEVICE_DESCRIPTOR* descriptor);

    template <class ENDPOINT, class CREATE>
    boost::shared_ptr<ENDPOINT> AddControlWithChannel(CREATE create, uint64_t channel_subnet, uint16_t channel_product);
    template <class ENDPOINT>
    boost::shared_ptr<ENDPOINT> GetTyped(COMMUNICATION_UID uid, DeviceInfoBase::TYPE type, const char* type_check_text);

    // The signal above, once per session (until Reset); later failures are logged.
    void NotifyDanteConfigurationNotInitialized();

    DATABASE _Device_Database;
    boost::shared_mutex _Database_Mutex;
    COMMUNICATION_UID _Next_Communication_Uid = 0;
    std::map<uint32_t, DeviceInfoBase::DEVICE_PARAMETERS> _Device_Parameters_Table;
    CCommunicationTaskSwitch _Task_Switch;
    std::atomic<unsigned long long> _Without_Status_Block{0};
    std::atomic<unsigned long long> _Duplicate_Addresses{0};
    std::atomic<bool> _Dante_Configuration_Told{false};
};
