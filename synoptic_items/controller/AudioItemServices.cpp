#include "synoptic_items/controller/AudioItemServices.h"

#include <atomic>

namespace
{
std::atomic<CSpeakerGroupagesInterface*> g_groupages{nullptr};
}

void AudioItemServices::RegisterSoloManagement(CSoloManagementInterface* service)
{
    CSoloManagementStatusInterface::Register(service);
}

CSoloManagementInterface* AudioItemServices::GetSoloManagement()
{
    return CSoloManagementStatusInterface::Registered();
}

void AudioItemServices::RegisterSpeakerGroupages(CSpeakerGroupagesInterface* service)
{
    g_groupages.store(service);
}

CSpeakerGroupagesInterface* AudioItemServices::GetSpeakerGroupages()
{
    return g_groupages.load();
}
