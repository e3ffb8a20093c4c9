#pragma once

// The control nodes of the matching topologies: a network control unit with its devices by
// sub-net and slave (its warehouse in sub-net 8), and the Dante control with its devices (its
// warehouse in sub-net 10). Event-loop thread; no locks.

#include "kivon/KivonControlCommunication.h"
#include "main/src/controller/ItemDataController.h"

#include <QHash>
#include <QList>
#include <QMap>

#include <functional>

using KIVON_DEVICE_ITEM_DATA = QSharedPointer<CItemDataKivonDeviceController>;
using ITEM_DATA_SLAVE_MAP = QMap<unsigned long, KIVON_DEVICE_ITEM_DATA>;
using ITEM_DATA_SUBNET_MAP = QMap<unsigned long, ITEM_DATA_SLAVE_MAP>;

enum MATCHING_ITEMS_TOPOLOGY : int32_t
{
    SOFTWARE_TOPOLOGY = 0,
    DETECTED_TOPOLOGY = 1,
    MAX_TOPOLOGY = 2
};

enum DROP_MODE_ACTION : int32_t
{
    INSERT_DROP_MODE = 0,
    REPLACE_DROP_MODE = 1
};

class CItemDataBaseControlController : public CItemDataBaseController
{
public:
    enum ITEM_MODE : int32_t
    {
        ROUTING_ITEM_MODE = 0,
        NFC_ITEM_MODE = 1,
        IR_ITEM_MODE = 2
    };

    using CItemDataBaseController::CItemDataBaseController;

    // ---- status over the children
    bool IsMatched(bool children) override;
    bool GetDataChangedStatus(bool children) override;
    bool IsCommandPending() override;
    bool ManageResponseChanged(ResponseInterface::RESPONSE response, unsigned long response_length) override;
    int AbandonPendingCommands() override;
    void ResetAllMatchedUidsChilds();

    // ---- membership and lookups
    void Clear();
    ITEM_DATA_SLAVE_MAP GetItemsBySubnetId(unsigned long subnet_id) const;
    QList<unsigned long> GetSubnetIdKeys() const { return _Subnet_Devices.keys(); }
    // Every child: sub-nets ascending, slaves ascending, the warehouse included.
    QList<KIVON_DEVICE_ITEM_DATA> GetKivonDevices() const;
    KIVON_DEVICE_ITEM_DATA FindKivonItemDeviceByRouting(unsigned long subnet_id, unsigned long slave_id) const;
    KIVON_DEVICE_ITEM_DATA GetKivonDeviceByUid(unsigned long uid) const;
    QList<KIVON_DEVICE_ITEM_DATA> GetKivonDeviceByUids(const QList<unsigned long>& uids) const;
    QList<KIVON_DEVICE_ITEM_DATA> GetWareHouse() const;
    void SaveInternalCrc();
    virtual unsigned long WarehouseSubnetId() const = 0;

    // ---- arrangements for the matching views
    ITEM_DATA_SUBNET_MAP GetKivonDeviceByItemMode(ITEM_MODE mode);
    virtual void GetSynopticItemsControllerByRouting(ITEM_DATA_SUBNET_MAP& result) = 0;
    virtual void GetSynopticItemsControllerByNfc(ITEM_DATA_SUBNET_MAP& result) = 0;
    virtual void GetSynopticItemsControllerByIR(ITEM_DATA_SUBNET_MAP& result) = 0;
    void GroupByNfcAlgorithm(const QList<KIVON_DEVICE_ITEM_DATA>& devices, ITEM_DATA_SUBNET_MAP& result);
    void GroupByIRAlgorithm(const QList<KIVON_DEVICE_ITEM_DATA>& devices, ITEM_DATA_SUBNET_MAP& result);
    KIVON_DEVICE_ITEM_DATA GetNfcPairedDevice(const QHash<QString, KIVON_DEVICE_ITEM_DATA>& transceivers,
                                              const KIVON_DEVICE_ITEM_DATA& device, int block_id) const;
    void GetFindDownIRValid(const QString& mcu_id, QList<QString>& column,
                            const QList<KIVON_DEVICE_ITEM_DATA>& devices) const;
    KIVON_DEVICE_ITEM_DATA GetItemByMCU(const QString& mcu_id, const QList<KIVON_DEVICE_ITEM_DATA>& devices) const;
    QList<QString> GetRightColumn(const QString& mcu_id, const QMap<int, QList<QString>>& columns) const;

