#include "synoptic_items/controller/ControlItemServices.h"

#include <atomic>

namespace
{
std::atomic<CControlTimersInterface*> timers{nullptr};
std::atomic<CControlCloudSiteInterface*> cloud_site{nullptr};
}

void ControlItemServices::RegisterTimers(CControlTimersInterface* service)
{
    timers.store(service);
}

CControlTimersInterface* ControlItemServices::GetTimers()
{
    return timers.load();
}

void ControlItemServices::RegisterCloudSite(CControlCloudSiteInterface* service)
{
    cloud_site.store(service);
}

CControlCloudSiteInterface* ControlItemServices::GetCloudSite()
{
    return cloud_site.load();
}
