#include "communication_data/DeviceInfoKivonControlBase.h"

#include "communication_data/KivonLinkDirectory.h"

#include "common/utils/DbgAssert.h"

namespace
{
const char SUBNET_KIND_TEXT[] = "(type == KIVON_USB_CONTROL) || (type == KIVON_ETH_CONTROL)";
const char DANTE_KIND_TEXT[] = "type == KIVON_DANTE_CONTROL";

ControlInterface* LinkOfType(DeviceInfoBase::TYPE type)
{
    if (type != DeviceInfoBase::KIVON_USB_CONTROL && type != DeviceInfoBase::KIVON_ETH_CONTROL &&
        type != DeviceInfoBase::KIVON_DANTE_CONTROL)
    {
        CASSERT_FALSE();
        return nullptr;
    }
    return KivonLinkDirectory::ForControlType(type);
}
}

DeviceInfoKivonControlBase::DeviceInfoKivonControlBase(unsigned long uid, TYPE type, REMOVE_CALLBACK remove_callback)
    : DeviceInfoBase(uid, type), _Remove_Callback(std::move(remove_callback)), _Communication_UID(uid),
      _Control_Interface(LinkOfType(type))
{
}

DeviceInfoKivonControlBase::~DeviceInfoKivonControlBase() = default;

bool DeviceInfoKivonControlBase::IsSubnetKind() const
{
    return GetType() == KIVON_USB_CONTROL || GetType() == KIVON_ETH_CONTROL;
}

void DeviceInfoKivonControlBase::CheckSubnetKind() const
{
    if (!IsSubnetKind())
        CASSERT_REPORT(__FILE__, __LINE__, SUBNET_KIND_TEXT);
}

void DeviceInfoKivonControlBase::CheckDanteKind() const
{
    if (GetType() != KIVON_DANTE_CONTROL)
        CASSERT_REPORT(__FILE__, __LINE__, DANTE_KIND_TEXT);
}

ControlInterface* DeviceInfoKivonControlBase::Link() const
{
    CASSERT(_Control_Interface != NULL);
    return _Control_Interface;
}

// ---- devices behind the endpoint

void DeviceInfoKivonControlBase::AddDevice(unsigned long subnet_id, unsigned long slave_id,
                                           boost::shared_ptr<DeviceInfoBase> device)
{
    CheckSubnetKind();
    CASSERT(device != NULL);
    if (!device)
        return;
    SerialDeviceInterface::ADDRESS_STRUCT phisical_address;
    phisical_address.subnet_id = subnet_id;
    phisical_address.slave_id = slave_id;
    const unsigned long uid = device->GetCommunicationUid();

    std::lock_guard<std::mutex> lock(_Maps_Mutex);
    CASSERT(_Device_Serial_Phisical_Address_Map.find(phisical_address) == _Device_Serial_Phisical_Address_Map.end());
    CASSERT(_Device_Unique_Id_Map.find(uid) == _Device_Unique_Id_Map.end());
    // An existing entry under the same key stays as it is.
    _Device_Serial_Phisical_Address_Map.insert(std::make_pair(phisical_address, device));
    _Device_Unique_Id_Map.insert(std::make_pair(uid, device));
    _Device_Subnet_Map[subnet_id].push_back(device);
}

void DeviceInfoKivonControlBase::AddDevice(const IP_v4* ip, unsigned short port,
                                           boost::shared_ptr<DeviceInfoBase> device)
{
    CheckDanteKind();
    CASSERT(ip != NULL);
    CASSERT(device != NULL);
    if (ip == nullptr || !device)
        return;
    EthernetDeviceInterface::ADDRESS_STRUCT phisical_address;
    phisical_address.ip = *ip;
    phisical_address.port = port;
    const unsigned long uid = device->GetCommunicationUid();

    std::lock_guard<std::mutex> lock(_Maps_Mutex);
    CASSERT(_Device_Ethernet_Phisical_Address_Map.find(phisical_address) ==
            _Device_Ethernet_Phisical_Address_Map.end());
    CASSERT(_Device_Unique_Id_Map.find(uid) == _Device_Unique_Id_Map.end());
    _Device_Ethernet_Phisical_Address_Map.insert(std::make_pair(phisical_address, device));
    _Device_Unique_Id_Map.insert(std::make_pair(uid, device));
}

bool DeviceInfoKivonControlBase::FindDevice(const IP_v4* ip)
{
    CASSERT(ip != NULL);
    if (ip == nullptr)
        return false;
    std::lock_guard<std::mutex> lock(_Maps_Mutex);
    for (const auto& entry : _Device_Ethernet_Phisical_Address_Map)
    {
        if (entry.first.ip == *ip)
            return true;
    }
    return false;
}

