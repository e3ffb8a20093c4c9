// Loudspeaker tasks: user-equaliser synchronisation, the speaker test, device tasks, firmware
// pages and reset; initialisation, state changes and the parameter push and pull.
#include "synoptic_items/controller/AudioCommDeviceSynopticItemController.h"

#include "QsLogging/QsLog.h"
#include "common/utils/DbgAssert.h"
#include "device_data_object/controller/EqDataObjectController.h"
#include "interface/IPv4.h"
#include "main/src/CommandResponseTask.h"
#include "main/src/DanteDeviceDataTask.h"
#include "synoptic_items/controller/SynopticItemIdentityController.h"

#include <QDateTime>

#include <cstring>
#include <exception>

namespace
{
constexpr unsigned short SPEAKER_TEST_CMD = 0xA018;
const int SPEAKER_TEST_BLOCK_TYPES[] = {88, 87, 86, 85};
const char* const SPEAKER_TEST_EXPRESSIONS[] = {"block_id_4 != INVALID_BLOCK_ID", "block_id_3 != INVALID_BLOCK_ID",
                                                "block_id_2 != INVALID_BLOCK_ID", "block_id_1 != INVALID_BLOCK_ID"};
}

// ---- user equaliser

bool CAudioCommDeviceSynopticItemController::ComputeLegacyBanks(LEGACY_USER_EQ_FIRST_BANK& first,
                                                                LEGACY_USER_EQ_SECOND_BANK& second)
{
    const QSharedPointer<CEqDataObjController> equalizer = FindUserEqualizer();
    if (equalizer.isNull())
        return false;
    CSpeakerGroupagesInterface* groups = AudioItemServices::GetSpeakerGroupages();
    if (groups == nullptr)
    {
        QLOG_WARN() << "AudioCommDeviceTasks" << GetCustomName() << "no group manager: user equaliser not computed";
        return false;
    }
    groups->GetLegacyUserEqRawEqualizer(first, second, GetUID(), GetSampleRateFrequency(), GetMinUserEqGainDb(),
                                        equalizer->GetMaxBQuadPerBank(), equalizer->GetBankNumber(),
                                        GetMaxBQuadResources());
    return true;
}

void CAudioCommDeviceSynopticItemController::SetEqualizerCommand(bool force)
{
    if (GetBlockID(ObjectBlockType::EQUALIZER_BLOCK_TYPE_ID) == INVALID_BLOCK_ID)
        CASSERT_REPORT(__FILE__, __LINE__, "block_id != INVALID_BLOCK_ID");
    const QSharedPointer<CEqDataObjController> equalizer = FindUserEqualizer();
    LEGACY_USER_EQ_FIRST_BANK first;
    LEGACY_USER_EQ_SECOND_BANK second;
    if (equalizer.isNull() || !ComputeLegacyBanks(first, second))
        return;
    const unsigned long uid = CheckedCommunicationUid();
    constexpr unsigned long BANK_BYTES = 8 * sizeof(KIVON_RAW_BIQUAD);
    if (force || first.bank_md5 != equalizer->GetBankMD5Crc(0))
    {
        first.biquads.resize(8);
        USER_EQ_COMMAND payload;
        payload.bank_md5 = first.bank_md5;
        SendWithContext(
            [&]
            {
                return _Device_Communication.UserEqSetFilterLegacyCommand(uid, 0, first.gain, first.delay_samples,
                                                                          first.biquads.constData(), BANK_BYTES);
            },
            QSharedPointer<CCommandContext<USER_EQ_COMMAND>>::create(
                EQUALIZER_OBJ_TYPE_ID, 0, CBaseCommandContext::USER_EQ_COMMAND_CONTEXT, INTERACTION_TYPE::UNDEF, -1,
                CBaseCommandContext::UNDEF_COMMAND, payload));
    }
    if (force || second.bank_md5 != equalizer->GetBankMD5Crc(1))
    {
        second.biquads.resize(8);
        USER_EQ_COMMAND payload;
        payload.bank_md5 = second.bank_md5;
        SendWithContext(
            [&] {
                return _Device_Communication.Set8BiquadLegacyCommand(uid, 0, 0, 1, second.biquads.constData(),
                                                                     BANK_BYTES);
            },
            QSharedPointer<CCommandContext<USER_EQ_COMMAND>>::create(
                EQUALIZER_OBJ_TYPE_ID, 1, CBaseCommandContext::USER_EQ_COMMAND_CONTEXT, INTERACTION_TYPE::UNDEF, -1,
                CBaseCommandContext::UNDEF_COMMAND, payload));
    }
}

