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
          _At(timeout_ms > 0 ? std::chrono::steady_clock::now() + std::chrono::milliseconds(Bounded(timeout_ms))
                             : std::chrono::steady_clock::time_point())
    {
    }

    bool NoWait() const { return _No_Wait; }
    bool Infinite() const { return _Infinite; }
    bool Passed() const { return _No_Wait || (!_Infinite && std::chrono::steady_clock::now() >= _At); }
    std::chrono::steady_clock::time_point At() const { return _At; }

private:
    // About 31 years: far enough to mean "no limit" and still inside the clock's range.
    static long Bounded(long timeout_ms) { return timeout_ms < 1000000000000L ? timeout_ms : 1000000000000L; }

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
    // Marks a wake-up and wakes one waiter. Called after the data it announces is published:
    // the exchange releases that data to whoever takes the wake-up, and orders the look at the
    // sleepers after it (a sleeper counts itself before its last look at the flag).
    void SendNotify()
    {
        _Notify_Pending.exchange(true, std::memory_order_seq_cst);
        if (_Waiters.load(std::memory_order_seq_cst) == 0)
            return;
        // Taking the mutex waits until a sleeper that has looked at the flag is really asleep.
        {
            std::lock_guard<std::mutex> lock(_Notify_Mutex);
        }
        _Notify_Condition.notify_one();
    }

    // Waits for a wake-up until the deadline. A pending wake-up is consumed and returns true at
    // once. released_lock (the caller's pop lock, when it has one) is released while waiting and
    // taken again afterwards, after the notify mutex is let go.
    bool WaitNotify(const FifoDeadline& deadline, std::unique_lock<std::mutex>* released_lock = nullptr);

    // Looks with attempt() until it gives something (a non-zero value) or the deadline passes,
    // waiting for a wake-up in between; after a time-out it looks once more, as a push may have
    // landed meanwhile. The pop lock, when taken, is let go while waiting.
    template <class Attempt>
    auto WaitFor(const FifoDeadline& deadline, std::unique_lock<std::mutex>& pop_lock, Attempt attempt)
    {
        for (;;)
        {
            const auto found = attempt();
            if (found)
                return found;
            if (!WaitNotify(deadline, pop_lock.owns_lock() ? &pop_lock : nullptr))
                return attempt();
        }
    }

    // Drops a pending wake-up (a new buffer only).
    void Clear() { _Notify_Pending.store(false); }

private:
    std::mutex _Notify_Mutex;
    std::condition_variable _Notify_Condition;
    std::atomic<bool> _Notify_Pending{false};
    std::atomic<unsigned int> _Waiters{0};
};
