#include "utility/Queue.h"

#include "common/utils/DbgAssert.h"
#include "utility/FifoRing.h"

#include <algorithm>
#include <cstdint>

using FifoRing::TakeIf;
using FifoRing::Wrap;

namespace
{
// Two length bytes precede every record's data.
constexpr unsigned long HEADER = 2;
}

Queue::~Queue() = default;

void Queue::Initialize(unsigned long size, unsigned int options)
{
    Initialize(size, size, options, boost::function<void()>());
}

void Queue::Initialize(unsigned long min_size, unsigned long max_size, unsigned int options)
{
    Initialize(min_size, max_size, options, boost::function<void()>());
}

void Queue::Initialize(unsigned long min_size, unsigned long max_size, unsigned int options,
                       boost::function<void()> callback)
{
    CASSERT(_Init == false);
    if (_Init)
        return;
    CASSERT(min_size <= max_size);
    if (min_size > max_size)
        min_size = max_size;
    _Options.Set(options);
    CASSERT(!(_Options.bit.multi_threading && _Options.bit.flush_no_multi_threading));

    _Min_Size = min_size;
    _Max_Size = max_size;
    _Current_Size = min_size;
    _Callback = std::move(callback);
    QUEUE* first = GetNewQueue(min_size);
    UsePushQueue(first);
    UsePopQueue(first);
    if (_Options.bit.multi_threading)
    {
        _Push_Mutex = std::make_unique<std::mutex>();
        _Pop_Mutex = std::make_unique<std::mutex>();
        CASSERT(_Push_Mutex != NULL);
        CASSERT(_Pop_Mutex != NULL);
    }
    if (min_size != max_size)
    {
        _Dynamic_Alloc_Mutex = std::make_unique<std::mutex>();
        CASSERT(_Dynamic_Alloc_Mutex != NULL);
    }
    _Init = true;
    _Notify.Clear();
}

Queue::QUEUE* Queue::GetNewQueue(unsigned long capacity)
{
    auto queue = std::make_shared<QUEUE>();
    CASSERT(queue != NULL);
    queue->size = capacity + 1;
    queue->buffer = std::shared_ptr<unsigned char[]>(new unsigned char[queue->size]);
    CASSERT(queue->buffer.get() != NULL);
    _Queue_List.push_back(queue);
    _Chunk_Count.store(_Queue_List.size(), std::memory_order_release);
    return queue.get();
}

Queue::QUEUE* Queue::GetNextQueue()
{
    if (_Queue_List.size() > 1)
    {
        QUEUE* oldest = _Queue_List.front().get();
        // Once a newer chunk exists the push side never writes to the oldest again.
        if (oldest->read_index.load(std::memory_order_relaxed) == oldest->write_index.load(std::memory_order_acquire))
        {
            _Queue_List.pop_front();
            _Chunk_Count.store(_Queue_List.size(), std::memory_order_release);
        }
    }
    return _Queue_List.front().get();
}

void Queue::UsePushQueue(QUEUE* queue)
{
    _Push_Queue = queue;
    _Push_Buffer = queue->buffer.get();
    _Push_Side_Read_Index = queue->read_index.load(std::memory_order_acquire);
}

void Queue::UsePopQueue(QUEUE* queue)
{
    _Pop_Queue = queue;
    _Pop_Buffer = queue->buffer.get();
    _Pop_Side_Write_Index = queue->write_index.load(std::memory_order_acquire);
}

void Queue::Flush()
{
    CASSERT(_Init == true);
    if (!_Init)
        return;
    CASSERT(_Options.bit.multi_threading || _Options.bit.flush_no_multi_threading);
    auto push_lock = TakeIf(_Push_Mutex);
    auto pop_lock = TakeIf(_Pop_Mutex);
    auto alloc_lock = TakeIf(_Dynamic_Alloc_Mutex);
    _Queue_List.clear();
    _Current_Size = _Min_Size;
    QUEUE* first = GetNewQueue(_Min_Size);
    UsePushQueue(first);
    UsePopQueue(first);
}

