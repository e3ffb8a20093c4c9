#pragma once

#include "kivon/KivonCommandsBody.h"

#include <cstdint>
#include <cstring>

// Fills a command body field by field behind its id; bytes not written stay 0.
class KivonBodyWriter
{
public:
    KivonBodyWriter(KIVON_COMMANDS_BODY* body, uint16_t cmd_id) : _Body(body)
    {
        std::memset(body, 0, sizeof(*body));
        body->cmd_id = cmd_id;
    }

    KivonBodyWriter& U8(unsigned long value)
    {
        Put(static_cast<uint8_t>(value & 0xFFu));
        return *this;
    }
    KivonBodyWriter& U16(unsigned long value)
    {
        Put(static_cast<uint8_t>(value & 0xFFu));
        Put(static_cast<uint8_t>((value >> 8) & 0xFFu));
        return *this;
    }
    KivonBodyWriter& U16BE(unsigned long value)
    {
        Put(static_cast<uint8_t>((value >> 8) & 0xFFu));
        Put(static_cast<uint8_t>(value & 0xFFu));
        return *this;
    }
    KivonBodyWriter& U32(unsigned long value)
    {
        for (int shift = 0; shift < 32; shift += 8)
            Put(static_cast<uint8_t>((value >> shift) & 0xFFu));
        return *this;
    }
    // Real values travel as IEEE-754 single precision, little-endian.
    KivonBodyWriter& F32(double value)
    {
        const float f = static_cast<float>(value);
        uint32_t bits;
        std::memcpy(&bits, &f, sizeof(bits));
        return U32(bits);
    }
    KivonBodyWriter& Bytes(const void* data, unsigned long length)
    {
        if (length > Room())
            length = Room();
        if (data != nullptr && length > 0)
            std::memcpy(_Body->data + _Offset, data, length);
        _Offset += length;
        return *this;
    }
    KivonBodyWriter& Zeros(unsigned long length)
    {
        _Offset += length > Room() ? Room() : length;
        return *this;
    }

    KIVON_COMMANDS_BODY* Body() const { return _Body; }
    // Body length, the id included.
    unsigned long Length() const { return sizeof(_Body->cmd_id) + _Offset; }

private:
    unsigned long Room() const { return sizeof(_Body->data) - _Offset; }
    void Put(uint8_t byte)
    {
        if (_Offset < sizeof(_Body->data))
            _Body->data[_Offset++] = byte;
    }

    KIVON_COMMANDS_BODY* _Body;
    unsigned long _Offset = 0;
};
