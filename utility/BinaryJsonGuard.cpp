#include "utility/BinaryJsonGuard.h"

#include <cstdint>
#include <vector>

namespace
{
// Layout of a Qt 5 binary JSON document, all integers little-endian:
//   header: "qbjs", version 1 (8 bytes), then the top-level container;
//   container: size, (length << 1 | is_object), table offset (12 bytes), content, then the
//   table of length 32-bit words at the table offset: the values of an array, or for an object
//   the offsets of its entries, each entry starting with its value;
//   value: type in bits 0-2 (4 array, 5 object), for those the offset of the child container
//   from the start of the container holding the value in bits 5-31 (0: no storage).
constexpr uint32_t HEADER_SIZE = 8;
constexpr uint32_t CONTAINER_HEADER_SIZE = 12;
constexpr uint32_t WORD = 4;
constexpr uint32_t TYPE_ARRAY = 4;
constexpr uint32_t TYPE_OBJECT = 5;

uint32_t Word(const QByteArray& bytes, uint64_t at)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData()) + at;
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

// A container being walked: its table and the next entry to look at.
struct FRAME
{
    uint64_t position;
    uint64_t table;
    uint64_t length;
    uint64_t next;
    bool is_object;
};

// Reads a container's header and charges its storage to the budget; false when the header or
// its table lies outside the document or the budget is spent.
bool Open(const QByteArray& bytes, uint64_t end, uint64_t position, bool is_object, uint64_t* budget, FRAME* frame)
{
    if (position + CONTAINER_HEADER_SIZE > end)
        return false;
    const uint64_t length = Word(bytes, position + 4) >> 1;
    const uint64_t table = position + Word(bytes, position + 8);
    const uint64_t cost = CONTAINER_HEADER_SIZE / WORD + length;
    if (table + length * WORD > end || cost > *budget)
        return false;
    *budget -= cost;
    *frame = FRAME{position, table, length, 0, is_object};
    return true;
}
}

CBinaryJsonGuard::CHECK_RESULT CBinaryJsonGuard::Check(const QByteArray& bytes, int max_depth)
{
    const uint64_t available = uint64_t(bytes.size());
    if (available < HEADER_SIZE + CONTAINER_HEADER_SIZE || bytes.left(4) != QByteArray("qbjs") || Word(bytes, 4) != 1)
        return CHECK_MALFORMED;
    // Qt reads no further than the top-level container's size.
    const uint64_t end = HEADER_SIZE + uint64_t(Word(bytes, HEADER_SIZE));
    if (end > available)
        return CHECK_MALFORMED;

    // In a document Qt writes, every container header and every table word has storage of its
    // own, so together they cannot take more words than the document has; more means storage
    // shared between containers, which would also make the walk (and Qt's) exponential.
    uint64_t budget = end / WORD + 1;
    // Depth first, one frame per level: the walk's own memory is bounded by the depth.
    std::vector<FRAME> path(1);
    if (!Open(bytes, end, HEADER_SIZE, (Word(bytes, HEADER_SIZE + 4) & 1) != 0, &budget, &path.back()))
        return CHECK_MALFORMED;
    while (!path.empty())
    {
        FRAME& frame = path.back();
        if (frame.next == frame.length)
        {
            path.pop_back();
            continue;
        }
        uint64_t value_at = frame.table + frame.next * WORD;
        ++frame.next;
        if (frame.is_object)
        {
            value_at = frame.position + Word(bytes, value_at);
            if (value_at + WORD > end)
                return CHECK_MALFORMED;
        }
        const uint32_t value = Word(bytes, value_at);
        const uint32_t type = value & 7u;
        const uint32_t offset = value >> 5;
        if ((type != TYPE_ARRAY && type != TYPE_OBJECT) || offset == 0)
            continue;
        if (int(path.size()) >= max_depth)
            return CHECK_TOO_DEEP;
        FRAME child;
        if (!Open(bytes, end, frame.position + offset, type == TYPE_OBJECT, &budget, &child))
            return CHECK_MALFORMED;
        path.push_back(child);
    }
    return CHECK_OK;
}
