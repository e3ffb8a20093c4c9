// Per-channel processing of the legacy processors: the raw form the device runs and the
// descriptor form it only stores and gives back.
#include "kivon/KivonDeviceCommunication.h"

#include "kivon/KivonBodyWriter.h"
#include "kivon/KivonReplyCheck.h"

#include "common/utils/DbgAssert.h"

#include <cstddef>
#include <cstring>

namespace
{
constexpr unsigned long EQ_BANK_SIZE = sizeof(KIVON_RAW_BIQUAD) * KIVON_12EQ_LEGACY_FILTERS_NUMBER;
constexpr unsigned long EQ_DESCRIPTOR_SIZE =
    sizeof(KIVON_12EQ_LEGACY_FILTER_DESCRIPTOR) * KIVON_12EQ_LEGACY_FILTERS_NUMBER;
constexpr unsigned long XOVER_BANK_SIZE = sizeof(KIVON_RAW_BIQUAD) * KIVON_XOVER_LEGACY_FILTERS_PER_BANK;
constexpr unsigned long XOVER_DESCRIPTOR_SIZE =
    sizeof(KIVON_XOVER_FILTER_LEGACY_DESCRIPTOR) * KIVON_XOVER_LEGACY_FILTERS_NUMBER;

#define CHECK_CHANNEL(channel_id) CASSERT((channel_id >= 0) && (channel_id <= INT16_MAX))
}

KivonDeviceCommunication::UID_COMMAND_PACKET KivonDeviceCommunication::Set12EqFilterLegacyCommand(
    unsigned long uid, unsigned long sender_id, int channel_id, float gain, unsigned int delay,
    const KIVON_RAW_BIQUAD* biquad_bank, unsigned long biquad_bank_size)
{
    CASSERT(biquad_bank != NULL);
    CASSERT(biquad_bank_size == (sizeof(KIVON_RAW_BIQUAD) * KIVON_12EQ_LEGACY_FILTERS_NUMBER));
    CHECK_CHANNEL(channel_id);
    if (biquad_bank == NULL || biquad_bank_size != EQ_BANK_SIZE)
        return RefuseCommand();
    KIVON_COMMANDS_BODY body;
    KivonBodyWriter writer(&body, KIVON_SET_12EQ_FILTER_LEGACY_CMD_ID);
    writer.U16(static_cast<unsigned long>(channel_id)).F32(gain).U32(delay).Bytes(biquad_bank, EQ_BANK_SIZE);
    return SendCommand(uid, sender_id, &body, writer.Length(), UNDEFINED, UNDEFINED, 0,
                       CommandInterface::DEVICE_COMMAND);
}

KivonDeviceCommunication::UID_COMMAND_PACKET KivonDeviceCommunication::Set12EqFilterDescriptorLegacyCommand(
    unsigned long uid, unsigned long sender_id, int channel_id, short gain, unsigned short delay, bool polarity,
    const KIVON_12EQ_LEGACY_FILTER_DESCRIPTOR* descriptor, unsigned long descriptor_size)
{
    CASSERT(descriptor != NULL);
    CASSERT(descriptor_size == (sizeof(KIVON_12EQ_LEGACY_FILTER_DESCRIPTOR) * KIVON_12EQ_LEGACY_FILTERS_NUMBER));
    CHECK_CHANNEL(channel_id);
    if (descriptor == NULL || descriptor_size != EQ_DESCRIPTOR_SIZE)
        return RefuseCommand();
    KIVON_COMMANDS_BODY body;
    KivonBodyWriter writer(&body, KIVON_SET_12EQ_FILTER_DESCRIPTOR_LEGACY_CMD_ID);
    writer.U16(static_cast<unsigned long>(channel_id)).U16(static_cast<uint16_t>(gain)).U16(delay);
    writer.U16(polarity ? 1 : 0).Bytes(descriptor, EQ_DESCRIPTOR_SIZE);
    return SendCommand(uid, sender_id, &body, writer.Length(), UNDEFINED, UNDEFINED, 0,
                       CommandInterface::DEVICE_COMMAND);
}