    // ---- drag-and-drop edits; this control is the target and belongs to the project
    void ReplaceUids(MATCHING_ITEMS_TOPOLOGY source_topology,
                     const QSharedPointer<CItemDataBaseControlController>& kivon_control_from,
                     const QList<unsigned long>& items_from, DROP_MODE_ACTION mode, unsigned long drop_subnet_id,
                     unsigned long drop_slave_id);
    void MoveItem(CItemDataBaseControlController* kivon_control_from, const KIVON_DEVICE_ITEM_DATA& item,
                  CItemDataBaseControlController* kivon_control_to, unsigned long subnet_id, unsigned long slave_id,
                  DROP_MODE_ACTION mode);
    void MoveItemToWarehouse(const KIVON_DEVICE_ITEM_DATA& item);
    KIVON_DEVICE_ITEM_DATA RemoveUid(const unsigned long& uid);
    void ExchangeRouting(const KIVON_DEVICE_ITEM_DATA& item_1, const KIVON_DEVICE_ITEM_DATA& item_2);
    void RecalcRouting();
    // Positions: sub-nets 0..LastPositionSubnet, slaves up to LastPositionSlave.
    virtual unsigned long LastPositionSubnet() const = 0;
    virtual unsigned long LastPositionSlave() const = 0;
    virtual unsigned long FirstSlave() const = 0;

    // ---- identifier lists, in routing order
    QList<KIVON_DEVICE_ITEM_DATA> GetUidsWithRoutingInformation(const QList<unsigned long>& uids) const;
    QList<KIVON_DEVICE_ITEM_DATA> GetUids(const QList<unsigned long>& uids) const;
    QList<int> GetSynopticItemUids() const;
    QList<int> GetLogicIDs() const;
    QList<QString> GetMCUUIds() const;
    unsigned int GetMaximumChannelIndex() const;

protected:
    // The connection status of each matched child from its detected counterpart (none: skipped).
    bool
    CopyChildrenConnection(const std::function<KIVON_DEVICE_ITEM_DATA(const KIVON_DEVICE_ITEM_DATA&)>& counterpart_of,
                           bool dissolve);
    // Children copied one by one as new nodes (same routing, identity and match).
    void CopyChildrenFrom(const CItemDataBaseControlController& from);
    // A new child on the model at (s, l); a taken slave renumbers the sub-net from first_slave.
    KIVON_DEVICE_ITEM_DATA PlaceChild(unsigned long subnet_id, unsigned long slave_id, MODEL model,
                                      unsigned long first_slave);

    ITEM_DATA_SUBNET_MAP _Subnet_Devices;
};

class CItemDataKivonControlController : public CItemDataBaseControlController
{
public:
    static constexpr unsigned long KIVON_WAREHOUSE_SUBNET_ID = 8;
    enum FIND_ITEM_MODE : int32_t
    {
        ROUTING_FIND_MODE = 0,
        MCU_ID_FIND_MODE = 1,
        LOGIC_ID_FIND_MODE = 2
    };

    explicit CItemDataKivonControlController(MODEL model = MODEL());
    CItemDataKivonControlController& operator=(const CItemDataKivonControlController& from);

