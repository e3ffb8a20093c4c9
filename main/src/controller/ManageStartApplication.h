#pragma once

#include "QsLogging/QsLogDest.h"

#include <QObject>
#include <QString>

// The first step of the application's own start-up: the writable folders and the log. It also
// turns every start-up result code into the text the user reads before the application closes.
class CManageStartApplication : public QObject
{
    Q_OBJECT

public:
    // Start-up result codes, shared with the main view controller's initialisation.
    enum INITIALIZE_ERROR : int
    {
        INITIALIZE_OK = 1,
        INITIALIZE_UPDATE_LAUNCHED = 2,
        INITIALIZE_GENERIC_FAILURE = 10,
        INITIALIZE_DIRECTORY_FAILURE = 11,
        INITIALIZE_LOG_FAILURE = 12,
        INITIALIZE_UI_FAILURE = 13,
        INITIALIZE_INTERNAL_FAILURE = 14,
        INITIALIZE_SHORTCUTS_FAILURE = 15,
        INITIALIZE_ITEMS_REGISTRY_FAILURE = 16,
        INITIALIZE_SETTINGS_FAILURE = 17
    };

    // The log file rotates past this many bytes (decimal, not MiB) and keeps this many old files.
    static constexpr qint64 LOG_MAX_SIZE_BYTES = 10000000;
    static constexpr int LOG_MAX_OLD_FILES = 10;

    static CManageStartApplication* GetInstance();

    // Creates the folders (log, debug, temporary, test, device log, projects), then opens the log:
    // 1, 11 or 12.
    int Initialize();
    bool InitLog();
    // The user text of a result code: head, one ESC byte, tail; empty for 1 and 2.
    QString ErrorToMessage(int error) const;

private:
    CManageStartApplication() = default;
    bool CreateFolders() const;

    // The destination this manager gave the logger, replaced (not doubled) by a later InitLog.
    QsLogging::DestinationPtr _Log_Destination;
};
