// Current command family, write side: id, little-endian block id, then the parameter.
#include "kivon/KivonDeviceCommunication.h"

#include "kivon/KivonBodyWriter.h"
#include "kivon/KivonReplyCheck.h"

#include "common/utils/DbgAssert.h"

#include <cstddef>
#include <cstring>

namespace
{
constexpr unsigned int LONG_TIMEOUT_MS = 10000;
constexpr unsigned long STORAGE_NAME_FIELD = 16;
constexpr unsigned long BANK_DESCRIPTOR_SIZE = sizeof(KIVON_SINGLE_FILTER) * KIVON_FILTERS_PER_BANK;

#define CHECK_BLOCK(block_id) CASSERT((block_id >= 0) && (block_id <= UINT16_MAX))

// Starts a body of the family: id, then the block id cut to 16 bits.
KivonBodyWriter BlockBody(KIVON_COMMANDS_BODY* body, uint16_t cmd_id, int block_id)
{
    KivonBodyWriter writer(body, cmd_id);
    writer.U16(static_cast<unsigned long>(block_id));
    return writer;
}
}

#define SEND(writer, timeout) SendBlockCommand(uid, sender_id, block_id, (writer).Body(), (writer).Length(), (timeout))

KivonDeviceCommunication::UID_COMMAND_PACKET
KivonDeviceCommunication::SetSwitchCommand(unsigned long uid, unsigned long sender_id, int block_id, int value)
{
    CHECK_BLOCK(block_id);
    CASSERT((value >= 0) && (value <= UINT8_MAX));
    KIVON_COMMANDS_BODY body;
    KivonBodyWriter writer = BlockBody(&body, KIVON_SET_SWITCH_CMD_ID, block_id);
    writer.U8(static_cast<unsigned long>(value));
    return SEND(writer, 0);
}

KivonDeviceCommunication::UID_COMMAND_PACKET
KivonDeviceCommunication::SetGainCommand(unsigned long uid, unsigned long sender_id, int block_id, double gain)
{
    CHECK_BLOCK(block_id);
    KIVON_COMMANDS_BODY body;
    KivonBodyWriter writer = BlockBody(&body, KIVON_SET_GAIN_CMD_ID, block_id);
    writer.F32(gain);
    return SEND(writer, 0);
}

KivonDeviceCommunication::UID_COMMAND_PACKET
KivonDeviceCommunication::SetDelayCommand(unsigned long uid, unsigned long sender_id, int block_id, unsigned int delay)
{
    CHECK_BLOCK(block_id);
    KIVON_COMMANDS_BODY body;
    KivonBodyWriter writer = BlockBody(&body, KIVON_SET_DELAY_CMD_ID, block_id);
    writer.U32(delay);
    return SEND(writer, 0);
}

KivonDeviceCommunication::UID_COMMAND_PACKET
KivonDeviceCommunication::SetPolarityCommand(unsigned long uid, unsigned long sender_id, int block_id, bool polarity)
{
    CHECK_BLOCK(block_id);
    KIVON_COMMANDS_BODY body;
    KivonBodyWriter writer = BlockBody(&body, KIVON_SET_POLARITY_CMD_ID, block_id);
    writer.U8(polarity ? 1 : 0);
    return SEND(writer, 0);
}

KivonDeviceCommunication::UID_COMMAND_PACKET
KivonDeviceCommunication::SetMuteCommand(unsigned long uid, unsigned long sender_id, int block_id, bool mute)
{
    CHECK_BLOCK(block_id);
    KIVON_COMMANDS_BODY body;
    KivonBodyWriter writer = BlockBody(&body, KIVON_SET_MUTE_CMD_ID, block_id);
    writer.U8(mute ? 1 : 0);
    return SEND(writer, 0);
}

KivonDeviceCommunication::UID_COMMAND_PACKET KivonDeviceCommunication::SetAccelerometerCommand(unsigned long uid,
                                                                                               unsigned long sender_id,
                                                                                               int block_id,
                                                                                               unsigned char command)
{
    CHECK_BLOCK(block_id);
    KIVON_COMMANDS_BODY body;
    KivonBodyWriter writer = BlockBody(&body, KIVON_SET_ACCELEROMETER_CMD_ID, block_id);
    writer.U8(command);
    return SEND(writer, 0);
}

