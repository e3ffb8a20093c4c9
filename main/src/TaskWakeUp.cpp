#include "main/src/TaskWakeUp.h"

#include <boost/date_time/posix_time/posix_time_duration.hpp>
#include <boost/thread/lock_types.hpp>

#include <chrono>

void CTaskWakeUp::WakeUp()
{
    boost::unique_lock<boost::mutex> lock(_Wake_Up_Mutex);
    _Wake_Up_Flag = true;
    _Wake_Up_Condition.notify_one();
}

void CTaskWakeUp::Wait()
{
    boost::unique_lock<boost::mutex> lock(_Wake_Up_Mutex);
    if (!_Wake_Up_Flag)
        _Wake_Up_Condition.wait(lock);
    _Wake_Up_Flag = false;
}

bool CTaskWakeUp::Wait(long timeout_ms)
{
    boost::unique_lock<boost::mutex> lock(_Wake_Up_Mutex);
    if (timeout_ms < 0)
    {
        while (!_Wake_Up_Flag)
            _Wake_Up_Condition.wait(lock);
    }
    else
    {
        // Relative waits measured against a steady clock: a wall-clock step neither ends nor
        // stretches the wait.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
        while (!_Wake_Up_Flag)
        {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0)
                break;
            _Wake_Up_Condition.timed_wait(lock, boost::posix_time::milliseconds(left.count()));
        }
    }
    const bool woken = _Wake_Up_Flag;
    _Wake_Up_Flag = false;
    return woken;
}
