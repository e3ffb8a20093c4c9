#pragma once

#include "interface/AddressTypes.h"
#include "utility/ArpPing.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

// The MAC address of an IPv4 host on the local network: the host must answer a ping, then its
// entry is read from the kernel's neighbour table (no child process). Lookups block for the
// ping; call them from a worker thread. Several threads may look up at once. The application
// installs the ping with its links; until then the lookup finds nothing.
class Arp
{
public:
    static inline const char* const _Arp_Ip_Reg_Ex = "((?:[0-9]{1,3}\\.){3}[0-9]{1,3})";
    static inline const char* const _Arp_MAC_Reg_Ex =
        "([0-9A-Fa-f]{1,2})[:-]([0-9A-Fa-f]{1,2})[:-]([0-9A-Fa-f]{1,2})[:-]([0-9A-Fa-f]{1,2})[:-]([0-9A-Fa-"
        "f]{1,2})[:-]([0-9A-Fa-f]{1,2})";
    static inline const char* const ARP_TABLE_PATH = "/proc/net/arp";
    static constexpr long long PING_TIMEOUT_MS = 100;
    static constexpr unsigned long PING_COUNT = 2;

    // Reads ARP_TABLE_PATH; has no ping until SetPing, and until then finds nothing.
    static Arp* GetInstance();

    Arp(const QString& table_path, std::shared_ptr<IArpPing> ping);
    void SetPing(std::shared_ptr<IArpPing> ping);

    // The text forms take a dotted address; text that is not one finds nothing.
    bool GetMacAddress(const QString* ip_address, MAC_ADDRESS* mac_address);
    bool GetMacAddress(const IP_v4* ip_address, MAC_ADDRESS* mac_address);
    // Appends "00:1C:42:00:00:18" on success.
    bool GetMacAddress(const QString* ip_address, QString* mac_address);
    // Replaces the text with "00:1C:42:00:00:18" on success.
    bool GetMacAddress(const char* ip_address, std::string* mac_address);
    // A host whose service listens on tcp_port: where the ping cannot use ICMP it may connect to
    // that port instead, and the table is read after that connection.
    bool GetMacAddressOfService(const IP_v4* ip_address, uint16_t tcp_port, MAC_ADDRESS* mac_address);

    // The address's complete entry in the text of an address table (the kernel's, or the
    // "arp" forms "? (a.b.c.d) at x:x:x:x:x:x" and "a.b.c.d  xx-xx-xx-xx-xx-xx  dynamic").
    static bool FindInTable(const QByteArray& table, const IP_v4& ip_address, MAC_ADDRESS* mac_address);

private:
    // tcp_port: the host's service port, or null when none is known.
    bool Lookup(const IP_v4& ip_address, const uint16_t* tcp_port, MAC_ADDRESS* mac_address);
    std::shared_ptr<IArpPing> Ping() const;

    const QString _Table_Path;
    mutable std::mutex _Ping_Mutex;
    std::shared_ptr<IArpPing> _Ping;
};
