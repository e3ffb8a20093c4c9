#include "device_data_object/controller/GeneralDataObjectListController.h"

#include "QsLogging/QsLog.h"
#include "common/utils/DbgAssert.h"
#include "constants/ProjectFileKeys.h"
#include "device_data_object/controller/AmplifierChannelDataObjController.h"
#include "device_data_object/controller/BackupModeDataObjController.h"
#include "device_data_object/controller/ChannelDataObjController.h"
#include "device_data_object/controller/CompressorDataObjController.h"
#include "device_data_object/controller/DateTimeDataObjController.h"
#include "device_data_object/controller/EqDataObjectController.h"
#include "device_data_object/controller/FirDataObjectController.h"
#include "device_data_object/controller/FirmwareDetailObjController.h"
#include "device_data_object/controller/LogicIdDataObjectController.h"
#include "device_data_object/controller/MCUIdDataObjectController.h"
#include "device_data_object/controller/MixerDataObjController.h"
#include "device_data_object/controller/ProcessorChannelDataObjController.h"
#include "device_data_object/controller/QueueDataObjController.h"
#include "device_data_object/controller/RealDataObjectController.h"
#include "device_data_object/controller/StatusDataObjectController.h"
#include "device_data_object/controller/StorageMemoryBayObjController.h"
#include "device_data_object/controller/StringDataObjectController.h"
#include "device_data_object/controller/SystemLockDataObjController.h"
#include "device_data_object/model/ChannelDataObjModel.h"
#include "device_data_object/model/DeviceRecordDataObjModels.h"

#include <exception>
#include <type_traits>

namespace
{
// Names from files and devices go into log lines without control characters.
QString Printable(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text)
    {
        if (!c.isNonCharacter() && c.category() != QChar::Other_Control)
            out.append(c);
    }
    return out;
}

// Makes an object and files it at its address; an object that cannot be made is reported and
// nothing is filed.
template <class Make>
void FileMadeObject(CGeneralDataObjectListController& list, OBJECT_TYPE_ID type_id, int block_id, Make make)
{
    try
    {
        auto* made = make();
        QSharedPointer<std::remove_pointer_t<decltype(made)>> data(made);
        list.InsertInToDatabase(data, type_id, block_id);
    }
    catch (const std::exception& e)
    {
        CASSERT_EXCEPTION(e);
    }
}

// The same for an object made from a model of the parameter table; a missing model is reported.
template <class Model, class Make>
void FileObjectOfModel(CGeneralDataObjectListController& list, OBJECT_TYPE_ID type_id, int block_id,
                       const QSharedPointer<const Model>& model, Make make)
{
    if (model.isNull())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "model != NULL");
        return;
    }
    FileMadeObject(list, type_id, block_id, [&] { return make(*model); });
}

// Runs use on the object, or reports its absence with the given text and gives the fallback.
template <class Object, class Result, class Use>
Result WithObject(const QSharedPointer<Object>& object, const char* missing_text, Result fallback, Use use)
{
    if (object.isNull())
    {
        CASSERT_REPORT(__FILE__, __LINE__, missing_text);
        return fallback;
    }
    return use(*object);
}

const OBJECT_TYPE_ID RESET_ORDER[] = {METER_SIGNAL_OBJ_TYPE_ID,
                                      METER_GAIN_REDUCTION_OBJ_TYPE_ID,
                                      TEMPERATURE_OBJ_TYPE_ID,
                                      VOLTAGE_OBJ_TYPE_ID,
                                      FREQUENCY_OBJ_TYPE_ID,
                                      CURRENT_OBJ_TYPE_ID,
                                      POWER_OBJ_TYPE_ID,
                                      ACCELEROMETER_OBJ_TYPE_ID,
                                      STATE_OBJ_TYPE_ID,
                                      PSU_STATE_OBJ_TYPE_ID,
                                      VERBOSE_OBJ_TYPE_ID,
                                      PROCESSOR_CHANNEL_OBJ_TYPE_ID,
                                      AMPLIFIER_CHANNEL_OBJ_TYPE_ID};
}

CGeneralDataObjectListController::CGeneralDataObjectListController() = default;
CGeneralDataObjectListController::~CGeneralDataObjectListController() = default;

// ---------------------------------------------------------------------------------------------
// Building

