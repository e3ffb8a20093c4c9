#include "sim/models/TestLoudspeakerSynopticItemController.h"

#include "QsLogging/QsLog.h"
#include "communication_data/DeviceInfoKivonDeviceBase.h"
#include "main/src/CommandResponseTask.h"
#include "sim/models/TestLoudspeakerTable.h"
#include "synoptic_items/controller/SynopticItemIdentityController.h"

namespace
{
constexpr unsigned long STATUS_LEVEL = 0;
constexpr unsigned long STATUS_BYTES = 6;
constexpr uint8_t COMPLIANT_FLAG = 0x01;
constexpr double METER_OFFSET_DB = 100.0;

QString ResultText(KivonDeviceCommunication::RESULT result)
{
    switch (result)
    {
    case KivonDeviceCommunication::TIMEOUT: return QStringLiteral("Network issue");
    case KivonDeviceCommunication::DEVICE_ERROR: return QStringLiteral("refused by the device");
    case KivonDeviceCommunication::WRONG_LENGTH: return QStringLiteral("malformed reply");
    default: return QStringLiteral("unknown reply");
    }
}
}

CTestLoudspeakerSynopticItemController::CTestLoudspeakerSynopticItemController(
    QSharedPointer<CCommDeviceSynopticItemModel> model)
    : CCommDeviceSynopticItemController(model)
{
    qRegisterMetaType<QSharedPointer<CBaseCommandContext>>("QSharedPointer<CBaseCommandContext>");
}

CTestLoudspeakerSynopticItemController::~CTestLoudspeakerSynopticItemController() = default;

SYNOPTIC_ITEM_TYPE CTestLoudspeakerSynopticItemController::DefineSynopticItemType()
{
    return SYNOPTIC_ITEM_TYPE::AUDIO_COMM_DEVICE_ITEM;
}

void CTestLoudspeakerSynopticItemController::InitializeObjectData()
{
    const QVector<ConfigurationRecord>& table = TestLoudspeakerTable();
    SetDataBaseTable(table.constData(), static_cast<unsigned long>(table.size()));
    HW_CONFIGURATION hardware;
    hardware.comm_device_type = SPEAKER_COMM_DEVICE;
    hardware.sample_rate_frequency = 48000.0;
    SetHwAudioConfigurationTable(hardware);
    KIVON_COMMAND_MIN_VERSION versions;
    versions.firmware_upgrade_min_version = QStringLiteral("01.00.00");
    versions.second_min_version = QStringLiteral("01.00.00");
    SetKivonCommandMinVersion(versions);
}

void CTestLoudspeakerSynopticItemController::Initialize(int uid, SYNOPTIC_ITEM_PRODUCT product,
                                                        SYNOPTIC_ITEM_CATEGORY category)
{
    CCommDeviceSynopticItemController::Initialize(uid, product, category);
    CCommandResponseTask::RegisterMetaTypes();
    connect(CCommandResponseTask::GetInstance(), &CCommandResponseTask::ResponseChanged, this,
            &CTestLoudspeakerSynopticItemController::ManageResponseChanged, Qt::QueuedConnection);
}

// ---- commands

void CTestLoudspeakerSynopticItemController::SetMainMute(bool mute, INTERACTION_TYPE interaction)
{
    const unsigned long uid = GetCommunicationUID();
    if (IsDeviceCommandUsable(SET_DEVICE_COMMAND))
    {
        _Helper.SetKivonStatusCommand(uid, 0, MUTE_OBJ_TYPE_ID, MAIN_BLOCK, interaction, mute ? 1 : 0,
                                      INVALID_BLOCK_ID);
        return;
    }
    GetGeneralDataObjectListController().SetStatus(MUTE_OBJ_TYPE_ID, MAIN_BLOCK, mute ? 1 : 0);
    emit UpdateData(MUTE_OBJ_TYPE_ID, MAIN_BLOCK);
}

void CTestLoudspeakerSynopticItemController::SetRealValue(OBJECT_TYPE_ID type_id, int block_id, double value,
                                                          INTERACTION_TYPE interaction)
{
    const unsigned long uid = GetCommunicationUID();
    if (IsDeviceCommandUsable(SET_DEVICE_COMMAND))
    {
        if (type_id == GAIN_OBJ_TYPE_ID)
            _Helper.SetKivonGainCommand(uid, 0, type_id, block_id, interaction, value, MIN_GAIN_RATIO,
                                        INVALID_BLOCK_ID);
        else
            _Helper.SetKivonDelayCommand(uid, 0, type_id, block_id, interaction, value,
                                         value * GetSampleRateFrequency() / 1000000.0, INVALID_BLOCK_ID);
        return;
    }
    GetGeneralDataObjectListController().SetValue(type_id, block_id, value);
    emit UpdateData(type_id, block_id);
}