KivonDeviceCommunication::UID_COMMAND_PACKET KivonDeviceCommunication::LegacyChannelGetCommand(unsigned long uid,
                                                                                               unsigned long sender_id,
                                                                                               uint16_t cmd_id,
                                                                                               int channel_id)
{
    CHECK_CHANNEL(channel_id);
    KIVON_COMMANDS_BODY body;
    KivonBodyWriter writer(&body, cmd_id);
    writer.U16(static_cast<unsigned long>(channel_id));
    return SendCommand(uid, sender_id, &body, writer.Length(), UNDEFINED, UNDEFINED, 0,
                       CommandInterface::DEVICE_COMMAND);
}

KivonDeviceCommunication::UID_COMMAND_PACKET
KivonDeviceCommunication::Get12EqFilterDescriptorLegacyCommand(unsigned long uid, unsigned long sender_id,
                                                               int channel_id)
{
    return LegacyChannelGetCommand(uid, sender_id, KIVON_GET_12EQ_FILTER_DESCRIPTOR_LEGACY_CMD_ID, channel_id);
}

KivonDeviceCommunication::UID_COMMAND_PACKET
KivonDeviceCommunication::SetXoverFilterLegacyCommand(unsigned long uid, unsigned long sender_id, int channel_id,
                                                      const KIVON_RAW_BIQUAD* biquad_bank,
                                                      unsigned long biquad_bank_size)
{
    CASSERT(biquad_bank != NULL);
    CASSERT(biquad_bank_size == (sizeof(KIVON_RAW_BIQUAD) * KIVON_XOVER_LEGACY_FILTERS_PER_BANK));
    CHECK_CHANNEL(channel_id);
    if (biquad_bank == NULL || biquad_bank_size != XOVER_BANK_SIZE)
        return RefuseCommand();
    KIVON_COMMANDS_BODY body;
    KivonBodyWriter writer(&body, KIVON_SET_XOVER_FILTER_LEGACY_CMD_ID);
    writer.U16(static_cast<unsigned long>(channel_id)).Bytes(biquad_bank, XOVER_BANK_SIZE);
    return SendCommand(uid, sender_id, &body, writer.Length(), UNDEFINED, UNDEFINED, 0,
                       CommandInterface::DEVICE_COMMAND);
}

KivonDeviceCommunication::UID_COMMAND_PACKET KivonDeviceCommunication::SetXoverFilterDescriptorLegacyCommand(
    unsigned long uid, unsigned long sender_id, int channel_id, const KIVON_XOVER_FILTER_LEGACY_DESCRIPTOR* descriptor,
    unsigned long descriptor_size)
{
    CASSERT(descriptor != NULL);
    CASSERT(descriptor_size == (sizeof(KIVON_XOVER_FILTER_LEGACY_DESCRIPTOR) * KIVON_XOVER_LEGACY_FILTERS_NUMBER));
    CHECK_CHANNEL(channel_id);
    if (descriptor == NULL || descriptor_size != XOVER_DESCRIPTOR_SIZE)
        return RefuseCommand();
    KIVON_COMMANDS_BODY body;
    KivonBodyWriter writer(&body, KIVON_SET_XOVER_FILTER_DESCRIPTOR_LEGACY_CMD_ID);
    writer.U16(static_cast<unsigned long>(channel_id)).Bytes(descriptor, XOVER_DESCRIPTOR_SIZE);
    return SendCommand(uid, sender_id, &body, writer.Length(), UNDEFINED, UNDEFINED, 0,
                       CommandInterface::DEVICE_COMMAND);
}

KivonDeviceCommunication::UID_COMMAND_PACKET
KivonDeviceCommunication::GetXoverFilterDescriptorLegacyCommand(unsigned long uid, unsigned long sender_id,
                                                                int channel_id)
{
    return LegacyChannelGetCommand(uid, sender_id, KIVON_GET_XOVER_FILTER_DESCRIPTOR_LEGACY_CMD_ID, channel_id);
}

