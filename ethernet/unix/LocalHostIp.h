#pragma once

#include "interface/AddressTypes.h"

#include <QHostAddress>
#include <QList>

#include <list>

// The computer's own IPv4 addresses, on which the control-unit discovery runs. Holds no state;
// List may be called from any thread.
class LocalHostIp
{
public:
    static LocalHostIp* GetInstance();

    // The IPv4 addresses of every interface that is up, in the system's order, duplicates kept;
    // 127.0.0.1 is appended when the platform layer fails. Never throws.
    std::list<IP_v4> List();

    // The addresses among these that Qt can express as IPv4 (IPv4-mapped and unspecified IPv6
    // included), first octet first, in order.
    static std::list<IP_v4> ToIPv4List(const QList<QHostAddress>& addresses);

private:
    LocalHostIp() = default;
};
