#include "main/src/RefreshRealTimeDataTask.h"

#include "QsLogging/QsLog.h"

#include <boost/thread/thread.hpp>

#include <chrono>
#include <exception>
#include <thread>

CRefreshRealTimeDataTask* CRefreshRealTimeDataTask::GetInstance()
{
    static CRefreshRealTimeDataTask instance;
    return &instance;
}

CRefreshRealTimeDataTask::TIMING CRefreshRealTimeDataTask::DefaultTiming()
{
    TIMING timing;
    timing.now_ns = []
    {
        return static_cast<int64_t>(
            std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
                .count());
    };
    timing.sleep_ms = [](long ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };
    return timing;
}

long CRefreshRealTimeDataTask::SleepAfterCycle(int64_t elapsed_ns, long period_ms)
{
    const int64_t one_ms = 1000000;
    if (elapsed_ns > (static_cast<int64_t>(period_ms) + 1) * one_ms - 1)
        return period_ms;
    const int64_t whole_ms = elapsed_ns > 0 ? elapsed_ns / one_ms : 0;
    return period_ms - static_cast<long>(whole_ms);
}

CRefreshRealTimeDataTask::CRefreshRealTimeDataTask() : _Timing(DefaultTiming()), _Worker(__FILE__) {}

CRefreshRealTimeDataTask::~CRefreshRealTimeDataTask()
{
    _Worker.Stop();
}

void CRefreshRealTimeDataTask::SetRealTimeDataProvider(CRealTimeDataProvider* provider)
{
    _Provider.store(provider);
}

void CRefreshRealTimeDataTask::SetTiming(const TIMING& timing)
{
    std::lock_guard<std::mutex> lock(_Timing_Mutex);
    _Timing = timing;
    const TIMING defaults = DefaultTiming();
    if (!_Timing.now_ns)
        _Timing.now_ns = defaults.now_ns;
    if (!_Timing.sleep_ms)
        _Timing.sleep_ms = defaults.sleep_ms;
}

void CRefreshRealTimeDataTask::Start()
{
    CRealTimeDataProvider* provider = _Provider.load();
    TIMING timing;
    {
        std::lock_guard<std::mutex> lock(_Timing_Mutex);
        timing = _Timing;
    }
    _Worker.Start([this, provider, timing] { Run(provider, timing); });
}

void CRefreshRealTimeDataTask::Stop()
{
    _Worker.Stop();
}

bool CRefreshRealTimeDataTask::IsRunning() const
{
    return _Worker.IsRunning();
}

void CRefreshRealTimeDataTask::SetStopLimit(long limit_ms)
{
    _Worker.SetStopLimit(limit_ms);
}

void CRefreshRealTimeDataTask::Run(CRealTimeDataProvider* provider, TIMING timing)
{
    // Taken once: the references keep every listed item alive until this thread ends.
    CRealTimeDataProvider::ITEM_LIST items;
    CRealTimeGroups* groups = nullptr;
    try
    {
        if (provider != nullptr)
        {
            items = provider->GetRealTimeItems();
            groups = provider->GetRealTimeGroups();
        }
    }
    catch (const std::exception&)
    {
        TaskReport::LoopFailure(__FILE__, __LINE__);
    }
    QLOG_TRACE() << "Device number:" << items.size();

    for (;;)
    {
        const int64_t t0 = timing.now_ns();
        try
        {
            for (const QSharedPointer<CRealTimeItem>& item : items)
            {
                if (item)
                    item->UpdateRealTimeData();
            }
            if (groups != nullptr)
                groups->ManageUpdateRealTimeData();
        }
        catch (const boost::thread_interrupted&)
        {
            return;
        }
        catch (const std::exception&)
        {
            TaskReport::LoopFailure(__FILE__, __LINE__);
        }
        // A failing cycle sleeps too: an item that throws every time must not spin the thread.
        timing.sleep_ms(SleepAfterCycle(timing.now_ns() - t0, timing.period_ms));
        try
        {
            boost::this_thread::interruption_point();
        }
        catch (const boost::thread_interrupted&)
        {
            return;
        }
    }
}
