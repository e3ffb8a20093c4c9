#include "synoptic_items/controller/LegacyAudioCommDeviceSynopticItemController.h"

#include "QsLogging/QsLog.h"
#include "common/utils/DbgAssert.h"
#include "communication_data/DeviceInfoKivonDeviceBase.h"
#include "device_data_object/controller/RealDataObjectController.h"
#include "synoptic_items/controller/SynopticItemIdentityController.h"

#include <algorithm>
#include <limits>

namespace
{
using BlockType = CAudioCommDeviceSynopticItemController::BlockType;
using MUTE_LEGACY = KivonDeviceCommunication::MUTE_LEGACY;

constexpr BlockType B(int value)
{
    return static_cast<BlockType>(value);
}

constexpr int GUX_S4163N_PRODUCT = 4;
}

CLegacyAudioCommDeviceSynopticItemController::CLegacyAudioCommDeviceSynopticItemController(
    QSharedPointer<CAudioCommDeviceSynopticItemModel> model)
    : CAudioCommDeviceSynopticItemController(model)
{
    _Data_To_Request_Queue.Initialize(16, 32, FifoBase::OPTION_FLUSH_NO_MULTI_THREADING);
}

CLegacyAudioCommDeviceSynopticItemController::~CLegacyAudioCommDeviceSynopticItemController()
{
    _Verbose_Changer_Timer.stop();
    _Get_Parameters_Polling_Timer.stop();
}

void CLegacyAudioCommDeviceSynopticItemController::ManageSignalsToSlotsConnections()
{
    CAudioCommDeviceSynopticItemController::ManageSignalsToSlotsConnections();
    connect(&_Verbose_Changer_Timer, &QTimer::timeout, this,
            &CLegacyAudioCommDeviceSynopticItemController::ManageVerboseChangerProcedure);
    connect(&_Get_Parameters_Polling_Timer, &QTimer::timeout, this,
            &CLegacyAudioCommDeviceSynopticItemController::ManageGetParametersPolling);
}

void CLegacyAudioCommDeviceSynopticItemController::KivonControlGoToOnLine()
{
    FlushRequests();
    CAudioCommDeviceSynopticItemController::KivonControlGoToOnLine();
}

void CLegacyAudioCommDeviceSynopticItemController::FlushRequests()
{
    _Data_To_Request_Queue.Flush();
    _Pending_Requests = 0;
}

bool CLegacyAudioCommDeviceSynopticItemController::EvaluateVerboseStatusChangeByVisualization()
{
    if (CCommDeviceSynopticItemController::EvaluateVerboseStatusChangeByVisualization())
        return true;
    const CVisualizationController& visualization = GetVisualizationController();
    const int detail = static_cast<int>(visualization.GetDetailVisualizationStatus());
    return (detail == 4 || detail == 6) && visualization.GetVisualizationStatus() != ITEM_VISUALIZATION_STATUS_EXTENDED;
}

int CLegacyAudioCommDeviceSynopticItemController::GetHwDiagnosticLevel(int block_id)
{
    return block_id != INVALID_BLOCK_ID && block_id == GetBlockID(B(30)) ? 1 : 0;
}

// ---- replies

void CLegacyAudioCommDeviceSynopticItemController::ManageResponseChanged(ResponseInterface::RESPONSE response,
                                                                         size_t response_length)
{
    if (response.header.communication_uid != GetCommunicationUID() || response.header.sender_id != 0)
        return;
    const uint16_t code = response.payload.rsp_id;
    switch (code)
    {
    case 0x0010:
    case 0x0013:
    case 0x0027:
    case 0x002A:
    case 0x00F0:
        if (response_length == 0)
        {
            CASSERT_REPORT(__FILE__, __LINE__, "response_length != 0");
            return;
        }
        ManageSetLegacyResponse(&response, static_cast<unsigned long>(response_length), code);
        return;
    default: CAudioCommDeviceSynopticItemController::ManageResponseChanged(response, response_length); return;
    }
}

