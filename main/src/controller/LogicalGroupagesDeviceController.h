#pragma once

#include "device_data_object/model/DataObjectTypes.h"
#include "items/model/SynopticItemTypes.h"
#include "main/src/controller/GroupageQueries.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>

// The logical groups and arc arrays of the project, as the project registry drives them: it
// announces every item that joins or leaves the project, empties the groups with the project and
// has them write and read their part of the project file ("groupages_cfg"). Until the group
// editors exist the groups are kept as the file describes them: their objects travel through
// load and save unchanged, except that an item that leaves the project leaves every group, and a
// group member that the project does not hold is dropped on read. Event-loop thread.
class CLogicalGroupagesDeviceController : public QObject
{
    Q_OBJECT

public:
    // 1: ready.
    int Initialize();
    void Clear();
    void AddUID(SYNOPTIC_ITEM_UID uid);
    void RemoveUID(SYNOPTIC_ITEM_UID uid);
    // Adds "groupages_cfg" to the project object.
    void SaveData(QJsonObject& project) const;
    // Reads "groupages_cfg" of the project object; items must have been announced first.
    void ReadData(const QJsonObject& project);

    int GetGroupCount(GROUPAGE_ITEM_TYPE type) const;
    // Uids of one group of a kind, in file order; empty for a group that does not exist.
    QList<SYNOPTIC_ITEM_UID> GetGroupMemberUIDs(GROUPAGE_ITEM_TYPE type, int index) const;
    bool HasUID(SYNOPTIC_ITEM_UID uid) const { return _Uids.contains(uid); }
    // Members of the last file read that named no item of the project.
    int GetDroppedMemberCount() const { return _Dropped_Members; }

    // After each cycle of the real-time refresh.
    void ManageUpdateRealTimeData() { emit UpdateRealTimeData(); }

    // ---- the groups' answers to the views: "no group" until a table is set (null withdraws it)
    void SetGroupTable(const CGroupageTableInterface* table) { _Table = table; }
    bool GetGroupageUID(SYNOPTIC_ITEM_UID item_uid, QList<GROUPAGE_ITEM_UID>& groupage_uids,
                        GROUPAGE_ITEM_TYPE type) const;
    // Null when there is no such group.
    CGroupagePropertyController* GetGroupagePropertyController(GROUPAGE_ITEM_TYPE type,
                                                               GROUPAGE_ITEM_UID groupage_uid) const;
    bool GetItemUIDs(GROUPAGE_ITEM_UID groupage_uid, GROUPAGE_ITEM_TYPE type,
                     QList<SYNOPTIC_ITEM_UID>& item_uids) const;
    bool GetItemUIDs(GROUPAGE_ITEM_UID groupage_uid, GROUPAGE_ITEM_TYPE type,
                     QMap<SYNOPTIC_ITEM_UID, QList<int>>& item_uid_map) const;
    void GetGroupagesKey(QList<GROUPAGE_ITEM_UID>& keys, GROUPAGE_ITEM_TYPE type, bool outside_arcs_only) const;
    double GetGroupageMinGain(GROUPAGE_ITEM_UID groupage_uid, GROUPAGE_ITEM_TYPE type) const;
    double GetSynopticItemTotalGain(SYNOPTIC_ITEM_UID item_uid, GROUPAGE_ITEM_TYPE type) const;
    double GetSynopticItemTotalDelay(SYNOPTIC_ITEM_UID item_uid, GROUPAGE_ITEM_TYPE type) const;

signals:
    void UpdateRealTimeData();
    // A parameter of a group changed.
    void UpdateGroupData(GROUPAGE_ITEM_TYPE type, GROUPAGE_ITEM_UID groupage_uid, OBJECT_TYPE_ID object_id);
    // A group was created, changed its members or was removed.
    void GroupOperationChanged(GROUPAGE_ITEM_TYPE type, GROUPAGE_ITEM_UID groupage_uid);

private:
    static const char* ArrayKey(GROUPAGE_ITEM_TYPE type);
    // Member uids of one group object: item uids, or the keys of the amplifier-channel entries.
    static QList<SYNOPTIC_ITEM_UID> MemberUIDs(const QJsonObject& group, GROUPAGE_ITEM_TYPE type);
    // The group without the members the predicate refuses; counts what it removed.
    template <class KEEP>
    static QJsonObject FilterMembers(const QJsonObject& group, GROUPAGE_ITEM_TYPE type, KEEP keep, int* removed);

    QSet<SYNOPTIC_ITEM_UID> _Uids;
    QJsonArray _Groups[GROUPAGE_MAX];
    QJsonObject _Scene_Info;
    int _Dropped_Members = 0;
    bool _Initialized = false;
    const CGroupageTableInterface* _Table = nullptr;
};

// The solo of devices within the groups; the registry initialises it with itself.
class CDeviceSynopticItemsSoloManagementController : public QObject
{
    Q_OBJECT

public:
    void Initialize() { _Initialized = true; }
    bool IsInitialized() const { return _Initialized; }

private:
    bool _Initialized = false;
};
