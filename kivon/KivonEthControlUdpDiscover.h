#pragma once

#include "communication_data/ControlDescriptors.h"
#include "ethernet/BlockingUdp.h"
#include "ethernet/NetworkInterface.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/thread/thread.hpp>

#include <cstdint>
#include <list>
#include <mutex>
#include <set>
#include <string>

// Finds the Ethernet control units: from every local address, three passes of a 5-byte
// broadcast request, collecting the 42-byte replies on the discovery port. Each unit whose MAC
// address resolves is listed once; the completion callback runs on the discovery thread.
class KivonEthControlUdpDiscover
{
public:
    struct KIVON_ETH_DISCOVER_FIELD
    {
        std::string name;
        KIVON_ETH_CONTROL_DESCRIPTOR descriptor;
    };

    static constexpr unsigned REQUEST_SIZE = 5;
    static constexpr unsigned REPLY_SIZE = 42;
    static constexpr unsigned PASSES = 3;
    // A pass ends when a read brings nothing, and at the latest after this many time-outs, so
    // a stream of datagrams cannot hold a discovery open.
    static constexpr long PASS_LIMIT_IN_TIME_OUTS = 10;

    // Where the discovery looks and whom it asks. The application keeps the defaults (every
    // local interface, the limited broadcast address, the system's ARP table); tests replace
    // them so nothing leaves the loopback network.
    struct ENVIRONMENT
    {
        boost::function<std::list<IP_v4>()> local_addresses;
        bool broadcast = true; // to 255.255.255.255; otherwise to destination
        IP_v4 destination;
        uint16_t destination_port = 0; // 0: the discovery port
        // The MAC address of a unit at an address, whose command port is the given one.
        boost::function<bool(const IP_v4*, uint16_t tcp_port, MAC_ADDRESS*)> mac_resolver;
    };

    static KivonEthControlUdpDiscover* GetInstance();
    static ENVIRONMENT DefaultEnvironment();

    // Event-loop thread, no discovery running.
    void SetEnvironment(const ENVIRONMENT& environment);
    // Local ports of the application that a reply may not name (the OSC ports); the discovery
    // port of the running discovery is always refused as well.
    void SetReservedPorts(const std::set<uint16_t>& ports);

    // Starts a discovery (ending a running one first); false when the discovery port cannot
    // be opened, and then the callback is never called.
    bool Start(unsigned short udp_discover_port, long time_out, boost::function<void()> discover_ended_callback);
    // Ends a running discovery (its callback still runs) and waits for its thread.
    void Stop();
    void GetDiscoverList(std::list<KIVON_ETH_DISCOVER_FIELD>* list);

    // Reads one reply: false unless it is 42 bytes with both tags. The name is trimmed; ip,
    // MAC and source port are the caller's to fill.
    static bool ParseReply(const uint8_t* data, unsigned long length, KIVON_ETH_DISCOVER_FIELD* field);

private:
    KivonEthControlUdpDiscover();
    ~KivonEthControlUdpDiscover();

    // The thread works on its own copies of the settings taken at Start.
    void DiscoverThread(ENVIRONMENT environment, std::set<uint16_t> reserved_ports);
    void SendRequests(const ENVIRONMENT& environment, const std::list<IP_v4>& addresses);
    void JoinThread();

    std::mutex _List_Mutex;
    std::list<KIVON_ETH_DISCOVER_FIELD> _Discover_List;
    boost::function<void()> _Discover_Ended_Callback;
    boost::shared_ptr<boost::thread> _Thread;
    unsigned short _Udp_Discover_Port = 0;
    long _Time_Out = 0;
    BlockingUdp _Udp_Rx;
    std::mutex _Settings_Mutex;
    ENVIRONMENT _Environment;
    std::set<uint16_t> _Reserved_Ports;
};
