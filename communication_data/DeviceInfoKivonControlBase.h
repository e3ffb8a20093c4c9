#pragma once

#include "communication_data/DeviceInfoBase.h"
#include "communication_data/DeviceInfoKivonSerialDevice.h"
#include "kivon/ControlInterface.h"
#include "kivon/KivonCommandRouting.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <atomic>
#include <list>
#include <map>
#include <mutex>
#include <string>
#include <vector>

// The device-info object of something between the computer and the devices: a control unit on
// USB or Ethernet, or the Dante control. It keeps the devices found behind it and is the handle
// on the link that serves it: every link operation goes to that link with the endpoint's uid.
class DeviceInfoKivonControlBase : public DeviceInfoBase, public KivonControlTarget
{
public:
    typedef boost::function<void(unsigned long)> REMOVE_CALLBACK;
    typedef std::map<unsigned long, std::vector<boost::shared_ptr<DeviceInfoBase>>> SUBNET_MAP;
    typedef std::map<EthernetDeviceInterface::ADDRESS_STRUCT, boost::shared_ptr<DeviceInfoBase>> ETHERNET_MAP;

    // remove_callback is called with the uid of every object that leaves the registry through
    // this endpoint.
    DeviceInfoKivonControlBase(unsigned long uid, TYPE type, REMOVE_CALLBACK remove_callback);
    ~DeviceInfoKivonControlBase() override;

    // Removes the devices, then the endpoint itself, through the remove callback.
    void Remove() override;

    // ---- devices behind the endpoint
    // A USB or Ethernet control unit's subnet device.
    void AddDevice(unsigned long subnet_id, unsigned long slave_id, boost::shared_ptr<DeviceInfoBase> device);
    // A Dante device, unique by IP.
    void AddDevice(const IP_v4* ip, unsigned short port, boost::shared_ptr<DeviceInfoBase> device);
    bool FindDevice(const IP_v4* ip);
    // Whether a subnet device at that address is behind the endpoint (no report when not).
    bool HasDevice(unsigned long subnet_id, unsigned long slave_id);
    boost::shared_ptr<DeviceInfoBase> GetDevice(unsigned long subnet_id, unsigned long slave_id);
    boost::shared_ptr<DeviceInfoBase> GetDevice(const IP_v4* ip);
    boost::shared_ptr<DeviceInfoBase> GetDevice(unsigned long communication_uid);
    void GetDeviceVector(std::vector<boost::shared_ptr<DeviceInfoBase>>* vector);
    void GetDevicesCommunicationUid(std::vector<unsigned long>* uids);
    void GetDeviceMap(SUBNET_MAP* map);
    void GetDeviceEthernetMap(ETHERNET_MAP* map);
    void DetachDeviceSynopticItemUid(unsigned long subnet_id, unsigned long slave_id);
    void DetachDeviceSynopticItemUid(const IP_v4* ip, unsigned short port);
    void DetachDeviceSynopticItemUid(unsigned long communication_uid);
    // Every device leaves the registry through the callback, then the maps let go of them.
    void RemoveAllDevices();
    // The maps let go of the devices, which stay wherever else they are (the registry): for an
    // endpoint that has left the registry itself.
    void ReleaseDevices();

    void SetKivonControlStatus(ControlInterface::CONTROL_DEVICE_KIVON_SYNOPTIC_ITEM_STATUS status);
    ControlInterface::CONTROL_DEVICE_KIVON_SYNOPTIC_ITEM_STATUS GetKivonControlStatus() const;

    // ---- forwarded to the link, with this endpoint's uid
    KIVON_CONTROL_MODEL GetModel();
    ControlInterface::STATUS GetDeviceStatus() override;
    bool GetDeviceDescriptorList(std::list<DeviceInfoBase::SERIAL_DEVICE_DESCRIPTOR>* list);
    bool GetDeviceDescriptorList(std::list<DeviceInfoBase::ETHERNET_DEVICE_DESCRIPTOR>* list);
    bool SetDeviceLookupTable(const std::vector<SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD>* table);
    bool SetDeviceLookupTable(const std::vector<ETHERNET_DEVICE_ADDRESS_LOOKUP_FIELD>* table);
    bool GetDeviceLookupTable(std::vector<SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD>* table);
    std::list<uint32_t> GetChannelStatusList();
    float GetSampligFrequency();
    bool GetConnectionInfo(std::string* info);
    bool PushCommand(const CommandInterface::COMMAND* command, unsigned long length) override;
    // Pops from the link as a whole: the response may be another endpoint's of the same link.
    bool PopResponse(ResponseInterface::RESPONSE* response, unsigned long* length);
    void FlushCommands() override;
    bool CommandsPending() override;
    bool SetDeviceSubnetCommChannel(const SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD* device);
    boost::shared_ptr<DeviceInfoKivonSerialDevice> GetDeviceSubnetCommChannel();

    // The link chosen at construction; nullptr when none serves this kind.
    ControlInterface* GetControlInterface() const { return _Control_Interface; }

protected:
    // The link, or nullptr after the report.
    ControlInterface* Link() const;
    void CheckSubnetKind() const;
    void CheckDanteKind() const;

private:
    bool IsSubnetKind() const;

    // The maps change on the event-loop thread while the tasks are stopped; the lock keeps any
    // other reader apart from a change.
    mutable std::mutex _Maps_Mutex;
    std::map<unsigned long, boost::shared_ptr<DeviceInfoBase>> _Device_Unique_Id_Map;
    std::map<SerialDeviceInterface::ADDRESS_STRUCT, boost::shared_ptr<DeviceInfoBase>>
        _Device_Serial_Phisical_Address_Map;
    SUBNET_MAP _Device_Subnet_Map;
    ETHERNET_MAP _Device_Ethernet_Phisical_Address_Map;
    const REMOVE_CALLBACK _Remove_Callback;
    std::atomic<ControlInterface::CONTROL_DEVICE_KIVON_SYNOPTIC_ITEM_STATUS> _Control_Status{
        ControlInterface::CONTROL_ITEM_OFFLINE};
    const unsigned long _Communication_UID;
    ControlInterface* const _Control_Interface;
};