void CAudioCommDeviceSynopticItemController::SyncronizeEqualizerCommand()
{
    if (IsDeviceCommandUsable(SET_DEVICE_COMMAND))
        SetEqualizerCommand(true);
}

void CAudioCommDeviceSynopticItemController::ManageSetEqualizer(bool force)
{
    if (IsDeviceCommandUsable(SET_DEVICE_COMMAND))
        SetEqualizerCommand(force);
}

void CAudioCommDeviceSynopticItemController::ManageGetEqualizerCrcCommand()
{
    if (!IsDeviceCommandUsable(GET_DEVICE_COMMAND))
        return;
    if (GetBlockID(ObjectBlockType::EQUALIZER_BLOCK_TYPE_ID) == INVALID_BLOCK_ID)
        CASSERT_REPORT(__FILE__, __LINE__, "block_id != INVALID_BLOCK_ID");
    const unsigned long uid = CheckedCommunicationUid();
    LEGACY_USER_EQ_FIRST_BANK first;
    LEGACY_USER_EQ_SECOND_BANK second;
    if (!ComputeLegacyBanks(first, second))
        return;
    USER_EQ_COMMAND payload;
    payload.SetBankCrcs(first.bank_crc, second.bank_crc);
    SendWithContext([&] { return _Device_Communication.UserEqGetCrcLegacyCommand(uid, 0); },
                    QSharedPointer<CCommandContext<USER_EQ_COMMAND>>::create(
                        EQUALIZER_OBJ_TYPE_ID, 0, CBaseCommandContext::USER_EQ_COMMAND_CONTEXT, INTERACTION_TYPE::UNDEF,
                        -1, CBaseCommandContext::UNDEF_COMMAND, payload));
}

void CAudioCommDeviceSynopticItemController::ResetSyncEqWarning()
{
    CDiagnosticsController& diagnostics = GetDiagnosticsController();
    QList<CDiagRecordModel> records;
    diagnostics.GetDiagnosticsList(records, CDiagRecordModel::DIAG_CONTEXT::DIAG_CNTX_EQ_SYNC);
    diagnostics.SetDiagnosticsAsAwakeStatus(records, false, false);
    diagnostics.AddDiagActivity(QStringLiteral("group sync"), QString(), CDiagRecordModel::DIAG_TYPE_INFO,
                                CDiagRecordModel::DIAG_CONTEXT::DIAG_CNTX_EQ_SYNC, GetUID(),
                                QDateTime::currentDateTime(), CDiagRecordModel::DIAG_LEVEL_CRITICAL,
                                GROUP_SYNC_OBJ_TYPE_ID, -1, -1, false);
}

// ---- speaker test

void CAudioCommDeviceSynopticItemController::ManageTestCommand()
{
    if (!IsDeviceCommandUsable(SET_DEVICE_COMMAND))
        return;
    // A test whose pending blocks were cleared (the device went away) is over.
    if (GetSpeakerTestStatus() == SYNOPTIC_ITEM_TEST_STATUS::TEST_RUNNING &&
        GetCommandPending(SPEAKER_TEST_CMD).isNull())
        SetSpeakerTestStatus(SYNOPTIC_ITEM_TEST_STATUS::NO_TEST_RUNNING);
    if (GetSpeakerTestStatus() != SYNOPTIC_ITEM_TEST_STATUS::NO_TEST_RUNNING)
        return;
    bool any = false;
    for (size_t i = 0; i < std::size(SPEAKER_TEST_BLOCK_TYPES); ++i)
    {
        int block_id = INVALID_BLOCK_ID;
        if (!IsObjectBlockIdSupported(Bt(SPEAKER_TEST_BLOCK_TYPES[i]), block_id))
            continue;
        if (block_id == INVALID_BLOCK_ID)
        {
            CASSERT_REPORT(__FILE__, __LINE__, SPEAKER_TEST_EXPRESSIONS[i]);
            continue;
        }
        any = true;
        if (!IsCommandPending(SPEAKER_TEST_CMD, block_id))
            InsertCommandPending(SPEAKER_TEST_CMD, block_id, nullptr);
    }
    if (!any)
        return;
    SetSpeakerTestStatus(SYNOPTIC_ITEM_TEST_STATUS::TEST_RUNNING);
    // The first step runs on the event loop, which owns the step timer (a remote command calls
    // this from the OSC worker).
    QMetaObject::invokeMethod(
        this, [this] { RunSpeakerTest(); }, Qt::QueuedConnection);
}

