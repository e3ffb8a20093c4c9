// The older generation's command set: single-byte arguments, whole-device masks and a few
// big-endian fields.
#include "kivon/KivonDeviceCommunication.h"

#include "kivon/KivonBodyWriter.h"
#include "kivon/KivonReplyCheck.h"

#include "common/utils/DbgAssert.h"

#include <QDateTime>

#include <cstddef>
#include <cstring>

namespace
{
constexpr unsigned long LEGACY_BANK_SIZE = sizeof(KIVON_RAW_BIQUAD) * KIVON_LEGACY_BIQUAD_FILTERS_PER_BANK;
constexpr unsigned long PRESET_NAME_FIELD = 16;
constexpr unsigned long PASSWORD_FIELD = 9;

// Text in Latin-1 ("?" for what it cannot hold), at most field - 1 bytes, zero-filled.
void PutLatin1Field(KivonBodyWriter& writer, const QString* text, unsigned long field)
{
    char bytes[32] = {};
    if (text != nullptr)
    {
        const QByteArray latin1 = text->toLatin1();
        const unsigned long size = qMin<unsigned long>(static_cast<unsigned long>(latin1.size()), field - 1);
        std::memcpy(bytes, latin1.constData(), size);
    }
    writer.Bytes(bytes, field);
}

// The device keeps the low byte of the year; read back, it is the one year of 2000 to 2255 with
// that low byte.
int FullYear(uint8_t low_byte)
{
    return 2000 + ((low_byte - (2000 & 0xFF)) & 0xFF);
}

// A checksum of the whole device: no bank, no block, the checksum big-endian after the id.
KivonDeviceCommunication::RESULT WholeDeviceCrcResponse(const ResponseInterface::RESPONSE* response,
                                                        unsigned long length, uint16_t cmd_id, unsigned short* crc,
                                                        unsigned long* packet_unique_id)
{
    CASSERT(response != NULL);
    CASSERT(crc != NULL);
    CASSERT(packet_unique_id != NULL);
    KivonReplyCheck reply(response, length, cmd_id);
    if (!reply.Bare(40, packet_unique_id))
        return reply.Result();
    if (crc != NULL)
        *crc = reply.U16BE(2);
    return KivonDeviceCommunication::SUCCESS;
}
}

KivonDeviceCommunication::UID_COMMAND_PACKET
KivonDeviceCommunication::SetMuteLegacyCommand(unsigned long uid, unsigned long sender_id, MUTE_LEGACY mute)
{
    KIVON_COMMANDS_BODY body;
    KivonBodyWriter writer(&body, KIVON_SET_MUTE_LEGACY_CMD_ID);
    writer.U32(mute);
    return SendCommand(uid, sender_id, &body, writer.Length(), UNDEFINED, UNDEFINED, 0,
                       CommandInterface::DEVICE_COMMAND);
}

KivonDeviceCommunication::UID_COMMAND_PACKET
KivonDeviceCommunication::SetPresetLegacyCommand(unsigned long uid, unsigned long sender_id, int preset)
{
    KIVON_COMMANDS_BODY body;
    KivonBodyWriter writer(&body, KIVON_SET_PRESET_LEGACY_CMD_ID);
    writer.U8(static_cast<unsigned long>(preset));
    return SendCommand(uid, sender_id, &body, writer.Length(), UNDEFINED, UNDEFINED, 0,
                       CommandInterface::DEVICE_COMMAND);
}

KivonDeviceCommunication::UID_COMMAND_PACKET KivonDeviceCommunication::SetSwitchLegacyCommand(unsigned long uid,
                                                                                              unsigned long sender_id,
                                                                                              int switch_index,
                                                                                              int value)
{
    KIVON_COMMANDS_BODY body;
    KivonBodyWriter writer(&body, KIVON_SET_SWITCH_LEGACY_CMD_ID);
    writer.U8(static_cast<unsigned long>(switch_index)).U8(static_cast<unsigned long>(value));
    return SendCommand(uid, sender_id, &body, writer.Length(), UNDEFINED, UNDEFINED, 0,
                       CommandInterface::DEVICE_COMMAND);
}

