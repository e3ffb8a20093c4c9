// Current command family, read-back side: the request carries id and block id, the reply the
// echoed block id and the value.
#include "kivon/KivonDeviceCommunication.h"

#include "kivon/KivonBodyWriter.h"
#include "kivon/KivonReplyCheck.h"

#include "common/utils/DbgAssert.h"

#include <cstddef>
#include <cstring>

namespace
{
constexpr unsigned int LONG_TIMEOUT_MS = 10000;
constexpr unsigned int LOG_RECORD_TIMEOUT_MS = 5000;
constexpr unsigned long QUEUE_REPLY_MIN = 41;  // id, block id, count
constexpr unsigned long QUEUE_REPLY_MAX = 169; // and up to 128 bytes
}

KivonDeviceCommunication::UID_COMMAND_PACKET KivonDeviceCommunication::BlockGetCommand(unsigned long uid,
                                                                                       unsigned long sender_id,
                                                                                       uint16_t cmd_id, int block_id,
                                                                                       bool check_block)
{
    if (check_block)
        CASSERT((block_id >= 0) && (block_id <= UINT16_MAX));
    KIVON_COMMANDS_BODY body;
    KivonBodyWriter writer(&body, cmd_id);
    writer.U16(static_cast<unsigned long>(block_id));
    return SendBlockCommand(uid, sender_id, block_id, &body, writer.Length(), 0);
}

#define BLOCK_GET(Name, cmd_id, check_block)                                                                           \
    KivonDeviceCommunication::UID_COMMAND_PACKET KivonDeviceCommunication::Name(unsigned long uid,                     \
                                                                                unsigned long sender_id, int block_id) \
    {                                                                                                                  \
        return BlockGetCommand(uid, sender_id, cmd_id, block_id, check_block);                                         \
    }

BLOCK_GET(GetVersionCommand, KIVON_GET_VERSION_CMD_ID, true)
BLOCK_GET(GetSwitchCommand, KIVON_GET_SWITCH_CMD_ID, true)
BLOCK_GET(GetGainCommand, KIVON_GET_GAIN_CMD_ID, true)
BLOCK_GET(GetDelayCommand, KIVON_GET_DELAY_CMD_ID, true)
BLOCK_GET(GetPolarityCommand, KIVON_GET_POLARITY_CMD_ID, true)
BLOCK_GET(GetMuteCommand, KIVON_GET_MUTE_CMD_ID, true)
BLOCK_GET(GetStorageMemBayCommand, KIVON_GET_STORAGE_MEM_BAY_CMD_ID, true)
BLOCK_GET(GetDateTimeCommand, KIVON_GET_DATE_TIME_CMD_ID, true)
BLOCK_GET(GetNfcUniqueIdCommand, KIVON_GET_NFC_UNIQUE_ID_CMD_ID, true)
BLOCK_GET(GetFlashLedCommand, KIVON_GET_FLASH_LED_CMD_ID, true)
BLOCK_GET(GetSpeakerTestCommand, KIVON_GET_SPEAKER_TEST_CMD_ID, true)
BLOCK_GET(GetQueueCommand, KIVON_GET_QUEUE_CMD_ID, true)
BLOCK_GET(GetDeviceUniqueIDCommand, KIVON_GET_DEVICE_UNIQUE_ID_CMD_ID, false)
BLOCK_GET(GetIRUniqueIdCommand, KIVON_GET_IR_UNIQUE_ID_CMD_ID, true)
BLOCK_GET(Get4EqFilterDescriptorCommand, KIVON_GET_4EQ_FILTER_DESCRIPTOR_CMD_ID, false)
BLOCK_GET(GetInputBackupModeCommand, KIVON_GET_INPUT_BACKUP_MODE_CMD_ID, false)
BLOCK_GET(GetCompressorCommand, KIVON_GET_DYNAMIC_RANGE_COMPRESSION_CMD_ID, false)
BLOCK_GET(GetMixerCommand, KIVON_GET_10IN_MIXER_OUT_CMD_ID, false)
BLOCK_GET(GetCustomLabelCommand, KIVON_GET_CUSTOM_LABEL_CMD_ID, false)
BLOCK_GET(GetIdentifyCommand, KIVON_GET_IDENTIFY_CMD_ID, true)
BLOCK_GET(GetSystemLockCommand, KIVON_GET_SYSTEM_LOCK_CMD_ID, false)
BLOCK_GET(GetHardwarePresetCommand, KIVON_GET_HARDWARE_PRESET_CMD_ID, true)

