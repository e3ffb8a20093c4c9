#pragma once

#include <boost/function.hpp>

// Common interface of the byte FIFO (FifoBuffer) and the record queue (Queue), so a transport
// can keep either one behind the same pointer. Time-outs are milliseconds: 0 does not wait,
// a negative value waits without limit.
class FifoBase
{
public:
    // Bits of the options word given to Initialize.
    static constexpr unsigned int OPTION_MULTI_THREADING = 1;          // internal push and pop locks
    static constexpr unsigned int OPTION_ASSERT_ON_FULL = 2;           // a refused push is also a failed precondition
    static constexpr unsigned int OPTION_FLUSH_NO_MULTI_THREADING = 4; // Flush allowed without internal locks

    virtual void Initialize(unsigned long size, unsigned int options) = 0;
    virtual void Initialize(unsigned long min_size, unsigned long max_size, unsigned int options) = 0;
    virtual void Initialize(unsigned long min_size, unsigned long max_size, unsigned int options,
                            boost::function<void()> callback) = 0;
    virtual void Flush() = 0;
    virtual bool PushByte(unsigned char byte) = 0;
    virtual bool PushData(const void* data, unsigned long data_length) = 0;
    virtual bool PopByte(unsigned char* byte) = 0;
    virtual bool PopData(void* data, unsigned long data_length) = 0;
    virtual bool PopByte(unsigned char* byte, long timeout) = 0;
    virtual bool PopData(void* data, unsigned long data_length, long timeout) = 0;
    virtual unsigned long Length() = 0;
    virtual unsigned long Length(long timeout) = 0;
    // Virtual, so an owner may also delete the concrete buffer through this interface.
    virtual ~FifoBase() = default;

protected:
    FifoBase() = default;
    FifoBase(const FifoBase&) = delete;
    FifoBase& operator=(const FifoBase&) = delete;

    // Run on the pushing thread after every successful push (empty until Initialize sets it).
    boost::function<void()> _Callback;
};

// The options word, read through its bits.
struct FIFO_OPTIONS
{
    struct BITS
    {
        bool multi_threading = false;
        bool assert_on_full = false;
        bool flush_no_multi_threading = false;
    } bit;

    void Set(unsigned int word)
    {
        bit.multi_threading = (word & FifoBase::OPTION_MULTI_THREADING) != 0;
        bit.assert_on_full = (word & FifoBase::OPTION_ASSERT_ON_FULL) != 0;
        bit.flush_no_multi_threading = (word & FifoBase::OPTION_FLUSH_NO_MULTI_THREADING) != 0;
    }
};