void CLegacyAudioCommDeviceSynopticItemController::ManageSetLegacyResponse(const ResponseInterface::RESPONSE* response,
                                                                           unsigned long length, uint16_t code)
{
    DanteDeviceCommunication& dc = GetDeviceCommunication();
    unsigned long packet_id = 0;
    KivonDeviceCommunication::RESULT result = KivonDeviceCommunication::MAX_RESULT_NUMBER;
    OBJECT_TYPE_ID type_id = MAX_OBJ_TYPE_ID;
    int block_id = INVALID_BLOCK_ID;
    switch (code)
    {
    case 0x002A:
    {
        int saved = 0;
        result = dc.UserEqSaveLegacyResponse(response, length, &saved, &packet_id);
        ManageSetCmd(result, USER_STORE_OBJ_TYPE_ID, 0, packet_id);
        return;
    }
    case 0x00F0:
        result = dc.RestoreFactorySettingsLegacyResponse(response, length, &packet_id);
        ManageSetCmd(result, USER_RESET_OBJ_TYPE_ID, 0, packet_id);
        return;
    case 0x0010: result = dc.SetMuteLegacyResponse(response, length, &packet_id); break;
    case 0x0013: result = dc.SetPresetLegacyResponse(response, length, &packet_id); break;
    default: result = dc.SetSwitchLegacyResponse(response, length, &packet_id); break;
    }
    const QSharedPointer<CBaseCommandContext> context = GetCommandContextFromMap(packet_id);
    if (context.isNull())
    {
        // Another sender's or a repeated answer: nothing to apply, nothing left to remove.
        QLOG_DEBUG() << "LegacyAudioCommDevice" << GetCustomName() << "reply" << packet_id << "is not for this item";
        return;
    }
    type_id = context->GetCommandObjType();
    block_id = context->GetBlockId();
    if (block_id == INVALID_BLOCK_ID)
        CASSERT_REPORT(__FILE__, __LINE__, "block_id != INVALID_BLOCK_ID");
    if (type_id == MAX_OBJ_TYPE_ID)
        CASSERT_REPORT(__FILE__, __LINE__, "type_id != MAX_OBJ_TYPE_ID");
    ManageSetCmd(result, type_id, block_id, packet_id);
}

// ---- set commands

int CLegacyAudioCommDeviceSynopticItemController::GetLegacySwitchIndex(BlockType block_type)
{
    switch (static_cast<int>(block_type))
    {
    case 6: return 1;
    case 64: return 2;
    case 66: return 4;
    case 67:
    case 69: return 0;
    default: return -1;
    }
}

unsigned long CLegacyAudioCommDeviceSynopticItemController::ManageSetPresetCommand(unsigned long uid, int, int value,
                                                                                   BlockType block_type)
{
    const auto check = [&]
    {
        bool ok = true;
        if (uid == UNDEFINED_COMMUNICATION_UID)
        {
            CASSERT_REPORT(__FILE__, __LINE__, "communication_uid != UNDEFINED_COMMUNICATION_UID");
            ok = false;
        }
        if (value == -1)
        {
            CASSERT_REPORT(__FILE__, __LINE__, "value != -1");
            ok = false;
        }
        return ok;
    };
    const int switch_index = GetLegacySwitchIndex(block_type);
    if (switch_index >= 0)
        return check() ? static_cast<unsigned long>(
                             GetDeviceCommunication().SetSwitchLegacyCommand(uid, 0, switch_index, value))
                       : 0;
    const int type = static_cast<int>(block_type);
    if (type == 62 || type == 63)
        return check() ? static_cast<unsigned long>(GetDeviceCommunication().SetPresetLegacyCommand(uid, 0, value)) : 0;
    if (block_type == ObjectBlockType::MAX_BLOCK_TYPE_ID)
        CASSERT_REPORT(__FILE__, __LINE__, "block_type_id != ObjectBlockType::OBJ_BLOCK_TYPE_ID::MAX_BLOCK_TYPE_ID");
    else
        CASSERT_FALSE();
    return 0;
}

unsigned long CLegacyAudioCommDeviceSynopticItemController::ManageSetPolarityCommand(unsigned long uid, int block_id,
                                                                                     bool value)
{
    return ManageSetPresetCommand(uid, block_id, ConvertPolarityValue(value), B(64));
}