KivonDeviceCommunication::UID_COMMAND_PACKET
KivonDeviceCommunication::GetLogRecordCommand(unsigned long uid, unsigned long sender_id, int block_id, int record_id)
{
    CASSERT((block_id >= 0) && (block_id <= UINT16_MAX));
    if (record_id < 0) // an int always fits the upper bound
        CASSERT_REPORT(__FILE__, __LINE__, "(record_id >= 0) && (record_id <= UINT32_MAX)");
    KIVON_COMMANDS_BODY body;
    KivonBodyWriter writer(&body, KIVON_GET_LOG_RECORD_CMD_ID);
    writer.U16(static_cast<unsigned long>(block_id)).U32(static_cast<uint32_t>(record_id));
    return SendBlockCommand(uid, sender_id, block_id, &body, writer.Length(), LOG_RECORD_TIMEOUT_MS);
}

KivonDeviceCommunication::UID_COMMAND_PACKET KivonDeviceCommunication::GetFirFilterCommand(unsigned long uid,
                                                                                           unsigned long sender_id,
                                                                                           int block_id, int page_id,
                                                                                           unsigned long page_length)
{
    CASSERT((block_id >= 0) && (block_id <= UINT16_MAX));
    CASSERT(page_length == KIVON_FIR_FILTER_PAGE_SIZE);
    KIVON_COMMANDS_BODY body;
    KivonBodyWriter writer(&body, KIVON_GET_FIR_FILTER_CMD_ID);
    writer.U16(static_cast<unsigned long>(block_id)).U32(static_cast<uint32_t>(page_id));
    return SendBlockCommand(uid, sender_id, block_id, &body, writer.Length(), LONG_TIMEOUT_MS);
}

// ---- replies

namespace
{
// A read-back whose value is the one field after the echoed block id: the outputs are checked
// in order (value_text names the value's), then the reply, then the value is read.
template <class T, class Read>
KivonDeviceCommunication::RESULT OneValueResponse(const ResponseInterface::RESPONSE* response, unsigned long length,
                                                  uint16_t cmd_id, unsigned long expected_length, int* block_id,
                                                  T* value, const char* value_text, unsigned long* packet_unique_id,
                                                  Read read)
{
    CASSERT(response != NULL);
    CASSERT(block_id != NULL);
    if (value == NULL)
        CASSERT_REPORT(__FILE__, __LINE__, value_text);
    CASSERT(packet_unique_id != NULL);
    KivonReplyCheck reply(response, length, cmd_id);
    if (!reply.Block(block_id, expected_length, true, packet_unique_id))
        return reply.Result();
    if (value != NULL)
        *value = read(reply);
    return KivonDeviceCommunication::SUCCESS;
}

uint8_t ByteValue(const KivonReplyCheck& reply)
{
    return reply.U8(4);
}

bool FlagValue(const KivonReplyCheck& reply)
{
    return reply.U8(4) != 0;
}

uint32_t U32Value(const KivonReplyCheck& reply)
{
    return reply.U32(4);
}

float F32Value(const KivonReplyCheck& reply)
{
    return reply.F32(4);
}
}

KivonDeviceCommunication::RESULT
KivonDeviceCommunication::GetVersionResponse(const ResponseInterface::RESPONSE* response, unsigned long length,
                                             int* block_id, QString* firmware_name, QString* firmware_version,
                                             unsigned long* packet_unique_id)
{
    CASSERT(response != NULL);
    CASSERT(block_id != NULL);
    CASSERT(firmware_name != NULL);
    CASSERT(firmware_version != NULL);
    CASSERT(packet_unique_id != NULL);
    KivonReplyCheck reply(response, length, KIVON_GET_VERSION_CMD_ID);
    if (!reply.Block(block_id, 66, true, packet_unique_id))
        return reply.Result();
    if (firmware_name != NULL)
        *firmware_name = reply.Text(4, 16);
    if (firmware_version != NULL)
        *firmware_version = reply.Text(20, 10);
    return SUCCESS;
}

