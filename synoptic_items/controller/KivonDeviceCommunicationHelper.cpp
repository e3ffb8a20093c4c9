// Requests of the command helper: check, build the context, queue, file the context.
#include "synoptic_items/controller/KivonDeviceCommunicationHelper.h"

#include "QsLogging/QsLog.h"
#include "common/utils/DbgAssert.h"
#include "utility/StringUtility.h"

#include <QMutexLocker>

#include <cmath>
#include <cstring>
#include <exception>

namespace
{
using CONTEXT = CBaseCommandContext;

KIVON_SINGLE_FILTER Pack(const CFilter& filter)
{
    KIVON_SINGLE_FILTER record;
    record.type = static_cast<uint8_t>(filter.GetFilterType());
    record.order = static_cast<uint8_t>(filter.GetFilterOrder());
    record.factor = static_cast<float>(filter.GetFilterFactor());
    record.frequency = static_cast<float>(filter.GetFilterFrequency());
    record.gain = static_cast<float>(filter.GetFilterGain());
    record.bypass = filter.GetFilterByPassStatus() ? 1 : 0;
    return record;
}

// The filter that completes a short bank: bypassed, so the device passes the signal unchanged.
KIVON_SINGLE_FILTER BypassedFilter()
{
    KIVON_SINGLE_FILTER record;
    record.type = 0;
    record.order = 0;
    record.factor = 1.0f;
    record.frequency = 1000.0f;
    record.gain = 0.0f;
    record.bypass = 1;
    return record;
}

// A sample count as the device takes it: truncated toward zero, kept within 32 bits.
unsigned int DeviceDelay(double device_value)
{
    if (!(device_value > 0.0))
        return 0;
    if (device_value >= 4294967295.0)
        return 0xFFFFFFFFu;
    return static_cast<unsigned int>(device_value);
}
}

bool CKivonDeviceCommunicationHelper::CheckRequest(OBJECT_TYPE_ID type_id, int block_id, COMMUNICATION_UID uid,
                                                   bool check_type)
{
    if (check_type && type_id == MAX_OBJ_TYPE_ID)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "cmd_obj_type != MAX_OBJ_TYPE_ID");
        return false;
    }
    if (block_id == INVALID_BLOCK_ID)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "block_id != INVALID_BLOCK_ID");
        return false;
    }
    if (uid == UNDEFINED_COMMUNICATION_UID)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "uid != UNDEFINED_COMMUNICATION_UID");
        return false;
    }
    return true;
}

bool CKivonDeviceCommunicationHelper::Serves(OBJECT_TYPE_ID type_id, OBJECT_TYPE_ID served)
{
    if (type_id == served)
        return true;
    CASSERT_FALSE(); // a request for an object type this operation does not serve
    return false;
}

template <class T>
QSharedPointer<CBaseCommandContext>
CKivonDeviceCommunicationHelper::MakeContext(OBJECT_TYPE_ID type_id, int block_id,
                                             CBaseCommandContext::COMMAND_CONTEXT_TYPE context_type,
                                             INTERACTION_TYPE interaction, int channel_block_id,
                                             CBaseCommandContext::COMMAND_TYPE command_type, const T& payload)
{
    // Created as the concrete class, so the shared pointer frees the payload with the right type.
    return QSharedPointer<CCommandContext<T>>::create(type_id, block_id, context_type, interaction, channel_block_id,
                                                      command_type, payload);
}

QSharedPointer<CBaseCommandContext>
CKivonDeviceCommunicationHelper::MakeBaseContext(OBJECT_TYPE_ID type_id, int block_id, INTERACTION_TYPE interaction,
                                                 int channel_block_id, CBaseCommandContext::COMMAND_TYPE command_type)
{
    return QSharedPointer<CBaseCommandContext>::create(type_id, block_id, CONTEXT::BASE_COMMAND_CONTEXT, interaction,
                                                       channel_block_id, command_type);
}

