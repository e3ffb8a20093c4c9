#pragma once

#include <QString>

// Per-user data folders (log, debug, test, cloud buffer, device logs). Get builds a path;
// Create makes sure the folder exists. Stateless: every call asks the platform again.
class CHelperPathDir
{
public:
    static CHelperPathDir* GetInstance();
    virtual ~CHelperPathDir() = default;

    QString GetAppWritableLocation() const;
    QString GetAppReadableLocation() const;
    QString GetUserDocumentLocation() const;

    QString GetDebugDirPath() const;
    QString GetDebugFilePath() const;
    QString GetLogDirPath() const;
    QString GetLogFilePath() const;
    QString GetTestDirPath() const;
    QString GetTestFileName() const;
    QString GetCloudBufferDirPath() const;
    QString GetDeviceDirPath() const;

    bool CreatLogDirPath() const;
    bool CreateDebugDirPath() const;
    bool CreateTestDirPath() const;
    bool CreateCloudBufferDirPath() const;
    bool CreateDeviceDirPath() const;

protected:
    CHelperPathDir() = default;

    // Makes sure a folder exists; on failure reports "ret_value" for the given source and line.
    static bool CreateDir(const QString& path, const char* source, int line);
};
