// The three communication tasks on their own worker threads, fed by fake response sources and a
// provider of minimal items.
#include "main/src/CommandResponseTask.h"
#include "main/src/DanteDeviceDataTask.h"
#include "main/src/RefreshRealTimeDataTask.h"
#include "tests/ethernet/LogCapture.h"
#include "tests/support/AssertExpectation.h"

#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <deque>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace
{
bool WaitUntil(const std::function<bool()>& condition, int timeout_ms = 5000)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    while (!condition())
    {
        if (std::chrono::steady_clock::now() >= end)
            return false;
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

ResponseInterface::RESPONSE Response(uint64_t uid, uint64_t packet)
{
    ResponseInterface::RESPONSE response{};
    response.header.communication_uid = uid;
    response.header.packet_unique_id = packet;
    response.payload.rsp_id = 0xA003;
    return response;
}

// A link's response queue: pushes wake the command-response task, as a link's queue does.
class CSource : public ResponseInterface
{
public:
    void Push(uint64_t uid, uint64_t packet, bool wake = true)
    {
        {
            std::lock_guard<std::mutex> lock(_Mutex);
            _Queue.push_back(Response(uid, packet));
        }
        if (wake)
            CCommandResponseTask::GetInstance()->WakeUpTask();
    }
    bool PopResponse(RESPONSE* response, unsigned long* length) override
    {
        std::function<void()> hook;
        {
            std::lock_guard<std::mutex> lock(_Mutex);
            ++pops;
            hook.swap(on_pop);
        }
        if (hook)
            hook();
        std::lock_guard<std::mutex> lock(_Mutex);
        if (_Queue.empty())
            return false;
        *response = _Queue.front();
        *length = 38;
        _Queue.pop_front();
        return true;
    }

    // Runs once, at the next pop.
    void OnNextPop(std::function<void()> hook)
    {
        std::lock_guard<std::mutex> lock(_Mutex);
        on_pop = std::move(hook);
    }

    std::atomic<int> pops{0};

private:
    std::mutex _Mutex;
    std::deque<RESPONSE> _Queue;
    std::function<void()> on_pop;
};

// Collects what the task emits, on the worker thread.
struct Received
{
    std::mutex mutex;
    std::vector<std::pair<uint64_t, uint64_t>> records; // uid, packet
    std::vector<size_t> lengths;

    void Add(const ResponseInterface::RESPONSE& response, size_t length)
    {
        std::lock_guard<std::mutex> lock(mutex);
        records.emplace_back(response.header.communication_uid, response.header.packet_unique_id);
        lengths.push_back(length);
    }
    size_t Size()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return records.size();
    }
    std::vector<std::pair<uint64_t, uint64_t>> Records()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return records;
    }
};

class ResponseTask : public ::testing::Test
{
protected:
    CSource usb, eth, serial, dante;
    CSource sources[4];

    void SetUp() override
    {
        _Connection = QObject::connect(
            _Task, &CCommandResponseTask::ResponseChanged, _Task,
            [this](ResponseInterface::RESPONSE response, size_t length) { _Received.Add(response, length); },
            Qt::DirectConnection);
        _Task->WaitActivity(0); // no wake-up left over from another test
    }
    void TearDown() override
    {
        _Task->Stop();
        QObject::disconnect(_Connection);
        _Task->SetResponseSources({});
    }

    CCommandResponseTask* _Task = CCommandResponseTask::GetInstance();
    QMetaObject::Connection _Connection;
    Received _Received;
};

using Records = std::vector<std::pair<uint64_t, uint64_t>>;
}

TEST_F(ResponseTask, EmptiesEveryLinkInOrderInOnePass)
{
    for (uint64_t packet = 0; packet < 10; ++packet)
        eth.Push(2, packet, false);
    usb.Push(1, 100, false);
    serial.Push(3, 300, false);
    _Task->SetResponseSources({&usb, &eth, &serial});
    _Task->Start();
    EXPECT_EQ(_Received.Size(), 0u) << "nothing happens before a wake-up";
    _Task->WakeUpTask();
    ASSERT_TRUE(WaitUntil([&] { return _Received.Size() == 12; }));

    Records expected{{1, 100}};
    for (uint64_t packet = 0; packet < 10; ++packet)
        expected.emplace_back(2, packet);
    expected.emplace_back(3, 300);
    EXPECT_EQ(_Received.Records(), expected);
    EXPECT_EQ(_Received.lengths.front(), 38u);
    EXPECT_EQ(eth.pops.load(), 11) << "one pass: ten records and the empty pop";
}

