#pragma once

#include "QsLogging/ModuleName.h"
#include "QsLogging/QsLogDest.h"
#include "QsLogging/QsLogLevel.h"

#include <QDebug>
#include <QString>

#include <atomic>
#include <memory>

namespace QsLogging
{
class LoggerImpl;

// Process-wide logger: statements from any thread are handed to one writer thread,
// which formats them and writes them to every destination in hand-over order.
class Logger
{
public:
    static Logger& instance();
    static Level levelFromLogMessage(const QString& log_message, bool* conversion_succeeded = nullptr);

    ~Logger() noexcept;

    void addDestination(DestinationPtr destination);
    void removeDestination(const DestinationPtr& destination);
    void setLoggingLevel(Level new_level);
    Level loggingLevel() const;

    // Blocks until every line handed over so far has reached the destinations.
    void waitForWritten();

    class Helper
    {
    public:
        explicit Helper(Level log_level);
        // A line stamped with the time of the event it reports rather than the time of writing.
        Helper(Level log_level, qint64 time_stamp_ms);
        ~Helper() noexcept;
        QDebug& stream() { return _Qt_Debug; }

    private:
        void writeToLog();

        Level _Level;
        QString _Buffer;
        QDebug _Qt_Debug;
        qint64 _Time_Stamp_Ms;
    };

private:
    Logger();
    Logger(const Logger&) = delete;
    Logger& operator=(const Logger&) = delete;

    void writerThread();
    void enqueueWrite(const QString& message, Level level, qint64 time_stamp_ms);
    void write(const QString& message, Level level);

    std::unique_ptr<LoggerImpl> d;
};

// Texts of the levels, five characters each.
QString LevelName(Level level);
}

// The module name of the calling source file, built once per statement site.
#define QLOG_MODULE_NAME()                                                                                             \
    (                                                                                                                  \
        []() -> const char*                                                                                            \
        {                                                                                                              \
            static const ModuleName module_name(__FILE__);                                                             \
            return module_name.Get();                                                                                  \
        }())

#define QLOG_AT_LEVEL(level) QLOG_AT_LEVEL_AS(level, QLOG_MODULE_NAME())

// For code shared by several source files: the line carries the module name it is given (taken
// with QLOG_MODULE_NAME() in the file that uses the shared code), so it reads as that file's own.
#define QLOG_AT_LEVEL_AS(level, module_name)                                                                           \
    if (QsLogging::Logger::instance().loggingLevel() > (level))                                                        \
    {                                                                                                                  \
    }                                                                                                                  \
    else                                                                                                               \
        QsLogging::Logger::Helper(level).stream() << (module_name)

#define QLOG_TRACE() QLOG_AT_LEVEL(QsLogging::LevelTrace)
#define QLOG_DEBUG() QLOG_AT_LEVEL(QsLogging::LevelDebug)
#define QLOG_INFO() QLOG_AT_LEVEL(QsLogging::LevelInfo)
#define QLOG_WARN() QLOG_AT_LEVEL(QsLogging::LevelWarn)
#define QLOG_ERROR() QLOG_AT_LEVEL(QsLogging::LevelError)
#define QLOG_FATAL() QLOG_AT_LEVEL(QsLogging::LevelFatal)

#define QLOG_DEBUG_AS(module_name) QLOG_AT_LEVEL_AS(QsLogging::LevelDebug, module_name)
#define QLOG_INFO_AS(module_name) QLOG_AT_LEVEL_AS(QsLogging::LevelInfo, module_name)
#define QLOG_WARN_AS(module_name) QLOG_AT_LEVEL_AS(QsLogging::LevelWarn, module_name)
#define QLOG_ERROR_AS(module_name) QLOG_AT_LEVEL_AS(QsLogging::LevelError, module_name)
#define QLOG_FATAL_AS(module_name) QLOG_AT_LEVEL_AS(QsLogging::LevelFatal, module_name)
