#include "kivon/KivonEthControlUdpDiscover.h"

#include "QsLogging/QsLog.h"
#include "common/utils/DbgAssert.h"
#include "ethernet/unix/LocalHostIp.h"
#include "interface/IPv4.h"
#include "kivon/KivonLogText.h"
#include "utility/Arp.h"

#include <boost/algorithm/string/classification.hpp>
#include <boost/algorithm/string/trim.hpp>
#include <boost/make_shared.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>

namespace
{
const char REQUEST[] = "KIVON";
const char REPLY_MAGIC[] = "KICLIENT";
const char REPLY_TAG[] = "NAME:";
constexpr unsigned MAGIC_OFFSET = 0;
constexpr unsigned MAGIC_SIZE = 8;
constexpr unsigned TAG_OFFSET = 16;
constexpr unsigned TAG_SIZE = 5;
constexpr unsigned NAME_OFFSET = 21;
constexpr unsigned NAME_SIZE = 21;
// Larger than any reply, so a longer datagram is seen whole and refused, never cut to size.
constexpr unsigned long RECEIVE_SIZE = 1500;

std::string Dotted(const IP_v4& address)
{
    return IPv4::GetInstance()->To_String(&address);
}

void LogDevice(bool error, const char* format, const IP_v4& address, const std::string& name = std::string())
{
    char text[200];
    std::snprintf(text, sizeof(text), format, Dotted(address).c_str());
    if (error)
    {
        QLOG_ERROR() << text;
    }
    else if (name.empty())
    {
        QLOG_INFO() << text;
    }
    else
    {
        QLOG_INFO() << text << KivonLogText::WithoutControlCharacters(name).c_str();
    }
}
}

KivonEthControlUdpDiscover* KivonEthControlUdpDiscover::GetInstance()
{
    static KivonEthControlUdpDiscover instance;
    return &instance;
}

KivonEthControlUdpDiscover::ENVIRONMENT KivonEthControlUdpDiscover::DefaultEnvironment()
{
    ENVIRONMENT environment;
    environment.local_addresses = [] { return LocalHostIp::GetInstance()->List(); };
    environment.broadcast = true;
    environment.destination = IP_v4::FromUInt32(0xFFFFFFFFu);
    environment.destination_port = 0;
    environment.mac_resolver = [](const IP_v4* ip, uint16_t tcp_port, MAC_ADDRESS* mac)
    { return Arp::GetInstance()->GetMacAddressOfService(ip, tcp_port, mac); };
    return environment;
}

KivonEthControlUdpDiscover::KivonEthControlUdpDiscover() : _Environment(DefaultEnvironment()) {}

KivonEthControlUdpDiscover::~KivonEthControlUdpDiscover()
{
    try
    {
        JoinThread();
    }
    catch (...)
    {
    }
    if (_Udp_Rx.Connected())
        _Udp_Rx.Close();
    std::lock_guard<std::mutex> lock(_List_Mutex);
    _Discover_List.clear();
}

void KivonEthControlUdpDiscover::SetEnvironment(const ENVIRONMENT& environment)
{
    std::lock_guard<std::mutex> lock(_Settings_Mutex);
    _Environment = environment;
}

void KivonEthControlUdpDiscover::SetReservedPorts(const std::set<uint16_t>& ports)
{
    std::lock_guard<std::mutex> lock(_Settings_Mutex);
    _Reserved_Ports = ports;
}

void KivonEthControlUdpDiscover::JoinThread()
{
    if (!_Thread)
        return;
    // The thread stops at its next read, which lasts at most one time-out.
    _Thread->interrupt();
    _Thread->join();
    _Thread.reset();
}

bool KivonEthControlUdpDiscover::Start(unsigned short udp_discover_port, long time_out,
                                       boost::function<void()> discover_ended_callback)
{
    if (discover_ended_callback.empty())
        CASSERT_REPORT(__FILE__, __LINE__, "discover_ended_callback != NULL");
    if (_Thread && _Thread->get_id() == boost::this_thread::get_id())
    {
        // From the completion callback: waiting for this very thread would never end.
        CASSERT_REPORT(__FILE__, __LINE__, "_Thread->get_id() != boost::this_thread::get_id()");
        return false;
    }

    JoinThread();
    _Time_Out = time_out > 0 ? time_out : 1;
    _Udp_Discover_Port = udp_discover_port;
    {
        std::lock_guard<std::mutex> lock(_List_Mutex);
        _Discover_List.clear();
    }
    if (_Udp_Rx.Connected())
        _Udp_Rx.Close();
    if (!_Udp_Rx.Open(udp_discover_port, false))
        return false;

    ENVIRONMENT environment;
    std::set<uint16_t> reserved;
    {
        std::lock_guard<std::mutex> lock(_Settings_Mutex);
        environment = _Environment;
        reserved = _Reserved_Ports;
    }
    reserved.insert(udp_discover_port);
    reserved.insert(0);

    _Discover_Ended_Callback = discover_ended_callback;
    _Thread =
        boost::make_shared<boost::thread>(&KivonEthControlUdpDiscover::DiscoverThread, this, environment, reserved);
    CASSERT(_Thread != NULL);
    return true;
}

void KivonEthControlUdpDiscover::Stop()
{
    JoinThread();
}

void KivonEthControlUdpDiscover::GetDiscoverList(std::list<KIVON_ETH_DISCOVER_FIELD>* list)
{
    if (list == nullptr || list == &_Discover_List)
        return;
    std::lock_guard<std::mutex> lock(_List_Mutex);
    *list = _Discover_List;
}

