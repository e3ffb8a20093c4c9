#pragma once

#include "main/src/TaskWakeUp.h"

#include <QObject>

// The task that hands the Dante devices' data records to the event loop. The Dante control link
// calls WakeUpTask when it queues a device-state record; the task's worker sleeps in
// WaitActivity until then.
class DanteDeviceDataTask : public QObject
{
    Q_OBJECT

public:
    static DanteDeviceDataTask* GetInstance();

    // Callable from any thread; never blocks on the worker.
    void WakeUpTask();

    // The worker's wait step: returns at once when a wake-up is pending, else waits for one.
    // An interruption point, so stopping the worker ends it.
    void WaitActivity();
    // Bounded form: true when a wake-up was consumed within timeout_ms.
    bool WaitActivity(long timeout_ms);

private:
    DanteDeviceDataTask() = default;
    ~DanteDeviceDataTask() override = default;

    CTaskWakeUp _Wake_Up;
};
