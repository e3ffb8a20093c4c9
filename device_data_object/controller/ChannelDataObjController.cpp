#include "device_data_object/controller/ChannelDataObjController.h"

#include "common/utils/DbgAssert.h"
#include "device_data_object/controller/BackupModeDataObjController.h"
#include "device_data_object/controller/CompressorDataObjController.h"
#include "device_data_object/controller/EqDataObjectController.h"
#include "device_data_object/controller/FirDataObjectController.h"
#include "device_data_object/controller/MixerDataObjController.h"
#include "device_data_object/controller/RealDataObjectController.h"

#include <exception>

namespace
{
// The object as its kind, or null, reported with the given text, when it is of another kind.
template <class T>
QSharedPointer<T> AsKind(const QSharedPointer<CDataObjectController>& object, const char* missing_text)
{
    QSharedPointer<T> kind = object.template dynamicCast<T>();
    if (kind.isNull())
        CASSERT_REPORT(__FILE__, __LINE__, missing_text);
    return kind;
}
}

CChannelDataObjectController::CChannelDataObjectController(OBJECT_TYPE_ID type_id, int block_id, bool store,
                                                           bool command, SYSTEM_LOCK_CONTEXT lock_context,
                                                           const CChannelDataObjModel& model)
    : QObject(nullptr), CDataObjectController(CHANNEL_DATA_TYPE, type_id, block_id, store, command, lock_context),
      _Model(model)
{
    RegisterDataObjectMetaTypes();
    InitializeDataBaseObjects();
    connect(this, &CChannelDataObjectController::UpdateData, this, &CChannelDataObjectController::ManageDataUpdating,
            Qt::QueuedConnection);
}

CChannelDataObjectController::~CChannelDataObjectController() = default;

void CChannelDataObjectController::InitializeDataBaseObjects()
{
    try
    {
        _DataObjects = QSharedPointer<CGeneralDataObjectListController>::create();
        _DataObjects->SetDataBaseTable(_Model.GetRecords(), _Model.GetRecordsNumber());
    }
    catch (const std::exception& e)
    {
        CASSERT_EXCEPTION(e);
    }
}

// ---------------------------------------------------------------------------------------------
// Answers only an amplifier channel has

double CChannelDataObjectController::GetLimitValue(CChannelDataObjectController::LIMITS)
{
    CASSERT_FALSE();
    return 0.0;
}

int CChannelDataObjectController::GetImpedanceValue(OBJECT_TYPE_ID, ObjectBlockType::OBJ_BLOCK_TYPE_ID)
{
    CASSERT_FALSE();
    return 0;
}

int CChannelDataObjectController::GetOutputConfiguration()
{
    CASSERT_FALSE();
    return 0;
}

void CChannelDataObjectController::FillAndGetOscPathList(QList<OSC_FEASIBLE_MESSAGES>&) {}

void CChannelDataObjectController::FillIotDeviceParameterMap(QMap<int, PRESENTATION_PARAMETER>&, int) {}

// ---------------------------------------------------------------------------------------------
// The typed family

bool CChannelDataObjectController::HasObjectList() const
{
    if (_DataObjects.isNull())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "_DataObjects != NULL");
        return false;
    }
    return true;
}

bool CChannelDataObjectController::CheckAddress(OBJECT_TYPE_ID type_id, int block_id, const char* type_text,
                                                const char* block_text) const
{
    if (!HasObjectList())
        return false;
    if (type_id == MAX_OBJ_TYPE_ID)
    {
        CASSERT_REPORT(__FILE__, __LINE__, type_text);
        return false;
    }
    if (block_id == INVALID_BLOCK_ID)
    {
        CASSERT_REPORT(__FILE__, __LINE__, block_text);
        return false;
    }
    return true;
}

bool CChannelDataObjectController::CheckFamilyAddress(OBJECT_TYPE_ID data_obj_type_id, int data_obj_block_id) const
{
    return CheckAddress(data_obj_type_id, data_obj_block_id, "data_obj_type_id != OBJECT_TYPE_ID::MAX_OBJ_TYPE_ID",
                        "data_obj_block_id != INVALID_BLOCK_ID");
}

template <class T>
QSharedPointer<T> CChannelDataObjectController::KindObject(OBJECT_TYPE_ID type_id, int block_id,
                                                           const char* missing_text) const
{
    QSharedPointer<T> object = _DataObjects->GetDataObject<T>(type_id, block_id);
    if (object.isNull())
        CASSERT_REPORT(__FILE__, __LINE__, missing_text);
    return object;
}