void CGeneralDataObjectListController::SetDataBaseTable(const ConfigurationRecord* table, unsigned long array_size)
{
    if (table == nullptr)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "table != NULL");
        return;
    }
    if (array_size == 0)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "array_size > 0");
        return;
    }
    for (unsigned long idx = 0; idx < array_size; ++idx)
    {
        const ConfigurationRecord& r = table[idx];
        const int type = r._Obj_Type_Id;
        if (type < 0 || type >= MAX_OBJ_TYPE_ID)
        {
            CASSERT_FALSE();
            continue;
        }
        if (r._Block_Id < 0)
        {
            // A negative block id would address a position before the type's list.
            CASSERT_REPORT(__FILE__, __LINE__, "table[idx]._Block_Id >= 0");
            continue;
        }
        const OBJECT_TYPE_ID t = r._Obj_Type_Id;
        const int b = r._Block_Id;
        const bool s = r._Data_Store_Status;
        const bool c = r._Data_Cmd_Status;
        const SYSTEM_LOCK_CONTEXT l = r._Lock_Context;
        switch (type)
        {
        case FIRMWARE_DETAILS_OBJ_TYPE_ID: AddFirmwareDataObject(t, b, s, c, l, r._Fw_Details_Obj); break;
        case NAME_OBJ_TYPE_ID:
        case NFC_UID_OBJ_TYPE_ID:
        case IR_UID_OBJ_TYPE_ID: AddStringDataObject(t, b, s, c, l, r._String_Obj); break;
        case SWITCH_OBJ_TYPE_ID:
        case POLARITY_OBJ_TYPE_ID:
        case MUTE_OBJ_TYPE_ID:
        case STATE_OBJ_TYPE_ID:
        case VERBOSE_OBJ_TYPE_ID:
        case SPEAKER_TEST_OBJ_TYPE_ID:
        case FLASH_LED_OBJ_TYPE_ID:
        case PSU_STATE_OBJ_TYPE_ID:
        case HARDWARE_LOCK_OBJ_TYPE_ID:
        case SIGNAL_DETECTED_OBJ_TYPE_ID:
        case IDENTIFY_OBJ_TYPE_ID:
        case START_SNAPSHOT_OBJ_TYPE_ID: AddStatusDataObject(t, b, s, c, l, r._Status_Obj); break;
        case GAIN_OBJ_TYPE_ID:
        case DELAY_OBJ_TYPE_ID:
        case METER_SIGNAL_OBJ_TYPE_ID:
        case METER_GAIN_REDUCTION_OBJ_TYPE_ID:
        case TEMPERATURE_OBJ_TYPE_ID:
        case VOLTAGE_OBJ_TYPE_ID:
        case CURRENT_OBJ_TYPE_ID:
        case POWER_OBJ_TYPE_ID:
        case ACCELEROMETER_OBJ_TYPE_ID:
        case FREQUENCY_OBJ_TYPE_ID:
        case FAN_SPEED_OBJ_TYPE_ID:
        case NETWORK_QUALITY_OBJ_TYPE_ID:
        case NETWORK_ERRORS_OBJ_TYPE_ID: AddRealDataObject(t, b, s, c, l, r._Real_Obj); break;
        case EQUALIZER_OBJ_TYPE_ID:
        case XOVER_EQUALIZER_OBJ_TYPE_ID: AddEqualizerDataObject(t, b, s, c, l, r._Equalizer_Obj); break;
        case STORAGE_MEMORY_BAY_OBJ_TYPE_ID:
            AddStorageMemoryBayDetailDataObject(t, b, s, c, l, r._Storage_Memory_Bay);
            break;
        case DATE_TIME_OBJ_TYPE_ID: AddDateTimeDataObject(t, b, s, c, l, r._Date_Time_Obj); break;
        case QUEUE_OBJ_TYPE_ID: AddQueueDataObject(t, b, s, c, l, r._Queue_Obj); break;
        case PROCESSOR_CHANNEL_OBJ_TYPE_ID: AddProcessorChannelDataObject(t, b, s, c, l, r._Digital_Channel_Obj); break;
        case COMPRESSOR_OBJ_TYPE_ID: AddCompressorChannelDataObject(t, b, s, c, l, r._Compressor_Obj); break;
        case FIRMWARE_UPGRADE_OBJ_TYPE_ID: AddDataObject(t, b, s, c, l); break;
        case MCU_UID_OBJ_TYPE_ID: AddMCUIdDataObject(t, b, s, c, l, r._MCU_Id_Obj); break;
        case LOGIC_ID_OBJ_TYPE_ID: AddLogicIdDataObject(t, b, s, c, l, r._Logic_Id_Obj); break;
        case CHANNEL_OBJ_TYPE_ID: AddChannelDataObject(t, b, s, c, l, r._Data_Obj); break;
        case BACKUP_MODE_OBJ_TYPE_ID: AddBackupDataObject(t, b, s, c, l, r._Backup_Mode_Obj); break;
        case MIXER_OBJ_TYPE_ID: AddMixerDataObject(t, b, s, c, l, r._Mixer_Obj); break;
        case AMPLIFIER_CHANNEL_OBJ_TYPE_ID: AddAmplifierChannelDataObject(t, b, s, c, l, r._Data_Obj); break;
        case FIR_OBJ_TYPE_ID: AddFirDataObject(t, b, s, c, l, r._Fir_Obj); break;
        case SYSTEM_LOCK_OBJ_TYPE_ID: AddSystemLockDataObject(t, b, s, c, l, r._System_Lock_Obj); break;
        default:
            // A type that names a device command only: no object, but its block type resolves.
            CASSERT_FALSE();
            break;
        }
        const int block_type = r._Obj_Block_Type_Id;
        if (block_type < 0 || block_type >= ObjectBlockType::MAX_BLOCK_TYPE_ID)
        {
            CASSERT_REPORT(__FILE__, __LINE__, "table[idx]._Obj_Block_Type_Id < ObjectBlockType::MAX_BLOCK_TYPE_ID");
            continue;
        }
        _Block_Type_Records[static_cast<size_t>(block_type)].append(BLOCK_TYPE_RECORD{t, b});
    }
}