template <class Send>
void CKivonDeviceCommunicationHelper::SendAndStoreLocked(const QSharedPointer<CBaseCommandContext>& context, Send send)
{
    if (context.isNull())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "context != NULL");
        return;
    }
    try
    {
        const UID_COMMAND_PACKET packet = send();
        _Context_Map.insert(packet, context);
    }
    catch (const std::exception& e)
    {
        CASSERT_EXCEPTION(e);
    }
}

void CKivonDeviceCommunicationHelper::SetKivonStatusCommand(COMMUNICATION_UID uid, unsigned long node,
                                                            OBJECT_TYPE_ID type_id, int block_id,
                                                            INTERACTION_TYPE interaction, int value,
                                                            int channel_block_id)
{
    if (!CheckRequest(type_id, block_id, uid))
        return;
    QMutexLocker lock(&_Context_Mutex);
    const auto context = [&]
    {
        return MakeContext<int>(type_id, block_id, CONTEXT::STATUS_COMMAND_CONTEXT, interaction, channel_block_id,
                                CONTEXT::SET_COMMAND, value);
    };
    switch (type_id)
    {
    case SWITCH_OBJ_TYPE_ID:
        SendAndStoreLocked(context(), [&] { return SetSwitchCommand(uid, node, block_id, value); });
        break;
    case POLARITY_OBJ_TYPE_ID:
        SendAndStoreLocked(context(), [&] { return SetPolarityCommand(uid, node, block_id, value != 0); });
        break;
    case MUTE_OBJ_TYPE_ID:
        SendAndStoreLocked(context(), [&] { return SetMuteCommand(uid, node, block_id, value != 0); });
        break;
    case VERBOSE_OBJ_TYPE_ID: SendAndStoreLocked(context(), [&] { return SetVerboseCommand(uid, node, value); }); break;
    case FLASH_LED_OBJ_TYPE_ID:
        SendAndStoreLocked(context(), [&] { return SetFlashLedCommand(uid, node, block_id, value != 0, 0, 100); });
        break;
    case LOGIC_ID_OBJ_TYPE_ID:
        SendAndStoreLocked(context(), [&] { return SetLogicIdCommand(uid, node, value); });
        break;
    case IDENTIFY_OBJ_TYPE_ID:
        SendAndStoreLocked(context(), [&] { return SetIdentifyCommand(uid, node, block_id, value != 0); });
        break;
    case START_SNAPSHOT_OBJ_TYPE_ID:
        SendAndStoreLocked(context(), [&] { return SetHardwarePresetCommand(uid, node, block_id, value); });
        break;
    default: CASSERT_FALSE(); break;
    }
}

void CKivonDeviceCommunicationHelper::SetKivonGainCommand(COMMUNICATION_UID uid, unsigned long node,
                                                          OBJECT_TYPE_ID type_id, int block_id,
                                                          INTERACTION_TYPE interaction, double value,
                                                          double lowest_value, int channel_block_id)
{
    if (!CheckRequest(type_id, block_id, uid) || !Serves(type_id, GAIN_OBJ_TYPE_ID))
        return;
    QMutexLocker lock(&_Context_Mutex);
    const double sent = value > lowest_value ? value : 0.0;
    SendAndStoreLocked(MakeContext<double>(type_id, block_id, CONTEXT::REAL_COMMAND_CONTEXT, interaction,
                                           channel_block_id, CONTEXT::SET_COMMAND, value),
                       [&] { return SetGainCommand(uid, node, block_id, sent); });
}

void CKivonDeviceCommunicationHelper::SetKivonDelayCommand(COMMUNICATION_UID uid, unsigned long node,
                                                           OBJECT_TYPE_ID type_id, int block_id,
                                                           INTERACTION_TYPE interaction, double value,
                                                           double device_value, int channel_block_id)
{
    if (!CheckRequest(type_id, block_id, uid) || !Serves(type_id, DELAY_OBJ_TYPE_ID))
        return;
    QMutexLocker lock(&_Context_Mutex);
    SendAndStoreLocked(MakeContext<double>(type_id, block_id, CONTEXT::REAL_COMMAND_CONTEXT, interaction,
                                           channel_block_id, CONTEXT::SET_COMMAND, value),
                       [&] { return SetDelayCommand(uid, node, block_id, DeviceDelay(device_value)); });
}

