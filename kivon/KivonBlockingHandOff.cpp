#include "kivon/KivonBlockingHandOff.h"

#include <QMetaObject>
#include <QObject>
#include <QThread>

#include <boost/thread/condition_variable.hpp>
#include <boost/thread/mutex.hpp>
#include <boost/thread/thread.hpp>

#include <memory>

namespace
{
struct HAND_OFF
{
    enum STATE
    {
        PENDING,
        RUNNING,
        DONE,
        ABANDONED
    };

    boost::mutex mutex;
    boost::condition_variable done;
    STATE state = PENDING;
    bool result = false;
};

// A function already running is waited for: it runs on the event loop, which is not waiting for
// this thread while it runs it.
void WaitUntilDone(HAND_OFF& hand_off, boost::unique_lock<boost::mutex>& lock)
{
    boost::this_thread::disable_interruption no_interruption;
    while (hand_off.state == HAND_OFF::RUNNING)
        hand_off.done.wait(lock);
}
}

bool KivonBlockingHandOff::Invoke(QObject* context, const std::function<bool()>& function, long timeout_ms,
                                  bool* result)
{
    if (context == nullptr || !function)
        return false;
    if (QThread::currentThread() == context->thread())
    {
        const bool value = function();
        if (result != nullptr)
            *result = value;
        return true;
    }

    auto hand_off = std::make_shared<HAND_OFF>();
    const bool queued = QMetaObject::invokeMethod(
        context,
        [hand_off, function]
        {
            {
                boost::lock_guard<boost::mutex> lock(hand_off->mutex);
                if (hand_off->state != HAND_OFF::PENDING)
                    return; // the caller has given up
                hand_off->state = HAND_OFF::RUNNING;
            }
            bool value = false;
            try
            {
                value = function();
            }
            catch (...)
            {
                value = false;
            }
            boost::lock_guard<boost::mutex> lock(hand_off->mutex);
            hand_off->result = value;
            hand_off->state = HAND_OFF::DONE;
            hand_off->done.notify_all();
        },
        Qt::QueuedConnection);
    if (!queued)
        return false;

    boost::unique_lock<boost::mutex> lock(hand_off->mutex);
    const boost::chrono::steady_clock::time_point deadline =
        boost::chrono::steady_clock::now() + boost::chrono::milliseconds(timeout_ms < 0 ? 0 : timeout_ms);
    try
    {
        while (hand_off->state != HAND_OFF::DONE)
        {
            if (hand_off->state == HAND_OFF::PENDING && boost::chrono::steady_clock::now() >= deadline)
            {
                hand_off->state = HAND_OFF::ABANDONED;
                return false;
            }
            if (hand_off->state == HAND_OFF::RUNNING)
                WaitUntilDone(*hand_off, lock);
            else
                hand_off->done.wait_until(lock, deadline);
        }
    }
    catch (const boost::thread_interrupted&)
    {
        if (hand_off->state == HAND_OFF::PENDING)
            hand_off->state = HAND_OFF::ABANDONED;
        else
            WaitUntilDone(*hand_off, lock);
        throw;
    }
    if (result != nullptr)
        *result = hand_off->result;
    return true;
}