unsigned long CLegacyAudioCommDeviceSynopticItemController::ManageSetMuteCommand(unsigned long uid, int block_id,
                                                                                 bool value)
{
    if (uid == UNDEFINED_COMMUNICATION_UID)
        CASSERT_REPORT(__FILE__, __LINE__, "communication_uid != UNDEFINED_COMMUNICATION_UID");
    if (block_id == INVALID_BLOCK_ID)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "block_id != INVALID_BLOCK_ID");
        return 0;
    }
    MUTE_LEGACY word = 0;
    FormatLegacyMuteValue(block_id, value, word);
    return static_cast<unsigned long>(GetDeviceCommunication().SetMuteLegacyCommand(uid, 0, word));
}

// ---- the mute word

MUTE_LEGACY CLegacyAudioCommDeviceSynopticItemController::GetSpecificMuteMaskValue(BlockType block_type)
{
    switch (static_cast<int>(block_type))
    {
    case 46:
    case 9: return 1;
    case 51:
    case 16: return 2;
    case 56:
    case 3: return 4;
    default: CASSERT_FALSE(); return 0;
    }
}

void CLegacyAudioCommDeviceSynopticItemController::FormatLegacyMuteValue(int block_id, bool value, MUTE_LEGACY& word)
{
    word = 0;
    if (block_id == GetBlockID(ObjectBlockType::MAIN_MUTE_BLOCK_TYPE_ID))
        FormatLegacyMainMuteValue(value, word);
    else
        FormatLegacyOtherMuteValue(block_id, value, word);
}

void CLegacyAudioCommDeviceSynopticItemController::FormatLegacyMainMuteValue(bool value, MUTE_LEGACY& word)
{
    word = 0;
    const auto add_way = [&](int type)
    {
        int way_id = INVALID_BLOCK_ID;
        if (value && IsObjectBlockIdSupported(B(type), way_id))
        {
            word |= GetSpecificMuteMaskValue(B(type));
            ManageGUXS4163NRearWooferMuteValue(B(type), word);
        }
    };
    switch (GetCommDeviceType())
    {
    case SPEAKER_COMM_DEVICE:
        for (int type : {46, 51, 56})
            add_way(type);
        break;
    case SUBWOOFER_COMM_DEVICE:
    {
        for (int type : {9, 16})
            add_way(type);
        if (value && IsObjectBlockIdSupported(B(23)))
            CASSERT_FALSE(); // no bit for a third amplifier
        int crossover_id = INVALID_BLOCK_ID;
        if (IsObjectBlockIdSupported(B(3), crossover_id) && GetMuteValue(crossover_id))
        {
            word |= GetSpecificMuteMaskValue(B(3));
            ManageGUXS4163NRearWooferMuteValue(B(3), word);
        }
        break;
    }
    default: CASSERT_FALSE(); break;
    }
}

void CLegacyAudioCommDeviceSynopticItemController::FormatLegacyOtherMuteValue(int block_id, bool value,
                                                                              MUTE_LEGACY& word)
{
    if (block_id == INVALID_BLOCK_ID)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "block_id != INVALID_BLOCK_ID");
        return;
    }
    word = 0;
    switch (GetCommDeviceType())
    {
    case SUBWOOFER_COMM_DEVICE:
        for (int type : {9, 16, 23})
            FormatLegacyMuteValue(block_id, value, B(type), word, true);
        FormatLegacyMuteValue(block_id, value, B(3), word, false);
        break;
    case SPEAKER_COMM_DEVICE:
        for (int type : {46, 51, 56})
            FormatLegacyMuteValue(block_id, value, B(type), word, true);
        break;
    default: CASSERT_FALSE(); break;
    }
}

void CLegacyAudioCommDeviceSynopticItemController::FormatLegacyMuteValue(int block_id, bool value, BlockType way_type,
                                                                         MUTE_LEGACY& word, bool solo_aware)
{
    if (block_id == INVALID_BLOCK_ID)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "block_id != INVALID_BLOCK_ID");
        return;
    }
    if (way_type == ObjectBlockType::MAX_BLOCK_TYPE_ID)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "block_type_id != ObjectBlockType::OBJ_BLOCK_TYPE_ID::MAX_BLOCK_TYPE_ID");
        return;
    }
    int way_id = INVALID_BLOCK_ID;
    if (!IsObjectBlockIdSupported(way_type, way_id))
        return;
    bool muted = false;
    if (solo_aware && _Output_Solo_Active)
    {
        muted = !GetSoloValue(way_id);
    }
    else if (solo_aware && _Output_Solo_Restore_Pending)
    {
        if (way_id == block_id)
            muted = value;
        else
        {
            if (_Saved_Output_Mute_List.isEmpty())
                CASSERT_REPORT(__FILE__, __LINE__, "!_Saved_Output_Mute_List.isEmpty()");
            else if (!_Saved_Output_Mute_List.contains(way_id))
                CASSERT_REPORT(__FILE__, __LINE__, "_Saved_Output_Mute_List.contains(tmp_block_id)");
            muted = _Saved_Output_Mute_List.value(way_id, false);
        }
    }
    else
    {
        muted = way_id == block_id ? value : GetMuteValue(way_id);
    }
    if (!muted)
        return;
    word |= GetSpecificMuteMaskValue(way_type);
    ManageGUXS4163NRearWooferMuteValue(way_type, word);
}