void CChannelDataObjectController::SetRealValue(OBJECT_TYPE_ID data_obj_type_id, int data_obj_block_id,
                                                const double& value, INTERACTION_TYPE, bool, bool, bool emit_update)
{
    if (!CheckFamilyAddress(data_obj_type_id, data_obj_block_id))
        return;
    if (_DataObjects->SetValue(data_obj_type_id, data_obj_block_id, value) && emit_update)
        emit UpdateData(data_obj_type_id, data_obj_block_id);
}

double CChannelDataObjectController::GetRealValue(OBJECT_TYPE_ID data_obj_type_id, int data_obj_block_id,
                                                  INTERACTION_TYPE, bool)
{
    if (!CheckFamilyAddress(data_obj_type_id, data_obj_block_id))
        return 0.0;
    return _DataObjects->GetValue(data_obj_type_id, data_obj_block_id);
}

void CChannelDataObjectController::SetStatusValue(OBJECT_TYPE_ID data_obj_type_id, int data_obj_block_id,
                                                  const int& value, INTERACTION_TYPE, bool, bool, bool emit_update)
{
    if (!CheckFamilyAddress(data_obj_type_id, data_obj_block_id))
        return;
    if (_DataObjects->SetStatus(data_obj_type_id, data_obj_block_id, value) && emit_update)
        emit UpdateData(data_obj_type_id, data_obj_block_id);
}

int CChannelDataObjectController::GetStatusValue(OBJECT_TYPE_ID data_obj_type_id, int data_obj_block_id,
                                                 INTERACTION_TYPE, bool)
{
    if (!CheckFamilyAddress(data_obj_type_id, data_obj_block_id))
        return 0;
    return _DataObjects->GetStatus(data_obj_type_id, data_obj_block_id);
}

void CChannelDataObjectController::SetStringValue(OBJECT_TYPE_ID data_obj_type_id, int data_obj_block_id,
                                                  const QString& value, INTERACTION_TYPE, bool, bool)
{
    if (!CheckFamilyAddress(data_obj_type_id, data_obj_block_id))
        return;
    if (_DataObjects->SetString(data_obj_type_id, data_obj_block_id, value))
        emit UpdateData(data_obj_type_id, data_obj_block_id);
}

QString CChannelDataObjectController::GetStringValue(OBJECT_TYPE_ID data_obj_type_id, int data_obj_block_id,
                                                     INTERACTION_TYPE, bool)
{
    if (!CheckFamilyAddress(data_obj_type_id, data_obj_block_id))
        return QString();
    return _DataObjects->GetString(data_obj_type_id, data_obj_block_id);
}

void CChannelDataObjectController::SetEqualizerValue(OBJECT_TYPE_ID data_obj_type_id, int data_obj_block_id,
                                                     const QList<CFilter>& filters, int, bool append, INTERACTION_TYPE,
                                                     bool, bool)
{
    if (!CheckFamilyAddress(data_obj_type_id, data_obj_block_id))
        return;
    const auto data_controller =
        KindObject<CEqDataObjController>(data_obj_type_id, data_obj_block_id, "data_controller != NULL");
    if (data_controller.isNull())
        return;
    data_controller->SetFilters(filters, append);
    emit UpdateData(data_obj_type_id, data_obj_block_id);
}

QList<CFilter> CChannelDataObjectController::GetEqualizerValue(OBJECT_TYPE_ID data_obj_type_id, int data_obj_block_id,
                                                               int, INTERACTION_TYPE, bool, bool)
{
    if (!CheckFamilyAddress(data_obj_type_id, data_obj_block_id))
        return QList<CFilter>();
    const auto data_controller =
        KindObject<CEqDataObjController>(data_obj_type_id, data_obj_block_id, "data_controller != NULL");
    if (data_controller.isNull())
        return QList<CFilter>();
    return data_controller->GetEqualizer().GetFilters();
}