void CKivonDeviceCommunicationHelper::SetKivonStringCommand(COMMUNICATION_UID uid, unsigned long node,
                                                            OBJECT_TYPE_ID type_id, int block_id,
                                                            INTERACTION_TYPE interaction, const QString& text,
                                                            int channel_block_id)
{
    if (!CheckRequest(type_id, block_id, uid) || !Serves(type_id, NAME_OBJ_TYPE_ID))
        return;
    QMutexLocker lock(&_Context_Mutex);
    // The count is the byte count of what is sent: names outside ASCII are never cut mid-character.
    const QByteArray label = CStringUtility::Utf8Prefix(text, KIVON_CUSTOM_LABEL_LENGHT);
    SendAndStoreLocked(MakeContext<QString>(type_id, block_id, CONTEXT::STRING_COMMAND_CONTEXT, interaction,
                                            channel_block_id, CONTEXT::SET_COMMAND, text),
                       [&] { return SetCustomLabelCommand(uid, node, block_id, label.constData(), label.size()); });
}

void CKivonDeviceCommunicationHelper::SetKivonDateTimeCommand(COMMUNICATION_UID uid, unsigned long node,
                                                              OBJECT_TYPE_ID type_id, int block_id,
                                                              INTERACTION_TYPE interaction, unsigned int date_time,
                                                              int channel_block_id)
{
    if (!CheckRequest(type_id, block_id, uid) || !Serves(type_id, DATE_TIME_OBJ_TYPE_ID))
        return;
    QMutexLocker lock(&_Context_Mutex);
    SendAndStoreLocked(MakeBaseContext(type_id, block_id, interaction, channel_block_id, CONTEXT::SET_COMMAND),
                       [&] { return SetDateTimeCommand(uid, node, block_id, date_time); });
}

void CKivonDeviceCommunicationHelper::SetKivonFirmwareUpgradeCommand(COMMUNICATION_UID uid, unsigned long node,
                                                                     OBJECT_TYPE_ID type_id, int block_id,
                                                                     INTERACTION_TYPE interaction, int target_block_id,
                                                                     int page_index, const unsigned char* page,
                                                                     unsigned long page_length, int channel_block_id)
{
    if (!CheckRequest(type_id, block_id, uid) || !Serves(type_id, FIRMWARE_UPGRADE_OBJ_TYPE_ID))
        return;
    QMutexLocker lock(&_Context_Mutex);
    SendAndStoreLocked(
        MakeBaseContext(type_id, block_id, interaction, channel_block_id, CONTEXT::SET_COMMAND),
        [&] { return SetFirmwareUpgradeCommand(uid, node, target_block_id, page_index, page, page_length); });
}

void CKivonDeviceCommunicationHelper::SetKivonCommand(COMMUNICATION_UID uid, unsigned long node, OBJECT_TYPE_ID type_id,
                                                      int block_id, INTERACTION_TYPE interaction, int channel_block_id)
{
    if (!CheckRequest(type_id, block_id, uid) || !Serves(type_id, SYSTEM_RESET_OBJ_TYPE_ID))
        return;
    QMutexLocker lock(&_Context_Mutex);
    SendAndStoreLocked(MakeBaseContext(type_id, block_id, interaction, channel_block_id, CONTEXT::SET_COMMAND),
                       [&] { return SetSystemResetCommand(uid, node, block_id); });
}

