#include "device_data_object/controller/AmplifierChannelDataObjController.h"

#include "common/utils/DbgAssert.h"
#include "device_data_object/controller/BackupModeDataObjController.h"
#include "utility/MathConversionUtility.h"

namespace
{
double GainToDecibel(double voltage_ratio)
{
    return CMathConversionUtility::GetInstance().VoltageRatioToDecibel(voltage_ratio);
}
}

CAmplifierChannelDataObjectController::CAmplifierChannelDataObjectController(OBJECT_TYPE_ID type_id, int block_id,
                                                                             bool store, bool command,
                                                                             SYSTEM_LOCK_CONTEXT lock_context,
                                                                             const CChannelDataObjModel& model)
    : CChannelDataObjectController(type_id, block_id, store, command, lock_context, model),
      _Preset_Controller(ChannelPresetArchiveFactory::Create())
{
    ManageSignalsToSlotsConnections();
}

CAmplifierChannelDataObjectController::~CAmplifierChannelDataObjectController()
{
    _Preset_Controller.reset();
}

void CAmplifierChannelDataObjectController::ManageSignalsToSlotsConnections()
{
    connect(this, &CChannelDataObjectController::UpdateData, this,
            &CAmplifierChannelDataObjectController::ResetOscPathList);
    connect(this, &CChannelDataObjectController::UpdateData, this,
            &CAmplifierChannelDataObjectController::ManageUpdateItemDataForCloud);
}

void CAmplifierChannelDataObjectController::SetAmplifierController(CAmplifierChannelOwnerInterface* controller)
{
    if (controller == nullptr)
        CASSERT_REPORT(__FILE__, __LINE__, "controller != NULL");
    _Amplifier_Controller = controller;
}

bool CAmplifierChannelDataObjectController::CheckAmplifier() const
{
    if (_Amplifier_Controller == nullptr)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "_Amplifier_Controller != NULL");
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Forwarding family: to the amplifier with the channel's block id, or local without the flag.

void CAmplifierChannelDataObjectController::SetRealValue(OBJECT_TYPE_ID t, int b, const double& value,
                                                         INTERACTION_TYPE i, bool to_device, bool force,
                                                         bool emit_update)
{
    const bool has_amplifier = CheckAmplifier();
    if (!to_device)
        return CChannelDataObjectController::SetRealValue(t, b, value, i, false, force, emit_update);
    if (has_amplifier)
        _Amplifier_Controller->SetRealValue(t, b, value, i, true, GetObjectBlockID(), force, emit_update);
}

double CAmplifierChannelDataObjectController::GetRealValue(OBJECT_TYPE_ID t, int b, INTERACTION_TYPE i, bool to_device)
{
    const bool has_amplifier = CheckAmplifier();
    if (!to_device)
        return CChannelDataObjectController::GetRealValue(t, b, i, false);
    return has_amplifier ? _Amplifier_Controller->GetRealValue(t, b, i, true, GetObjectBlockID()) : 0.0;
}

void CAmplifierChannelDataObjectController::SetStatusValue(OBJECT_TYPE_ID t, int b, const int& value,
                                                           INTERACTION_TYPE i, bool to_device, bool force,
                                                           bool emit_update)
{
    const bool has_amplifier = CheckAmplifier();
    if (!to_device)
        return CChannelDataObjectController::SetStatusValue(t, b, value, i, false, force, emit_update);
    if (has_amplifier)
        _Amplifier_Controller->SetStatusValue(t, b, value, i, true, GetObjectBlockID(), force, emit_update);
}

int CAmplifierChannelDataObjectController::GetStatusValue(OBJECT_TYPE_ID t, int b, INTERACTION_TYPE i, bool to_device)
{
    const bool has_amplifier = CheckAmplifier();
    if (!to_device)
        return CChannelDataObjectController::GetStatusValue(t, b, i, false);
    return has_amplifier ? _Amplifier_Controller->GetStatusValue(t, b, i, true, GetObjectBlockID()) : 0;
}

void CAmplifierChannelDataObjectController::SetStringValue(OBJECT_TYPE_ID t, int b, const QString& value,
                                                           INTERACTION_TYPE i, bool to_device, bool emit_update)
{
    const bool has_amplifier = CheckAmplifier();
    if (!to_device)
        return CChannelDataObjectController::SetStringValue(t, b, value, i, false, emit_update);
    if (has_amplifier)
        _Amplifier_Controller->SetStringValue(t, b, value, i, true, GetObjectBlockID(), emit_update);
}

