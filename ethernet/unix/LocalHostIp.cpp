#include "ethernet/unix/LocalHostIp.h"

#include "QsLogging/QsLog.h"

#include <QNetworkInterface>

#include <cstring>
#include <exception>

namespace
{
IP_v4 FromHostOrder(quint32 value)
{
    const uint8_t octets[4] = {static_cast<uint8_t>(value >> 24), static_cast<uint8_t>(value >> 16),
                               static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)};
    IP_v4 address;
    std::memcpy(address.octet, octets, 4);
    return address;
}

void AppendIPv4(const QList<QHostAddress>& addresses, std::list<IP_v4>* list)
{
    for (const QHostAddress& address : addresses)
    {
        bool is_ipv4 = false;
        const quint32 value = address.toIPv4Address(&is_ipv4);
        if (is_ipv4)
            list->push_back(FromHostOrder(value));
    }
}
}

LocalHostIp* LocalHostIp::GetInstance()
{
    static LocalHostIp instance;
    return &instance;
}

std::list<IP_v4> LocalHostIp::ToIPv4List(const QList<QHostAddress>& addresses)
{
    std::list<IP_v4> list;
    AppendIPv4(addresses, &list);
    return list;
}

std::list<IP_v4> LocalHostIp::List()
{
    std::list<IP_v4> list;
    try
    {
        // Addresses of the interfaces that are up, in the system's order.
        AppendIPv4(QNetworkInterface::allAddresses(), &list);
    }
    catch (const std::exception& e)
    {
        QLOG_ERROR() << "Unable to list the local addresses:" << e.what();
        list.push_back(FromHostOrder(0x7F000001));
    }
    return list;
}