void CAudioCommDeviceSynopticItemController::RunSpeakerTest()
{
    if (!IsDeviceCommandUsable(SET_DEVICE_COMMAND))
        return;
    const unsigned long uid = CheckedCommunicationUid();
    const QSharedPointer<CCommandPending> pending = GetCommandPending(SPEAKER_TEST_CMD);
    if (pending.isNull())
    {
        _Speaker_Test_Timer.stop();
        SetSpeakerTestStatus(SYNOPTIC_ITEM_TEST_STATUS::NO_TEST_RUNNING);
        return;
    }
    _Device_Communication.SetSpeakerTestCommand(uid, 0, pending->GetBlockId());
    _Speaker_Test_Timer.start(SPEAKER_TEST_PERIOD_MS);
}

void CAudioCommDeviceSynopticItemController::DropSpeakerTestBlock(int block_id)
{
    QLOG_WARN() << "AudioCommDeviceTasks" << GetCustomName() << "speaker test: no result for block" << block_id;
    RemoveCommandPending(SPEAKER_TEST_CMD, block_id);
    UpdateDiagnosticNearCommandResponse(KivonDeviceCommunication::TIMEOUT, SPEAKER_TEST_OBJ_TYPE_ID, block_id, 0,
                                        false);
    RunSpeakerTest();
}

void CAudioCommDeviceSynopticItemController::ManageSpeakerTestStateChanged(size_t value)
{
    if (value == 0 && _Speaker_Test_State == 1)
        ManageSpeakerTestFinished();
    _Speaker_Test_State = value;
}

void CAudioCommDeviceSynopticItemController::ManageSpeakerTestFinished()
{
    _Speaker_Test_Timer.stop();
    if (!IsDeviceCommandUsable(GET_DEVICE_COMMAND))
        return;
    const unsigned long uid = CheckedCommunicationUid();
    const QSharedPointer<CCommandPending> pending = GetCommandPending(SPEAKER_TEST_CMD);
    if (!pending.isNull())
        _Device_Communication.GetSpeakerTestCommand(uid, 0, pending->GetBlockId());
}

// ---- device tasks

void CAudioCommDeviceSynopticItemController::ManageFactoryAngleCalibration(INTERACTION_TYPE interaction)
{
    if (!IsDeviceCommandUsable(SET_DEVICE_COMMAND))
        return;
    const int block_id = GetBlockID(Bt(89));
    if (block_id == INVALID_BLOCK_ID)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "block_id != INVALID_BLOCK_ID");
        return;
    }
    const unsigned long uid = CheckedCommunicationUid();
    SendWithContext([&] { return _Device_Communication.SetAccelerometerCommand(uid, 0, block_id, 0); },
                    QSharedPointer<CBaseCommandContext>::create(ACCELEROMETER_OBJ_TYPE_ID, block_id,
                                                                CBaseCommandContext::BASE_COMMAND_CONTEXT, interaction,
                                                                -1, CBaseCommandContext::UNDEF_COMMAND));
}

void CAudioCommDeviceSynopticItemController::ManageRestoreFactorySettings(INTERACTION_TYPE interaction)
{
    if (!IsDeviceCommandUsable(SET_DEVICE_COMMAND))
        return;
    const int block_id = GetBlockID(Bt(94));
    const unsigned long uid = CheckedCommunicationUid();
    const QString name = QStringLiteral("RestoreFactorySettings");
    SendWithContext([&] { return _Device_Communication.SetStorageMemBayCommand(uid, 0, block_id, &name, 2); },
                    QSharedPointer<CBaseCommandContext>::create(USER_RESET_OBJ_TYPE_ID, block_id,
                                                                CBaseCommandContext::BASE_COMMAND_CONTEXT, interaction,
                                                                -1, CBaseCommandContext::UNDEF_COMMAND));
}