void CTestLoudspeakerSynopticItemController::SetGain(double ratio, INTERACTION_TYPE interaction, int block_id)
{
    SetRealValue(GAIN_OBJ_TYPE_ID, block_id, ratio, interaction);
}

void CTestLoudspeakerSynopticItemController::SetDelay(double microseconds, INTERACTION_TYPE interaction)
{
    SetRealValue(DELAY_OBJ_TYPE_ID, MAIN_BLOCK, microseconds, interaction);
}

void CTestLoudspeakerSynopticItemController::ReadGain(int block_id)
{
    if (IsDeviceCommandUsable(GET_DEVICE_COMMAND))
        _Helper.GetKivonCommand(GetCommunicationUID(), 0, GAIN_OBJ_TYPE_ID, block_id, INTERACTION_TYPE::DEVICE,
                                INVALID_BLOCK_ID);
}

void CTestLoudspeakerSynopticItemController::ReadDelay()
{
    if (IsDeviceCommandUsable(GET_DEVICE_COMMAND))
        _Helper.GetKivonCommand(GetCommunicationUID(), 0, DELAY_OBJ_TYPE_ID, MAIN_BLOCK, INTERACTION_TYPE::DEVICE,
                                INVALID_BLOCK_ID);
}

bool CTestLoudspeakerSynopticItemController::GetMainMute() const
{
    return GetGeneralDataObjectListController().GetStatus(MUTE_OBJ_TYPE_ID, MAIN_BLOCK) != 0;
}

double CTestLoudspeakerSynopticItemController::GetGain(int block_id) const
{
    return GetGeneralDataObjectListController().GetValue(GAIN_OBJ_TYPE_ID, block_id);
}

double CTestLoudspeakerSynopticItemController::GetDelay() const
{
    return GetGeneralDataObjectListController().GetValue(DELAY_OBJ_TYPE_ID, MAIN_BLOCK);
}

double CTestLoudspeakerSynopticItemController::GetWayMeter(int way) const
{
    return GetGeneralDataObjectListController().GetValue(METER_SIGNAL_OBJ_TYPE_ID, way);
}

// ---- replies

void CTestLoudspeakerSynopticItemController::ManageResponseChanged(ResponseInterface::RESPONSE response,
                                                                   size_t response_length)
{
    // Every item hears every reply: only its own endpoint's, for the device itself, are its.
    if (response.header.communication_uid != GetCommunicationUID() || response.header.sender_id != 0)
        return;
    const QSharedPointer<CBaseCommandContext> context =
        _Helper.ManageResponseCommand(&response, static_cast<unsigned long>(response_length));
    if (context.isNull())
    {
        ++_Foreign_Replies;
        return;
    }
    ++_Matched_Replies;
    if (!context->GetRejectResponse())
        ApplyContext(context);
    emit CommandCompleted(context);
}

void CTestLoudspeakerSynopticItemController::ApplyContext(const QSharedPointer<CBaseCommandContext>& context)
{
    const OBJECT_TYPE_ID type_id = context->GetCommandObjType();
    const int block_id = context->GetBlockId();
    if (context->GetCommandResult() != KivonDeviceCommunication::SUCCESS)
    {
        // The view goes back to the stored value; the failure is a diagnostic.
        emit UpdateData(type_id, block_id);
        GetDiagnosticsController().AddDiagActivity(
            GetObjectHumanName(type_id, block_id, ULONG_MAX), ResultText(context->GetCommandResult()),
            CDiagRecordModel::DIAG_TYPE_WARNING, CDiagRecordModel::DIAG_CONTEXT::DIAG_CNTX_COMMAND, GetUID(),
            QDateTime::currentDateTime(), CDiagRecordModel::DIAG_LEVEL_NOT_CRITICAL, type_id, block_id, -1, false);
        return;
    }
    CGeneralDataObjectListController& list = GetGeneralDataObjectListController();
    switch (context->GetCommandContextType())
    {
    case CBaseCommandContext::STATUS_COMMAND_CONTEXT:
        list.SetStatus(type_id, block_id, static_cast<CCommandContext<int>*>(context.data())->_Payload);
        break;
    case CBaseCommandContext::REAL_COMMAND_CONTEXT:
    {
        double value = static_cast<CCommandContext<double>*>(context.data())->_Payload;
        // A delay read through the helper comes in samples.
        if (context->GetCommandId() == KIVON_GET_DELAY_CMD_ID && GetSampleRateFrequency() > 0.0)
            value = value * 1000000.0 / GetSampleRateFrequency();
        list.SetValue(type_id, block_id, value);
        break;
    }
    case CBaseCommandContext::STRING_COMMAND_CONTEXT:
        list.SetString(type_id, block_id, static_cast<CCommandContext<QString>*>(context.data())->_Payload);
        break;
    default: break;
    }
    emit UpdateData(type_id, block_id);
}