QString CAmplifierChannelDataObjectController::GetStringValue(OBJECT_TYPE_ID t, int b, INTERACTION_TYPE i,
                                                              bool to_device)
{
    const bool has_amplifier = CheckAmplifier();
    if (!to_device)
        return CChannelDataObjectController::GetStringValue(t, b, i, false);
    return has_amplifier ? _Amplifier_Controller->GetStringValue(t, b, i, true, GetObjectBlockID()) : QString();
}

void CAmplifierChannelDataObjectController::SetEqualizerValue(OBJECT_TYPE_ID t, int b, const QList<CFilter>& filters,
                                                              int unused, bool append, INTERACTION_TYPE i,
                                                              bool to_device, bool emit_update)
{
    const bool has_amplifier = CheckAmplifier();
    if (!to_device)
        return CChannelDataObjectController::SetEqualizerValue(t, b, filters, unused, append, i, false, emit_update);
    if (has_amplifier)
        _Amplifier_Controller->SetEqualizerValue(t, b, filters, unused, append, i, true, GetObjectBlockID(),
                                                 emit_update);
}

QList<CFilter> CAmplifierChannelDataObjectController::GetEqualizerValue(OBJECT_TYPE_ID t, int b, int bank,
                                                                        INTERACTION_TYPE i, bool to_device,
                                                                        bool not_first_bank)
{
    const bool has_amplifier = CheckAmplifier();
    if (!to_device)
        return CChannelDataObjectController::GetEqualizerValue(t, b, bank, i, false, not_first_bank);
    if (!has_amplifier)
        return QList<CFilter>();
    return _Amplifier_Controller->GetEqualizerValue(t, b, bank, i, true, not_first_bank, GetObjectBlockID());
}

void CAmplifierChannelDataObjectController::SetBackupModeValue(OBJECT_TYPE_ID t, int b, int type_status,
                                                               double frequency, double threashold, INTERACTION_TYPE i,
                                                               bool to_device, bool emit_update)
{
    const bool has_amplifier = CheckAmplifier();
    if (!to_device)
        return CChannelDataObjectController::SetBackupModeValue(t, b, type_status, frequency, threashold, i, false,
                                                                emit_update);
    if (has_amplifier)
        _Amplifier_Controller->SetBackupModeValue(t, b, type_status, frequency, threashold, i, true, GetObjectBlockID(),
                                                  emit_update);
}

void CAmplifierChannelDataObjectController::GetBackupModeValue(OBJECT_TYPE_ID t, int b, int* type, double* freq,
                                                               double* threashold, INTERACTION_TYPE i, bool to_device)
{
    const bool has_amplifier = CheckAmplifier();
    if (!to_device)
        return CChannelDataObjectController::GetBackupModeValue(t, b, type, freq, threashold, i, false);
    if (has_amplifier)
        _Amplifier_Controller->GetBackupModeValue(t, b, type, freq, threashold, i, true, GetObjectBlockID());
}

void CAmplifierChannelDataObjectController::SetMixerValue(OBJECT_TYPE_ID t, int b, const QList<double>& values,
                                                          INTERACTION_TYPE i, bool to_device, bool emit_update)
{
    const bool has_amplifier = CheckAmplifier();
    if (!to_device)
        return CChannelDataObjectController::SetMixerValue(t, b, values, i, false, emit_update);
    if (has_amplifier)
        _Amplifier_Controller->SetMixerValue(t, b, values, i, true, GetObjectBlockID(), emit_update);
}

QList<double> CAmplifierChannelDataObjectController::GetMixerValue(OBJECT_TYPE_ID t, int b, INTERACTION_TYPE i,
                                                                   bool to_device)
{
    const bool has_amplifier = CheckAmplifier();
    if (!to_device)
        return CChannelDataObjectController::GetMixerValue(t, b, i, false);
    return has_amplifier ? _Amplifier_Controller->GetMixerValue(t, b, i, true, GetObjectBlockID()) : QList<double>();
}

void CAmplifierChannelDataObjectController::SetCompressorValue(OBJECT_TYPE_ID t, int b, double attack, double release,
                                                               double hold, double post_gain, double ratio,
                                                               double threashold, bool by_pass, INTERACTION_TYPE i,
                                                               bool to_device, bool emit_update)
{
    const bool has_amplifier = CheckAmplifier();
    if (!to_device)
        return CChannelDataObjectController::SetCompressorValue(t, b, attack, release, hold, post_gain, ratio,
                                                                threashold, by_pass, i, false, emit_update);
    if (has_amplifier)
        _Amplifier_Controller->SetCompressorValue(t, b, attack, release, hold, post_gain, ratio, threashold, by_pass, i,
                                                  true, GetObjectBlockID(), emit_update);
}

