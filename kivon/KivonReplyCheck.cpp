#include "kivon/KivonReplyCheck.h"

#include "QsLogging/QsLog.h"
#include "common/utils/DbgAssert.h"

#include <cstring>

namespace
{
constexpr unsigned long HEADER_LENGTH = sizeof(ResponseInterface::RESPONSE_HEADER);

QString CommandText(uint16_t cmd_id)
{
    return QString::asprintf("0x%04X", static_cast<unsigned>(cmd_id));
}
}

KivonReplyCheck::KivonReplyCheck(const ResponseInterface::RESPONSE* response, unsigned long length, uint16_t cmd_id)
    : _Response(response),
      _Payload(response != nullptr ? reinterpret_cast<const uint8_t*>(&response->payload) : nullptr), _Length(length),
      _Cmd_Id(cmd_id)
{
}

bool KivonReplyCheck::Fail(KivonDeviceCommunication::RESULT result, const char* reason)
{
    _Result = result;
    QLOG_WARN() << "reply to command" << CommandText(_Cmd_Id).toLatin1().constData() << reason << "(record length"
                << _Length << ")";
    return false;
}

bool KivonReplyCheck::Header(ID_RULE bank_rule, ID_RULE block_rule, int* bank_out, int* block_out,
                             unsigned long* packet_unique_id)
{
    if (_Response == nullptr)
    {
        _Result = KivonDeviceCommunication::DEVICE_ERROR;
        return false;
    }
    if (_Length < HEADER_LENGTH || _Length > sizeof(ResponseInterface::RESPONSE))
        return Fail(KivonDeviceCommunication::WRONG_LENGTH, "has no complete record");

    const ResponseInterface::RESPONSE_HEADER& header = _Response->header;
    if (bank_out != nullptr)
        *bank_out = header.bank_id;
    if (block_out != nullptr)
        *block_out = header.block_id;
    if (packet_unique_id != nullptr)
        *packet_unique_id = header.packet_unique_id;

    const bool bank_defined = header.bank_id != UNDEFINED;
    const bool block_defined = header.block_id != UNDEFINED;
    if (bank_defined != (bank_rule == MUST_BE_DEFINED))
        return Fail(KivonDeviceCommunication::DEVICE_ERROR, "carries a bank id its command does not use");
    if (block_defined != (block_rule == MUST_BE_DEFINED))
        return Fail(KivonDeviceCommunication::DEVICE_ERROR, "carries a block id its command does not use");

    switch (header.result)
    {
    case KivonDeviceCommunication::SUCCESS: return true;
    case KivonDeviceCommunication::TIMEOUT:
    case KivonDeviceCommunication::DEVICE_ERROR:
        _Result = static_cast<KivonDeviceCommunication::RESULT>(header.result);
        return false;
    default: return Fail(KivonDeviceCommunication::DEVICE_ERROR, "has an unknown result");
    }
}

bool KivonReplyCheck::Bare(unsigned long expected_length, unsigned long* packet_unique_id)
{
    return Header(MUST_BE_UNDEFINED, MUST_BE_UNDEFINED, nullptr, nullptr, packet_unique_id) &&
           Length(expected_length) && ResponseId();
}

bool KivonReplyCheck::BankAndBlock(int* bank_out, int* block_out, unsigned long expected_length,
                                   unsigned long* packet_unique_id)
{
    return Header(MUST_BE_DEFINED, MUST_BE_DEFINED, bank_out, block_out, packet_unique_id) && Length(expected_length) &&
           ResponseId();
}

bool KivonReplyCheck::Block(int* block_out, unsigned long expected_length, bool check_ids,
                            unsigned long* packet_unique_id)
{
    return Header(MUST_BE_UNDEFINED, MUST_BE_DEFINED, nullptr, block_out, packet_unique_id) &&
           Length(expected_length) && (!check_ids || (ResponseId() && EchoedBlockId()));
}

bool KivonReplyCheck::Length(unsigned long expected)
{
    if (_Length != expected)
        return Fail(KivonDeviceCommunication::WRONG_LENGTH, "has the wrong length");
    return true;
}

bool KivonReplyCheck::LengthIn(unsigned long minimum, unsigned long maximum)
{
    if (_Length < minimum || _Length > maximum)
        return Fail(KivonDeviceCommunication::WRONG_LENGTH, "has the wrong length");
    return true;
}

bool KivonReplyCheck::ResponseId()
{
    if (_Response->payload.rsp_id != _Cmd_Id)
        return Fail(KivonDeviceCommunication::DEVICE_ERROR, "carries another response id");
    return true;
}

bool KivonReplyCheck::EchoedBlockId()
{
    if (_Response->header.block_id != static_cast<int32_t>(U16(2)))
        return Fail(KivonDeviceCommunication::DEVICE_ERROR, "echoes another block id");
    return true;
}

bool KivonReplyCheck::EchoedPage(unsigned long offset)
{
    if (_Response->header.block_id != static_cast<int32_t>(U8(offset)))
        return Fail(KivonDeviceCommunication::DEVICE_ERROR, "echoes another page");
    return true;
}

int KivonReplyCheck::HeaderBlockId() const
{
    return _Response->header.block_id;
}

uint8_t KivonReplyCheck::U8(unsigned long offset) const
{
    return _Payload[offset];
}

uint16_t KivonReplyCheck::U16(unsigned long offset) const
{
    return static_cast<uint16_t>(_Payload[offset] | (_Payload[offset + 1] << 8));
}

uint16_t KivonReplyCheck::U16BE(unsigned long offset) const
{
    return static_cast<uint16_t>((_Payload[offset] << 8) | _Payload[offset + 1]);
}

uint32_t KivonReplyCheck::U32(unsigned long offset) const
{
    return static_cast<uint32_t>(_Payload[offset]) | (static_cast<uint32_t>(_Payload[offset + 1]) << 8) |
           (static_cast<uint32_t>(_Payload[offset + 2]) << 16) | (static_cast<uint32_t>(_Payload[offset + 3]) << 24);
}

float KivonReplyCheck::F32(unsigned long offset) const
{
    const uint32_t bits = U32(offset);
    float value;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

const uint8_t* KivonReplyCheck::Bytes(unsigned long offset) const
{
    return _Payload + offset;
}

QString KivonReplyCheck::Text(unsigned long offset, unsigned long field_size) const
{
    const char* text = reinterpret_cast<const char*>(_Payload + offset);
    const void* zero = std::memchr(text, 0, field_size);
    const unsigned long size =
        zero != nullptr ? static_cast<unsigned long>(static_cast<const char*>(zero) - text) : field_size;
    return QString::fromUtf8(text, static_cast<int>(size));
}

QString KivonReplyCheck::Hex(unsigned long offset, unsigned long count, bool reverse) const
{
    static const char digits[] = "0123456789ABCDEF";
    QString text;
    text.reserve(static_cast<int>(count * 2));
    for (unsigned long i = 0; i < count; ++i)
    {
        const uint8_t byte = _Payload[offset + (reverse ? count - 1 - i : i)];
        text.append(QLatin1Char(digits[byte >> 4]));
        text.append(QLatin1Char(digits[byte & 0x0F]));
    }
    return text;
}
