#include "synoptic_items/controller/AudioCommDeviceSynopticItemController.h"

#include "common/utils/DbgAssert.h"
#include "device_data_object/controller/EqDataObjectController.h"
#include "device_data_object/controller/FirmwareDetailObjController.h"
#include "device_data_object/controller/RealDataObjectController.h"
#include "device_data_object/controller/StatusDataObjectController.h"
#include "main/src/controller/GlobalSettingsController.h"
#include "utility/MathConversionUtility.h"

#include <QDateTime>

namespace
{
#define CHECK_BLOCK(block_id)                                                                                          \
    do                                                                                                                 \
    {                                                                                                                  \
        if ((block_id) == INVALID_BLOCK_ID)                                                                            \
            CASSERT_REPORT(__FILE__, __LINE__, "block_id != INVALID_BLOCK_ID");                                        \
    } while (false)
}

CAudioCommDeviceSynopticItemController::CAudioCommDeviceSynopticItemController(
    QSharedPointer<CAudioCommDeviceSynopticItemModel> model)
    : CCommDeviceSynopticItemController(model), _Audio_Model(model)
{
    _Speaker_Test_Timer.setSingleShot(false);
    // The value types of the loudspeaker's signals, under the names the signals use.
    static const bool registered = []
    {
        qRegisterMetaType<KivonDeviceCommunication::UID_COMMAND_PACKET>("KivonDeviceCommunication::UID_COMMAND_PACKET");
        qRegisterMetaType<KivonDeviceCommunication::RESULT>("KivonDeviceCommunication::RESULT");
        qRegisterMetaType<size_t>("size_t");
        return true;
    }();
    Q_UNUSED(registered);
}

CAudioCommDeviceSynopticItemController::~CAudioCommDeviceSynopticItemController()
{
    _Speaker_Test_Timer.stop();
    QMutexLocker lock(&_Command_Context_Mutex);
    _Command_Context_Map.clear();
}

SYNOPTIC_ITEM_TYPE CAudioCommDeviceSynopticItemController::DefineSynopticItemType()
{
    return SYNOPTIC_ITEM_TYPE::AUDIO_COMM_DEVICE_ITEM;
}

// ---- getters

int CAudioCommDeviceSynopticItemController::GetVerboseValue(int block_id) const
{
    if (block_id == INVALID_BLOCK_ID)
        CASSERT_REPORT(__FILE__, __LINE__, "obj_block_id != INVALID_BLOCK_ID");
    return GetGeneralDataObjectListController().GetStatus(VERBOSE_OBJ_TYPE_ID, block_id);
}

uint32_t CAudioCommDeviceSynopticItemController::GetDateTimeValue(int block_id) const
{
    if (block_id == INVALID_BLOCK_ID)
        CASSERT_REPORT(__FILE__, __LINE__, "obj_block_id != INVALID_BLOCK_ID");
    return GetGeneralDataObjectListController().GetDateTime(DATE_TIME_OBJ_TYPE_ID, block_id);
}

bool CAudioCommDeviceSynopticItemController::GetMuteValue(int block_id) const
{
    if (block_id == INVALID_BLOCK_ID)
        CASSERT_REPORT(__FILE__, __LINE__, "obj_block_id != INVALID_BLOCK_ID");
    return GetGeneralDataObjectListController().GetStatus(MUTE_OBJ_TYPE_ID, block_id) != 0;
}

#define VK_STATUS_GETTER(Name, type_id)                                                                                \
    int CAudioCommDeviceSynopticItemController::Name(int block_id) const                                               \
    {                                                                                                                  \
        CHECK_BLOCK(block_id);                                                                                         \
        return GetGeneralDataObjectListController().GetStatus(type_id, block_id);                                      \
    }
VK_STATUS_GETTER(GetPresetValue, SWITCH_OBJ_TYPE_ID)
VK_STATUS_GETTER(GetPsuState, PSU_STATE_OBJ_TYPE_ID)
VK_STATUS_GETTER(GetSpeakerTestResult, SPEAKER_TEST_OBJ_TYPE_ID)
VK_STATUS_GETTER(GetSignalDetected, SIGNAL_DETECTED_OBJ_TYPE_ID)
#undef VK_STATUS_GETTER

