#include "kivon/KivonEthControlUdpStatus.h"

#include "kivon/KivonEthStatusDatagram.h"
#include "kivon/KivonLogText.h"

#include "QsLogging/QsLog.h"
#include "common/utils/DbgAssert.h"
#include "communication_data/DeviceInfoKivonSerialDevice.h"

#include <boost/bind/bind.hpp>
#include <boost/thread/lock_types.hpp>
#include <boost/thread/locks.hpp>

#include <algorithm>
#include <cstdio>

namespace
{
bool TraceOn()
{
    return QsLogging::Logger::instance().loggingLevel() <= QsLogging::LevelTrace;
}

const SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD* Find(const std::vector<SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD>& table,
                                               const SerialDeviceInterface::ADDRESS_STRUCT& address)
{
    const auto it = std::lower_bound(table.begin(), table.end(), address, LookupByAddress());
    return it != table.end() && it->address == address ? &*it : nullptr;
}
}

KivonEthControlUdpStatus::KivonEthControlUdpStatus()
    : _Udp(boost::bind(&KivonEthControlUdpStatus::ReceiveCallback, this, boost::placeholders::_1,
                       boost::placeholders::_2))
{
}

KivonEthControlUdpStatus::~KivonEthControlUdpStatus()
{
    // The receive thread ends here, before the table it reads goes.
    Close();
    boost::unique_lock<boost::shared_mutex> lock(_Mutex);
    _Map_Lookup_Table.clear();
}

bool KivonEthControlUdpStatus::Open(unsigned short port)
{
    CASSERT(!_Udp.Connected());
    _Port = port;
    return _Udp.Open(port, false);
}

void KivonEthControlUdpStatus::Close()
{
    if (_Udp.Connected())
        _Udp.Close();
}

void KivonEthControlUdpStatus::AddClient(IP_v4 ip)
{
    boost::upgrade_lock<boost::shared_mutex> read_lock(_Mutex);
    boost::upgrade_to_unique_lock<boost::shared_mutex> lock(read_lock);
    const CLIENT_MAP::iterator it = _Map_Lookup_Table.find(ip);
    CASSERT(it == _Map_Lookup_Table.end());
    if (it != _Map_Lookup_Table.end())
        return;
    _Map_Lookup_Table.try_emplace(ip);
}

bool KivonEthControlUdpStatus::HasClient(IP_v4 ip)
{
    boost::shared_lock<boost::shared_mutex> lock(_Mutex);
    return _Map_Lookup_Table.find(ip) != _Map_Lookup_Table.end();
}

bool KivonEthControlUdpStatus::RemoveClient(IP_v4 ip)
{
    boost::upgrade_lock<boost::shared_mutex> read_lock(_Mutex);
    boost::upgrade_to_unique_lock<boost::shared_mutex> lock(read_lock);
    const CLIENT_MAP::iterator it = _Map_Lookup_Table.find(ip);
    CASSERT(it != _Map_Lookup_Table.end());
    if (it != _Map_Lookup_Table.end())
        _Map_Lookup_Table.erase(it);
    return !_Map_Lookup_Table.empty();
}

void KivonEthControlUdpStatus::UpdateClientLookupTable(
    IP_v4 ip, const std::vector<SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD>* lookup_table)
{
    CASSERT(lookup_table != NULL);
    if (lookup_table == nullptr)
        return;
    std::vector<SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD> sorted(*lookup_table);
    std::sort(sorted.begin(), sorted.end(), LookupByAddress());

    boost::upgrade_lock<boost::shared_mutex> read_lock(_Mutex);
    boost::upgrade_to_unique_lock<boost::shared_mutex> lock(read_lock);
    const CLIENT_MAP::iterator it = _Map_Lookup_Table.find(ip);
    CASSERT(it != _Map_Lookup_Table.end());
    if (it != _Map_Lookup_Table.end())
        it->second.lookup_table.swap(sorted);
}

void KivonEthControlUdpStatus::SetDeviceSubnetCommChannel(IP_v4 ip, const SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD* device)
{
    CASSERT(device != NULL);
    if (device == nullptr)
        return;
    boost::upgrade_lock<boost::shared_mutex> read_lock(_Mutex);
    boost::upgrade_to_unique_lock<boost::shared_mutex> lock(read_lock);
    const CLIENT_MAP::iterator it = _Map_Lookup_Table.find(ip);
    CASSERT(it != _Map_Lookup_Table.end());
    if (it != _Map_Lookup_Table.end())
        it->second.subnet_comm_channel.assign(1, *device);
}

