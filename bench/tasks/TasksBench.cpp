// The real-time refresh task's own cost: one cycle over N items whose refresh does next to
// nothing, then the groups, measured on the task's worker thread between two of its sleeps.
// The sleep itself is replaced by a probe, so the figure is the work of a cycle, not its period.
#include "main/src/RefreshRealTimeDataTask.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace
{
class CMinimalItem : public CRealTimeItem
{
public:
    void UpdateRealTimeData() override { benchmark::DoNotOptimize(++_Updates); }

private:
    unsigned long _Updates = 0;
};

class CMinimalGroups : public CRealTimeGroups
{
public:
    void ManageUpdateRealTimeData() override { benchmark::DoNotOptimize(++_Updates); }

private:
    unsigned long _Updates = 0;
};

class CProvider : public CRealTimeDataProvider
{
public:
    explicit CProvider(int count)
    {
        for (int i = 0; i < count; ++i)
            _Items.append(QSharedPointer<CMinimalItem>::create());
    }
    ITEM_LIST GetRealTimeItems() override { return _Items; }
    CRealTimeGroups* GetRealTimeGroups() override { return &_Groups; }

private:
    ITEM_LIST _Items;
    CMinimalGroups _Groups;
};

// Counts the cycles at the task's sleep and times the span of `cycles` of them.
struct CycleProbe
{
    std::mutex mutex;
    std::condition_variable done;
    int seen = 0;
    int cycles = 0;
    std::chrono::steady_clock::time_point first;
    std::chrono::steady_clock::time_point last;

    void Sleep()
    {
        const auto now = std::chrono::steady_clock::now();
        std::lock_guard<std::mutex> lock(mutex);
        if (seen == 0)
            first = now;
        if (++seen == cycles + 1)
        {
            last = now;
            done.notify_all();
        }
    }
};

void BM_RefreshCycle(benchmark::State& state)
{
    constexpr int CYCLES = 1000;
    CProvider provider(static_cast<int>(state.range(0)));
    CycleProbe probe;
    CRefreshRealTimeDataTask* task = CRefreshRealTimeDataTask::GetInstance();
    CRefreshRealTimeDataTask::TIMING timing = CRefreshRealTimeDataTask::DefaultTiming();
    timing.sleep_ms = [&probe](long) { probe.Sleep(); };
    task->SetTiming(timing);
    task->SetRealTimeDataProvider(&provider);

    for (auto _ : state)
    {
        {
            std::lock_guard<std::mutex> lock(probe.mutex);
            probe.seen = 0;
            probe.cycles = CYCLES;
        }
        task->Start();
        bool complete = false;
        {
            std::unique_lock<std::mutex> lock(probe.mutex);
            complete = probe.done.wait_for(lock, std::chrono::seconds(10), [&] { return probe.seen > CYCLES; });
        }
        task->Stop();
        if (!complete)
        {
            state.SkipWithError("the refresh task did not cycle");
            break;
        }
        const std::chrono::duration<double> span = probe.last - probe.first;
        state.SetIterationTime(span.count() / CYCLES);
    }
    task->SetRealTimeDataProvider(nullptr);
    task->SetTiming(CRefreshRealTimeDataTask::DefaultTiming());
    state.counters["items"] = static_cast<double>(state.range(0));
}
// Each iteration runs a worker for a thousand cycles: a fixed count keeps the run short, as the
// measured time per cycle is far below the time an iteration takes.
BENCHMARK(BM_RefreshCycle)->Arg(0)->Arg(100)->Arg(1000)->UseManualTime()->Iterations(20)->Unit(benchmark::kMicrosecond);
}

BENCHMARK_MAIN();