void CAmplifierChannelDataObjectController::GetCompressorValue(OBJECT_TYPE_ID t, int b, double* attack, double* release,
                                                               double* hold, double* post_gain, double* ratio,
                                                               double* threashold, bool* by_pass, INTERACTION_TYPE i,
                                                               bool to_device)
{
    const bool has_amplifier = CheckAmplifier();
    if (!to_device)
        return CChannelDataObjectController::GetCompressorValue(t, b, attack, release, hold, post_gain, ratio,
                                                                threashold, by_pass, i, false);
    if (has_amplifier)
        _Amplifier_Controller->GetCompressorValue(t, b, attack, release, hold, post_gain, ratio, threashold, by_pass, i,
                                                  true, GetObjectBlockID());
}

void CAmplifierChannelDataObjectController::SetFirValues(OBJECT_TYPE_ID t, int b, const QVector<double>& values,
                                                         INTERACTION_TYPE i, bool to_device)
{
    const bool has_amplifier = CheckAmplifier();
    if (!to_device)
        return CChannelDataObjectController::SetFirValues(t, b, values, i, false);
    if (has_amplifier)
        _Amplifier_Controller->SetFirValues(t, b, values, i, true, GetObjectBlockID());
}

QVector<double> CAmplifierChannelDataObjectController::GetFirValues(OBJECT_TYPE_ID t, int b, INTERACTION_TYPE i,
                                                                    bool to_device)
{
    const bool has_amplifier = CheckAmplifier();
    if (!to_device)
        return CChannelDataObjectController::GetFirValues(t, b, i, false);
    return has_amplifier ? _Amplifier_Controller->GetFirValues(t, b, i, true, GetObjectBlockID()) : QVector<double>();
}

// ---------------------------------------------------------------------------------------------
// Model answers

double CAmplifierChannelDataObjectController::GetLimitValue(CChannelDataObjectController::LIMITS limit)
{
    if (!CheckAmplifier())
        return 0.0;
    return _Amplifier_Controller->GetLimitValue(limit, GetObjectBlockID());
}

int CAmplifierChannelDataObjectController::GetImpedanceValue(OBJECT_TYPE_ID type_id,
                                                             ObjectBlockType::OBJ_BLOCK_TYPE_ID block_type)
{
    if (!CheckAmplifier())
        return 0;
    const int block_id = GetBlockID(block_type);
    if (block_id == INVALID_BLOCK_ID)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "block_id != INVALID_BLOCK_ID");
        return 0;
    }
    const int status = GetStatusValue(type_id, block_id, INTERACTION_TYPE::SYSTEM, false);
    return _Amplifier_Controller->GetImpedanceValue(status);
}

int CAmplifierChannelDataObjectController::GetOutputConfiguration()
{
    if (!CheckAmplifier())
        return 0;
    return _Amplifier_Controller->GetOutputConfiguration(GetObjectBlockID());
}

// ---------------------------------------------------------------------------------------------
// Other operations

void CAmplifierChannelDataObjectController::SetPresetController(
    QSharedPointer<CChannelPresetArchiveInterface> controller)
{
    _Preset_Controller = controller;
}

bool CAmplifierChannelDataObjectController::IsPresetBufferLastBlockIdChanged(int block_id_changed)
{
    if (block_id_changed == INVALID_BLOCK_ID)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "block_id_changed != INVALID_BLOCK_ID");
        return false;
    }
    if (block_id_changed != _Preset_Buffer_Last_Block_Id)
        return false;
    _Preset_Buffer_Last_Block_Id = INVALID_BLOCK_ID;
    return true;
}

bool CAmplifierChannelDataObjectController::IsLinkedLedValueNotAvailable()
{
    if (GetChannelType() != CChannelDataObjModel::CHANNEL_ANALOG_INPUT)
        return false;
    const int block_id = GetBlockID(ObjectBlockType::BACKUP_MODE_BLOCK_TYPE_ID);
    if (block_id == INVALID_BLOCK_ID)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "block_id != INVALID_BLOCK_ID");
        return false;
    }
    const auto backup_data_object_controller =
        GetDataObject(BACKUP_MODE_OBJ_TYPE_ID, block_id).dynamicCast<CBackupModeDataObjController>();
    if (backup_data_object_controller.isNull())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "backup_data_object_controller != nullptr");
        return false;
    }
    return backup_data_object_controller->GetTypeStatus() == 2;
}