KivonDeviceCommunication::UID_COMMAND_PACKET
KivonDeviceCommunication::UserEqSetFilterLegacyCommand(unsigned long uid, unsigned long sender_id, float gain,
                                                       unsigned int delay, const KIVON_RAW_BIQUAD* biquad_bank,
                                                       unsigned long biquad_bank_size)
{
    CASSERT(biquad_bank != NULL);
    CASSERT(biquad_bank_size == (sizeof(KIVON_RAW_BIQUAD) * KIVON_LEGACY_BIQUAD_FILTERS_PER_BANK));
    if (biquad_bank == NULL || biquad_bank_size != LEGACY_BANK_SIZE)
        return RefuseCommand();
    KIVON_COMMANDS_BODY body;
    KivonBodyWriter writer(&body, KIVON_USER_EQ_SET_FILTER_LEGACY_CMD_ID);
    writer.F32(gain).U32(delay).Bytes(biquad_bank, LEGACY_BANK_SIZE);
    return SendCommand(uid, sender_id, &body, writer.Length(), UNDEFINED, UNDEFINED, 0,
                       CommandInterface::DEVICE_COMMAND);
}

KivonDeviceCommunication::UID_COMMAND_PACKET
KivonDeviceCommunication::SetGainDelayLegacyCommand(unsigned long uid, unsigned long sender_id, int bank_id,
                                                    int block_id, double gain, unsigned int delay)
{
    KIVON_COMMANDS_BODY body;
    KivonBodyWriter writer(&body, KIVON_SET_GAIN_DELAY_LEGACY_CMD_ID);
    writer.U8(static_cast<unsigned long>(bank_id)).U8(0).U8(static_cast<unsigned long>(block_id)).U8(0);
    writer.F32(gain).U32(delay);
    return SendCommand(uid, sender_id, &body, writer.Length(), bank_id, block_id, 0, CommandInterface::DEVICE_COMMAND);
}

KivonDeviceCommunication::UID_COMMAND_PACKET
KivonDeviceCommunication::GetGainDelayCrcLegacyCommand(unsigned long uid, unsigned long sender_id)
{
    KIVON_COMMANDS_BODY body;
    KivonBodyWriter writer(&body, KIVON_GET_GAIN_DELAY_CRC_LEGACY_CMD_ID);
    writer.Zeros(4);
    return SendCommand(uid, sender_id, &body, writer.Length(), UNDEFINED, UNDEFINED, 0,
                       CommandInterface::DEVICE_COMMAND);
}

KivonDeviceCommunication::UID_COMMAND_PACKET
KivonDeviceCommunication::UserEqSaveLegacyCommand(unsigned long uid, unsigned long sender_id, int id)
{
    CASSERT((id >= 0) && (id <= UINT8_MAX));
    KIVON_COMMANDS_BODY body;
    KivonBodyWriter writer(&body, KIVON_USER_EQ_SAVE_LEGACY_CMD_ID);
    writer.U8(static_cast<unsigned long>(id));
    return SendCommand(uid, sender_id, &body, writer.Length(), UNDEFINED, id, 0, CommandInterface::DEVICE_COMMAND);
}

KivonDeviceCommunication::UID_COMMAND_PACKET
KivonDeviceCommunication::UserEqGetCrcLegacyCommand(unsigned long uid, unsigned long sender_id)
{
    KIVON_COMMANDS_BODY body;
    KivonBodyWriter writer(&body, KIVON_USER_EQ_GET_CRC_LEGACY_CMD_ID);
    return SendCommand(uid, sender_id, &body, writer.Length(), UNDEFINED, UNDEFINED, 0,
                       CommandInterface::DEVICE_COMMAND);
}