void CChannelDataObjectController::SetBackupModeValue(OBJECT_TYPE_ID data_obj_type_id, int data_obj_block_id,
                                                      int type_status, double frequency, double threashold,
                                                      INTERACTION_TYPE, bool, bool)
{
    if (!CheckFamilyAddress(data_obj_type_id, data_obj_block_id))
        return;
    const auto data_object =
        KindObject<CBackupModeDataObjController>(data_obj_type_id, data_obj_block_id, "data_object != NULL");
    if (data_object.isNull())
        return;
    bool changed = data_object->SetTypeStatus(type_status);
    changed = data_object->SetFrequencyValue(frequency) || changed;
    changed = data_object->SetThresholdValue(threashold) || changed;
    if (changed)
        emit UpdateData(data_obj_type_id, data_obj_block_id);
}

void CChannelDataObjectController::GetBackupModeValue(OBJECT_TYPE_ID data_obj_type_id, int data_obj_block_id, int* type,
                                                      double* freq, double* threashold, INTERACTION_TYPE, bool)
{
    if (!CheckFamilyAddress(data_obj_type_id, data_obj_block_id))
        return;
    // Asked for nothing (a bulk read of a channel that stores locally): nothing to answer.
    if (type == nullptr && freq == nullptr && threashold == nullptr)
        return;
    if (type == nullptr)
        CASSERT_REPORT(__FILE__, __LINE__, "type != NULL");
    if (freq == nullptr)
        CASSERT_REPORT(__FILE__, __LINE__, "freq != NULL");
    if (threashold == nullptr)
        CASSERT_REPORT(__FILE__, __LINE__, "threashold != NULL");
    const auto backup_mode =
        KindObject<CBackupModeDataObjController>(data_obj_type_id, data_obj_block_id, "backup_mode != NULL");
    if (backup_mode.isNull())
        return;
    if (type != nullptr)
        *type = backup_mode->GetTypeStatus();
    if (freq != nullptr)
        *freq = backup_mode->GetFrequencyValue();
    if (threashold != nullptr)
        *threashold = backup_mode->GetThresholdValue();
}

void CChannelDataObjectController::SetMixerValue(OBJECT_TYPE_ID data_obj_type_id, int data_obj_block_id,
                                                 const QList<double>& values, INTERACTION_TYPE, bool, bool)
{
    if (!CheckFamilyAddress(data_obj_type_id, data_obj_block_id))
        return;
    const auto data_object =
        KindObject<CMixerDataObjController>(data_obj_type_id, data_obj_block_id, "data_object != NULL");
    if (data_object.isNull())
        return;
    if (data_object->SetMixerValues(values))
        emit UpdateData(data_obj_type_id, data_obj_block_id);
}

QList<double> CChannelDataObjectController::GetMixerValue(OBJECT_TYPE_ID data_obj_type_id, int data_obj_block_id,
                                                          INTERACTION_TYPE, bool)
{
    if (!CheckFamilyAddress(data_obj_type_id, data_obj_block_id))
        return QList<double>();
    const auto data_object =
        KindObject<CMixerDataObjController>(data_obj_type_id, data_obj_block_id, "data_object != NULL");
    return data_object.isNull() ? QList<double>() : data_object->GetMixerValues();
}

void CChannelDataObjectController::SetCompressorValue(OBJECT_TYPE_ID data_obj_type_id, int data_obj_block_id,
                                                      double attack, double release, double hold, double post_gain,
                                                      double ratio, double threashold, bool by_pass, INTERACTION_TYPE,
                                                      bool, bool)
{
    if (!CheckFamilyAddress(data_obj_type_id, data_obj_block_id))
        return;
    const auto data_object =
        KindObject<CCompressorDataObjController>(data_obj_type_id, data_obj_block_id, "data_object != NULL");
    if (data_object.isNull())
        return;
    bool changed = data_object->SetAttackTime(attack);
    changed = data_object->SetReleaseTime(release) || changed;
    changed = data_object->SetHoldTime(hold) || changed;
    changed = data_object->SetMakeUpGain(post_gain) || changed;
    changed = data_object->SetRatio(ratio) || changed;
    changed = data_object->SetThreashold(threashold) || changed;
    changed = data_object->SetByPassStatus(by_pass) || changed;
    if (changed)
        emit UpdateData(data_obj_type_id, data_obj_block_id);
}