void CKivonDeviceCommunicationHelper::GetKivonCommand(COMMUNICATION_UID uid, unsigned long node, OBJECT_TYPE_ID type_id,
                                                      int block_id, INTERACTION_TYPE interaction, int channel_block_id)
{
    if (!CheckRequest(type_id, block_id, uid))
        return;
    QMutexLocker lock(&_Context_Mutex);
    const auto get = [&](CONTEXT::COMMAND_CONTEXT_TYPE context_type, auto payload) {
        return MakeContext(type_id, block_id, context_type, interaction, channel_block_id, CONTEXT::GET_COMMAND,
                           payload);
    };
    switch (type_id)
    {
    case FIRMWARE_DETAILS_OBJ_TYPE_ID:
        SendAndStoreLocked(get(CONTEXT::FW_DETAILS_COMMAND_CONTEXT, FW_DETAILS_COMMAND()),
                           [&] { return GetVersionCommand(uid, node, block_id); });
        break;
    case NAME_OBJ_TYPE_ID:
        SendAndStoreLocked(get(CONTEXT::STRING_COMMAND_CONTEXT, QString()),
                           [&] { return GetCustomLabelCommand(uid, node, block_id); });
        break;
    case SWITCH_OBJ_TYPE_ID:
        SendAndStoreLocked(get(CONTEXT::STATUS_COMMAND_CONTEXT, 0),
                           [&] { return GetSwitchCommand(uid, node, block_id); });
        break;
    case GAIN_OBJ_TYPE_ID:
        SendAndStoreLocked(get(CONTEXT::REAL_COMMAND_CONTEXT, 0.0),
                           [&] { return GetGainCommand(uid, node, block_id); });
        break;
    case DELAY_OBJ_TYPE_ID:
        SendAndStoreLocked(get(CONTEXT::REAL_COMMAND_CONTEXT, 0.0),
                           [&] { return GetDelayCommand(uid, node, block_id); });
        break;
    case POLARITY_OBJ_TYPE_ID:
        SendAndStoreLocked(get(CONTEXT::STATUS_COMMAND_CONTEXT, 0),
                           [&] { return GetPolarityCommand(uid, node, block_id); });
        break;
    case MUTE_OBJ_TYPE_ID:
        SendAndStoreLocked(get(CONTEXT::STATUS_COMMAND_CONTEXT, 0),
                           [&] { return GetMuteCommand(uid, node, block_id); });
        break;
    case STORAGE_MEMORY_BAY_OBJ_TYPE_ID:
        SendAndStoreLocked(get(CONTEXT::STORAGE_MEMORY_BAY_COMMAND_CONTEXT, STORAGE_MEMORY_COMMAND()),
                           [&] { return GetStorageMemBayCommand(uid, node, block_id); });
        break;
    case QUEUE_OBJ_TYPE_ID:
        SendAndStoreLocked(get(CONTEXT::LOG_EVENT_RECORD_COMMAND_CONTEXT, LOG_EVENT_RECORD_COMMAND()),
                           [&] { return GetQueueCommand(uid, node, block_id); });
        break;
    case FLASH_LED_OBJ_TYPE_ID:
        SendAndStoreLocked(get(CONTEXT::STATUS_COMMAND_CONTEXT, 0),
                           [&] { return GetFlashLedCommand(uid, node, block_id); });
        break;
    case COMPRESSOR_OBJ_TYPE_ID:
        SendAndStoreLocked(get(CONTEXT::COMPRESSOR_COMMAND_CONTEXT, COMPRESSOR_VALUES_COMMAND()),
                           [&] { return GetCompressorCommand(uid, node, block_id); });
        break;
    case MCU_UID_OBJ_TYPE_ID:
        SendAndStoreLocked(get(CONTEXT::STRING_COMMAND_CONTEXT, QString()),
                           [&] { return GetDeviceUniqueIDCommand(uid, node, block_id); });
        break;
    case LOGIC_ID_OBJ_TYPE_ID:
        SendAndStoreLocked(get(CONTEXT::STATUS_COMMAND_CONTEXT, 0), [&] { return GetLogicIdCommand(uid, node); });
        break;
    case BACKUP_MODE_OBJ_TYPE_ID:
        SendAndStoreLocked(get(CONTEXT::BACKUP_MODE_COMMAND_CONTEXT, INPUT_BACKUP_COMMAND()),
                           [&] { return GetInputBackupModeCommand(uid, node, block_id); });
        break;
    case MIXER_OBJ_TYPE_ID:
        SendAndStoreLocked(get(CONTEXT::MIXER_VALUES_COMMAND_CONTEXT, MIXER_VALUES_COMMAND()),
                           [&] { return GetMixerCommand(uid, node, block_id); });
        break;
    case IDENTIFY_OBJ_TYPE_ID:
        SendAndStoreLocked(get(CONTEXT::STATUS_COMMAND_CONTEXT, 0),
                           [&] { return GetIdentifyCommand(uid, node, block_id); });
        break;
    case SYSTEM_LOCK_OBJ_TYPE_ID:
        SendAndStoreLocked(get(CONTEXT::SYSTEM_LOCK_COMMAND_CONTEXT, SYSTEM_LOCK_COMMAND()),
                           [&] { return GetSystemLockCommand(uid, node, block_id); });
        break;
    case START_SNAPSHOT_OBJ_TYPE_ID:
        SendAndStoreLocked(get(CONTEXT::STATUS_COMMAND_CONTEXT, 0),
                           [&] { return GetHardwarePresetCommand(uid, node, block_id); });
        break;
    default: CASSERT_FALSE(); break;
    }
}