KivonDeviceCommunication::UID_COMMAND_PACKET
KivonDeviceCommunication::Set8BiquadLegacyCommand(unsigned long uid, unsigned long sender_id, int bank_id, int block_id,
                                                  const KIVON_RAW_BIQUAD* biquad_bank, unsigned long biquad_bank_size)
{
    CASSERT((bank_id >= 0) && (bank_id <= UINT16_MAX));
    CASSERT((block_id >= 0) && (block_id <= UINT16_MAX));
    CASSERT(biquad_bank != NULL);
    CASSERT(biquad_bank_size == (sizeof(KIVON_RAW_BIQUAD) * KIVON_LEGACY_BIQUAD_FILTERS_PER_BANK));
    if (biquad_bank == NULL || biquad_bank_size != LEGACY_BANK_SIZE)
        return RefuseCommand();
    KIVON_COMMANDS_BODY body;
    KivonBodyWriter writer(&body, KIVON_SET_8_BIQUAD_LEGACY_CMD_ID);
    writer.U16BE(static_cast<unsigned long>(bank_id)).U16BE(static_cast<unsigned long>(block_id));
    writer.Bytes(biquad_bank, LEGACY_BANK_SIZE);
    return SendCommand(uid, sender_id, &body, writer.Length(), bank_id, block_id, 0, CommandInterface::DEVICE_COMMAND);
}

KivonDeviceCommunication::UID_COMMAND_PACKET
KivonDeviceCommunication::Get8BiquadCrcLegacyCommand(unsigned long uid, unsigned long sender_id, int bank_id,
                                                     int block_id)
{
    KIVON_COMMANDS_BODY body;
    KivonBodyWriter writer(&body, KIVON_GET_8_BIQUAD_CRC_LEGACY_CMD_ID);
    writer.U16BE(static_cast<unsigned long>(bank_id)).U16BE(static_cast<unsigned long>(block_id));
    return SendCommand(uid, sender_id, &body, writer.Length(), bank_id, block_id, 0, CommandInterface::DEVICE_COMMAND);
}

KivonDeviceCommunication::UID_COMMAND_PACKET
KivonDeviceCommunication::GetAdvancedCapabilityCommand(unsigned long uid, unsigned long sender_id, int page_id)
{
    CASSERT((page_id >= 0) && (page_id <= UINT8_MAX));
    KIVON_COMMANDS_BODY body;
    KivonBodyWriter writer(&body, KIVON_GET_ADVANCED_CAPABILITY_CMD_ID);
    writer.U8(static_cast<unsigned long>(page_id));
    return SendCommand(uid, sender_id, &body, writer.Length(), UNDEFINED, page_id, 0, CommandInterface::DEVICE_COMMAND);
}

KivonDeviceCommunication::UID_COMMAND_PACKET
KivonDeviceCommunication::SetPsuShutdownLegacyCommand(unsigned long uid, unsigned long sender_id, bool shutdown)
{
    KIVON_COMMANDS_BODY body;
    KivonBodyWriter writer(&body, KIVON_SET_PSU_SHUTDOWN_LEGACY_CMD_ID);
    writer.U8(shutdown ? 1 : 0);
    return SendCommand(uid, sender_id, &body, writer.Length(), UNDEFINED, UNDEFINED, 0,
                       CommandInterface::DEVICE_COMMAND);
}

KivonDeviceCommunication::UID_COMMAND_PACKET
KivonDeviceCommunication::RestoreFactorySettingsLegacyCommand(unsigned long uid, unsigned long sender_id)
{
    KIVON_COMMANDS_BODY body;
    KivonBodyWriter writer(&body, KIVON_RESTORE_FACTORY_SETTINGS_LEGACY_CMD_ID);
    return SendCommand(uid, sender_id, &body, writer.Length(), UNDEFINED, UNDEFINED, 0,
                       CommandInterface::DEVICE_COMMAND);
}

