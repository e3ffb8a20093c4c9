#pragma once

#include "utility/FifoBase.h"
#include "utility/FifoNotify.h"

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>

// Queue of whole records (1 to 65,535 bytes each), popped in push order and never in part.
// Records are kept as length-prefixed runs (two length bytes, low byte first) in ring-buffer
// chunks. Initialised with min_size == max_size the queue is fixed and refuses what does not
// fit; otherwise a push that does not fit adds a bigger chunk, so the total is unbounded while
// max_size bounds one record and one chunk.
//
// Without OPTION_MULTI_THREADING one thread pushes and one pops; with it, any number of each.
// The push side works on the newest chunk and the pop side on the oldest.
class Queue : public FifoBase
{
public:
    struct QUEUE
    {
        alignas(64) std::atomic<unsigned long> read_index{0};
        alignas(64) std::atomic<unsigned long> write_index{0};
        alignas(64) std::shared_ptr<unsigned char[]> buffer;
        unsigned long size = 0; // chunk capacity + 1: one position always stays free
    };

    Queue() = default;

    void Initialize(unsigned long size, unsigned int options) override;
    void Initialize(unsigned long min_size, unsigned long max_size, unsigned int options) override;
    void Initialize(unsigned long min_size, unsigned long max_size, unsigned int options,
                    boost::function<void()> callback) override;
    void Flush() override;
    bool PushByte(unsigned char byte) override;
    bool PushData(const void* data, unsigned long data_length) override;
    // True only when the oldest record is one byte (or data_length bytes) long and was taken;
    // a record of another length stays queued. Without a time-out they do not wait.
    bool PopByte(unsigned char* byte) override;
    bool PopData(void* data, unsigned long data_length) override;
    bool PopByte(unsigned char* byte, long timeout) override;
    bool PopData(void* data, unsigned long data_length, long timeout) override;
    // Length of the oldest record, which stays queued; 0 when none (came within the time-out).
    unsigned long Length() override;
    unsigned long Length(long timeout) override;
    ~Queue() override;

    bool Push(const void* data, unsigned long data_length);
    // Takes the oldest record and returns its length; 0 when none came within the time-out.
    unsigned long Pop(void* data, unsigned long data_max_size, long timeout);
    unsigned long Pop(void* data, unsigned long data_max_size);

    // Bytes used in the push chunk (push side) and in the pop chunk (pop side).
    unsigned long PushQueueLength();
    unsigned long PopQueueLength();

    bool WaitNotify(long timeout);
    void SendNotify();

    unsigned long ChunkCount() const { return _Chunk_Count.load(); }

private:
    QUEUE* GetNewQueue(unsigned long capacity);
    QUEUE* GetNextQueue();
    bool IsGrowing() const { return _Dynamic_Alloc_Mutex != nullptr; }
    void UsePushQueue(QUEUE* queue);
    void UsePopQueue(QUEUE* queue);
    unsigned long PopSideUsed();
    unsigned long PeekRecord();
    void TakeRecord(unsigned long length, unsigned char* data);
    unsigned long WaitRecord(long timeout, std::unique_lock<std::mutex>& pop_lock);
    bool PopExact(unsigned char* data, unsigned long data_length, long timeout);

    std::deque<std::shared_ptr<QUEUE>> _Queue_List;
    bool _Init = false;
    unsigned long _Current_Size = 0;
    unsigned long _Min_Size = 0;
    unsigned long _Max_Size = 0;
    FIFO_OPTIONS _Options;
    FifoNotify _Notify;
    std::unique_ptr<std::mutex> _Push_Mutex;
    std::unique_ptr<std::mutex> _Pop_Mutex;
    std::unique_ptr<std::mutex> _Dynamic_Alloc_Mutex; // present only on a growing queue
    std::atomic<unsigned long> _Chunk_Count{0};

    // Push side: the newest chunk, its array and its last seen read index.
    alignas(64) QUEUE* _Push_Queue = nullptr;
    unsigned char* _Push_Buffer = nullptr;
    unsigned long _Push_Side_Read_Index = 0;

    // Pop side: the oldest chunk, its array and its last seen write index.
    alignas(64) QUEUE* _Pop_Queue = nullptr;
    unsigned char* _Pop_Buffer = nullptr;
    unsigned long _Pop_Side_Write_Index = 0;
};
