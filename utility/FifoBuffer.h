#pragma once

#include "utility/FifoBase.h"
#include "utility/FifoNotify.h"

#include <atomic>
#include <memory>
#include <mutex>

// Bounded ring buffer of bytes between a pushing and a popping side. Blocks are pushed and
// popped whole, never in part. Without OPTION_MULTI_THREADING one thread pushes and one pops;
// with it, any number of each (pushes serialised by one lock, pops by another).
class FifoBuffer : public FifoBase
{
public:
    struct FIFO_BUFFER
    {
        // Each index is written by one side only; they sit on separate cache lines so the two
        // sides do not slow each other down.
        alignas(64) std::atomic<unsigned long> read_index{0};
        alignas(64) std::atomic<unsigned long> write_index{0};
        alignas(64) std::unique_ptr<unsigned char[]> buffer;
        unsigned long size = 0; // capacity + 1: one position always stays free
    };

    FifoBuffer() = default;

    void Initialize(unsigned long size, unsigned int options) override;
    void Initialize(unsigned long min_size, unsigned long max_size, unsigned int options) override;
    void Initialize(unsigned long min_size, unsigned long max_size, unsigned int options,
                    boost::function<void()> callback) override;
    void Flush() override;
    bool PushByte(unsigned char byte) override;
    bool PushData(const void* data, unsigned long data_length) override;
    bool PopByte(unsigned char* byte) override;
    bool PopData(void* data, unsigned long data_length) override;
    bool PopByte(unsigned char* byte, long timeout) override;
    bool PopData(void* data, unsigned long data_length, long timeout) override;
    unsigned long Length() override;
    unsigned long Length(long timeout) override;
    ~FifoBuffer() override;

    bool WaitNotify(long timeout);
    void SendNotify();

    unsigned long Capacity() const { return _Fifo_Buffer ? _Fifo_Buffer->size - 1 : 0; }

private:
    bool Push(const unsigned char* data, unsigned long length);
    bool Pop(unsigned char* data, unsigned long length, long timeout);
    bool TryPop(unsigned char* data, unsigned long length);
    unsigned long Held() const;

    bool _Init = false;
    FIFO_OPTIONS _Options;
    std::unique_ptr<FIFO_BUFFER> _Fifo_Buffer;
    unsigned char* _Buffer = nullptr; // start of the byte array, kept for speed
    std::unique_ptr<std::mutex> _Push_Mutex;
    std::unique_ptr<std::mutex> _Pop_Mutex;
    FifoNotify _Notify;

    // Each side's last view of the other side's index, so the common case reads no shared line.
    alignas(64) unsigned long _Push_Side_Read_Index = 0;
    alignas(64) unsigned long _Pop_Side_Write_Index = 0;
};