KivonDeviceCommunication::UID_COMMAND_PACKET KivonDeviceCommunication::LegacyPresetCommand(unsigned long uid,
                                                                                           unsigned long sender_id,
                                                                                           uint16_t cmd_id,
                                                                                           int preset_id)
{
    CASSERT((preset_id >= 0) && (preset_id <= UINT8_MAX));
    KIVON_COMMANDS_BODY body;
    KivonBodyWriter writer(&body, cmd_id);
    writer.U8(static_cast<unsigned long>(preset_id));
    return SendCommand(uid, sender_id, &body, writer.Length(), UNDEFINED, UNDEFINED, 0,
                       CommandInterface::DEVICE_COMMAND);
}

KivonDeviceCommunication::UID_COMMAND_PACKET
KivonDeviceCommunication::RecallAdvancedPresetLegacyCommand(unsigned long uid, unsigned long sender_id, int preset_id)
{
    return LegacyPresetCommand(uid, sender_id, KIVON_RECALL_ADVANCED_PRESET_LEGACY_CMD_ID, preset_id);
}

KivonDeviceCommunication::UID_COMMAND_PACKET
KivonDeviceCommunication::StoreAdvancedPresetLegacyCommand(unsigned long uid, unsigned long sender_id, int preset_id,
                                                           const QString* name, const QDateTime* date_time)
{
    CASSERT((preset_id >= 0) && (preset_id <= UINT8_MAX));
    CASSERT(date_time != NULL);
    KIVON_COMMANDS_BODY body;
    KivonBodyWriter writer(&body, KIVON_STORE_ADVANCED_PRESET_LEGACY_CMD_ID);
    writer.U8(static_cast<unsigned long>(preset_id));
    PutLatin1Field(writer, name, PRESET_NAME_FIELD);
    const QDateTime when = date_time != NULL ? *date_time : QDateTime();
    const QDate date = when.date();
    const QTime time = when.time();
    writer.U8(static_cast<unsigned long>(time.second())).U8(static_cast<unsigned long>(time.minute()));
    writer.U8(static_cast<unsigned long>(time.hour())).U8(static_cast<unsigned long>(date.day()));
    writer.U8(static_cast<unsigned long>(date.month())).U8(static_cast<unsigned long>(date.year()));
    return SendCommand(uid, sender_id, &body, writer.Length(), UNDEFINED, UNDEFINED, 0,
                       CommandInterface::DEVICE_COMMAND);
}

KivonDeviceCommunication::UID_COMMAND_PACKET
KivonDeviceCommunication::GetAdvancedPresetLegacyCommand(unsigned long uid, unsigned long sender_id, int preset_id)
{
    return LegacyPresetCommand(uid, sender_id, KIVON_GET_ADVANCED_PRESET_LEGACY_CMD_ID, preset_id);
}

KivonDeviceCommunication::UID_COMMAND_PACKET
KivonDeviceCommunication::ClearAdvancedPresetLegacyCommand(unsigned long uid, unsigned long sender_id, int preset_id)
{
    return LegacyPresetCommand(uid, sender_id, KIVON_CLEAR_ADVANCED_PRESET_LEGACY_CMD_ID, preset_id);
}

KivonDeviceCommunication::UID_COMMAND_PACKET KivonDeviceCommunication::LegacyPasswordCommand(unsigned long uid,
                                                                                             unsigned long sender_id,
                                                                                             uint16_t cmd_id,
                                                                                             const QString* password)
{
    CASSERT(password != NULL);
    KIVON_COMMANDS_BODY body;
    KivonBodyWriter writer(&body, cmd_id);
    PutLatin1Field(writer, password, PASSWORD_FIELD);
    return SendCommand(uid, sender_id, &body, writer.Length(), UNDEFINED, UNDEFINED, 0,
                       CommandInterface::DEVICE_COMMAND);
}