KivonDeviceCommunication::UID_COMMAND_PACKET KivonDeviceCommunication::SetDynamicRangeCompressionLegacyCommand(
    unsigned long uid, unsigned long sender_id, int channel_id,
    const KIVON_RAW_DYNAMIC_RANGE_COMPRESSION* dynamic_range_compression_bank)
{
    CASSERT(dynamic_range_compression_bank != NULL);
    CHECK_CHANNEL(channel_id);
    if (dynamic_range_compression_bank == NULL)
        return RefuseCommand();
    KIVON_COMMANDS_BODY body;
    KivonBodyWriter writer(&body, KIVON_SET_DYNAMIC_RANGE_COMPRESSION_LEGACY_CMD_ID);
    writer.U16(static_cast<unsigned long>(channel_id));
    writer.Bytes(dynamic_range_compression_bank, sizeof(KIVON_RAW_DYNAMIC_RANGE_COMPRESSION));
    return SendCommand(uid, sender_id, &body, writer.Length(), UNDEFINED, UNDEFINED, 0,
                       CommandInterface::DEVICE_COMMAND);
}

KivonDeviceCommunication::UID_COMMAND_PACKET
KivonDeviceCommunication::SetDynamicRangeCompressionDescriptorLegacyCommand(
    unsigned long uid, unsigned long sender_id, int channel_id,
    const KIVON_DYNAMIC_RANGE_COMPRESSION_LEGACY_DESCRIPTOR* descriptor)
{
    CASSERT(descriptor != NULL);
    CHECK_CHANNEL(channel_id);
    if (descriptor == NULL)
        return RefuseCommand();
    KIVON_COMMANDS_BODY body;
    KivonBodyWriter writer(&body, KIVON_SET_DYNAMIC_RANGE_COMPRESSION_DESCRIPTOR_LEGACY_CMD_ID);
    writer.U16(static_cast<unsigned long>(channel_id));
    writer.Bytes(descriptor, sizeof(KIVON_DYNAMIC_RANGE_COMPRESSION_LEGACY_DESCRIPTOR));
    return SendCommand(uid, sender_id, &body, writer.Length(), UNDEFINED, UNDEFINED, 0,
                       CommandInterface::DEVICE_COMMAND);
}

KivonDeviceCommunication::UID_COMMAND_PACKET
KivonDeviceCommunication::GetDynamicRangeCompressionDescriptorLegacyCommand(unsigned long uid, unsigned long sender_id,
                                                                            int channel_id)
{
    return LegacyChannelGetCommand(uid, sender_id, KIVON_GET_DYNAMIC_RANGE_COMPRESSION_DESCRIPTOR_LEGACY_CMD_ID,
                                   channel_id);
}

// ---- replies

KivonDeviceCommunication::RESULT
KivonDeviceCommunication::Set12EqFilterLegacyResponse(const ResponseInterface::RESPONSE* response, unsigned long length,
                                                      unsigned long* packet_unique_id)
{
    return BareLegacyAckResponse(response, length, KIVON_SET_12EQ_FILTER_LEGACY_CMD_ID, packet_unique_id);
}

KivonDeviceCommunication::RESULT
KivonDeviceCommunication::Set12EqFilterDescriptorLegacyResponse(const ResponseInterface::RESPONSE* response,
                                                                unsigned long length, unsigned long* packet_unique_id)
{
    return BareLegacyAckResponse(response, length, KIVON_SET_12EQ_FILTER_DESCRIPTOR_LEGACY_CMD_ID, packet_unique_id);
}

KivonDeviceCommunication::RESULT KivonDeviceCommunication::Get12EqFilterDescriptorLegacyResponse(
    const ResponseInterface::RESPONSE* response, unsigned long length, unsigned long* packet_unique_id, int* channel_id,
    short* gain, unsigned short* delay, bool* polarity, KIVON_12EQ_LEGACY_FILTER_DESCRIPTOR* descriptor,
    unsigned long descriptor_size)
{
    CASSERT(response != NULL);
    CASSERT(packet_unique_id != NULL);
    if (descriptor_size != EQ_DESCRIPTOR_SIZE)
        CASSERT_REPORT(__FILE__, __LINE__, "descriptor_size == sizeof(rsp.descriptor)");
    KivonReplyCheck reply(response, length, KIVON_GET_12EQ_FILTER_DESCRIPTOR_LEGACY_CMD_ID);
    if (!reply.Bare(142, packet_unique_id))
        return reply.Result();
    if (channel_id != NULL)
        *channel_id = reply.U16(2);
    if (gain != NULL)
        *gain = static_cast<short>(reply.U16(4));
    if (delay != NULL)
        *delay = reply.U16(6);
    if (polarity != NULL)
        *polarity = reply.U16(8) != 0;
    if (descriptor != NULL)
        std::memcpy(descriptor, reply.Bytes(10), qMin(descriptor_size, EQ_DESCRIPTOR_SIZE));
    return SUCCESS;
}