void CKivonDeviceCommunicationHelper::SetKivon4EqEqualizerDescriptorCommand(
    COMMUNICATION_UID uid, unsigned long node, OBJECT_TYPE_ID type_id, int block_id, INTERACTION_TYPE interaction,
    const QList<CFilter>& filters, const QMap<int, QList<CFilter>>& banks, int channel_block_id)
{
    if (!CheckRequest(type_id, block_id, uid) || !Serves(type_id, EQUALIZER_OBJ_TYPE_ID))
        return;
    QMutexLocker lock(&_Context_Mutex);
    for (auto bank = banks.constBegin(); bank != banks.constEnd(); ++bank)
    {
        const QList<CFilter>& filter_to_send = bank.value();
        if (filter_to_send.count() <= 0 || filter_to_send.count() > static_cast<int>(KIVON_FILTERS_PER_BANK))
        {
            // Stop here: nothing of this request goes out past a bank that does not fit.
            CASSERT_REPORT(__FILE__, __LINE__,
                           "filter_to_send.count() > 0 && filter_to_send.count() <= KIVON_FILTERS_PER_BANK");
            return;
        }
        KIVON_SINGLE_FILTER records[KIVON_FILTERS_PER_BANK];
        for (unsigned long i = 0; i < KIVON_FILTERS_PER_BANK; ++i)
            records[i] = i < static_cast<unsigned long>(filter_to_send.count())
                             ? Pack(filter_to_send.at(static_cast<int>(i)))
                             : BypassedFilter();
        USER_EQ_DESCRIPTION_COMMAND payload;
        payload.filters = filters;
        payload.bank = bank.key();
        payload.flag = false;
        const int bank_block = bank.key();
        SendAndStoreLocked(MakeContext(type_id, block_id, CONTEXT::USER_EQ_DESCRIPTION_COMMAND_CONTEXT, interaction,
                                       channel_block_id, CONTEXT::SET_COMMAND, payload),
                           [&]
                           { return Set4EqFilterDescriptorCommand(uid, node, bank_block, records, sizeof(records)); });
    }
}

void CKivonDeviceCommunicationHelper::GetKivon4EqEqualizerDescriptorCommand(COMMUNICATION_UID uid, unsigned long node,
                                                                            OBJECT_TYPE_ID type_id, int block_id,
                                                                            int bank_offset,
                                                                            INTERACTION_TYPE interaction,
                                                                            int channel_block_id, bool flag)
{
    if (!CheckRequest(type_id, block_id, uid) || !Serves(type_id, EQUALIZER_OBJ_TYPE_ID))
        return;
    QMutexLocker lock(&_Context_Mutex);
    USER_EQ_DESCRIPTION_COMMAND payload;
    payload.bank = bank_offset;
    payload.flag = flag;
    SendAndStoreLocked(MakeContext(type_id, block_id, CONTEXT::USER_EQ_DESCRIPTION_COMMAND_CONTEXT, interaction,
                                   channel_block_id, CONTEXT::GET_COMMAND, payload),
                       [&] { return Get4EqFilterDescriptorCommand(uid, node, block_id + bank_offset); });
}

