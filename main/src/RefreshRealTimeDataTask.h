#pragma once

#include "main/src/RealTimeDataProvider.h"
#include "main/src/TaskWorker.h"

#include <QObject>

#include <boost/function.hpp>

#include <atomic>
#include <cstdint>
#include <mutex>

// The 30 ms cycle that has every communicating device item take over its device's latest
// status, then lets the logical groups update. The item list is taken once when the worker
// starts: a change of the item set is bracketed by a stop and a start.
class CRefreshRealTimeDataTask : public QObject
{
    Q_OBJECT

public:
    // The clock and the sleep of the cycle; tests bring their own.
    struct TIMING
    {
        long period_ms = 30;
        boost::function<int64_t()> now_ns;       // a steady clock
        boost::function<void(long ms)> sleep_ms; // not interrupted by a stop
    };

    static CRefreshRealTimeDataTask* GetInstance();
    static TIMING DefaultTiming();

    // The sleep after a cycle that took elapsed_ns: the rest of the period in whole
    // milliseconds, or a full period once the cycle took a period and one millisecond or more.
    static long SleepAfterCycle(int64_t elapsed_ns, long period_ms);

    // Taken by the next worker. Any thread.
    void SetRealTimeDataProvider(CRealTimeDataProvider* provider);
    void SetTiming(const TIMING& timing);

    void Start();
    void Stop();
    bool IsRunning() const;
    void SetStopLimit(long limit_ms);

private:
    CRefreshRealTimeDataTask();
    ~CRefreshRealTimeDataTask() override;

    void Run(CRealTimeDataProvider* provider, TIMING timing);

    std::atomic<CRealTimeDataProvider*> _Provider{nullptr};
    std::mutex _Timing_Mutex;
    TIMING _Timing;
    CTaskWorker _Worker;
};