template <class Object, class Model, class... Args>
void CGeneralDataObjectListController::CreateObject(OBJECT_TYPE_ID type_id, int block_id,
                                                    const QSharedPointer<const Model>& model, Args&&... args)
{
    FileObjectOfModel(*this, type_id, block_id, model,
                      [&](const Model& prototype) { return new Object(std::forward<Args>(args)..., prototype); });
}

void CGeneralDataObjectListController::AddFirmwareDataObject(OBJECT_TYPE_ID type_id, int block_id, bool store,
                                                             bool command, SYSTEM_LOCK_CONTEXT lock,
                                                             QSharedPointer<const CFirmwareDetailDataObjModel> model)
{
    FileObjectOfModel(*this, type_id, block_id, model,
                      [&](const CFirmwareDetailDataObjModel& details)
                      {
                          return new CFirmwareDetailObjController(block_id, store, command, lock, details.GetFwName(),
                                                                  details.GetFwVersion());
                      });
}

void CGeneralDataObjectListController::AddStringDataObject(OBJECT_TYPE_ID type_id, int block_id, bool store,
                                                           bool command, SYSTEM_LOCK_CONTEXT lock,
                                                           QSharedPointer<const CStringDataObjModel> model)
{
    CreateObject<CStringDataObjectController>(type_id, block_id, model, type_id, block_id, store, command, lock);
}

void CGeneralDataObjectListController::AddStatusDataObject(OBJECT_TYPE_ID type_id, int block_id, bool store,
                                                           bool command, SYSTEM_LOCK_CONTEXT lock,
                                                           QSharedPointer<const CStatusDataObjModel> model)
{
    CreateObject<CStatusDataObjectController>(type_id, block_id, model, type_id, block_id, store, command, lock);
}

void CGeneralDataObjectListController::AddRealDataObject(OBJECT_TYPE_ID type_id, int block_id, bool store, bool command,
                                                         SYSTEM_LOCK_CONTEXT lock,
                                                         QSharedPointer<const CRealDataObjModel> model)
{
    CreateObject<CRealDataObjectController>(type_id, block_id, model, type_id, block_id, store, command, lock);
}

void CGeneralDataObjectListController::AddEqualizerDataObject(OBJECT_TYPE_ID type_id, int block_id, bool store,
                                                              bool command, SYSTEM_LOCK_CONTEXT lock,
                                                              QSharedPointer<const CEqDataObjModel> model)
{
    CreateObject<CEqDataObjController>(type_id, block_id, model, type_id, block_id, store, command, lock);
}

void CGeneralDataObjectListController::AddStorageMemoryBayDetailDataObject(
    OBJECT_TYPE_ID type_id, int block_id, bool store, bool command, SYSTEM_LOCK_CONTEXT lock,
    QSharedPointer<const CStorageMemoryBayDataObjModel> model)
{
    FileObjectOfModel(
        *this, type_id, block_id, model,
        [&](const CStorageMemoryBayDataObjModel& bay)
        { return new CStorageMemoryBayObjController(block_id, store, command, lock, bay.GetStatus(), bay.GetName()); });
}

void CGeneralDataObjectListController::AddDateTimeDataObject(OBJECT_TYPE_ID type_id, int block_id, bool store,
                                                             bool command, SYSTEM_LOCK_CONTEXT lock,
                                                             QSharedPointer<const CDateTimeDataObjModel> model)
{
    CreateObject<CDateTimeDataObjController>(type_id, block_id, model, type_id, block_id, store, command, lock);
}

void CGeneralDataObjectListController::AddQueueDataObject(OBJECT_TYPE_ID type_id, int block_id, bool store,
                                                          bool command, SYSTEM_LOCK_CONTEXT lock,
                                                          QSharedPointer<const CQueueDataObjModel> model)
{
    CreateObject<CQueueDataObjController>(type_id, block_id, model, type_id, block_id, store, command, lock);
}

void CGeneralDataObjectListController::AddProcessorChannelDataObject(
    OBJECT_TYPE_ID type_id, int block_id, bool store, bool command, SYSTEM_LOCK_CONTEXT lock,
    QSharedPointer<const CProcessorChannelDataObjModel> model)
{
    CreateObject<CProcessorChannelDataObjectController>(type_id, block_id, model, type_id, block_id, store, command,
                                                        lock);
}