bool Queue::PushByte(unsigned char byte)
{
    return Push(&byte, 1);
}

bool Queue::PushData(const void* data, unsigned long data_length)
{
    return Push(data, data_length);
}

unsigned long Queue::PushQueueLength()
{
    CASSERT(_Init == true);
    if (!_Init)
        return 0;
    const unsigned long size = _Push_Queue->size;
    return (size + _Push_Queue->write_index.load(std::memory_order_relaxed) -
            _Push_Queue->read_index.load(std::memory_order_acquire)) %
           size;
}

unsigned long Queue::PopQueueLength()
{
    CASSERT(_Init == true);
    if (!_Init)
        return 0;
    const unsigned long size = _Pop_Queue->size;
    return (size + _Pop_Queue->write_index.load(std::memory_order_acquire) -
            _Pop_Queue->read_index.load(std::memory_order_relaxed)) %
           size;
}

bool Queue::Push(const void* data, unsigned long data_length)
{
    CASSERT(_Init == true);
    if (!_Init)
        return false;
    CASSERT(data != NULL);
    CASSERT(data_length <= UINT16_MAX);
    CASSERT(data_length <= _Max_Size);
    // An empty record could not be told from "nothing came"; callers never need one.
    if (data == NULL || data_length == 0 || data_length > UINT16_MAX || data_length > _Max_Size)
        return false;

    auto push_lock = TakeIf(_Push_Mutex);
    QUEUE* queue = _Push_Queue;
    unsigned long size = queue->size;
    unsigned long write = queue->write_index.load(std::memory_order_relaxed);
    const unsigned long needed = data_length + HEADER;
    // Fits when the length bytes and the data fit into the free positions.
    if (!(needed < size - Wrap(size + write - _Push_Side_Read_Index, size)))
    {
        _Push_Side_Read_Index = queue->read_index.load(std::memory_order_acquire);
        if (!(needed < size - Wrap(size + write - _Push_Side_Read_Index, size)))
        {
            if (!IsGrowing())
            {
                if (_Options.bit.assert_on_full)
                    CASSERT_FALSE();
                return false;
            }
            unsigned long capacity;
            if (2 * _Current_Size > _Max_Size + 3)
                capacity = _Max_Size + 3;
            else
                capacity = std::max(2 * _Current_Size, data_length + 3);
            _Current_Size = capacity;
            {
                std::lock_guard<std::mutex> alloc_lock(*_Dynamic_Alloc_Mutex);
                queue = GetNewQueue(capacity);
            }
            UsePushQueue(queue);
            size = queue->size;
            write = 0;
        }
    }

    unsigned char* buffer = _Push_Buffer;
    buffer[write] = static_cast<unsigned char>(data_length & 0xFF);
    buffer[Wrap(write + 1, size)] = static_cast<unsigned char>(data_length >> 8);
    FifoRing::CopyIn(buffer, size, Wrap(write + HEADER, size), static_cast<const unsigned char*>(data), data_length);
    queue->write_index.store(Wrap(write + needed, size), std::memory_order_release);

    _Notify.SendNotify();
    if (_Callback)
        _Callback();
    return true;
}

unsigned long Queue::PopSideUsed()
{
    QUEUE* queue = _Pop_Queue;
    const unsigned long size = queue->size;
    const unsigned long read = queue->read_index.load(std::memory_order_relaxed);
    unsigned long used = Wrap(size + _Pop_Side_Write_Index - read, size);
    if (used == 0)
    {
        _Pop_Side_Write_Index = queue->write_index.load(std::memory_order_acquire);
        used = Wrap(size + _Pop_Side_Write_Index - read, size);
    }
    return used;
}