void CLegacyAudioCommDeviceSynopticItemController::ManageGUXS4163NRearWooferMuteValue(BlockType block_type,
                                                                                      MUTE_LEGACY& word)
{
    if (block_type == ObjectBlockType::MAX_BLOCK_TYPE_ID)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "block_type_id != ObjectBlockType::OBJ_BLOCK_TYPE_ID::MAX_BLOCK_TYPE_ID");
        return;
    }
    const auto identity = GetIdentityController();
    if (identity.isNull())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "GetIdentityController() != NULL");
        return;
    }
    if (static_cast<int>(block_type) == 9 && static_cast<int>(identity->GetProduct()) == GUX_S4163N_PRODUCT)
        word |= GetSpecificMuteMaskValue(B(16));
}

// ---- mute coupling

bool CLegacyAudioCommDeviceSynopticItemController::SetOtherMuteValue(bool mute, int block_id,
                                                                     INTERACTION_TYPE interaction)
{
    const int main_id = GetBlockID(ObjectBlockType::MAIN_MUTE_BLOCK_TYPE_ID);
    if (!mute && main_id != INVALID_BLOCK_ID)
        SetGeneralMuteValue(false, main_id, INTERACTION_TYPE::SYSTEM);
    const bool changed = CAudioCommDeviceSynopticItemController::SetOtherMuteValue(mute, block_id, interaction);
    if (!changed)
        return changed;
    if (_Output_Mute_Block_Id_List.isEmpty())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "!_Output_Mute_Block_Id_List.isEmpty()");
        return changed;
    }
    for (int way : _Output_Mute_Block_Id_List)
    {
        if (way == INVALID_BLOCK_ID)
        {
            CASSERT_REPORT(__FILE__, __LINE__, "out_block_id != INVALID_BLOCK_ID");
            return changed;
        }
        if (!GetMuteValue(way))
            return changed;
    }
    if (main_id != INVALID_BLOCK_ID)
        SetGeneralMuteValue(true, main_id, INTERACTION_TYPE::SYSTEM);
    return changed;
}

bool CLegacyAudioCommDeviceSynopticItemController::SetMainMuteValue(
    bool mute, int block_id, INTERACTION_TYPE interaction,
    QSharedPointer<CCommandContext<Mute_Command::MUTE_COMMAND>> context)
{
    const bool changed = CAudioCommDeviceSynopticItemController::SetMainMuteValue(mute, block_id, interaction, context);
    if (!changed)
        return changed;
    for (int way : _Output_Mute_Block_Id_List)
    {
        if (way == INVALID_BLOCK_ID)
        {
            CASSERT_REPORT(__FILE__, __LINE__, "out_block_id != INVALID_BLOCK_ID");
            continue;
        }
        SetGeneralMuteValue(mute, way, INTERACTION_TYPE::SYSTEM);
    }
    ManageDeactiveOutputAudioWaysSoloManagement();
    return changed;
}

// ---- switches forwarded to the legacy presets

void CLegacyAudioCommDeviceSynopticItemController::ManageSetXoutHpfPreset(int value, INTERACTION_TYPE interaction,
                                                                          bool force)
{
    ManageSetPreset(GetBlockID(B(67)), value, interaction, force, B(67));
}

void CLegacyAudioCommDeviceSynopticItemController::ManageSetDelay(int, int value, INTERACTION_TYPE interaction,
                                                                  bool force)
{
    ManageSetPreset(GetBlockID(B(6)), value, interaction, force, B(6));
}

// ---- user-equaliser save and factory reset