TEST_F(ResponseTask, AResponseQueuedDuringALaterLinksPassComesInTheNextPass)
{
    // While the task empties the last link, the first link queues a response and wakes it.
    dante.OnNextPop([&] { usb.Push(1, 2); });
    usb.Push(1, 1, false);
    dante.Push(4, 1, false);
    _Task->SetResponseSources({&usb, &dante});
    _Task->Start();
    _Task->WakeUpTask();
    ASSERT_TRUE(WaitUntil([&] { return _Received.Size() == 3; }));
    EXPECT_EQ(_Received.Records(), (Records{{1, 1}, {4, 1}, {1, 2}}));
}

TEST_F(ResponseTask, NoWakeUpIsLostUnderConcurrentLinks)
{
    constexpr int LINKS = 4, PER_LINK = 2000;
    _Task->SetResponseSources({&sources[0], &sources[1], &sources[2], &sources[3]});
    _Task->Start();
    std::vector<std::thread> links;
    for (int link = 0; link < LINKS; ++link)
    {
        links.emplace_back(
            [&, link]
            {
                for (int packet = 0; packet < PER_LINK; ++packet)
                {
                    sources[link].Push(link, packet);
                    if (packet % 97 == 0)
                        std::this_thread::yield();
                }
            });
    }
    for (auto& link : links)
        link.join();
    // Every response was announced by its own wake-up: all of them arrive, with no help.
    ASSERT_TRUE(WaitUntil([&] { return _Received.Size() == LINKS * PER_LINK; }))
        << _Received.Size() << " of " << LINKS * PER_LINK;
    std::vector<uint64_t> next(LINKS, 0);
    for (const auto& record : _Received.Records())
    {
        EXPECT_EQ(record.second, next[record.first]) << "link " << record.first << " keeps its order";
        next[record.first] = record.second + 1;
    }
}

TEST_F(ResponseTask, RecordsReachTheEventLoopByValue)
{
    _Task->SetResponseSources({&eth});
    _Task->Start();
    QObject receiver;
    std::vector<std::pair<uint64_t, size_t>> delivered;
    QObject::connect(_Task, &CCommandResponseTask::ResponseChanged, &receiver,
                     [&](ResponseInterface::RESPONSE response, size_t length)
                     {
                         EXPECT_EQ(QThread::currentThread(), receiver.thread());
                         delivered.emplace_back(response.header.packet_unique_id, length);
                     });
    eth.Push(2, 7);
    eth.Push(2, 8);
    ASSERT_TRUE(WaitUntil([&] { return delivered.size() == 2; }));
    EXPECT_EQ(delivered[0], (std::pair<uint64_t, size_t>{7, 38}));
    EXPECT_EQ(delivered[1].first, 8u);
}

TEST_F(ResponseTask, StartReplacesTheWorkerAndStopEndsItWhateverTheCaller)
{
    _Task->SetResponseSources({&eth});
    _Task->Start();
    _Task->Start();
    EXPECT_TRUE(_Task->IsRunning());
    eth.Push(2, 1);
    ASSERT_TRUE(WaitUntil([&] { return _Received.Size() == 1; }));

    // A failing pass is reported and the worker goes on with the next wake-up.
    eth.OnNextPop([] { throw std::runtime_error("queue broken"); });
    {
        vktest::CExpectAssert expect("false");
        eth.Push(2, 2);
        ASSERT_TRUE(WaitUntil([&] { return expect.Count() == 1; }));
    }
    eth.Push(2, 3);
    ASSERT_TRUE(WaitUntil([&] { return _Received.Size() == 3; }));

    // The worker cannot wait for itself: it refuses and goes on.
    {
        vktest::CExpectAssert expect("a task's worker cannot stop itself");
        auto stop_from_worker = QObject::connect(
            _Task, &CCommandResponseTask::ResponseChanged, _Task, [this] { _Task->Stop(); }, Qt::DirectConnection);
        eth.Push(2, 4);
        ASSERT_TRUE(WaitUntil([&] { return expect.Count() == 1; }));
        QObject::disconnect(stop_from_worker);
    }
    EXPECT_TRUE(_Task->IsRunning());

    _Task->Stop();
    EXPECT_FALSE(_Task->IsRunning());
    _Task->Stop();
    eth.Push(2, 5);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(_Received.Size(), 4u) << "a stopped task pops nothing";
}

