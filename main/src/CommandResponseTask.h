#pragma once

#include "main/src/TaskWakeUp.h"

#include <QObject>

// The task that hands the links' responses to the event loop. The links install WakeUpTask as
// the wake-up of their response queues; the task's worker sleeps in WaitActivity until one of
// them has queued something.
class CCommandResponseTask : public QObject
{
    Q_OBJECT

public:
    static CCommandResponseTask* GetInstance();

    // Callable from any thread; never blocks on the worker.
    void WakeUpTask();

    // The worker's wait step: returns at once when a wake-up is pending, else waits for one.
    // An interruption point, so stopping the worker ends it.
    void WaitActivity();
    // Bounded form: true when a wake-up was consumed within timeout_ms.
    bool WaitActivity(long timeout_ms);

private:
    CCommandResponseTask() = default;
    ~CCommandResponseTask() override = default;

    CTaskWakeUp _Wake_Up;
};
