#include "kivon/ControlInterface.h"

std::list<uint32_t> ControlInterface::ChannelStatusList(uint16_t registering_status, unsigned long subnets)
{
    // Sixteen bits hold eight subnets.
    const unsigned long count = subnets < 8 ? subnets : 8;
    std::list<uint32_t> states;
    for (unsigned long subnet = 0; subnet < count; ++subnet)
        states.push_back((registering_status >> (2 * subnet)) & 0x3u);
    return states;
}

void ControlInterface::RegisterMetaTypes()
{
    qRegisterMetaType<ControlInterface::STATUS>("ControlInterface::STATUS");
    qRegisterMetaType<ControlInterface::CONTROL_DEVICE_KIVON_SYNOPTIC_ITEM_STATUS>(
        "ControlInterface::CONTROL_DEVICE_KIVON_SYNOPTIC_ITEM_STATUS");
}
