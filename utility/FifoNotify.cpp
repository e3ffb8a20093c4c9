#include "utility/FifoNotify.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define FIFO_CPU_RELAX() _mm_pause()
#else
#define FIFO_CPU_RELAX() std::atomic_signal_fence(std::memory_order_seq_cst)
#endif

namespace
{
// A wake-up usually follows within microseconds on a busy link: watching the flag that long
// saves the sleep and the wake-up system calls of both sides.
constexpr int SPIN_BEFORE_SLEEP = 128;
}

bool FifoNotify::WaitNotify(const FifoDeadline& deadline, std::unique_lock<std::mutex>* released_lock)
{
    if (deadline.NoWait())
        return false;

    for (int spin = 0; spin < SPIN_BEFORE_SLEEP && !_Notify_Pending.load(std::memory_order_relaxed); ++spin)
        FIFO_CPU_RELAX();
    // Taking the pending wake-up acquires what its sender published.
    if (_Notify_Pending.load(std::memory_order_relaxed) && _Notify_Pending.exchange(false, std::memory_order_seq_cst))
        return true;
    if (deadline.Passed())
        return false;

    if (released_lock)
        released_lock->unlock();
    bool woken = true;
    {
        std::unique_lock<std::mutex> lock(_Notify_Mutex);
        _Waiters.fetch_add(1, std::memory_order_seq_cst);
        auto pending = [this] { return _Notify_Pending.load(std::memory_order_seq_cst); };
        if (deadline.Infinite())
            _Notify_Condition.wait(lock, pending);
        else
            woken = _Notify_Condition.wait_until(lock, deadline.At(), pending);
        _Waiters.fetch_sub(1, std::memory_order_seq_cst);
    }
    // The notify mutex is let go before the pop lock is taken again: a second popper holding
    // the pop lock may be on its way in here.
    if (released_lock)
        released_lock->lock();
    return woken;
}