KivonDeviceCommunication::UID_COMMAND_PACKET
KivonDeviceCommunication::SetStorageMemBayCommand(unsigned long uid, unsigned long sender_id, int block_id,
                                                  const QString* name, unsigned char bay)
{
    CHECK_BLOCK(block_id);
    KIVON_COMMANDS_BODY body;
    KivonBodyWriter writer = BlockBody(&body, KIVON_SET_STORAGE_MEM_BAY_CMD_ID, block_id);
    writer.U8(bay);
    char field[STORAGE_NAME_FIELD] = {};
    if (name != nullptr)
    {
        const QByteArray latin1 = name->toLatin1();
        // At most 15 bytes, up to the first zero byte: the field always ends with a zero.
        const char* text = latin1.constData();
        for (unsigned long i = 0;
             i < STORAGE_NAME_FIELD - 1 && i < static_cast<unsigned long>(latin1.size()) && text[i] != 0; ++i)
            field[i] = text[i];
    }
    writer.Bytes(field, STORAGE_NAME_FIELD);
    return SEND(writer, LONG_TIMEOUT_MS);
}

KivonDeviceCommunication::UID_COMMAND_PACKET KivonDeviceCommunication::SetDateTimeCommand(unsigned long uid,
                                                                                          unsigned long sender_id,
                                                                                          int block_id,
                                                                                          unsigned int date_time)
{
    CHECK_BLOCK(block_id);
    KIVON_COMMANDS_BODY body;
    KivonBodyWriter writer = BlockBody(&body, KIVON_SET_DATE_TIME_CMD_ID, block_id);
    writer.U32(date_time);
    return SEND(writer, 0);
}

KivonDeviceCommunication::UID_COMMAND_PACKET
KivonDeviceCommunication::SetFlashLedCommand(unsigned long uid, unsigned long sender_id, int block_id, bool on,
                                             unsigned int flash_option, unsigned int brightness_percent)
{
    CHECK_BLOCK(block_id);
    CASSERT(brightness_percent <= 100);
    KIVON_COMMANDS_BODY body;
    KivonBodyWriter writer = BlockBody(&body, KIVON_SET_FLASH_LED_CMD_ID, block_id);
    writer.U8(on ? 1 : 0).U8(flash_option).U8(brightness_percent);
    return SEND(writer, 0);
}

KivonDeviceCommunication::UID_COMMAND_PACKET
KivonDeviceCommunication::SetSpeakerTestCommand(unsigned long uid, unsigned long sender_id, int block_id)
{
    CHECK_BLOCK(block_id);
    KIVON_COMMANDS_BODY body;
    KivonBodyWriter writer = BlockBody(&body, KIVON_SET_SPEAKER_TEST_CMD_ID, block_id);
    return SEND(writer, 0);
}

KivonDeviceCommunication::UID_COMMAND_PACKET
KivonDeviceCommunication::SetQueueCommand(unsigned long uid, unsigned long sender_id, int block_id,
                                          const void* queue_data, unsigned long data_length)
{
    CHECK_BLOCK(block_id);
    CASSERT(queue_data != NULL);
    if (data_length == 0)
        CASSERT_REPORT(__FILE__, __LINE__, "data_length > 0");
    else if (data_length > KIVON_SET_QUEUE_DATA_MAX_SIZE)
        CASSERT_REPORT(__FILE__, __LINE__, "data_length <= sizeof(ptr->data)");
    // Opaque queue blocks are never cut: a partial block would mean something else to the device.
    if (queue_data == NULL || data_length > KIVON_SET_QUEUE_DATA_MAX_SIZE)
        return RefuseCommand();
    KIVON_COMMANDS_BODY body;
    KivonBodyWriter writer = BlockBody(&body, KIVON_SET_QUEUE_CMD_ID, block_id);
    writer.U8(data_length).Bytes(queue_data, data_length);
    return SEND(writer, 0);
}