namespace
{
class CDanteSource : public DanteDeviceDataSource
{
public:
    void Push(const char* name, unsigned long length = sizeof(DanteConMonData::DANTE_DEVICE_DATA))
    {
        DanteConMonData::DANTE_DEVICE_DATA data;
        std::strncpy(data.name, name, sizeof(data.name));
        {
            std::lock_guard<std::mutex> lock(_Mutex);
            _Queue.emplace_back(data, length);
        }
        DanteDeviceDataTask::GetInstance()->WakeUpTask();
    }
    bool PopDanteData(DanteConMonData::DANTE_DEVICE_DATA* data, unsigned long* length) override
    {
        std::lock_guard<std::mutex> lock(_Mutex);
        if (_Queue.empty())
            return false;
        *data = _Queue.front().first;
        *length = _Queue.front().second;
        _Queue.pop_front();
        return true;
    }

private:
    std::mutex _Mutex;
    std::deque<std::pair<DanteConMonData::DANTE_DEVICE_DATA, unsigned long>> _Queue;
};
}

TEST(DanteDataTask, HandsEveryWholeRecordToTheEventLoop)
{
    DanteDeviceDataTask* task = DanteDeviceDataTask::GetInstance();
    CDanteSource source;
    // Declared after the source: the worker ends before the source goes, whatever the outcome.
    struct StopWorker
    {
        ~StopWorker()
        {
            DanteDeviceDataTask::GetInstance()->Stop();
            DanteDeviceDataTask::GetInstance()->SetDataSource(nullptr);
        }
    } stop_worker;
    task->SetDataSource(&source);
    task->Start();
    QObject receiver;
    std::vector<std::string> names;
    QObject::connect(task, &DanteDeviceDataTask::DanteDeviceDataChanged, &receiver,
                     [&](DanteConMonData::DANTE_DEVICE_DATA data)
                     { names.emplace_back(data.name, strnlen(data.name, sizeof(data.name))); });
    vktest::CLogCapture log;
    source.Push("Stage left");
    source.Push("cut", 12);
    source.Push("0123456789abcdef0123456789ABCDEF");
    ASSERT_TRUE(WaitUntil([&] { return names.size() == 2; }));
    EXPECT_EQ(names[0], "Stage left");
    EXPECT_EQ(names[1], "0123456789abcdef0123456789ABCDEF");
    EXPECT_TRUE(WaitUntil([&] { return log.Contains("Dante device record of 12 bytes dropped"); }));
}

// ---- the real-time refresh

TEST(RefreshSleep, TheRestOfThePeriodInWholeMillisecondsOrAFullPeriodPastIt)
{
    struct CASE
    {
        int64_t elapsed_ns;
        long sleep_ms;
    };
    const CASE cases[] = {
        {0, 30},       {12700000, 18}, {29999999, 1},  {30000000, 0},
        {30500000, 0}, {30999999, 0},  {31000000, 30}, {250000000, 30},
    };
    for (const CASE& c : cases)
        EXPECT_EQ(CRefreshRealTimeDataTask::SleepAfterCycle(c.elapsed_ns, 30), c.sleep_ms) << c.elapsed_ns;
    EXPECT_EQ(CRefreshRealTimeDataTask::SleepAfterCycle(4500000, 10), 6) << "another period";
}

namespace
{
// A virtual clock: items spend time on it, the task's sleeps are recorded and spend it too.
struct VirtualTime
{
    std::mutex mutex;
    int64_t now_ns = 0;
    std::vector<long> sleeps;
    std::vector<std::string> events;

    void Spend(int64_t ns, const std::string& event)
    {
        std::lock_guard<std::mutex> lock(mutex);
        now_ns += ns;
        events.push_back(event);
    }
    CRefreshRealTimeDataTask::TIMING Timing()
    {
        CRefreshRealTimeDataTask::TIMING timing;
        timing.period_ms = 30;
        timing.now_ns = [this]
        {
            std::lock_guard<std::mutex> lock(mutex);
            return now_ns;
        };
        timing.sleep_ms = [this](long ms)
        {
            {
                std::lock_guard<std::mutex> lock(mutex);
                sleeps.push_back(ms);
                events.push_back("sleep");
                now_ns += ms * 1000000;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        };
        return timing;
    }
    size_t Sleeps()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return sleeps.size();
    }
};

class CTimedItem : public CRealTimeItem
{
public:
    CTimedItem(VirtualTime* time, std::string name, int64_t cost_ns)
        : _Time(time), _Name(std::move(name)), _Cost(cost_ns)
    {
    }
    void UpdateRealTimeData() override
    {
        if (fail)
            throw std::runtime_error("item failed");
        _Time->Spend(_Cost, _Name);
    }
    std::atomic<bool> fail{false};

private:
    VirtualTime* _Time;
    std::string _Name;
    int64_t _Cost;
};

class CTimedGroups : public CRealTimeGroups
{
public:
    explicit CTimedGroups(VirtualTime* time) : _Time(time) {}
    void ManageUpdateRealTimeData() override { _Time->Spend(100000, "groups"); }

private:
    VirtualTime* _Time;
};

class CProvider : public CRealTimeDataProvider
{
public:
    ITEM_LIST GetRealTimeItems() override
    {
        std::lock_guard<std::mutex> lock(mutex);
        return items;
    }
    CRealTimeGroups* GetRealTimeGroups() override { return groups; }

