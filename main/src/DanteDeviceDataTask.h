#pragma once

#include "kivon/DanteConMonData.h"
#include "kivon/DanteDeviceDataSource.h"
#include "main/src/TaskWakeUp.h"
#include "main/src/TaskWorker.h"

#include <QObject>

#include <atomic>

// The task that hands the Dante devices' data records to the event loop. The Dante control link
// calls WakeUpTask when it queues a device-state record; the task's worker sleeps in
// WaitActivity until then and empties the link's record queue.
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

    // The Dante control link's record queue; nullptr while there is no Dante link. Any thread.
    void SetDataSource(DanteDeviceDataSource* source);

    void Start();
    void Stop();
    bool IsRunning() const;
    void SetStopLimit(long limit_ms);

    static void RegisterMetaTypes();

signals:
    // One per record, on the worker thread.
    void DanteDeviceDataChanged(DanteConMonData::DANTE_DEVICE_DATA data);

private:
    DanteDeviceDataTask();
    ~DanteDeviceDataTask() override;

    void Run();
    void DrainPass();

    CTaskWakeUp _Wake_Up;
    std::atomic<DanteDeviceDataSource*> _Source{nullptr};
    CTaskWorker _Worker;
};
