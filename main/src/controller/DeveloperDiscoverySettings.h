#pragma once

#include "kivon/KivonEthControlUdpDiscover.h"

#include <QString>

// A developer setting that points the Ethernet discovery at simulated units on loopback instead
// of broadcasting on every interface (demos and manual runs):
//   Developer/discovery_destination    "ADDRESS[:PORT]", e.g. "127.0.0.254:30303"
//   Developer/discovery_local_address  the address the requests leave from (default 127.0.0.1)
// Loopback units have no hardware address: for a destination in 127.0.0.0/8 each unit's MAC is
// made from its IPv4 address (02:00 followed by the four octets). Empty: the shipped behaviour.
class CDeveloperDiscoverySettings
{
public:
    static constexpr const char* DESTINATION_SETTING = "Developer/discovery_destination";
    static constexpr const char* LOCAL_ADDRESS_SETTING = "Developer/discovery_local_address";

    // The discovery environment of the settings; false when none is configured (or it does not
    // read: a log line, and the shipped behaviour).
    static bool Read(KivonEthControlUdpDiscover::ENVIRONMENT* environment);
    // Installs the configured environment, if any.
    static void Apply();
};