KivonDeviceCommunication::UID_COMMAND_PACKET
KivonDeviceCommunication::LockProcessorLegacyCommand(unsigned long uid, unsigned long sender_id,
                                                     const QString* password)
{
    return LegacyPasswordCommand(uid, sender_id, KIVON_LOCK_PROCESSOR_LEGACY_CMD_ID, password);
}

KivonDeviceCommunication::UID_COMMAND_PACKET
KivonDeviceCommunication::UnlockProcessorLegacyCommand(unsigned long uid, unsigned long sender_id,
                                                       const QString* password)
{
    return LegacyPasswordCommand(uid, sender_id, KIVON_UNLOCK_PROCESSOR_LEGACY_CMD_ID, password);
}

// ---- replies

KivonDeviceCommunication::RESULT
KivonDeviceCommunication::SetMuteLegacyResponse(const ResponseInterface::RESPONSE* response, unsigned long length,
                                                unsigned long* packet_unique_id)
{
    return BareLegacyAckResponse(response, length, KIVON_SET_MUTE_LEGACY_CMD_ID, packet_unique_id);
}

KivonDeviceCommunication::RESULT
KivonDeviceCommunication::SetPresetLegacyResponse(const ResponseInterface::RESPONSE* response, unsigned long length,
                                                  unsigned long* packet_unique_id)
{
    return BareLegacyAckResponse(response, length, KIVON_SET_PRESET_LEGACY_CMD_ID, packet_unique_id);
}

KivonDeviceCommunication::RESULT
KivonDeviceCommunication::SetSwitchLegacyResponse(const ResponseInterface::RESPONSE* response, unsigned long length,
                                                  unsigned long* packet_unique_id)
{
    CASSERT(response != NULL);
    CASSERT(packet_unique_id != NULL);
    KivonReplyCheck reply(response, length, KIVON_SET_SWITCH_LEGACY_CMD_ID);
    if (!reply.Header(KivonReplyCheck::MUST_BE_UNDEFINED, KivonReplyCheck::MUST_BE_UNDEFINED, nullptr, nullptr,
                      packet_unique_id))
        return reply.Result();
    // Some devices add two bytes to the acknowledgement; they carry nothing the application uses.
    if (length != 38 && !reply.Length(40))
        return reply.Result();
    if (!reply.ResponseId())
        return reply.Result();
    return SUCCESS;
}

KivonDeviceCommunication::RESULT
KivonDeviceCommunication::UserEqSetFilterLegacyResponse(const ResponseInterface::RESPONSE* response,
                                                        unsigned long length, unsigned long* packet_unique_id)
{
    return BareLegacyAckResponse(response, length, KIVON_USER_EQ_SET_FILTER_LEGACY_CMD_ID, packet_unique_id);
}

KivonDeviceCommunication::RESULT
KivonDeviceCommunication::SetGainDelayLegacyResponse(const ResponseInterface::RESPONSE* response, unsigned long length,
                                                     int* bank_id, int* block_id, unsigned long* packet_unique_id)
{
    CASSERT(response != NULL);
    CASSERT(block_id != NULL);
    CASSERT(packet_unique_id != NULL);
    KivonReplyCheck reply(response, length, KIVON_SET_GAIN_DELAY_LEGACY_CMD_ID);
    if (!reply.BankAndBlock(bank_id, block_id, 38, packet_unique_id))
        return reply.Result();
    return SUCCESS;
}

KivonDeviceCommunication::RESULT
KivonDeviceCommunication::GetGainDelayCrcLegacyResponse(const ResponseInterface::RESPONSE* response,
                                                        unsigned long length, unsigned short* crc,
                                                        unsigned long* packet_unique_id)
{
    return WholeDeviceCrcResponse(response, length, KIVON_GET_GAIN_DELAY_CRC_LEGACY_CMD_ID, crc, packet_unique_id);
}

