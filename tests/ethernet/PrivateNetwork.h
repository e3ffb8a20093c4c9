#pragma once

#include <functional>
#include <string>

namespace vktest
{
// Runs body on a thread of its own inside a new network namespace, where loopback is up and
// nothing reaches the machine's real interfaces. commands (shell, run inside the namespace
// before body) may add links and routes there; the namespace disappears with the thread.
// Returns false, with the reason, when the process may not make one (tests then skip).
bool RunInPrivateNetwork(const std::function<void()>& body, std::string* reason, const std::string& commands = "");

// Commands that give the namespace a veth pair 10.99.0.1/24 <-> (unaddressed) with the default
// route on it, so that a broadcast to 255.255.255.255 has a route and loops back locally.
inline const std::string PRIVATE_BROADCAST_ROUTE =
    "ip link add vkv0 type veth peer name vkv1 && ip addr add 10.99.0.1/24 dev vkv0 && "
    "ip link set vkv0 up && ip link set vkv1 up && ip route add default dev vkv0";

// Lets every group of the namespace open ICMP datagram ("ping") sockets (the setting belongs to
// the namespace).
inline const std::string PRIVATE_PING_SOCKETS = "echo '0 2147483647' > /proc/sys/net/ipv4/ping_group_range";
}