void CChannelDataObjectController::GetCompressorValue(OBJECT_TYPE_ID data_obj_type_id, int data_obj_block_id,
                                                      double* attack, double* release, double* hold, double* post_gain,
                                                      double* ratio, double* threashold, bool* by_pass,
                                                      INTERACTION_TYPE, bool)
{
    if (!CheckFamilyAddress(data_obj_type_id, data_obj_block_id))
        return;
    if (attack == nullptr && release == nullptr && hold == nullptr && post_gain == nullptr && ratio == nullptr &&
        threashold == nullptr && by_pass == nullptr)
        return;
    if (attack == nullptr)
        CASSERT_REPORT(__FILE__, __LINE__, "attack != NULL");
    if (release == nullptr)
        CASSERT_REPORT(__FILE__, __LINE__, "release != NULL");
    if (hold == nullptr)
        CASSERT_REPORT(__FILE__, __LINE__, "hold != NULL");
    if (post_gain == nullptr)
        CASSERT_REPORT(__FILE__, __LINE__, "post_gain != NULL");
    if (ratio == nullptr)
        CASSERT_REPORT(__FILE__, __LINE__, "ratio != NULL");
    if (threashold == nullptr)
        CASSERT_REPORT(__FILE__, __LINE__, "threashold != NULL");
    const auto data_object =
        KindObject<CCompressorDataObjController>(data_obj_type_id, data_obj_block_id, "data_object != NULL");
    if (data_object.isNull())
        return;
    if (attack != nullptr)
        *attack = data_object->GetAttackTime();
    if (release != nullptr)
        *release = data_object->GetReleaseTime();
    if (hold != nullptr)
        *hold = data_object->GetHoldTime();
    if (post_gain != nullptr)
        *post_gain = data_object->GetMakeUpGain();
    if (ratio != nullptr)
        *ratio = data_object->GetRatio();
    if (threashold != nullptr)
        *threashold = data_object->GetThreashold();
    if (by_pass != nullptr)
        *by_pass = data_object->GetByPassStatus();
}

void CChannelDataObjectController::SetFirValues(OBJECT_TYPE_ID data_obj_type_id, int data_obj_block_id,
                                                const QVector<double>& values, INTERACTION_TYPE, bool)
{
    if (!CheckFamilyAddress(data_obj_type_id, data_obj_block_id))
        return;
    const auto data_controller =
        KindObject<CFirDataObjectController>(data_obj_type_id, data_obj_block_id, "data_controller != NULL");
    if (data_controller.isNull())
        return;
    data_controller->SetFirValues(values);
    emit UpdateData(data_obj_type_id, data_obj_block_id);
}

QVector<double> CChannelDataObjectController::GetFirValues(OBJECT_TYPE_ID data_obj_type_id, int data_obj_block_id,
                                                           INTERACTION_TYPE, bool)
{
    if (!CheckFamilyAddress(data_obj_type_id, data_obj_block_id))
        return QVector<double>();
    const auto data_object =
        KindObject<CFirDataObjectController>(data_obj_type_id, data_obj_block_id, "data_object != NULL");
    return data_object.isNull() ? QVector<double>() : data_object->GetFirValues();
}

// ---------------------------------------------------------------------------------------------
// Lookup

bool CChannelDataObjectController::CheckLookupAddress(OBJECT_TYPE_ID type_id, int block_id) const
{
    return CheckAddress(type_id, block_id, "type_id != MAX_OBJ_TYPE_ID", "block_id != INVALID_BLOCK_ID");
}

QSharedPointer<CDataObjectController> CChannelDataObjectController::GetDataObject(OBJECT_TYPE_ID type_id,
                                                                                  int block_id) const
{
    if (!CheckLookupAddress(type_id, block_id))
        return QSharedPointer<CDataObjectController>();
    return _DataObjects->GetDataObject<CDataObjectController>(type_id, block_id);
}

bool CChannelDataObjectController::HasDataObject(OBJECT_TYPE_ID type_id, int block_id) const
{
    if (!HasObjectList())
        return false;
    return _DataObjects->HasDataObject(type_id, block_id);
}

int CChannelDataObjectController::GetBlockID(ObjectBlockType::OBJ_BLOCK_TYPE_ID block_type) const
{
    if (!HasObjectList())
        return INVALID_BLOCK_ID;
    return _DataObjects->GetBlockID(block_type);
}

CGeneralDataObjectListController::BLOCK_TYPE_RECORD
CChannelDataObjectController::GetTypeAndBlockID(ObjectBlockType::OBJ_BLOCK_TYPE_ID block_type,
                                                OBJECT_TYPE_ID type_id) const
{
    if (!HasObjectList())
        return CGeneralDataObjectListController::BLOCK_TYPE_RECORD{MAX_OBJ_TYPE_ID, INVALID_BLOCK_ID};
    return _DataObjects->GetTypeAndBlockID(block_type, type_id);
}

