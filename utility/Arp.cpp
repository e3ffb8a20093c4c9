#include "utility/Arp.h"

#include "common/utils/DbgAssert.h"
#include "interface/IPv4.h"
#include "interface/MacAddress.h"

#include <QFile>
#include <QRegularExpression>

namespace
{
// The kernel's table holds a line per neighbour; far below this even on large networks.
constexpr qint64 TABLE_READ_LIMIT = 4 * 1024 * 1024;
// Kernel flag of a resolved entry; entries without it carry an all-zero address.
constexpr unsigned int ATF_COMPLETE = 0x02;

// A kernel table line: "address  hw-type  flags  hw-address  mask  device".
bool IsIncompleteKernelEntry(const QByteArray& line)
{
    const QList<QByteArray> fields = line.simplified().split(' ');
    if (fields.size() < 4 || !fields[2].startsWith("0x"))
        return false;
    bool ok = false;
    const unsigned int flags = fields[2].mid(2).toUInt(&ok, 16);
    return ok && (flags & ATF_COMPLETE) == 0;
}
}

Arp* Arp::GetInstance()
{
    static Arp instance(QString::fromLatin1(ARP_TABLE_PATH), nullptr);
    return &instance;
}

Arp::Arp(const QString& table_path, std::shared_ptr<IArpPing> ping) : _Table_Path(table_path), _Ping(std::move(ping)) {}

void Arp::SetPing(std::shared_ptr<IArpPing> ping)
{
    std::lock_guard<std::mutex> lock(_Ping_Mutex);
    _Ping = std::move(ping);
}

std::shared_ptr<IArpPing> Arp::Ping() const
{
    std::lock_guard<std::mutex> lock(_Ping_Mutex);
    return _Ping;
}

bool Arp::GetMacAddress(const QString* ip_address, MAC_ADDRESS* mac_address)
{
    CASSERT(ip_address != NULL);
    CASSERT(mac_address != NULL);
    IP_v4 ip;
    if (ip_address == NULL || mac_address == NULL || !IPv4::GetInstance()->From_QString(ip_address, &ip))
        return false;
    return Lookup(ip, nullptr, mac_address);
}

bool Arp::GetMacAddress(const IP_v4* ip_address, MAC_ADDRESS* mac_address)
{
    CASSERT(ip_address != NULL);
    CASSERT(mac_address != NULL);
    if (ip_address == NULL || mac_address == NULL)
        return false;
    return Lookup(*ip_address, nullptr, mac_address);
}

bool Arp::GetMacAddress(const QString* ip_address, QString* mac_address)
{
    CASSERT(ip_address != NULL);
    CASSERT(mac_address != NULL);
    if (ip_address == NULL || mac_address == NULL)
        return false;
    MAC_ADDRESS mac;
    if (!GetMacAddress(ip_address, &mac))
        return false;
    MacAddress::GetInstance()->To_QString(&mac, mac_address);
    return true;
}

bool Arp::GetMacAddress(const char* ip_address, std::string* mac_address)
{
    CASSERT(ip_address != NULL);
    CASSERT(mac_address != NULL);
    if (ip_address == NULL || mac_address == NULL)
        return false;
    const QString ip = QString::fromUtf8(ip_address);
    QString mac;
    if (!GetMacAddress(&ip, &mac))
        return false;
    *mac_address = mac.toStdString();
    return true;
}

bool Arp::GetMacAddressOfService(const IP_v4* ip_address, uint16_t tcp_port, MAC_ADDRESS* mac_address)
{
    CASSERT(ip_address != NULL);
    CASSERT(mac_address != NULL);
    if (ip_address == NULL || mac_address == NULL)
        return false;
    return Lookup(*ip_address, &tcp_port, mac_address);
}

bool Arp::Lookup(const IP_v4& ip_address, const uint16_t* tcp_port, MAC_ADDRESS* mac_address)
{
    const std::shared_ptr<IArpPing> ping = Ping();
    if (!ping)
        return false;
    const bool answers = tcp_port != nullptr ? ping->AnswersAt(ip_address, *tcp_port, PING_TIMEOUT_MS, PING_COUNT)
                                             : ping->Answers(ip_address, PING_TIMEOUT_MS, PING_COUNT);
    if (!answers)
        return false;

    QFile file(_Table_Path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The kernel's files report no size: read to the end, bounded.
    QByteArray table;
    while (table.size() < TABLE_READ_LIMIT)
    {
        const QByteArray chunk = file.read(64 * 1024);
        if (chunk.isEmpty())
            break;
        table += chunk;
    }
    return FindInTable(table, ip_address, mac_address);
}

bool Arp::FindInTable(const QByteArray& table, const IP_v4& ip_address, MAC_ADDRESS* mac_address)
{
    CASSERT(mac_address != NULL);
    if (mac_address == NULL)
        return false;
    const QString wanted = IPv4::GetInstance()->To_QString(&ip_address);
    const QRegularExpression ip_expression(QString::fromLatin1(_Arp_Ip_Reg_Ex));
    const QRegularExpression mac_expression(QString::fromLatin1(_Arp_MAC_Reg_Ex));

    const int end = table.indexOf('\0');
    const QByteArray text = end >= 0 ? table.left(end) : table;
    for (const QByteArray& line : text.split('\n'))
    {
        const QString line_text = QString::fromLatin1(line);
        const QRegularExpressionMatch ip_match = ip_expression.match(line_text);
        const QRegularExpressionMatch mac_match = mac_expression.match(line_text);
        if (!ip_match.hasMatch() || !mac_match.hasMatch() || ip_match.captured(1) != wanted)
            continue;
        if (IsIncompleteKernelEntry(line))
            continue;
        MAC_ADDRESS found;
        for (int i = 0; i < 6; ++i)
        {
            bool ok = false;
            found.octet[i] = static_cast<std::uint8_t>(mac_match.captured(i + 1).toUInt(&ok, 16));
            if (!ok)
                CASSERT_FALSE();
        }
        *mac_address = found;
        return true;
    }
    return false;
}