void CAudioCommDeviceSynopticItemController::ManageUserEqSave(INTERACTION_TYPE interaction)
{
    if (!IsDeviceCommandUsable(SET_DEVICE_COMMAND))
        return;
    const int block_id = GetBlockID(Bt(94));
    const unsigned long uid = CheckedCommunicationUid();
    const QString name = QStringLiteral("UserEqSave");
    SendWithContext([&] { return _Device_Communication.SetStorageMemBayCommand(uid, 0, block_id, &name, 3); },
                    QSharedPointer<CBaseCommandContext>::create(USER_STORE_OBJ_TYPE_ID, block_id,
                                                                CBaseCommandContext::BASE_COMMAND_CONTEXT, interaction,
                                                                -1, CBaseCommandContext::UNDEF_COMMAND));
}

void CAudioCommDeviceSynopticItemController::ManageLegacyUserEqSave()
{
    if (!IsDeviceCommandUsable(SET_DEVICE_COMMAND))
        return;
    _Device_Communication.UserEqSaveLegacyCommand(CheckedCommunicationUid(), 0, 0);
}

unsigned long CAudioCommDeviceSynopticItemController::SendFirmwareUpgradeSinglePacket(
    const KIVON_SET_FIRMWARE_UPGRADE_COMMAND* packet)
{
    if (packet == nullptr)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "packet != NULL");
        return 0;
    }
    return static_cast<unsigned long>(_Device_Communication.SetFirmwareUpgradeCommand(
        CheckedCommunicationUid(), 0, packet->id, static_cast<int>(packet->page_id), packet->page,
        KIVON_FIRMWARE_UPGRADE_PAGE_SIZE));
}

void CAudioCommDeviceSynopticItemController::SendSystemResetCommand()
{
    SendSystemResetCommandPacket();
}

unsigned long CAudioCommDeviceSynopticItemController::SendSystemResetCommandPacket()
{
    return static_cast<unsigned long>(_Device_Communication.SetSystemResetCommand(CheckedCommunicationUid(), 0, 0));
}

// ---- initialisation and connections

void CAudioCommDeviceSynopticItemController::Initialize(int uid, SYNOPTIC_ITEM_PRODUCT product,
                                                        SYNOPTIC_ITEM_CATEGORY category)
{
    try
    {
        CCommDeviceSynopticItemController::Initialize(uid, product, category);
        ManageSignalsToSlotsConnections();
        if (!(GetSampleRateFrequency() > 0))
            CASSERT_REPORT(__FILE__, __LINE__, "GetSampleRateFrequency() > 0");
        if (!GetBlockIDGroup(OUT_MUTE_BLOCK_ID_GROUP, _Output_Mute_Block_Id_List))
            CASSERT_REPORT(__FILE__, __LINE__, "GetBlockIDGroup(OUT_MUTE_BLOCK_ID_GROUP, _Output_Mute_Block_Id_List)");
        QMap<int, bool> solo_map;
        if (!InitializeSoloValueMap(solo_map))
            CASSERT_REPORT(__FILE__, __LINE__, "InitializeSoloValueMap(_Solo_Value_Map)");
        {
            QMutexLocker lock(&_Solo_Value_Mutex);
            _Solo_Value_Map = solo_map;
        }
        SetSpeakerTestStatus(SYNOPTIC_ITEM_TEST_STATUS::NO_TEST_RUNNING);
    }
    catch (const std::exception& exception)
    {
        CASSERT_EXCEPTION(exception);
    }
}

void CAudioCommDeviceSynopticItemController::ManageSignalsToSlotsConnections()
{
    using Self = CAudioCommDeviceSynopticItemController;
    connect(this, &Self::SoloValueChanged, this, &Self::ManageSoloValueChange);
    connect(this, &Self::UpdateData, this, &Self::ManageDataUpdating);
    connect(&_Speaker_Test_Timer, &QTimer::timeout, this, &Self::ManageSpeakerTestFinished);
    connect(this, &Self::DiagnosticStatusChanged, this, &Self::UpdateDiagnosticNearHardware, Qt::QueuedConnection);
    connect(this, &Self::GetQueuedDataChanged, this, &Self::ManageGetQueuedDataChanged, Qt::QueuedConnection);
    connect(this, &Self::SpeakerTestStateChanged, this, &Self::ManageSpeakerTestStateChanged, Qt::QueuedConnection);
    CCommandResponseTask::RegisterMetaTypes();
    connect(CCommandResponseTask::GetInstance(), &CCommandResponseTask::ResponseChanged, this,
            &Self::ManageResponseSlot, Qt::QueuedConnection);
    qRegisterMetaType<DanteConMonData::DANTE_DEVICE_DATA>("DanteConMonData::DANTE_DEVICE_DATA");
    connect(DanteDeviceDataTask::GetInstance(), &DanteDeviceDataTask::DanteDeviceDataChanged, this,
            &Self::ManageDanteDeviceDataChanged, Qt::QueuedConnection);
}