void CAmplifierChannelDataObjectController::ResetOscPathList(OBJECT_TYPE_ID type_id, int block_id)
{
    if (type_id != NAME_OBJ_TYPE_ID || block_id != GetBlockID(ObjectBlockType::NAME_BLOCK_TYPE_ID))
        return;
    if (_Amplifier_Controller == nullptr)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "_Amplifier_Controller != nullptr");
        return;
    }
    _Amplifier_Controller->DoResetOscPathList();
}

void CAmplifierChannelDataObjectController::ManageUpdateItemDataForCloud(OBJECT_TYPE_ID type_id, int block_id)
{
    if (_Amplifier_Controller == nullptr)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "_Amplifier_Controller != nullptr");
        return;
    }
    CIotEventSinkInterface* cloud = IotEventSink::Get();
    if (cloud == nullptr || !cloud->GetEnabledStatus() || !_Amplifier_Controller->IsEnabledCloudSendData())
        return;
    cloud->SingleEventBufferIn(_Amplifier_Controller->GetCommDeviceController(), type_id, block_id, GetObjectBlockID(),
                               IOT_EVENT_PARAMETER_VALUE, true);
}

void CAmplifierChannelDataObjectController::FillAndGetOscPathList(QList<OSC_FEASIBLE_MESSAGES>& list)
{
    if (_Amplifier_Controller == nullptr)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "_Amplifier_Controller != nullptr");
        return;
    }
    const int item_uid = _Amplifier_Controller->GetUID();
    const SYNOPTIC_ITEM_TYPE item_type = _Amplifier_Controller->GetSynopticItemType();
    const QString custom_name = _Amplifier_Controller->GetCustomName();
    const int channel_block = GetObjectBlockID();

    QString path;
    OscHelper::GetItemPath(path, custom_name);
    const int block_id = GetBlockID(ObjectBlockType::NAME_BLOCK_TYPE_ID);
    if (block_id == INVALID_BLOCK_ID)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "block_id != INVALID_BLOCK_ID");
        return;
    }
    path += QLatin1Char('/') + GetStringValue(NAME_OBJ_TYPE_ID, block_id, INTERACTION_TYPE::SYSTEM, false);

    struct Row
    {
        ObjectBlockType::OBJ_BLOCK_TYPE_ID block_type; // MAX_BLOCK_TYPE_ID: always offered
        const char* method;
        OSC_FEASIBLE_MESSAGES::OSC_MESSAGE_TYPE message_type;
    };
    static const Row rows[] = {
        {ObjectBlockType::MAIN_MUTE_BLOCK_TYPE_ID, "mute", OSC_FEASIBLE_MESSAGES::OSC_INPUT_COMMAND_MESSAGE},
        {ObjectBlockType::MAIN_MUTE_BLOCK_TYPE_ID, "solo", OSC_FEASIBLE_MESSAGES::OSC_INPUT_COMMAND_MESSAGE},
        {ObjectBlockType::POLARITY_BLOCK_TYPE_ID, "invertPhase", OSC_FEASIBLE_MESSAGES::OSC_INPUT_COMMAND_MESSAGE},
        {ObjectBlockType::GAIN_BLOCK_TYPE_ID, "gain", OSC_FEASIBLE_MESSAGES::OSC_INPUT_COMMAND_MESSAGE},
        {ObjectBlockType::DELAY_BLOCK_TYPE_ID, "delayMs", OSC_FEASIBLE_MESSAGES::OSC_INPUT_COMMAND_MESSAGE},
        {ObjectBlockType::DELAY_BLOCK_TYPE_ID, "delayMeters", OSC_FEASIBLE_MESSAGES::OSC_INPUT_COMMAND_MESSAGE},
        {ObjectBlockType::DELAY_BLOCK_TYPE_ID, "delayFeet", OSC_FEASIBLE_MESSAGES::OSC_INPUT_COMMAND_MESSAGE},
        {ObjectBlockType::MAX_BLOCK_TYPE_ID, "meter", OSC_FEASIBLE_MESSAGES::OSC_REALTIME_OUTPUT_MESSAGE},
        {ObjectBlockType::MAX_BLOCK_TYPE_ID, "compressor", OSC_FEASIBLE_MESSAGES::OSC_REALTIME_OUTPUT_MESSAGE},
    };
    QList<OSC_FEASIBLE_MESSAGES> local;
    for (const Row& row : rows)
    {
        if (row.block_type != ObjectBlockType::MAX_BLOCK_TYPE_ID && GetBlockID(row.block_type) == INVALID_BLOCK_ID)
            continue;
        OSC_FEASIBLE_MESSAGES::SetAndAddOscCommandToList(
            local, OSC_FEASIBLE_MESSAGES::OSC_ITEM_CONTEXT, -1, GROUPAGE_UNDEF, item_uid, item_type, channel_block,
            path, custom_name, QString::fromLatin1(row.method), row.message_type);
    }
    list.append(local);
}