bool DeviceInfoKivonControlBase::HasDevice(unsigned long subnet_id, unsigned long slave_id)
{
    SerialDeviceInterface::ADDRESS_STRUCT phisical_address;
    phisical_address.subnet_id = subnet_id;
    phisical_address.slave_id = slave_id;
    std::lock_guard<std::mutex> lock(_Maps_Mutex);
    return _Device_Serial_Phisical_Address_Map.find(phisical_address) != _Device_Serial_Phisical_Address_Map.end();
}

boost::shared_ptr<DeviceInfoBase> DeviceInfoKivonControlBase::GetDevice(unsigned long subnet_id, unsigned long slave_id)
{
    CheckSubnetKind();
    SerialDeviceInterface::ADDRESS_STRUCT phisical_address;
    phisical_address.subnet_id = subnet_id;
    phisical_address.slave_id = slave_id;
    std::lock_guard<std::mutex> lock(_Maps_Mutex);
    const auto it_phisical_address = _Device_Serial_Phisical_Address_Map.find(phisical_address);
    CASSERT(it_phisical_address != _Device_Serial_Phisical_Address_Map.end());
    return it_phisical_address != _Device_Serial_Phisical_Address_Map.end() ? it_phisical_address->second
                                                                            : boost::shared_ptr<DeviceInfoBase>();
}

boost::shared_ptr<DeviceInfoBase> DeviceInfoKivonControlBase::GetDevice(const IP_v4* ip)
{
    CheckDanteKind();
    CASSERT(ip != NULL);
    if (ip == nullptr)
        return boost::shared_ptr<DeviceInfoBase>();
    EthernetDeviceInterface::ADDRESS_STRUCT phisical_address;
    phisical_address.ip = *ip;
    std::lock_guard<std::mutex> lock(_Maps_Mutex);
    // The map orders by IP alone: any port finds the device.
    const auto it_phisical_address = _Device_Ethernet_Phisical_Address_Map.find(phisical_address);
    CASSERT(it_phisical_address != _Device_Ethernet_Phisical_Address_Map.end());
    return it_phisical_address != _Device_Ethernet_Phisical_Address_Map.end() ? it_phisical_address->second
                                                                              : boost::shared_ptr<DeviceInfoBase>();
}

boost::shared_ptr<DeviceInfoBase> DeviceInfoKivonControlBase::GetDevice(unsigned long communication_uid)
{
    std::lock_guard<std::mutex> lock(_Maps_Mutex);
    const auto it_communication_uid = _Device_Unique_Id_Map.find(communication_uid);
    CASSERT(it_communication_uid != _Device_Unique_Id_Map.end());
    return it_communication_uid != _Device_Unique_Id_Map.end() ? it_communication_uid->second
                                                               : boost::shared_ptr<DeviceInfoBase>();
}

void DeviceInfoKivonControlBase::GetDeviceVector(std::vector<boost::shared_ptr<DeviceInfoBase>>* vector)
{
    CASSERT(vector != NULL);
    if (vector == nullptr)
        return;
    vector->clear();
    std::lock_guard<std::mutex> lock(_Maps_Mutex);
    for (const auto& entry : _Device_Unique_Id_Map)
        vector->push_back(entry.second);
}

void DeviceInfoKivonControlBase::GetDevicesCommunicationUid(std::vector<unsigned long>* uids)
{
    CASSERT(uids != NULL);
    if (uids == nullptr)
        return;
    uids->clear();
    std::lock_guard<std::mutex> lock(_Maps_Mutex);
    for (const auto& entry : _Device_Unique_Id_Map)
        uids->push_back(entry.first);
}

void DeviceInfoKivonControlBase::GetDeviceMap(SUBNET_MAP* map)
{
    CheckSubnetKind();
    CASSERT(map != NULL);
    if (map == nullptr)
        return;
    std::lock_guard<std::mutex> lock(_Maps_Mutex);
    *map = _Device_Subnet_Map;
}

void DeviceInfoKivonControlBase::GetDeviceEthernetMap(ETHERNET_MAP* map)
{
    CheckDanteKind();
    CASSERT(map != NULL);
    if (map == nullptr)
        return;
    std::lock_guard<std::mutex> lock(_Maps_Mutex);
    *map = _Device_Ethernet_Phisical_Address_Map;
}

