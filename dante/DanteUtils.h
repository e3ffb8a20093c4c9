#pragma once

#include "dante/DanteApi.h"

#include <atomic>
#include <cstdint>

// The steps every user of the Dante layer needs: one servicing step of a runtime (wait on its
// descriptors, then let it process them; its callbacks run inside, on the calling thread), the
// blocking connection to a domain manager and the choice of the current domain by name. It keeps
// no state; each call runs on the thread that owns the runtime it services.
class DanteUtils
{
public:
    static constexpr int64_t DEFAULT_WAIT_MS = 1000;

    static DanteUtils* GetInstance();

    // Waits at most `ms` (or less when the runtime asks for less), watching `extra` for reading
    // too unless it is -1; `sockets` may be null. True when the runtime processed its
    // descriptors without error. A failed step has used up its wait, so a loop around it never
    // spins.
    bool IoService(int64_t ms, dante_runtime_t* runtime, int extra, dante_sockets_t* sockets);
    bool IoService(dante_runtime_t* runtime, int extra, dante_sockets_t* sockets);

    bool UpdateDDHCurrentDomain(dante_domain_handler_t* handler, const char* domain);

    // host/port name the manager (empty and 0: find one); username/password log in (both empty:
    // no login); domain is then made current (empty: none). Clearing *init from another thread
    // ends the waits within one servicing step. An interruption of the calling boost thread
    // leaves by the interruption.
    bool ConnectBlocking(const char* host, uint16_t port, const char* username, const char* password,
                         const char* domain, std::atomic<bool>* init, dante_domain_handler_t* handler,
                         dante_runtime_t* runtime);

    // The wait of one step: what the runtime asks for, in whole milliseconds rounded up, but
    // never more than `ms`.
    static int64_t StepWaitMs(int64_t ms, const struct timeval& runtime_wait);

    DanteUtils() = default;
    DanteUtils(const DanteUtils&) = delete;
    DanteUtils& operator=(const DanteUtils&) = delete;
};
