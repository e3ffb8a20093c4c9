#pragma once

// Qt 5 binary JSON documents built byte by byte, for shapes QJsonDocument cannot build or
// would not survive (tens of thousands of levels, containers sharing storage). Little-endian:
// "qbjs", version 1, then containers of {size, length << 1 | is_object, table offset}, content,
// and a table of value words (type in bits 0-2, 4 = array; latin-1 key in bit 4; the offset
// of the value's storage from its container in bits 5-31).

#include <QByteArray>

#include <cstdint>
#include <vector>

namespace vktest
{
inline void PutWord(QByteArray& bytes, uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        bytes.append(char((value >> shift) & 0xFF));
}

constexpr uint32_t ARRAY_VALUE_AT_12 = 4u | (12u << 5);

// depth arrays, each holding the next one as its copies values (all pointing at one storage),
// the innermost empty. With one copy: [[[...]]]; with two, a walk that follows every value
// visits 2^depth arrays.
inline QByteArray ChainedArrays(int depth, uint32_t copies)
{
    std::vector<uint32_t> size(depth);
    size[depth - 1] = 12;
    for (int k = depth - 2; k >= 0; --k)
        size[k] = 12 + 4 * copies + size[k + 1];
    QByteArray bytes;
    bytes.reserve(int(size[0]));
    for (int k = 0; k + 1 < depth; ++k)
    {
        PutWord(bytes, size[k]);
        PutWord(bytes, copies << 1);
        PutWord(bytes, 12 + size[k + 1]);
    }
    // An empty container, as Qt writes it: no table, table offset 0.
    PutWord(bytes, 12);
    PutWord(bytes, 0);
    PutWord(bytes, 0);
    for (int k = depth - 2; k >= 0; --k)
    {
        for (uint32_t copy = 0; copy < copies; ++copy)
            PutWord(bytes, ARRAY_VALUE_AT_12);
    }
    return bytes;
}

inline QByteArray NestedArrays(int depth)
{
    return ChainedArrays(depth, 1);
}

// The document {"buffer": array}, array being a container as built above.
inline QByteArray BufferDocument(const QByteArray& array)
{
    const uint32_t content = 24 + uint32_t(array.size());
    QByteArray bytes("qbjs");
    PutWord(bytes, 1);
    PutWord(bytes, content + 4);
    PutWord(bytes, (1u << 1) | 1u);
    PutWord(bytes, content);
    // The entry: its value, then the key as a latin-1 string (16-bit length, padded to 4).
    PutWord(bytes, 4u | (1u << 4) | (24u << 5));
    bytes.append(char(6));
    bytes.append(char(0));
    bytes.append("buffer");
    bytes.append(array);
    PutWord(bytes, 12);
    return bytes;
}
}