void CGeneralDataObjectListController::AddCompressorChannelDataObject(
    OBJECT_TYPE_ID type_id, int block_id, bool store, bool command, SYSTEM_LOCK_CONTEXT lock,
    QSharedPointer<const CCompressorDataObjModel> model)
{
    CreateObject<CCompressorDataObjController>(type_id, block_id, model, type_id, block_id, store, command, lock);
}

void CGeneralDataObjectListController::AddDataObject(OBJECT_TYPE_ID type_id, int block_id, bool store, bool command,
                                                     SYSTEM_LOCK_CONTEXT lock)
{
    FileMadeObject(*this, type_id, block_id,
                   [&] { return new CDataObjectController(type_id, block_id, store, command, lock); });
}

void CGeneralDataObjectListController::AddMCUIdDataObject(OBJECT_TYPE_ID type_id, int block_id, bool store,
                                                          bool command, SYSTEM_LOCK_CONTEXT lock,
                                                          QSharedPointer<const CMCUIdDataObjModel> model)
{
    CreateObject<CMCUIdDataObjectController>(type_id, block_id, model, type_id, block_id, store, command, lock);
}

void CGeneralDataObjectListController::AddLogicIdDataObject(OBJECT_TYPE_ID type_id, int block_id, bool store,
                                                            bool command, SYSTEM_LOCK_CONTEXT lock,
                                                            QSharedPointer<const CLogicIdDataObjModel> model)
{
    CreateObject<CLogicIdDataObjectController>(type_id, block_id, model, type_id, block_id, store, command, lock);
}

void CGeneralDataObjectListController::AddChannelDataObject(OBJECT_TYPE_ID type_id, int block_id, bool store,
                                                            bool command, SYSTEM_LOCK_CONTEXT lock,
                                                            QSharedPointer<const CChannelDataObjModel> model)
{
    CreateObject<CChannelDataObjectController>(type_id, block_id, model, type_id, block_id, store, command, lock);
}

void CGeneralDataObjectListController::AddBackupDataObject(OBJECT_TYPE_ID type_id, int block_id, bool store,
                                                           bool command, SYSTEM_LOCK_CONTEXT lock,
                                                           QSharedPointer<const CBackupModeDataObjModel> model)
{
    CreateObject<CBackupModeDataObjController>(type_id, block_id, model, type_id, block_id, store, command, lock);
}

void CGeneralDataObjectListController::AddMixerDataObject(OBJECT_TYPE_ID type_id, int block_id, bool store,
                                                          bool command, SYSTEM_LOCK_CONTEXT lock,
                                                          QSharedPointer<const CMixerDataObjModel> model)
{
    CreateObject<CMixerDataObjController>(type_id, block_id, model, type_id, block_id, store, command, lock);
}

void CGeneralDataObjectListController::AddAmplifierChannelDataObject(OBJECT_TYPE_ID type_id, int block_id, bool store,
                                                                     bool command, SYSTEM_LOCK_CONTEXT lock,
                                                                     QSharedPointer<const CChannelDataObjModel> model)
{
    CreateObject<CAmplifierChannelDataObjectController>(type_id, block_id, model, type_id, block_id, store, command,
                                                        lock);
}

void CGeneralDataObjectListController::AddFirDataObject(OBJECT_TYPE_ID type_id, int block_id, bool store, bool command,
                                                        SYSTEM_LOCK_CONTEXT lock,
                                                        QSharedPointer<const CFirDataObjModel> model)
{
    CreateObject<CFirDataObjectController>(type_id, block_id, model, type_id, block_id, store, command, lock);
}

void CGeneralDataObjectListController::AddSystemLockDataObject(OBJECT_TYPE_ID type_id, int block_id, bool store,
                                                               bool command, SYSTEM_LOCK_CONTEXT lock,
                                                               QSharedPointer<const CSystemLockDataObjModel> model)
{
    CreateObject<CSystemLockDataObjController>(type_id, block_id, model, type_id, block_id, store, command, lock);
}

void CGeneralDataObjectListController::InsertInToDatabase(QSharedPointer<CDataObjectController> data,
                                                          OBJECT_TYPE_ID type_id, int block_id)
{
    if (data.isNull())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "data != NULL");
        return;
    }
    if (type_id < 0 || type_id >= MAX_OBJ_TYPE_ID || block_id < 0)
    {
        CASSERT_FALSE();
        return;
    }
    DataObjectList& list = _Object_List[static_cast<size_t>(type_id)];
    if (block_id < list.size())
    {
        list[block_id] = data;
        return;
    }
    while (list.size() < block_id)
        list.append(QSharedPointer<CDataObjectController>());
    list.append(data);
}