#define VK_VALUE_GETTER(Name, type_id)                                                                                 \
    double CAudioCommDeviceSynopticItemController::Name(int block_id) const                                            \
    {                                                                                                                  \
        CHECK_BLOCK(block_id);                                                                                         \
        return GetGeneralDataObjectListController().GetValue(type_id, block_id);                                       \
    }
VK_VALUE_GETTER(GetLinearGainValue, GAIN_OBJ_TYPE_ID)
VK_VALUE_GETTER(GetTemperatureValue, TEMPERATURE_OBJ_TYPE_ID)
VK_VALUE_GETTER(GetVoltageValue, VOLTAGE_OBJ_TYPE_ID)
VK_VALUE_GETTER(GetFrequencyValue, FREQUENCY_OBJ_TYPE_ID)
#undef VK_VALUE_GETTER

bool CAudioCommDeviceSynopticItemController::GetPolarityValue(int block_id)
{
    CHECK_BLOCK(block_id);
    return GetGeneralDataObjectListController().GetStatus(POLARITY_OBJ_TYPE_ID, block_id) != 0;
}

bool CAudioCommDeviceSynopticItemController::GetSoloValue(int block_id) const
{
    QMutexLocker lock(&_Solo_Value_Mutex);
    return _Solo_Value_Map.value(block_id, false);
}

double CAudioCommDeviceSynopticItemController::GetSystemAngle() const
{
    const int block_id = GetBlockID(Bt(89));
    CHECK_BLOCK(block_id);
    return GetGeneralDataObjectListController().GetValue(ACCELEROMETER_OBJ_TYPE_ID, block_id);
}

double CAudioCommDeviceSynopticItemController::GetUsDelayValue(int block_id) const
{
    CHECK_BLOCK(block_id);
    if (block_id != INVALID_BLOCK_ID &&
        (block_id == GetBlockID(ObjectBlockType::DELAY_BLOCK_TYPE_ID) || block_id == GetBlockID(Bt(139))))
        return GetGeneralDataObjectListController().GetValue(DELAY_OBJ_TYPE_ID, block_id);
    CASSERT_FALSE();
    return 0.0;
}

double CAudioCommDeviceSynopticItemController::GetMsDelayValue(int block_id) const
{
    return CMathConversionUtility::GetInstance().MicrosecondsToMilliseconds(GetUsDelayValue(block_id));
}

double CAudioCommDeviceSynopticItemController::GetDigitalDelayMs(int block_id) const
{
    CHECK_BLOCK(block_id);
    return CMathConversionUtility::GetInstance().MicrosecondsToMilliseconds(
        GetGeneralDataObjectListController().GetValue(DELAY_OBJ_TYPE_ID, block_id));
}

QString CAudioCommDeviceSynopticItemController::GetPresetDisplayValue(int block_id) const
{
    CHECK_BLOCK(block_id);
    const auto database = GetDataObject<CStatusDataObjectController>(SWITCH_OBJ_TYPE_ID, block_id);
    if (database.isNull())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "database != NULL");
        return QString();
    }
    return database->GetAliasName(GetPresetValue(block_id));
}

QString CAudioCommDeviceSynopticItemController::GetFormattedGainValueDb(int block_id) const
{
    return GetFormattedGainValueDb(GetLinearGainValue(block_id));
}

QString CAudioCommDeviceSynopticItemController::GetFormattedGainValueDb(double linear) const
{
    const double db = CMathConversionUtility::GetInstance().VoltageRatioToDecibel(linear);
    if (db <= GetMinLocalGainDb())
        return QStringLiteral("-") + QChar(0x221E);
    return QString::number(db, 'f', 1);
}

