#pragma once

#include <boost/chrono.hpp>
#include <boost/thread/condition_variable.hpp>
#include <boost/thread/mutex.hpp>

// A thread's wake-up: a flag with its mutex and condition. A raise while nobody waits is kept
// for the next wait, and several raises before it count as one. Waiting is an interruption
// point of the waiting boost thread.
class KivonDanteActivity
{
public:
    void Raise()
    {
        boost::lock_guard<boost::mutex> lock(_Mutex);
        _Flag = true;
        _Condition.notify_all();
    }

    void Wait()
    {
        boost::unique_lock<boost::mutex> lock(_Mutex);
        while (!_Flag)
            _Condition.wait(lock);
        _Flag = false;
    }

    // True when raised within timeout_ms (negative: no limit).
    bool Wait(long timeout_ms)
    {
        if (timeout_ms < 0)
        {
            Wait();
            return true;
        }
        boost::unique_lock<boost::mutex> lock(_Mutex);
        const boost::chrono::steady_clock::time_point end =
            boost::chrono::steady_clock::now() + boost::chrono::milliseconds(timeout_ms);
        while (!_Flag)
        {
            if (_Condition.wait_until(lock, end) == boost::cv_status::timeout)
                break;
        }
        const bool raised = _Flag;
        _Flag = false;
        return raised;
    }

private:
    boost::mutex _Mutex;
    boost::condition_variable _Condition;
    bool _Flag = false;
};