// ---- real time, on the refresh thread

void CTestLoudspeakerSynopticItemController::UpdateRealTimeDeviceData()
{
    CCommDeviceSynopticItemController::UpdateRealTimeDeviceData();
    const boost::shared_ptr<DeviceInfoBase> endpoint = GetDeviceInfoInterface();
    auto* device = dynamic_cast<DeviceInfoKivonDeviceBase*>(endpoint.get());
    if (device == nullptr)
        return;
    unsigned long status_id = 0;
    bool size_error = false;
    const bool connected = device->GetStatus(&status_id, _Status_Buffer, sizeof(_Status_Buffer), &size_error, nullptr);
    SetDeviceConnected(connected);
    if (!connected || size_error || status_id != STATUS_LEVEL || device->GetStatusSize(status_id) < STATUS_BYTES)
        return;
    SetDeviceStatusCompliance((_Status_Buffer[0] & COMPLIANT_FLAG) != 0);
    SetState(_Status_Buffer[1], 0);
    CGeneralDataObjectListController& list = GetGeneralDataObjectListController();
    list.SetValue(TEMPERATURE_OBJ_TYPE_ID, 0, static_cast<double>(_Status_Buffer[2]));
    for (int way = 0; way < WAY_COUNT; ++way)
        list.SetValue(METER_SIGNAL_OBJ_TYPE_ID, way, static_cast<double>(_Status_Buffer[3 + way]) - METER_OFFSET_DB);
}

// ---- parameter transfer when the device comes on line

void CTestLoudspeakerSynopticItemController::DeviceItemGoToOnLine()
{
    ManageDeviceSetGetParameters();
}

void CTestLoudspeakerSynopticItemController::SetParametersToDevice()
{
    SetMainMute(GetMainMute(), INTERACTION_TYPE::SYSTEM);
    SetGain(GetGain(), INTERACTION_TYPE::SYSTEM);
    SetDelay(GetDelay(), INTERACTION_TYPE::SYSTEM);
    SetGetParametersEnded();
}

void CTestLoudspeakerSynopticItemController::GetParametersFromDevice()
{
    ReadGain();
    ReadDelay();
    SetGetParametersEnded();
}

// ---- the model's tables

bool CTestLoudspeakerSynopticItemController::IsTelemetryLogFlagTableFilled()
{
    return true;
}

void CTestLoudspeakerSynopticItemController::GetWarningErrorTable(
    QList<QMap<unsigned long, CWarningErrorLogConfigurationRecord>>& tables)
{
    tables.clear();
    tables.append({{0, CWarningErrorLogConfigurationRecord(QStringLiteral("Warning Temperature"))},
                   {1, CWarningErrorLogConfigurationRecord(QStringLiteral("Warning Amplifier"))}});
    tables.append({{0, CWarningErrorLogConfigurationRecord(QStringLiteral("Error Amplifier"))}});
}

void CTestLoudspeakerSynopticItemController::GetTelemetryLogFlagTable(
    QList<QMap<unsigned int, CTelemetryFlagRecord>>& tables)
{
    tables.clear();
    // Status: "System Running OK", and a flag whose feature is not presented (8).
    tables.append({{0x1u, CTelemetryFlagRecord(47)}, {0x2u, CTelemetryFlagRecord(8)}});
    tables.append({{0x1u, CTelemetryFlagRecord(54)}});
    tables.append({{0x1u, CTelemetryFlagRecord(1)}});
}

QString CTestLoudspeakerSynopticItemController::GetObjectHumanName(OBJECT_TYPE_ID type_id, int block_id, unsigned long)
{
    switch (type_id)
    {
    case MUTE_OBJ_TYPE_ID: return block_id == MAIN_BLOCK ? QStringLiteral("Mute") : QStringLiteral("Way Mute");
    case GAIN_OBJ_TYPE_ID: return block_id == MAIN_BLOCK ? QStringLiteral("Gain") : QStringLiteral("Way Gain");
    case DELAY_OBJ_TYPE_ID: return QStringLiteral("Delay");
    case NFC_UID_OBJ_TYPE_ID: return QStringLiteral("NFC UID");
    case IR_UID_OBJ_TYPE_ID: return QStringLiteral("IR UID");
    default: return QString();
    }
}