void CKivonDeviceCommunicationHelper::GetKivonExtCmdQueueCommand(COMMUNICATION_UID uid, unsigned long node,
                                                                 OBJECT_TYPE_ID type_id, int block_id,
                                                                 INTERACTION_TYPE interaction, int channel_block_id)
{
    if (!CheckRequest(type_id, block_id, uid) || !Serves(type_id, QUEUE_OBJ_TYPE_ID))
        return;
    QMutexLocker lock(&_Context_Mutex);
    SendAndStoreLocked(MakeContext(type_id, block_id, CONTEXT::EXT_CMD_EVENT_RECORD_COMMAND_CONTEXT, interaction,
                                   channel_block_id, CONTEXT::GET_COMMAND, EXT_CMD_EVENT_RECORD_COMMAND()),
                       [&] { return GetQueueCommand(uid, node, block_id); });
}

void CKivonDeviceCommunicationHelper::SetKivonInputBackupModeCommand(COMMUNICATION_UID uid, unsigned long node,
                                                                     OBJECT_TYPE_ID type_id, int block_id,
                                                                     INTERACTION_TYPE interaction, int backup_mode,
                                                                     double first_value, double second_value,
                                                                     int channel_block_id)
{
    if (!CheckRequest(type_id, block_id, uid) || !Serves(type_id, BACKUP_MODE_OBJ_TYPE_ID))
        return;
    QMutexLocker lock(&_Context_Mutex);
    INPUT_BACKUP_COMMAND payload;
    payload.backup_mode = backup_mode;
    payload.first_value = first_value;
    payload.second_value = second_value;
    KIVON_INPUT_BACKUP record;
    record.type = static_cast<uint8_t>(backup_mode);
    record.frequency = static_cast<float>(first_value);
    record.threshold = static_cast<float>(second_value);
    SendAndStoreLocked(MakeContext(type_id, block_id, CONTEXT::BACKUP_MODE_COMMAND_CONTEXT, interaction,
                                   channel_block_id, CONTEXT::SET_COMMAND, payload),
                       [&] { return SetInputBackupModeCommand(uid, node, block_id, &record); });
}

void CKivonDeviceCommunicationHelper::SetKivonMixerValueCommand(COMMUNICATION_UID uid, unsigned long node,
                                                                OBJECT_TYPE_ID type_id, int block_id,
                                                                INTERACTION_TYPE interaction,
                                                                const QList<double>& values, int channel_block_id)
{
    if (!CheckRequest(type_id, block_id, uid) || !Serves(type_id, MIXER_OBJ_TYPE_ID))
        return;
    QMutexLocker lock(&_Context_Mutex);
    if (values.count() > static_cast<int>(KIVON_MIXER_INPUT_PER_BANK))
    {
        // Stop here: the record holds ten values.
        CASSERT_REPORT(__FILE__, __LINE__, "values.count() <= KIVON_MIXER_INPUT_PER_BANK");
        return;
    }
    KIVON_MIXER_OUTPUT record;
    std::memset(&record, 0, sizeof(record));
    record.used_input = static_cast<uint8_t>(values.count());
    for (int i = 0; i < values.count(); ++i)
        record.levels[i] = static_cast<float>(values.at(i));
    MIXER_VALUES_COMMAND payload;
    payload.values = values;
    SendAndStoreLocked(MakeContext(type_id, block_id, CONTEXT::MIXER_VALUES_COMMAND_CONTEXT, interaction,
                                   channel_block_id, CONTEXT::SET_COMMAND, payload),
                       [&] { return SetMixerCommand(uid, node, block_id, &record); });
}

