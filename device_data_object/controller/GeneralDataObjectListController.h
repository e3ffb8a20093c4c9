#pragma once

#include "device_data_object/controller/DataObjectController.h"
#include "device_data_object/model/ConfigurationRecord.h"

#include <QJsonObject>
#include <QSharedPointer>
#include <QStringList>
#include <QVector>

#include <array>

class CRealDataObjectController;

// The live data objects of one device or one channel, built once from a parameter table and then
// only read: lookups index fixed arrays, allocate nothing and never detach a container, so the
// event loop, the real-time task and the OSC worker may look up objects together. Each object
// guards its own value.
class CGeneralDataObjectListController
{
public:
    struct BLOCK_TYPE_RECORD
    {
        OBJECT_TYPE_ID obj_type_id;
        int block_id;
    };
    using DataObjectList = QVector<QSharedPointer<CDataObjectController>>;

    CGeneralDataObjectListController();
    virtual ~CGeneralDataObjectListController();

    void SetDataBaseTable(const ConfigurationRecord* table, unsigned long array_size);

    void AddFirmwareDataObject(OBJECT_TYPE_ID type_id, int block_id, bool store, bool command, SYSTEM_LOCK_CONTEXT lock,
                               QSharedPointer<const CFirmwareDetailDataObjModel> model);
    void AddStringDataObject(OBJECT_TYPE_ID type_id, int block_id, bool store, bool command, SYSTEM_LOCK_CONTEXT lock,
                             QSharedPointer<const CStringDataObjModel> model);
    void AddStatusDataObject(OBJECT_TYPE_ID type_id, int block_id, bool store, bool command, SYSTEM_LOCK_CONTEXT lock,
                             QSharedPointer<const CStatusDataObjModel> model);
    void AddRealDataObject(OBJECT_TYPE_ID type_id, int block_id, bool store, bool command, SYSTEM_LOCK_CONTEXT lock,
                           QSharedPointer<const CRealDataObjModel> model);
    void AddEqualizerDataObject(OBJECT_TYPE_ID type_id, int block_id, bool store, bool command,
                                SYSTEM_LOCK_CONTEXT lock, QSharedPointer<const CEqDataObjModel> model);
    void AddStorageMemoryBayDetailDataObject(OBJECT_TYPE_ID type_id, int block_id, bool store, bool command,
                                             SYSTEM_LOCK_CONTEXT lock,
                                             QSharedPointer<const CStorageMemoryBayDataObjModel> model);
    void AddDateTimeDataObject(OBJECT_TYPE_ID type_id, int block_id, bool store, bool command, SYSTEM_LOCK_CONTEXT lock,
                               QSharedPointer<const CDateTimeDataObjModel> model);
    void AddQueueDataObject(OBJECT_TYPE_ID type_id, int block_id, bool store, bool command, SYSTEM_LOCK_CONTEXT lock,
                            QSharedPointer<const CQueueDataObjModel> model);
    void AddProcessorChannelDataObject(OBJECT_TYPE_ID type_id, int block_id, bool store, bool command,
                                       SYSTEM_LOCK_CONTEXT lock,
                                       QSharedPointer<const CProcessorChannelDataObjModel> model);
    void AddCompressorChannelDataObject(OBJECT_TYPE_ID type_id, int block_id, bool store, bool command,
                                        SYSTEM_LOCK_CONTEXT lock, QSharedPointer<const CCompressorDataObjModel> model);
    void AddDataObject(OBJECT_TYPE_ID type_id, int block_id, bool store, bool command, SYSTEM_LOCK_CONTEXT lock);
    void AddMCUIdDataObject(OBJECT_TYPE_ID type_id, int block_id, bool store, bool command, SYSTEM_LOCK_CONTEXT lock,
                            QSharedPointer<const CMCUIdDataObjModel> model);
    void AddLogicIdDataObject(OBJECT_TYPE_ID type_id, int block_id, bool store, bool command, SYSTEM_LOCK_CONTEXT lock,
                              QSharedPointer<const CLogicIdDataObjModel> model);
    void AddChannelDataObject(OBJECT_TYPE_ID type_id, int block_id, bool store, bool command, SYSTEM_LOCK_CONTEXT lock,
                              QSharedPointer<const CChannelDataObjModel> model);
    void AddBackupDataObject(OBJECT_TYPE_ID type_id, int block_id, bool store, bool command, SYSTEM_LOCK_CONTEXT lock,
                             QSharedPointer<const CBackupModeDataObjModel> model);
    void AddMixerDataObject(OBJECT_TYPE_ID type_id, int block_id, bool store, bool command, SYSTEM_LOCK_CONTEXT lock,
                            QSharedPointer<const CMixerDataObjModel> model);
    void AddAmplifierChannelDataObject(OBJECT_TYPE_ID type_id, int block_id, bool store, bool command,
                                       SYSTEM_LOCK_CONTEXT lock, QSharedPointer<const CChannelDataObjModel> model);
    void AddFirDataObject(OBJECT_TYPE_ID type_id, int block_id, bool store, bool command, SYSTEM_LOCK_CONTEXT lock,
                          QSharedPointer<const CFirDataObjModel> model);
    void AddSystemLockDataObject(OBJECT_TYPE_ID type_id, int block_id, bool store, bool command,
                                 SYSTEM_LOCK_CONTEXT lock, QSharedPointer<const CSystemLockDataObjModel> model);