void CLegacyAudioCommDeviceSynopticItemController::SendLegacyTask(OBJECT_TYPE_ID task, INTERACTION_TYPE interaction,
                                                                  const std::function<uint64_t(unsigned long)>& send)
{
    if (!IsDeviceCommandUsable(SET_DEVICE_COMMAND))
        return;
    const unsigned long uid = GetCommunicationUID();
    if (uid == UNDEFINED_COMMUNICATION_UID)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "communication_uid != UNDEFINED_COMMUNICATION_UID");
        return;
    }
    SendWithContext([&] { return send(uid); },
                    QSharedPointer<CBaseCommandContext>::create(task, -1, CBaseCommandContext::BASE_COMMAND_CONTEXT,
                                                                interaction, -1, CBaseCommandContext::UNDEF_COMMAND));
}

void CLegacyAudioCommDeviceSynopticItemController::ManageRestoreFactorySettings(INTERACTION_TYPE interaction)
{
    SendLegacyTask(USER_RESET_OBJ_TYPE_ID, interaction,
                   [this](unsigned long uid)
                   { return GetDeviceCommunication().RestoreFactorySettingsLegacyCommand(uid, 0); });
}

void CLegacyAudioCommDeviceSynopticItemController::ManageUserEqSave(INTERACTION_TYPE interaction)
{
    SendLegacyTask(USER_STORE_OBJ_TYPE_ID, interaction,
                   [this](unsigned long uid) { return GetDeviceCommunication().UserEqSaveLegacyCommand(uid, 0, 0); });
}

// ---- read requests and the verbose procedure

void CLegacyAudioCommDeviceSynopticItemController::SendDataToRequest(int block_id, OBJECT_TYPE_ID type_id, bool start)
{
    const get_cmd_legacy record{block_id, static_cast<int32_t>(type_id)};
    if (_Data_To_Request_Queue.Push(&record, sizeof(record)))
        ++_Pending_Requests;
    if (start)
        _Verbose_Changer_Timer.start(REQUEST_PERIOD_MS);
}

void CLegacyAudioCommDeviceSynopticItemController::ManageGetVersionCommand(int block_id)
{
    SendDataToRequest(block_id, FIRMWARE_DETAILS_OBJ_TYPE_ID, true);
}

void CLegacyAudioCommDeviceSynopticItemController::ManageGetMuteCommand(int block_id)
{
    SendDataToRequest(block_id, MUTE_OBJ_TYPE_ID, true);
}

void CLegacyAudioCommDeviceSynopticItemController::ManageGetPolarityCommand(int block_id)
{
    SendDataToRequest(block_id, POLARITY_OBJ_TYPE_ID, true);
}

void CLegacyAudioCommDeviceSynopticItemController::ManageGetPresetCommand(int block_id)
{
    SendDataToRequest(block_id, SWITCH_OBJ_TYPE_ID, true);
}

bool CLegacyAudioCommDeviceSynopticItemController::PopRequest(get_cmd_legacy& request)
{
    if (_Data_To_Request_Queue.Length() == 0)
        return false;
    const unsigned long length = _Data_To_Request_Queue.Pop(&request, sizeof(request));
    if (length == 0)
        return false;
    if (_Pending_Requests > 0)
        --_Pending_Requests;
    if (length != sizeof(request))
        CASSERT_REPORT(__FILE__, __LINE__,
                       "_Data_To_Request_Queue.Pop(&get_cmd_legacy, sizeof(get_cmd_legacy)) == sizeof(get_cmd_legacy)");
    return true;
}

bool CLegacyAudioCommDeviceSynopticItemController::ReadStatusRecord(unsigned char* record, unsigned long size,
                                                                    unsigned long& level, bool& size_error,
                                                                    bool& connected)
{
    const boost::shared_ptr<DeviceInfoBase> endpoint = GetDeviceInfoInterface();
    auto* device = dynamic_cast<DeviceInfoKivonDeviceBase*>(endpoint.get());
    if (device == nullptr)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "_Device_Info_Interface != NULL");
        return false;
    }
    connected = device->GetStatus(&level, record, size, &size_error, nullptr);
    return true;
}