// Length of the oldest record, moving to the next chunk when the oldest is drained; 0 when
// no record is there. Called by the pop side (under its lock when there is one).
unsigned long Queue::PeekRecord()
{
    unsigned long used = PopSideUsed();
    while (used == 0 && IsGrowing() && _Chunk_Count.load(std::memory_order_acquire) > 1)
    {
        QUEUE* next;
        {
            std::lock_guard<std::mutex> alloc_lock(*_Dynamic_Alloc_Mutex);
            next = GetNextQueue();
        }
        if (next == _Pop_Queue)
            break;
        UsePopQueue(next);
        used = PopSideUsed();
    }
    // A record is published whole, so a non-empty chunk holds at least one complete record.
    if (used < HEADER + 1)
        return 0;
    const unsigned long size = _Pop_Queue->size;
    const unsigned long read = _Pop_Queue->read_index.load(std::memory_order_relaxed);
    return static_cast<unsigned long>(_Pop_Buffer[read]) |
           (static_cast<unsigned long>(_Pop_Buffer[Wrap(read + 1, size)]) << 8);
}

// Copies the oldest record (when data is given) and moves past it.
void Queue::TakeRecord(unsigned long length, unsigned char* data)
{
    QUEUE* queue = _Pop_Queue;
    const unsigned long size = queue->size;
    const unsigned long read = queue->read_index.load(std::memory_order_relaxed);
    if (data)
        FifoRing::CopyOut(_Pop_Buffer, size, Wrap(read + HEADER, size), data, length);
    queue->read_index.store(Wrap(read + HEADER + length, size), std::memory_order_release);
}

// Waits, until one deadline for the whole call, for a record; returns its length or 0.
unsigned long Queue::WaitRecord(long timeout, std::unique_lock<std::mutex>& pop_lock)
{
    return _Notify.WaitFor(FifoDeadline(timeout), pop_lock, [this] { return PeekRecord(); });
}

unsigned long Queue::Pop(void* data, unsigned long data_max_size, long timeout)
{
    CASSERT(_Init == true);
    if (!_Init)
        return 0;
    CASSERT(data != NULL);
    if (data == NULL)
        return 0;
    auto pop_lock = TakeIf(_Pop_Mutex);
    const unsigned long data_length = WaitRecord(timeout, pop_lock);
    if (data_length == 0)
        return 0;
    CASSERT(data_length <= data_max_size);
    if (data_length > data_max_size)
    {
        // Dropped, so the records behind it still come out.
        TakeRecord(data_length, nullptr);
        return 0;
    }
    TakeRecord(data_length, static_cast<unsigned char*>(data));
    return data_length;
}

unsigned long Queue::Pop(void* data, unsigned long data_max_size)
{
    return Pop(data, data_max_size, -1);
}

unsigned long Queue::Length(long timeout)
{
    CASSERT(_Init == true);
    if (!_Init)
        return 0;
    auto pop_lock = TakeIf(_Pop_Mutex);
    return WaitRecord(timeout, pop_lock);
}

unsigned long Queue::Length()
{
    return Length(0);
}

// The length check and the pop are one step under the pop lock, so with several poppers a
// record of another length is never taken by mistake.
bool Queue::PopExact(unsigned char* data, unsigned long data_length, long timeout)
{
    CASSERT(_Init == true);
    if (!_Init)
        return false;
    CASSERT(data != NULL);
    if (data == NULL)
        return false;
    // No record is empty or longer than the maximum: such a pop could never succeed.
    if (data_length == 0 || data_length > _Max_Size)
        return false;
    auto pop_lock = TakeIf(_Pop_Mutex);
    if (WaitRecord(timeout, pop_lock) != data_length)
        return false;
    TakeRecord(data_length, data);
    return true;
}

bool Queue::PopByte(unsigned char* byte)
{
    return PopExact(byte, 1, 0);
}

bool Queue::PopData(void* data, unsigned long data_length)
{
    return PopExact(static_cast<unsigned char*>(data), data_length, 0);
}

bool Queue::PopByte(unsigned char* byte, long timeout)
{
    return PopExact(byte, 1, timeout);
}

bool Queue::PopData(void* data, unsigned long data_length, long timeout)
{
    return PopExact(static_cast<unsigned char*>(data), data_length, timeout);
}

bool Queue::WaitNotify(long timeout)
{
    return _Notify.WaitNotify(FifoDeadline(timeout));
}

void Queue::SendNotify()
{
    _Notify.SendNotify();
}