KivonDeviceCommunication::RESULT
KivonDeviceCommunication::GetSwitchResponse(const ResponseInterface::RESPONSE* response, unsigned long length,
                                            int* block_id, int* value, unsigned long* packet_unique_id)
{
    return OneValueResponse(response, length, KIVON_GET_SWITCH_CMD_ID, 41, block_id, value, "value != NULL",
                            packet_unique_id, ByteValue);
}

KivonDeviceCommunication::RESULT KivonDeviceCommunication::GetGainResponse(const ResponseInterface::RESPONSE* response,
                                                                           unsigned long length, int* block_id,
                                                                           double* value,
                                                                           unsigned long* packet_unique_id)
{
    return OneValueResponse(response, length, KIVON_GET_GAIN_CMD_ID, 44, block_id, value, "value != NULL",
                            packet_unique_id, F32Value);
}

KivonDeviceCommunication::RESULT KivonDeviceCommunication::GetDelayResponse(const ResponseInterface::RESPONSE* response,
                                                                            unsigned long length, int* block_id,
                                                                            unsigned int* value,
                                                                            unsigned long* packet_unique_id)
{
    return OneValueResponse(response, length, KIVON_GET_DELAY_CMD_ID, 44, block_id, value, "value != NULL",
                            packet_unique_id, U32Value);
}

KivonDeviceCommunication::RESULT
KivonDeviceCommunication::GetPolarityResponse(const ResponseInterface::RESPONSE* response, unsigned long length,
                                              int* block_id, bool* value, unsigned long* packet_unique_id)
{
    return OneValueResponse(response, length, KIVON_GET_POLARITY_CMD_ID, 41, block_id, value, "value != NULL",
                            packet_unique_id, FlagValue);
}

KivonDeviceCommunication::RESULT KivonDeviceCommunication::GetMuteResponse(const ResponseInterface::RESPONSE* response,
                                                                           unsigned long length, int* block_id,
                                                                           bool* value, unsigned long* packet_unique_id)
{
    return OneValueResponse(response, length, KIVON_GET_MUTE_CMD_ID, 41, block_id, value, "value != NULL",
                            packet_unique_id, FlagValue);
}

KivonDeviceCommunication::RESULT
KivonDeviceCommunication::GetStorageMemBayResponse(const ResponseInterface::RESPONSE* response, unsigned long length,
                                                   int* block_id, QString* name, unsigned char* bay,
                                                   unsigned long* packet_unique_id)
{
    CASSERT(response != NULL);
    CASSERT(block_id != NULL);
    CASSERT(name != NULL);
    CASSERT(bay != NULL);
    CASSERT(packet_unique_id != NULL);
    KivonReplyCheck reply(response, length, KIVON_GET_STORAGE_MEM_BAY_CMD_ID);
    if (!reply.Block(block_id, 57, true, packet_unique_id))
        return reply.Result();
    if (bay != NULL)
        *bay = reply.U8(4);
    if (name != NULL)
        *name = reply.Text(5, 16);
    return SUCCESS;
}

KivonDeviceCommunication::RESULT
KivonDeviceCommunication::GetDateTimeResponse(const ResponseInterface::RESPONSE* response, unsigned long length,
                                              int* block_id, unsigned int* date_time, unsigned long* packet_unique_id)
{
    return OneValueResponse(response, length, KIVON_GET_DATE_TIME_CMD_ID, 44, block_id, date_time, "date_time != NULL",
                            packet_unique_id, U32Value);
}

KivonDeviceCommunication::RESULT
KivonDeviceCommunication::GetFlashLedResponse(const ResponseInterface::RESPONSE* response, unsigned long length,
                                              int* block_id, bool* on, unsigned int* flash_option,
                                              unsigned int* brightness_percent, unsigned long* packet_unique_id)
{
    CASSERT(response != NULL);
    CASSERT(block_id != NULL);
    CASSERT(on != NULL);
    CASSERT(packet_unique_id != NULL);
    KivonReplyCheck reply(response, length, KIVON_GET_FLASH_LED_CMD_ID);
    if (!reply.Block(block_id, 43, true, packet_unique_id))
        return reply.Result();
    if (on != NULL)
        *on = reply.U8(4) != 0;
    if (flash_option != NULL)
        *flash_option = reply.U8(5);
    if (brightness_percent != NULL)
        *brightness_percent = reply.U8(6);
    return SUCCESS;
}

