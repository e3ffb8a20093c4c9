#include "main/src/controller/DeveloperDiscoverySettings.h"

#include "QsLogging/QsLog.h"
#include "interface/IPv4.h"

#include <QSettings>

#include <algorithm>

namespace
{
bool ReadAddress(const QString& text, IP_v4* address)
{
    return IPv4::GetInstance()->From_QString(&text, address);
}
}

bool CDeveloperDiscoverySettings::Read(KivonEthControlUdpDiscover::ENVIRONMENT* environment)
{
    QSettings settings;
    const QString destination_text = settings.value(QLatin1String(DESTINATION_SETTING)).toString().trimmed();
    if (destination_text.isEmpty())
        return false;
    const QStringList parts = destination_text.split(QLatin1Char(':'));
    IP_v4 destination;
    bool port_ok = true;
    const int port = parts.size() == 2 ? parts[1].toInt(&port_ok) : 0;
    if (parts.size() > 2 || !ReadAddress(parts[0], &destination) || !port_ok || port < 0 || port > 65535)
    {
        QLOG_WARN() << "Developer discovery destination not understood, discovery broadcasts as usual:"
                    << qUtf8Printable(destination_text);
        return false;
    }
    const QString local_text =
        settings.value(QLatin1String(LOCAL_ADDRESS_SETTING), QStringLiteral("127.0.0.1")).toString().trimmed();
    IP_v4 local;
    if (!ReadAddress(local_text, &local))
    {
        QLOG_WARN() << "Developer discovery local address not understood, discovery broadcasts as usual:"
                    << qUtf8Printable(local_text);
        return false;
    }
    *environment = KivonEthControlUdpDiscover::DefaultEnvironment();
    environment->local_addresses = [local] { return std::list<IP_v4>{local}; };
    environment->broadcast = false;
    environment->destination = destination;
    environment->destination_port = static_cast<uint16_t>(port);
    if (destination.octet[0] == 127)
    {
        environment->mac_resolver = [](const IP_v4* ip, uint16_t, MAC_ADDRESS* mac)
        {
            const std::uint8_t octets[6] = {0x02, 0x00, ip->octet[0], ip->octet[1], ip->octet[2], ip->octet[3]};
            std::copy(octets, octets + 6, mac->octet);
            return true;
        };
    }
    return true;
}

void CDeveloperDiscoverySettings::Apply()
{
    KivonEthControlUdpDiscover::ENVIRONMENT environment;
    if (!Read(&environment))
        return;
    KivonEthControlUdpDiscover::GetInstance()->SetEnvironment(environment);
    QLOG_INFO() << "Discovery set by the developer settings to"
                << qUtf8Printable(QSettings().value(DESTINATION_SETTING).toString());
}
