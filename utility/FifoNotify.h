#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

// The end of one wait, fixed when a call starts: later wake-ups never extend it.
class FifoDeadline
{
public:
    explicit FifoDeadline(long timeout_ms)
        : _No_Wait(timeout_ms == 0), _Infinite(timeout_ms < 0),
          _At(timeout_ms > 0 ? std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms)
                             : std::chrono::steady_clock::time_point())
    {
    }

    bool NoWait() const { return _No_Wait; }
    bool Infinite() const { return _Infinite; }
    bool Passed() const { return _No_Wait || (!_Infinite && std::chrono::steady_clock::now() >= _At); }
    std::chrono::steady_clock::time_point At() const { return _At; }

private:
    bool _No_Wait;
    bool _Infinite;
    std::chrono::steady_clock::time_point _At;
};

// Wake-up between the pushing and the popping side of a FIFO or queue. A wake-up sent while
// nobody waits stays pending, so the next wait returns at once: none is ever lost. A woken
// waiter leaves the wake-up pending; callers always look at the data again after a wait.
class FifoNotify
{
public:
    // Marks a wake-up and wakes one waiter. Called after the data it announces is published.
    void SendNotify()
    {
        // A wake-up already pending with nobody asleep needs nothing more. The fence orders the
        // data published before this call against the two reads (see WaitNotify).
        std::atomic_thread_fence(std::memory_order_seq_cst);
        if (_Waiters.load(std::memory_order_relaxed) == 0 && _Notify_Pending.load(std::memory_order_relaxed))
            return;
        bool wake = false;
        {
            std::lock_guard<std::mutex> lock(_Notify_Mutex);
            _Notify_Pending.store(true, std::memory_order_seq_cst);
            wake = _Waiters.load(std::memory_order_relaxed) != 0;
        }
        if (wake)
            _Notify_Condition.notify_one();
    }

    // Waits for a wake-up until the deadline. A pending wake-up is consumed and returns true at
    // once. released_lock (the caller's pop lock, when it has one) is released while waiting and
    // taken again afterwards, after the notify mutex is let go.
    bool WaitNotify(const FifoDeadline& deadline, std::unique_lock<std::mutex>* released_lock = nullptr);

    // Drops a pending wake-up (a new buffer only).
    void Clear() { _Notify_Pending.store(false); }

private:
    std::mutex _Notify_Mutex;
    std::condition_variable _Notify_Condition;
    std::atomic<bool> _Notify_Pending{false};
    std::atomic<unsigned int> _Waiters{0};
};