KivonDeviceCommunication::RESULT
KivonDeviceCommunication::SetXoverFilterLegacyResponse(const ResponseInterface::RESPONSE* response,
                                                       unsigned long length, unsigned long* packet_unique_id)
{
    return BareLegacyAckResponse(response, length, KIVON_SET_XOVER_FILTER_LEGACY_CMD_ID, packet_unique_id);
}

KivonDeviceCommunication::RESULT
KivonDeviceCommunication::SetXoverFilterDescriptorLegacyResponse(const ResponseInterface::RESPONSE* response,
                                                                 unsigned long length, unsigned long* packet_unique_id)
{
    return BareLegacyAckResponse(response, length, KIVON_SET_XOVER_FILTER_DESCRIPTOR_LEGACY_CMD_ID, packet_unique_id);
}

KivonDeviceCommunication::RESULT KivonDeviceCommunication::GetXoverFilterDescriptorLegacyResponse(
    const ResponseInterface::RESPONSE* response, unsigned long length, unsigned long* packet_unique_id, int* channel_id,
    KIVON_XOVER_FILTER_LEGACY_DESCRIPTOR* descriptor, unsigned long descriptor_size)
{
    CASSERT(response != NULL);
    CASSERT(packet_unique_id != NULL);
    if (descriptor_size != XOVER_DESCRIPTOR_SIZE)
        CASSERT_REPORT(__FILE__, __LINE__, "descriptor_size == sizeof(rsp.descriptor)");
    KivonReplyCheck reply(response, length, KIVON_GET_XOVER_FILTER_DESCRIPTOR_LEGACY_CMD_ID);
    if (!reply.Bare(48, packet_unique_id))
        return reply.Result();
    if (channel_id != NULL)
        *channel_id = reply.U16(2);
    if (descriptor != NULL)
        std::memcpy(descriptor, reply.Bytes(4), qMin(descriptor_size, XOVER_DESCRIPTOR_SIZE));
    return SUCCESS;
}

KivonDeviceCommunication::RESULT KivonDeviceCommunication::SetDynamicRangeCompressionLegacyResponse(
    const ResponseInterface::RESPONSE* response, unsigned long length, unsigned long* packet_unique_id)
{
    return BareLegacyAckResponse(response, length, KIVON_SET_DYNAMIC_RANGE_COMPRESSION_LEGACY_CMD_ID, packet_unique_id);
}

KivonDeviceCommunication::RESULT KivonDeviceCommunication::SetDynamicRangeCompressionDescriptorLegacyResponse(
    const ResponseInterface::RESPONSE* response, unsigned long length, unsigned long* packet_unique_id)
{
    return BareLegacyAckResponse(response, length, KIVON_SET_DYNAMIC_RANGE_COMPRESSION_DESCRIPTOR_LEGACY_CMD_ID,
                                 packet_unique_id);
}

KivonDeviceCommunication::RESULT KivonDeviceCommunication::GetDynamicRangeCompressionDescriptorLegacyResponse(
    const ResponseInterface::RESPONSE* response, unsigned long length, unsigned long* packet_unique_id, int* channel_id,
    KIVON_DYNAMIC_RANGE_COMPRESSION_LEGACY_DESCRIPTOR* descriptor)
{
    CASSERT(response != NULL);
    CASSERT(packet_unique_id != NULL);
    KivonReplyCheck reply(response, length, KIVON_GET_DYNAMIC_RANGE_COMPRESSION_DESCRIPTOR_LEGACY_CMD_ID);
    if (!reply.Bare(56, packet_unique_id))
        return reply.Result();
    if (channel_id != NULL)
        *channel_id = reply.U16(2);
    if (descriptor != NULL)
        std::memcpy(descriptor, reply.Bytes(4), sizeof(*descriptor));
    return SUCCESS;
}
