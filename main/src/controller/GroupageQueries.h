#pragma once

#include "items/model/SynopticItemTypes.h"

#include <QColor>
#include <QList>
#include <QMap>

// The look of one logical group as its members' views draw it.
class CGroupagePropertyController
{
public:
    explicit CGroupagePropertyController(const QColor& color = QColor()) : _Color(color) {}
    QColor GetColor() const { return _Color; }
    void SetColor(const QColor& color) { _Color = color; }

private:
    QColor _Color;
};

// What the group editors know of the groups: which groups hold an item, their members, their
// colours and what they add to a member's gain and delay. The groups controller answers through
// the one that is set and "no group" while none is.
class CGroupageTableInterface
{
public:
    virtual ~CGroupageTableInterface() = default;
    virtual bool GetGroupageUID(SYNOPTIC_ITEM_UID item_uid, QList<GROUPAGE_ITEM_UID>& groupage_uids,
                                GROUPAGE_ITEM_TYPE type) const = 0;
    virtual CGroupagePropertyController* GetGroupagePropertyController(GROUPAGE_ITEM_TYPE type,
                                                                       GROUPAGE_ITEM_UID groupage_uid) const = 0;
    virtual bool GetItemUIDs(GROUPAGE_ITEM_UID groupage_uid, GROUPAGE_ITEM_TYPE type,
                             QList<SYNOPTIC_ITEM_UID>& item_uids) const = 0;
    virtual bool GetItemUIDs(GROUPAGE_ITEM_UID groupage_uid, GROUPAGE_ITEM_TYPE type,
                             QMap<SYNOPTIC_ITEM_UID, QList<int>>& item_uid_map) const = 0;
    virtual void GetGroupagesKey(QList<GROUPAGE_ITEM_UID>& keys, GROUPAGE_ITEM_TYPE type,
                                 bool outside_arcs_only) const = 0;
    virtual double GetGroupageMinGain(GROUPAGE_ITEM_UID groupage_uid, GROUPAGE_ITEM_TYPE type) const = 0;
    virtual double GetSynopticItemTotalGain(SYNOPTIC_ITEM_UID item_uid, GROUPAGE_ITEM_TYPE type) const = 0;
    virtual double GetSynopticItemTotalDelay(SYNOPTIC_ITEM_UID item_uid, GROUPAGE_ITEM_TYPE type) const = 0;
};
