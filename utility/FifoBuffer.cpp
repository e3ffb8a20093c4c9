#include "utility/FifoBuffer.h"

#include "common/utils/DbgAssert.h"

#include <algorithm>
#include <cstring>

namespace
{
// index + step for index < size and step <= size, without a division.
inline unsigned long Wrap(unsigned long value, unsigned long size)
{
    return value >= size ? value - size : value;
}

// Releases an optional lock only if it was taken.
std::unique_lock<std::mutex> TakeIf(const std::unique_ptr<std::mutex>& mutex)
{
    return mutex ? std::unique_lock<std::mutex>(*mutex) : std::unique_lock<std::mutex>();
}
}

FifoBuffer::~FifoBuffer() = default;

void FifoBuffer::Initialize(unsigned long size, unsigned int options)
{
    Initialize(size, size, options, boost::function<void()>());
}

void FifoBuffer::Initialize(unsigned long min_size, unsigned long max_size, unsigned int options)
{
    Initialize(min_size, max_size, options, boost::function<void()>());
}

void FifoBuffer::Initialize(unsigned long min_size, unsigned long max_size, unsigned int options,
                            boost::function<void()> callback)
{
    CASSERT(_Init == false);
    if (_Init)
        return;
    CASSERT(min_size == max_size);
    _Options.Set(options);
    CASSERT(!(_Options.bit.multi_threading && _Options.bit.flush_no_multi_threading));

    _Fifo_Buffer = std::make_unique<FIFO_BUFFER>();
    _Fifo_Buffer->size = max_size + 1;
    _Fifo_Buffer->buffer.reset(new unsigned char[_Fifo_Buffer->size]);
    _Buffer = _Fifo_Buffer->buffer.get();
    _Push_Side_Read_Index = 0;
    _Pop_Side_Write_Index = 0;
    _Callback = std::move(callback);
    if (_Options.bit.multi_threading)
    {
        _Push_Mutex = std::make_unique<std::mutex>();
        _Pop_Mutex = std::make_unique<std::mutex>();
        CASSERT(_Push_Mutex != NULL);
        CASSERT(_Pop_Mutex != NULL);
    }
    _Init = true;
    _Notify.Clear();
}

void FifoBuffer::Flush()
{
    CASSERT(_Init == true);
    if (!_Init)
        return;
    CASSERT(_Options.bit.multi_threading || _Options.bit.flush_no_multi_threading);
    auto push_lock = TakeIf(_Push_Mutex);
    auto pop_lock = TakeIf(_Pop_Mutex);
    _Fifo_Buffer->read_index.store(0, std::memory_order_release);
    _Fifo_Buffer->write_index.store(0, std::memory_order_release);
    _Push_Side_Read_Index = 0;
    _Pop_Side_Write_Index = 0;
}

unsigned long FifoBuffer::Held() const
{
    const unsigned long size = _Fifo_Buffer->size;
    const unsigned long read = _Fifo_Buffer->read_index.load(std::memory_order_acquire);
    const unsigned long write = _Fifo_Buffer->write_index.load(std::memory_order_acquire);
    return Wrap(size + write - read, size);
}

bool FifoBuffer::PushByte(unsigned char byte)
{
    CASSERT(_Init == true);
    if (!_Init)
        return false;
    return Push(&byte, 1);
}

bool FifoBuffer::PushData(const void* data, unsigned long data_length)
{
    CASSERT(_Init == true);
    if (!_Init)
        return false;
    CASSERT(data != NULL);
    if (data == NULL)
        return false;
    CASSERT(data_length < _Fifo_Buffer->size);
    return Push(static_cast<const unsigned char*>(data), data_length);
}

