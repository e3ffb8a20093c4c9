#include "tests/ethernet/PrivateNetwork.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <net/if.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace vktest
{
namespace
{
bool BringLoopbackUp(std::string* reason)
{
    const int handle = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (handle < 0)
    {
        *reason = std::string("socket: ") + std::strerror(errno);
        return false;
    }
    ifreq request{};
    std::strncpy(request.ifr_name, "lo", IFNAMSIZ - 1);
    bool ok = ::ioctl(handle, SIOCGIFFLAGS, &request) == 0;
    request.ifr_flags |= IFF_UP;
    ok = ok && ::ioctl(handle, SIOCSIFFLAGS, &request) == 0;
    if (!ok)
        *reason = std::string("loopback up: ") + std::strerror(errno);
    ::close(handle);
    return ok;
}
}

bool RunInPrivateNetwork(const std::function<void()>& body, std::string* reason, const std::string& commands)
{
    bool ran = false;
    std::string failure;
    // Namespaces belong to the thread that unshares: the test's own thread stays where it was.
    std::thread worker(
        [&]
        {
            if (::unshare(CLONE_NEWNET) != 0)
            {
                failure = std::string("no private network namespace (unshare: ") + std::strerror(errno) + ")";
                return;
            }
            if (!BringLoopbackUp(&failure))
                return;
            if (!commands.empty())
            {
                // A child forked from this thread starts in this thread's namespace.
                const std::string quiet = "(" + commands + ") >/dev/null 2>&1";
                if (std::system(quiet.c_str()) != 0)
                {
                    failure = "namespace set-up failed: " + commands;
                    return;
                }
            }
            ran = true;
            body();
        });
    worker.join();
    if (!ran && reason)
        *reason = failure;
    return ran;
}
}