QVector<int> CChannelDataObjectController::GetBlockIDs(ObjectBlockType::OBJ_BLOCK_TYPE_ID block_type) const
{
    if (!HasObjectList())
        return QVector<int>();
    return _DataObjects->GetBlockIDs(block_type);
}

double CChannelDataObjectController::RealLimit(OBJECT_TYPE_ID type_id, int block_id,
                                               double (CRealDataObjectController::*limit)() const) const
{
    const auto real_dataobject = GetDataObject(type_id, block_id).dynamicCast<CRealDataObjectController>();
    if (real_dataobject.isNull())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "real_dataobject != NULL");
        return 0.0;
    }
    return (real_dataobject.data()->*limit)();
}

double CChannelDataObjectController::GetRealMinTh(OBJECT_TYPE_ID type_id, int block_id) const
{
    return RealLimit(type_id, block_id, &CRealDataObjectController::GetMinTh);
}

double CChannelDataObjectController::GetRealMaxTh(OBJECT_TYPE_ID type_id, int block_id) const
{
    return RealLimit(type_id, block_id, &CRealDataObjectController::GetMaxTh);
}

int CChannelDataObjectController::GetAliasConfiguration(OBJECT_TYPE_ID type_id, int block_id, QStringList& aliases,
                                                        int& current) const
{
    if (!CheckLookupAddress(type_id, block_id))
        return 0;
    return _DataObjects->GetAliasConfiguration(type_id, block_id, aliases, current);
}

void CChannelDataObjectController::GetStatusDataObjectConfiguration(OBJECT_TYPE_ID type_id, int block_id,
                                                                    bool current_only, int& current, int& min, int& max,
                                                                    QStringList* aliases) const
{
    if (!CheckLookupAddress(type_id, block_id))
        return;
    _DataObjects->GetStatusDataObjectConfiguration(type_id, block_id, current_only, current, min, max, aliases);
}

// ---------------------------------------------------------------------------------------------
// Persistence, reset and change relay

void CChannelDataObjectController::SaveDataObject(QJsonObject& object) const
{
    if (!HasObjectList())
        return;
    _DataObjects->SaveDataObject(object);
}

void CChannelDataObjectController::ReadDataObject(const QJsonObject& object, const QString& owner_name)
{
    if (!HasObjectList())
        return;
    _DataObjects->ReadDataObject(object, owner_name);
}

void CChannelDataObjectController::ResetValueToDefault()
{
    if (!HasObjectList())
        return;
    _DataObjects->ResetObjectToDefault();
}

void CChannelDataObjectController::ManageDataUpdating(OBJECT_TYPE_ID object_id, OBJECT_BLOCK_ID block_id)
{
    if (object_id == MAX_OBJ_TYPE_ID)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "object_id != MAX_OBJ_TYPE_ID");
        return;
    }
    if (block_id == INVALID_BLOCK_ID)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "block_id != INVALID_BLOCK_ID");
        return;
    }
    emit UpdateChannelData(object_id, block_id, GetObjectBlockID());
}

// ---------------------------------------------------------------------------------------------
// Bulk transfer

void CChannelDataObjectController::ForEachTransferredObject(
    const std::function<void(OBJECT_TYPE_ID, const QSharedPointer<CDataObjectController>&)>& visit) const
{
    for (int t = 0; t < MAX_OBJ_TYPE_ID; ++t)
    {
        const OBJECT_TYPE_ID type = static_cast<OBJECT_TYPE_ID>(t);
        const CGeneralDataObjectListController::DataObjectList objects = _DataObjects->GetObjectListByObjectId(type);
        for (const QSharedPointer<CDataObjectController>& object : objects)
        {
            if (object.isNull() || !object->GetObjectDataCmdStatus() || !object->GetObjectDataStoreStatus())
                continue;
            visit(type, object);
        }
    }
}

