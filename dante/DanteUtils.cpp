#include "dante/DanteUtils.h"

#include "common/utils/DbgAssert.h"

#include <boost/thread/thread.hpp>

#include <chrono>
#include <cstring>
#include <thread>

namespace
{
typedef std::chrono::steady_clock CLOCK;

// Sleeps until `end`; false when the sleep ends early (it cannot here, but a servicing step
// that was cut short must not report success).
bool SleepUntil(CLOCK::time_point end)
{
    std::this_thread::sleep_until(end);
    return CLOCK::now() >= end;
}
}

DanteUtils* DanteUtils::GetInstance()
{
    static DanteUtils instance;
    return &instance;
}

int64_t DanteUtils::StepWaitMs(int64_t ms, const struct timeval& runtime_wait)
{
    const int64_t asked =
        static_cast<int64_t>(runtime_wait.tv_sec) * 1000 + (static_cast<int64_t>(runtime_wait.tv_usec) + 999) / 1000;
    return asked > ms ? ms : (asked < 0 ? 0 : asked);
}

bool DanteUtils::IoService(int64_t ms, dante_runtime_t* runtime, int extra, dante_sockets_t* sockets)
{
    CASSERT(runtime != NULL);
    if (ms < 0)
        ms = 0;
    const CLOCK::time_point start = CLOCK::now();
    const CLOCK::time_point longest = start + std::chrono::milliseconds(ms);
    if (runtime == nullptr)
    {
        SleepUntil(longest);
        return false;
    }

    dante_sockets_t own;
    dante_sockets_t* set = sockets != nullptr ? sockets : &own;
    set->n = 0;
    FD_ZERO(&set->read_fds);
    FD_ZERO(&set->write_fds);
    struct timeval wait;
    wait.tv_sec = static_cast<time_t>(ms / 1000);
    wait.tv_usec = static_cast<suseconds_t>((ms % 1000) * 1000);
    if (dante_runtime_get_sockets_and_timeout(runtime, set, &wait) != AUD_SUCCESS)
    {
        SleepUntil(longest);
        return false;
    }
    if (extra != -1 && extra >= 0 && extra < FD_SETSIZE)
    {
        FD_SET(extra, &set->read_fds);
        if (set->n < extra + 1)
            set->n = extra + 1;
    }

    const int64_t wait_ms = StepWaitMs(ms, wait);
    const CLOCK::time_point end = start + std::chrono::milliseconds(wait_ms);
    if (set->n == 0)
    {
        if (!SleepUntil(end))
            return false;
    }
    else
    {
        struct timeval select_wait;
        select_wait.tv_sec = static_cast<time_t>(wait_ms / 1000);
        select_wait.tv_usec = static_cast<suseconds_t>((wait_ms % 1000) * 1000);
        if (select(set->n, &set->read_fds, &set->write_fds, nullptr, &select_wait) < 0)
        {
            aud_error_from_system_error(aud_system_error_get_last());
            SleepUntil(end);
            return false;
        }
    }
    if (dante_runtime_process_with_sockets(runtime, set) != AUD_SUCCESS)
    {
        SleepUntil(end);
        return false;
    }
    return true;
}

bool DanteUtils::IoService(dante_runtime_t* runtime, int extra, dante_sockets_t* sockets)
{
    return IoService(DEFAULT_WAIT_MS, runtime, extra, sockets);
}

bool DanteUtils::UpdateDDHCurrentDomain(dante_domain_handler_t* handler, const char* domain)
{
    CASSERT(handler != NULL);
    CASSERT(domain != NULL);
    if (handler == nullptr || domain == nullptr)
        return false;
    const dante_domain_info_t info = dante_domain_handler_available_domain_with_name(handler, domain);
    if (info.id == 0)
        return true;
    return dante_domain_handler_set_current_domain_by_uuid(handler, info.uuid) == AUD_SUCCESS;
}

bool DanteUtils::ConnectBlocking(const char* host, uint16_t port, const char* username, const char* password,
                                 const char* domain, std::atomic<bool>* init, dante_domain_handler_t* handler,
                                 dante_runtime_t* runtime)
{
    CASSERT(runtime != NULL);
    CASSERT(handler != NULL);
    CASSERT(host != NULL);
    CASSERT(username != NULL);
    CASSERT(password != NULL);
    CASSERT(domain != NULL);
    CASSERT(init != NULL);
    if (runtime == nullptr || handler == nullptr || host == nullptr || username == nullptr || password == nullptr ||
        domain == nullptr || init == nullptr)
        return false;

    if (port != 0 && host[0] != '\0')
    {
        if (dante_domain_handler_set_manual_ddm(handler, host, port) != AUD_SUCCESS)
            return false;
    }
    else
    {
        if (dante_domain_handler_start_discovery(handler) != AUD_SUCCESS)
            return false;
        while (init->load() && dante_domain_handler_get_state(handler) == DDH_STATE_DISCOVERY_RUNNING)
        {
            boost::this_thread::interruption_point();
            IoService(DEFAULT_WAIT_MS, runtime, -1, nullptr);
        }
        if (dante_domain_handler_get_state(handler) != DDH_STATE_MANAGER_FOUND)
            return false;
    }

    if (username[0] == '\0' || password[0] == '\0')
        return true;
    if (dante_domain_handler_connect(handler, username, password) != AUD_SUCCESS)
        return false;
    while (init->load() && dante_domain_handler_get_state(handler) == DDH_STATE_CONNECTING)
    {
        boost::this_thread::interruption_point();
        IoService(DEFAULT_WAIT_MS, runtime, -1, nullptr);
    }
    if (dante_domain_handler_get_state(handler) != DDH_STATE_CONNECTED)
        return false;
    if (domain[0] != '\0')
        UpdateDDHCurrentDomain(handler, domain);
    return true;
}