KivonDeviceCommunication::RESULT
KivonDeviceCommunication::UserEqSaveLegacyResponse(const ResponseInterface::RESPONSE* response, unsigned long length,
                                                   int* id, unsigned long* packet_unique_id)
{
    CASSERT(response != NULL);
    CASSERT(id != NULL);
    CASSERT(packet_unique_id != NULL);
    KivonReplyCheck reply(response, length, KIVON_USER_EQ_SAVE_LEGACY_CMD_ID);
    if (!reply.Header(KivonReplyCheck::MUST_BE_UNDEFINED, KivonReplyCheck::MUST_BE_DEFINED, nullptr, id,
                      packet_unique_id) ||
        !reply.Length(38) || !reply.ResponseId())
        return reply.Result();
    return SUCCESS;
}

KivonDeviceCommunication::RESULT
KivonDeviceCommunication::UserEqGetCrcLegacyResponse(const ResponseInterface::RESPONSE* response, unsigned long length,
                                                     unsigned short* crc, unsigned long* packet_unique_id)
{
    return WholeDeviceCrcResponse(response, length, KIVON_USER_EQ_GET_CRC_LEGACY_CMD_ID, crc, packet_unique_id);
}

KivonDeviceCommunication::RESULT
KivonDeviceCommunication::Set8BiquadLegacyResponse(const ResponseInterface::RESPONSE* response, unsigned long length,
                                                   int* bank_id, int* block_id, unsigned long* packet_unique_id)
{
    CASSERT(response != NULL);
    CASSERT(packet_unique_id != NULL);
    KivonReplyCheck reply(response, length, KIVON_SET_8_BIQUAD_LEGACY_CMD_ID);
    if (!reply.BankAndBlock(bank_id, block_id, 38, packet_unique_id))
        return reply.Result();
    return SUCCESS;
}

KivonDeviceCommunication::RESULT
KivonDeviceCommunication::Get8BiquadCrcLegacyResponse(const ResponseInterface::RESPONSE* response, unsigned long length,
                                                      int* bank_id, int* block_id, unsigned short* crc,
                                                      unsigned long* packet_unique_id)
{
    CASSERT(response != NULL);
    CASSERT(crc != NULL);
    CASSERT(packet_unique_id != NULL);
    KivonReplyCheck reply(response, length, KIVON_GET_8_BIQUAD_CRC_LEGACY_CMD_ID);
    if (!reply.BankAndBlock(bank_id, block_id, 40, packet_unique_id))
        return reply.Result();
    if (crc != NULL)
        *crc = reply.U16BE(2);
    return SUCCESS;
}

KivonDeviceCommunication::RESULT
KivonDeviceCommunication::GetAdvancedCapabilityResponse(const ResponseInterface::RESPONSE* response,
                                                        unsigned long length, int* page_id, unsigned char* data,
                                                        unsigned long data_size, unsigned long* packet_unique_id)
{
    CASSERT(response != NULL);
    CASSERT(page_id != NULL);
    CASSERT(data != NULL);
    CASSERT(data_size == (sizeof(uint8_t) * KIVON_ADVANCED_CAPABILITY_PAGE_SIZE));
    CASSERT(packet_unique_id != NULL);
    KivonReplyCheck reply(response, length, KIVON_GET_ADVANCED_CAPABILITY_CMD_ID);
    if (!reply.Header(KivonReplyCheck::MUST_BE_UNDEFINED, KivonReplyCheck::MUST_BE_DEFINED, nullptr, page_id,
                      packet_unique_id) ||
        !reply.Length(43) || !reply.ResponseId() || !reply.EchoedPage(2))
        return reply.Result();
    if (page_id != NULL)
        *page_id = reply.U8(2);
    if (data != NULL)
        std::memcpy(data, reply.Bytes(3), qMin(data_size, KIVON_ADVANCED_CAPABILITY_PAGE_SIZE));
    return SUCCESS;
}

KivonDeviceCommunication::RESULT
KivonDeviceCommunication::SetPsuShutdownLegacyResponse(const ResponseInterface::RESPONSE* response,
                                                       unsigned long length, unsigned long* packet_unique_id)
{
    return BareLegacyAckResponse(response, length, KIVON_SET_PSU_SHUTDOWN_LEGACY_CMD_ID, packet_unique_id);
}

