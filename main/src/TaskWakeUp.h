#pragma once

#include <boost/thread/condition_variable.hpp>
#include <boost/thread/mutex.hpp>

// The sleep and wake-up of a queue-draining task. Wake-ups that arrive while the task is busy
// leave the flag set, so its next wait returns at once; several wake-ups before a wait make a
// single pass. The flag is tested and the wait entered under one mutex: none is ever lost.
class CTaskWakeUp
{
public:
    CTaskWakeUp() = default;
    CTaskWakeUp(const CTaskWakeUp&) = delete;
    CTaskWakeUp& operator=(const CTaskWakeUp&) = delete;

    // Any thread; only takes the mutex briefly.
    void WakeUp();

    // Waits once for a wake-up unless one is pending, then consumes it. An interruption point
    // of the calling boost thread.
    void Wait();

    // As Wait, for at most timeout_ms milliseconds (negative: no limit). True when a wake-up
    // was consumed, false when the time ran out first.
    bool Wait(long timeout_ms);

private:
    boost::condition_variable_any _Wake_Up_Condition;
    boost::mutex _Wake_Up_Mutex;
    bool _Wake_Up_Flag = false;
};
