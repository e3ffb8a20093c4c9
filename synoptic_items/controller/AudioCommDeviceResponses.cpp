// Replies of a loudspeaker's device: dispatch by command code, the set family that confirms a
// command, the get family that delivers a value, and the special replies (equaliser CRC chain,
// speaker test, event queue, device log download, firmware and reset acknowledgements).
#include "synoptic_items/controller/AudioCommDeviceSynopticItemController.h"

#include "QsLogging/QsLog.h"
#include "common/utils/DbgAssert.h"
#include "device_data_object/controller/EqDataObjectController.h"
#include "synoptic_items/controller/SynopticItemIdentityController.h"
#include "utility/StringUtility.h"

#include <QDateTime>

#include <cstring>

namespace
{
const char* const MODULE = "AudioCommDeviceResponses";

using ResponsePtr = const ResponseInterface::RESPONSE*;
}

void CAudioCommDeviceSynopticItemController::ManageResponseSlot(ResponseInterface::RESPONSE response,
                                                                size_t response_length)
{
    ManageResponseChanged(response, response_length);
}

void CAudioCommDeviceSynopticItemController::ManageResponseChanged(ResponseInterface::RESPONSE response,
                                                                   size_t response_length)
{
    if (response.header.communication_uid != GetCommunicationUID() || response.header.sender_id != 0)
        return;
    if (response_length == 0)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "response_length != 0");
        return;
    }
    const unsigned long length = static_cast<unsigned long>(response_length);
    const uint16_t code = response.payload.rsp_id;
    switch (code)
    {
    case 11:
    case 0xB016:
    case 0xB01A:
    case 0xB01B: return;
    case 36:
    case 43:
    case 211:
    case 213: ManageUserEqResponse(&response, length, code); return;
    case 0xB018: ManageSpeakerTestResponse(&response, length); return;
    case 0xB019: ManageQueueResponse(&response, length); return;
    case 0xB01C: ManageDeviceLogRecordResponse(&response, length); return;
    case 0xA020:
    case 0xA021: ManageTaskAckResponse(&response, length, code); return;
    case 7:
    case 10:
    case 0xA002:
    case 0xA003:
    case 0xA004:
    case 0xA005:
    case 0xA006:
    case 0xA012:
    case 0xA013:
    case 0xA014:
    case 0xA017:
    case 0xA018:
    case 0xA019:
    case 0xC000: ManageSetFamilyResponse(&response, length, code); return;
    case 0xB000:
    case 0xB002:
    case 0xB003:
    case 0xB004:
    case 0xB005:
    case 0xB006:
    case 0xB017:
    case 0xD000: ManageGetFamilyResponse(&response, length, code); return;
    default: CASSERT_FALSE(); return;
    }
}

// ---- set family

