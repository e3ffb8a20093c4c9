#pragma once

#include <functional>

class QObject;

// Runs a function on the thread of a context object (the event loop) and waits for its result.
// The wait is bounded and ends at once when the waiting boost thread is interrupted; a function
// that has not started by then is abandoned and never runs, so a worker handing something to the
// event loop cannot deadlock against an event loop that is stopping that worker.
class KivonBlockingHandOff
{
public:
    // True with the function's result in *result when it ran; false when the wait ended first.
    // On the context's own thread the function runs at once. An interruption of the waiting
    // boost thread is passed on (after a function already running has finished).
    static bool Invoke(QObject* context, const std::function<bool()>& function, long timeout_ms, bool* result);
};
