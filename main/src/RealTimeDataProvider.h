#pragma once

#include <QList>
#include <QSharedPointer>

// What the real-time refresh task needs of a communicating device item: take over its device's
// latest status. Runs on the refresh thread; the item guards what it shares with its own lock.
class CRealTimeItem
{
public:
    virtual void UpdateRealTimeData() = 0;

protected:
    ~CRealTimeItem() = default;
};

// What the refresh task needs of the logical groups after each cycle.
class CRealTimeGroups
{
public:
    virtual void ManageUpdateRealTimeData() = 0;

protected:
    ~CRealTimeGroups() = default;
};

// Where the refresh task takes its items and groups from when its thread starts: the project
// registry implements it.
class CRealTimeDataProvider
{
public:
    typedef QList<QSharedPointer<CRealTimeItem>> ITEM_LIST;

    // Every communicating device item, in registry order.
    virtual ITEM_LIST GetRealTimeItems() = 0;
    // The logical groups, alive until the process ends; nullptr when there are none.
    virtual CRealTimeGroups* GetRealTimeGroups() = 0;

protected:
    ~CRealTimeDataProvider() = default;
};
