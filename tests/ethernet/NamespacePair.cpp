#include "tests/ethernet/NamespacePair.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

namespace vktest
{
namespace
{
bool JoinNamespace(const std::string& name)
{
    const std::string path = "/run/netns/" + name;
    const int handle = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (handle < 0)
        return false;
    const bool joined = ::setns(handle, CLONE_NEWNET) == 0;
    ::close(handle);
    return joined;
}
}

CNamespacePair::CNamespacePair()
    : _Application("vkapp-" + std::to_string(::getpid())), _Unit("vkunit-" + std::to_string(::getpid()))
{
}

CNamespacePair::~CNamespacePair()
{
    LeaveApplication();
    if (_Created)
        Run("ip netns del " + _Application + "; ip netns del " + _Unit);
}

bool CNamespacePair::Run(const std::string& command)
{
    const std::string quiet = "(" + command + ") >/dev/null 2>&1";
    return std::system(quiet.c_str()) == 0;
}

bool CNamespacePair::Create(std::string* reason)
{
    if (::geteuid() != 0)
    {
        *reason = "network namespaces need root here";
        return false;
    }
    const std::string pid = std::to_string(::getpid());
    const std::string app_link = "vka" + pid;
    const std::string unit_link = "vku" + pid;
    const std::string app = "ip -n " + _Application + " ";
    const std::string unit = "ip -n " + _Unit + " ";
    if (!Run("ip netns add " + _Application + " && ip netns add " + _Unit))
    {
        Run("ip netns del " + _Application + "; ip netns del " + _Unit);
        *reason = "no network namespaces here (ip netns add failed)";
        return false;
    }
    _Created = true;
    if (!Run("ip link add " + app_link + " netns " + _Application + " type veth peer name " + unit_link + " netns " +
             _Unit + " && " + app + "link set lo up && " + unit + "link set lo up && " + app + "addr add " +
             APPLICATION_ADDRESS + "/24 dev " + app_link + " && " + app + "link set " + app_link + " up && " + unit +
             "link set " + unit_link + " address " + UNIT_MAC + " && " + unit + "addr add " + UNIT_ADDRESS +
             "/24 dev " + unit_link + " && " + unit + "link set " + unit_link + " up"))
    {
        *reason = "no veth pair between network namespaces here";
        return false;
    }
    return true;
}

bool CNamespacePair::EnterApplication(std::string* reason)
{
    if (_Home < 0)
        _Home = ::open("/proc/thread-self/ns/net", O_RDONLY | O_CLOEXEC);
    if (_Home < 0 || !JoinNamespace(_Application))
    {
        *reason = std::string("cannot enter the application's namespace: ") + std::strerror(errno);
        return false;
    }
    return true;
}

void CNamespacePair::LeaveApplication()
{
    if (_Home < 0)
        return;
    ::setns(_Home, CLONE_NEWNET);
    ::close(_Home);
    _Home = -1;
}

bool CNamespacePair::RunInApplication(const std::string& command)
{
    return Run("ip netns exec " + _Application + " sh -c \"" + command + "\"");
}

std::thread CNamespacePair::RunInUnit(std::function<void()> body)
{
    const std::string unit = _Unit;
    return std::thread(
        [unit, body]
        {
            if (JoinNamespace(unit))
                body();
        });
}

IP_v4 CNamespacePair::UnitIp()
{
    return IP_v4{{10, 98, 0, 2}};
}

MAC_ADDRESS CNamespacePair::UnitMac()
{
    return MAC_ADDRESS{{0x02, 0x56, 0x4b, 0x00, 0x00, 0x02}};
}
}