// ---------------------------------------------------------------------------------------------
// Lookup

const QSharedPointer<CDataObjectController>* CGeneralDataObjectListController::CheckedSlot(OBJECT_TYPE_ID type_id,
                                                                                           int block_id) const
{
    if (type_id == MAX_OBJ_TYPE_ID)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "type_id != MAX_OBJ_TYPE_ID");
        return nullptr;
    }
    if (block_id == INVALID_BLOCK_ID)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "block_id != INVALID_BLOCK_ID");
        return nullptr;
    }
    if (type_id < 0 || type_id > MAX_OBJ_TYPE_ID || block_id < 0)
    {
        CASSERT_FALSE();
        return nullptr;
    }
    const DataObjectList& list = _Object_List[static_cast<size_t>(type_id)];
    if (block_id >= list.size())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "block_id < _Object_List[type_id].count()");
        return nullptr;
    }
    return &list.at(block_id);
}

QSharedPointer<CDataObjectController> CGeneralDataObjectListController::FindObject(int type_id, int block_id) const
{
    if (type_id < 0 || type_id >= MAX_OBJ_TYPE_ID || block_id < 0)
        return QSharedPointer<CDataObjectController>();
    const DataObjectList& list = _Object_List[static_cast<size_t>(type_id)];
    if (block_id >= list.size())
        return QSharedPointer<CDataObjectController>();
    return list.at(block_id);
}

bool CGeneralDataObjectListController::HasDataObject(OBJECT_TYPE_ID type_id, int block_id) const
{
    if (type_id == MAX_OBJ_TYPE_ID)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "type_id != MAX_OBJ_TYPE_ID");
        return false;
    }
    if (block_id == INVALID_BLOCK_ID)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "block_id != INVALID_BLOCK_ID");
        return false;
    }
    return !FindObject(type_id, block_id).isNull();
}

int CGeneralDataObjectListController::GetDataObjectSize(OBJECT_TYPE_ID type_id) const
{
    if (type_id < 0 || type_id >= MAX_OBJ_TYPE_ID)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "data_obj_type_id < MAX_OBJ_TYPE_ID");
        return 0;
    }
    return _Object_List[static_cast<size_t>(type_id)].size();
}

CGeneralDataObjectListController::DataObjectList
CGeneralDataObjectListController::GetObjectListByObjectId(OBJECT_TYPE_ID type_id) const
{
    if (type_id < 0 || type_id >= MAX_OBJ_TYPE_ID)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "type_id != MAX_OBJ_TYPE_ID");
        return DataObjectList();
    }
    return _Object_List[static_cast<size_t>(type_id)];
}

CGeneralDataObjectListController::BLOCK_TYPE_RECORD
CGeneralDataObjectListController::GetTypeAndBlockID(ObjectBlockType::OBJ_BLOCK_TYPE_ID block_type,
                                                    OBJECT_TYPE_ID type_id) const
{
    if (block_type < 0 || block_type >= ObjectBlockType::MAX_BLOCK_TYPE_ID)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "block_type < ObjectBlockType::MAX_BLOCK_TYPE_ID");
        return BLOCK_TYPE_RECORD{MAX_OBJ_TYPE_ID, INVALID_BLOCK_ID};
    }
    for (const BLOCK_TYPE_RECORD& r : _Block_Type_Records[static_cast<size_t>(block_type)])
    {
        if (type_id == MAX_OBJ_TYPE_ID || r.obj_type_id == type_id)
            return r;
    }
    return BLOCK_TYPE_RECORD{MAX_OBJ_TYPE_ID, INVALID_BLOCK_ID};
}

int CGeneralDataObjectListController::GetBlockID(ObjectBlockType::OBJ_BLOCK_TYPE_ID block_type) const
{
    return GetTypeAndBlockID(block_type, MAX_OBJ_TYPE_ID).block_id;
}

QVector<int> CGeneralDataObjectListController::GetBlockIDs(ObjectBlockType::OBJ_BLOCK_TYPE_ID block_type) const
{
    QVector<int> ids;
    if (block_type < 0 || block_type >= ObjectBlockType::MAX_BLOCK_TYPE_ID)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "block_type < ObjectBlockType::MAX_BLOCK_TYPE_ID");
        return ids;
    }
    const QVector<BLOCK_TYPE_RECORD>& records = _Block_Type_Records[static_cast<size_t>(block_type)];
    ids.reserve(records.size());
    for (const BLOCK_TYPE_RECORD& r : records)
        ids.append(r.block_id);
    return ids;
}

