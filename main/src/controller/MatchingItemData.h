#pragma once

// The matching database: the project's devices and the detected devices side by side, each an
// ordered list of top-level nodes (network controls, Dante controls, USB devices), with the
// lookups, counts and pairing edits that matching and its panel use. Event-loop thread; no lock.

#include "main/src/controller/ItemDataControlController.h"

#include <QString>

#include <vector>

class CMatchignItemDataBaseInstanceTracker;

class CMatchignItemDataBase
{
public:
    explicit CMatchignItemDataBase(CMatchignItemDataBaseInstanceTracker* tracker = nullptr);
    // A deep copy: new nodes; the tracker stays this database's own, the CRC is not copied.
    CMatchignItemDataBase& operator=(const CMatchignItemDataBase& from);
    CMatchignItemDataBase(const CMatchignItemDataBase&) = delete;

    void ClearAll();
    ITEM_DATA AddKivonControl(MATCHING_ITEMS_TOPOLOGY tolopogy, CItemDataBaseController::MODEL data);
    ITEM_DATA AddUsbControl(MATCHING_ITEMS_TOPOLOGY tolopogy, CItemDataBaseController::MODEL data);
    ITEM_DATA AddDanteControl(MATCHING_ITEMS_TOPOLOGY tolopogy, CItemDataBaseController::MODEL data);

    ITEM_DATA GetDeviceByUid(MATCHING_ITEMS_TOPOLOGY topology, ITEM_DATA_UID uid,
                             MATCHING_ITEMS_TOPOLOGY* found_topology = nullptr) const;
    unsigned long GetCommunicationUid(MATCHING_ITEMS_TOPOLOGY topology, ITEM_DATA_UID uid) const;
    ITEM_DATA GetDeviceByCommUid(MATCHING_ITEMS_TOPOLOGY topology, unsigned long uid) const;
    std::vector<ITEM_DATA> GetDevicesByTopology(MATCHING_ITEMS_TOPOLOGY topology) const;
    std::vector<ITEM_DATA> GetDevicesByType(MATCHING_ITEMS_TOPOLOGY topology, ITEM_DATA_TYPE type) const;
    int NumDevice(MATCHING_ITEMS_TOPOLOGY topology) const;
    int NumDeviceByType(MATCHING_ITEMS_TOPOLOGY topology, ITEM_DATA_TYPE type) const;
    bool IsEmpty() const;
    bool IsMatched(MATCHING_ITEMS_TOPOLOGY topology) const;
    bool IsConnected(MATCHING_ITEMS_TOPOLOGY topology) const;

    void StoreCrc(MATCHING_ITEMS_TOPOLOGY topology);
    bool IsCrcNotInitialized() const { return _Crc.isEmpty(); }
    bool IsProjectChanged() const;

    ITEM_DATA FindDevice(MATCHING_ITEMS_TOPOLOGY topology, SYNOPTIC_ITEM_PRODUCT product, int device_info_type,
                         const QString& ip_address, const QString& usb_serial_number, bool unmatched_only, int logic_id,
                         const QString& mcu_id) const;
    // The control uid after the highest one defined: copies never share a control uid.
    unsigned long GetNextKivonControlUid(MATCHING_ITEMS_TOPOLOGY topology) const;
    void CopyData(MATCHING_ITEMS_TOPOLOGY from, MATCHING_ITEMS_TOPOLOGY to, ITEM_DATA_TYPE type);
    void CopyDataFromDetectedToSw(ITEM_DATA_TYPE type, ITEM_DATA_UID uid_copy_from);
    void MatchItems(ITEM_DATA_UID detected_uid, ITEM_DATA_UID software_uid);
    // Devices dropped on a project control; the uids of the controls whose views need a refresh.
    QList<ITEM_DATA_UID> MoveKivonChilds(MATCHING_ITEMS_TOPOLOGY from_topology, ITEM_DATA_UID kivon_control_uid_from,
                                         const QList<unsigned long>& items_from, MATCHING_ITEMS_TOPOLOGY to_topology,
                                         ITEM_DATA_UID kivon_control_uid_to, unsigned long drop_subnet_id,
                                         unsigned long drop_slave_id, DROP_MODE_ACTION mode);
    QList<ITEM_DATA_UID> MoveDanteChilds(MATCHING_ITEMS_TOPOLOGY from_topology, ITEM_DATA_UID kivon_control_uid_from,
                                         const QList<unsigned long>& items_from, MATCHING_ITEMS_TOPOLOGY to_topology,
                                         ITEM_DATA_UID kivon_control_uid_to, ITEM_DATA_UID drop_item_uid,
                                         unsigned long drop_subnet_id, unsigned long drop_slave_id,
                                         DROP_MODE_ACTION mode);

    void DumpInformation() const;
    void StoreInstance();

    // A new node of the source's class with the source's data (a uid of its own).
    static ITEM_DATA CopyNode(const ITEM_DATA& source);

private:
    ITEM_DATA Add(MATCHING_ITEMS_TOPOLOGY topology, ITEM_DATA node);
    QList<ITEM_DATA_UID> MoveChilds(ITEM_DATA_TYPE type, MATCHING_ITEMS_TOPOLOGY from_topology,
                                    ITEM_DATA_UID kivon_control_uid_from, const QList<unsigned long>& items_from,
                                    MATCHING_ITEMS_TOPOLOGY to_topology, ITEM_DATA_UID kivon_control_uid_to,
                                    unsigned long drop_subnet_id, unsigned long drop_slave_id, DROP_MODE_ACTION mode);
    void RefreshPairing(const QSharedPointer<CItemDataBaseControlController>& control, ITEM_DATA_TYPE type);

    std::vector<ITEM_DATA> _Items[MAX_TOPOLOGY];
    CMatchignItemDataBaseInstanceTracker* const _Tracker;
    QString _Crc;
};

// Owns the matching controller's database. Its snapshot history is kept for an undo that the
// application does not offer; nothing fills it but StoreInstance.
class CMatchignItemDataBaseInstanceTracker
{
public:
    CMatchignItemDataBaseInstanceTracker();
    CMatchignItemDataBase* DataBase() { return &_Data_Base; }
    void Clear();
    void StoreInstance();
    void Undo();
    void Redo();
    int HistorySize() const { return static_cast<int>(_History.size()); }

private:
    CMatchignItemDataBase _Data_Base;
    int _Index = -1;
    std::vector<std::unique_ptr<CMatchignItemDataBase>> _History;
};
