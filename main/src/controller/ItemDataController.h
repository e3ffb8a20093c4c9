#pragma once

// The nodes of the two matching topologies (the project's devices and the detected devices): the
// base node, the device nodes with the identification exchanges they run with their device, and
// the cache of prototype items that tells a node which block of its product is which. Event-loop
// thread, except the cache, which has its own lock.

#include "device_data_object/model/DataObjectTypes.h"
#include "device_data_object/model/ObjectBlockType.h"
#include "kivon/DanteDeviceCommunication.h"
#include "kivon/KivonDeviceCommunication.h"
#include "kivon/ResponseInterface.h"
#include "main/src/model/ItemDataBaseModel.h"

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QSharedPointer>
#include <QString>

class CCommDeviceSynopticItemController;
class CSynopticItemsController;

class CItemDataBaseController
{
public:
    using MODEL = QSharedPointer<CItemDataBaseModel>;
    using UID_COMMAND_PACKET = KivonDeviceCommunication::UID_COMMAND_PACKET;
    using PROTOTYPE = QSharedPointer<CCommDeviceSynopticItemController>;
    // The device address of the identification exchanges; the items use 0, so their replies and
    // a node's never meet on one endpoint.
    static constexpr unsigned long NODE_SENDER_ID = 1;

    explicit CItemDataBaseController(MODEL model);
    virtual ~CItemDataBaseController();
    CItemDataBaseController(const CItemDataBaseController&) = delete;
    // Takes the other node's model (the model's assignment) and forgets the pending commands.
    CItemDataBaseController& operator=(const CItemDataBaseController& from);

    virtual ITEM_DATA_TYPE GetType() const = 0;
    virtual void SaveToJSon(QJsonObject& json, bool children);
    virtual QString DumpInformation();
    virtual void SetMatchedItemUid(ITEM_DATA_UID uid);
    virtual bool IsMatched(bool children);
    virtual void SetCommunicationUid(unsigned long uid);
    virtual void SetConnectedStatus(ITEM_DATA_CONNECTION_STATUS status);
    virtual bool IsMatchingInProgress(bool children);
    virtual bool GetDataChangedStatus(bool children);
    virtual void RefreshChildsMatch(QSharedPointer<CItemDataBaseController> to);
    virtual bool RefreshChildsConnection(QSharedPointer<CItemDataBaseController> to, bool dissolve);
    virtual void SetMatchingInProgress(bool value, bool children);
    virtual ITEM_DATA_CONNECTION_STATUS GetConnectedStatus(bool children);
    virtual void CopyData(MODEL data);
    virtual bool IsCommandPending();
    virtual bool ManageResponseChanged(ResponseInterface::RESPONSE response, unsigned long response_length);
    virtual void GetParametersFromDevices();
    // The identification commands still unanswered are given up: each is logged as a failure and
    // forgotten (a link that stopped answering). Returns how many were given up.
    virtual int AbandonPendingCommands();

    static ITEM_DATA_UID GetNextItemUid();