int CGeneralDataObjectListController::GetBlockIDCommandSupport(ObjectBlockType::OBJ_BLOCK_TYPE_ID block_type) const
{
    if (block_type < 0 || block_type >= ObjectBlockType::MAX_BLOCK_TYPE_ID)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "block_type < ObjectBlockType::MAX_BLOCK_TYPE_ID");
        return INVALID_BLOCK_ID;
    }
    const QVector<BLOCK_TYPE_RECORD>& records = _Block_Type_Records[static_cast<size_t>(block_type)];
    if (records.isEmpty())
        return INVALID_BLOCK_ID;
    const BLOCK_TYPE_RECORD& record = records.first();
    if (record.obj_type_id == MAX_OBJ_TYPE_ID)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "record.obj_type_id != MAX_OBJ_TYPE_ID");
        return INVALID_BLOCK_ID;
    }
    if (record.block_id == INVALID_BLOCK_ID)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "record.block_id != INVALID_BLOCK_ID");
        return INVALID_BLOCK_ID;
    }
    const QSharedPointer<CDataObjectController> object = FindObject(record.obj_type_id, record.block_id);
    if (object.isNull())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "object != NULL");
        return INVALID_BLOCK_ID;
    }
    return object->GetObjectDataCmdStatus() ? record.block_id : INVALID_BLOCK_ID;
}

// ---------------------------------------------------------------------------------------------
// Typed accessors

bool CGeneralDataObjectListController::SetString(OBJECT_TYPE_ID type_id, int block_id, const QString& value)
{
    return WithObject(GetDataObject<CDataObjectController>(type_id, block_id), "base_object != NULL", false,
                      [&](CDataObjectController& object) { return object.SetObjectString(value); });
}

QString CGeneralDataObjectListController::GetString(OBJECT_TYPE_ID type_id, int block_id) const
{
    return WithObject(GetDataObject<CDataObjectController>(type_id, block_id), "object != NULL", QString(),
                      [&](CDataObjectController& object) { return object.GetObjectString(); });
}

bool CGeneralDataObjectListController::SetStatus(OBJECT_TYPE_ID type_id, int block_id, const int& value)
{
    return WithObject(GetDataObject<CDataObjectController>(type_id, block_id), "base_object != NULL", false,
                      [&](CDataObjectController& object) { return object.SetObjectStatus(value); });
}

int CGeneralDataObjectListController::GetStatus(OBJECT_TYPE_ID type_id, int block_id) const
{
    return WithObject(GetDataObject<CDataObjectController>(type_id, block_id), "object != NULL", 0,
                      [&](CDataObjectController& object) { return object.GetObjectStatus(); });
}

bool CGeneralDataObjectListController::SetValue(OBJECT_TYPE_ID type_id, int block_id, const double& value)
{
    return WithObject(GetDataObject<CDataObjectController>(type_id, block_id), "base_object != NULL", false,
                      [&](CDataObjectController& object) { return object.SetObjectValue(value); });
}

double CGeneralDataObjectListController::GetValue(OBJECT_TYPE_ID type_id, int block_id) const
{
    return WithObject(GetDataObject<CDataObjectController>(type_id, block_id), "object != NULL", 0.0,
                      [&](CDataObjectController& object) { return object.GetObjectValue(); });
}

uint32_t CGeneralDataObjectListController::GetDateTime(OBJECT_TYPE_ID type_id, int block_id) const
{
    return WithObject(GetDataObject<CDataObjectController>(type_id, block_id), "object != NULL", uint32_t(0),
                      [&](CDataObjectController& object) { return object.GetObjectDateTime(); });
}

bool CGeneralDataObjectListController::SetStorageMemBay(OBJECT_TYPE_ID type_id, int block_id, unsigned char flag,
                                                        const QString& name)
{
    const auto base_object = GetDataObject<CStorageMemoryBayObjController>(type_id, block_id);
    if (base_object.isNull())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "base_object != NULL");
        return false;
    }
    const bool ret = base_object->SetStorageMemoryBayFlag(flag);
    base_object->SetStorageMemoryBayName(name);
    return ret;
}

int CGeneralDataObjectListController::GetAliasConfiguration(OBJECT_TYPE_ID type_id, int block_id, QStringList& aliases,
                                                            int& status) const
{
    const auto data = GetDataObject<CStatusDataObjectController>(type_id, block_id);
    if (data.isNull())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "data != NULL");
        aliases.clear();
        return 0;
    }
    aliases = data->GetAliasList();
    status = data->GetObjectStatus();
    return status;
}

void CGeneralDataObjectListController::GetStatusDataObjectConfiguration(OBJECT_TYPE_ID type_id, int block_id,
                                                                        bool status_only, int& status, int& min,
                                                                        int& max, QStringList* aliases) const
{
    const auto object = GetDataObject<CStatusDataObjectController>(type_id, block_id);
    if (object.isNull())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "object != NULL");
        return;
    }
    if (!status_only)
    {
        object->GetAcceptableValueRange(min, max);
        if (aliases != nullptr)
            *aliases = object->GetAliasList();
    }
    status = object->GetObjectStatus();
}