    ITEM_DATA_TYPE GetType() const override { return ITEM_DATA_TYPE::KIVON_CONTROL_ITEM; }
    unsigned long WarehouseSubnetId() const override { return KIVON_WAREHOUSE_SUBNET_ID; }
    unsigned long LastPositionSubnet() const override { return 7; }
    unsigned long LastPositionSlave() const override { return 32; }
    unsigned long FirstSlave() const override { return 1; }
    void ExchangeRoutingKivonDevice(const KIVON_DEVICE_ITEM_DATA& item_1, const KIVON_DEVICE_ITEM_DATA& item_2)
    {
        ExchangeRouting(item_1, item_2);
    }
    void SaveToJSon(QJsonObject& json, bool children) override;
    QString DumpInformation() override;
    void SetMatchedItemUid(ITEM_DATA_UID uid) override;
    void SetCommunicationUid(unsigned long uid) override;
    void SetConnectedStatus(ITEM_DATA_CONNECTION_STATUS status) override;
    bool IsMatchingInProgress(bool children) override;
    void RefreshChildsMatch(QSharedPointer<CItemDataBaseController> to) override;
    bool RefreshChildsConnection(QSharedPointer<CItemDataBaseController> to, bool dissolve) override;
    void SetMatchingInProgress(bool value, bool children) override;
    ITEM_DATA_CONNECTION_STATUS GetConnectedStatus(bool children) override;
    void GetSynopticItemsControllerByRouting(ITEM_DATA_SUBNET_MAP& result) override;
    void GetSynopticItemsControllerByNfc(ITEM_DATA_SUBNET_MAP& result) override;
    void GetSynopticItemsControllerByIR(ITEM_DATA_SUBNET_MAP& result) override;

    int GetNumDevice() const;
    bool CheckIpAddress(QString address) const;
    KIVON_DEVICE_ITEM_DATA AddKivonDevice(unsigned long subnet_id, unsigned long slave_id, MODEL model);
    void CopyKivonDevices(QSharedPointer<CItemDataBaseController> from);
    KIVON_DEVICE_ITEM_DATA FindKivonItemDevice(SYNOPTIC_ITEM_PRODUCT product, unsigned long subnet_id,
                                               unsigned long slave_id, int logic_id, const QString& mcu_id,
                                               FIND_ITEM_MODE* mode, QList<KIVON_DEVICE_ITEM_DATA>* candidates) const;
    KIVON_DEVICE_ITEM_DATA GetKivonItemDeviceByUID(unsigned long uid) const;
};

class CItemDataDanteControlController : public CItemDataBaseControlController
{
public:
    static constexpr unsigned long DANTE_WAREHOUSE_SUBNET_ID = 10;

    explicit CItemDataDanteControlController(MODEL model = MODEL());
    ~CItemDataDanteControlController() override;
    CItemDataDanteControlController& operator=(const CItemDataDanteControlController& from);

    ITEM_DATA_TYPE GetType() const override { return ITEM_DATA_TYPE::DANTE_CONTROL_ITEM; }
    unsigned long WarehouseSubnetId() const override { return DANTE_WAREHOUSE_SUBNET_ID; }
    unsigned long LastPositionSubnet() const override { return 9; }
    unsigned long LastPositionSlave() const override { return 10; }
    unsigned long FirstSlave() const override { return 0; }
    void ExchangeRoutingDanteDevice(const KIVON_DEVICE_ITEM_DATA& item_1, const KIVON_DEVICE_ITEM_DATA& item_2)
    {
        ExchangeRouting(item_1, item_2);
    }
    void RefreshChildsMatch(QSharedPointer<CItemDataBaseController> to) override;
    bool RefreshChildsConnection(QSharedPointer<CItemDataBaseController> to, bool dissolve) override;
    void GetSynopticItemsControllerByRouting(ITEM_DATA_SUBNET_MAP& result) override;
    void GetSynopticItemsControllerByNfc(ITEM_DATA_SUBNET_MAP& result) override;
    void GetSynopticItemsControllerByIR(ITEM_DATA_SUBNET_MAP& result) override;

    KIVON_DEVICE_ITEM_DATA AddKivonDevice(MODEL data);
    KIVON_DEVICE_ITEM_DATA InsertKivonDevice(unsigned long subnet_id, unsigned long slave_id, MODEL model);
    void CopyKivonDevices(QSharedPointer<CItemDataBaseController> from);
    KIVON_DEVICE_ITEM_DATA FindKivonItemDevice(SYNOPTIC_ITEM_PRODUCT product, const QString& ip_address, int logic_id,
                                               const QString& mcu_id) const;
    // Asks the Dante control to go on line when its link says it is off line.
    void GoOnline();

    // ---- routing check after the detected devices reported their routing
    void ValidateID();
    bool CheckValidRouting() const;
    ITEM_DATA_SUBNET_MAP ReorderItemsRouting(const QList<KIVON_DEVICE_ITEM_DATA>& devices) const;

private:
    KivonControlCommunication _Control_Communication;
};