bool CLegacyAudioCommDeviceSynopticItemController::TakeRealtimeStatusRecord(unsigned char* record, unsigned long size,
                                                                            unsigned long& level)
{
    CCommDeviceSynopticItemController::UpdateRealTimeDeviceData();
    bool size_error = false;
    bool connected = false;
    if (GetCommunicationUID() == UNDEFINED_COMMUNICATION_UID ||
        !ReadStatusRecord(record, size, level, size_error, connected))
        return false;
    SetDeviceConnected(connected);
    SetDeviceStatusCompliance(!size_error);
    if (!IsDeviceOnLine() || !IsDeviceStatusCompliance())
    {
        ResetObjectToDefault();
        return false;
    }
    return true;
}

bool CLegacyAudioCommDeviceSynopticItemController::TakeVerboseStatusRecord(unsigned char* record, unsigned long size)
{
    unsigned long level = 0;
    bool size_error = false;
    bool connected = false;
    return GetCommunicationUID() != UNDEFINED_COMMUNICATION_UID && IsDeviceOnLine() &&
           ReadStatusRecord(record, size, level, size_error, connected) && level == 1 && !size_error;
}

int CLegacyAudioCommDeviceSynopticItemController::GetMaxVerbose() const
{
    const int block_id = GetBlockID(B(93));
    if (block_id == INVALID_BLOCK_ID)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "status != NULL");
        return 0;
    }
    int status = 0, min = 0, max = 0;
    GetGeneralDataObjectListController().GetStatusDataObjectConfiguration(VERBOSE_OBJ_TYPE_ID, block_id, false, status,
                                                                          min, max, nullptr);
    return max;
}

void CLegacyAudioCommDeviceSynopticItemController::ManageVerboseChangerProcedure()
{
    const unsigned long uid = GetCommunicationUID();
    _Verbose_Changer_Timer.stop();
    if (uid == UNDEFINED_COMMUNICATION_UID)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "communication_uid != UNDEFINED_COMMUNICATION_UID");
        return;
    }
    const int maximum = GetMaxVerbose();
    const int block_id = GetBlockID(B(93));
    if (block_id == INVALID_BLOCK_ID)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "block_id != INVALID_BLOCK_ID");
        return;
    }
    if (GetVerboseValue(block_id) != maximum)
    {
        SendWithContext([&] { return GetDeviceCommunication().SetVerboseCommand(uid, 0, maximum); },
                        QSharedPointer<CCommandContext<int>>::create(
                            VERBOSE_OBJ_TYPE_ID, block_id, CBaseCommandContext::STATUS_COMMAND_CONTEXT,
                            INTERACTION_TYPE::UNDEF, -1, CBaseCommandContext::UNDEF_COMMAND, maximum));
    }
    _Polling_Ticks = 0;
    _Get_Parameters_Polling_Timer.start(REQUEST_PERIOD_MS);
}

void CLegacyAudioCommDeviceSynopticItemController::ManageGetParametersPolling()
{
    const int block_id = GetBlockID(B(93));
    if (GetVerboseValue(block_id) != GetMaxVerbose())
    {
        // A device that never reports its full verbose level would keep the reads queued for
        // ever: past the limit they are given up and the user sees why.
        if (++_Polling_Ticks < MAX_POLLING_TICKS)
            return;
        _Get_Parameters_Polling_Timer.stop();
        QLOG_WARN() << "LegacyAudioCommDevice" << GetCustomName() << "verbose level not reached:" << _Pending_Requests
                    << "parameter reads given up";
        FlushRequests();
        UpdateDiagnosticNearCommandResponse(KivonDeviceCommunication::TIMEOUT, VERBOSE_OBJ_TYPE_ID, block_id, 0, false);
        ManageSetVerboseStatus();
        return;
    }
    _Get_Parameters_Polling_Timer.stop();
    ManageGetLegacyCommand();
    ManageSetVerboseStatus();
}

// ---- values found in the verbose status

void CLegacyAudioCommDeviceSynopticItemController::SetLegacyMuteCmdLayer(bool value, int block_id)
{
    SetGeneralMuteValue(value, block_id, INTERACTION_TYPE::DEVICE);
    UpdateDiagnosticNearCommandResponse(KivonDeviceCommunication::SUCCESS, MUTE_OBJ_TYPE_ID, block_id,
                                        static_cast<unsigned long>(-1), false);
}