void DeviceInfoKivonControlBase::DetachDeviceSynopticItemUid(unsigned long subnet_id, unsigned long slave_id)
{
    CheckSubnetKind();
    SerialDeviceInterface::ADDRESS_STRUCT phisical_address;
    phisical_address.subnet_id = subnet_id;
    phisical_address.slave_id = slave_id;
    boost::shared_ptr<DeviceInfoBase> device;
    {
        std::lock_guard<std::mutex> lock(_Maps_Mutex);
        const auto it_phisical_address = _Device_Serial_Phisical_Address_Map.find(phisical_address);
        CASSERT(it_phisical_address != _Device_Serial_Phisical_Address_Map.end());
        if (it_phisical_address == _Device_Serial_Phisical_Address_Map.end())
            return;
        CASSERT(it_phisical_address->second->GetType() == TYPE::KIVON_SERIAL_DEVICE);
        device = it_phisical_address->second;
    }
    device->DetachSynopticItemUid();
}

void DeviceInfoKivonControlBase::DetachDeviceSynopticItemUid(const IP_v4* ip, unsigned short port)
{
    CheckDanteKind();
    CASSERT(ip != NULL);
    if (ip == nullptr)
        return;
    EthernetDeviceInterface::ADDRESS_STRUCT phisical_address;
    phisical_address.ip = *ip;
    phisical_address.port = port;
    boost::shared_ptr<DeviceInfoBase> device;
    {
        std::lock_guard<std::mutex> lock(_Maps_Mutex);
        const auto it_phisical_address = _Device_Ethernet_Phisical_Address_Map.find(phisical_address);
        CASSERT(it_phisical_address != _Device_Ethernet_Phisical_Address_Map.end());
        if (it_phisical_address == _Device_Ethernet_Phisical_Address_Map.end())
            return;
        CASSERT(it_phisical_address->second->GetType() == TYPE::KIVON_DANTE_DEVICE);
        device = it_phisical_address->second;
    }
    device->DetachSynopticItemUid();
}

void DeviceInfoKivonControlBase::DetachDeviceSynopticItemUid(unsigned long communication_uid)
{
    boost::shared_ptr<DeviceInfoBase> device;
    {
        std::lock_guard<std::mutex> lock(_Maps_Mutex);
        const auto it_communication_uid = _Device_Unique_Id_Map.find(communication_uid);
        CASSERT(it_communication_uid != _Device_Unique_Id_Map.end());
        if (it_communication_uid == _Device_Unique_Id_Map.end())
            return;
        CASSERT((it_communication_uid->second->GetType() == TYPE::KIVON_SERIAL_DEVICE) ||
                (it_communication_uid->second->GetType() == TYPE::KIVON_DANTE_DEVICE) ||
                (it_communication_uid->second->GetType() == TYPE::KIVON_Y4LOR_DEVICE));
        device = it_communication_uid->second;
    }
    device->DetachSynopticItemUid();
}

void DeviceInfoKivonControlBase::RemoveAllDevices()
{
    // The callback reaches the registry, which takes its own lock: the maps are not held meanwhile.
    std::vector<unsigned long> uids;
    GetDevicesCommunicationUid(&uids);
    for (unsigned long uid : uids)
        _Remove_Callback(uid);
    ReleaseDevices();
}

void DeviceInfoKivonControlBase::ReleaseDevices()
{
    SUBNET_MAP subnets;
    ETHERNET_MAP ethernet;
    std::map<SerialDeviceInterface::ADDRESS_STRUCT, boost::shared_ptr<DeviceInfoBase>> serial;
    std::map<unsigned long, boost::shared_ptr<DeviceInfoBase>> unique;
    {
        std::lock_guard<std::mutex> lock(_Maps_Mutex);
        serial.swap(_Device_Serial_Phisical_Address_Map);
        ethernet.swap(_Device_Ethernet_Phisical_Address_Map);
        subnets.swap(_Device_Subnet_Map);
        unique.swap(_Device_Unique_Id_Map);
    }
    // The devices (and their references back to this endpoint) go here, outside the lock.
}

void DeviceInfoKivonControlBase::Remove()
{
    RemoveAllDevices();
    _Remove_Callback(_Communication_UID);
}

void DeviceInfoKivonControlBase::SetKivonControlStatus(
    ControlInterface::CONTROL_DEVICE_KIVON_SYNOPTIC_ITEM_STATUS status)
{
    _Control_Status.store(status);
}

ControlInterface::CONTROL_DEVICE_KIVON_SYNOPTIC_ITEM_STATUS DeviceInfoKivonControlBase::GetKivonControlStatus() const
{
    return _Control_Status.load();
}