void CGeneralDataObjectListController::SetStatusDataObjectConfiguration(OBJECT_TYPE_ID type_id, int block_id,
                                                                        int& status, int& min, int& max,
                                                                        const QStringList& aliases)
{
    const auto object = GetDataObject<CStatusDataObjectController>(type_id, block_id);
    if (object.isNull())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "object != NULL");
        return;
    }
    object->SetAcceptableValueRange(min, max);
    object->SetObjectStatus(status);
    object->SetAliasList(aliases);
}

double CGeneralDataObjectListController::RealThreshold(OBJECT_TYPE_ID type_id, int block_id,
                                                       double (CRealDataObjectController::*threshold)() const) const
{
    if (type_id == MAX_OBJ_TYPE_ID)
        CASSERT_REPORT(__FILE__, __LINE__, "obj_type_id != MAX_OBJ_TYPE_ID");
    if (block_id == INVALID_BLOCK_ID)
        CASSERT_REPORT(__FILE__, __LINE__, "obj_block_id != INVALID_BLOCK_ID");
    return WithObject(FindObject(type_id, block_id).dynamicCast<CRealDataObjectController>(),
                      "real_data_object != NULL", 0.0,
                      [&](CRealDataObjectController& object) { return (object.*threshold)(); });
}

double CGeneralDataObjectListController::GetMinTh(OBJECT_TYPE_ID type_id, int block_id) const
{
    return RealThreshold(type_id, block_id, &CRealDataObjectController::GetMinTh);
}

double CGeneralDataObjectListController::GetMaxTh(OBJECT_TYPE_ID type_id, int block_id) const
{
    return RealThreshold(type_id, block_id, &CRealDataObjectController::GetMaxTh);
}

