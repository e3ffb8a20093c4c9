// Starting and stopping the communication tasks: the start-up and shut-down, and the brackets
// around changes of the item set.
#include "communication_data/CommunicationTaskSwitch.h"
#include "communication_data/CommunicationData.h"
#include "main/src/CommandResponseTask.h"
#include "main/src/DanteDeviceDataTask.h"
#include "main/src/RefreshRealTimeDataTask.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace
{
// Three tasks that only record what happens to them.
struct FakeTasks
{
    std::mutex mutex;
    std::vector<std::string> events;
    bool running[3] = {false, false, false};

    std::vector<CCommunicationTaskSwitch::TASK> Tasks()
    {
        std::vector<CCommunicationTaskSwitch::TASK> tasks;
        for (int i = 0; i < 3; ++i)
        {
            CCommunicationTaskSwitch::TASK task;
            task.start = [this, i] { Record("start", i, true); };
            task.stop = [this, i] { Record("stop", i, false); };
            task.running = [this, i]
            {
                std::lock_guard<std::mutex> lock(mutex);
                return running[i];
            };
            tasks.push_back(task);
        }
        return tasks;
    }
    void Record(const char* what, int i, bool run)
    {
        std::lock_guard<std::mutex> lock(mutex);
        events.push_back(std::string(what) + " " + std::to_string(i));
        running[i] = run;
    }
    std::vector<std::string> Take()
    {
        std::lock_guard<std::mutex> lock(mutex);
        std::vector<std::string> taken;
        taken.swap(events);
        return taken;
    }
    std::vector<bool> Running()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return {running[0], running[1], running[2]};
    }
};

using Events = std::vector<std::string>;
}

TEST(CommunicationTaskSwitch, StartUpStartsAllAndShutDownStopsAllInOrder)
{
    FakeTasks fake;
    CCommunicationTaskSwitch tasks(fake.Tasks());
    tasks.Stop();
    tasks.Start();
    EXPECT_EQ(fake.Take(), (Events{"stop 0", "stop 1", "stop 2"})) << "before start-up a bracket starts nothing";

    tasks.StartAtStartUp();
    EXPECT_EQ(fake.Take(), (Events{"start 0", "start 1", "start 2"}));
    tasks.StopAtShutDown();
    EXPECT_EQ(fake.Take(), (Events{"stop 0", "stop 1", "stop 2"}));
    EXPECT_FALSE(tasks.Active());

    tasks.Stop();
    tasks.Start();
    EXPECT_EQ(fake.Running(), (std::vector<bool>{false, false, false})) << "after shut-down a bracket starts nothing";
}

TEST(CommunicationTaskSwitch, ABracketResumesOnlyWhatWasRunning)
{
    FakeTasks fake;
    CCommunicationTaskSwitch tasks(fake.Tasks());
    tasks.StartAtStartUp();
    fake.Record("stop", 2, false); // the Dante task is not running
    fake.Take();

    tasks.Stop();
    tasks.Stop(); // nested: already stopped
    EXPECT_EQ(fake.Take(), (Events{"stop 0", "stop 1", "stop 2"}));
    EXPECT_EQ(tasks.OpenBrackets(), 2u);
    tasks.Start();
    EXPECT_TRUE(fake.Take().empty()) << "the inner bracket closes without starting";
    tasks.Start();
    EXPECT_EQ(fake.Take(), (Events{"start 0", "start 1"}));

    // A start with no stop outstanding is the plain start of every task.
    tasks.Start();
    EXPECT_EQ(fake.Take(), (Events{"start 0", "start 1", "start 2"}));
    EXPECT_EQ(tasks.OpenBrackets(), 0u);

    // Shut-down while a change is under way: the change's end starts nothing again.
    tasks.Stop();
    tasks.StopAtShutDown();
    tasks.Start();
    EXPECT_EQ(fake.Running(), (std::vector<bool>{false, false, false}));
}

