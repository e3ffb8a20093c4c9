#include "communication_data/KivonLinkDirectory.h"

#include "common/utils/DbgAssert.h"
#include "kivon/KivonDanteControlInterface.h"

#include <atomic>

namespace
{
std::atomic<ControlInterface*> g_links[KivonLinkDirectory::LINK_NUMBER];
std::atomic<KivonDanteControlInterface*> g_dante_control{nullptr};
std::atomic<KivonLinkDirectory::RESPONSE_WAKE_UP> g_response_wake_up{nullptr};
}

void KivonLinkDirectory::Install(LINK link, ControlInterface* control)
{
    // The Dante link comes with its monitoring operations: InstallDanteControl takes it.
    CASSERT(link != DANTE_CONTROL_LINK);
    if (link >= 0 && link < LINK_NUMBER && link != DANTE_CONTROL_LINK)
        g_links[link].store(control, std::memory_order_release);
}

void KivonLinkDirectory::InstallDanteControl(KivonDanteControlInterface* dante)
{
    g_dante_control.store(dante, std::memory_order_release);
    g_links[DANTE_CONTROL_LINK].store(dante, std::memory_order_release);
}

void KivonLinkDirectory::Clear()
{
    for (auto& link : g_links)
        link.store(nullptr, std::memory_order_release);
    g_dante_control.store(nullptr, std::memory_order_release);
}

void KivonLinkDirectory::InstallResponseWakeUp(RESPONSE_WAKE_UP wake_up)
{
    g_response_wake_up.store(wake_up, std::memory_order_release);
}

void KivonLinkDirectory::WakeUpResponses()
{
    if (const RESPONSE_WAKE_UP wake_up = g_response_wake_up.load(std::memory_order_acquire))
        wake_up();
}

ControlInterface* KivonLinkDirectory::Get(LINK link)
{
    if (link < 0 || link >= LINK_NUMBER)
        return nullptr;
    return g_links[link].load(std::memory_order_acquire);
}

KivonDanteControlInterface* KivonLinkDirectory::GetDanteControl()
{
    return g_dante_control.load(std::memory_order_acquire);
}

ControlInterface* KivonLinkDirectory::ForControlType(DeviceInfoBase::TYPE type)
{
    switch (type)
    {
    case DeviceInfoBase::KIVON_USB_CONTROL: return Get(USB_CONTROL_LINK);
    case DeviceInfoBase::KIVON_ETH_CONTROL: return Get(ETH_CONTROL_LINK);
    case DeviceInfoBase::KIVON_DANTE_CONTROL: return Get(DANTE_CONTROL_LINK);
    default: return nullptr;
    }
}
