#include "device_data_object/controller/ProcessorChannelDataObjController.h"

#include "common/utils/DbgAssert.h"
#include "constants/ProjectFileKeys.h"
#include "device_data_object/controller/CompressorDataObjController.h"
#include "device_data_object/controller/EqDataObjectController.h"
#include "device_data_object/controller/RealDataObjectController.h"
#include "device_data_object/controller/StatusDataObjectController.h"
#include "device_data_object/controller/StringDataObjectController.h"

#include <exception>

CProcessorChannelDataObjectController::CProcessorChannelDataObjectController(OBJECT_TYPE_ID type_id, int block_id,
                                                                             bool store, bool command,
                                                                             SYSTEM_LOCK_CONTEXT lock_context,
                                                                             const CProcessorChannelDataObjModel& model)
    : CDataObjectController(PROCESSOR_CHANNEL_DATA_TYPE, type_id, block_id, store, command, lock_context), _Model(model)
{
    InitializeDataBaseObjects();
}

CProcessorChannelDataObjectController::~CProcessorChannelDataObjectController() = default;

void CProcessorChannelDataObjectController::InitializeDataBaseObjects()
{
    try
    {
        _DataObjects = QSharedPointer<CGeneralDataObjectListController>::create();
        _DataObjects->SetDataBaseTable(_Model.GetRecords(), _Model.GetRecordsNumber());
        CreateEqualizerController();
        CreateXOverEqualizerController();
    }
    catch (const std::exception& e)
    {
        CASSERT_EXCEPTION(e);
    }
}

void CProcessorChannelDataObjectController::CreateEqualizerController()
{
    const auto data_controller = GetEqualizerDataObject();
    if (data_controller.isNull())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "data_controller != NULL");
        return;
    }
    _Equalizer_Controller = QSharedPointer<CEqualizerObjController>::create(data_controller->GetMaxBQuadResources());
}

void CProcessorChannelDataObjectController::CreateXOverEqualizerController()
{
    if (_DataObjects->GetBlockID(ObjectBlockType::XOVER_EQUALIZER_BLOCK_TYPE_ID) == INVALID_BLOCK_ID)
        return;
    const auto data_controller = GetXOverDataObject();
    if (data_controller.isNull())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "data_controller != NULL");
        return;
    }
    _X_Over_Controller = QSharedPointer<CEqualizerObjController>::create(data_controller->GetMaxBQuadResources());
}

ObjectBlockType::OBJ_BLOCK_TYPE_ID CProcessorChannelDataObjectController::GetSpecificSourceBlockTypeId() const
{
    switch (_Model.GetChannelType())
    {
    case CProcessorChannelDataObjModel::INPUT_CHANNEL: return ObjectBlockType::INPUT_CHANNEL_SOURCE_BLOCK_TYPE_ID;
    case CProcessorChannelDataObjModel::OUTPUT_CHANNEL: return ObjectBlockType::OUTPUT_CHANNEL_SOURCE_BLOCK_TYPE_ID;
    default: return ObjectBlockType::MAX_BLOCK_TYPE_ID;
    }
}

template <class T>
QSharedPointer<T> CProcessorChannelDataObjectController::RoleObject(ObjectBlockType::OBJ_BLOCK_TYPE_ID block_type,
                                                                    OBJECT_TYPE_ID type_id) const
{
    if (_DataObjects.isNull())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "_DataObjects != NULL");
        return QSharedPointer<T>();
    }
    // An unregistered block type hands -1 to the list, which reports it.
    return _DataObjects->GetDataObject<T>(type_id, _DataObjects->GetBlockID(block_type));
}

QSharedPointer<CStringDataObjectController> CProcessorChannelDataObjectController::GetNameDataObject() const
{
    return RoleObject<CStringDataObjectController>(ObjectBlockType::NAME_BLOCK_TYPE_ID, NAME_OBJ_TYPE_ID);
}

QSharedPointer<CStatusDataObjectController> CProcessorChannelDataObjectController::GetMuteDataObject() const
{
    return RoleObject<CStatusDataObjectController>(ObjectBlockType::MAIN_MUTE_BLOCK_TYPE_ID, MUTE_OBJ_TYPE_ID);
}

QSharedPointer<CStatusDataObjectController> CProcessorChannelDataObjectController::GetPolarityDataObject() const
{
    return RoleObject<CStatusDataObjectController>(ObjectBlockType::POLARITY_BLOCK_TYPE_ID, POLARITY_OBJ_TYPE_ID);
}

QSharedPointer<CEqDataObjController> CProcessorChannelDataObjectController::GetEqualizerDataObject() const
{
    return RoleObject<CEqDataObjController>(ObjectBlockType::EQUALIZER_BLOCK_TYPE_ID, EQUALIZER_OBJ_TYPE_ID);
}

QSharedPointer<CEqDataObjController> CProcessorChannelDataObjectController::GetXOverDataObject() const
{
    return RoleObject<CEqDataObjController>(ObjectBlockType::XOVER_EQUALIZER_BLOCK_TYPE_ID,
                                            XOVER_EQUALIZER_OBJ_TYPE_ID);
}

QSharedPointer<CCompressorDataObjController> CProcessorChannelDataObjectController::GetCompressorDataObject() const
{
    return RoleObject<CCompressorDataObjController>(ObjectBlockType::COMPRESSOR_BLOCK_TYPE_ID, COMPRESSOR_OBJ_TYPE_ID);
}

QSharedPointer<CRealDataObjectController> CProcessorChannelDataObjectController::GetSignalMeterDataObject() const
{
    return RoleObject<CRealDataObjectController>(ObjectBlockType::SIGNAL_METER_BLOCK_TYPE_ID, METER_SIGNAL_OBJ_TYPE_ID);
}

