// The start manager: folders, the log file and the start-up error texts.
#include "QsLogging/QsLog.h"
#include "main/src/controller/ManageStartApplication.h"
#include "tests/support/AssertExpectation.h"
#include "utility/ApplicationPathDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>

namespace
{
const QString ESC = QString(QChar(0x1B));

QStringList Folders()
{
    const CApplicationPathDir* paths = CApplicationPathDir::GetInstance();
    return {paths->GetLogDirPath(),  paths->GetDebugDirPath(),  paths->GetTempDirPath(),
            paths->GetTestDirPath(), paths->GetDeviceDirPath(), paths->GetProjectDirPath()};
}

void RemoveFolders()
{
    for (const QString& folder : Folders())
    {
        if (QFileInfo(folder).isDir())
            QDir(folder).removeRecursively();
        else
            QFile::remove(folder);
    }
}

void WriteFile(const QString& path, qint64 size)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_TRUE(file.resize(size));
}

class StartManagerFolderTest : public ::testing::TestWithParam<int>
{
};

// Each folder in turn cannot be made (a file is in its place): the result is 11, the folders
// before it exist, none after it was made.
TEST_P(StartManagerFolderTest, AFolderThatCannotBeMadeStopsTheSequence)
{
    RemoveFolders();
    const QStringList folders = Folders();
    const int blocked = GetParam();
    WriteFile(folders[blocked], 1);
    {
        vktest::CExpectAssert expect("ret_value");
        EXPECT_EQ(CManageStartApplication::GetInstance()->Initialize(),
                  CManageStartApplication::INITIALIZE_DIRECTORY_FAILURE);
    }
    for (int i = 0; i < folders.size(); ++i)
    {
        if (i == blocked)
            continue;
        EXPECT_EQ(QFileInfo(folders[i]).isDir(), i < blocked) << folders[i].toStdString();
    }
    RemoveFolders();
}

INSTANTIATE_TEST_SUITE_P(EachFolder, StartManagerFolderTest, ::testing::Range(0, 6));

TEST(StartManagerTest, MakesEveryFolderAndALogThatRotatesPastTenMillionBytesKeepingTen)
{
    RemoveFolders();
    const QString log = CApplicationPathDir::GetInstance()->GetLogFilePath();
    // Just under the limit, and ten old files already.
    WriteFile(log, CManageStartApplication::LOG_MAX_SIZE_BYTES - 10);
    for (int i = 1; i <= 10; ++i)
        WriteFile(QStringLiteral("%1.%2").arg(log).arg(i), i);

    ASSERT_EQ(CManageStartApplication::GetInstance()->Initialize(), CManageStartApplication::INITIALIZE_OK);
    for (const QString& folder : Folders())
        EXPECT_TRUE(QFileInfo(folder).isDir()) << folder.toStdString();

    // 10,000,000 bytes is less than 10 MiB: this line crosses the limit and rotates the file.
    QLOG_INFO() << "a line that crosses the limit";
    QsLogging::Logger::instance().waitForWritten();
    EXPECT_EQ(QFileInfo(log + QStringLiteral(".1")).size(), CManageStartApplication::LOG_MAX_SIZE_BYTES - 10);
    EXPECT_LT(QFileInfo(log).size(), 1000);
    EXPECT_EQ(QFileInfo(log + QStringLiteral(".10")).size(), 9); // the former ninth
    EXPECT_FALSE(QFileInfo::exists(log + QStringLiteral(".11")));

    // A second initialisation replaces the log destination: each line is written once.
    ASSERT_EQ(CManageStartApplication::GetInstance()->Initialize(), CManageStartApplication::INITIALIZE_OK);
    QLOG_INFO() << "written once";
    QsLogging::Logger::instance().waitForWritten();
    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()).count(QStringLiteral("written once")), 1);
}

struct TEXT_CASE
{
    int code;
    QString text;
    int reports;
};

TEST(StartManagerTest, ErrorTextsCarryOneEscAfterTheAndTheirCode)
{
    const QString tail = QStringLiteral(" application will be closed, please contact support.");
    const QString code_tail = tail + QStringLiteral("\nError Code [%1]");
    const TEXT_CASE cases[] = {
        {1, QString(), 0},
        {2, QString(), 0},
        {10, QStringLiteral("Module Error [Generic Failure]!The") + ESC + tail, 0},
        {11, QStringLiteral("Module Error [Directory Failure]!The") + ESC + tail, 0},
        {12, QStringLiteral("Module Error [Log Failure]!The") + ESC + tail, 0},
        {13, QStringLiteral("Module Error [UI Failure]!The") + ESC + code_tail.arg(13), 0},
        {14, QStringLiteral("Module Error [Internal Failure]!The") + ESC + code_tail.arg(14), 0},
        {15, QStringLiteral("Module Error [Shortcuts management Failure]!The") + ESC + tail, 0},
        {16, QStringLiteral("Module Error [Internal Failure]!The") + ESC + code_tail.arg(16), 0},
        {17, QStringLiteral("Module Error [Internal Failure]!The") + ESC + code_tail.arg(17), 0},
        {19, QStringLiteral("Module Error [Internal Failure]!The") + ESC + code_tail.arg(19), 0},
        {5, QStringLiteral("Module Error!The") + ESC + code_tail.arg(5), 1},
        {-1, QStringLiteral("Module Error!The") + ESC + code_tail.arg(-1), 1},
    };
    for (const TEXT_CASE& c : cases)
    {
        QString text;
        if (c.reports > 0)
        {
            vktest::CExpectAssert expect("false", c.reports);
            text = CManageStartApplication::GetInstance()->ErrorToMessage(c.code);
            EXPECT_EQ(expect.Count(), c.reports);
        }
        else
        {
            text = CManageStartApplication::GetInstance()->ErrorToMessage(c.code);
        }
        EXPECT_EQ(text, c.text) << c.code;
    }
}
}