KivonDeviceCommunication::RESULT
KivonDeviceCommunication::UniqueIdResponse(const ResponseInterface::RESPONSE* response, unsigned long length,
                                           uint16_t cmd_id, unsigned long expected_length, bool check_ids,
                                           int* block_id, QString* unique_id, unsigned long* packet_unique_id)
{
    KivonReplyCheck reply(response, length, cmd_id);
    if (!reply.Block(block_id, expected_length, check_ids, packet_unique_id))
        return reply.Result();
    if (unique_id == NULL)
        return SUCCESS;
    if (cmd_id == KIVON_GET_NFC_UNIQUE_ID_CMD_ID)
    {
        // A little-endian 64-bit number, written most significant byte first; none when all zero.
        static const uint8_t zeros[8] = {};
        if (std::memcmp(reply.Bytes(5), zeros, sizeof(zeros)) != 0)
            unique_id->append(reply.Hex(5, 8, true));
    }
    else
    {
        unique_id->append(reply.Hex(5, 12, false));
    }
    return SUCCESS;
}

KivonDeviceCommunication::RESULT
KivonDeviceCommunication::GetNfcUniqueIdResponse(const ResponseInterface::RESPONSE* response, unsigned long length,
                                                 int* block_id, QString* unique_id, unsigned long* packet_unique_id)
{
    CASSERT(response != NULL);
    CASSERT(block_id != NULL);
    CASSERT(unique_id != NULL);
    CASSERT(packet_unique_id != NULL);
    return UniqueIdResponse(response, length, KIVON_GET_NFC_UNIQUE_ID_CMD_ID, 49, true, block_id, unique_id,
                            packet_unique_id);
}

KivonDeviceCommunication::RESULT
KivonDeviceCommunication::GetIRUniqueIdResponse(const ResponseInterface::RESPONSE* response, unsigned long length,
                                                int* block_id, QString* unique_id, unsigned long* packet_unique_id)
{
    CASSERT(response != NULL);
    CASSERT(block_id != NULL);
    CASSERT(unique_id != NULL);
    CASSERT(packet_unique_id != NULL);
    return UniqueIdResponse(response, length, KIVON_GET_IR_UNIQUE_ID_CMD_ID, 53, false, block_id, unique_id,
                            packet_unique_id);
}

KivonDeviceCommunication::RESULT
KivonDeviceCommunication::GetDeviceUniqueIdResponse(const ResponseInterface::RESPONSE* response, unsigned long length,
                                                    QString* device_uid, int* block_id, unsigned long* packet_unique_id)
{
    CASSERT(response != NULL);
    CASSERT(device_uid != NULL);
    CASSERT(block_id != NULL);
    CASSERT(packet_unique_id != NULL);
    return UniqueIdResponse(response, length, KIVON_GET_DEVICE_UNIQUE_ID_CMD_ID, 53, false, block_id, device_uid,
                            packet_unique_id);
}

KivonDeviceCommunication::RESULT
KivonDeviceCommunication::GetSpeakerTestResponse(const ResponseInterface::RESPONSE* response, unsigned long length,
                                                 int* block_id, unsigned char* test_result,
                                                 unsigned long* packet_unique_id)
{
    return OneValueResponse(response, length, KIVON_GET_SPEAKER_TEST_CMD_ID, 41, block_id, test_result,
                            "test_result != NULL", packet_unique_id, ByteValue);
}

KivonDeviceCommunication::RESULT KivonDeviceCommunication::GetQueueResponse(const ResponseInterface::RESPONSE* response,
                                                                            unsigned long length, int* block_id,
                                                                            void* queue_data, unsigned long data_size,
                                                                            unsigned long* data_length,
                                                                            unsigned long* packet_unique_id)
{
    CASSERT(response != NULL);
    CASSERT(block_id != NULL);
    CASSERT(queue_data != NULL);
    CASSERT(data_length != NULL);
    CASSERT(packet_unique_id != NULL);
    CASSERT(data_size > 0);
    KivonReplyCheck reply(response, length, KIVON_GET_QUEUE_CMD_ID);
    if (!reply.Header(KivonReplyCheck::MUST_BE_UNDEFINED, KivonReplyCheck::MUST_BE_DEFINED, nullptr, block_id,
                      packet_unique_id) ||
        !reply.LengthIn(QUEUE_REPLY_MIN, QUEUE_REPLY_MAX) || !reply.ResponseId() || !reply.EchoedBlockId())
        return reply.Result();
    const unsigned long count = reply.U8(4);
    // The count never reaches past the bytes that came, nor past the caller's buffer.
    if (count > length - QUEUE_REPLY_MIN)
    {
        reply.Fail(WRONG_LENGTH, "announces more queue bytes than it holds");
        return WRONG_LENGTH;
    }
    if (count > data_size)
    {
        reply.Fail(WRONG_LENGTH, "holds more queue bytes than the buffer takes");
        return WRONG_LENGTH;
    }
    if (data_length != NULL)
        *data_length = count;
    if (queue_data != NULL)
    {
        if (count > 0)
            std::memcpy(queue_data, reply.Bytes(5), count);
        else
            std::memset(queue_data, 0, data_size);
    }
    return SUCCESS;
}

