#include "device_data_object/model/ConfigurationRecord.h"

#include "common/utils/DbgAssert.h"
#include "device_data_object/model/BackupModeDataObjModel.h"
#include "device_data_object/model/ChannelDataObjModel.h"
#include "device_data_object/model/CompressorDataObjModel.h"
#include "device_data_object/model/DateTimeDataObjModel.h"
#include "device_data_object/model/DeviceRecordDataObjModels.h"
#include "device_data_object/model/EqDataObjModel.h"
#include "device_data_object/model/FirDataObjModel.h"
#include "device_data_object/model/MixerDataObjModel.h"
#include "device_data_object/model/RealDataObjModel.h"
#include "device_data_object/model/StatusDataObjModel.h"
#include "device_data_object/model/StringDataObjModel.h"

#include <exception>

ConfigurationRecord::ConfigurationRecord()
    : _Obj_Block_Type_Id(ObjectBlockType::MAX_BLOCK_TYPE_ID), _Obj_Type_Id(MAX_OBJ_TYPE_ID),
      _Block_Id(INVALID_BLOCK_ID), _Data_Store_Status(false), _Data_Cmd_Status(false), _Lock_Context(NO_LOCK_CONTEXT)
{
}

ConfigurationRecord::ConfigurationRecord(ObjectBlockType::OBJ_BLOCK_TYPE_ID block_type, OBJECT_TYPE_ID type_id,
                                         int block_id, bool store, bool command, SYSTEM_LOCK_CONTEXT lock_context)
    : _Obj_Block_Type_Id(block_type), _Obj_Type_Id(type_id), _Block_Id(block_id), _Data_Store_Status(store),
      _Data_Cmd_Status(command), _Lock_Context(lock_context)
{
}

template <class Model>
void ConfigurationRecord::Hold(QSharedPointer<const Model>& slot, const Model& model, const char* expression)
{
    try
    {
        slot = QSharedPointer<const Model>(new Model(model));
    }
    catch (const std::exception& e)
    {
        CASSERT_EXCEPTION(e);
    }
    if (slot.isNull())
        CASSERT_REPORT(__FILE__, __LINE__, expression);
}

#define VK_RECORD_WITH_LOCK(ModelClass, slot)                                                                          \
    ConfigurationRecord::ConfigurationRecord(ObjectBlockType::OBJ_BLOCK_TYPE_ID block_type, OBJECT_TYPE_ID type_id,    \
                                             int block_id, ModelClass model, bool store, bool command,                 \
                                             SYSTEM_LOCK_CONTEXT lock_context)                                         \
        : ConfigurationRecord(block_type, type_id, block_id, store, command, lock_context)                             \
    {                                                                                                                  \
        Hold(slot, model, #slot " != NULL");                                                                           \
    }

#define VK_RECORD(ModelClass, slot)                                                                                    \
    ConfigurationRecord::ConfigurationRecord(ObjectBlockType::OBJ_BLOCK_TYPE_ID block_type, OBJECT_TYPE_ID type_id,    \
                                             int block_id, ModelClass model, bool store, bool command)                 \
        : ConfigurationRecord(block_type, type_id, block_id, store, command, NO_LOCK_CONTEXT)                          \
    {                                                                                                                  \
        Hold(slot, model, #slot " != NULL");                                                                           \
    }

VK_RECORD_WITH_LOCK(CStringDataObjModel, _String_Obj)
VK_RECORD_WITH_LOCK(CStatusDataObjModel, _Status_Obj)
VK_RECORD_WITH_LOCK(CRealDataObjModel, _Real_Obj)
VK_RECORD(CFirmwareDetailDataObjModel, _Fw_Details_Obj)
VK_RECORD(CStorageMemoryBayDataObjModel, _Storage_Memory_Bay)
VK_RECORD(CDateTimeDataObjModel, _Date_Time_Obj)
VK_RECORD(CQueueDataObjModel, _Queue_Obj)
VK_RECORD(CEqDataObjModel, _Equalizer_Obj)
VK_RECORD(CProcessorChannelDataObjModel, _Digital_Channel_Obj)
VK_RECORD(CCompressorDataObjModel, _Compressor_Obj)
VK_RECORD(CLogicIdDataObjModel, _Logic_Id_Obj)
VK_RECORD(CMCUIdDataObjModel, _MCU_Id_Obj)
VK_RECORD(CBackupModeDataObjModel, _Backup_Mode_Obj)
VK_RECORD(CChannelDataObjModel, _Data_Obj)
VK_RECORD(CMixerDataObjModel, _Mixer_Obj)
VK_RECORD(CFirDataObjModel, _Fir_Obj)
VK_RECORD(CSystemLockDataObjModel, _System_Lock_Obj)