bool KivonEthControlUdpDiscover::ParseReply(const uint8_t* data, unsigned long length, KIVON_ETH_DISCOVER_FIELD* field)
{
    if (data == nullptr || field == nullptr || length != REPLY_SIZE)
        return false;
    if (std::memcmp(data + MAGIC_OFFSET, REPLY_MAGIC, MAGIC_SIZE) != 0 ||
        std::memcmp(data + TAG_OFFSET, REPLY_TAG, TAG_SIZE) != 0)
        return false;

    const char* name = reinterpret_cast<const char*>(data + NAME_OFFSET);
    field->name.assign(name, strnlen(name, NAME_SIZE));
    boost::algorithm::trim_if(field->name, boost::algorithm::is_any_of(" \t\n\v\f\r"));
    field->descriptor = KIVON_ETH_CONTROL_DESCRIPTOR();
    field->descriptor.SetReplyBytes(data + KIVON_ETH_CONTROL_DESCRIPTOR::REPLY_BYTES_OFFSET);
    return true;
}

void KivonEthControlUdpDiscover::SendRequests(const ENVIRONMENT& environment, const std::list<IP_v4>& addresses)
{
    NetworkInterface::PEER peer;
    peer.address = environment.destination;
    peer.port = environment.destination_port != 0 ? environment.destination_port : _Udp_Discover_Port;
    peer.flags.broadcast = environment.broadcast ? 1 : 0;
    peer.flags.unused = 0;

    for (const IP_v4& address : addresses)
    {
        try
        {
            BlockingUdp udp_tx;
            if (!udp_tx.Open(address, 0, true))
                continue;
            udp_tx.WriteData(&peer, REQUEST, REQUEST_SIZE);
            udp_tx.Close();
        }
        catch (const std::exception&)
        {
            LogDevice(true, "DiscoverThread device %s error", address);
        }
    }
}

void KivonEthControlUdpDiscover::DiscoverThread(ENVIRONMENT environment, std::set<uint16_t> reserved_ports)
{
    try
    {
        const std::list<IP_v4> addresses =
            environment.local_addresses ? environment.local_addresses() : std::list<IP_v4>();
        // Keyed by the address as one 32-bit number: within a /24 the last octet weighs most.
        std::map<uint32_t, KIVON_ETH_DISCOVER_FIELD> units;
        std::vector<uint8_t> buffer(RECEIVE_SIZE);

        for (unsigned pass = 0; pass < PASSES; ++pass)
        {
            SendRequests(environment, addresses);
            // A sender whose replies are refused, or whose address does not resolve, is reported
            // (and looked up) once per pass, however often it sends.
            std::set<uint32_t> refused_senders;
            std::set<uint32_t> unresolved_senders;

            const auto pass_end =
                std::chrono::steady_clock::now() + std::chrono::milliseconds(_Time_Out * PASS_LIMIT_IN_TIME_OUTS);
            for (;;)
            {
                const long left = static_cast<long>(
                    std::chrono::duration_cast<std::chrono::milliseconds>(pass_end - std::chrono::steady_clock::now())
                        .count());
                if (left <= 0)
                    break;
                NetworkInterface::PEER sender;
                unsigned long length = 0;
                const bool received =
                    _Udp_Rx.ReadData(&sender, buffer.data(), buffer.size(), &length, std::min(_Time_Out, left));
                boost::this_thread::interruption_point();
                if (!received)
                    break;

                KIVON_ETH_DISCOVER_FIELD field;
                if (!ParseReply(buffer.data(), length, &field))
                    continue;
                if (reserved_ports.count(field.descriptor.tcp_port) != 0 ||
                    reserved_ports.count(field.descriptor.status_port) != 0)
                {
                    if (!refused_senders.insert(sender.address.ToUInt32()).second)
                        continue;
                    char text[200];
                    std::snprintf(text, sizeof(text), "DiscoverThread device %s refused: tcp port %u, status port %u",
                                  Dotted(sender.address).c_str(), static_cast<unsigned>(field.descriptor.tcp_port),
                                  static_cast<unsigned>(field.descriptor.status_port));
                    QLOG_ERROR() << text;
                    continue;
                }

                if (unresolved_senders.count(sender.address.ToUInt32()) != 0)
                    continue;
                MAC_ADDRESS mac;
                const bool resolved = environment.mac_resolver &&
                                      environment.mac_resolver(&sender.address, field.descriptor.tcp_port, &mac);
                boost::this_thread::interruption_point();
                if (!resolved)
                {
                    unresolved_senders.insert(sender.address.ToUInt32());
                    LogDevice(true, "DiscoverThread %s ARP error", sender.address);
                    continue;
                }
                field.descriptor.ip = sender.address;
                field.descriptor.mac = mac;
                field.descriptor.udp_port = sender.port;
                units[sender.address.ToUInt32()] = field;
                LogDevice(false, "DiscoverThread device %s response", sender.address);
            }
        }

        std::list<KIVON_ETH_DISCOVER_FIELD> found;
        for (const auto& unit : units)
        {
            LogDevice(false, "DiscoverThread device %s found", unit.second.descriptor.ip, unit.second.name);
            found.push_back(unit.second);
        }
        std::lock_guard<std::mutex> lock(_List_Mutex);
        _Discover_List.swap(found);
    }
    catch (const boost::thread_interrupted&)
    {
    }
    catch (const std::exception&)
    {
        CASSERT_FALSE();
    }

    if (_Udp_Rx.Connected())
        _Udp_Rx.Close();
    if (_Discover_Ended_Callback)
        _Discover_Ended_Callback();
}
