// Replies of the command helper: the context filed under the reply's packet id, completed with
// the decoded values; paged FIR reads reassembled and checked.
#include "synoptic_items/controller/KivonDeviceCommunicationHelper.h"

#include "common/utils/DbgAssert.h"
#include "utility/Crc.h"
#include "utility/StringUtility.h"

#include <QMutexLocker>

#include <cstring>

namespace
{
using CONTEXT = CBaseCommandContext;

// The context as its payload class once its type has been checked; null after reporting.
template <class T>
CCommandContext<T>* Payload(const QSharedPointer<CBaseCommandContext>& context,
                            CBaseCommandContext::COMMAND_CONTEXT_TYPE expected, const char* type_text,
                            const char* payload_text)
{
    if (context->GetKivonCommandType() != CONTEXT::GET_COMMAND)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "ret_value->GetKivonCommandType() == CBaseCommandContext::GET_COMMAND");
        return nullptr;
    }
    if (context->GetCommandContextType() != expected)
    {
        CASSERT_REPORT(__FILE__, __LINE__, type_text);
        return nullptr;
    }
    auto* typed = static_cast<CCommandContext<T>*>(context.data());
    if (typed == nullptr)
        CASSERT_REPORT(__FILE__, __LINE__, payload_text);
    return typed;
}

#define VK_PAYLOAD(T, TYPE, NAME)                                                                                      \
    Payload<T>(context, CONTEXT::TYPE,                                                                                 \
               "ret_value->GetCommandContextType() == CBaseCommandContext::COMMAND_CONTEXT_TYPE::" #TYPE,              \
               NAME " != NULL")

constexpr unsigned long QUEUE_BUFFER_SIZE = 128;
}

QSharedPointer<CBaseCommandContext>
CKivonDeviceCommunicationHelper::ManageResponseCommand(const ResponseInterface::RESPONSE* response,
                                                       unsigned long length)
{
    if (response == nullptr)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "response != NULL");
        return QSharedPointer<CBaseCommandContext>();
    }
    QMutexLocker lock(&_Context_Mutex);
    const QSharedPointer<CBaseCommandContext> context = _Context_Map.take(response->header.packet_unique_id);
    if (context.isNull())
        return context; // a repeated reply, or one to another keeper's command
    const uint16_t code = response->payload.rsp_id;
    bool known = false;
    RESULT result = DecodeSetReply(code, response, length, *context, &known);
    if (!known)
        result = DecodeGetReply(code, response, length, context, &known);
    if (!known)
    {
        CASSERT_FALSE(); // a command code the helper never sends
        result = MAX_RESULT_NUMBER;
    }
    context->SetCommandResult(result);
    context->SetCommandId(code);
    return context;
}