void CAudioCommDeviceSynopticItemController::ManageSetFamilyResponse(ResponsePtr response, unsigned long length,
                                                                     uint16_t code)
{
    DanteDeviceCommunication& dc = _Device_Communication;
    int block_id = 0;
    unsigned long packet_id = 0;
    KivonDeviceCommunication::RESULT result = KivonDeviceCommunication::MAX_RESULT_NUMBER;
    OBJECT_TYPE_ID type_id = MAX_OBJ_TYPE_ID;
    switch (code)
    {
    case 7:
        result = dc.SetVerboseResponse(response, length, &packet_id);
        type_id = VERBOSE_OBJ_TYPE_ID;
        break;
    case 10:
        result = dc.SetLogicIdResponse(response, length, &packet_id);
        type_id = LOGIC_ID_OBJ_TYPE_ID;
        break;
    case 0xA002:
        result = dc.SetSwitchResponse(response, length, &block_id, &packet_id);
        type_id = SWITCH_OBJ_TYPE_ID;
        break;
    case 0xA003:
        result = dc.SetGainResponse(response, length, &block_id, &packet_id);
        type_id = GAIN_OBJ_TYPE_ID;
        break;
    case 0xA004:
        result = dc.SetDelayResponse(response, length, &block_id, &packet_id);
        type_id = DELAY_OBJ_TYPE_ID;
        break;
    case 0xA005:
        result = dc.SetPolarityResponse(response, length, &block_id, &packet_id);
        type_id = POLARITY_OBJ_TYPE_ID;
        break;
    case 0xA006:
        result = dc.SetMuteResponse(response, length, &block_id, &packet_id);
        type_id = MUTE_OBJ_TYPE_ID;
        break;
    case 0xA012:
        result = dc.SetAccelerometerResponse(response, length, &block_id, &packet_id);
        type_id = ACCELEROMETER_OBJ_TYPE_ID;
        break;
    case 0xA013:
        result = dc.SetStorageMemBayResponse(response, length, &block_id, &packet_id);
        type_id = STORAGE_MEMORY_BAY_OBJ_TYPE_ID;
        break;
    case 0xA014:
        result = dc.SetDateTimeResponse(response, length, &block_id, &packet_id);
        type_id = DATE_TIME_OBJ_TYPE_ID;
        break;
    case 0xA017:
        result = dc.SetFlashLedResponse(response, length, &block_id, &packet_id);
        type_id = FLASH_LED_OBJ_TYPE_ID;
        break;
    case 0xA018:
        result = dc.SetSpeakerTestResponse(response, length, &block_id, &packet_id);
        type_id = SPEAKER_TEST_OBJ_TYPE_ID;
        break;
    case 0xA019:
        result = dc.SetQueueResponse(response, length, &block_id, &packet_id);
        type_id = QUEUE_OBJ_TYPE_ID;
        break;
    case 0xC000:
        result = dc.SetCustomNameCommandResponse(response, length, &block_id, &packet_id);
        type_id = NAME_OBJ_TYPE_ID;
        break;
    default: CASSERT_FALSE(); return;
    }
    ManageSetCmd(result, type_id, block_id, packet_id);
}

void CAudioCommDeviceSynopticItemController::ManageSetCmd(KivonDeviceCommunication::RESULT result,
                                                          OBJECT_TYPE_ID type_id, int block_id, unsigned long packet_id)
{
    // Packet ids are unique in the process: a reply whose command needs a context this item does
    // not hold answers another sender on the same endpoint (or came twice). Device input, so it
    // is logged and changes nothing here.
    switch (type_id)
    {
    case DATE_TIME_OBJ_TYPE_ID:
    case QUEUE_OBJ_TYPE_ID:
    case SPEAKER_TEST_OBJ_TYPE_ID: break;
    default:
        if (GetCommandContextFromMap(packet_id).isNull())
        {
            QLOG_DEBUG() << MODULE << GetCustomName() << "reply" << packet_id << "is not for this item";
            return;
        }
        break;
    }
    if (result != KivonDeviceCommunication::SUCCESS)
    {
        if (type_id == MUTE_OBJ_TYPE_ID)
            _Intended_Output_Mute.remove(block_id); // refused: the stored value stands
        emit SetCommandFailureChanged(type_id, block_id, GetUID(), packet_id);
        emit UpdateData(type_id, block_id);
    }
    else
    {
        ManageDataSaving(type_id, block_id, packet_id);
    }
    UpdateDiagnosticNearCommandResponse(result, type_id, block_id, packet_id, true);
    ManageCommandResultNotification(result, type_id, block_id, packet_id);
    RemoveCommandContextFromMap(packet_id);
}

