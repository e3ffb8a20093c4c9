#pragma once

#include "main/src/controller/GroupageQueries.h"

#include <QHash>
#include <QList>
#include <QMap>

#include <map>
#include <memory>
#include <utility>

namespace vktest
{
// A small table of logical groups that answers the groups controller's queries the way the
// group editors will: groups by kind and uid with their colour, members, minimum gain and what
// they add to a member's gain and delay.
class CGroupTableDouble : public CGroupageTableInterface
{
public:
    struct GROUP
    {
        GROUPAGE_ITEM_TYPE type;
        GROUPAGE_ITEM_UID uid;
        QColor color;
        QList<SYNOPTIC_ITEM_UID> members;
        double min_gain = 0.0;
        double gain = 0.0;
        double delay = 0.0;
    };

    void Add(const GROUP& group)
    {
        const auto key = std::make_pair(group.type, group.uid);
        _Properties[key] = std::make_unique<CGroupagePropertyController>(group.color);
        _Groups[key] = group;
        _Order.append(key);
    }

    bool GetGroupageUID(SYNOPTIC_ITEM_UID item_uid, QList<GROUPAGE_ITEM_UID>& groupage_uids,
                        GROUPAGE_ITEM_TYPE type) const override
    {
        for (const auto& key : _Order)
            if (key.first == type && _Groups.at(key).members.contains(item_uid))
                groupage_uids.append(key.second);
        return !groupage_uids.isEmpty();
    }
    CGroupagePropertyController* GetGroupagePropertyController(GROUPAGE_ITEM_TYPE type,
                                                               GROUPAGE_ITEM_UID groupage_uid) const override
    {
        const auto it = _Properties.find(std::make_pair(type, groupage_uid));
        return it == _Properties.end() ? nullptr : it->second.get();
    }
    bool GetItemUIDs(GROUPAGE_ITEM_UID groupage_uid, GROUPAGE_ITEM_TYPE type,
                     QList<SYNOPTIC_ITEM_UID>& item_uids) const override
    {
        const auto it = _Groups.find(std::make_pair(type, groupage_uid));
        if (it == _Groups.end())
            return false;
        item_uids = it->second.members;
        return true;
    }
    bool GetItemUIDs(GROUPAGE_ITEM_UID groupage_uid, GROUPAGE_ITEM_TYPE type,
                     QMap<SYNOPTIC_ITEM_UID, QList<int>>& item_uid_map) const override
    {
        const auto it = _Groups.find(std::make_pair(type, groupage_uid));
        if (it == _Groups.end())
            return false;
        for (SYNOPTIC_ITEM_UID member : it->second.members)
            item_uid_map.insert(member, {});
        return true;
    }
    void GetGroupagesKey(QList<GROUPAGE_ITEM_UID>& keys, GROUPAGE_ITEM_TYPE type,
                         bool /*outside_arcs_only*/) const override
    {
        for (const auto& key : _Order)
            if (key.first == type)
                keys.append(key.second);
    }
    double GetGroupageMinGain(GROUPAGE_ITEM_UID groupage_uid, GROUPAGE_ITEM_TYPE type) const override
    {
        const auto it = _Groups.find(std::make_pair(type, groupage_uid));
        return it == _Groups.end() ? 0.0 : it->second.min_gain;
    }
    double GetSynopticItemTotalGain(SYNOPTIC_ITEM_UID item_uid, GROUPAGE_ITEM_TYPE type) const override
    {
        return Sum(item_uid, type, &GROUP::gain);
    }
    double GetSynopticItemTotalDelay(SYNOPTIC_ITEM_UID item_uid, GROUPAGE_ITEM_TYPE type) const override
    {
        return Sum(item_uid, type, &GROUP::delay);
    }

private:
    double Sum(SYNOPTIC_ITEM_UID item_uid, GROUPAGE_ITEM_TYPE type, double GROUP::*field) const
    {
        double total = 0.0;
        for (const auto& key : _Order)
            if (key.first == type && _Groups.at(key).members.contains(item_uid))
                total += _Groups.at(key).*field;
        return total;
    }

    std::map<std::pair<GROUPAGE_ITEM_TYPE, GROUPAGE_ITEM_UID>, GROUP> _Groups;
    std::map<std::pair<GROUPAGE_ITEM_TYPE, GROUPAGE_ITEM_UID>, std::unique_ptr<CGroupagePropertyController>>
        _Properties;
    QList<std::pair<GROUPAGE_ITEM_TYPE, GROUPAGE_ITEM_UID>> _Order;
};
}
