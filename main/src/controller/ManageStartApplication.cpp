#include "main/src/controller/ManageStartApplication.h"

#include "QsLogging/QsLog.h"
#include "common/utils/DbgAssert.h"
#include "utility/ApplicationPathDir.h"

#include <exception>

namespace
{
const QString ESC = QString(QChar(0x1B));
const QString TAIL = QStringLiteral(" application will be closed, please contact support.");
const QString CODE_TAIL = QStringLiteral(" application will be closed, please contact support.\nError Code [%1]");
}

CManageStartApplication* CManageStartApplication::GetInstance()
{
    static CManageStartApplication instance;
    return &instance;
}

bool CManageStartApplication::CreateFolders() const
{
    const CApplicationPathDir* paths = CApplicationPathDir::GetInstance();
    // In this order; the first folder that cannot be made ends the sequence.
    return paths->CreatLogDirPath() && paths->CreateDebugDirPath() && paths->CreateTempDirPath() &&
           paths->CreateTestDirPath() && paths->CreateDeviceDirPath() && paths->CreateProjectDirPath();
}

int CManageStartApplication::Initialize()
{
    // An exception on the way is a failure of the step it came from, never a success.
    try
    {
        if (!CreateFolders())
            return INITIALIZE_DIRECTORY_FAILURE;
    }
    catch (const std::exception& e)
    {
        CASSERT_EXCEPTION(e);
        return INITIALIZE_DIRECTORY_FAILURE;
    }
    return InitLog() ? INITIALIZE_OK : INITIALIZE_LOG_FAILURE;
}

bool CManageStartApplication::InitLog()
{
    try
    {
        const QString path = CApplicationPathDir::GetInstance()->GetLogFilePath();
        if (path.isEmpty())
        {
            CASSERT_FALSE();
            return false;
        }
        QsLogging::Logger& logger = QsLogging::Logger::instance();
        logger.setLoggingLevel(QsLogging::LevelDebug);
        if (!_Log_Destination.isNull())
            logger.removeDestination(_Log_Destination);
        _Log_Destination = QsLogging::DestinationFactory::MakeFileDestination(
            path, QsLogging::LogRotationOn, QsLogging::MaxSizeBytes(LOG_MAX_SIZE_BYTES),
            QsLogging::MaxOldLogCount(LOG_MAX_OLD_FILES));
        logger.addDestination(_Log_Destination);
        return true;
    }
    catch (const std::exception& e)
    {
        CASSERT_EXCEPTION(e);
        return false;
    }
}

QString CManageStartApplication::ErrorToMessage(int error) const
{
    try
    {
        switch (error)
        {
        case INITIALIZE_OK:
        case INITIALIZE_UPDATE_LAUNCHED: return QString();
        case INITIALIZE_GENERIC_FAILURE: return QStringLiteral("Module Error [Generic Failure]!The") + ESC + TAIL;
        case INITIALIZE_DIRECTORY_FAILURE: return QStringLiteral("Module Error [Directory Failure]!The") + ESC + TAIL;
        case INITIALIZE_LOG_FAILURE: return QStringLiteral("Module Error [Log Failure]!The") + ESC + TAIL;
        case INITIALIZE_UI_FAILURE: return QStringLiteral("Module Error [UI Failure]!The") + ESC + CODE_TAIL.arg(error);
        case INITIALIZE_SHORTCUTS_FAILURE:
            return QStringLiteral("Module Error [Shortcuts management Failure]!The") + ESC + TAIL;
        case INITIALIZE_INTERNAL_FAILURE:
        case INITIALIZE_ITEMS_REGISTRY_FAILURE:
        case INITIALIZE_SETTINGS_FAILURE:
        case 18:
        case 19: return QStringLiteral("Module Error [Internal Failure]!The") + ESC + CODE_TAIL.arg(error);
        default: CASSERT_FALSE(); return QStringLiteral("Module Error!The") + ESC + CODE_TAIL.arg(error);
        }
    }
    catch (const std::exception& e)
    {
        CASSERT_EXCEPTION(e);
        return QString();
    }
}