void CAudioCommDeviceSynopticItemController::ManageDataSaving(OBJECT_TYPE_ID type_id, int block_id,
                                                              unsigned long packet_id)
{
    if (type_id == MAX_OBJ_TYPE_ID)
        CASSERT_REPORT(__FILE__, __LINE__, "object_id != MAX_OBJ_TYPE_ID");
    if (block_id == INVALID_BLOCK_ID)
        CASSERT_REPORT(__FILE__, __LINE__, "block_id != INVALID_BLOCK_ID");
    const QSharedPointer<CBaseCommandContext> context = GetCommandContextFromMap(packet_id);
    const auto payload = [&](const char* expression) -> QSharedPointer<CBaseCommandContext>
    {
        if (context.isNull())
            CASSERT_REPORT(__FILE__, __LINE__, expression);
        return context;
    };
    switch (type_id)
    {
    case NAME_OBJ_TYPE_ID:
        if (auto* c = AudioContextAs<QString>(payload("name_command_context != NULL")).data())
            SetCustomName(c->_Payload);
        break;
    case SWITCH_OBJ_TYPE_ID:
        if (auto* c = AudioContextAs<int>(payload("switch_command_context != NULL")).data())
            SetPresetValue(static_cast<unsigned long>(c->_Payload), block_id);
        break;
    case GAIN_OBJ_TYPE_ID:
        if (auto* c = AudioContextAs<double>(payload("gain_command_context != NULL")).data())
            SetGainValueLinear(c->_Payload, block_id);
        break;
    case DELAY_OBJ_TYPE_ID:
        if (auto* c = AudioContextAs<double>(payload("delay_command_context != NULL")).data())
            SetDelayValueUs(c->_Payload, block_id);
        break;
    case POLARITY_OBJ_TYPE_ID:
        if (auto* c = AudioContextAs<int>(payload("polarity_command_context != NULL")).data())
            SetPolarityValue(c->_Payload != 0, block_id);
        break;
    case MUTE_OBJ_TYPE_ID:
    {
        const auto mute = AudioContextAs<Mute_Command::MUTE_COMMAND>(context);
        if (mute.isNull())
        {
            CASSERT_REPORT(__FILE__, __LINE__, "mute_command_context != NULL");
            break;
        }
        const bool value = mute->_Payload.mute_value != 0;
        if (block_id == GetBlockID(ObjectBlockType::MAIN_MUTE_BLOCK_TYPE_ID))
        {
            SetMainMuteValue(value, block_id, INTERACTION_TYPE::DEVICE, mute);
            break;
        }
        SetOtherMuteValue(value, block_id, INTERACTION_TYPE::DEVICE);
        // A confirmation of an older command while the user already wants another value: the
        // wanted value goes out again, so the way ends as the user left it.
        const auto intended = _Intended_Output_Mute.constFind(block_id);
        if (intended != _Intended_Output_Mute.constEnd())
        {
            if (intended.value() != value)
                ManageSetOtherMute(block_id, intended.value(), INTERACTION_TYPE::SYSTEM, true);
            else
                _Intended_Output_Mute.remove(block_id);
        }
        break;
    }
    case FLASH_LED_OBJ_TYPE_ID:
        if (auto* c = AudioContextAs<int>(payload("status_command_context != NULL")).data())
            SetFlashLedValue(c->_Payload != 0, block_id);
        break;
    case LOGIC_ID_OBJ_TYPE_ID:
        if (auto* c = AudioContextAs<int>(payload("logic_id_command_context != NULL")).data())
            SetLogicId(c->_Payload);
        break;
    case VERBOSE_OBJ_TYPE_ID:
        if (auto* c = AudioContextAs<int>(context).data())
            if (c->GetBlockId() != INVALID_BLOCK_ID)
                SetVerbose(static_cast<unsigned long>(c->_Payload), c->GetBlockId());
        break;
    default: break;
    }
}

// ---- get family

