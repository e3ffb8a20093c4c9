// A requested change of one loudspeaker parameter becomes a device command (its context filed
// under the packet id) or, when the device cannot take commands, a local change; read requests
// only send.
#include "synoptic_items/controller/AudioCommDeviceSynopticItemController.h"

#include "common/utils/DbgAssert.h"
#include "main/src/controller/GlobalSettingsController.h"
#include "utility/MathConversionUtility.h"
#include "utility/StringUtility.h"

#include <cmath>

namespace
{
bool CheckSetter(int block_id, INTERACTION_TYPE interaction)
{
    bool ok = true;
    if (block_id == INVALID_BLOCK_ID)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "block_id != INVALID_BLOCK_ID");
        ok = false;
    }
    if (interaction == INTERACTION_TYPE::UNDEF)
        CASSERT_REPORT(__FILE__, __LINE__, "interaction_type != INTERACTION_TYPE::UNDEF");
    return ok;
}

template <class T>
QSharedPointer<CBaseCommandContext>
MakeContext(OBJECT_TYPE_ID type_id, int block_id, CBaseCommandContext::COMMAND_CONTEXT_TYPE context_type,
            INTERACTION_TYPE interaction, const T& payload,
            CBaseCommandContext::COMMAND_TYPE command_type = CBaseCommandContext::UNDEF_COMMAND)
{
    return QSharedPointer<CCommandContext<T>>::create(type_id, block_id, context_type, interaction, -1, command_type,
                                                      payload);
}
}

// ---- mute

void CAudioCommDeviceSynopticItemController::ManageSetMute(int block_id, bool value, INTERACTION_TYPE interaction,
                                                           bool force)
{
    CheckSetter(block_id, interaction);
    if (block_id != INVALID_BLOCK_ID && block_id == GetBlockID(ObjectBlockType::MAIN_MUTE_BLOCK_TYPE_ID))
    {
        ManageSetMainMute(block_id, value, interaction);
    }
    else
    {
        EvaluateOutputAudioWaysSoloManagementDeactivation(block_id, interaction);
        ManageSetOtherMute(block_id, value, interaction, force);
    }
    emit ManageSetMuteChanged(block_id, value, GetUID(), interaction);
}

void CAudioCommDeviceSynopticItemController::ManageSetMainMute(int block_id, bool value, INTERACTION_TYPE interaction)
{
    CheckSetter(block_id, interaction);
    if (block_id != GetBlockID(ObjectBlockType::MAIN_MUTE_BLOCK_TYPE_ID))
        CASSERT_REPORT(__FILE__, __LINE__,
                       "block_id == _General_DataObject_List_Controller.GetBlockID(ObjectBlockType::MAIN_MUTE_"
                       "BLOCK_TYPE_ID)");
    if (!IsDeviceCommandUsable(SET_DEVICE_COMMAND))
    {
        SetMainMuteValue(value, block_id, interaction, {});
        return;
    }
    CSoloManagementInterface* solo = AudioItemServices::GetSoloManagement();
    int kind = 1;
    if (CGlobalSettingsController::GetInstance()->GetGlobalMute())
        kind = 3;
    else if (solo != nullptr && solo->GetSoloManagementRollbackStatus())
        kind = 5;
    else if (solo != nullptr && solo->GetSoloManagementStatus())
    {
        if (interaction == INTERACTION_TYPE::MULTIPLE || interaction == INTERACTION_TYPE::USER)
        {
            SetMainMuteValue(value, block_id, interaction, {});
            return;
        }
        kind = 4;
    }
    const unsigned long uid = CheckedCommunicationUid();
    Mute_Command::MUTE_COMMAND payload;
    payload.mute_value = value ? 1 : 0;
    payload.mute_command_kind = kind;
    SendWithContext(
        [&] { return ManageSetMuteCommand(uid, block_id, value); },
        MakeContext(MUTE_OBJ_TYPE_ID, block_id, CBaseCommandContext::MUTE_COMMAND_CONTEXT, interaction, payload));
}

