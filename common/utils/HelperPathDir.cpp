#include "common/utils/HelperPathDir.h"

#include "common/utils/DbgAssert.h"
#include "constants/FileNames.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace
{
const char* const SOURCE = "utils/HelperPathDir";
QString Join(const QString& a, const QString& b)
{
    return QStringLiteral("%1/%2").arg(a, b);
}
}

CHelperPathDir* CHelperPathDir::GetInstance()
{
    static CHelperPathDir instance;
    return &instance;
}

bool CHelperPathDir::CreateDir(const QString& path, const char* source, int line)
{
    if (QFileInfo(path).isDir())
        return true;
    if (QDir().mkpath(path) && QFileInfo(path).isDir())
        return true;
    CASSERT_REPORT(source, line, "ret_value");
    return false;
}

QString CHelperPathDir::GetAppWritableLocation() const
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString CHelperPathDir::GetAppReadableLocation() const
{
    return QCoreApplication::applicationDirPath();
}

QString CHelperPathDir::GetUserDocumentLocation() const
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QString CHelperPathDir::GetDebugDirPath() const
{
    return Join(GetAppWritableLocation(), DEBUG_FOLDER);
}
QString CHelperPathDir::GetDebugFilePath() const
{
    return Join(GetDebugDirPath(), DEBUG_FILE);
}
QString CHelperPathDir::GetLogDirPath() const
{
    return Join(GetAppWritableLocation(), LOG_FOLDER);
}
QString CHelperPathDir::GetLogFilePath() const
{
    return Join(GetLogDirPath(), LOG_FILE);
}
QString CHelperPathDir::GetTestDirPath() const
{
    return Join(GetAppWritableLocation(), TEST_FOLDER);
}
QString CHelperPathDir::GetTestFileName() const
{
    return Join(GetTestDirPath(), TEST_RESULT_FILE);
}
QString CHelperPathDir::GetCloudBufferDirPath() const
{
    return Join(GetAppWritableLocation(), CLOUD_BUFFER_FOLDER);
}
QString CHelperPathDir::GetDeviceDirPath() const
{
    return Join(GetAppWritableLocation(), DEVICE_LOG_FOLDER);
}

bool CHelperPathDir::CreatLogDirPath() const
{
    return CreateDir(GetLogDirPath(), SOURCE, 91);
}
bool CHelperPathDir::CreateDebugDirPath() const
{
    return CreateDir(GetDebugDirPath(), SOURCE, 116);
}
bool CHelperPathDir::CreateTestDirPath() const
{
    return CreateDir(GetTestDirPath(), SOURCE, 173);
}
bool CHelperPathDir::CreateCloudBufferDirPath() const
{
    return CreateDir(GetCloudBufferDirPath(), SOURCE, 206);
}
bool CHelperPathDir::CreateDeviceDirPath() const
{
    return CreateDir(GetDeviceDirPath(), SOURCE, 240);
}