QString CAudioCommDeviceSynopticItemController::GetFormattedMsDelayValue(int block_id) const
{
    CHECK_BLOCK(block_id);
    if (block_id != INVALID_BLOCK_ID && block_id == GetBlockID(ObjectBlockType::DELAY_BLOCK_TYPE_ID))
        return GetCardioidValue() < 1 ? QString::number(GetMsDelayValue(block_id), 'f', 2) : QStringLiteral("-");
    if (block_id != INVALID_BLOCK_ID && block_id == GetBlockID(ObjectBlockType::DELAY_ALTERNATE_BLOCK_TYPE_ID))
        return GetCardioidValue() < 1 ? GetPresetDisplayValue(block_id) : QStringLiteral("-");
    CASSERT_FALSE();
    return QString();
}

bool CAudioCommDeviceSynopticItemController::IsCardioidActived()
{
    return GetCardioidValue() > 0;
}

// ---- equaliser and delay limits

QSharedPointer<CEqDataObjController> CAudioCommDeviceSynopticItemController::FindUserEqualizer() const
{
    const int block_id = GetBlockID(ObjectBlockType::EQUALIZER_BLOCK_TYPE_ID);
    QSharedPointer<CEqDataObjController> equalizer;
    if (block_id != INVALID_BLOCK_ID)
        equalizer = GetDataObject<CEqDataObjController>(EQUALIZER_OBJ_TYPE_ID, block_id);
    if (equalizer.isNull())
        CASSERT_REPORT(__FILE__, __LINE__, "equalizer != NULL");
    return equalizer;
}

#define VK_EQ_GETTER(Type, Name, fallback)                                                                             \
    Type CAudioCommDeviceSynopticItemController::Name() const                                                          \
    {                                                                                                                  \
        const auto equalizer = FindUserEqualizer();                                                                    \
        return equalizer.isNull() ? (fallback) : equalizer->Name();                                                    \
    }
VK_EQ_GETTER(unsigned long, GetMaxBQuadPerBank, 0)
VK_EQ_GETTER(unsigned long, GetBankNumber, 0)
VK_EQ_GETTER(double, GetMinUserEqDelayMs, 0.0)
VK_EQ_GETTER(double, GetMinLocalGainDb, 0.0)
VK_EQ_GETTER(double, GetMaxLocalGainDb, 0.0)
#undef VK_EQ_GETTER

void CAudioCommDeviceSynopticItemController::SetMinUserEqDelayMs(const double& value)
{
    if (const auto equalizer = FindUserEqualizer())
        equalizer->SetMinUserEqDelayMs(value);
}

void CAudioCommDeviceSynopticItemController::SetMaxUserEqDelayMs(const double& value)
{
    if (const auto equalizer = FindUserEqualizer())
        equalizer->SetMaxUserEqDelayMs(value);
}

double CAudioCommDeviceSynopticItemController::GetLocalDelayMinThMs() const
{
    return CMathConversionUtility::GetInstance().MicrosecondsToMilliseconds(
        GetGeneralDataObjectListController().GetMinTh(DELAY_OBJ_TYPE_ID,
                                                      GetBlockID(ObjectBlockType::DELAY_BLOCK_TYPE_ID)));
}

double CAudioCommDeviceSynopticItemController::GetLocalDelayMaxThMs() const
{
    return CMathConversionUtility::GetInstance().MicrosecondsToMilliseconds(
        GetGeneralDataObjectListController().GetMaxTh(DELAY_OBJ_TYPE_ID,
                                                      GetBlockID(ObjectBlockType::DELAY_BLOCK_TYPE_ID)));
}

// ---- meters and compressors

double CAudioCommDeviceSynopticItemController::GetOutMeterValue()
{
    QList<int> block_ids;
    if (!GetBlockIDGroup(OUT_METER_BLOCK_ID_GROUP, block_ids))
        CASSERT_REPORT(__FILE__, __LINE__, "GetBlockIDGroup(OUT_METER_BLOCK_ID_GROUP, block_id_list)");
    return GetOutMeterValue(block_ids);
}

double CAudioCommDeviceSynopticItemController::GetOutMeterValue(const QList<int>& block_ids)
{
    if (block_ids.isEmpty())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "!block_id_list.isEmpty()");
        return 0.0;
    }
    return GetDataObjectsMaxValue(METER_SIGNAL_OBJ_TYPE_ID, block_ids);
}

