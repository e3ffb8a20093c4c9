#include "common/utils/HelperPathDir.h"

#include "common/utils/DbgAssert.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace
{
const char* const SOURCE = "utils/HelperPathDir";
QString Join(const QString& a, const char* b)
{
    return QStringLiteral("%1/%2").arg(a, QLatin1String(b));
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

QString CHelperPathDir::GetDebugDirPath() const { return Join(GetAppWritableLocation(), "dbg"); }
QString CHelperPathDir::GetDebugFilePath() const { return Join(GetDebugDirPath(), "dbg.txt"); }
QString CHelperPathDir::GetLogDirPath() const { return Join(GetAppWritableLocation(), "log"); }
QString CHelperPathDir::GetLogFilePath() const { return Join(GetLogDirPath(), "log.txt"); }
QString CHelperPathDir::GetTestDirPath() const { return Join(GetAppWritableLocation(), "test"); }
QString CHelperPathDir::GetTestFileName() const { return Join(GetTestDirPath(), "TestsResult.txt"); }
QString CHelperPathDir::GetCloudBufferDirPath() const { return Join(GetAppWritableLocation(), "data"); }
QString CHelperPathDir::GetDeviceDirPath() const { return Join(GetAppWritableLocation(), "device_log"); }

bool CHelperPathDir::CreatLogDirPath() const { return CreateDir(GetLogDirPath(), SOURCE, 91); }
bool CHelperPathDir::CreateDebugDirPath() const { return CreateDir(GetDebugDirPath(), SOURCE, 116); }
bool CHelperPathDir::CreateTestDirPath() const { return CreateDir(GetTestDirPath(), SOURCE, 173); }
bool CHelperPathDir::CreateCloudBufferDirPath() const { return CreateDir(GetCloudBufferDirPath(), SOURCE, 206); }
bool CHelperPathDir::CreateDeviceDirPath() const { return CreateDir(GetDeviceDirPath(), SOURCE, 240); }
