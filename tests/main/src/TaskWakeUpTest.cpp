#include "main/src/TaskWakeUp.h"
#include "main/src/CommandResponseTask.h"
#include "main/src/DanteDeviceDataTask.h"

#include <gtest/gtest.h>

#include <boost/date_time/posix_time/posix_time_duration.hpp>
#include <boost/thread/thread.hpp>

#include <atomic>
#include <chrono>
#include <thread>

namespace
{
TEST(TaskWakeUp, SeveralWakeUpsBeforeAWaitMakeOnePass)
{
    CTaskWakeUp wake_up;
    wake_up.WakeUp();
    wake_up.WakeUp();
    wake_up.WakeUp();
    EXPECT_TRUE(wake_up.Wait(0));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(wake_up.Wait(60));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(55));
}

TEST(TaskWakeUp, WakeUpFromAnotherThreadEndsAWait)
{
    CTaskWakeUp wake_up;
    std::thread waker(
        [&]
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            wake_up.WakeUp();
        });
    EXPECT_TRUE(wake_up.Wait(5000));
    waker.join();
}

// Every item announced by a wake-up is seen: a lost wake-up leaves the consumer asleep until
// its bounded wait runs out with items still unseen.
TEST(TaskWakeUp, NoWakeUpIsLostBetweenTestAndWait)
{
    CTaskWakeUp wake_up;
    constexpr int ROUNDS = 20000;
    std::atomic<int> produced{0};
    std::atomic<int> consumed{0};
    std::atomic<bool> stalled{false};

    std::thread consumer(
        [&]
        {
            while (consumed.load() < ROUNDS)
            {
                // Sleep only when everything announced so far was seen, exactly as a task does.
                if (produced.load() == consumed.load() && !wake_up.Wait(3000))
                {
                    stalled = true;
                    return;
                }
                consumed.store(produced.load());
            }
        });
    for (int i = 0; i < ROUNDS && !stalled.load(); ++i)
    {
        produced.fetch_add(1);
        wake_up.WakeUp();
        // Let the consumer catch up now and then, so it really goes to sleep between rounds.
        if (i % 64 == 0)
        {
            const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            while (consumed.load() < produced.load() && std::chrono::steady_clock::now() < limit)
                std::this_thread::yield();
        }
    }
    consumer.join();
    EXPECT_FALSE(stalled.load());
    EXPECT_EQ(consumed.load(), ROUNDS);
}

TEST(CommunicationTasks, InterruptionEndsTheUnboundedWait)
{
    boost::thread worker([] { CCommandResponseTask::GetInstance()->WaitActivity(); });
    // The worker may or may not be asleep yet; either way the interruption ends it.
    worker.interrupt();
    ASSERT_TRUE(worker.timed_join(boost::posix_time::seconds(5)));
}

TEST(CommunicationTasks, EachTaskHasItsOwnWakeUp)
{
    ASSERT_EQ(CCommandResponseTask::GetInstance(), CCommandResponseTask::GetInstance());
    DanteDeviceDataTask::GetInstance()->WaitActivity(0); // drop anything left by other cases
    CCommandResponseTask::GetInstance()->WaitActivity(0);

    CCommandResponseTask::GetInstance()->WakeUpTask();
    EXPECT_FALSE(DanteDeviceDataTask::GetInstance()->WaitActivity(10));
    EXPECT_TRUE(CCommandResponseTask::GetInstance()->WaitActivity(0));

    DanteDeviceDataTask::GetInstance()->WakeUpTask();
    EXPECT_FALSE(CCommandResponseTask::GetInstance()->WaitActivity(10));
    EXPECT_TRUE(DanteDeviceDataTask::GetInstance()->WaitActivity(0));
}
}
