#pragma once

#include "communication_data/DeviceInfoBase.h"
#include "communication_data/DeviceInfoKivonDanteDevice.h"
#include "communication_data/DeviceInfoKivonSerialDevice.h"
#include "interface/AddressTypes.h"
#include "kivon/CommandInterface.h"
#include "kivon/EthernetDeviceInterface.h"
#include "kivon/ResponseInterface.h"
#include "kivon/SerialDeviceInterface.h"

#include <QMetaType>

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <list>
#include <string>
#include <vector>

// The model of a control unit: 0 to 6. KIVON_CONTROL_MODELS_NUMBER also stands for a model not
// known yet.
typedef int KIVON_CONTROL_MODEL;
inline constexpr KIVON_CONTROL_MODEL KIVON_CONTROL_MODELS_NUMBER = 7;
// The models that the Ethernet link serves: a unit of eight subnets, the CONTROL 57C (two subnets,
// its own device on subnet 2) and the ZKAVO CONTROL 9 (six subnets, its own device on subnet 6).
inline constexpr KIVON_CONTROL_MODEL KIVON_ETH_CONTROL_MODEL_8_SUBNETS = 2;
inline constexpr KIVON_CONTROL_MODEL KIVON_ETH_CONTROL_MODEL_57C = 4;
inline constexpr KIVON_CONTROL_MODEL KIVON_ETH_CONTROL_MODEL_ZKAVO_9 = 6;

// Ties one device on a control unit's subnets to its device-info object.
struct SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD
{
    SerialDeviceInterface::ADDRESS_STRUCT address;
    unsigned long unique_id = UNDEFINED_COMMUNICATION_UID;
    boost::shared_ptr<DeviceInfoKivonSerialDevice> device;
};

// Ties one device reached by its network address to its device-info object.
struct ETHERNET_DEVICE_ADDRESS_LOOKUP_FIELD
{
    EthernetDeviceInterface::ADDRESS_STRUCT address;
    unsigned long unique_id = UNDEFINED_COMMUNICATION_UID;
    boost::shared_ptr<DeviceInfoKivonDanteDevice> device;
};

// The two orders of a lookup table: a link's own table by uid, a status receiver's by address.
struct LookupByUniqueId
{
    template <class FIELD>
    bool operator()(const FIELD& a, const FIELD& b) const
    {
        return a.unique_id < b.unique_id;
    }
    template <class FIELD>
    bool operator()(const FIELD& a, unsigned long uid) const
    {
        return a.unique_id < uid;
    }
};

struct LookupByAddress
{
    template <class FIELD>
    bool operator()(const FIELD& a, const FIELD& b) const
    {
        return a.address < b.address;
    }
    bool operator()(const SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD& a, const SerialDeviceInterface::ADDRESS_STRUCT& b) const
    {
        return a.address < b;
    }
};

// What every link (Ethernet, USB, USB-serial, Dante) shows the rest of the system. Each link is
// a process-wide singleton that may serve several endpoints, named by their communication uid.
class ControlInterface : public CommandInterface, public ResponseInterface
{
public:
    // The state of one endpoint's link.
    enum STATUS : int
    {
        DISCONNECTED_STATUS = 0, // no working connection to the unit
        OFFLINE_STATUS = 1,      // connected; statuses not collected, discovery and table changes allowed
        ONLINE_STATUS = 2        // connected; the devices' statuses are collected
    };

    // The state of a control unit as its scene item shows it.
    enum CONTROL_DEVICE_KIVON_SYNOPTIC_ITEM_STATUS : int
    {
        CONTROL_ITEM_DISCONNECTED = 0,
        CONTROL_ITEM_OFFLINE = 1,
        CONTROL_ITEM_ONLINE = 2
    };

    // A control unit's configuration as the USB link reports it with its connection events.
    struct DEVICE_CONFIGURATION
    {
        static constexpr unsigned long NAME_MAX_LENGTH = 20;

        std::string name;
        MAC_ADDRESS mac;
        IP_v4 ip;
        IP_v4 subnet_mask;
        IP_v4 default_gateway;
        uint16_t tcp_commands_port = 0;
        uint16_t udp_stream_port = 0;
        uint16_t udp_discover_port = 0;
        bool dhcp_enable = false;
    };

    // Slots 0 to 2 are CommandInterface's: PushCommand, FlushCommands, CommandsPending.
    virtual bool Add(DeviceInfoBase* device) = 0;
    virtual bool GetModel(unsigned long unique_id, KIVON_CONTROL_MODEL* model) = 0;
    virtual void Remove(DeviceInfoBase* device) = 0;
    virtual STATUS GetStatus(unsigned long unique_id) = 0;
    virtual bool GetDeviceDescriptorList(unsigned long unique_id,
                                         std::list<DeviceInfoBase::SERIAL_DEVICE_DESCRIPTOR>* list) = 0;
    virtual bool GetDeviceDescriptorList(unsigned long unique_id,
                                         std::list<DeviceInfoBase::ETHERNET_DEVICE_DESCRIPTOR>* list) = 0;
    virtual bool SetDeviceLookupTable(unsigned long unique_id,
                                      const std::vector<SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD>* table) = 0;
    virtual bool SetDeviceLookupTable(unsigned long unique_id,
                                      const std::vector<ETHERNET_DEVICE_ADDRESS_LOOKUP_FIELD>* table) = 0;
    virtual bool GetDeviceLookupTable(unsigned long unique_id,
                                      std::vector<SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD>* table) = 0;
    virtual bool GetDeviceLookupTable(unsigned long unique_id,
                                      std::vector<ETHERNET_DEVICE_ADDRESS_LOOKUP_FIELD>* table) = 0;
    // One entry per subnet, subnet 0 first: 0 to 3.
    virtual std::list<uint32_t> GetChannelStatusList(unsigned long unique_id) = 0;
    virtual float GetSampligFrequency(unsigned long unique_id) = 0;
    virtual bool GetConnectionInfo(unsigned long unique_id, std::string* info) = 0;
    virtual bool SetDeviceSubnetCommChannel(unsigned long unique_id,
                                            const SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD* device) = 0;
    virtual boost::shared_ptr<DeviceInfoKivonSerialDevice> GetDeviceSubnetCommChannel(unsigned long unique_id) = 0;
    bool PopResponse(ResponseInterface::RESPONSE* response, unsigned long* length) override = 0;

    // Subnet i's state is bits 2i and 2i+1 of a unit's registering status.
    static std::list<uint32_t> ChannelStatusList(uint16_t registering_status, unsigned long subnets);

    // The Qt meta-types of the two status values, for queued signals; once at start-up.
    static void RegisterMetaTypes();

protected:
    ControlInterface() = default;
    // Links live until the process ends and are never deleted through this interface.
    ~ControlInterface() = default;
};

Q_DECLARE_METATYPE(ControlInterface::STATUS)
Q_DECLARE_METATYPE(ControlInterface::CONTROL_DEVICE_KIVON_SYNOPTIC_ITEM_STATUS)