QString CLegacyAudioCommDeviceSynopticItemController::LegacyVersionText(uint8_t major, uint8_t minor)
{
    return QStringLiteral("%1.%2.%3").arg(major & 0x0F).arg((minor >> 4) & 0x0F).arg(minor & 0x0F);
}

void CLegacyAudioCommDeviceSynopticItemController::SetLegacyVersionCmdLayer(uint8_t major, uint8_t minor, int block_id)
{
    SetFirmwareNameValue(QString(), block_id);
    SetFirmwareVersionValue(LegacyVersionText(major, minor), block_id);
    UpdateDiagnosticNearCommandResponse(KivonDeviceCommunication::SUCCESS, FIRMWARE_DETAILS_OBJ_TYPE_ID, block_id,
                                        static_cast<unsigned long>(-1), false);
}

bool CLegacyAudioCommDeviceSynopticItemController::OfferReading(const QSharedPointer<CRealDataObjectController>& object,
                                                                unsigned raw, double reach)
{
    const double value = object->GetMultiplier() * raw + object->GetOffset();
    const double low = std::min(object->GetMinTh(), object->GetMaxTh());
    const double high = std::max(object->GetMinTh(), object->GetMaxTh());
    if (value < low && value >= low - reach)
        return object->SetObjectValue(low, 1.0, 0.0);
    if (value > high && value <= high + reach)
        return object->SetObjectValue(high, 1.0, 0.0);
    return object->SetObjectValue(raw);
}

bool CLegacyAudioCommDeviceSynopticItemController::SetLegacyMeterCompressor(unsigned raw, int block_id)
{
    const auto meter = GetDataObject<CRealDataObjectController>(METER_GAIN_REDUCTION_OBJ_TYPE_ID, block_id);
    if (meter.isNull())
        return SetMeterCompressor(raw, block_id);
    // The device's single-precision scaling lands raw 511 just beyond the -102.2 dB bound.
    constexpr double TOLERANCE_DB = 1e-4;
    return OfferReading(meter, raw, TOLERANCE_DB);
}

bool CLegacyAudioCommDeviceSynopticItemController::SetLegacyTemperature(unsigned raw, int block_id)
{
    const auto temperature = GetDataObject<CRealDataObjectController>(TEMPERATURE_OBJ_TYPE_ID, block_id);
    if (temperature.isNull())
        return SetTemperature(raw, block_id);
    const double maximum = std::max(temperature->GetMinTh(), temperature->GetMaxTh());
    const double value = temperature->GetMultiplier() * raw + temperature->GetOffset();
    if (value > maximum && temperature->GetObjectValue() < maximum)
    {
        QLOG_WARN() << "LegacyAudioCommDevice" << GetUID() << "temperature" << value << "above the scale, shown at"
                    << maximum;
    }
    return OfferReading(temperature, raw, std::numeric_limits<double>::infinity());
}

void CLegacyAudioCommDeviceSynopticItemController::SetLegacyTemperatureCmdLayer(uint8_t high, uint8_t low, int block_id)
{
    const uint8_t value = static_cast<uint8_t>((high << 4) | low);
    SetTemperature(static_cast<double>(value), block_id);
}

void CLegacyAudioCommDeviceSynopticItemController::SetLegacyPolarityCmdLayer(bool value, int block_id)
{
    SetPolarityValue(value, block_id);
    UpdateDiagnosticNearCommandResponse(KivonDeviceCommunication::SUCCESS, POLARITY_OBJ_TYPE_ID, block_id,
                                        static_cast<unsigned long>(-1), false);
}

void CLegacyAudioCommDeviceSynopticItemController::SetLegacyPresetCmdLayer(unsigned int value, int block_id)
{
    SetPresetValue(value, block_id);
    UpdateDiagnosticNearCommandResponse(KivonDeviceCommunication::SUCCESS, SWITCH_OBJ_TYPE_ID, block_id,
                                        static_cast<unsigned long>(-1), false);
}

void CLegacyAudioCommDeviceSynopticItemController::SetDiagnosticLegacyStatus(int flag, int block_id)
{
    SetState(flag == 1 ? 1 : 0, block_id);
}

void CLegacyAudioCommDeviceSynopticItemController::SetDiagnosticLegacyStatus(int first_flag, int second_flag,
                                                                             int block_id)
{
    if (first_flag == 1)
        SetState(1, block_id);
    else if (second_flag == 1)
        SetState(2, block_id);
}
