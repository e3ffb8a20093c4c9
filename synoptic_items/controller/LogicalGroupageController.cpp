#include "synoptic_items/controller/LogicalGroupageController.h"

#include "common/utils/DbgAssert.h"
#include "device_data_object/model/DataObjectTypes.h"

bool CLogicalGroupageController::ValidType(GROUPAGE_ITEM_TYPE type)
{
    if (type < AUDIO_SPEAKER_GROUPAGE || type >= GROUPAGE_MAX)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "type < GROUPAGE_ITEM_TYPE::GROUPAGE_MAX");
        return false;
    }
    return true;
}

int CLogicalGroupageController::GetGroupageNumbers(GROUPAGE_ITEM_TYPE type) const
{
    return ValidType(type) ? _Model.GetGroupageNumbers(type) : 0;
}

bool CLogicalGroupageController::GetGroupageUIDs(GROUPAGE_ITEM_TYPE type, QList<int>& uids) const
{
    if (!ValidType(type))
        return false;
    uids = _Model.GetGroupageUIDs(type);
    return !uids.isEmpty();
}

bool CLogicalGroupageController::GetGroupageChannelUIDs(GROUPAGE_ITEM_TYPE type, QList<int>& uids,
                                                        int channel_block_id) const
{
    if (!ValidType(type))
        return false;
    const QMap<int, LOGICAL_GROUPAGE_DATA>& groupages = _Model.GetGroupages(type);
    for (auto it = groupages.constBegin(); it != groupages.constEnd(); ++it)
    {
        if (it.value().channel_block_id.contains(channel_block_id))
            uids.append(it.key());
    }
    return !uids.isEmpty();
}

bool CLogicalGroupageController::JoinToGroupageUID(GROUPAGE_ITEM_TYPE type, int uid)
{
    if (!ValidType(type) || _Model.FindGroupageUID(type, uid))
        return false;
    _Model.SetGroupageData(type, uid, LOGICAL_GROUPAGE_DATA());
    return true;
}

bool CLogicalGroupageController::JoinChannelToGroupageUID(GROUPAGE_ITEM_TYPE type, int uid, QList<int> channels)
{
    if (!ValidType(type))
        return false;
    if (FindChannelToGroupageUID(type, uid, channels))
        return false;
    AddChannels(type, uid, channels);
    return true;
}

bool CLogicalGroupageController::LeaveToGroupageUID(GROUPAGE_ITEM_TYPE type, int uid)
{
    return ValidType(type) && _Model.RemoveGroupage(type, uid);
}

bool CLogicalGroupageController::LeaveChannelToGroupageUID(GROUPAGE_ITEM_TYPE type, int uid, QList<int> channels)
{
    if (!ValidType(type))
        return false;
    RemoveChannels(type, uid, channels);
    return true;
}

bool CLogicalGroupageController::FindGroupageUID(GROUPAGE_ITEM_TYPE type, int uid) const
{
    return ValidType(type) && _Model.FindGroupageUID(type, uid);
}

bool CLogicalGroupageController::FindChannelToGroupageUID(GROUPAGE_ITEM_TYPE type, int uid, QList<int> channels) const
{
    if (!ValidType(type))
        return false;
    if (channels.isEmpty())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "list_channel_idx.count() > 0");
        return false;
    }
    if (!_Model.FindGroupageUID(type, uid))
        return false;
    const LOGICAL_GROUPAGE_DATA data = _Model.GetGroupageData(type, uid);
    for (int channel_idx : channels)
    {
        if (channel_idx == INVALID_BLOCK_ID)
        {
            CASSERT_REPORT(__FILE__, __LINE__, "channel_idx != INVALID_BLOCK_ID");
            return false;
        }
        if (!data.channel_block_id.contains(channel_idx))
            return false;
    }
    return true;
}

void CLogicalGroupageController::AddChannels(GROUPAGE_ITEM_TYPE type, int uid, const QList<int>& channels)
{
    if (channels.isEmpty())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "list_channel_idx.count() > 0");
        return;
    }
    LOGICAL_GROUPAGE_DATA data = _Model.GetGroupageData(type, uid);
    for (int channel_idx : channels)
    {
        if (channel_idx == INVALID_BLOCK_ID)
        {
            CASSERT_REPORT(__FILE__, __LINE__, "channel_idx != INVALID_BLOCK_ID");
            continue;
        }
        if (data.channel_block_id.indexOf(channel_idx) != -1)
        {
            CASSERT_REPORT(__FILE__, __LINE__, "data.channel_block_id.indexOf(channel_idx) == -1");
            continue;
        }
        data.channel_block_id.append(channel_idx);
        _Model.SetGroupageData(type, uid, data);
    }
}

void CLogicalGroupageController::RemoveChannels(GROUPAGE_ITEM_TYPE type, int uid, const QList<int>& channels)
{
    if (channels.isEmpty())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "list_channel_idx.count() > 0");
        return;
    }
    LOGICAL_GROUPAGE_DATA data = _Model.GetGroupageData(type, uid);
    for (int channel_idx : channels)
    {
        if (channel_idx == INVALID_BLOCK_ID)
        {
            CASSERT_REPORT(__FILE__, __LINE__, "channel_idx != INVALID_BLOCK_ID");
            continue;
        }
        if (data.channel_block_id.indexOf(channel_idx) == -1)
        {
            CASSERT_REPORT(__FILE__, __LINE__, "data.channel_block_id.indexOf(channel_idx) != -1");
            continue;
        }
        data.channel_block_id.removeOne(channel_idx);
        if (!data.channel_block_id.isEmpty())
            _Model.SetGroupageData(type, uid, data);
        else
            _Model.RemoveGroupage(type, uid);
    }
}