bool FifoBuffer::Push(const unsigned char* data, unsigned long length)
{
    if (length == 0)
        return true;
    auto push_lock = TakeIf(_Push_Mutex);
    FIFO_BUFFER& fifo = *_Fifo_Buffer;
    const unsigned long size = fifo.size;
    const unsigned long write = fifo.write_index.load(std::memory_order_relaxed);
    unsigned long free_bytes = Wrap(size + _Push_Side_Read_Index - write - 1, size);
    if (length > free_bytes)
    {
        _Push_Side_Read_Index = fifo.read_index.load(std::memory_order_acquire);
        free_bytes = Wrap(size + _Push_Side_Read_Index - write - 1, size);
        if (length > free_bytes)
        {
            if (_Options.bit.assert_on_full)
                CASSERT_FALSE();
            return false;
        }
    }
    const unsigned long first = std::min(length, size - write);
    std::memcpy(_Buffer + write, data, first);
    if (first < length)
        std::memcpy(_Buffer, data + first, length - first);
    fifo.write_index.store(Wrap(write + length, size), std::memory_order_release);

    _Notify.SendNotify();
    if (_Callback)
        _Callback();
    return true;
}

bool FifoBuffer::PopByte(unsigned char* byte)
{
    return PopByte(byte, -1);
}

bool FifoBuffer::PopData(void* data, unsigned long data_length)
{
    return PopData(data, data_length, -1);
}

bool FifoBuffer::PopByte(unsigned char* byte, long timeout)
{
    CASSERT(_Init == true);
    if (!_Init)
        return false;
    CASSERT(byte != NULL);
    if (byte == NULL)
        return false;
    return Pop(byte, 1, timeout);
}

bool FifoBuffer::PopData(void* data, unsigned long data_length, long timeout)
{
    CASSERT(_Init == true);
    if (!_Init)
        return false;
    CASSERT(data != NULL);
    if (data == NULL)
        return false;
    return Pop(static_cast<unsigned char*>(data), data_length, timeout);
}

bool FifoBuffer::TryPop(unsigned char* data, unsigned long length)
{
    FIFO_BUFFER& fifo = *_Fifo_Buffer;
    const unsigned long size = fifo.size;
    const unsigned long read = fifo.read_index.load(std::memory_order_relaxed);
    unsigned long held = Wrap(size + _Pop_Side_Write_Index - read, size);
    if (held < length)
    {
        _Pop_Side_Write_Index = fifo.write_index.load(std::memory_order_acquire);
        held = Wrap(size + _Pop_Side_Write_Index - read, size);
        if (held < length)
            return false;
    }
    const unsigned long first = std::min(length, size - read);
    std::memcpy(data, _Buffer + read, first);
    if (first < length)
        std::memcpy(data + first, _Buffer, length - first);
    fifo.read_index.store(Wrap(read + length, size), std::memory_order_release);
    return true;
}

bool FifoBuffer::Pop(unsigned char* data, unsigned long length, long timeout)
{
    // More than the capacity can never be held: waiting for it would only block.
    if (length > _Fifo_Buffer->size - 1)
        return false;
    if (length == 0)
        return true;
    const FifoDeadline deadline(timeout);
    auto pop_lock = TakeIf(_Pop_Mutex);
    for (;;)
    {
        if (TryPop(data, length))
            return true;
        // After a time-out the data is looked at once more: a push may have landed meanwhile.
        if (!_Notify.WaitNotify(deadline, pop_lock.owns_lock() ? &pop_lock : nullptr))
            return TryPop(data, length);
    }
}

unsigned long FifoBuffer::Length()
{
    CASSERT(_Init == true);
    if (!_Init)
        return 0;
    return Held();
}

unsigned long FifoBuffer::Length(long timeout)
{
    CASSERT(_Init == true);
    if (!_Init)
        return 0;
    const FifoDeadline deadline(timeout);
    auto pop_lock = TakeIf(_Pop_Mutex);
    unsigned long held = Held();
    while (held == 0)
    {
        const bool woken = _Notify.WaitNotify(deadline, pop_lock.owns_lock() ? &pop_lock : nullptr);
        held = Held();
        if (!woken)
            break;
    }
    return held;
}

bool FifoBuffer::WaitNotify(long timeout)
{
    return _Notify.WaitNotify(FifoDeadline(timeout));
}

void FifoBuffer::SendNotify()
{
    _Notify.SendNotify();
}