    // ---- the model's fields
    const MODEL& GetModel() const { return _Item_Data; }
    ITEM_DATA_UID GetUid() const;
    void SetUid(ITEM_DATA_UID uid);
    ITEM_DATA_UID GetMatchedItemUid() const;
    QString GetName() const;
    void SetName(QString name);
    SYNOPTIC_ITEM_PRODUCT GetProduct() const;
    void SetProduct(SYNOPTIC_ITEM_PRODUCT product);
    int GetDeviInfoType() const;
    void SetDeviInfoType(int type);
    unsigned long GetCommunicationUid() const;
    int GetSynopticItemUid() const;
    void SetSynopticItemUid(int uid);
    bool GetLockedStatus() const;
    void SetLockedStatus(bool locked);
    bool GetCollapsedStatus() const;
    void SetCollapsedStatus(bool collapsed);
    unsigned long GetProductRevision() const;
    void SetProductRevision(unsigned long revision);
    QString GetIpAddress() const;
    void SetIpAddress(const QString& address);
    QString GetMacAdress() const;
    void SetMacAdress(const QString& address);
    unsigned long GetControlUid() const;
    void SetControlUid(unsigned long control_uid);
    QString GetUSBPort() const;
    void SetUSBPort(const QString& port);
    QString GetUSBSerialNumber() const;
    void SetUSBSerialNumber(const QString& serial_number);
    int GetLogicId() const;
    void SetLogicId(const int& logic_id);
    QString GetMCUId() const;
    void SetMCUId(const QString& mcu_id);
    void ResetAdvancedMatching();
    QList<CNfcItemDataModel>& GetNfcUidValues();
    QString GetNfcUidValue(int block_id) const;
    void SetNfcUidValue(const QString& uid, int block_id);
    QList<CInfraredItemDataModel>& GetIRUidValues();
    QString GetIRUidValue(int block_id) const;
    void SetIRUidValue(const QString& uid, int block_id);
    unsigned long GetSubnetInformation() const;
    void SetSubnetInformation(unsigned long subnet_id);
    unsigned long GetSlaveInformation() const;
    void SetSlaveInformation(unsigned long slave_id);
    bool GetFlashLedStatus() const;
    void SetFlashLedStatus(bool on);
    bool GetIdentifyStatus() const;
    void SetIdentifyStatus(bool on);
    int GetSystemLockStatus() const;
    int GetSystemLockConfiguration() const;
    void SetSystemLockConfiguration(int status, int configuration);
    int GetStandbyStatus() const;
    void SetStandbyStatus(int status);
    void GetFirmwareVer(QString& name, QString& version, int& block_id) const;
    void SetFirmwareVer(const QString& name, const QString& version, int block_id);
    bool GetCoupledStatus() const;
    void SetCoupledStatus(const bool& coupled);
    int GetBlockID(ObjectBlockType::OBJ_BLOCK_TYPE_ID block_type) const;
    void SetInternalCrc(const QString& crc);
    const QString& GetInternalCrc() const { return _Internal_Crc; }
    // The digest of the node's saved form without its children.
    QString CalculateOwnCrc();

    static void LogCmdActivity(const QString& level, const QString& operation, const QString& what);

protected:
    // The constructors of the concrete nodes: a default model when none is given, then a new uid.
    void TakeModelAndNewUid(MODEL model);
    virtual KivonDeviceCommunication& Communication();
    // Which exchange a pending packet id belongs to, for the log line of an abandoned one.
    void AddPending(UID_COMMAND_PACKET packet, const char* what);
    // Removes the reply's own packet id; false when it is not one of this node's.
    bool TakePending(UID_COMMAND_PACKET packet);
    bool IsOwnResponse(const ResponseInterface::RESPONSE& response) const;
    PROTOTYPE Prototype() const;

    // ---- requests (20.102)
    void GetUIDCommand(PROTOTYPE& item_tmp, KivonDeviceCommunication& communication);
    void GetRoutingRotaryCommand(PROTOTYPE& item_tmp, KivonDeviceCommunication& communication);
    void GetNfcParametersFromDevice(PROTOTYPE& item_tmp, KivonDeviceCommunication& communication);
    void GetIRParametersFromDevice(PROTOTYPE& item_tmp, KivonDeviceCommunication& communication);
    void GetFlashLedAndIdentifyCommand(PROTOTYPE& item_tmp, KivonDeviceCommunication& communication);
    void GetSystemLockCommand(PROTOTYPE& item_tmp, KivonDeviceCommunication& communication);
    void GetCoupledCommand(PROTOTYPE& item_tmp, KivonDeviceCommunication& communication);
    void GetStandByCommand(PROTOTYPE& item_tmp, KivonDeviceCommunication& communication);
    void GetFwVersionCommand(PROTOTYPE& item_tmp, KivonDeviceCommunication& communication);
    void RequestHalvoriSetup(PROTOTYPE& item_tmp, KivonDeviceCommunication& communication);
    void GetHalvoriSetup(PROTOTYPE& item_tmp, KivonDeviceCommunication& communication);

    // ---- responses shared by both device nodes; true when the id is one of them
    bool HandleCommonResponse(const ResponseInterface::RESPONSE& response, unsigned long length);
    void ManageGetDeviceUniqueIDResponse(const ResponseInterface::RESPONSE* response, unsigned long length);
    void ManageGetLogicIdResponse(const ResponseInterface::RESPONSE* response, unsigned long length);
    void ManageGetSwitchResponse(const ResponseInterface::RESPONSE* response, unsigned long length);
    void ManageGetSystemLockResponse(const ResponseInterface::RESPONSE* response, unsigned long length);
    void ManageGetFirmwareVersionResponse(const ResponseInterface::RESPONSE* response, unsigned long length);

