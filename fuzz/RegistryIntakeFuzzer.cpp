// What units and devices send, through the registry's intake: a discovery reply that becomes an
// Ethernet control, the devices a unit's subnet discovery listed (once or twice), then status
// records of the unit's stream and of a USB unit's subnet status list into those devices. The
// link is the Ethernet control's status side without sockets: it serves the registry and hands the
// lookup tables to a real status receiver, as the Ethernet control does.
//
// Input: model (1), unit address (4), discovery reply (42), list count (1: bit 7 repeats the
// list), per device subnet (1), slave (1) and identity (45), then chunks of kind (1), length (2,
// low byte first) and bytes until the input ends.
#include "fuzz/FuzzSupport.h"

#include "communication_data/CommunicationData.h"
#include "communication_data/KivonLinkDirectory.h"
#include "kivon/KivonEthControlEndpoint.h"
#include "kivon/KivonEthControlUdpDiscover.h"
#include "kivon/KivonEthControlUdpStatus.h"
#include "kivon/KivonSubnetStatusList.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <list>
#include <map>
#include <set>
#include <vector>

namespace
{
class Reader
{
public:
    Reader(const uint8_t* data, size_t size) : _Data(data), _Size(size) {}
    bool Take(void* out, size_t count)
    {
        if (_Size - _Offset < count)
            return false;
        std::memcpy(out, _Data + _Offset, count);
        _Offset += count;
        return true;
    }
    uint8_t Byte()
    {
        uint8_t value = 0;
        Take(&value, 1);
        return value;
    }
    size_t Left() const { return _Size - _Offset; }

private:
    const uint8_t* _Data;
    size_t _Size;
    size_t _Offset = 0;
};

// The Ethernet control's bookkeeping of units and their stream, without a socket or a worker.
class CIntakeLink : public ControlInterface
{
public:
    KivonEthControlUdpStatus receiver;

    void Clear()
    {
        for (const IP_v4& ip : _Clients)
            receiver.RemoveClient(ip);
        _Clients.clear();
    }

    bool Add(DeviceInfoBase* device) override
    {
        const auto* endpoint = dynamic_cast<const KivonEthControlEndpoint*>(device);
        if (endpoint == nullptr)
            return false;
        const IP_v4 ip = endpoint->GetEthControlDescriptor().ip;
        if (receiver.HasClient(ip))
            return false;
        receiver.AddClient(ip);
        _Clients.insert(ip);
        _Ips[device->GetCommunicationUid()] = ip;
        return true;
    }
    void Remove(DeviceInfoBase* device) override
    {
        const auto it = _Ips.find(device->GetCommunicationUid());
        if (it == _Ips.end())
            return;
        receiver.RemoveClient(it->second);
        _Clients.erase(it->second);
        _Ips.erase(it);
    }
    bool SetDeviceLookupTable(unsigned long uid, const std::vector<SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD>* table) override
    {
        const auto it = _Ips.find(uid);
        if (it == _Ips.end())
            return false;
        receiver.UpdateClientLookupTable(it->second, table);
        return true;
    }
    bool SetDeviceSubnetCommChannel(unsigned long uid, const SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD* device) override
    {
        const auto it = _Ips.find(uid);
        if (it == _Ips.end())
            return false;
        receiver.SetDeviceSubnetCommChannel(it->second, device);
        return true;
    }
    boost::shared_ptr<DeviceInfoKivonSerialDevice> GetDeviceSubnetCommChannel(unsigned long uid) override
    {
        const auto it = _Ips.find(uid);
        return it == _Ips.end() ? boost::shared_ptr<DeviceInfoKivonSerialDevice>()
                                : receiver.GetDeviceSubnetCommChannel(it->second);
    }