KivonDeviceCommunication::RESULT
KivonDeviceCommunication::GetCustomLabelResponse(const ResponseInterface::RESPONSE* response, unsigned long length,
                                                 QString* label, int* block_id, unsigned long* packet_unique_id)
{
    CASSERT(response != NULL);
    CASSERT(label != NULL);
    CASSERT(block_id != NULL);
    CASSERT(packet_unique_id != NULL);
    KivonReplyCheck reply(response, length, KIVON_GET_CUSTOM_LABEL_CMD_ID);
    if (!reply.Block(block_id, 56, false, packet_unique_id))
        return reply.Result();
    if (label != NULL)
        *label = reply.Text(4, KIVON_CUSTOM_LABEL_LENGHT).left(KIVON_CUSTOM_LABEL_LENGHT);
    return SUCCESS;
}

KivonDeviceCommunication::RESULT
KivonDeviceCommunication::GetInputBackupResponse(const ResponseInterface::RESPONSE* response, unsigned long length,
                                                 int* type, double* frequency, double* threshold, int* block_id,
                                                 unsigned long* packet_unique_id)
{
    CASSERT(response != NULL);
    CASSERT(type != NULL);
    CASSERT(frequency != NULL);
    CASSERT(threshold != NULL);
    CASSERT(block_id != NULL);
    CASSERT(packet_unique_id != NULL);
    KivonReplyCheck reply(response, length, KIVON_GET_INPUT_BACKUP_MODE_CMD_ID);
    if (!reply.Block(block_id, 49, false, packet_unique_id))
        return reply.Result();
    if (type != NULL)
        *type = reply.U8(4);
    if (frequency != NULL)
        *frequency = reply.F32(5);
    if (threshold != NULL)
        *threshold = reply.F32(9);
    return SUCCESS;
}

KivonDeviceCommunication::RESULT KivonDeviceCommunication::GetMixerResponse(const ResponseInterface::RESPONSE* response,
                                                                            unsigned long length, QList<double>* data,
                                                                            int* block_id,
                                                                            unsigned long* packet_unique_id)
{
    CASSERT(response != NULL);
    CASSERT(data != NULL);
    CASSERT(block_id != NULL);
    CASSERT(packet_unique_id != NULL);
    KivonReplyCheck reply(response, length, KIVON_GET_10IN_MIXER_OUT_CMD_ID);
    if (!reply.Block(block_id, 81, false, packet_unique_id))
        return reply.Result();
    const unsigned long used_input = reply.U8(4);
    if (used_input > KIVON_MIXER_INPUT_PER_BANK)
    {
        reply.Fail(WRONG_LENGTH, "uses more inputs than a mixer output has");
        return WRONG_LENGTH;
    }
    if (data != NULL)
    {
        for (unsigned long input = 0; input < used_input; ++input)
            data->append(reply.F32(5 + 4 * input));
    }
    return SUCCESS;
}

KivonDeviceCommunication::RESULT KivonDeviceCommunication::GetCompressorResponse(
    const ResponseInterface::RESPONSE* response, unsigned long length, double* attack, double* release, double* hold,
    double* post_gain, double* ratio, double* threashold, bool* bypass, int* block_id, unsigned long* packet_unique_id)
{
    CASSERT(response != NULL);
    CASSERT(attack != NULL);
    CASSERT(release != NULL);
    CASSERT(hold != NULL);
    CASSERT(post_gain != NULL);
    CASSERT(ratio != NULL);
    CASSERT(threashold != NULL);
    CASSERT(bypass != NULL);
    CASSERT(block_id != NULL);
    CASSERT(packet_unique_id != NULL);
    KivonReplyCheck reply(response, length, KIVON_GET_DYNAMIC_RANGE_COMPRESSION_CMD_ID);
    if (!reply.Block(block_id, 281, false, packet_unique_id))
        return reply.Result();
    double* const outputs[] = {attack, release, hold, post_gain, ratio, threashold};
    for (unsigned long i = 0; i < sizeof(outputs) / sizeof(outputs[0]); ++i)
    {
        if (outputs[i] != NULL)
            *outputs[i] = reply.F32(4 + 4 * i);
    }
    if (bypass != NULL)
        *bypass = reply.U8(28) != 0;
    return SUCCESS;
}