void CAudioCommDeviceSynopticItemController::ManageSetOtherMute(int block_id, bool value, INTERACTION_TYPE interaction,
                                                                bool force)
{
    if (!CheckSetter(block_id, interaction))
        return;
    if (block_id == GetBlockID(ObjectBlockType::MAIN_MUTE_BLOCK_TYPE_ID))
        CASSERT_REPORT(__FILE__, __LINE__,
                       "block_id != _General_DataObject_List_Controller.GetBlockID(ObjectBlockType::MAIN_MUTE_"
                       "BLOCK_TYPE_ID)");
    // While a command for the way is unconfirmed, the value last asked for is what counts.
    const auto intended = _Intended_Output_Mute.constFind(block_id);
    const bool current = intended != _Intended_Output_Mute.constEnd() ? intended.value() : GetMuteValue(block_id);
    if (!force && current == value)
        return;
    if (!IsDeviceCommandUsable(SET_DEVICE_COMMAND))
    {
        SetOtherMuteValue(value, block_id, interaction);
        return;
    }
    if (_Output_Mute_Block_Id_List.contains(block_id))
        _Intended_Output_Mute.insert(block_id, value);
    const unsigned long uid = CheckedCommunicationUid();
    Mute_Command::MUTE_COMMAND payload;
    payload.mute_value = value ? 1 : 0;
    payload.mute_command_kind = 2;
    SendWithContext(
        [&] { return ManageSetMuteCommand(uid, block_id, value); },
        MakeContext(MUTE_OBJ_TYPE_ID, block_id, CBaseCommandContext::MUTE_COMMAND_CONTEXT, interaction, payload));
}

// ---- switches, polarity, gain, delay, name

void CAudioCommDeviceSynopticItemController::ManageSetPreset(int block_id, int value, INTERACTION_TYPE interaction,
                                                             bool force, BlockType block_type)
{
    if (!CheckSetter(block_id, interaction))
        return;
    if (!force && GetPresetValue(block_id) == value)
        return;
    if (!IsDeviceCommandUsable(SET_DEVICE_COMMAND))
    {
        SetPresetValue(static_cast<unsigned long>(value), block_id);
        return;
    }
    const unsigned long uid = CheckedCommunicationUid();
    SendWithContext(
        [&] { return ManageSetPresetCommand(uid, block_id, value, block_type); },
        MakeContext(SWITCH_OBJ_TYPE_ID, block_id, CBaseCommandContext::STATUS_COMMAND_CONTEXT, interaction, value));
}

void CAudioCommDeviceSynopticItemController::ManageSetPolarity(int block_id, bool value, INTERACTION_TYPE interaction,
                                                               bool force)
{
    if (!CheckSetter(block_id, interaction))
        return;
    if (!force && GetPolarityValue(block_id) == value)
        return;
    if (!IsDeviceCommandUsable(SET_DEVICE_COMMAND))
    {
        SetPolarityValue(value, block_id);
        return;
    }
    const unsigned long uid = CheckedCommunicationUid();
    SendWithContext([&] { return ManageSetPolarityCommand(uid, block_id, value); },
                    MakeContext(POLARITY_OBJ_TYPE_ID, block_id, CBaseCommandContext::STATUS_COMMAND_CONTEXT,
                                interaction, ConvertPolarityValue(value)));
}

void CAudioCommDeviceSynopticItemController::ManageSetGain(int block_id, double linear, INTERACTION_TYPE interaction,
                                                           bool force)
{
    if (!CheckSetter(block_id, interaction))
        return;
    if (!force && GetLinearGainValue(block_id) == linear)
        return;
    const double limit = CMathConversionUtility::GetInstance().DecibelToVoltageRatio(GetMinLocalGainDb());
    if (!IsDeviceCommandUsable(SET_DEVICE_COMMAND))
    {
        SetGainValueLinear(linear, block_id);
        return;
    }
    const unsigned long uid = CheckedCommunicationUid();
    const double sent = linear > limit ? linear : 0.0;
    SendWithContext(
        [&] { return _Device_Communication.SetGainCommand(uid, 0, block_id, sent); },
        MakeContext(GAIN_OBJ_TYPE_ID, block_id, CBaseCommandContext::REAL_COMMAND_CONTEXT, interaction, linear));
}

