#pragma once

#include "synoptic_items/model/LogicalGroupageModel.h"

#include <QList>

// The groups a device item belongs to, recorded from the item's side so that it can answer
// without searching every group. Written only by the logical groups controller. Event-loop
// thread only. Every operation takes the group type first; a type of GROUPAGE_MAX or more (or
// below 0) is reported and answered with false, 0 or nothing.
class CLogicalGroupageController
{
public:
    virtual ~CLogicalGroupageController() = default;

    int GetGroupageNumbers(GROUPAGE_ITEM_TYPE type) const;
    bool GetGroupageUIDs(GROUPAGE_ITEM_TYPE type, QList<int>& uids) const;
    // Appends, in ascending order, every group holding the channel; the list is not emptied first.
    bool GetGroupageChannelUIDs(GROUPAGE_ITEM_TYPE type, QList<int>& uids, int channel_block_id) const;
    bool JoinToGroupageUID(GROUPAGE_ITEM_TYPE type, int uid);
    bool JoinChannelToGroupageUID(GROUPAGE_ITEM_TYPE type, int uid, QList<int> channels);
    bool LeaveToGroupageUID(GROUPAGE_ITEM_TYPE type, int uid);
    bool LeaveChannelToGroupageUID(GROUPAGE_ITEM_TYPE type, int uid, QList<int> channels);
    bool FindGroupageUID(GROUPAGE_ITEM_TYPE type, int uid) const;
    bool FindChannelToGroupageUID(GROUPAGE_ITEM_TYPE type, int uid, QList<int> channels) const;

private:
    static bool ValidType(GROUPAGE_ITEM_TYPE type);
    // A channel reported as -1 or as already present is not appended.
    void AddChannels(GROUPAGE_ITEM_TYPE type, int uid, const QList<int>& channels);
    void RemoveChannels(GROUPAGE_ITEM_TYPE type, int uid, const QList<int>& channels);

    CLogicalGroupageModel _Model;
};