void CGeneralDataObjectListController::ResetObjectToDefault()
{
    for (OBJECT_TYPE_ID type : RESET_ORDER)
    {
        for (const QSharedPointer<CDataObjectController>& object : _Object_List[static_cast<size_t>(type)])
        {
            if (!object.isNull())
                object->ResetValueToDefault();
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Project form

void CGeneralDataObjectListController::SaveDataObject(QJsonObject& object) const
{
    QJsonObject collection;
    for (int type = 0; type < MAX_OBJ_TYPE_ID; ++type)
    {
        for (const QSharedPointer<CDataObjectController>& data : _Object_List[static_cast<size_t>(type)])
        {
            if (data.isNull() || !data->GetObjectDataStoreStatus())
                continue;
            const QString key = MakeDataObjectKey(data->GetObjectTypeID(), data->GetObjectBlockID());
            switch (data->GetObjectDataType())
            {
            case REAL_DATA_TYPE: collection.insert(key, data->GetObjectValue()); break;
            case STRING_DATA_TYPE:
            case MCU_ID_DATA_TYPE: collection.insert(key, data->GetObjectString()); break;
            case STATUS_DATA_TYPE:
            case LOGIC_ID_DATA_TYPE: collection.insert(key, data->GetObjectStatus()); break;
            default:
            {
                QJsonObject member;
                bool written = true;
                if (auto eq = data.dynamicCast<CEqDataObjController>())
                    eq->SaveData(member);
                else if (auto processor_chn = data.dynamicCast<CProcessorChannelDataObjectController>())
                    processor_chn->SaveDataObject(member);
                else if (auto compressor = data.dynamicCast<CCompressorDataObjController>())
                    compressor->SaveData(member, QString());
                else if (auto backup_mode = data.dynamicCast<CBackupModeDataObjController>())
                    backup_mode->SaveData(member);
                else if (auto data_chn = data.dynamicCast<CChannelDataObjectController>())
                    data_chn->SaveDataObject(member);
                else if (auto mixer = data.dynamicCast<CMixerDataObjController>())
                    mixer->SaveData(member);
                else if (auto fir = data.dynamicCast<CFirDataObjectController>())
                    fir->SaveData(member);
                else if (auto sys_lock = data.dynamicCast<CSystemLockDataObjController>())
                    sys_lock->SaveData(member);
                else
                    written = false;
                if (written)
                    collection.insert(key, member);
                else
                    CASSERT_FALSE(); // a table gave the store flag to a kind without project form
                break;
            }
            }
        }
    }
    if (!collection.isEmpty())
        object.insert(DATA_BASE_ARRAY_KEY, collection);
}

int CGeneralDataObjectListController::ApplyStoredValue(const QSharedPointer<CDataObjectController>& data,
                                                       const QJsonValue& value, const QString& owner_name)
{
    // Applied as ever; a value of another kind (read as the kind's default) or one the object
    // refuses (out of its range, over its length: the object keeps what it holds) is counted, so
    // the load report can say so.
    const auto replaced = [&](const char* why)
    {
        QLOG_WARN() << "Key [" << data->GetObjectTypeID() << data->GetObjectBlockID() << "]" << why
                    << "reading project file for item" << QStringLiteral("\"%1\"").arg(Printable(owner_name));
        return 1;
    };
    switch (data->GetObjectDataType())
    {
    case REAL_DATA_TYPE:
    {
        const double number = value.toDouble(0.0);
        const bool stored = data->SetObjectValue(number);
        if (!value.isDouble())
            return replaced("is not a number, replaced");
        const auto real = data.dynamicCast<CRealDataObjectController>();
        if (!stored && !real.isNull() && !real->CheckDataIntegrity(real->GetMultiplier() * number + real->GetOffset()))
            return replaced("out of range, replaced");
        return 0;
    }
    case STRING_DATA_TYPE:
    case MCU_ID_DATA_TYPE:
    {
        const QString text = value.toString();
        const bool stored = data->SetObjectString(text);
        if (!value.isString())
            return replaced("is not a text, replaced");
        if (!stored && data->GetObjectString() != text)
            return replaced("over its length, replaced");
        return 0;
    }
    case STATUS_DATA_TYPE:
    case LOGIC_ID_DATA_TYPE:
    {
        const int number = value.toInt(0);
        const bool stored = data->SetObjectStatus(number);
        // toInt gives the default for anything but a whole number.
        if (!value.isDouble() || static_cast<double>(number) != value.toDouble())
            return replaced("is not a whole number, replaced");
        if (!stored && data->GetObjectStatus() != number)
            return replaced("out of range, replaced");
        return 0;
    }
    default: break;
    }
    const QJsonObject member = value.toObject();
    if (auto eq = data.dynamicCast<CEqDataObjController>())
        eq->ReadData(member);
    else if (auto processor_chn = data.dynamicCast<CProcessorChannelDataObjectController>())
    {
        QString channel_name;
        if (auto name = processor_chn->GetNameDataObject())
            channel_name = name->GetObjectString();
        processor_chn->ReadDataObject(member, QStringLiteral("%1 %2").arg(owner_name, channel_name));
        return processor_chn->GetReplacedOnLastRead();
    }
    else if (auto compressor = data.dynamicCast<CCompressorDataObjController>())
        compressor->ReadData(member, QString());
    else if (auto backup_mode = data.dynamicCast<CBackupModeDataObjController>())
        backup_mode->ReadData(member);
    else if (auto data_chn = data.dynamicCast<CChannelDataObjectController>())
    {
        data_chn->ReadDataObject(member, QString());
        return data_chn->GetReplacedOnLastRead();
    }
    else if (auto mixer = data.dynamicCast<CMixerDataObjController>())
        mixer->ReadData(member);
    else if (auto fir = data.dynamicCast<CFirDataObjectController>())
        fir->ReadData(member);
    else if (auto sys_lock = data.dynamicCast<CSystemLockDataObjController>())
        sys_lock->ReadData(member);
    else
        // The file addresses an object without project form: its member is ignored.
        QLOG_WARN() << "Key [" << data->GetObjectTypeID() << data->GetObjectBlockID()
                    << "] has no stored form, ignored reading project file for item"
                    << QStringLiteral("\"%1\"").arg(Printable(owner_name));
    return 0;
}

void CGeneralDataObjectListController::ReadDataObject(const QJsonObject& object, const QString& owner_name)
{
    _Replaced_On_Last_Read = 0;
    const QJsonValue array_value = object.value(DATA_BASE_ARRAY_KEY);
    if (!array_value.isObject())
        return;
    const QJsonObject collection = array_value.toObject();
    for (auto it = collection.constBegin(); it != collection.constEnd(); ++it)
    {
        int type_id = 0;
        int block_id = 0;
        if (!SplitDataObjectKey(it.key(), &type_id, &block_id))
        {
            QLOG_WARN() << "Malformed key [" << Printable(it.key()) << "] ignored reading project file for item"
                        << QStringLiteral("\"%1\"").arg(Printable(owner_name));
            continue;
        }
        const QSharedPointer<CDataObjectController> data = FindObject(type_id, block_id);
        if (data.isNull())
        {
            QLOG_INFO() << "Key [" << type_id << block_id << "] not found reading project file for item"
                        << QStringLiteral("\"%1\"").arg(Printable(owner_name));
            continue;
        }
        _Replaced_On_Last_Read += ApplyStoredValue(data, it.value(), owner_name);
    }
}

int CGeneralDataObjectListController::GetStatusDataObject(const QJsonObject& object, OBJECT_TYPE_ID type_id,
                                                          int block_id) const
{
    const QJsonObject collection = object.value(DATA_BASE_ARRAY_KEY).toObject();
    for (auto it = collection.constBegin(); it != collection.constEnd(); ++it)
    {
        int stored_type = 0;
        int stored_block = 0;
        if (!SplitDataObjectKey(it.key(), &stored_type, &stored_block))
            continue;
        if (stored_type == type_id && stored_block == block_id)
            return it.value().toInt(0);
    }
    return -1;
}
