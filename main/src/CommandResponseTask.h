#pragma once

#include "kivon/ResponseInterface.h"
#include "main/src/TaskWakeUp.h"
#include "main/src/TaskWorker.h"

#include <QObject>

#include <cstddef>
#include <mutex>
#include <vector>

// The task that hands the links' responses to the event loop. The links install WakeUpTask as
// the wake-up of their response queues; the task's worker sleeps in WaitActivity until one of
// them has queued something, then empties every response queue, one link after the other.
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

    // The response queues a pass empties, in this order: USB control, Ethernet control,
    // USB-serial, Dante control (a link not present is left out). Any thread.
    void SetResponseSources(const std::vector<ResponseInterface*>& sources);

    // A new worker (after stopping the running one).
    void Start();
    void Stop();
    bool IsRunning() const;
    void SetStopLimit(long limit_ms);

    // The record types of the signal, for queued connections; idempotent.
    static void RegisterMetaTypes();

signals:
    // One per response, in the order popped, on the worker thread.
    void ResponseChanged(ResponseInterface::RESPONSE response, size_t response_length);

private:
    CCommandResponseTask();
    ~CCommandResponseTask() override;

    void Run();
    void DrainPass();

    CTaskWakeUp _Wake_Up;
    std::mutex _Sources_Mutex;
    std::vector<ResponseInterface*> _Sources;
    CTaskWorker _Worker;
};
