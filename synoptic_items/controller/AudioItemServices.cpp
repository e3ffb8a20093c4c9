#include "synoptic_items/controller/AudioItemServices.h"

#include <atomic>

namespace
{
std::atomic<CSoloManagementInterface*> g_solo{nullptr};
std::atomic<CSpeakerGroupagesInterface*> g_groupages{nullptr};
}

void AudioItemServices::RegisterSoloManagement(CSoloManagementInterface* service)
{
    g_solo.store(service);
}

CSoloManagementInterface* AudioItemServices::GetSoloManagement()
{
    return g_solo.load();
}

void AudioItemServices::RegisterSpeakerGroupages(CSpeakerGroupagesInterface* service)
{
    g_groupages.store(service);
}

CSpeakerGroupagesInterface* AudioItemServices::GetSpeakerGroupages()
{
    return g_groupages.load();
}
