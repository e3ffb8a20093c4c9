#pragma once

#include "items/model/SynopticItemTypes.h"

#include <QList>
#include <QMap>

#include <array>

// An item's membership of one group: the member channels, in joining order; empty when the
// item belongs as a whole (speaker groups and stacks).
struct LOGICAL_GROUPAGE_DATA
{
    QList<int> channel_block_id;
};

// The groups an item belongs to, per group type. The operations take a valid type (below
// GROUPAGE_MAX); the controller checks it.
class CLogicalGroupageModel
{
public:
    virtual ~CLogicalGroupageModel() = default;

    int GetGroupageNumbers(GROUPAGE_ITEM_TYPE type) const { return Map(type).size(); }
    QList<int> GetGroupageUIDs(GROUPAGE_ITEM_TYPE type) const { return Map(type).keys(); }
    bool FindGroupageUID(GROUPAGE_ITEM_TYPE type, int uid) const { return Map(type).contains(uid); }
    LOGICAL_GROUPAGE_DATA GetGroupageData(GROUPAGE_ITEM_TYPE type, int uid) const { return Map(type).value(uid); }
    const QMap<int, LOGICAL_GROUPAGE_DATA>& GetGroupages(GROUPAGE_ITEM_TYPE type) const { return Map(type); }
    void SetGroupageData(GROUPAGE_ITEM_TYPE type, int uid, const LOGICAL_GROUPAGE_DATA& data)
    {
        Map(type).insert(uid, data);
    }
    bool RemoveGroupage(GROUPAGE_ITEM_TYPE type, int uid) { return Map(type).remove(uid) > 0; }

private:
    QMap<int, LOGICAL_GROUPAGE_DATA>& Map(GROUPAGE_ITEM_TYPE type) { return _Groupages[static_cast<size_t>(type)]; }
    const QMap<int, LOGICAL_GROUPAGE_DATA>& Map(GROUPAGE_ITEM_TYPE type) const
    {
        return _Groupages[static_cast<size_t>(type)];
    }

    std::array<QMap<int, LOGICAL_GROUPAGE_DATA>, GROUPAGE_MAX> _Groupages;
};