    MODEL _Item_Data;
    QString _Internal_Crc;
    QList<QPair<UID_COMMAND_PACKET, const char*>> _Pending_Commands;
    QMap<int, int> _Requested_Blocks;
    static ITEM_DATA_UID _Next_Uid_Available;
};

using ITEM_DATA = QSharedPointer<CItemDataBaseController>;

// A device behind a network control or a Dante control.
class CItemDataKivonDeviceController : public CItemDataBaseController
{
public:
    explicit CItemDataKivonDeviceController(MODEL model = MODEL());
    CItemDataKivonDeviceController& operator=(const CItemDataKivonDeviceController& from);

    ITEM_DATA_TYPE GetType() const override { return ITEM_DATA_TYPE::KIVON_DEVICE_ITEM; }
    bool ManageResponseChanged(ResponseInterface::RESPONSE response, unsigned long response_length) override;
    void GetParametersFromDevices() override;

    void GetCustomNameCommand(PROTOTYPE& item_tmp);
    // Reads a set-up record of the coupled loudspeaker series (at most 128 bytes).
    void SaveHalvoriSetup(const uint8_t* queue_data, const unsigned long* data_length);
    static bool IsSetupProduct(SYNOPTIC_ITEM_PRODUCT product);
    // The product of a set-up record's model code; UNDEF_PRODUCT for a code outside the table.
    static SYNOPTIC_ITEM_PRODUCT SetupModelProduct(uint8_t code);

protected:
    KivonDeviceCommunication& Communication() override { return _Communication; }

private:
    void ManageGetNfcResponse(const ResponseInterface::RESPONSE* response, unsigned long length);
    void ManageGetIRResponse(const ResponseInterface::RESPONSE* response, unsigned long length);
    void ManageGetFlashLedResponse(const ResponseInterface::RESPONSE* response, unsigned long length);
    void ManageGetIdentifyResponse(const ResponseInterface::RESPONSE* response, unsigned long length);
    void ManageGetCustomLabelResponse(const ResponseInterface::RESPONSE* response, unsigned long length);
    void ManageGetCustomNameResponse(const ResponseInterface::RESPONSE* response, unsigned long length);
    void ManageSetQueueResponse(const ResponseInterface::RESPONSE* response, unsigned long length);
    void ManageGetQueueResponse(const ResponseInterface::RESPONSE* response, unsigned long length);

    DanteDeviceCommunication _Communication;
};

// A device attached by USB.
class CItemDataUSBDeviceController : public CItemDataBaseController
{
public:
    explicit CItemDataUSBDeviceController(MODEL model = MODEL());
    CItemDataUSBDeviceController& operator=(const CItemDataUSBDeviceController& from);

    ITEM_DATA_TYPE GetType() const override { return ITEM_DATA_TYPE::USB_DEVICE_ITEM; }
    bool ManageResponseChanged(ResponseInterface::RESPONSE response, unsigned long response_length) override;
    void GetParametersFromDevices() override;

protected:
    KivonDeviceCommunication& Communication() override { return _Communication; }

private:
    KivonDeviceCommunication _Communication;
};

// The prototype items, one per product, through which nodes learn their product's block ids.
// The matching controller empties it when it ends, so no item outlives the application object.
class CItemBlockIdCache
{
public:
    static CItemBlockIdCache& GetInstance();
    QSharedPointer<CCommDeviceSynopticItemController>
    GetCommunicationObjectForBlockId(const SYNOPTIC_ITEM_PRODUCT& product);
    // The registry that builds the prototypes; null: the application's.
    void SetRegistry(CSynopticItemsController* registry);
    void Clear();
    // Prototypes built since the start (a product that cannot be built counts each attempt).
    int BuiltCount() const;

private:
    CItemBlockIdCache() = default;
    mutable QMutex _Mutex;
    QMap<SYNOPTIC_ITEM_PRODUCT, QSharedPointer<CCommDeviceSynopticItemController>> _Prototypes;
    CSynopticItemsController* _Registry = nullptr;
    int _Built = 0;
};