// ---- state changes

void CAudioCommDeviceSynopticItemController::KivonControlGoToOnLine()
{
    _Speaker_Test_State = 0;
    _Queue_Management_Controller.Clear();
    CCommDeviceSynopticItemController::KivonControlGoToOnLine();
}

void CAudioCommDeviceSynopticItemController::DeviceItemGoToOnLine()
{
    if (IsDeviceKivonControlOnLine())
        GetDiagnosticsController().AddDiagActivity(
            QStringLiteral("connected"), QString(), CDiagRecordModel::DIAG_TYPE_INFO,
            CDiagRecordModel::DIAG_CONTEXT::DIAG_CNTX_DEVICE_CONNECTION_STATUS, GetUID(), QDateTime::currentDateTime(),
            CDiagRecordModel::DIAG_LEVEL_CRITICAL, MAX_OBJ_TYPE_ID, -1, 6, false);
    ManageSetVerboseStatus();
    ManageDeviceSetGetParameters();
}

void CAudioCommDeviceSynopticItemController::DeviceItemGoToDisconnected()
{
    if (IsDeviceKivonControlOnLine())
        GetDiagnosticsController().AddDiagActivity(
            QStringLiteral("disconnected"), QString(), CDiagRecordModel::DIAG_TYPE_WARNING,
            CDiagRecordModel::DIAG_CONTEXT::DIAG_CNTX_DEVICE_CONNECTION_STATUS, GetUID(), QDateTime::currentDateTime(),
            CDiagRecordModel::DIAG_LEVEL_CRITICAL, MAX_OBJ_TYPE_ID, -1, 6, false);
}

void CAudioCommDeviceSynopticItemController::SaveData(QJsonObject& json, bool full)
{
    GetGeneralDataObjectListController().SaveDataObject(json);
    CCommDeviceSynopticItemController::SaveData(json, full);
}

void CAudioCommDeviceSynopticItemController::ReadData(QJsonObject& json)
{
    GetGeneralDataObjectListController().ReadDataObject(json, GetCustomName());
    CCommDeviceSynopticItemController::ReadData(json);
}

// ---- parameter transfer

void CAudioCommDeviceSynopticItemController::SendSettingSetter(int block_type_number,
                                                               const std::function<void(int)>& call)
{
    const int block_id = GetBlockID(Bt(block_type_number));
    if (block_id != INVALID_BLOCK_ID)
        call(block_id);
}

void CAudioCommDeviceSynopticItemController::ServiceParametersToDevice()
{
    const CGeneralDataObjectListController& list = GetGeneralDataObjectListController();
    SendSettingSetter(95, [&](int b) { ManageSetDateTime(b, list.GetDateTime(DATE_TIME_OBJ_TYPE_ID, b)); });
    SendSettingSetter(1, [&](int b) { ManageGetVersionCommand(b); });
    SendSettingSetter(84, [&](int b) { ManageGetSpkModeInfoLAPS(b); });
    SendSettingSetter(110, [&](int) { ManageSetLogicId(GetLogicId()); });
    SendSettingSetter(
        180, [&](int b)
        { ManageSetPreset(b, GetPresetValue(b), INTERACTION_TYPE::SYSTEM, true, ObjectBlockType::MAX_BLOCK_TYPE_ID); });
}