boost::shared_ptr<DeviceInfoKivonSerialDevice> KivonEthControlUdpStatus::GetDeviceSubnetCommChannel(IP_v4 ip)
{
    boost::upgrade_lock<boost::shared_mutex> read_lock(_Mutex);
    boost::upgrade_to_unique_lock<boost::shared_mutex> lock(read_lock);
    const CLIENT_MAP::iterator it = _Map_Lookup_Table.find(ip);
    CASSERT(it != _Map_Lookup_Table.end());
    if (it == _Map_Lookup_Table.end() || it->second.subnet_comm_channel.empty())
        return boost::shared_ptr<DeviceInfoKivonSerialDevice>();
    return it->second.subnet_comm_channel.front().device;
}

bool KivonEthControlUdpStatus::IsRunning(IP_v4 ip)
{
    boost::upgrade_lock<boost::shared_mutex> lock(_Mutex);
    const CLIENT_MAP::iterator map_it = _Map_Lookup_Table.find(ip);
    CASSERT(map_it != _Map_Lookup_Table.end());
    return map_it != _Map_Lookup_Table.end() && !map_it->second.lost.load();
}

float KivonEthControlUdpStatus::GetSampligFrequency(IP_v4 ip)
{
    boost::upgrade_lock<boost::shared_mutex> lock(_Mutex);
    const CLIENT_MAP::iterator map_it = _Map_Lookup_Table.find(ip);
    CASSERT(map_it != _Map_Lookup_Table.end());
    return map_it != _Map_Lookup_Table.end() ? map_it->second.sampling_frequency : 0.0f;
}

boost::shared_ptr<DeviceInfoKivonSerialDevice>
KivonEthControlUdpStatus::GetDevice(const std::vector<SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD>* lookup_table_vector,
                                    const SerialDeviceInterface::ADDRESS_STRUCT* device_address)
{
    CASSERT(lookup_table_vector != NULL);
    CASSERT(device_address != NULL);
    if (lookup_table_vector == nullptr || device_address == nullptr)
        return boost::shared_ptr<DeviceInfoKivonSerialDevice>();
    const SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD* field = Find(*lookup_table_vector, *device_address);
    return field != nullptr ? field->device : boost::shared_ptr<DeviceInfoKivonSerialDevice>();
}

bool KivonEthControlUdpStatus::GetDevice(const std::vector<SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD>* lookup_table_vector,
                                         const SerialDeviceInterface::ADDRESS_STRUCT* device_address,
                                         DeviceInfoKivonSerialDevice** device)
{
    CASSERT(lookup_table_vector != NULL);
    CASSERT(device_address != NULL);
    CASSERT(device != NULL);
    if (lookup_table_vector == nullptr || device_address == nullptr || device == nullptr)
        return false;
    const SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD* field = Find(*lookup_table_vector, *device_address);
    if (field == nullptr)
        return false;
    *device = field->device.get();
    return true;
}

bool KivonEthControlUdpStatus::GetDeviceUniqueId(
    const std::vector<SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD>* lookup_table_vector,
    const SerialDeviceInterface::ADDRESS_STRUCT* device_address, unsigned long* unique_id)
{
    CASSERT(lookup_table_vector != NULL);
    CASSERT(device_address != NULL);
    CASSERT(unique_id != NULL);
    if (lookup_table_vector == nullptr || device_address == nullptr || unique_id == nullptr)
        return false;
    const SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD* field = Find(*lookup_table_vector, *device_address);
    if (field == nullptr)
        return false;
    *unique_id = field->unique_id;
    return true;
}

