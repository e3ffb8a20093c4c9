#include "kivon/KivonDanteControlUdpIndicationListener.h"

#include "kivon/KivonDanteUdpPacket.h"

#include "QsLogging/QsLog.h"
#include "common/utils/DbgAssert.h"
#include "communication_data/DeviceInfoKivonDanteDevice.h"

#include <boost/bind/bind.hpp>

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace
{
bool TraceOn()
{
    return QsLogging::Logger::instance().loggingLevel() <= QsLogging::LevelTrace;
}

// "text a.b.c.d"
std::string WithAddress(const char* text, const IP_v4& address)
{
    char line[120];
    std::snprintf(line, sizeof(line), "%s%u.%u.%u.%u", text, static_cast<unsigned>(address.octet[0]),
                  static_cast<unsigned>(address.octet[1]), static_cast<unsigned>(address.octet[2]),
                  static_cast<unsigned>(address.octet[3]));
    return line;
}

const ETHERNET_DEVICE_ADDRESS_LOOKUP_FIELD* Find(const std::vector<ETHERNET_DEVICE_ADDRESS_LOOKUP_FIELD>& table,
                                                 const IP_v4& address)
{
    const auto it = std::lower_bound(table.begin(), table.end(), address,
                                     [](const ETHERNET_DEVICE_ADDRESS_LOOKUP_FIELD& field, const IP_v4& ip)
                                     { return field.address.ip.ToUInt32() < ip.ToUInt32(); });
    return it != table.end() && it->address.ip == address ? &*it : nullptr;
}
}

KivonDanteControlUdpIndicationListener::KivonDanteControlUdpIndicationListener()
    : _Udp(boost::bind(&KivonDanteControlUdpIndicationListener::ReceiveCallback, this, boost::placeholders::_1,
                       boost::placeholders::_2))
{
}

KivonDanteControlUdpIndicationListener::~KivonDanteControlUdpIndicationListener()
{
    // The receive thread ends here, before the table it reads goes.
    Close();
}

void KivonDanteControlUdpIndicationListener::Open(unsigned short port)
{
    if (_Udp.Connected())
        CASSERT_REPORT(__FILE__, __LINE__, "!_Udp.Connected()");
    _Port = port;
    if (!_Udp.Open(port, false))
        return;
    // Every device streams every 50 ms: room for a stall of the receive thread of a second.
    _Udp.SetReceiveBufferSize(RECEIVE_BUFFER_BYTES);
    if (port == 0)
    {
        NetworkInterface::NETWORK_DEVICE_DESCRIPTOR descriptor;
        if (_Udp.GetDeviceDescritor(&descriptor))
            _Port = descriptor.local_port;
    }
}

void KivonDanteControlUdpIndicationListener::Close()
{
    if (_Udp.Connected())
        _Udp.Close();
}

void KivonDanteControlUdpIndicationListener::UpdateClientLookupTable(
    const std::vector<ETHERNET_DEVICE_ADDRESS_LOOKUP_FIELD>& table)
{
    std::vector<ETHERNET_DEVICE_ADDRESS_LOOKUP_FIELD> sorted(table);
    std::stable_sort(sorted.begin(), sorted.end(), LookupByAddress());
    std::unique_lock<std::shared_mutex> lock(_Table_Mutex);
    _Client_Lookup_Table.swap(sorted);
}

bool KivonDanteControlUdpIndicationListener::GetDevice(
    const std::vector<ETHERNET_DEVICE_ADDRESS_LOOKUP_FIELD>* lookup_table_vector, const IP_v4* device_address,
    boost::shared_ptr<DeviceInfoKivonDanteDevice>* device)
{
    CASSERT(lookup_table_vector != NULL);
    CASSERT(device_address != NULL);
    if (lookup_table_vector == nullptr || device_address == nullptr || device == nullptr)
        return false;
    const ETHERNET_DEVICE_ADDRESS_LOOKUP_FIELD* field = Find(*lookup_table_vector, *device_address);
    if (field == nullptr)
        return false;
    *device = field->device;
    return true;
}