void CAudioCommDeviceSynopticItemController::SetParametersToDevice()
{
    constexpr INTERACTION_TYPE SYS = INTERACTION_TYPE::SYSTEM;
    const BlockType NONE = ObjectBlockType::MAX_BLOCK_TYPE_ID;
    ServiceParametersToDevice();
    const auto mute = [&](int b) { ManageSetMute(b, GetMuteValue(b), SYS, true); };
    const auto preset = [&](BlockType type)
    { return [&, type](int b) { ManageSetPreset(b, GetPresetValue(b), SYS, true, type); }; };
    if (GetBlockIDCommandSupport(ObjectBlockType::NAME_BLOCK_TYPE_ID) != INVALID_BLOCK_ID)
        ManageSetCustomName(GetCustomName(), SYS, true);
    for (int type : {2, 46, 181, 187, 193, 51, 56})
        SendSettingSetter(type, mute);
    SendSettingSetter(69, preset(Bt(69)));
    SendSettingSetter(4, [&](int b) { ManageSetGain(b, GetLinearGainValue(b), SYS, true); });
    SendSettingSetter(61, preset(NONE));
    SendSettingSetter(62, preset(Bt(62)));
    SendSettingSetter(63, preset(Bt(63)));
    SendSettingSetter(9, mute);
    SendSettingSetter(67, [&](int b) { ManageSetXoutHpfPreset(GetPresetValue(b), SYS, true); });
    SendSettingSetter(107, [&](int b) { ManageSetDanteInputSource(GetPresetValue(b), SYS, true); });
    SendSettingSetter(158, [&](int b) { ManageSetY4LorInputSource(GetPresetValue(b), SYS, true); });
    SendSettingSetter(5, [&](int b) { ManageSetDelay(b, GetMsDelayValue(b), SYS, true); });
    SendSettingSetter(65, preset(NONE));
    SendSettingSetter(66, preset(Bt(66)));
    SendSettingSetter(68, preset(NONE));
    SendSettingSetter(3, mute);
    SendSettingSetter(64, [&](int b) { ManageSetPolarity(b, GetPolarityValue(b), SYS, true); });
    SendSettingSetter(90, [&](int b) { ManageSetFlashLed(b, GetFlashLedValue(b), SYS, true); });
    SendSettingSetter(16, mute);
    SendSettingSetter(23, mute);
    SendSettingSetter(6, [&](int b) { ManageSetDelay(b, GetPresetValue(b), SYS, true); });
    SendSettingSetter(100,
                      [&](int)
                      {
                          if (CSpeakerGroupagesInterface* groups = AudioItemServices::GetSpeakerGroupages())
                              groups->SetAudioSpeakerEqualizer(GetUID(), 0, true);
                      });
    SendSettingSetter(139, [&](int b) { ManageSetDelay(b, GetMsDelayValue(b), SYS, true); });
    for (int type : {138, 174, 175})
        SendSettingSetter(type, preset(NONE));
    SetGetParametersEnded();
}

void CAudioCommDeviceSynopticItemController::GetParametersFromDevice()
{
    ServiceParametersToDevice();
    const auto mute = [&](int b) { ManageGetMuteCommand(b); };
    const auto preset = [&](int b) { ManageGetPresetCommand(b); };
    const int name_id = GetBlockIDCommandSupport(ObjectBlockType::NAME_BLOCK_TYPE_ID);
    if (name_id != INVALID_BLOCK_ID)
        ManageGetCustomNameCommand(name_id);
    for (int type : {2, 46, 181, 187, 193, 51, 56})
        SendSettingSetter(type, mute);
    SendSettingSetter(69, preset);
    SendSettingSetter(4, [&](int b) { ManageGetGainCommand(b); });
    for (int type : {61, 62, 63})
        SendSettingSetter(type, preset);
    SendSettingSetter(9, mute);
    for (int type : {67, 107, 158})
        SendSettingSetter(type, preset);
    SendSettingSetter(5, [&](int b) { ManageGetDelayCommand(b); });
    for (int type : {6, 65, 66, 68})
        SendSettingSetter(type, preset);
    SendSettingSetter(3, mute);
    SendSettingSetter(64, [&](int b) { ManageGetPolarityCommand(b); });
    SendSettingSetter(90, [&](int b) { ManageGetFlashLedCommand(b); });
    SendSettingSetter(16, mute);
    SendSettingSetter(23, mute);
    SendSettingSetter(100, [&](int) { ManageGetEqualizerCrcCommand(); });
    SendSettingSetter(139, [&](int b) { ManageGetDelayCommand(b); });
    for (int type : {138, 174, 175})
        SendSettingSetter(type, preset);
    SetGetParametersEnded();
}

// ---- hardware diagnostics

void CAudioCommDeviceSynopticItemController::UpdateDiagnosticNearHardware(CDiagRecordModel::DIAG_TYPE new_status,
                                                                          OBJECT_TYPE_ID object_type,
                                                                          OBJECT_BLOCK_ID block_id)
{
    const QString text = GetObjectHumanName(object_type, block_id, static_cast<unsigned long>(-1));
    const int level = object_type == STATE_OBJ_TYPE_ID ? GetHwDiagnosticLevel(block_id) : 0;
    if (new_status == CDiagRecordModel::DIAG_TYPE_NONE)
        return;
    GetDiagnosticsController().AddDiagActivity(
        text, QString(), new_status, CDiagRecordModel::DIAG_CONTEXT::DIAG_CNTX_HARDWARE, GetUID(),
        QDateTime::currentDateTime(), static_cast<CDiagRecordModel::DIAG_CRITICAL_LEVEL>(level), object_type, block_id,
        -1, false);
}

