#include "WordKey.h"

#include <cstdio>
#include <stdexcept>

namespace patchwell
{
int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

WordKey::WordKey(const std::string& text)
{
    if (text.size() != 32)
        throw std::invalid_argument("Length error");
    for (size_t word = 0; word < 4; ++word)
    {
        uint32_t value = 0;
        for (size_t i = word * 8; i < word * 8 + 8; ++i)
        {
            const int digit = HexDigit(text[i]);
            if (digit < 0)
                break;
            value = (value << 4) | static_cast<uint32_t>(digit);
        }
        _Words[word] = value;
    }
}

std::string WordKey::ToString() const
{
    char text[33] = {};
    std::snprintf(text, sizeof(text), "%08X%08X%08X%08X", _Words[0], _Words[1], _Words[2], _Words[3]);
    return std::string(text, 32);
}

std::vector<uint8_t> WordKey::ToArray() const
{
    std::vector<uint8_t> bytes;
    bytes.reserve(16);
    for (uint32_t word : _Words)
    {
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(static_cast<uint8_t>(word >> shift));
    }
    return bytes;
}
}