// The calls as a caller of the registry makes them without the start-up and shut-down forms: the
// start starts every task, a stop and start bracket resumes them, and a stop stops them.
TEST(CommunicationTaskSwitch, APlainStartStartsEveryTask)
{
    FakeTasks fake;
    CCommunicationTaskSwitch tasks(fake.Tasks());
    tasks.Start();
    EXPECT_EQ(fake.Take(), (Events{"start 0", "start 1", "start 2"}));
    EXPECT_TRUE(tasks.Active());
    tasks.Stop();
    EXPECT_EQ(fake.Take(), (Events{"stop 0", "stop 1", "stop 2"}));
    tasks.Start();
    EXPECT_EQ(fake.Take(), (Events{"start 0", "start 1", "start 2"}));
    tasks.Stop();
    EXPECT_EQ(fake.Running(), (std::vector<bool>{false, false, false}));
}

TEST(CommunicationTaskSwitch, StartUpDuringAChangeWaitsForItsEnd)
{
    FakeTasks fake;
    CCommunicationTaskSwitch tasks(fake.Tasks());
    tasks.Stop();
    fake.Take();
    tasks.StartAtStartUp();
    EXPECT_TRUE(fake.Take().empty());
    tasks.Start();
    EXPECT_EQ(fake.Take(), (Events{"start 0", "start 1", "start 2"}));
}

TEST(CommunicationTaskSwitch, BracketsFromTwoThreadsKeepTheTasksStoppedUntilBothEnd)
{
    FakeTasks fake;
    CCommunicationTaskSwitch tasks(fake.Tasks());
    tasks.StartAtStartUp();
    for (int round = 0; round < 50; ++round)
    {
        std::thread other(
            [&]
            {
                tasks.Stop();
                tasks.Start();
            });
        tasks.Stop();
        tasks.Start();
        other.join();
        ASSERT_EQ(tasks.OpenBrackets(), 0u);
        ASSERT_EQ(fake.Running(), (std::vector<bool>{true, true, true}));
    }
}

TEST(CommunicationTaskSwitch, TheRegistrysPlainStartStartsTheRealTasks)
{
    CommunicationData* registry = CommunicationData::GetInstance();
    registry->StartCommunicationTask();
    EXPECT_TRUE(CRefreshRealTimeDataTask::GetInstance()->IsRunning());
    EXPECT_TRUE(CCommandResponseTask::GetInstance()->IsRunning());
    EXPECT_TRUE(DanteDeviceDataTask::GetInstance()->IsRunning());
    registry->StopCommunicationTask();
    EXPECT_FALSE(CRefreshRealTimeDataTask::GetInstance()->IsRunning());
    EXPECT_FALSE(CCommandResponseTask::GetInstance()->IsRunning());
    EXPECT_FALSE(DanteDeviceDataTask::GetInstance()->IsRunning());
    registry->StopCommunicationTaskAtShutDown();
}

TEST(CommunicationTaskSwitch, TheRegistryDrivesTheRealTasks)
{
    CommunicationData* registry = CommunicationData::GetInstance();
    registry->StartCommunicationTaskAtStartUp();
    EXPECT_TRUE(CRefreshRealTimeDataTask::GetInstance()->IsRunning());
    EXPECT_TRUE(CCommandResponseTask::GetInstance()->IsRunning());
    EXPECT_TRUE(DanteDeviceDataTask::GetInstance()->IsRunning());

    DanteDeviceDataTask::GetInstance()->Stop();
    registry->StopCommunicationTask();
    EXPECT_FALSE(CRefreshRealTimeDataTask::GetInstance()->IsRunning());
    EXPECT_FALSE(CCommandResponseTask::GetInstance()->IsRunning());
    registry->StartCommunicationTask();
    EXPECT_TRUE(CRefreshRealTimeDataTask::GetInstance()->IsRunning());
    EXPECT_TRUE(CCommandResponseTask::GetInstance()->IsRunning());
    EXPECT_FALSE(DanteDeviceDataTask::GetInstance()->IsRunning());

    registry->StopCommunicationTaskAtShutDown();
    EXPECT_FALSE(CRefreshRealTimeDataTask::GetInstance()->IsRunning());
    EXPECT_FALSE(CCommandResponseTask::GetInstance()->IsRunning());
}
