#include "common/utils/HelperPathDir.h"
#include "tests/support/AssertExpectation.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <gtest/gtest.h>

TEST(HelperPathDir, PathsUnderTheWritableFolder)
{
    auto* paths = CHelperPathDir::GetInstance();
    const QString root = paths->GetAppWritableLocation();
    ASSERT_TRUE(root.endsWith("/Pellandro/Varkel Net")) << root.toStdString();
    EXPECT_TRUE(root.startsWith(QDir::homePath())) << "tests must never use the real home folder";
    EXPECT_EQ(paths->GetDebugFilePath(), root + "/dbg/dbg.txt");
    EXPECT_EQ(paths->GetLogFilePath(), root + "/log/log.txt");
    EXPECT_EQ(paths->GetTestFileName(), root + "/test/TestsResult.txt");
    EXPECT_EQ(paths->GetCloudBufferDirPath(), root + "/data");
    EXPECT_EQ(paths->GetDeviceDirPath(), root + "/device_log");
}

TEST(HelperPathDir, CreateIsIdempotentAndReportsAFileInTheWay)
{
    auto* paths = CHelperPathDir::GetInstance();
    ASSERT_TRUE(paths->CreateDeviceDirPath());
    EXPECT_TRUE(paths->CreateDeviceDirPath());

    ASSERT_TRUE(QDir().mkpath(paths->GetAppWritableLocation()));
    QDir(paths->GetTestDirPath()).removeRecursively();
    {
        QFile blocker(paths->GetTestDirPath());
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    {
        vktest::CExpectAssert expect("ret_value");
        EXPECT_FALSE(paths->CreateTestDirPath());
    }
    QFile::remove(paths->GetTestDirPath());
    EXPECT_TRUE(paths->CreateTestDirPath());
}