    std::mutex mutex;
    ITEM_LIST items;
    CRealTimeGroups* groups = nullptr;
};

class Refresh : public ::testing::Test
{
protected:
    void SetUp() override
    {
        _Task->SetTiming(_Time.Timing());
        _Provider.groups = &_Groups;
        _Task->SetRealTimeDataProvider(&_Provider);
    }
    void TearDown() override
    {
        _Task->Stop();
        _Task->SetRealTimeDataProvider(nullptr);
        _Task->SetTiming(CRefreshRealTimeDataTask::DefaultTiming());
    }
    QSharedPointer<CTimedItem> Item(const std::string& name, int64_t cost_ns)
    {
        auto item = QSharedPointer<CTimedItem>::create(&_Time, name, cost_ns);
        std::lock_guard<std::mutex> lock(_Provider.mutex);
        _Provider.items.append(item);
        return item;
    }
    void RunCycles(size_t cycles)
    {
        _Task->Start();
        ASSERT_TRUE(WaitUntil([&] { return _Time.Sleeps() >= cycles; }));
        _Task->Stop();
    }

    CRefreshRealTimeDataTask* _Task = CRefreshRealTimeDataTask::GetInstance();
    VirtualTime _Time;
    CTimedGroups _Groups{&_Time};
    CProvider _Provider;
};
}

TEST_F(Refresh, EachCycleRefreshesTheItemsInOrderThenTheGroupsThenSleepsTheRest)
{
    Item("a", 4200000);
    Item("b", 4200000);
    Item("c", 4200000); // with the groups: 12.7 ms of work
    RunCycles(3);
    const std::vector<std::string> cycle{"a", "b", "c", "groups", "sleep"};
    ASSERT_GE(_Time.events.size(), 3 * cycle.size());
    for (size_t i = 0; i < 3 * cycle.size(); ++i)
        EXPECT_EQ(_Time.events[i], cycle[i % cycle.size()]) << i;
    EXPECT_EQ(std::vector<long>(_Time.sleeps.begin(), _Time.sleeps.begin() + 3), (std::vector<long>{18, 18, 18}));
}

TEST_F(Refresh, ALongCycleSleepsAFullPeriodAndAnEmptyProjectOnlyUpdatesTheGroups)
{
    Item("slow", 30900000); // 31.0 ms with the groups
    RunCycles(2);
    EXPECT_EQ(_Time.sleeps[0], 30);

    _Time.sleeps.clear();
    _Time.events.clear();
    _Provider.items.clear();
    RunCycles(2);
    EXPECT_EQ(_Time.events[0], "groups");
    EXPECT_EQ(_Time.sleeps[0], 30) << "0.1 ms of work";
}

TEST_F(Refresh, TheItemListIsTakenOnceAndHeldUntilTheWorkerEnds)
{
    auto first = Item("first", 1000000);
    _Task->Start();
    ASSERT_TRUE(WaitUntil([&] { return _Time.Sleeps() >= 1; }));
    auto late = Item("late", 1000000);
    QWeakPointer<CTimedItem> weak_first = first;
    {
        std::lock_guard<std::mutex> lock(_Provider.mutex);
        _Provider.items.removeFirst();
    }
    first.reset();
    ASSERT_TRUE(WaitUntil([&] { return _Time.Sleeps() >= 3; }));
    EXPECT_FALSE(weak_first.isNull()) << "the running worker keeps the items it took";
    _Task->Stop();
    EXPECT_TRUE(weak_first.isNull());
    for (const std::string& event : _Time.events)
        EXPECT_NE(event, "late");

    // Restarted, it takes the items of now.
    _Time.events.clear();
    _Task->Start();
    ASSERT_TRUE(WaitUntil([&] { return _Time.Sleeps() >= 5; }));
    _Task->Stop();
    EXPECT_EQ(_Time.events[0], "late");
}

TEST_F(Refresh, AFailingItemIsReportedAndTheNextCycleRuns)
{
    auto item = Item("bad", 1000000);
    item->fail = true;
    vktest::CExpectAssert expect("false", 2);
    RunCycles(2);
    EXPECT_GE(expect.Count(), 2);
    EXPECT_EQ(_Time.sleeps[0], 30) << "no work done on the clock";
}