double CAudioCommDeviceSynopticItemController::GetOutCompValue()
{
    QHash<int, int> hash;
    if (!GetBlockIDHashGroup(OUT_COMP_BLOCK_ID_GROUP, hash))
    {
        CASSERT_REPORT(__FILE__, __LINE__, "GetBlockIDHashGroup(OUT_COMP_BLOCK_ID_GROUP, comp_block_id_hash)");
        return 0.0;
    }
    return EvaluateHashCompValue(hash, 0.0);
}

double CAudioCommDeviceSynopticItemController::GetOutCompValue(const QList<int>& block_ids)
{
    if (block_ids.isEmpty())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "!block_id_list.isEmpty()");
        return 0.0;
    }
    return GetDataObjectsMinValue(METER_GAIN_REDUCTION_OBJ_TYPE_ID, block_ids);
}

double CAudioCommDeviceSynopticItemController::EvaluateHashCompValue(const QHash<int, int>& hash, double default_value)
{
    QList<int> block_ids;
    if (!GetUnMutedBlockIdList(hash, block_ids))
        return default_value;
    return GetDataObjectsMinValue(METER_GAIN_REDUCTION_OBJ_TYPE_ID, block_ids);
}

double CAudioCommDeviceSynopticItemController::EvaluateHashMeterValue(const QHash<int, int>& hash, double default_value)
{
    QList<int> block_ids;
    if (!GetUnMutedBlockIdList(hash, block_ids))
        return default_value;
    return GetDataObjectsMaxValue(METER_SIGNAL_OBJ_TYPE_ID, block_ids);
}

// ---- local setters

bool CAudioCommDeviceSynopticItemController::SetGeneralMuteValue(bool mute, int block_id, INTERACTION_TYPE interaction)
{
    CHECK_BLOCK(block_id);
    if (interaction == INTERACTION_TYPE::UNDEF)
        CASSERT_REPORT(__FILE__, __LINE__, "interaction_type != INTERACTION_TYPE::UNDEF");
    const bool changed = GetGeneralDataObjectListController().SetStatus(MUTE_OBJ_TYPE_ID, block_id, mute ? 1 : 0);
    if (changed)
        emit MuteValueChanged(block_id, interaction);
    emit UpdateData(MUTE_OBJ_TYPE_ID, block_id);
    return changed;
}

bool CAudioCommDeviceSynopticItemController::SetMainMuteValue(
    bool mute, int block_id, INTERACTION_TYPE interaction,
    QSharedPointer<CCommandContext<Mute_Command::MUTE_COMMAND>> context)
{
    CHECK_BLOCK(block_id);
    if (block_id != GetBlockID(ObjectBlockType::MAIN_MUTE_BLOCK_TYPE_ID))
        CASSERT_REPORT(__FILE__, __LINE__,
                       "block_id == _General_DataObject_List_Controller.GetBlockID(ObjectBlockType::MAIN_MUTE_"
                       "BLOCK_TYPE_ID)");
    if (interaction == INTERACTION_TYPE::UNDEF)
        CASSERT_REPORT(__FILE__, __LINE__, "interaction_type != INTERACTION_TYPE::UNDEF");

    CSoloManagementInterface* solo = AudioItemServices::GetSoloManagement();
    if (!context.isNull() && IsDeviceCommandUsable(SET_DEVICE_COMMAND))
    {
        bool changed = false;
        switch (context->_Payload.mute_command_kind)
        {
        case 1:
        case 5:
            changed = SetGeneralMuteValue(mute, block_id, interaction);
            if (interaction == INTERACTION_TYPE::DEVICE && !changed)
                emit MuteValueChanged(block_id, INTERACTION_TYPE::DEVICE);
            break;
        case 3: emit MuteValueChanged(block_id, interaction); break;
        case 4:
            if (interaction == INTERACTION_TYPE::USER || interaction == INTERACTION_TYPE::MULTIPLE)
                CASSERT_FALSE();
            else
                emit MuteValueChanged(block_id, interaction);
            break;
        default: CASSERT_FALSE(); break;
        }
        emit UpdateData(MUTE_OBJ_TYPE_ID, block_id);
        emit UpdateRealMuteValue(MUTE_OBJ_TYPE_ID, block_id, mute);
        return changed;
    }
    if (CGlobalSettingsController::GetInstance()->GetGlobalMute())
    {
        emit MuteValueChanged(block_id, interaction);
        return false;
    }
    const bool solo_active = solo != nullptr && solo->GetSoloManagementStatus();
    const bool changed = SetGeneralMuteValue(mute, block_id, interaction);
    if (interaction == INTERACTION_TYPE::DEVICE && !changed && !solo_active)
        emit MuteValueChanged(block_id, INTERACTION_TYPE::DEVICE);
    return changed;
}