void CAudioCommDeviceSynopticItemController::ManageGetFamilyResponse(ResponsePtr response, unsigned long length,
                                                                     uint16_t code)
{
    DanteDeviceCommunication& dc = _Device_Communication;
    int block_id = INVALID_BLOCK_ID;
    unsigned long packet_id = 0;
    KivonDeviceCommunication::RESULT result = KivonDeviceCommunication::MAX_RESULT_NUMBER;
    OBJECT_TYPE_ID type_id = MAX_OBJ_TYPE_ID;
    const bool ok = [&]
    {
        switch (code)
        {
        case 0xB000:
        {
            QString name, version;
            type_id = FIRMWARE_DETAILS_OBJ_TYPE_ID;
            result = dc.GetVersionResponse(response, length, &block_id, &name, &version, &packet_id);
            if (result == KivonDeviceCommunication::SUCCESS)
            {
                if (block_id == INVALID_BLOCK_ID)
                {
                    CASSERT_REPORT(__FILE__, __LINE__, "block_id != INVALID_BLOCK_ID");
                    return false;
                }
                SetFirmwareNameValue(name, block_id);
                SetFirmwareVersionValue(version, block_id);
            }
            return true;
        }
        case 0xB002:
        {
            int value = 0;
            type_id = SWITCH_OBJ_TYPE_ID;
            result = dc.GetSwitchResponse(response, length, &block_id, &value, &packet_id);
            if (result == KivonDeviceCommunication::SUCCESS)
                SetPresetValue(static_cast<unsigned long>(value), block_id);
            return true;
        }
        case 0xB003:
        {
            double value = 0.0;
            type_id = GAIN_OBJ_TYPE_ID;
            result = dc.GetGainResponse(response, length, &block_id, &value, &packet_id);
            if (result == KivonDeviceCommunication::SUCCESS)
                SetGainValueLinear(value, block_id);
            return true;
        }
        case 0xB004:
        {
            unsigned int value = 0;
            type_id = DELAY_OBJ_TYPE_ID;
            result = dc.GetDelayResponse(response, length, &block_id, &value, &packet_id);
            if (result == KivonDeviceCommunication::SUCCESS)
                SetDelayValueUs(static_cast<double>(value), block_id);
            return true;
        }
        case 0xB005:
        {
            bool value = false;
            type_id = POLARITY_OBJ_TYPE_ID;
            result = dc.GetPolarityResponse(response, length, &block_id, &value, &packet_id);
            if (result == KivonDeviceCommunication::SUCCESS)
                SetPolarityValue(value, block_id);
            return true;
        }
        case 0xB006:
        {
            bool value = false;
            type_id = MUTE_OBJ_TYPE_ID;
            result = dc.GetMuteResponse(response, length, &block_id, &value, &packet_id);
            if (result == KivonDeviceCommunication::SUCCESS)
                SetGeneralMuteValue(value, block_id, INTERACTION_TYPE::DEVICE);
            return true;
        }
        case 0xB017:
        {
            bool value = false;
            unsigned int option = 0, brightness = 0;
            type_id = FLASH_LED_OBJ_TYPE_ID;
            result = dc.GetFlashLedResponse(response, length, &block_id, &value, &option, &brightness, &packet_id);
            if (result == KivonDeviceCommunication::SUCCESS)
                SetFlashLedValue(value, block_id);
            return true;
        }
        case 0xD000:
        {
            QString name;
            type_id = NAME_OBJ_TYPE_ID;
            result = dc.GetCustomNameCommandResponse(response, length, &block_id, &name, &packet_id);
            if (result == KivonDeviceCommunication::SUCCESS)
                SetCustomName(name);
            return true;
        }
        default: CASSERT_FALSE(); return false;
        }
    }();
    if (ok)
        UpdateDiagnosticNearCommandResponse(result, type_id, block_id, packet_id, false);
}

// ---- user-equaliser writes and CRC chain