// ---- forwarded to the link

KIVON_CONTROL_MODEL DeviceInfoKivonControlBase::GetModel()
{
    KIVON_CONTROL_MODEL model = KIVON_CONTROL_MODELS_NUMBER;
    ControlInterface* link = Link();
    if (link != nullptr && !link->GetModel(_Communication_UID, &model))
        CASSERT_REPORT(__FILE__, __LINE__, "_Control_Interface->GetModel(_Communication_UID, &model) == true");
    return model;
}

ControlInterface::STATUS DeviceInfoKivonControlBase::GetDeviceStatus()
{
    ControlInterface* link = Link();
    return link != nullptr ? link->GetStatus(_Communication_UID) : ControlInterface::DISCONNECTED_STATUS;
}

bool DeviceInfoKivonControlBase::GetDeviceDescriptorList(std::list<DeviceInfoBase::SERIAL_DEVICE_DESCRIPTOR>* list)
{
    CheckSubnetKind();
    ControlInterface* link = Link();
    return link != nullptr && link->GetDeviceDescriptorList(_Communication_UID, list);
}

bool DeviceInfoKivonControlBase::GetDeviceDescriptorList(std::list<DeviceInfoBase::ETHERNET_DEVICE_DESCRIPTOR>* list)
{
    CheckDanteKind();
    ControlInterface* link = Link();
    return link != nullptr && link->GetDeviceDescriptorList(_Communication_UID, list);
}

bool DeviceInfoKivonControlBase::SetDeviceLookupTable(const std::vector<SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD>* table)
{
    CheckSubnetKind();
    ControlInterface* link = Link();
    return link != nullptr && link->SetDeviceLookupTable(_Communication_UID, table);
}

bool DeviceInfoKivonControlBase::SetDeviceLookupTable(const std::vector<ETHERNET_DEVICE_ADDRESS_LOOKUP_FIELD>* table)
{
    CheckDanteKind();
    ControlInterface* link = Link();
    return link != nullptr && link->SetDeviceLookupTable(_Communication_UID, table);
}

bool DeviceInfoKivonControlBase::GetDeviceLookupTable(std::vector<SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD>* table)
{
    CheckSubnetKind();
    ControlInterface* link = Link();
    return link != nullptr && link->GetDeviceLookupTable(_Communication_UID, table);
}

std::list<uint32_t> DeviceInfoKivonControlBase::GetChannelStatusList()
{
    ControlInterface* link = Link();
    return link != nullptr ? link->GetChannelStatusList(_Communication_UID) : std::list<uint32_t>();
}

float DeviceInfoKivonControlBase::GetSampligFrequency()
{
    ControlInterface* link = Link();
    return link != nullptr ? link->GetSampligFrequency(_Communication_UID) : 0.0f;
}

bool DeviceInfoKivonControlBase::GetConnectionInfo(std::string* info)
{
    ControlInterface* link = Link();
    return link != nullptr && link->GetConnectionInfo(_Communication_UID, info);
}

bool DeviceInfoKivonControlBase::PushCommand(const CommandInterface::COMMAND* command, unsigned long length)
{
    ControlInterface* link = Link();
    return link != nullptr && link->PushCommand(_Communication_UID, command, length);
}

bool DeviceInfoKivonControlBase::PopResponse(ResponseInterface::RESPONSE* response, unsigned long* length)
{
    ControlInterface* link = Link();
    return link != nullptr && link->PopResponse(response, length);
}

void DeviceInfoKivonControlBase::FlushCommands()
{
    ControlInterface* link = Link();
    if (link != nullptr)
        link->FlushCommands(_Communication_UID);
}

bool DeviceInfoKivonControlBase::CommandsPending()
{
    ControlInterface* link = Link();
    return link != nullptr && link->CommandsPending(_Communication_UID);
}

bool DeviceInfoKivonControlBase::SetDeviceSubnetCommChannel(const SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD* device)
{
    CASSERT(device != NULL);
    ControlInterface* link = Link();
    return device != nullptr && link != nullptr && link->SetDeviceSubnetCommChannel(_Communication_UID, device);
}

boost::shared_ptr<DeviceInfoKivonSerialDevice> DeviceInfoKivonControlBase::GetDeviceSubnetCommChannel()
{
    ControlInterface* link = Link();
    return link != nullptr ? link->GetDeviceSubnetCommChannel(_Communication_UID)
                           : boost::shared_ptr<DeviceInfoKivonSerialDevice>();
}