KivonDeviceCommunication::RESULT
CKivonDeviceCommunicationHelper::DecodeSetReply(uint16_t code, const ResponseInterface::RESPONSE* r,
                                                unsigned long length, CBaseCommandContext& context, bool* known)
{
    *known = true;
    int block = INVALID_BLOCK_ID;
    unsigned int page = 0;
    unsigned long packet = 0;
    RESULT result = MAX_RESULT_NUMBER;
    switch (code)
    {
    case KIVON_SET_VERBOSE_CMD_ID: result = SetVerboseResponse(r, length, &packet); break;
    case KIVON_SET_LOGIC_ID_CMD_ID: result = SetLogicIdResponse(r, length, &packet); break;
    case KIVON_SET_SWITCH_CMD_ID: result = SetSwitchResponse(r, length, &block, &packet); break;
    case KIVON_SET_GAIN_CMD_ID: result = SetGainResponse(r, length, &block, &packet); break;
    case KIVON_SET_DELAY_CMD_ID: result = SetDelayResponse(r, length, &block, &packet); break;
    case KIVON_SET_POLARITY_CMD_ID: result = SetPolarityResponse(r, length, &block, &packet); break;
    case KIVON_SET_MUTE_CMD_ID: result = SetMuteResponse(r, length, &block, &packet); break;
    case KIVON_SET_STORAGE_MEM_BAY_CMD_ID: result = SetStorageMemBayResponse(r, length, &block, &packet); break;
    case KIVON_SET_DATE_TIME_CMD_ID: result = SetDateTimeResponse(r, length, &block, &packet); break;
    case KIVON_SET_FLASH_LED_CMD_ID: result = SetFlashLedResponse(r, length, &block, &packet); break;
    case KIVON_SET_FIRMWARE_UPGRADE_CMD_ID:
        result = SetFirmwareUpgradeResponse(r, length, &block, &page, &packet);
        break;
    case KIVON_SET_SYSTEM_RESET_CMD_ID: result = SetSystemResetResponse(r, length, &block, &packet); break;
    case KIVON_SET_4EQ_FILTER_DESCRIPTOR_CMD_ID: result = Set4EQResponse(r, length, &block, &packet); break;
    case KIVON_SET_INPUT_BACKUP_MODE_CMD_ID: result = SetInputBackupResponse(r, length, &block, &packet); break;
    case KIVON_SET_DYNAMIC_RANGE_COMPRESSION_CMD_ID: result = SetCompressorResponse(r, length, &block, &packet); break;
    case KIVON_SET_10IN_MIXER_OUT_CMD_ID: result = SetMixerResponse(r, length, &block, &packet); break;
    case KIVON_SET_CUSTOM_LABEL_CMD_ID: result = SetCustomLabelResponse(r, length, &block, &packet); break;
    case KIVON_SET_FIR_FILTER_CMD_ID: result = SetFirFilterResponse(r, length, &block, &page, &packet); break;
    case KIVON_SET_IDENTIFY_CMD_ID: result = SetIdentifyResponse(r, length, &block, &packet); break;
    case KIVON_SET_SYSTEM_LOCK_CMD_ID: result = SetSystemLockResponse(r, length, &block, &packet); break;
    case KIVON_SET_HARDWARE_PRESET_CMD_ID: result = SetHardwarePresetResponse(r, length, &block, &packet); break;
    default: *known = false; return MAX_RESULT_NUMBER;
    }
    if (context.GetKivonCommandType() != CONTEXT::SET_COMMAND)
        CASSERT_REPORT(__FILE__, __LINE__, "ret_value->GetKivonCommandType() == CBaseCommandContext::SET_COMMAND");
    return result;
}