int CAudioCommDeviceSynopticItemController::GetHwDiagnosticLevel(int block_id)
{
    return block_id != INVALID_BLOCK_ID && block_id == GetBlockID(Bt(30)) ? 1 : 0;
}

bool CAudioCommDeviceSynopticItemController::IsState(BlockType block_type) const
{
    if (block_type == ObjectBlockType::MAX_BLOCK_TYPE_ID)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "block_type_id != ObjectBlockType::OBJ_BLOCK_TYPE_ID::MAX_BLOCK_TYPE_ID");
        return false;
    }
    const int t = static_cast<int>(block_type);
    return (t >= 30 && t <= 36) || t == 186 || t == 192 || t == 198;
}

bool CAudioCommDeviceSynopticItemController::IsPsuState(BlockType block_type) const
{
    if (block_type == ObjectBlockType::MAX_BLOCK_TYPE_ID)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "block_type_id != ObjectBlockType::OBJ_BLOCK_TYPE_ID::MAX_BLOCK_TYPE_ID");
        return false;
    }
    const int t = static_cast<int>(block_type);
    return t == 37 || (t >= 39 && t <= 44);
}

DIAGNOSTIC_STATUS CAudioCommDeviceSynopticItemController::GetDiagnosticStatus(BlockType block_type, int block_id)
{
    if (block_type == ObjectBlockType::MAX_BLOCK_TYPE_ID)
        CASSERT_REPORT(__FILE__, __LINE__,
                       "state_block_type_id != ObjectBlockType::OBJ_BLOCK_TYPE_ID::MAX_BLOCK_TYPE_ID");
    if (block_id == INVALID_BLOCK_ID)
        CASSERT_REPORT(__FILE__, __LINE__, "state_block_id != INVALID_BLOCK_ID");
    if (block_id != GetBlockID(block_type))
        CASSERT_REPORT(__FILE__, __LINE__,
                       "state_block_id == _General_DataObject_List_Controller.GetBlockID(state_block_type_id)");
    if (IsState(block_type))
    {
        const int state = GetState(block_id);
        return state == 1 ? DIAGNOSTIC_ERROR : state == 2 ? DIAGNOSTIC_WARNING : DIAGNOSTIC_OK;
    }
    if (IsPsuState(block_type))
    {
        const int state = GetPsuState(block_id);
        return state >= 1 && state <= 3 ? DIAGNOSTIC_ERROR : DIAGNOSTIC_OK;
    }
    return DIAGNOSTIC_UNDEF;
}

void CAudioCommDeviceSynopticItemController::ManageServiceQueueEventType(OBJECT_TYPE_ID, int, const unsigned char*,
                                                                         unsigned long)
{
    CASSERT_FALSE();
}

bool CAudioCommDeviceSynopticItemController::IsTiltManaged()
{
    return IsObjectBlockIdSupported(Bt(89));
}

bool CAudioCommDeviceSynopticItemController::IsDelaySupported()
{
    return IsObjectBlockIdSupported(Bt(5)) || IsObjectBlockIdSupported(Bt(6));
}

bool CAudioCommDeviceSynopticItemController::ArePolarCardioidsSupported()
{
    return IsObjectBlockIdSupported(Bt(66));
}

// ---- a Dante device's reported name

void CAudioCommDeviceSynopticItemController::ManageDanteDeviceDataChanged(DanteConMonData::DANTE_DEVICE_DATA data)
{
    if (data.type != 0)
    {
        CASSERT_FALSE();
        return;
    }
    if (!IsDeviceKivonControlOnLine())
        return;
    const auto identity = GetCommDeviceIdentityController();
    if (identity.isNull())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "identity != NULL");
        return;
    }
    if (IPv4::GetInstance()->To_QString(&data.ip) != identity->GetIpAddress())
        return;
    // The name field is 32 bytes and need not be terminated: read within it.
    const size_t length = ::strnlen(data.name, sizeof(data.name));
    SetCustomName(QString::fromUtf8(data.name, static_cast<int>(length)));
}