KivonDeviceCommunication::UID_COMMAND_PACKET
KivonDeviceCommunication::SetFirmwareUpgradeCommand(unsigned long uid, unsigned long sender_id, int block_id,
                                                    int page_id, const void* page, unsigned long page_length)
{
    CHECK_BLOCK(block_id);
    CASSERT(page != NULL);
    CASSERT(page_length == KIVON_FIRMWARE_UPGRADE_PAGE_SIZE);
    if (page == NULL || page_length != KIVON_FIRMWARE_UPGRADE_PAGE_SIZE)
        return RefuseCommand();
    KIVON_COMMANDS_BODY body;
    KivonBodyWriter writer = BlockBody(&body, KIVON_SET_FIRMWARE_UPGRADE_CMD_ID, block_id);
    writer.U32(static_cast<uint32_t>(page_id)).Bytes(page, KIVON_FIRMWARE_UPGRADE_PAGE_SIZE);
    return SEND(writer, LONG_TIMEOUT_MS);
}

KivonDeviceCommunication::UID_COMMAND_PACKET
KivonDeviceCommunication::SetSystemResetCommand(unsigned long uid, unsigned long sender_id, int block_id)
{
    CHECK_BLOCK(block_id);
    KIVON_COMMANDS_BODY body;
    KivonBodyWriter writer = BlockBody(&body, KIVON_SET_SYSTEM_RESET_CMD_ID, block_id);
    return SEND(writer, 0);
}

KivonDeviceCommunication::UID_COMMAND_PACKET
KivonDeviceCommunication::Set4EqFilterDescriptorCommand(unsigned long uid, unsigned long sender_id, int block_id,
                                                        const KIVON_SINGLE_FILTER* descriptor,
                                                        unsigned long descriptor_size)
{
    CASSERT(descriptor != NULL);
    CASSERT(descriptor_size == (sizeof(KIVON_SINGLE_FILTER) * KIVON_FILTERS_PER_BANK));
    CHECK_BLOCK(block_id);
    if (descriptor == NULL || descriptor_size != BANK_DESCRIPTOR_SIZE)
        return RefuseCommand();
    KIVON_COMMANDS_BODY body;
    KivonBodyWriter writer = BlockBody(&body, KIVON_SET_4EQ_FILTER_DESCRIPTOR_CMD_ID, block_id);
    writer.Bytes(descriptor, BANK_DESCRIPTOR_SIZE);
    return SEND(writer, 0);
}

KivonDeviceCommunication::UID_COMMAND_PACKET
KivonDeviceCommunication::SetInputBackupModeCommand(unsigned long uid, unsigned long sender_id, int block_id,
                                                    const KIVON_INPUT_BACKUP* backup_mode)
{
    CASSERT(backup_mode != NULL);
    CHECK_BLOCK(block_id);
    if (backup_mode == NULL)
        return RefuseCommand();
    KIVON_COMMANDS_BODY body;
    KivonBodyWriter writer = BlockBody(&body, KIVON_SET_INPUT_BACKUP_MODE_CMD_ID, block_id);
    writer.Bytes(backup_mode, sizeof(*backup_mode));
    return SEND(writer, 0);
}

KivonDeviceCommunication::UID_COMMAND_PACKET
KivonDeviceCommunication::SetCompressorCommand(unsigned long uid, unsigned long sender_id, int block_id,
                                               const KIVON_DYNAMIC_RANGE_COMPRESSION* data)
{
    CASSERT(data != NULL);
    CHECK_BLOCK(block_id);
    if (data == NULL)
        return RefuseCommand();
    KIVON_COMMANDS_BODY body;
    KivonBodyWriter writer = BlockBody(&body, KIVON_SET_DYNAMIC_RANGE_COMPRESSION_CMD_ID, block_id);
    writer.Bytes(data, sizeof(*data));
    return SEND(writer, 0);
}

KivonDeviceCommunication::UID_COMMAND_PACKET KivonDeviceCommunication::SetMixerCommand(unsigned long uid,
                                                                                       unsigned long sender_id,
                                                                                       int block_id,
                                                                                       const KIVON_MIXER_OUTPUT* data)
{
    CASSERT(data != NULL);
    if (data == NULL)
    {
        CHECK_BLOCK(block_id);
        return RefuseCommand();
    }
    CASSERT(data->used_input <= KIVON_MIXER_INPUT_PER_BANK);
    CHECK_BLOCK(block_id);
    KIVON_COMMANDS_BODY body;
    KivonBodyWriter writer = BlockBody(&body, KIVON_SET_10IN_MIXER_OUT_CMD_ID, block_id);
    writer.Bytes(data, sizeof(*data));
    return SEND(writer, 0);
}