void CAmplifierChannelDataObjectController::FillIotDeviceParameterMap(QMap<int, PRESENTATION_PARAMETER>& map,
                                                                      int channel_index)
{
    if (!CheckAmplifier())
        return;
    const QString label = _Amplifier_Controller->GetChannelLabelName(
        GetChannelType(), CChannelDataObjModel::CHANNEL_LABEL_FULL, channel_index, -1);
    const int channel_block = GetObjectBlockID();

    struct Row
    {
        ObjectBlockType::OBJ_BLOCK_TYPE_ID block_type;
        OBJECT_TYPE_ID type_filter;
        const char* label;
        bool sampled;
    };
    auto add = [&](const Row& row)
    {
        const auto record = GetTypeAndBlockID(row.block_type, row.type_filter);
        if (record.block_id == INVALID_BLOCK_ID)
            return;
        const bool is_new = PRESENTATION_PARAMETER::SetAndAddDeviceParameterToMap(
            map, record.obj_type_id, row.block_type, record.block_id, channel_block, row.sampled, false,
            QString::fromLatin1(row.label).arg(label).toUtf8().toStdString(), std::string(), {}, nullptr);
        if (!is_new)
            CASSERT_FALSE();
    };

    add({ObjectBlockType::MAIN_MUTE_BLOCK_TYPE_ID, MAX_OBJ_TYPE_ID, "Mute %1", false});
    add({ObjectBlockType::GAIN_BLOCK_TYPE_ID, MAX_OBJ_TYPE_ID, "Gain %1", false});

    // The cloud receives the gain in decibels; the data object holds a voltage ratio.
    TAG_RECORD gain_tag;
    const auto gain = GetTypeAndBlockID(ObjectBlockType::GAIN_BLOCK_TYPE_ID, MAX_OBJ_TYPE_ID);
    gain_tag.obj_type_id = gain.obj_type_id;
    gain_tag.block_id = gain.block_id;
    PRESENTATION_PARAMETER* pres_param = nullptr;
    if (PRESENTATION_PARAMETER::GetParameterFromMapByObjectBlockType(map, gain_tag, &pres_param))
    {
        if (pres_param == nullptr)
            CASSERT_REPORT(__FILE__, __LINE__, "pres_param != nullptr");
        else
            pres_param->conversion_function = &GainToDecibel;
    }

    TAG_RECORD mute_tag;
    const auto mute = GetTypeAndBlockID(ObjectBlockType::MAIN_MUTE_BLOCK_TYPE_ID, MAX_OBJ_TYPE_ID);
    mute_tag.obj_type_id = mute.obj_type_id;
    mute_tag.block_id = mute.block_id;
    pres_param = nullptr;
    if (PRESENTATION_PARAMETER::GetParameterFromMapByObjectBlockType(map, mute_tag, &pres_param))
    {
        if (pres_param == nullptr)
            CASSERT_REPORT(__FILE__, __LINE__, "pres_param != nullptr");
        else
        {
            pres_param->param_status_list.clear();
            PRESENTATION_PARAMETER_STATUS::SetAndAddParameterStatusToList(pres_param->param_status_list, 0.0,
                                                                          "UNMUTED");
            PRESENTATION_PARAMETER_STATUS::SetAndAddParameterStatusToList(pres_param->param_status_list, 1.0, "MUTED");
        }
    }

    add({ObjectBlockType::COMPRESSOR_BLOCK_TYPE_ID, METER_GAIN_REDUCTION_OBJ_TYPE_ID, "Compressor %1", true});
    add({ObjectBlockType::SIGNAL_METER_BLOCK_TYPE_ID, MAX_OBJ_TYPE_ID, "Level %1", true});
    add({ObjectBlockType::PRE_PROCESSING_METER_BLOCK_TYPE_ID, MAX_OBJ_TYPE_ID, "Pre-processing Level %1", true});
}