    // A later object at the same address replaces the earlier one; gaps hold null placeholders.
    void InsertInToDatabase(QSharedPointer<CDataObjectController> data, OBJECT_TYPE_ID type_id, int block_id);

    // The object at (type, block) as the requested kind; null for a placeholder or another kind.
    template <class T>
    QSharedPointer<T> GetDataObject(OBJECT_TYPE_ID type_id, int block_id) const
    {
        const QSharedPointer<CDataObjectController>* slot = CheckedSlot(type_id, block_id);
        if (slot == nullptr)
            return QSharedPointer<T>();
        return slot->template dynamicCast<T>();
    }
    bool HasDataObject(OBJECT_TYPE_ID type_id, int block_id) const;
    int GetDataObjectSize(OBJECT_TYPE_ID type_id) const;
    DataObjectList GetObjectListByObjectId(OBJECT_TYPE_ID type_id) const;

    BLOCK_TYPE_RECORD GetTypeAndBlockID(ObjectBlockType::OBJ_BLOCK_TYPE_ID block_type, OBJECT_TYPE_ID type_id) const;
    int GetBlockID(ObjectBlockType::OBJ_BLOCK_TYPE_ID block_type) const;
    QVector<int> GetBlockIDs(ObjectBlockType::OBJ_BLOCK_TYPE_ID block_type) const;
    int GetBlockIDCommandSupport(ObjectBlockType::OBJ_BLOCK_TYPE_ID block_type) const;

    bool SetString(OBJECT_TYPE_ID type_id, int block_id, const QString& value);
    QString GetString(OBJECT_TYPE_ID type_id, int block_id) const;
    bool SetStatus(OBJECT_TYPE_ID type_id, int block_id, const int& value);
    int GetStatus(OBJECT_TYPE_ID type_id, int block_id) const;
    bool SetValue(OBJECT_TYPE_ID type_id, int block_id, const double& value);
    double GetValue(OBJECT_TYPE_ID type_id, int block_id) const;
    uint32_t GetDateTime(OBJECT_TYPE_ID type_id, int block_id) const;
    // Sets the flag, then the name (always); the result is the flag's.
    bool SetStorageMemBay(OBJECT_TYPE_ID type_id, int block_id, unsigned char flag, const QString& name);
    int GetAliasConfiguration(OBJECT_TYPE_ID type_id, int block_id, QStringList& aliases, int& status) const;
    void GetStatusDataObjectConfiguration(OBJECT_TYPE_ID type_id, int block_id, bool status_only, int& status, int& min,
                                          int& max, QStringList* aliases) const;
    void SetStatusDataObjectConfiguration(OBJECT_TYPE_ID type_id, int block_id, int& status, int& min, int& max,
                                          const QStringList& aliases);
    double GetMinTh(OBJECT_TYPE_ID type_id, int block_id) const;
    double GetMaxTh(OBJECT_TYPE_ID type_id, int block_id) const;

    // Returns the live measurement values (meters, states, temperatures ...) to their defaults.
    void ResetObjectToDefault();

    // Project form: "data_base_array" with one "%1_%2" member per stored object.
    void SaveDataObject(QJsonObject& object) const;
    void ReadDataObject(const QJsonObject& object, const QString& owner_name);
    // How many stored values the last ReadDataObject found out of range, over their limit or of
    // the wrong kind, so that the objects kept their defaults (channels' values included).
    int GetReplacedOnLastRead() const { return _Replaced_On_Last_Read; }
    // The integer stored for (type, block) in an item's object, -1 when the file holds none.
    int GetStatusDataObject(const QJsonObject& object, OBJECT_TYPE_ID type_id, int block_id) const;

private:
    // Reports a bad address; null for a bad address, otherwise the slot (which may hold a placeholder).
    const QSharedPointer<CDataObjectController>* CheckedSlot(OBJECT_TYPE_ID type_id, int block_id) const;
    // No report: for addresses that come from files.
    QSharedPointer<CDataObjectController> FindObject(int type_id, int block_id) const;
    // The number of values the objects refused (and replaced by what they hold).
    int ApplyStoredValue(const QSharedPointer<CDataObjectController>& data, const QJsonValue& value,
                         const QString& owner_name);
    double RealThreshold(OBJECT_TYPE_ID type_id, int block_id,
                         double (CRealDataObjectController::*threshold)() const) const;
    template <class Object, class Model, class... Args>
    void CreateObject(OBJECT_TYPE_ID type_id, int block_id, const QSharedPointer<const Model>& model, Args&&... args);

    std::array<DataObjectList, MAX_OBJ_TYPE_ID> _Object_List;
    std::array<QVector<BLOCK_TYPE_RECORD>, ObjectBlockType::MAX_BLOCK_TYPE_ID> _Block_Type_Records;
    // Event-loop thread, as reading a project.
    int _Replaced_On_Last_Read = 0;
};