KivonDeviceCommunication::UID_COMMAND_PACKET
KivonDeviceCommunication::SetCustomLabelCommand(unsigned long uid, unsigned long sender_id, int block_id,
                                                const char* label, int size)
{
    CASSERT(label != NULL);
    CHECK_BLOCK(block_id);
    CASSERT(size <= KIVON_CUSTOM_LABEL_LENGHT);
    if (label == NULL)
        return RefuseCommand();
    char field[KIVON_CUSTOM_LABEL_LENGHT] = {};
    const int copied = qBound(0, size, KIVON_CUSTOM_LABEL_LENGHT);
    std::memcpy(field, label, static_cast<size_t>(copied));
    KIVON_COMMANDS_BODY body;
    KivonBodyWriter writer = BlockBody(&body, KIVON_SET_CUSTOM_LABEL_CMD_ID, block_id);
    writer.Bytes(field, sizeof(field));
    return SEND(writer, 0);
}

KivonDeviceCommunication::UID_COMMAND_PACKET
KivonDeviceCommunication::SetFirFilterCommand(unsigned long uid, unsigned long sender_id, int block_id, int page_id,
                                              const void* page, unsigned long page_length)
{
    CHECK_BLOCK(block_id);
    CASSERT(page != NULL);
    CASSERT(page_length == KIVON_FIR_FILTER_PAGE_SIZE);
    if (page == NULL || page_length != KIVON_FIR_FILTER_PAGE_SIZE)
        return RefuseCommand();
    KIVON_COMMANDS_BODY body;
    KivonBodyWriter writer = BlockBody(&body, KIVON_SET_FIR_FILTER_CMD_ID, block_id);
    writer.U32(static_cast<uint32_t>(page_id)).Bytes(page, KIVON_FIR_FILTER_PAGE_SIZE);
    return SEND(writer, LONG_TIMEOUT_MS);
}

KivonDeviceCommunication::UID_COMMAND_PACKET
KivonDeviceCommunication::SetIdentifyCommand(unsigned long uid, unsigned long sender_id, int block_id, bool on)
{
    CHECK_BLOCK(block_id);
    KIVON_COMMANDS_BODY body;
    KivonBodyWriter writer = BlockBody(&body, KIVON_SET_IDENTIFY_CMD_ID, block_id);
    writer.U8(on ? 1 : 0);
    return SEND(writer, 0);
}

KivonDeviceCommunication::UID_COMMAND_PACKET
KivonDeviceCommunication::SetSystemLockCommand(unsigned long uid, unsigned long sender_id, int block_id,
                                               const KIVON_SYSTEM_LOCK* data, const char (*passwd)[8])
{
    CASSERT(data != NULL);
    CASSERT(passwd != NULL);
    CHECK_BLOCK(block_id);
    if (data == NULL || passwd == NULL)
        return RefuseCommand();
    KIVON_COMMANDS_BODY body;
    KivonBodyWriter writer = BlockBody(&body, KIVON_SET_SYSTEM_LOCK_CMD_ID, block_id);
    writer.Bytes(*passwd, sizeof(*passwd)).Bytes(data, sizeof(*data));
    return SEND(writer, LONG_TIMEOUT_MS);
}

KivonDeviceCommunication::UID_COMMAND_PACKET
KivonDeviceCommunication::SetHardwarePresetCommand(unsigned long uid, unsigned long sender_id, int block_id, int value)
{
    CHECK_BLOCK(block_id);
    CASSERT((value >= 0) && (value <= UINT8_MAX));
    KIVON_COMMANDS_BODY body;
    KivonBodyWriter writer = BlockBody(&body, KIVON_SET_HARDWARE_PRESET_CMD_ID, block_id);
    writer.U8(static_cast<unsigned long>(value));
    return SEND(writer, 0);
}

// ---- acknowledgements: the id and the echoed block id