void CAudioCommDeviceSynopticItemController::ManageUserEqResponse(ResponsePtr response, unsigned long length,
                                                                  uint16_t code)
{
    DanteDeviceCommunication& dc = _Device_Communication;
    unsigned long packet_id = 0;
    int bank_id = 0;
    int block_id = INVALID_BLOCK_ID;
    KivonDeviceCommunication::RESULT result = KivonDeviceCommunication::MAX_RESULT_NUMBER;
    const auto context_of = [this](unsigned long id)
    { return AudioContextAs<USER_EQ_COMMAND>(GetCommandContextFromMap(id)); };

    if (code == 36 || code == 211)
    {
        const QSharedPointer<CEqDataObjController> equalizer = FindUserEqualizer();
        const int bank = code == 36 ? 0 : 1;
        if (code == 36)
            result = dc.UserEqSetFilterLegacyResponse(response, length, &packet_id);
        else
            result = dc.Set8BiquadLegacyResponse(response, length, &bank_id, &block_id, &packet_id);
        const auto context = context_of(packet_id);
        if (context.isNull())
        {
            QLOG_DEBUG() << MODULE << GetCustomName() << "equaliser reply" << packet_id << "is not for this item";
            return;
        }
        if (!equalizer.isNull())
        {
            if (result != KivonDeviceCommunication::SUCCESS)
            {
                equalizer->SetBankMD5Crc(QString(), bank);
                ManageGetEqualizerCrcCommand();
            }
            else if (!context.isNull())
            {
                equalizer->SetBankMD5Crc(context->_Payload.bank_md5, bank);
                ResetSyncEqWarning();
            }
        }
        UpdateDiagnosticNearCommandResponse(result, EQUALIZER_OBJ_TYPE_ID, code == 36 ? -1 : block_id, packet_id, true);
        RemoveCommandContextFromMap(packet_id);
        return;
    }

    unsigned short crc = 0;
    if (code == 43)
        result = dc.UserEqGetCrcLegacyResponse(response, length, &crc, &packet_id);
    else
        result = dc.Get8BiquadCrcLegacyResponse(response, length, &bank_id, &block_id, &crc, &packet_id);
    const auto context = context_of(packet_id);
    if (context.isNull())
    {
        QLOG_DEBUG() << MODULE << GetCustomName() << "equaliser reply" << packet_id << "is not for this item";
        return;
    }
    if (result != KivonDeviceCommunication::SUCCESS)
    {
        UpdateDiagnosticNearCommandResponse(result, GROUP_SYNC_OBJ_TYPE_ID, code == 43 ? -1 : block_id, packet_id,
                                            false);
    }
    else if (!context.isNull())
    {
        if (code == 43 && crc == context->_Payload.FirstBankCrc())
        {
            const unsigned long uid = CheckedCommunicationUid();
            USER_EQ_COMMAND payload;
            payload.bank_crcs = context->_Payload.bank_crcs;
            // Sent and filed under the context lock's neighbour: the reply is handled on this
            // thread, so it cannot arrive before the insert.
            const unsigned long next = static_cast<unsigned long>(dc.Get8BiquadCrcLegacyCommand(uid, 0, 0, 1));
            SetCommandContextIntoMap(QSharedPointer<CCommandContext<USER_EQ_COMMAND>>::create(
                                         GROUP_SYNC_OBJ_TYPE_ID, 1, CBaseCommandContext::USER_EQ_COMMAND_CONTEXT,
                                         INTERACTION_TYPE::UNDEF, -1, CBaseCommandContext::UNDEF_COMMAND, payload),
                                     next);
        }
        else if (code == 213 && crc == context->_Payload.SecondBankCrc())
        {
            ResetSyncEqWarning();
        }
        else
        {
            AddEqSyncMismatch();
        }
    }
    RemoveCommandContextFromMap(packet_id);
}

void CAudioCommDeviceSynopticItemController::AddEqSyncMismatch()
{
    GetDiagnosticsController().AddDiagActivity(
        QStringLiteral("group sync"), QString(), CDiagRecordModel::DIAG_TYPE_WARNING,
        CDiagRecordModel::DIAG_CONTEXT::DIAG_CNTX_EQ_SYNC, GetUID(), QDateTime::currentDateTime(),
        CDiagRecordModel::DIAG_LEVEL_CRITICAL, GROUP_SYNC_OBJ_TYPE_ID, -1, -1, false);
}

