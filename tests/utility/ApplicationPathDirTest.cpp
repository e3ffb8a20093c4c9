#include "utility/ApplicationPathDir.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace
{
QString Parent()
{
    QString root = CApplicationPathDir::GetInstance()->GetAppWritableLocation();
    return root.left(root.lastIndexOf('/'));
}
}

TEST(ApplicationPathDir, FoldersBesideTheDataFolder)
{
    auto* paths = CApplicationPathDir::GetInstance();
    EXPECT_TRUE(Parent().endsWith("/Pellandro"));
    EXPECT_EQ(paths->GetFirmwareRootPath(), Parent() + "/FirmwareLibrary");
    EXPECT_EQ(paths->GetPresetsDataPath(""), Parent() + "/PresetsLibrary/Presets");
    EXPECT_EQ(paths->GetPresetsDataPath("x"), Parent() + "/PresetsLibrary/Presets/x");
    EXPECT_EQ(paths->GetTempDirPath(), paths->GetAppWritableLocation() + "/temp");
    EXPECT_EQ(paths->GetProjectDirPath(), paths->GetUserDocumentLocation() + "/VarkelNet/projects");
    EXPECT_EQ(paths->GetNewProjectDirPath(""), paths->GetProjectDirPath() + "/New Project.kvx");
    EXPECT_EQ(paths->GetNewProjectDirPath("/tmp/p"), "/tmp/p/New Project.kvx");
    EXPECT_EQ(paths->GetDarkSkinFilePath(), ":/stylesheet/stylesheet/dark_skin.txt");
    EXPECT_TRUE(paths->CreateTempDirPath());
    EXPECT_TRUE(paths->CreateProjectDirPath());
}

TEST(ApplicationPathDir, AutoUpdateFolderIsCreatedOrEmpty)
{
    auto* paths = CApplicationPathDir::GetInstance();
    const QString created = paths->GetAutoUpdateDirPath("app");
    EXPECT_EQ(created, Parent() + "/AutoUpdate/app");
    EXPECT_TRUE(QDir(created).exists());

    // A file where the folder should be: empty result and no report (the sink would fail the test).
    QDir(Parent() + "/AutoUpdate").removeRecursively();
    {
        QFile blocker(Parent() + "/AutoUpdate");
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(paths->GetAutoUpdateDirPath("app"), QString());
    QFile::remove(Parent() + "/AutoUpdate");
}
