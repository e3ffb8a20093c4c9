#pragma once

#include "device_data_object/model/DataObjectTypes.h"
#include "device_data_object/model/ObjectBlockType.h"

#include <QSharedPointer>

class CStringDataObjModel;
class CStatusDataObjModel;
class CRealDataObjModel;
class CFirmwareDetailDataObjModel;
class CStorageMemoryBayDataObjModel;
class CDateTimeDataObjModel;
class CQueueDataObjModel;
class CEqDataObjModel;
class CProcessorChannelDataObjModel;
class CCompressorDataObjModel;
class CLogicIdDataObjModel;
class CMCUIdDataObjModel;
class CBackupModeDataObjModel;
class CChannelDataObjModel;
class CMixerDataObjModel;
class CFirDataObjModel;
class CSystemLockDataObjModel;

// One row of a device or channel parameter table: the object's role, address, flags and the
// prototype of its kind. Copies share the prototype; a record never changes after construction.
struct ConfigurationRecord
{
    ConfigurationRecord();
    ConfigurationRecord(ObjectBlockType::OBJ_BLOCK_TYPE_ID block_type, OBJECT_TYPE_ID type_id, int block_id, bool store,
                        bool command, SYSTEM_LOCK_CONTEXT lock_context);
    ConfigurationRecord(ObjectBlockType::OBJ_BLOCK_TYPE_ID block_type, OBJECT_TYPE_ID type_id, int block_id,
                        CStringDataObjModel model, bool store, bool command, SYSTEM_LOCK_CONTEXT lock_context);
    ConfigurationRecord(ObjectBlockType::OBJ_BLOCK_TYPE_ID block_type, OBJECT_TYPE_ID type_id, int block_id,
                        CStatusDataObjModel model, bool store, bool command, SYSTEM_LOCK_CONTEXT lock_context);
    ConfigurationRecord(ObjectBlockType::OBJ_BLOCK_TYPE_ID block_type, OBJECT_TYPE_ID type_id, int block_id,
                        CRealDataObjModel model, bool store, bool command, SYSTEM_LOCK_CONTEXT lock_context);
    // The other kinds take no lock context: it is always NO_LOCK_CONTEXT.
    ConfigurationRecord(ObjectBlockType::OBJ_BLOCK_TYPE_ID block_type, OBJECT_TYPE_ID type_id, int block_id,
                        CFirmwareDetailDataObjModel model, bool store, bool command);
    ConfigurationRecord(ObjectBlockType::OBJ_BLOCK_TYPE_ID block_type, OBJECT_TYPE_ID type_id, int block_id,
                        CStorageMemoryBayDataObjModel model, bool store, bool command);
    ConfigurationRecord(ObjectBlockType::OBJ_BLOCK_TYPE_ID block_type, OBJECT_TYPE_ID type_id, int block_id,
                        CDateTimeDataObjModel model, bool store, bool command);
    ConfigurationRecord(ObjectBlockType::OBJ_BLOCK_TYPE_ID block_type, OBJECT_TYPE_ID type_id, int block_id,
                        CQueueDataObjModel model, bool store, bool command);
    ConfigurationRecord(ObjectBlockType::OBJ_BLOCK_TYPE_ID block_type, OBJECT_TYPE_ID type_id, int block_id,
                        CEqDataObjModel model, bool store, bool command);
    ConfigurationRecord(ObjectBlockType::OBJ_BLOCK_TYPE_ID block_type, OBJECT_TYPE_ID type_id, int block_id,
                        CProcessorChannelDataObjModel model, bool store, bool command);
    ConfigurationRecord(ObjectBlockType::OBJ_BLOCK_TYPE_ID block_type, OBJECT_TYPE_ID type_id, int block_id,
                        CCompressorDataObjModel model, bool store, bool command);
    ConfigurationRecord(ObjectBlockType::OBJ_BLOCK_TYPE_ID block_type, OBJECT_TYPE_ID type_id, int block_id,
                        CLogicIdDataObjModel model, bool store, bool command);
    ConfigurationRecord(ObjectBlockType::OBJ_BLOCK_TYPE_ID block_type, OBJECT_TYPE_ID type_id, int block_id,
                        CMCUIdDataObjModel model, bool store, bool command);
    ConfigurationRecord(ObjectBlockType::OBJ_BLOCK_TYPE_ID block_type, OBJECT_TYPE_ID type_id, int block_id,
                        CBackupModeDataObjModel model, bool store, bool command);
    ConfigurationRecord(ObjectBlockType::OBJ_BLOCK_TYPE_ID block_type, OBJECT_TYPE_ID type_id, int block_id,
                        CChannelDataObjModel model, bool store, bool command);
    ConfigurationRecord(ObjectBlockType::OBJ_BLOCK_TYPE_ID block_type, OBJECT_TYPE_ID type_id, int block_id,
                        CMixerDataObjModel model, bool store, bool command);
    ConfigurationRecord(ObjectBlockType::OBJ_BLOCK_TYPE_ID block_type, OBJECT_TYPE_ID type_id, int block_id,
                        CFirDataObjModel model, bool store, bool command);
    ConfigurationRecord(ObjectBlockType::OBJ_BLOCK_TYPE_ID block_type, OBJECT_TYPE_ID type_id, int block_id,
                        CSystemLockDataObjModel model, bool store, bool command);

    ObjectBlockType::OBJ_BLOCK_TYPE_ID _Obj_Block_Type_Id;
    OBJECT_TYPE_ID _Obj_Type_Id;
    int _Block_Id;
    bool _Data_Store_Status;
    bool _Data_Cmd_Status;
    SYSTEM_LOCK_CONTEXT _Lock_Context;
    QSharedPointer<const CStringDataObjModel> _String_Obj;
    QSharedPointer<const CStatusDataObjModel> _Status_Obj;
    QSharedPointer<const CRealDataObjModel> _Real_Obj;
    QSharedPointer<const CFirmwareDetailDataObjModel> _Fw_Details_Obj;
    QSharedPointer<const CStorageMemoryBayDataObjModel> _Storage_Memory_Bay;
    QSharedPointer<const CDateTimeDataObjModel> _Date_Time_Obj;
    QSharedPointer<const CQueueDataObjModel> _Queue_Obj;
    QSharedPointer<const CEqDataObjModel> _Equalizer_Obj;
    QSharedPointer<const CProcessorChannelDataObjModel> _Digital_Channel_Obj;
    QSharedPointer<const CCompressorDataObjModel> _Compressor_Obj;
    QSharedPointer<const CLogicIdDataObjModel> _Logic_Id_Obj;
    QSharedPointer<const CMCUIdDataObjModel> _MCU_Id_Obj;
    QSharedPointer<const CBackupModeDataObjModel> _Backup_Mode_Obj;
    QSharedPointer<const CChannelDataObjModel> _Data_Obj;
    QSharedPointer<const CMixerDataObjModel> _Mixer_Obj;
    QSharedPointer<const CFirDataObjModel> _Fir_Obj;
    QSharedPointer<const CSystemLockDataObjModel> _System_Lock_Obj;

private:
    template <class Model>
    void Hold(QSharedPointer<const Model>& slot, const Model& model, const char* expression);
};