void CAudioCommDeviceSynopticItemController::ManageSetDelay(int block_id, double ms, INTERACTION_TYPE interaction,
                                                            bool force)
{
    if (!CheckSetter(block_id, interaction))
        return;
    // Whole microseconds, to the nearest: 2.01 ms is 2010 us (a truncation would give 2009 from
    // the binary product, and an unchanged value would look changed).
    const double rounded_us = std::max(0.0, std::round(ms * 1000.0));
    const double stored_us = GetUsDelayValue(block_id);
    if (!force && std::round(stored_us) == rounded_us)
        return;
    const unsigned int us = static_cast<unsigned int>(std::min(rounded_us, 4294967295.0));
    if (!IsDeviceCommandUsable(SET_DEVICE_COMMAND))
    {
        SetDelayValueUs(static_cast<double>(us), block_id);
        return;
    }
    const unsigned long uid = CheckedCommunicationUid();
    SendWithContext([&] { return _Device_Communication.SetDelayCommand(uid, 0, block_id, us); },
                    MakeContext(DELAY_OBJ_TYPE_ID, block_id, CBaseCommandContext::REAL_COMMAND_CONTEXT, interaction,
                                static_cast<double>(us)));
}

void CAudioCommDeviceSynopticItemController::ManageSetDelay(int block_id, int value, INTERACTION_TYPE interaction,
                                                            bool force)
{
    ManageSetPreset(block_id, value, interaction, force, ObjectBlockType::MAX_BLOCK_TYPE_ID);
}

void CAudioCommDeviceSynopticItemController::ManageSetCustomName(const QString& name, INTERACTION_TYPE interaction,
                                                                 bool force)
{
    if (interaction == INTERACTION_TYPE::UNDEF)
        CASSERT_REPORT(__FILE__, __LINE__, "interaction_type != INTERACTION_TYPE::UNDEF");
    const int block_id = GetBlockIDCommandSupport(ObjectBlockType::NAME_BLOCK_TYPE_ID);
    if (block_id == INVALID_BLOCK_ID)
    {
        SetCustomName(name);
        return;
    }
    if (!force && GetCustomName() == name)
        return;
    // A device behind a control unit or on USB has no Dante label to write: its links refuse the
    // command, so the name stays with the item, as for a device that cannot take commands.
    if (!IsDeviceCommandUsable(SET_DEVICE_COMMAND) || !IsNameCommandReachable())
    {
        SetCustomName(name);
        return;
    }
    const unsigned long uid = CheckedCommunicationUid();
    // The device's field holds 32 bytes: the name goes as its UTF-8 form cut at a character
    // boundary, so a long name never reaches the encoder's bound.
    const QByteArray text = CStringUtility::Utf8Prefix(name, 32);
    SendWithContext(
        [&]
        {
            return _Device_Communication.SetCustomNameCommand(uid, 0, block_id, text.constData(),
                                                              static_cast<int>(text.size()));
        },
        MakeContext(NAME_OBJ_TYPE_ID, block_id, CBaseCommandContext::STRING_COMMAND_CONTEXT, interaction, name,
                    CBaseCommandContext::SET_COMMAND));
}

bool CAudioCommDeviceSynopticItemController::IsNameCommandReachable() const
{
    const boost::shared_ptr<DeviceInfoBase> device = GetDeviceInfoInterface();
    return device && device->GetType() == DeviceInfoBase::KIVON_DANTE_DEVICE;
}

void CAudioCommDeviceSynopticItemController::ManageSetDateTime(int block_id, unsigned int date_time)
{
    if (!IsDeviceCommandUsable(SERVICE_DEVICE_COMMAND))
        return;
    const unsigned long uid = CheckedCommunicationUid();
    _Device_Communication.SetDateTimeCommand(uid, 0, block_id, date_time);
}

void CAudioCommDeviceSynopticItemController::ManageSetVerbose(int block_id, int value)
{
    if (!IsDeviceCommandUsable(SERVICE_DEVICE_COMMAND))
        return;
    const unsigned long uid = CheckedCommunicationUid();
    SendWithContext([&] { return _Device_Communication.SetVerboseCommand(uid, 0, value); },
                    MakeContext(VERBOSE_OBJ_TYPE_ID, block_id, CBaseCommandContext::STATUS_COMMAND_CONTEXT,
                                INTERACTION_TYPE::UNDEF, value));
}

void CAudioCommDeviceSynopticItemController::ManageSetLogicId(int value)
{
    if (!IsDeviceCommandUsable(SERVICE_DEVICE_COMMAND))
        return;
    const unsigned long uid = CheckedCommunicationUid();
    const int block_id = GetBlockID(ObjectBlockType::LOGIC_ID_BLOCK_TYPE_ID);
    if (block_id == INVALID_BLOCK_ID)
        CASSERT_REPORT(__FILE__, __LINE__, "block_id != INVALID_BLOCK_ID");
    SendWithContext([&] { return _Device_Communication.SetLogicIdCommand(uid, 0, value); },
                    MakeContext(LOGIC_ID_OBJ_TYPE_ID, block_id, CBaseCommandContext::STATUS_COMMAND_CONTEXT,
                                INTERACTION_TYPE::UNDEF, value));
}