void KivonEthControlUdpStatus::ReceiveCallback(AsyncUdp::DATAGRAM* datagram, unsigned long length)
{
    CASSERT(datagram != NULL);
    if (datagram == nullptr)
        return;
    if (length > KivonEthStatusDatagram::MAX_LENGTH)
    {
        QLOG_TRACE() << "ReceiveCallback datagram length error";
        return;
    }

    boost::shared_lock<boost::shared_mutex> lock(_Mutex);
    const IP_v4 sender = datagram->peer.address;
    const CLIENT_MAP::iterator it = _Map_Lookup_Table.find(sender);
    if (it == _Map_Lookup_Table.end())
    {
        if (TraceOn())
            KIVON_LOG(QsLogging::LevelTrace, "ReceiveCallback unable to find lookup table for ip %u.%u.%u.%u",
                      sender.octet[0], sender.octet[1], sender.octet[2], sender.octet[3]);
        return;
    }
    CLIENT& client = it->second;
    // Whatever follows, the unit is streaming.
    client.received = true;
    client.lost = false;
    StoreRecords(client, datagram->data, length);
}

void KivonEthControlUdpStatus::StoreRecords(CLIENT& client, const uint8_t* data, unsigned long length)
{
    KivonEthStatusDatagram reader(data, length);
    switch (reader.CheckHeader())
    {
    case KivonEthStatusDatagram::HEADER_OK: break;
    case KivonEthStatusDatagram::ADDRESS_ERROR: QLOG_TRACE() << "ReceiveCallback address error"; return;
    default: QLOG_TRACE() << "ReceiveCallback datagram length error"; return;
    }
    ++_Datagram_Count;

    SerialDeviceInterface::ADDRESS_STRUCT address;
    address.subnet_id = reader.Subnet();
    KivonEthStatusDatagram::RECORD record;
    while (reader.Next(&record))
    {
        const bool connected = record.connection == KivonEthStatusDatagram::DEVICE_CONNECTED;
        if (!connected && record.connection != KivonEthStatusDatagram::DEVICE_NOT_CONNECTED && TraceOn())
            KIVON_LOG(QsLogging::LevelTrace, "ReceiveCallback unable to define device connection status (%02X)",
                      record.connection);

        address.slave_id = record.slave;
        const SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD* field = Find(client.lookup_table, address);
        if (field == nullptr && !client.subnet_comm_channel.empty())
            field = Find(client.subnet_comm_channel, address);
        if (field == nullptr)
        {
            if (!client.lookup_table.empty() && TraceOn())
                KIVON_LOG(QsLogging::LevelTrace, "ReceiveCallback unable to find device %zu %zu",
                          static_cast<size_t>(address.subnet_id), static_cast<size_t>(address.slave_id));
            continue;
        }
        if (!field->device)
            continue;

        if (connected && record.has_status)
        {
            field->device->SetStatus(record.status_id, record.status, record.status_length, true);
        }
        else
        {
            // A device that says it is connected but sends no status block is counted as a report
            // without data, never as a connected status.
            if (connected)
            {
                QLOG_TRACE() << "ReceiveCallback status without data";
            }
            field->device->SetStatus(0, nullptr, 0, false);
        }
        ++client.update_count;
    }
    if (reader.Overrun())
    {
        QLOG_TRACE() << "ReceiveCallback status length error";
    }
}

void KivonEthControlUdpStatus::CheckUpdateTrigger(int period_ms)
{
    boost::upgrade_lock<boost::shared_mutex> lock(_Mutex);
    for (CLIENT_MAP::iterator it = _Map_Lookup_Table.begin(); it != _Map_Lookup_Table.end(); ++it)
    {
        CLIENT& client = it->second;
        const unsigned long long update_count = client.update_count.load();
        const unsigned long long new_updates = update_count - client.previous_update_count;
        client.previous_update_count = update_count;

        if (client.lookup_table.empty())
        {
            client.sampling_frequency = 0.0f;
        }
        else if (period_ms > 0)
        {
            const float devices = static_cast<float>(client.lookup_table.size() + client.subnet_comm_channel.size());
            client.sampling_frequency =
                static_cast<float>(new_updates) / devices * (1000.0f / static_cast<float>(period_ms));
        }

        if (client.received.exchange(false))
        {
            client.lost = false;
        }
        else if (!client.lost.load())
        {
            if (!client.lookup_table.empty())
            {
                char text[64];
                std::snprintf(text, sizeof(text), "CheckUpdateTrigger trigger lost %u.%u.%u.%u", it->first.octet[0],
                              it->first.octet[1], it->first.octet[2], it->first.octet[3]);
                QLOG_ERROR() << text;
                for (const SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD& field : client.lookup_table)
                {
                    if (field.device)
                        field.device->SetDisconnected();
                }
            }
            client.lost = true;
        }
    }
}