bool KivonDanteControlUdpIndicationListener::GetDeviceUniqueId(
    const std::vector<ETHERNET_DEVICE_ADDRESS_LOOKUP_FIELD>* lookup_table_vector,
    const EthernetDeviceInterface::ADDRESS_STRUCT* device_address, unsigned long* unique_id)
{
    CASSERT(lookup_table_vector != NULL);
    CASSERT(device_address != NULL);
    CASSERT(unique_id != NULL);
    if (lookup_table_vector == nullptr || device_address == nullptr || unique_id == nullptr)
        return false;
    const ETHERNET_DEVICE_ADDRESS_LOOKUP_FIELD* field = Find(*lookup_table_vector, device_address->ip);
    if (field == nullptr)
        return false;
    *unique_id = field->unique_id;
    return true;
}

void KivonDanteControlUdpIndicationListener::ReceiveCallback(AsyncUdp::DATAGRAM* datagram, unsigned long length)
{
    if (datagram == nullptr)
        return;
    const IP_v4 sender = datagram->peer.address;
    KivonDanteUdpPage::INDICATION indication;
    switch (KivonDanteUdpPage::CheckIndication(datagram->data, length, &indication))
    {
    case KivonDanteUdpPage::INDICATION_TOO_LONG: QLOG_TRACE() << "ReceiveCallback datagram length error"; return;
    case KivonDanteUdpPage::INDICATION_MALFORMED:
        if (TraceOn())
        {
            QLOG_TRACE() << WithAddress("ReceiveCallback datagram malformed ", sender).c_str();
        }
        return;
    case KivonDanteUdpPage::INDICATION_CRC_ERROR:
        if (TraceOn())
        {
            QLOG_TRACE() << WithAddress("ReceiveCallback CRC error ", sender).c_str();
        }
        return;
    case KivonDanteUdpPage::NOT_AN_INDICATION:
        if (TraceOn())
        {
            QLOG_TRACE() << WithAddress("ReceiveCallback is not an indication ", sender).c_str();
        }
        return;
    case KivonDanteUdpPage::INDICATION_TOO_SHORT:
        QLOG_ERROR() << WithAddress("ReceiveCallback indication length error (too small) ", sender).c_str();
        return;
    case KivonDanteUdpPage::INDICATION_OVER_RECORD:
        // More than a response body holds: a device fault, never copied.
        QLOG_ERROR() << WithAddress("ReceiveCallback indication length error (too long) ", sender).c_str();
        return;
    case KivonDanteUdpPage::INDICATION_NOT_STATUS:
    {
        char line[64];
        std::snprintf(line, sizeof(line), "ReceiveCallback rsp_id not managed %04X",
                      static_cast<unsigned>(indication.rsp_id));
        QLOG_ERROR() << line;
        return;
    }
    case KivonDanteUdpPage::INDICATION_NO_STATUS:
        QLOG_ERROR() << WithAddress("ReceiveCallback get status length error (too small) ", sender).c_str();
        return;
    case KivonDanteUdpPage::INDICATION_STATUS: break;
    }

    std::shared_lock<std::shared_mutex> lock(_Table_Mutex);
    boost::shared_ptr<DeviceInfoKivonDanteDevice> device;
    if (!GetDevice(&_Client_Lookup_Table, &sender, &device))
    {
        if (!_Client_Lookup_Table.empty() && TraceOn())
        {
            QLOG_TRACE() << WithAddress("ReceiveCallback unable to find device ", sender).c_str();
        }
        return;
    }
    if (!device)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "device != NULL");
        return;
    }
    device->SetStatus(indication.status_id, indication.status, indication.status_length, true);
    _Stored.fetch_add(1, std::memory_order_relaxed);
}
