// Recovery snapshots in a real folder, and saves killed part-way in a child process.
#include "main/src/controller/RecoveryProjectController.h"
#include "tests/main/src/controller/RegistryTestItems.h"

#include "common/utils/DbgAssert.h"
#include "utility/JSonHelper.h"

#include "tests/support/EventLoopWait.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <random>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace vktest;

namespace
{
constexpr int WAIT_MS = 20000;

QJsonObject Snapshot(int n)
{
    return QJsonObject{{"file_version", 3}, {"synoptic_cfg", QJsonObject{{"items", QJsonArray{n}}}}};
}

class RecoveryWorker : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(_Dir.isValid());
        _Worker.Initialize(_Dir.path());
        _Worker.StartTask(1000000);
    }
    // Hands the snapshot over (retrying while the worker writes) and waits until it is handled.
    void Give(const QJsonObject& snapshot)
    {
        const int before = _Worker.GetHandledCount();
        ASSERT_TRUE(ServeUntil([&] { return _Worker.SetData(snapshot); }, WAIT_MS));
        ASSERT_TRUE(ServeUntil([&] { return _Worker.GetHandledCount() > before; }, WAIT_MS));
    }
    QJsonObject Read(int index)
    {
        QJsonObject object;
        CJSonHelper json;
        EXPECT_EQ(json.ReadJsonFromFile(_Worker.RecoveryFilePath(index), object), CJSonHelper::JSON_OPERATION_OK);
        return object;
    }

    QTemporaryDir _Dir;
    CRecoveryWorkerThread _Worker;
};
}

TEST_F(RecoveryWorker, ElevenSnapshotsFillTheRingAndWrapUnchangedOnesWriteNothing)
{
    for (int i = 0; i < 3; ++i)
        Give(Snapshot(100));
    EXPECT_EQ(_Worker.GetRecoveyFiles().size(), 1) << "an unchanged project is written once";
    for (int n = 1; n <= 10; ++n)
        Give(Snapshot(n));
    ASSERT_EQ(_Worker.GetRecoveyFiles().size(), 10);
    EXPECT_EQ(Read(0), Snapshot(10)) << "the eleventh snapshot overwrote file 0";
    for (int index = 1; index <= 9; ++index)
        EXPECT_EQ(Read(index), Snapshot(index)) << index;
    EXPECT_EQ(_Worker.GetRecoveryFile(), _Worker.RecoveryFilePath(0));

    // A normal end deletes the ring.
    ASSERT_TRUE(_Worker.CloseTask());
    EXPECT_TRUE(_Worker.GetRecoveyFiles().isEmpty());
}

TEST_F(RecoveryWorker, TheNewestFileThatReadsBackIsOfferedAndAnAbnormalEndKeepsTheRing)
{
    Give(Snapshot(1));
    Give(Snapshot(2));
    Give(Snapshot(3));
    // File 2 (newest) is damaged; file 1 is the newest valid one.
    const QDateTime base = QDateTime::currentDateTime().addSecs(-100);
    for (int index = 0; index < 3; ++index)
    {
        QFile file(_Worker.RecoveryFilePath(index));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        if (index == 2)
            file.resize(file.size() / 2);
        file.setFileTime(base.addSecs(index), QFileDevice::FileModificationTime);
    }
    EXPECT_EQ(_Worker.GetRecoveryFile(), _Worker.RecoveryFilePath(1));

    // Same time stamp: the first in name order wins.
    for (int index : {0, 1})
    {
        QFile file(_Worker.RecoveryFilePath(index));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.setFileTime(base.addSecs(50), QFileDevice::FileModificationTime);
    }
    EXPECT_EQ(_Worker.GetRecoveryFile(), _Worker.RecoveryFilePath(0));

    CAssert::GetInstance()->CloseApplicationAbnormally();
    ASSERT_TRUE(_Worker.CloseTask());
    EXPECT_EQ(_Worker.GetRecoveyFiles().size(), 3) << "kept for the next start";
}

TEST_F(RecoveryWorker, ClosingWakesAnIdleWorkerAtOnce)
{
    const qint64 start = QDateTime::currentMSecsSinceEpoch();
    ASSERT_TRUE(_Worker.CloseTask());
    EXPECT_LT(QDateTime::currentMSecsSinceEpoch() - start, CRecoveryWorkerThread::CLOSE_WAIT_MS);
    EXPECT_FALSE(_Worker.isRunning());
}

// A save killed at any moment leaves the old project or the new one, never a broken file.
TEST(ProjectSaveKilled, TheFileIsAlwaysTheOldOrTheNewProject)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    RegisterTestBuilders();
    {
        CSynopticItemsController registry;
        QPointF place(10, 10);
        ASSERT_EQ(registry.AddDevices(SPEAKER_PRODUCT, 300, QString(), &place, -1).size(), 300);
        const QString target = dir.filePath("killed.kvx");
        QJsonObject projects[2];
        for (int i = 0; i < 2; ++i)
        {
            registry.SetVenueCloudName(QStringLiteral("venue %1").arg(i));
            registry.SaveProjectToJSon(projects[i]);
        }
        ASSERT_TRUE(registry.SaveProject(target));
        std::mt19937 random(12345);
        std::uniform_int_distribution<int> delay_us(0, 40000);
        for (int round = 0; round < 100; ++round)
        {
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0)
            {
                // The child saves the two projects in turn until it is killed.
                for (int i = 0; i < 1000000; ++i)
                {
                    registry.SetVenueCloudName(QStringLiteral("venue %1").arg(i % 2));
                    registry.SaveProject(target);
                }
                _exit(0);
            }
            usleep(static_cast<useconds_t>(delay_us(random)));
            ASSERT_EQ(kill(child, SIGKILL), 0);
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            QJsonObject read;
            CJSonHelper json;
            ASSERT_EQ(json.ReadJsonFromFile(target, read), CJSonHelper::JSON_OPERATION_OK) << "round " << round;
            ASSERT_TRUE(read == projects[0] || read == projects[1]) << "round " << round;
        }
        // Temporaries left by killed saves are swept by the next save.
        ASSERT_TRUE(registry.SaveProject(target));
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    }
    UnregisterTestBuilders();
}
