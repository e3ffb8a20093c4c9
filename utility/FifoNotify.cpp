#include "utility/FifoNotify.h"

bool FifoNotify::WaitNotify(const FifoDeadline& deadline, std::unique_lock<std::mutex>* released_lock)
{
    if (deadline.NoWait())
        return false;

    std::unique_lock<std::mutex> lock(_Notify_Mutex);
    if (_Notify_Pending.load(std::memory_order_seq_cst))
    {
        _Notify_Pending.store(false, std::memory_order_seq_cst);
        lock.unlock();
        // Pairs with the fence of SendNotify: either the caller's next look at the data sees
        // what the sender published, or the sender saw no pending wake-up and sends one.
        std::atomic_thread_fence(std::memory_order_seq_cst);
        return true;
    }
    if (deadline.Passed())
        return false;

    if (released_lock)
        released_lock->unlock();
    _Waiters.fetch_add(1, std::memory_order_seq_cst);
    auto pending = [this] { return _Notify_Pending.load(std::memory_order_seq_cst); };
    bool woken = true;
    if (deadline.Infinite())
        _Notify_Condition.wait(lock, pending);
    else
        woken = _Notify_Condition.wait_until(lock, deadline.At(), pending);
    _Waiters.fetch_sub(1, std::memory_order_seq_cst);
    // The notify mutex is let go before the pop lock is taken again: a second popper holding the
    // pop lock may be on its way into this function.
    lock.unlock();
    if (released_lock)
        released_lock->lock();
    return woken;
}