void CChannelDataObjectController::SetParametersToDevice(bool lock_active, int lock_configuration,
                                                         QMap<int, unsigned int>& lock_flag_map)
{
    if (!HasObjectList())
        return;
    const INTERACTION_TYPE system = INTERACTION_TYPE::SYSTEM;
    ForEachTransferredObject(
        [&](OBJECT_TYPE_ID type, const QSharedPointer<CDataObjectController>& object)
        {
            const unsigned int mask = lock_flag_map.value(object->GetObjectLockContext(), 0u);
            // Pushed unless the lock covers every bit of the parameter's group.
            if (lock_active && (mask & static_cast<unsigned int>(lock_configuration)) == mask)
                return;
            const int block = object->GetObjectBlockID();
            switch (object->GetObjectDataType())
            {
            case REAL_DATA_TYPE: SetRealValue(type, block, object->GetObjectValue(), system, true, true, true); break;
            case STRING_DATA_TYPE: SetStringValue(type, block, object->GetObjectString(), system, true, true); break;
            case STATUS_DATA_TYPE:
                SetStatusValue(type, block, object->GetObjectStatus(), system, true, true, true);
                break;
            case EQUALIZER_DATA_TYPE:
                if (const auto equalizer_object = AsKind<CEqDataObjController>(object, "equalizer_object != NULL"))
                    SetEqualizerValue(type, block, equalizer_object->GetEqualizer().GetFilters(), 0, false, system,
                                      true, true);
                break;
            case COMPRESSOR_DATA_TYPE:
                if (const auto compressor_object =
                        AsKind<CCompressorDataObjController>(object, "compressor_object != NULL"))
                    SetCompressorValue(type, block, compressor_object->GetAttackTime(),
                                       compressor_object->GetReleaseTime(), compressor_object->GetHoldTime(),
                                       compressor_object->GetMakeUpGain(), compressor_object->GetRatio(),
                                       compressor_object->GetThreashold(), compressor_object->GetByPassStatus(), system,
                                       true, true);
                break;
            case BACKUP_MODE_DATA_TYPE:
                if (const auto backup_mode_object =
                        AsKind<CBackupModeDataObjController>(object, "backup_mode_object != NULL"))
                    SetBackupModeValue(type, block, backup_mode_object->GetTypeStatus(),
                                       backup_mode_object->GetFrequencyValue(), backup_mode_object->GetThresholdValue(),
                                       system, true, true);
                break;
            case MIXER_DATA_TYPE:
                if (const auto mixer_object = AsKind<CMixerDataObjController>(object, "mixer_object != NULL"))
                    SetMixerValue(type, block, mixer_object->GetMixerValues(), system, true, true);
                break;
            case FIR_DATA_TYPE:
                if (const auto fir_object = AsKind<CFirDataObjectController>(object, "fir_object != NULL"))
                    SetFirValues(type, block, fir_object->GetFirValues(), system, true);
                break;
            default: CASSERT_FALSE(); break;
            }
        });
}

void CChannelDataObjectController::GetParametersFromDevice()
{
    if (!HasObjectList())
        return;
    const INTERACTION_TYPE system = INTERACTION_TYPE::SYSTEM;
    ForEachTransferredObject(
        [&](OBJECT_TYPE_ID type, const QSharedPointer<CDataObjectController>& object)
        {
            const int block = object->GetObjectBlockID();
            switch (object->GetObjectDataType())
            {
            case REAL_DATA_TYPE: GetRealValue(type, block, system, true); break;
            case STRING_DATA_TYPE: GetStringValue(type, block, system, true); break;
            case STATUS_DATA_TYPE: GetStatusValue(type, block, system, true); break;
            case EQUALIZER_DATA_TYPE:
                if (const auto equalizer_object = AsKind<CEqDataObjController>(object, "equalizer_object != NULL"))
                {
                    const int banks = static_cast<int>(equalizer_object->GetBankNumber());
                    for (int bank = 0; bank < banks; ++bank)
                        GetEqualizerValue(type, block, bank, system, true, bank != 0);
                }
                break;
            case COMPRESSOR_DATA_TYPE:
                GetCompressorValue(type, block, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, system,
                                   true);
                break;
            case BACKUP_MODE_DATA_TYPE: GetBackupModeValue(type, block, nullptr, nullptr, nullptr, system, true); break;
            case MIXER_DATA_TYPE: GetMixerValue(type, block, system, true); break;
            case FIR_DATA_TYPE: GetFirValues(type, block, system, true); break;
            default: CASSERT_FALSE(); break;
            }
        });
}

int CChannelDataObjectController::GetReplacedOnLastRead() const
{
    return _DataObjects.isNull() ? 0 : _DataObjects->GetReplacedOnLastRead();
}
