#include "utility/FifoBuffer.h"

#include "common/utils/DbgAssert.h"
#include "utility/FifoRing.h"

using FifoRing::TakeIf;
using FifoRing::Wrap;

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
    FifoRing::CopyIn(_Buffer, size, write, data, length);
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
    FifoRing::CopyOut(_Buffer, size, read, data, length);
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
    return _Notify.WaitFor(deadline, pop_lock, [&] { return TryPop(data, length); });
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
    return _Notify.WaitFor(deadline, pop_lock, [this] { return Held(); });
}

bool FifoBuffer::WaitNotify(long timeout)
{
    return _Notify.WaitNotify(FifoDeadline(timeout));
}

void FifoBuffer::SendNotify()
{
    _Notify.SendNotify();
}