KivonDeviceCommunication::RESULT
CKivonDeviceCommunicationHelper::DecodeGetReply(uint16_t code, const ResponseInterface::RESPONSE* r,
                                                unsigned long length,
                                                const QSharedPointer<CBaseCommandContext>& context, bool* known)
{
    *known = true;
    int block = INVALID_BLOCK_ID;
    unsigned long packet = 0;
    RESULT result = MAX_RESULT_NUMBER;
    // Each kind decodes into locals; the payload is written only for a good reply of the
    // expected context type.
    switch (code)
    {
    case KIVON_GET_LOGIC_ID_CMD_ID:
    {
        int value = 0;
        result = GetLogicIdResponse(r, length, &value, &packet);
        auto* status_context = VK_PAYLOAD(int, STATUS_COMMAND_CONTEXT, "status_context");
        if (status_context != nullptr && result == SUCCESS)
            status_context->_Payload = value;
        break;
    }
    case KIVON_GET_VERSION_CMD_ID:
    {
        QString name, version;
        result = GetVersionResponse(r, length, &block, &name, &version, &packet);
        auto* fw_details_context = VK_PAYLOAD(FW_DETAILS_COMMAND, FW_DETAILS_COMMAND_CONTEXT, "fw_details_context");
        if (fw_details_context != nullptr && result == SUCCESS)
        {
            fw_details_context->_Payload.firmware_name = name;
            fw_details_context->_Payload.firmware_version = version;
        }
        break;
    }
    case KIVON_GET_SWITCH_CMD_ID:
    case KIVON_GET_HARDWARE_PRESET_CMD_ID:
    {
        int value = 0;
        result = code == KIVON_GET_SWITCH_CMD_ID ? GetSwitchResponse(r, length, &block, &value, &packet)
                                                 : GetHardwarePresetResponse(r, length, &block, &value, &packet);
        auto* status_context = VK_PAYLOAD(int, STATUS_COMMAND_CONTEXT, "status_context");
        if (status_context != nullptr && result == SUCCESS)
            status_context->_Payload = value;
        break;
    }
    case KIVON_GET_GAIN_CMD_ID:
    case KIVON_GET_DELAY_CMD_ID:
    {
        double value = 0.0;
        if (code == KIVON_GET_GAIN_CMD_ID)
        {
            result = GetGainResponse(r, length, &block, &value, &packet);
        }
        else
        {
            unsigned int samples = 0;
            result = GetDelayResponse(r, length, &block, &samples, &packet);
            value = samples;
        }
        auto* real_context = VK_PAYLOAD(double, REAL_COMMAND_CONTEXT, "real_context");
        if (real_context != nullptr && result == SUCCESS)
            real_context->_Payload = value;
        break;
    }
    case KIVON_GET_POLARITY_CMD_ID:
    case KIVON_GET_MUTE_CMD_ID:
    case KIVON_GET_FLASH_LED_CMD_ID:
    case KIVON_GET_IDENTIFY_CMD_ID:
    {
        bool value = false;
        if (code == KIVON_GET_POLARITY_CMD_ID)
            result = GetPolarityResponse(r, length, &block, &value, &packet);
        else if (code == KIVON_GET_MUTE_CMD_ID)
            result = GetMuteResponse(r, length, &block, &value, &packet);
        else if (code == KIVON_GET_FLASH_LED_CMD_ID)
            result = GetFlashLedResponse(r, length, &block, &value, nullptr, nullptr, &packet);
        else
            result = GetIdentifydResponse(r, length, &block, &value, &packet);
        auto* status_context = VK_PAYLOAD(int, STATUS_COMMAND_CONTEXT, "status_context");
        if (status_context != nullptr && result == SUCCESS)
            status_context->_Payload = value ? 1 : 0;
        break;
    }
    case KIVON_GET_STORAGE_MEM_BAY_CMD_ID:
    {
        QString name;
        unsigned char bay = 0;
        result = GetStorageMemBayResponse(r, length, &block, &name, &bay, &packet);
        auto* storage_context =
            VK_PAYLOAD(STORAGE_MEMORY_COMMAND, STORAGE_MEMORY_BAY_COMMAND_CONTEXT, "storage_context");
        if (storage_context != nullptr && result == SUCCESS)
        {
            storage_context->_Payload.bay = bay;
            storage_context->_Payload.name = name;
        }
        break;
    }
    case KIVON_GET_QUEUE_CMD_ID:
    {
        unsigned char data[QUEUE_BUFFER_SIZE] = {};
        unsigned long copied = 0;
        result = GetQueueResponse(r, length, &block, data, sizeof(data), &copied, &packet);
        if (result != SUCCESS)
            break;
        if (copied == 0)
        {
            context->SetRejectResponse(true); // no record: nothing to apply
            break;
        }
        if (context->GetCommandContextType() == CONTEXT::LOG_EVENT_RECORD_COMMAND_CONTEXT)
        {
            auto* log_context =
                VK_PAYLOAD(LOG_EVENT_RECORD_COMMAND, LOG_EVENT_RECORD_COMMAND_CONTEXT, "log_event_context");
            if (log_context != nullptr)
                std::memcpy(log_context->_Payload.data, data, sizeof(log_context->_Payload.data));
        }
        else if (context->GetCommandContextType() == CONTEXT::EXT_CMD_EVENT_RECORD_COMMAND_CONTEXT)
        {
            auto* ext_context =
                VK_PAYLOAD(EXT_CMD_EVENT_RECORD_COMMAND, EXT_CMD_EVENT_RECORD_COMMAND_CONTEXT, "ext_cmd_event_context");
            if (ext_context != nullptr)
                std::memcpy(&ext_context->_Payload, data, sizeof(ext_context->_Payload));
        }
        else
        {
            CASSERT_FALSE();
        }
        break;
    }
    case KIVON_GET_DEVICE_UNIQUE_ID_CMD_ID:
    case KIVON_GET_CUSTOM_LABEL_CMD_ID:
    {
        QString text;
        result = code == KIVON_GET_DEVICE_UNIQUE_ID_CMD_ID
                     ? GetDeviceUniqueIdResponse(r, length, &text, &block, &packet)
                     : GetCustomLabelResponse(r, length, &text, &block, &packet);
        auto* string_context = VK_PAYLOAD(QString, STRING_COMMAND_CONTEXT, "string_context");
        if (string_context != nullptr && result == SUCCESS)
            string_context->_Payload = text;
        break;
    }
    case KIVON_GET_LOG_RECORD_CMD_ID:
    {
        bool end_of_file = false;
        unsigned int record_id = 0, date_time = 0, active_time = 0;
        QString text;
        result =
            GetLogRecordResponse(r, length, &block, &end_of_file, &record_id, &date_time, &active_time, &text, &packet);
        auto* telemetry_context =
            VK_PAYLOAD(TELEMETRY_RECORD_COMMAND, TELEMETRY_RECORD_COMMAND_CONTEXT, "telemetry_context");
        if (telemetry_context != nullptr && result == SUCCESS)
        {
            TELEMETRY_RECORD_COMMAND& payload = telemetry_context->_Payload;
            payload.record_id = record_id;
            payload.end_of_file = end_of_file ? 1 : 0;
            payload.record_date_time = date_time;
            payload.record_active_time = active_time;
            // Cut at a character boundary, zero-filled and terminated.
            const QByteArray utf8 = CStringUtility::Utf8Prefix(text, TELEMETRY_RECORD_COMMAND::TEXT_SIZE - 1);
            std::memset(payload.record_text, 0, sizeof(payload.record_text));
            std::memcpy(payload.record_text, utf8.constData(), static_cast<size_t>(utf8.size()));
        }
        break;
    }
    case KIVON_GET_4EQ_FILTER_DESCRIPTOR_CMD_ID:
    {
        QList<CFilter> filters;
        int id = 0;
        result = Get4EQResponse(r, length, &filters, &id, &block, &packet);
        auto* eq_context = VK_PAYLOAD(USER_EQ_DESCRIPTION_COMMAND, USER_EQ_DESCRIPTION_COMMAND_CONTEXT, "eq_context");
        if (eq_context != nullptr && result == SUCCESS)
            eq_context->_Payload.filters = filters;
        break;
    }
    case KIVON_GET_INPUT_BACKUP_MODE_CMD_ID:
    {
        int mode = 0;
        double first = 0.0, second = 0.0;
        result = GetInputBackupResponse(r, length, &mode, &first, &second, &block, &packet);
        auto* backup_context = VK_PAYLOAD(INPUT_BACKUP_COMMAND, BACKUP_MODE_COMMAND_CONTEXT, "backup_context");
        if (backup_context != nullptr && result == SUCCESS)
        {
            backup_context->_Payload.backup_mode = mode;
            backup_context->_Payload.first_value = first;
            backup_context->_Payload.second_value = second;
        }
        break;
    }
    case KIVON_GET_DYNAMIC_RANGE_COMPRESSION_CMD_ID:
    {
        COMPRESSOR_VALUES_COMMAND values;
        result = GetCompressorResponse(r, length, &values.attack, &values.release, &values.hold, &values.make_up_gain,
                                       &values.ratio, &values.threshold, &values.bypass, &block, &packet);
        auto* compressor_context =
            VK_PAYLOAD(COMPRESSOR_VALUES_COMMAND, COMPRESSOR_COMMAND_CONTEXT, "compressor_context");
        if (compressor_context != nullptr && result == SUCCESS)
            compressor_context->_Payload = values;
        break;
    }
    case KIVON_GET_10IN_MIXER_OUT_CMD_ID:
    {
        QList<double> values;
        result = GetMixerResponse(r, length, &values, &block, &packet);
        auto* mixer_context = VK_PAYLOAD(MIXER_VALUES_COMMAND, MIXER_VALUES_COMMAND_CONTEXT, "mixer_context");
        if (mixer_context != nullptr && result == SUCCESS)
            mixer_context->_Payload.values = values;
        break;
    }
    case KIVON_GET_FIR_FILTER_CMD_ID:
    {
        unsigned char page[KIVON_FIR_FILTER_PAGE_SIZE] = {};
        unsigned int page_index = 0;
        result = GetFirFilterResponse(r, length, &block, &page_index, page, sizeof(page), &packet);
        auto* fir_context = VK_PAYLOAD(FIR_VALUES_COMMAND, FIR_COMMAND_CONTEXT, "fir_context");
        if (fir_context != nullptr && result == SUCCESS)
            MakeAndSetFirContextData(context, page_index, page);
        break;
    }
    case KIVON_GET_SYSTEM_LOCK_CMD_ID:
    {
        unsigned char lock_status = 0;
        unsigned int configuration = 0;
        result = GetSystemLockResponse(r, length, &block, &packet, &lock_status, &configuration);
        auto* lock_context = VK_PAYLOAD(SYSTEM_LOCK_COMMAND, SYSTEM_LOCK_COMMAND_CONTEXT, "sys_lock_context");
        if (lock_context != nullptr && result == SUCCESS)
        {
            lock_context->_Payload.state.lock_status = lock_status;
            lock_context->_Payload.state.lock_configuration = configuration;
            lock_context->_Payload.password.clear(); // the device never returns it
        }
        break;
    }
    default: *known = false; return MAX_RESULT_NUMBER;
    }
    return result;
}

