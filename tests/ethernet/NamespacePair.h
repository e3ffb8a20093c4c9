#pragma once

#include "interface/AddressTypes.h"

#include <functional>
#include <string>
#include <thread>

namespace vktest
{
// Two network namespaces of this test's own, joined by a veth pair: the application's side
// 10.98.0.1/24 and a unit's side 10.98.0.2/24 with the MAC address UNIT_MAC. Broadcasts, ARP and
// ICMP stay between the two. Both disappear with the object.
//
// The kernel's tables under /proc/net belong to the process's main thread: EnterApplication moves
// the calling (main) thread into the application's namespace, so the application's code reads
// its own tables there; the threads it starts from then on are in that namespace as well.
class CNamespacePair
{
public:
    static constexpr const char* APPLICATION_ADDRESS = "10.98.0.1";
    static constexpr const char* UNIT_ADDRESS = "10.98.0.2";
    static constexpr const char* UNIT_MAC = "02:56:4b:00:00:02";

    CNamespacePair();
    ~CNamespacePair();
    CNamespacePair(const CNamespacePair&) = delete;
    CNamespacePair& operator=(const CNamespacePair&) = delete;

    // False, with the reason, where namespaces cannot be made (tests then skip).
    bool Create(std::string* reason);

    // The calling thread into the application's namespace, and back.
    bool EnterApplication(std::string* reason);
    void LeaveApplication();

    // A shell command inside the application's namespace (sysctl, ip neigh).
    bool RunInApplication(const std::string& command);

    // body on a new thread inside the unit's namespace; join it before the pair goes.
    std::thread RunInUnit(std::function<void()> body);

    static IP_v4 UnitIp();
    static MAC_ADDRESS UnitMac();

private:
    bool Run(const std::string& command);

    const std::string _Application;
    const std::string _Unit;
    bool _Created = false;
    int _Home = -1; // the calling thread's namespace before EnterApplication
};
}