KivonDeviceCommunication::RESULT
KivonDeviceCommunication::GetFirFilterResponse(const ResponseInterface::RESPONSE* response, unsigned long length,
                                               int* block_id, unsigned int* page_id, void* queue_data,
                                               unsigned long data_size, unsigned long* packet_unique_id)
{
    CASSERT(response != NULL);
    CASSERT(block_id != NULL);
    CASSERT(page_id != NULL);
    CASSERT(queue_data != NULL);
    CASSERT(packet_unique_id != NULL);
    CASSERT(data_size > 0);
    KivonReplyCheck reply(response, length, KIVON_GET_FIR_FILTER_CMD_ID);
    if (!reply.Block(block_id, 172, true, packet_unique_id))
        return reply.Result();
    if (page_id != NULL)
        *page_id = reply.U32(4);
    // One page is all the reply holds.
    if (queue_data != NULL)
        std::memcpy(queue_data, reply.Bytes(8), qMin(data_size, KIVON_FIR_FILTER_PAGE_SIZE));
    return SUCCESS;
}

KivonDeviceCommunication::RESULT
KivonDeviceCommunication::GetSystemLockResponse(const ResponseInterface::RESPONSE* response, unsigned long length,
                                                int* block_id, unsigned long* packet_unique_id, unsigned char* lock,
                                                unsigned int* configuration)
{
    CASSERT(response != NULL);
    CASSERT(block_id != NULL);
    CASSERT(packet_unique_id != NULL);
    CASSERT(lock != NULL);
    CASSERT(configuration != NULL);
    KivonReplyCheck reply(response, length, KIVON_GET_SYSTEM_LOCK_CMD_ID);
    if (!reply.Block(block_id, 45, true, packet_unique_id))
        return reply.Result();
    if (lock != NULL)
        *lock = reply.U8(4);
    if (configuration != NULL)
        *configuration = reply.U32(5);
    return SUCCESS;
}

KivonDeviceCommunication::RESULT
KivonDeviceCommunication::GetHardwarePresetResponse(const ResponseInterface::RESPONSE* response, unsigned long length,
                                                    int* block_id, int* value, unsigned long* packet_unique_id)
{
    return OneValueResponse(response, length, KIVON_GET_HARDWARE_PRESET_CMD_ID, 41, block_id, value, "value != NULL",
                            packet_unique_id, ByteValue);
}

KivonDeviceCommunication::RESULT
KivonDeviceCommunication::GetLogRecordResponse(const ResponseInterface::RESPONSE* response, unsigned long length,
                                               int* block_id, bool* end_of_file, unsigned int* record_id,
                                               unsigned int* record_date_time, unsigned int* record_active_time,
                                               QString* record_string, unsigned long* packet_unique_id)
{
    CASSERT(response != NULL);
    CASSERT(block_id != NULL);
    CASSERT(end_of_file != NULL);
    CASSERT(record_id != NULL);
    CASSERT(record_date_time != NULL);
    CASSERT(record_active_time != NULL);
    CASSERT(record_string != NULL);
    CASSERT(packet_unique_id != NULL);
    KivonReplyCheck reply(response, length, KIVON_GET_LOG_RECORD_CMD_ID);
    if (!reply.Block(block_id, 117, true, packet_unique_id))
        return reply.Result();
    if (record_id != NULL)
        *record_id = reply.U32(4);
    if (end_of_file != NULL)
        *end_of_file = reply.U8(8) == 1;
    if (record_date_time != NULL)
        *record_date_time = reply.U32(9);
    if (record_active_time != NULL)
        *record_active_time = reply.U32(13);
    if (record_string != NULL)
        *record_string = reply.Text(17, 64);
    return SUCCESS;
}