void CKivonDeviceCommunicationHelper::SetKivonCompressorValueCommand(
    COMMUNICATION_UID uid, unsigned long node, OBJECT_TYPE_ID type_id, int block_id, INTERACTION_TYPE interaction,
    double attack, double release, double hold, double make_up_gain, double ratio, double threshold, bool bypass,
    const QList<double>& rms_table, int channel_block_id)
{
    if (!CheckRequest(type_id, block_id, uid) || !Serves(type_id, COMPRESSOR_OBJ_TYPE_ID))
        return;
    QMutexLocker lock(&_Context_Mutex);
    if (rms_table.count() != static_cast<int>(KIVON_DYNAMIC_RANGE_COMPRESSION_RMS_TAB_COUNT))
    {
        // Stop here: the record's table is read value by value.
        CASSERT_REPORT(__FILE__, __LINE__, "rms_tab.count() == KIVON_DYNAMIC_RANGE_COMPRESSION_RMS_TAB_COUNT");
        return;
    }
    KIVON_DYNAMIC_RANGE_COMPRESSION record;
    record.attack = static_cast<float>(attack);
    record.release = static_cast<float>(release);
    record.hold = static_cast<float>(hold);
    record.post_gain = static_cast<float>(make_up_gain);
    record.ratio = static_cast<float>(ratio);
    record.threashold = static_cast<float>(threshold);
    record.bypass = bypass ? 1 : 0;
    for (int i = 0; i < rms_table.count(); ++i)
        record.rms_tab[i] = static_cast<float>(rms_table.at(i));
    COMPRESSOR_VALUES_COMMAND payload;
    payload.attack = attack;
    payload.release = release;
    payload.hold = hold;
    payload.make_up_gain = make_up_gain;
    payload.ratio = ratio;
    payload.threshold = threshold;
    payload.bypass = bypass;
    SendAndStoreLocked(MakeContext(type_id, block_id, CONTEXT::COMPRESSOR_COMMAND_CONTEXT, interaction,
                                   channel_block_id, CONTEXT::SET_COMMAND, payload),
                       [&] { return SetCompressorCommand(uid, node, block_id, &record); });
}

void CKivonDeviceCommunicationHelper::SetKivonFirValuesCommand(COMMUNICATION_UID uid, unsigned long node,
                                                               OBJECT_TYPE_ID type_id, int block_id,
                                                               INTERACTION_TYPE interaction, int page_index,
                                                               const unsigned char* page, unsigned long page_length,
                                                               bool last_page, const QVector<double>& values,
                                                               int channel_block_id)
{
    if (!CheckRequest(type_id, block_id, uid) || !Serves(type_id, FIR_OBJ_TYPE_ID))
        return;
    QMutexLocker lock(&_Context_Mutex);
    FIR_VALUES_COMMAND payload;
    payload.last_page = last_page;
    payload.values = values;
    payload.expected_count = 0;
    SendAndStoreLocked(MakeContext(type_id, block_id, CONTEXT::FIR_COMMAND_CONTEXT, interaction, channel_block_id,
                                   CONTEXT::SET_COMMAND, payload),
                       [&] { return SetFirFilterCommand(uid, node, block_id, page_index, page, page_length); });
}

void CKivonDeviceCommunicationHelper::GetKivonFirValuesCommand(COMMUNICATION_UID uid, unsigned long node,
                                                               OBJECT_TYPE_ID type_id, int block_id,
                                                               INTERACTION_TYPE interaction, int page_index,
                                                               unsigned long page_length, bool last_page,
                                                               int expected_count, int channel_block_id)
{
    if (!CheckRequest(type_id, block_id, uid) || !Serves(type_id, FIR_OBJ_TYPE_ID))
        return;
    QMutexLocker lock(&_Context_Mutex);
    FIR_VALUES_COMMAND payload;
    payload.last_page = last_page;
    payload.expected_count = expected_count;
    SendAndStoreLocked(MakeContext(type_id, block_id, CONTEXT::FIR_COMMAND_CONTEXT, interaction, channel_block_id,
                                   CONTEXT::GET_COMMAND, payload),
                       [&] { return GetFirFilterCommand(uid, node, block_id, page_index, page_length); });
}