bool CAudioCommDeviceSynopticItemController::SetOtherMuteValue(bool mute, int block_id, INTERACTION_TYPE interaction)
{
    CHECK_BLOCK(block_id);
    if (block_id == GetBlockID(ObjectBlockType::MAIN_MUTE_BLOCK_TYPE_ID))
        CASSERT_REPORT(__FILE__, __LINE__,
                       "block_id != _General_DataObject_List_Controller.GetBlockID(ObjectBlockType::MAIN_MUTE_"
                       "BLOCK_TYPE_ID)");
    if (interaction == INTERACTION_TYPE::UNDEF)
        CASSERT_REPORT(__FILE__, __LINE__, "interaction_type != INTERACTION_TYPE::UNDEF");
    return SetGeneralMuteValue(mute, block_id, interaction);
}

bool CAudioCommDeviceSynopticItemController::SetPresetValue(unsigned long value, int block_id)
{
    CHECK_BLOCK(block_id);
    const bool changed =
        GetGeneralDataObjectListController().SetStatus(SWITCH_OBJ_TYPE_ID, block_id, static_cast<int>(value));
    emit UpdateData(SWITCH_OBJ_TYPE_ID, block_id);
    return changed;
}

void CAudioCommDeviceSynopticItemController::SetPolarityValue(bool value, int block_id)
{
    CHECK_BLOCK(block_id);
    GetGeneralDataObjectListController().SetStatus(POLARITY_OBJ_TYPE_ID, block_id, value ? 1 : 0);
    emit UpdateData(POLARITY_OBJ_TYPE_ID, block_id);
}

void CAudioCommDeviceSynopticItemController::SetGainValueLinear(double linear, int block_id)
{
    CHECK_BLOCK(block_id);
    GetGeneralDataObjectListController().SetValue(GAIN_OBJ_TYPE_ID, block_id, linear);
    emit UpdateData(GAIN_OBJ_TYPE_ID, block_id);
}

void CAudioCommDeviceSynopticItemController::SetDelayValueUs(double microseconds, int block_id)
{
    CHECK_BLOCK(block_id);
    GetGeneralDataObjectListController().SetValue(DELAY_OBJ_TYPE_ID, block_id, microseconds);
    emit UpdateData(DELAY_OBJ_TYPE_ID, block_id);
}

void CAudioCommDeviceSynopticItemController::SetFlashLedValue(bool on, int block_id)
{
    CHECK_BLOCK(block_id);
    GetGeneralDataObjectListController().SetStatus(FLASH_LED_OBJ_TYPE_ID, block_id, on ? 1 : 0);
    emit UpdateData(FLASH_LED_OBJ_TYPE_ID, block_id);
}

void CAudioCommDeviceSynopticItemController::SetSpeakerTestResult(unsigned long result, int block_id)
{
    CHECK_BLOCK(block_id);
    GetGeneralDataObjectListController().SetStatus(SPEAKER_TEST_OBJ_TYPE_ID, block_id, static_cast<int>(result));
    emit UpdateData(SPEAKER_TEST_OBJ_TYPE_ID, block_id);
}