// ---- speaker test

void CAudioCommDeviceSynopticItemController::ManageSpeakerTestResponse(ResponsePtr response, unsigned long length)
{
    int block_id = INVALID_BLOCK_ID;
    unsigned char state = 0;
    unsigned long packet_id = 0;
    const KivonDeviceCommunication::RESULT result =
        _Device_Communication.GetSpeakerTestResponse(response, length, &block_id, &state, &packet_id);
    if (result != KivonDeviceCommunication::SUCCESS)
    {
        // The block's result cannot be read: it is dropped and the test goes on with the next.
        if (block_id != INVALID_BLOCK_ID && IsCommandPending(0xA018, block_id))
            DropSpeakerTestBlock(block_id);
        return;
    }
    if (state == 0)
    {
        if (!_Speaker_Test_Timer.isActive())
            _Speaker_Test_Timer.start(SPEAKER_TEST_PERIOD_MS);
        return;
    }
    if (IsCommandPending(0xA018, block_id))
    {
        RemoveCommandPending(0xA018, block_id);
        SetSpeakerTestResult(state, block_id);
        UpdateDiagnosticNearCommandResponse(KivonDeviceCommunication::SUCCESS, SPEAKER_TEST_OBJ_TYPE_ID, block_id,
                                            packet_id, false);
    }
    RunSpeakerTest();
}

// ---- event queue

void CAudioCommDeviceSynopticItemController::ManageQueueResponse(ResponsePtr response, unsigned long length)
{
    int block_id = INVALID_BLOCK_ID;
    unsigned char data[128] = {};
    unsigned long data_length = 0;
    unsigned long packet_id = 0;
    const KivonDeviceCommunication::RESULT result = _Device_Communication.GetQueueResponse(
        response, length, &block_id, data, sizeof(data), &data_length, &packet_id);
    if (data_length != 0)
    {
        if (block_id != INVALID_BLOCK_ID && block_id == GetBlockID(Bt(92)))
        {
            UpdateDiagnosticNearCommandResponse(result, QUEUE_OBJ_TYPE_ID, block_id, packet_id, false);
            if (result == KivonDeviceCommunication::SUCCESS && data_length >= sizeof(KIVON_LOG_EVENT_RECORD))
            {
                KIVON_LOG_EVENT_RECORD record;
                std::memcpy(&record, data, sizeof(record));
                ManageQueueLogEventType(QUEUE_OBJ_TYPE_ID, block_id, record);
            }
        }
        else if (block_id != INVALID_BLOCK_ID && block_id == GetBlockID(Bt(99)))
        {
            UpdateDiagnosticNearCommandResponse(result, QUEUE_OBJ_TYPE_ID, block_id, packet_id, false);
            if (result == KivonDeviceCommunication::SUCCESS)
                ManageServiceQueueEventType(QUEUE_OBJ_TYPE_ID, block_id, data, sizeof(data));
        }
    }
    _Queue_Management_Controller.RemoveBlockId(block_id);
}

// ---- device log download