// ---- forwarding setters

void CAudioCommDeviceSynopticItemController::ManageSetXoutHpfPreset(int value, INTERACTION_TYPE interaction, bool force)
{
    for (int type : {67, 70, 71})
    {
        int block_id = INVALID_BLOCK_ID;
        if (IsObjectBlockIdSupported(Bt(type), block_id))
            ManageSetPreset(block_id, value, interaction, force, ObjectBlockType::MAX_BLOCK_TYPE_ID);
    }
}

void CAudioCommDeviceSynopticItemController::ManageSetDanteInputSource(int value, INTERACTION_TYPE interaction,
                                                                       bool force)
{
    ManageSetPreset(GetBlockID(Bt(107)), value, interaction, force, ObjectBlockType::MAX_BLOCK_TYPE_ID);
}

void CAudioCommDeviceSynopticItemController::ManageSetY4LorInputSource(int value, INTERACTION_TYPE interaction,
                                                                       bool force)
{
    ManageSetPreset(GetBlockID(Bt(158)), value, interaction, force, ObjectBlockType::MAX_BLOCK_TYPE_ID);
}

void CAudioCommDeviceSynopticItemController::ManageSetInvertPhase(int block_id, bool value,
                                                                  INTERACTION_TYPE interaction)
{
    if (IsObjectBlockIdSupported(Bt(65)) && GetCardioidValue() > 0)
        return;
    ManageSetPolarity(block_id, value, interaction, false);
}

void CAudioCommDeviceSynopticItemController::ManageSetVerboseStatus()
{
    ManageSetVerbose(GetBlockID(Bt(93)), EvaluateVerboseStatus() ? 1 : 0);
}

// ---- command senders

#define VK_CHECK_SENDER(uid, block_id)                                                                                 \
    do                                                                                                                 \
    {                                                                                                                  \
        if ((uid) == UNDEFINED_COMMUNICATION_UID)                                                                      \
            CASSERT_REPORT(__FILE__, __LINE__, "communication_uid != UNDEFINED_COMMUNICATION_UID");                    \
        if ((block_id) == INVALID_BLOCK_ID)                                                                            \
            CASSERT_REPORT(__FILE__, __LINE__, "block_id != INVALID_BLOCK_ID");                                        \
    } while (false)

unsigned long CAudioCommDeviceSynopticItemController::ManageSetMuteCommand(unsigned long uid, int block_id, bool value)
{
    VK_CHECK_SENDER(uid, block_id);
    return static_cast<unsigned long>(_Device_Communication.SetMuteCommand(uid, 0, block_id, value));
}

unsigned long CAudioCommDeviceSynopticItemController::ManageSetPolarityCommand(unsigned long uid, int block_id,
                                                                               bool value)
{
    VK_CHECK_SENDER(uid, block_id);
    return static_cast<unsigned long>(_Device_Communication.SetPolarityCommand(uid, 0, block_id, value));
}

unsigned long CAudioCommDeviceSynopticItemController::ManageSetPresetCommand(unsigned long uid, int block_id, int value,
                                                                             BlockType)
{
    VK_CHECK_SENDER(uid, block_id);
    return static_cast<unsigned long>(_Device_Communication.SetSwitchCommand(uid, 0, block_id, value));
}

// ---- read requests

#define VK_READ_REQUEST(Name, Encoder)                                                                                 \
    void CAudioCommDeviceSynopticItemController::Name(int block_id)                                                    \
    {                                                                                                                  \
        if (block_id == INVALID_BLOCK_ID)                                                                              \
            CASSERT_REPORT(__FILE__, __LINE__, "block_id != INVALID_BLOCK_ID");                                        \
        if (!IsDeviceCommandUsable(GET_DEVICE_COMMAND))                                                                \
            return;                                                                                                    \
        _Device_Communication.Encoder(CheckedCommunicationUid(), 0, block_id);                                         \
    }
