#include "synoptic_items/model/CommDeviceSynopticItemModel.h"

#include "common/utils/DbgAssert.h"

void CControlCommDeviceSynopticItemModel::AllocateChnsInfo(int count)
{
    if (count <= 0)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "count > 0");
        _Channels_Info.clear();
        return;
    }
    _Channels_Info.assign(static_cast<size_t>(count), CHANNEL_INFO());
}

void CControlCommDeviceSynopticItemModel::ClearChnsInfo()
{
    for (CHANNEL_INFO& info : _Channels_Info)
        info = CHANNEL_INFO();
}

bool CControlCommDeviceSynopticItemModel::IndexInRange(int channel_index) const
{
    if (channel_index < 0 || channel_index >= GetChannelsNumber())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "channel_index < GetChannelsNumber()");
        return false;
    }
    return true;
}

void CControlCommDeviceSynopticItemModel::SetChannelInfo(const CHANNEL_INFO& info, int channel_index)
{
    if (IndexInRange(channel_index))
        _Channels_Info[static_cast<size_t>(channel_index)] = info;
}

CControlCommDeviceSynopticItemModel::CHANNEL_INFO
CControlCommDeviceSynopticItemModel::GetChannelInfo(int channel_index) const
{
    if (!IndexInRange(channel_index))
        return CHANNEL_INFO();
    return _Channels_Info[static_cast<size_t>(channel_index)];
}