    bool PushCommand(unsigned long, const COMMAND*, unsigned long) override { return false; }
    void FlushCommands(unsigned long) override {}
    bool CommandsPending(unsigned long) override { return false; }
    bool GetModel(unsigned long, KIVON_CONTROL_MODEL*) override { return false; }
    STATUS GetStatus(unsigned long) override { return OFFLINE_STATUS; }
    bool GetDeviceDescriptorList(unsigned long, std::list<DeviceInfoBase::SERIAL_DEVICE_DESCRIPTOR>*) override
    {
        return false;
    }
    bool GetDeviceDescriptorList(unsigned long, std::list<DeviceInfoBase::ETHERNET_DEVICE_DESCRIPTOR>*) override
    {
        return false;
    }
    bool SetDeviceLookupTable(unsigned long, const std::vector<ETHERNET_DEVICE_ADDRESS_LOOKUP_FIELD>*) override
    {
        return false;
    }
    bool GetDeviceLookupTable(unsigned long, std::vector<SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD>*) override
    {
        return false;
    }
    bool GetDeviceLookupTable(unsigned long, std::vector<ETHERNET_DEVICE_ADDRESS_LOOKUP_FIELD>*) override
    {
        return false;
    }
    std::list<uint32_t> GetChannelStatusList(unsigned long) override { return {}; }
    float GetSampligFrequency(unsigned long) override { return 0.0f; }
    bool GetConnectionInfo(unsigned long, std::string*) override { return false; }
    bool PopResponse(RESPONSE*, unsigned long*) override { return false; }

private:
    std::set<IP_v4> _Clients;
    std::map<unsigned long, IP_v4> _Ips;
};

CIntakeLink& Link()
{
    static CIntakeLink* link = []
    {
        auto* made = new CIntakeLink; // lives for the process, as the application's links do
        KivonLinkDirectory::Install(KivonLinkDirectory::ETH_CONTROL_LINK, made);
        return made;
    }();
    return *link;
}

boost::shared_ptr<DeviceInfoKivonEthControl> AddControl(CommunicationData* registry, uint8_t model_byte,
                                                        DeviceInfoKivonEthControl::DESCRIPTOR* descriptor)
{
    switch (model_byte % 3)
    {
    case 0: return registry->AddKivonEthControl(KIVON_ETH_CONTROL_MODEL_8_SUBNETS, descriptor);
    case 1: return registry->AddKivonEthControl57C(KIVON_ETH_CONTROL_MODEL_57C, descriptor);
    default: return registry->AddKivonEthZKavoControl9(KIVON_ETH_CONTROL_MODEL_ZKAVO_9, descriptor);
    }
}

// A USB unit's subnet status list, as its link stores it into the devices of one subnet.
void StoreSubnetStatusList(const std::vector<SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD>& table, uint8_t subnet,
                           const uint8_t* bytes, unsigned long length)
{
    KivonSubnetStatusList::Parse(bytes, length, 64,
                                 [&](uint8_t status, uint8_t slave, const uint8_t* record, uint8_t record_length)
                                 {
                                     for (const SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD& field : table)
                                     {
                                         if (!field.device || field.address.subnet_id != subnet ||
                                             field.address.slave_id != slave)
                                             continue;
                                         if (status == KivonSubnetStatusList::DEVICE_PRESENT && record_length > 1)
                                             field.device->SetStatus(record[0], record + 1, record_length - 1u, true);
                                         else
                                             field.device->SetStatus(0, nullptr, 0, false);
                                     }
                                 });
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    vkfuzz::Prepare();
    CIntakeLink& link = Link();
    CommunicationData* registry = CommunicationData::GetInstance();
    Reader in(data, size);

    const uint8_t model = in.Byte();
    IP_v4 ip;
    in.Take(ip.octet, 4);
    uint8_t reply[KivonEthControlUdpDiscover::REPLY_SIZE] = {};
    in.Take(reply, sizeof(reply));
    KivonEthControlUdpDiscover::KIVON_ETH_DISCOVER_FIELD field;
    if (!KivonEthControlUdpDiscover::ParseReply(reply, sizeof(reply), &field))
        field.descriptor.SetReplyBytes(reply + KIVON_ETH_CONTROL_DESCRIPTOR::REPLY_BYTES_OFFSET);
    field.descriptor.ip = ip;
    const auto control = AddControl(registry, model, &field.descriptor);

    const uint8_t count = in.Byte();
    std::list<DeviceInfoBase::SERIAL_DEVICE_DESCRIPTOR> discovered;
    for (unsigned i = 0; i < (count & 0x3Fu); ++i)
    {
        DeviceInfoBase::SERIAL_DEVICE_DESCRIPTOR descriptor;
        descriptor.address.subnet_id = in.Byte();
        descriptor.address.slave_id = in.Byte();
        if (!in.Take(&descriptor.identity, sizeof(descriptor.identity)))
            break;
        discovered.push_back(descriptor);
    }
    std::vector<SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD> table;
    if (control)
    {
        registry->AddKivonSerialDeviceDiscoveredList(control, &discovered, &table);
        if ((count & 0x80u) != 0)
        {
            std::vector<SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD> again;
            registry->AddKivonSerialDeviceDiscoveredList(control, &discovered, &again);
            table.insert(table.end(), again.begin(), again.end());
        }
        control->SetDeviceLookupTable(&table);
    }

    AsyncUdp::DATAGRAM datagram;
    while (in.Left() >= 3)
    {
        const uint8_t kind = in.Byte();
        uint16_t length = 0;
        in.Take(&length, 2);
        length = static_cast<uint16_t>(std::min<size_t>({length, in.Left(), AsyncUdp::MAX_PAYLOAD}));
        in.Take(datagram.data, length);
        if ((kind & 1) == 0)
        {
            datagram.peer.address = (kind & 2) == 0 ? ip : IP_v4();
            datagram.peer.port = 1;
            link.receiver.ReceiveCallback(&datagram, length);
        }
        else
        {
            StoreSubnetStatusList(table, static_cast<uint8_t>(kind >> 1), datagram.data, length);
        }
    }
    link.receiver.CheckUpdateTrigger(1000);

    // Everything stored reads back within its block.
    for (COMMUNICATION_UID uid : registry->GetCommunicationUIDKeys())
    {
        const boost::shared_ptr<DeviceInfoBase> base = registry->GetDeviceInfoBase(uid);
        const auto device = boost::dynamic_pointer_cast<DeviceInfoKivonDeviceBase>(base);
        if (!device)
            continue;
        uint8_t status[256];
        unsigned long level = 0;
        bool size_error = false;
        device->GetStatus(&level, status, sizeof(status), &size_error, nullptr);
        device->CheckUpdateTrigger(1000);
    }

    registry->Reset();
    link.Clear();
    return 0;
}