QSharedPointer<CRealDataObjectController> CProcessorChannelDataObjectController::GetCompressorMeterDataObject() const
{
    return RoleObject<CRealDataObjectController>(ObjectBlockType::GAIN_REDUCTION_METER_BLOCK_TYPE_ID,
                                                 METER_GAIN_REDUCTION_OBJ_TYPE_ID);
}

QSharedPointer<CStatusDataObjectController>
CProcessorChannelDataObjectController::GetSpecificSourceDataBaseObject() const
{
    const int block_id = GetBlockID(GetSpecificSourceBlockTypeId());
    if (block_id == INVALID_BLOCK_ID)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "block_id != INVALID_BLOCK_ID");
        return QSharedPointer<CStatusDataObjectController>();
    }
    return GetSpecificPresetDataBaseObject(block_id);
}

QSharedPointer<CStatusDataObjectController>
CProcessorChannelDataObjectController::GetSpecificPresetDataBaseObject(int block_id) const
{
    if (block_id == INVALID_BLOCK_ID)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "block_id != INVALID_BLOCK_ID");
        return QSharedPointer<CStatusDataObjectController>();
    }
    return GetStatusDataObject(SWITCH_OBJ_TYPE_ID, block_id);
}

QSharedPointer<CStatusDataObjectController>
CProcessorChannelDataObjectController::GetStatusDataObject(OBJECT_TYPE_ID type_id, int block_id) const
{
    return GetDataObject(type_id, block_id).dynamicCast<CStatusDataObjectController>();
}

QSharedPointer<CDataObjectController> CProcessorChannelDataObjectController::GetDataObject(OBJECT_TYPE_ID type_id,
                                                                                           int block_id) const
{
    if (_DataObjects.isNull())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "_DataObjects != NULL");
        return QSharedPointer<CDataObjectController>();
    }
    if (type_id == MAX_OBJ_TYPE_ID)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "type_id != MAX_OBJ_TYPE_ID");
        return QSharedPointer<CDataObjectController>();
    }
    if (block_id == INVALID_BLOCK_ID)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "block_id != INVALID_BLOCK_ID");
        return QSharedPointer<CDataObjectController>();
    }
    return _DataObjects->GetDataObject<CDataObjectController>(type_id, block_id);
}

int CProcessorChannelDataObjectController::GetBlockID(ObjectBlockType::OBJ_BLOCK_TYPE_ID block_type) const
{
    if (_DataObjects.isNull())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "_DataObjects != NULL");
        return INVALID_BLOCK_ID;
    }
    return _DataObjects->GetBlockID(block_type);
}

CGeneralDataObjectListController::BLOCK_TYPE_RECORD
CProcessorChannelDataObjectController::GetTypeAndBlockID(ObjectBlockType::OBJ_BLOCK_TYPE_ID block_type,
                                                         OBJECT_TYPE_ID type_id) const
{
    if (_DataObjects.isNull())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "_DataObjects != NULL");
        return CGeneralDataObjectListController::BLOCK_TYPE_RECORD{MAX_OBJ_TYPE_ID, INVALID_BLOCK_ID};
    }
    return _DataObjects->GetTypeAndBlockID(block_type, type_id);
}

int CProcessorChannelDataObjectController::GetAliasConfiguration(OBJECT_TYPE_ID type_id, int block_id,
                                                                 QStringList& aliases, int& current) const
{
    if (_DataObjects.isNull())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "_DataObjects != NULL");
        return 0;
    }
    if (type_id == MAX_OBJ_TYPE_ID)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "type_id != OBJECT_TYPE_ID::MAX_OBJ_TYPE_ID");
        return 0;
    }
    if (block_id == INVALID_BLOCK_ID)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "block_id != INVALID_BLOCK_ID");
        return 0;
    }
    return _DataObjects->GetAliasConfiguration(type_id, block_id, aliases, current);
}

void CProcessorChannelDataObjectController::ResetValueToDefault()
{
    if (_DataObjects.isNull())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "_DataObjects != NULL");
        return;
    }
    _DataObjects->ResetObjectToDefault();
}

void CProcessorChannelDataObjectController::SaveDataObject(QJsonObject& object) const
{
    if (_DataObjects.isNull())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "_DataObjects != NULL");
        return;
    }
    _DataObjects->SaveDataObject(object);
    if (_Equalizer_Controller.isNull())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "_Equalizer_Controller != NULL");
        return;
    }
    _Equalizer_Controller->SaveData(object, EQ_KEY);
    if (!_X_Over_Controller.isNull())
        _X_Over_Controller->SaveData(object, XOVER_EQ_KEY);
    const auto compressor = GetCompressorDataObject();
    if (compressor.isNull())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "compressor != NULL");
        return;
    }
    compressor->SaveData(object, QString());
}

void CProcessorChannelDataObjectController::ReadDataObject(const QJsonObject& object, const QString& owner_name)
{
    if (_DataObjects.isNull())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "_DataObjects != NULL");
        return;
    }
    _DataObjects->ReadDataObject(object, owner_name);
    if (_Equalizer_Controller.isNull())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "_Equalizer_Controller != NULL");
        return;
    }
    _Equalizer_Controller->ReadData(object, EQ_KEY);
    if (!_X_Over_Controller.isNull())
        _X_Over_Controller->ReadData(object, XOVER_EQ_KEY);
    const auto compressor = GetCompressorDataObject();
    if (compressor.isNull())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "compressor != NULL");
        return;
    }
    compressor->ReadData(object, QString());
}

int CProcessorChannelDataObjectController::GetReplacedOnLastRead() const
{
    return _DataObjects.isNull() ? 0 : _DataObjects->GetReplacedOnLastRead();
}