void CAudioCommDeviceSynopticItemController::ManageDeviceLogRecordResponse(ResponsePtr response, unsigned long length)
{
    CTelemetryExportHelper& helper = GetTelemetryExportHelper();
    int block_id = INVALID_BLOCK_ID;
    bool last = false;
    unsigned int record_id = 0, date_time = 0, active_time = 0;
    QString text;
    unsigned long packet_id = 0;
    KivonDeviceCommunication::RESULT result = KivonDeviceCommunication::MAX_RESULT_NUMBER;
    if (!helper.GetRequestStopAction())
        result = _Device_Communication.GetLogRecordResponse(response, length, &block_id, &last, &record_id, &date_time,
                                                            &active_time, &text, &packet_id);
    if (result != KivonDeviceCommunication::SUCCESS)
    {
        if (result == KivonDeviceCommunication::MAX_RESULT_NUMBER)
            QLOG_TRACE() << MODULE << "download manually interrupted";
        else if (result == KivonDeviceCommunication::TIMEOUT)
            QLOG_ERROR() << MODULE << "download interrupt by command timeout";
        else
            QLOG_ERROR() << MODULE << "download interrupt by command generic error";
        EndDeviceLogDownload(false);
        return;
    }
    if (date_time != 0 || active_time != 0 || !text.isEmpty())
    {
        LOG_RECORD record{};
        record.record_number = static_cast<int16_t>(record_id & 0xFFFFu);
        record.time = date_time;
        record.operating_time = active_time;
        const QByteArray utf8 = CStringUtility::Utf8Prefix(text, 51);
        std::memcpy(record.text, utf8.constData(), static_cast<size_t>(utf8.size()));
        helper.AppendRecord(record);
    }
    const long long oldest = _Log_Download_Start_Time_Ms < 0 ? 0 : _Log_Download_Start_Time_Ms / 1000;
    if (!last && static_cast<long long>(active_time) > oldest)
    {
        // The next record number is taken from the 32-bit number the device sent, so a log
        // longer than 65,535 records goes on past the 16-bit field of the export record.
        ManageGetDeviceLogRecordCommand(block_id, static_cast<int>(record_id + 1u), -1);
        return;
    }
    const CTelemetryExportHelper::StartingPoint point = helper.GetStartingPoint();
    bool success = false;
    QString message;
    if (point == CTelemetryExportHelper::TO_FILE)
        success = LogExportWriteOnFile(message);
    else if (point == CTelemetryExportHelper::TO_CLOUD)
        success = IsEnabledCloudSendData() && LogExportSendOnCloud(message);
    else
        CASSERT_FALSE();
    if (point == CTelemetryExportHelper::TO_FILE || point == CTelemetryExportHelper::TO_CLOUD)
        emit DownloadTelemetryFinished(success);
    helper.CleanLogVector();
}

void CAudioCommDeviceSynopticItemController::EndDeviceLogDownload(bool success)
{
    CTelemetryExportHelper& helper = GetTelemetryExportHelper();
    const CTelemetryExportHelper::StartingPoint point = helper.GetStartingPoint();
    if (point == CTelemetryExportHelper::TO_FILE || point == CTelemetryExportHelper::TO_CLOUD)
        emit DownloadTelemetryFinished(success);
    else
        CASSERT_FALSE();
    helper.CleanLogVector();
}

// ---- firmware page and system reset acknowledgements

void CAudioCommDeviceSynopticItemController::ManageTaskAckResponse(ResponsePtr response, unsigned long length,
                                                                   uint16_t code)
{
    const auto identity = GetCommDeviceIdentityController();
    if (identity.isNull())
        CASSERT_REPORT(__FILE__, __LINE__, "identity != 0");
    int block_id = INVALID_BLOCK_ID;
    unsigned long packet_id = 0;
    unsigned int page = 0;
    const bool firmware = code == 0xA020;
    const KivonDeviceCommunication::RESULT result =
        firmware ? _Device_Communication.SetFirmwareUpgradeResponse(response, length, &block_id, &page, &packet_id)
                 : _Device_Communication.SetSystemResetResponse(response, length, &block_id, &packet_id);
    if (result != KivonDeviceCommunication::SUCCESS)
        UpdateDiagnosticNearCommandResponse(result, firmware ? FIRMWARE_UPGRADE_OBJ_TYPE_ID : SYSTEM_RESET_OBJ_TYPE_ID,
                                            block_id, packet_id, false);
    const unsigned long control_uid = identity.isNull() ? 0 : identity->GetControlUID();
    if (firmware)
        emit FirmwareUpgradeReceived(result, control_uid);
    else
        emit SystemResetReceived(result, control_uid);
}