#define BLOCK_ACK(Name, cmd_id)                                                                                        \
    KivonDeviceCommunication::RESULT KivonDeviceCommunication::Name(const ResponseInterface::RESPONSE* response,       \
                                                                    unsigned long length, int* block_id,               \
                                                                    unsigned long* packet_unique_id)                   \
    {                                                                                                                  \
        return BlockAckResponse(response, length, cmd_id, block_id, packet_unique_id);                                 \
    }

BLOCK_ACK(SetSwitchResponse, KIVON_SET_SWITCH_CMD_ID)
BLOCK_ACK(SetGainResponse, KIVON_SET_GAIN_CMD_ID)
BLOCK_ACK(SetDelayResponse, KIVON_SET_DELAY_CMD_ID)
BLOCK_ACK(SetPolarityResponse, KIVON_SET_POLARITY_CMD_ID)
BLOCK_ACK(SetMuteResponse, KIVON_SET_MUTE_CMD_ID)
BLOCK_ACK(SetAccelerometerResponse, KIVON_SET_ACCELEROMETER_CMD_ID)
BLOCK_ACK(SetStorageMemBayResponse, KIVON_SET_STORAGE_MEM_BAY_CMD_ID)
BLOCK_ACK(SetDateTimeResponse, KIVON_SET_DATE_TIME_CMD_ID)
BLOCK_ACK(SetFlashLedResponse, KIVON_SET_FLASH_LED_CMD_ID)
BLOCK_ACK(SetSpeakerTestResponse, KIVON_SET_SPEAKER_TEST_CMD_ID)
BLOCK_ACK(SetQueueResponse, KIVON_SET_QUEUE_CMD_ID)
BLOCK_ACK(SetSystemResetResponse, KIVON_SET_SYSTEM_RESET_CMD_ID)
BLOCK_ACK(Set4EQResponse, KIVON_SET_4EQ_FILTER_DESCRIPTOR_CMD_ID)
BLOCK_ACK(SetInputBackupResponse, KIVON_SET_INPUT_BACKUP_MODE_CMD_ID)
BLOCK_ACK(SetCompressorResponse, KIVON_SET_DYNAMIC_RANGE_COMPRESSION_CMD_ID)
BLOCK_ACK(SetMixerResponse, KIVON_SET_10IN_MIXER_OUT_CMD_ID)
BLOCK_ACK(SetCustomLabelResponse, KIVON_SET_CUSTOM_LABEL_CMD_ID)
BLOCK_ACK(SetIdentifyResponse, KIVON_SET_IDENTIFY_CMD_ID)
BLOCK_ACK(SetSystemLockResponse, KIVON_SET_SYSTEM_LOCK_CMD_ID)
BLOCK_ACK(SetHardwarePresetResponse, KIVON_SET_HARDWARE_PRESET_CMD_ID)

namespace
{
KivonDeviceCommunication::RESULT PageAck(const ResponseInterface::RESPONSE* response, unsigned long length,
                                         uint16_t cmd_id, int* block_id, unsigned int* page_id,
                                         unsigned long* packet_unique_id)
{
    CASSERT(response != NULL);
    CASSERT(block_id != NULL);
    CASSERT(page_id != NULL);
    CASSERT(packet_unique_id != NULL);
    KivonReplyCheck reply(response, length, cmd_id);
    if (!reply.Block(block_id, 44, true, packet_unique_id))
        return reply.Result();
    if (page_id != NULL)
        *page_id = reply.U32(4);
    return KivonDeviceCommunication::SUCCESS;
}
}

KivonDeviceCommunication::RESULT
KivonDeviceCommunication::SetFirmwareUpgradeResponse(const ResponseInterface::RESPONSE* response, unsigned long length,
                                                     int* block_id, unsigned int* page_id,
                                                     unsigned long* packet_unique_id)
{
    return PageAck(response, length, KIVON_SET_FIRMWARE_UPGRADE_CMD_ID, block_id, page_id, packet_unique_id);
}

KivonDeviceCommunication::RESULT
KivonDeviceCommunication::SetFirFilterResponse(const ResponseInterface::RESPONSE* response, unsigned long length,
                                               int* block_id, unsigned int* page_id, unsigned long* packet_unique_id)
{
    return PageAck(response, length, KIVON_SET_FIR_FILTER_CMD_ID, block_id, page_id, packet_unique_id);
}
