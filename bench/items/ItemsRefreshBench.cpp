// The real-time refresh of a full project: 1,000 test loudspeakers bound to the devices of 32
// simulated control units on loopback, whose status streams reach the registry's endpoints
// through the Ethernet link. Each cycle every item takes its device's latest status, drives its
// state and writes its meters, state and temperature. Measured on the task's thread between two
// of its sleeps: thread CPU time per cycle, and heap allocations per cycle (every malloc of that
// thread is counted).
#include "main/src/RefreshRealTimeDataTask.h"
#include "sim/models/SimUnitsRig.h"
#include "sim/models/TestLoudspeakerSynopticItemController.h"
#include "synoptic_items/controller/CommDeviceItemsDirectory.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <time.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>

// ---- allocations of one thread

extern "C" void* __libc_malloc(size_t size);
extern "C" void* __libc_calloc(size_t count, size_t size);
extern "C" void* __libc_realloc(void* pointer, size_t size);

namespace
{
thread_local unsigned long t_allocations = 0;
}

extern "C" void* malloc(size_t size)
{
    ++t_allocations;
    return __libc_malloc(size);
}

extern "C" void* calloc(size_t count, size_t size)
{
    ++t_allocations;
    return __libc_calloc(count, size);
}

extern "C" void* realloc(void* pointer, size_t size)
{
    ++t_allocations;
    return __libc_realloc(pointer, size);
}

namespace
{
constexpr int UNITS = 32;
constexpr int ITEMS = 1000;
constexpr int PER_SUBNET = 16;
constexpr int CYCLES = 100;
constexpr uint16_t PRODUCT = 0x22;

double ThreadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The project: the units, their devices' statuses, and one bound item per device.
struct PROJECT
{
    vksim::CSimUnitsRig rig{PRODUCT};
    CCommDeviceItemsDirectory directory;
    QList<QSharedPointer<CTestLoudspeakerSynopticItemController>> items;
    bool ready = false;

    PROJECT()
    {
        int uid = 1;
        for (int unit = 0; unit < UNITS; ++unit)
        {
            const int count = ITEMS / UNITS + (unit < ITEMS % UNITS ? 1 : 0);
            std::vector<std::pair<uint8_t, uint8_t>> places;
            for (int i = 0; i < count; ++i)
                places.emplace_back(static_cast<uint8_t>(i / PER_SUBNET), static_cast<uint8_t>(1 + i % PER_SUBNET));
            vksim::CSimUnitsRig::UNIT* sim = rig.AddUnit(unit, places);
            if (sim == nullptr)
            {
                std::fprintf(stderr, "unit %d did not come on line\n", unit);
                return;
            }
            sim->control->SetKivonControlStatus(ControlInterface::CONTROL_ITEM_ONLINE);
            sim->socket->SetStatusPeriod(30); // every device once per refresh period
            rig.Registry()->StopCommunicationTask();
            for (const auto& place : places)
            {
                const uint8_t meter = static_cast<uint8_t>(40 + uid % 50);
                vksim::CSimUnitsRig::SetDeviceStatus(*sim, place.first, place.second,
                                                     {0x01, 0, 30, meter, meter, meter});
                auto item = QSharedPointer<CTestLoudspeakerSynopticItemController>::create(
                    QSharedPointer<CAudioCommDeviceSynopticItemModel>::create());
                item->Initialize(uid++, ZYO_L3952, SYNOPTIC_ITEM_CATEGORY_DEVICE);
                item->SetKivonDeviceInfo(sim->endpoints.at(place), sim->control->GetCommunicationUid());
                directory.AddItem(item);
                items.append(item);
            }
            rig.Registry()->StartCommunicationTask();
        }
        CRefreshRealTimeDataTask::GetInstance()->SetRealTimeDataProvider(&directory);
        rig.Registry()->StopCommunicationTask();
        rig.Registry()->StartCommunicationTask();
        // Every item on line before the measurement (its transitions run on this thread).
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < end)
        {
            QCoreApplication::processEvents();
            int online = 0;
            for (const auto& item : items)
                online += item->GetSynopticItemStatus() == SYNOPTIC_ITEM_ONLINE ? 1 : 0;
            if (online == ITEMS)
            {
                ready = true;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (!ready)
            std::fprintf(stderr, "not every item came on line\n");
    }

    ~PROJECT()
    {
        rig.Registry()->StopCommunicationTask();
        CRefreshRealTimeDataTask::GetInstance()->SetRealTimeDataProvider(nullptr);
        directory.Clear();
        items.clear();
        rig.Registry()->StartCommunicationTask();
    }
};

PROJECT* g_project = nullptr;

// Called at each of the task's sleeps: the span since the previous one is one cycle.
struct CYCLE_PROBE
{
    std::mutex mutex;
    std::condition_variable done;
    int seen = 0;
    double cpu_start = 0.0;
    double cpu_end = 0.0;
    unsigned long allocations_start = 0;
    unsigned long allocations_end = 0;

    void Sleep(long ms)
    {
        const double cpu = ThreadCpuSeconds();
        const unsigned long allocations = t_allocations;
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (seen == 0)
            {
                cpu_start = cpu;
                allocations_start = allocations;
            }
            if (++seen == CYCLES + 1)
            {
                cpu_end = cpu;
                allocations_end = allocations;
                done.notify_all();
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    }
};

void BM_RefreshOfBoundItems(benchmark::State& state)
{
    if (g_project == nullptr || !g_project->ready)
    {
        state.SkipWithError("the simulated project did not come on line");
        return;
    }
    CRefreshRealTimeDataTask* task = CRefreshRealTimeDataTask::GetInstance();
    double allocations_per_cycle = 0.0;
    for (auto _ : state)
    {
        CYCLE_PROBE probe;
        CRefreshRealTimeDataTask::TIMING timing = CRefreshRealTimeDataTask::DefaultTiming();
        timing.sleep_ms = [&probe](long ms) { probe.Sleep(ms); };
        g_project->rig.Registry()->StopCommunicationTask();
        task->SetTiming(timing);
        g_project->rig.Registry()->StartCommunicationTask();
        bool complete = false;
        {
            std::unique_lock<std::mutex> lock(probe.mutex);
            complete = probe.done.wait_for(lock, std::chrono::seconds(60), [&] { return probe.seen > CYCLES; });
        }
        g_project->rig.Registry()->StopCommunicationTask();
        task->SetTiming(CRefreshRealTimeDataTask::DefaultTiming());
        g_project->rig.Registry()->StartCommunicationTask();
        if (!complete)
        {
            state.SkipWithError("the refresh task did not cycle");
            break;
        }
        state.SetIterationTime((probe.cpu_end - probe.cpu_start) / CYCLES);
        allocations_per_cycle =
            static_cast<double>(probe.allocations_end - probe.allocations_start) / static_cast<double>(CYCLES);
    }
    int online = 0;
    for (const auto& item : g_project->items)
        online += item->IsDeviceOnLine() ? 1 : 0;
    state.counters["items"] = ITEMS;
    state.counters["items_on_line"] = online;
    state.counters["allocations_per_cycle"] = allocations_per_cycle;
}
// CPU time of the task's thread per cycle; each iteration runs a hundred real 30 ms cycles.
BENCHMARK(BM_RefreshOfBoundItems)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
}

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    int status = 0;
    {
        PROJECT project;
        g_project = &project;
        benchmark::RunSpecifiedBenchmarks();
        g_project = nullptr;
    }
    benchmark::Shutdown();
    return status;
}