VK_READ_REQUEST(ManageGetVersionCommand, GetVersionCommand)
VK_READ_REQUEST(ManageGetMuteCommand, GetMuteCommand)
VK_READ_REQUEST(ManageGetCustomNameCommand, GetCustomNameCommand)
VK_READ_REQUEST(ManageGetPresetCommand, GetSwitchCommand)
VK_READ_REQUEST(ManageGetFlashLedCommand, GetFlashLedCommand)
VK_READ_REQUEST(ManageGetDelayCommand, GetDelayCommand)
VK_READ_REQUEST(ManageGetPolarityCommand, GetPolarityCommand)
VK_READ_REQUEST(ManageGetGainCommand, GetGainCommand)
VK_READ_REQUEST(ManageGetQueuedDataChanged, GetQueueCommand)
#undef VK_READ_REQUEST

void CAudioCommDeviceSynopticItemController::ManageGetSpkModeInfoLAPS(int block_id)
{
    if (!IsDeviceCommandUsable(GET_DEVICE_COMMAND))
        return;
    _Device_Communication.GetSwitchCommand(CheckedCommunicationUid(), 0, block_id);
}

void CAudioCommDeviceSynopticItemController::ManageGetDeviceLogRecordCommand(int block_id, int record_id,
                                                                             long long stop_time_ms)
{
    if (!IsDeviceCommandUsable(GET_DEVICE_COMMAND))
        return;
    const unsigned long uid = CheckedCommunicationUid();
    if (stop_time_ms >= 0)
        _Log_Download_Start_Time_Ms = stop_time_ms;
    _Device_Communication.GetLogRecordCommand(uid, 0, block_id, record_id);
}

// ---- identify LED and queue write

void CAudioCommDeviceSynopticItemController::ManageSetFlashLed(int block_id, bool on, INTERACTION_TYPE interaction,
                                                               bool force)
{
    if (block_id == INVALID_BLOCK_ID)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "block_id != INVALID_BLOCK_ID");
        return;
    }
    if (!force && GetFlashLedValue(block_id) == on)
        return;
    if (!IsDeviceCommandUsable(SET_DEVICE_COMMAND))
    {
        SetFlashLedValue(on, block_id);
        return;
    }
    const unsigned long uid = CheckedCommunicationUid();
    SendWithContext([&] { return _Device_Communication.SetFlashLedCommand(uid, 0, block_id, on, 0, 100); },
                    MakeContext(FLASH_LED_OBJ_TYPE_ID, block_id, CBaseCommandContext::STATUS_COMMAND_CONTEXT,
                                interaction, on ? 1 : 0));
}

unsigned long CAudioCommDeviceSynopticItemController::ManageSetQueue(int block_id, const unsigned char* data,
                                                                     unsigned long length, COMMAND_TYPE command_type)
{
    if (block_id == INVALID_BLOCK_ID)
        CASSERT_REPORT(__FILE__, __LINE__, "block_id != INVALID_BLOCK_ID");
    if (data == nullptr || length == 0)
    {
        CASSERT_REPORT(__FILE__, __LINE__, data == nullptr ? "queue_data != NULL" : "data_length > 0");
        return 0;
    }
    if (!IsDeviceCommandUsable(command_type))
        return 0;
    return static_cast<unsigned long>(
        _Device_Communication.SetQueueCommand(CheckedCommunicationUid(), 0, block_id, data, length));
}

// ---- capabilities

bool CAudioCommDeviceSynopticItemController::IsCardioidSupported()
{
    return IsObjectBlockIdSupported(Bt(65));
}

int CAudioCommDeviceSynopticItemController::GetCardioidBlockId() const
{
    return GetBlockID(Bt(65));
}

int CAudioCommDeviceSynopticItemController::GetCardioidValue() const
{
    const int block_id = GetBlockID(Bt(65));
    return block_id == INVALID_BLOCK_ID ? 0
                                        : GetGeneralDataObjectListController().GetStatus(SWITCH_OBJ_TYPE_ID, block_id);
}

int CAudioCommDeviceSynopticItemController::GetInvertPhaseBlockId() const
{
    return GetBlockID(ObjectBlockType::POLARITY_BLOCK_TYPE_ID);
}

bool CAudioCommDeviceSynopticItemController::IsInvertPhaseSupported() const
{
    return GetInvertPhaseBlockId() != INVALID_BLOCK_ID;
}

bool CAudioCommDeviceSynopticItemController::IsDanteInputSourceManaged()
{
    return IsObjectBlockIdSupported(Bt(107));
}

bool CAudioCommDeviceSynopticItemController::IsY4LorInputSourceManaged()
{
    return IsObjectBlockIdSupported(Bt(158));
}