KivonDeviceCommunication::RESULT
KivonDeviceCommunication::RestoreFactorySettingsLegacyResponse(const ResponseInterface::RESPONSE* response,
                                                               unsigned long length, unsigned long* packet_unique_id)
{
    return BareLegacyAckResponse(response, length, KIVON_RESTORE_FACTORY_SETTINGS_LEGACY_CMD_ID, packet_unique_id);
}

KivonDeviceCommunication::RESULT
KivonDeviceCommunication::RecallAdvancedPresetLegacyResponse(const ResponseInterface::RESPONSE* response,
                                                             unsigned long length, unsigned long* packet_unique_id)
{
    return BareLegacyAckResponse(response, length, KIVON_RECALL_ADVANCED_PRESET_LEGACY_CMD_ID, packet_unique_id);
}

KivonDeviceCommunication::RESULT
KivonDeviceCommunication::StoreAdvancedPresetLegacyResponse(const ResponseInterface::RESPONSE* response,
                                                            unsigned long length, unsigned long* packet_unique_id)
{
    return BareLegacyAckResponse(response, length, KIVON_STORE_ADVANCED_PRESET_LEGACY_CMD_ID, packet_unique_id);
}

KivonDeviceCommunication::RESULT KivonDeviceCommunication::GetAdvancedPresetLegacyResponse(
    const ResponseInterface::RESPONSE* response, unsigned long length, unsigned long* packet_unique_id, int* preset_id,
    QString* preset_name, QDateTime* preset_date_time, bool* preset_used)
{
    CASSERT(response != NULL);
    CASSERT(packet_unique_id != NULL);
    CASSERT(preset_id != NULL);
    CASSERT(preset_name != NULL);
    CASSERT(preset_date_time != NULL);
    CASSERT(preset_used != NULL);
    KivonReplyCheck reply(response, length, KIVON_GET_ADVANCED_PRESET_LEGACY_CMD_ID);
    if (!reply.Bare(62, packet_unique_id))
        return reply.Result();
    if (preset_id != NULL)
        *preset_id = reply.U8(2);
    if (preset_used != NULL)
        *preset_used = reply.U8(3) != 0;
    if (preset_name != NULL)
        *preset_name = reply.Text(4, PRESET_NAME_FIELD);
    if (preset_date_time != NULL)
    {
        const QDate date(FullYear(reply.U8(25)), reply.U8(24), reply.U8(23));
        const QTime time(reply.U8(22), reply.U8(21), reply.U8(20), 0);
        *preset_date_time = QDateTime(date, time, Qt::UTC);
    }
    return SUCCESS;
}

KivonDeviceCommunication::RESULT
KivonDeviceCommunication::ClearAdvancedPresetLegacyResponse(const ResponseInterface::RESPONSE* response,
                                                            unsigned long length, unsigned long* packet_unique_id)
{
    return BareLegacyAckResponse(response, length, KIVON_CLEAR_ADVANCED_PRESET_LEGACY_CMD_ID, packet_unique_id);
}

KivonDeviceCommunication::RESULT
KivonDeviceCommunication::LockProcessorLegacyResponse(const ResponseInterface::RESPONSE* response, unsigned long length,
                                                      unsigned long* packet_unique_id)
{
    return BareLegacyAckResponse(response, length, KIVON_LOCK_PROCESSOR_LEGACY_CMD_ID, packet_unique_id);
}

KivonDeviceCommunication::RESULT
KivonDeviceCommunication::UnlockProcessorLegacyResponse(const ResponseInterface::RESPONSE* response,
                                                        unsigned long length, unsigned long* packet_unique_id)
{
    return BareLegacyAckResponse(response, length, KIVON_UNLOCK_PROCESSOR_LEGACY_CMD_ID, packet_unique_id);
}