void CKivonDeviceCommunicationHelper::SetKivonStorageMemCommand(COMMUNICATION_UID uid, unsigned long node,
                                                                OBJECT_TYPE_ID type_id, int block_id,
                                                                INTERACTION_TYPE interaction, unsigned char bay,
                                                                const QString& name)
{
    if (!CheckRequest(type_id, block_id, uid) || !Serves(type_id, STORAGE_MEMORY_BAY_OBJ_TYPE_ID))
        return;
    QMutexLocker lock(&_Context_Mutex);
    STORAGE_MEMORY_COMMAND payload;
    payload.bay = bay;
    payload.name = name;
    SendAndStoreLocked(MakeContext(type_id, block_id, CONTEXT::STORAGE_MEMORY_BAY_COMMAND_CONTEXT, interaction,
                                   INVALID_BLOCK_ID, CONTEXT::SET_COMMAND, payload),
                       [&] { return SetStorageMemBayCommand(uid, node, block_id, &name, bay); });
}

void CKivonDeviceCommunicationHelper::SetKivonSystemLockCommand(COMMUNICATION_UID uid, unsigned long node,
                                                                OBJECT_TYPE_ID type_id, int block_id,
                                                                INTERACTION_TYPE interaction, int lock_status,
                                                                int lock_configuration, const QString& password)
{
    if (!CheckRequest(type_id, block_id, uid) || !Serves(type_id, SYSTEM_LOCK_OBJ_TYPE_ID))
        return;
    QMutexLocker lock(&_Context_Mutex);
    KIVON_SYSTEM_LOCK record;
    record.lock = static_cast<uint8_t>(lock_status);
    record.configuration = static_cast<uint32_t>(lock_configuration);
    char field[8] = {};
    const QByteArray utf8 = password.toUtf8();
    std::memcpy(field, utf8.constData(), static_cast<size_t>(qMin(utf8.size(), 8)));
    SYSTEM_LOCK_COMMAND payload;
    payload.state.lock_status = record.lock;
    payload.state.lock_configuration = record.configuration;
    payload.password = password;
    SendAndStoreLocked(MakeContext(type_id, block_id, CONTEXT::SYSTEM_LOCK_COMMAND_CONTEXT, interaction,
                                   INVALID_BLOCK_ID, CONTEXT::SET_COMMAND, payload),
                       [&] { return SetSystemLockCommand(uid, node, block_id, &record, &field); });
}

void CKivonDeviceCommunicationHelper::GetDeviceLogRecordCommand(COMMUNICATION_UID uid, int block_id, int record_id)
{
    if (!CheckRequest(MAX_OBJ_TYPE_ID, block_id, uid, false))
        return;
    QMutexLocker lock(&_Context_Mutex);
    SendAndStoreLocked(MakeContext(MAX_OBJ_TYPE_ID, block_id, CONTEXT::TELEMETRY_RECORD_COMMAND_CONTEXT,
                                   INTERACTION_TYPE::UNDEF, INVALID_BLOCK_ID, CONTEXT::GET_COMMAND,
                                   TELEMETRY_RECORD_COMMAND()),
                       [&] { return GetLogRecordCommand(uid, 0, block_id, record_id); });
}

int CKivonDeviceCommunicationHelper::PendingContextCount() const
{
    QMutexLocker lock(&_Context_Mutex);
    return _Context_Map.size();
}

bool CKivonDeviceCommunicationHelper::HasPendingContext(UID_COMMAND_PACKET packet) const
{
    QMutexLocker lock(&_Context_Mutex);
    return _Context_Map.contains(packet);
}