bool CAudioCommDeviceSynopticItemController::SetPsuState(unsigned long state, int block_id)
{
    CHECK_BLOCK(block_id);
    CGeneralDataObjectListController& list = GetGeneralDataObjectListController();
    if (state == static_cast<unsigned long>(list.GetStatus(PSU_STATE_OBJ_TYPE_ID, block_id)))
        return false;
    const bool changed = list.SetStatus(PSU_STATE_OBJ_TYPE_ID, block_id, static_cast<int>(state));
    if (changed)
    {
        CDiagRecordModel::DIAG_TYPE type = CDiagRecordModel::DIAG_TYPE_NONE;
        if (state == 0)
            type = CDiagRecordModel::DIAG_TYPE_INFO;
        else if (state <= 3)
            type = CDiagRecordModel::DIAG_TYPE_ERROR;
        emit DiagnosticStatusChanged(type, PSU_STATE_OBJ_TYPE_ID, block_id);
    }
    return changed;
}

void CAudioCommDeviceSynopticItemController::SetQueuedData(unsigned long value, int block_id)
{
    if (value != 1 || _Queue_Management_Controller.FindBlockId(block_id))
        return;
    _Queue_Management_Controller.AddBlockId(block_id);
    emit GetQueuedDataChanged(block_id);
}

void CAudioCommDeviceSynopticItemController::SetSpeakerTestState(unsigned long state)
{
    emit SpeakerTestStateChanged(state);
}

void CAudioCommDeviceSynopticItemController::SetSoloValue(bool solo, int block_id, INTERACTION_TYPE interaction)
{
    CHECK_BLOCK(block_id);
    {
        QMutexLocker lock(&_Solo_Value_Mutex);
        if (!_Solo_Value_Map.contains(block_id))
        {
            lock.unlock();
            CASSERT_REPORT(__FILE__, __LINE__, "_Solo_Value_Map.keys().contains(block_id)");
            lock.relock();
        }
        _Solo_Value_Map.insert(block_id, solo);
    }
    emit SoloValueChanged(block_id, interaction);
}

void CAudioCommDeviceSynopticItemController::SetAccelerometerValue(double value, int block_id)
{
    CHECK_BLOCK(block_id);
    GetGeneralDataObjectListController().SetValue(ACCELEROMETER_OBJ_TYPE_ID, block_id, value);
}

bool CAudioCommDeviceSynopticItemController::SetMeterSignal(double value, int block_id)
{
    CHECK_BLOCK(block_id);
    return GetGeneralDataObjectListController().SetValue(METER_SIGNAL_OBJ_TYPE_ID, block_id, value);
}

bool CAudioCommDeviceSynopticItemController::SetMeterCompressor(double value, int block_id)
{
    CHECK_BLOCK(block_id);
    return GetGeneralDataObjectListController().SetValue(METER_GAIN_REDUCTION_OBJ_TYPE_ID, block_id, value);
}

bool CAudioCommDeviceSynopticItemController::SetTemperature(double value, int block_id)
{
    CHECK_BLOCK(block_id);
    return GetGeneralDataObjectListController().SetValue(TEMPERATURE_OBJ_TYPE_ID, block_id, value);
}

void CAudioCommDeviceSynopticItemController::SetVoltage(double value, int block_id)
{
    CHECK_BLOCK(block_id);
    GetGeneralDataObjectListController().SetValue(VOLTAGE_OBJ_TYPE_ID, block_id, value);
}

void CAudioCommDeviceSynopticItemController::SetFrequency(double value, int block_id)
{
    CHECK_BLOCK(block_id);
    GetGeneralDataObjectListController().SetValue(FREQUENCY_OBJ_TYPE_ID, block_id, value);
}

#define VK_GROUP_SETTER(Name, group, type_id)                                                                          \
    void CAudioCommDeviceSynopticItemController::Name(double value)                                                    \
    {                                                                                                                  \
        if (!IsBlockIDGroupManaged(group))                                                                             \
            return;                                                                                                    \
        QList<int> block_ids;                                                                                          \
        GetBlockIDGroup(group, block_ids);                                                                             \
        for (int block_id : block_ids)                                                                                 \
            GetGeneralDataObjectListController().SetValue(type_id, block_id, value);                                   \
    }
