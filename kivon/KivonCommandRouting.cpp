#include "kivon/KivonCommandRouting.h"

#include <atomic>

namespace
{
std::atomic<KivonCommandRouting*> g_routing{nullptr};
}

void KivonCommandRouting::SetInstance(KivonCommandRouting* routing)
{
    g_routing.store(routing, std::memory_order_release);
}

KivonCommandRouting* KivonCommandRouting::GetInstance()
{
    return g_routing.load(std::memory_order_acquire);
}