void CKivonDeviceCommunicationHelper::MakeAndSetFirContextData(const QSharedPointer<CBaseCommandContext>& context,
                                                               unsigned int page_index, const unsigned char* page)
{
    auto* fir_context = static_cast<CCommandContext<FIR_VALUES_COMMAND>*>(context.data());
    if (fir_context == nullptr)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "fir_context != nullptr");
        return;
    }
    FIR_VALUES_COMMAND& payload = fir_context->_Payload;
    if (page_index == 0)
        _Fir_Accumulator.clear();
    const int expected = payload.expected_count;
    uint16_t check_word = 0xFFFF;
    for (unsigned long offset = 0; offset + sizeof(float) <= KIVON_FIR_FILTER_PAGE_SIZE; offset += sizeof(float))
    {
        if (_Fir_Accumulator.size() >= expected)
        {
            std::memcpy(&check_word, page + offset, sizeof(check_word));
            break;
        }
        float word = 0.0f;
        std::memcpy(&word, page + offset, sizeof(word));
        _Fir_Accumulator.append(word);
    }
    if (!payload.last_page)
        return;
    const unsigned short crc = Crc::GetInstance().Crc16_C0C1(
        _Fir_Accumulator.constData(), static_cast<unsigned long>(_Fir_Accumulator.size()) * sizeof(float), 0xFFFF);
    if (_Fir_Accumulator.size() != expected || crc != check_word)
    {
        payload.last_page = false; // a part is missing or damaged: nothing to apply
        return;
    }
    payload.values.clear();
    payload.values.reserve(_Fir_Accumulator.size());
    for (float word : _Fir_Accumulator)
        payload.values.append(static_cast<double>(word));
    payload.last_page = true;
}