VK_GROUP_SETTER(SetOutMetersSignal, OUT_METER_BLOCK_ID_GROUP, METER_SIGNAL_OBJ_TYPE_ID)
VK_GROUP_SETTER(SetOutMetersCompressor, OUT_COMP_BLOCK_ID_GROUP, METER_GAIN_REDUCTION_OBJ_TYPE_ID)
VK_GROUP_SETTER(SetOutTemperature, AMP_TEMP_BLOCK_ID_GROUP, TEMPERATURE_OBJ_TYPE_ID)
#undef VK_GROUP_SETTER

bool CAudioCommDeviceSynopticItemController::SetFirmwareNameValue(const QString& name, int block_id)
{
    CHECK_BLOCK(block_id);
    const auto obj = GetDataObject<CFirmwareDetailObjController>(FIRMWARE_DETAILS_OBJ_TYPE_ID, block_id);
    if (obj.isNull())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "obj != NULL");
        return false;
    }
    return obj->SetFirmwareName(name);
}

bool CAudioCommDeviceSynopticItemController::SetFirmwareVersionValue(const QString& version, int block_id)
{
    CHECK_BLOCK(block_id);
    const auto obj = GetDataObject<CFirmwareDetailObjController>(FIRMWARE_DETAILS_OBJ_TYPE_ID, block_id);
    if (obj.isNull())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "obj != NULL");
        return false;
    }
    const bool changed = obj->SetFirmwareVersion(version);
    CCommDeviceSynopticItemController::SetFirmwareVersionValue(version, block_id);
    emit UpdateData(FIRMWARE_DETAILS_OBJ_TYPE_ID, block_id);
    return changed;
}

bool CAudioCommDeviceSynopticItemController::SetSignalDetected(int value, int block_id)
{
    CHECK_BLOCK(block_id);
    return GetGeneralDataObjectListController().SetStatus(SIGNAL_DETECTED_OBJ_TYPE_ID, block_id, value);
}

// ---- command contexts

void CAudioCommDeviceSynopticItemController::SetCommandContextIntoMap(QSharedPointer<CBaseCommandContext> context,
                                                                      unsigned long packet_id)
{
    if (context.isNull())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "command_context != NULL");
        return;
    }
    QMutexLocker lock(&_Command_Context_Mutex);
    _Command_Context_Map.insert(packet_id, context);
}

QSharedPointer<CBaseCommandContext>
CAudioCommDeviceSynopticItemController::GetCommandContextFromMap(unsigned long packet_id)
{
    QMutexLocker lock(&_Command_Context_Mutex);
    // An empty map is a late or repeated answer, not a programming error: the caller reports the
    // missing context it needs.
    return _Command_Context_Map.value(packet_id);
}

int CAudioCommDeviceSynopticItemController::RemoveCommandContextFromMap(unsigned long packet_id)
{
    QMutexLocker lock(&_Command_Context_Mutex);
    return _Command_Context_Map.remove(packet_id);
}

int CAudioCommDeviceSynopticItemController::GetCommandContextCount()
{
    QMutexLocker lock(&_Command_Context_Mutex);
    return _Command_Context_Map.size();
}

unsigned long CAudioCommDeviceSynopticItemController::CheckedCommunicationUid()
{
    const unsigned long uid = GetCommunicationUID();
    if (uid == UNDEFINED_COMMUNICATION_UID)
        CASSERT_REPORT(__FILE__, __LINE__, "communication_uid != UNDEFINED_COMMUNICATION_UID");
    return uid;
}

unsigned long
CAudioCommDeviceSynopticItemController::SendWithContext(const std::function<uint64_t()>& send,
                                                        const QSharedPointer<CBaseCommandContext>& context)
{
    if (context.isNull())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "command_context != NULL");
        return static_cast<unsigned long>(send());
    }
    QMutexLocker lock(&_Command_Context_Mutex);
    const unsigned long packet_id = static_cast<unsigned long>(send());
    // 0: nothing was sent (the command cannot travel), so no reply will ever look for it.
    if (packet_id != 0)
        _Command_Context_Map.insert(packet_id, context);
    return packet_id;
}
