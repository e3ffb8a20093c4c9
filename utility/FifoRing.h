#pragma once

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>

// Ring-buffer steps shared by the byte FIFO and the record queue.
namespace FifoRing
{
// index + step for index < size and step <= size, without a division.
inline unsigned long Wrap(unsigned long value, unsigned long size)
{
    return value >= size ? value - size : value;
}

// Takes an optional lock; the guard releases it only if it was taken.
inline std::unique_lock<std::mutex> TakeIf(const std::unique_ptr<std::mutex>& mutex)
{
    return mutex ? std::unique_lock<std::mutex>(*mutex) : std::unique_lock<std::mutex>();
}

// Copies length bytes into the ring of `size` bytes from position start, going on at its
// beginning when the end is reached.
inline void CopyIn(unsigned char* ring, unsigned long size, unsigned long start, const unsigned char* data,
                   unsigned long length)
{
    const unsigned long first = std::min(length, size - start);
    std::memcpy(ring + start, data, first);
    if (first < length)
        std::memcpy(ring, data + first, length - first);
}

// Copies length bytes out of the ring from position start, the same way.
inline void CopyOut(const unsigned char* ring, unsigned long size, unsigned long start, unsigned char* data,
                    unsigned long length)
{
    const unsigned long first = std::min(length, size - start);
    std::memcpy(data, ring + start, first);
    if (first < length)
        std::memcpy(data + first, ring, length - first);
}
}
