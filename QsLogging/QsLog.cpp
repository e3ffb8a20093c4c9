#include "QsLogging/QsLog.h"

#include <QDateTime>
#include <QMutex>
#include <QMutexLocker>
#include <QRunnable>
#include <QTextCodec>
#include <QThreadPool>
#include <QVector>

#include <exception>

namespace QsLogging
{
namespace
{
const char* const LEVEL_NAMES[] = {"TRACE", "DEBUG", "INFO ", "WARN ", "ERROR", "FATAL", ""};
const char* const TIME_FORMAT = "dd-MM-yyyy hh:mm:ss.zzz :";
}

QString LevelName(Level level)
{
    const int index = static_cast<int>(level);
    if (index < LevelTrace || index > LevelOff)
        return QStringLiteral("INFO ");
    return QString::fromLatin1(LEVEL_NAMES[index]);
}

class LoggerImpl
{
public:
    LoggerImpl()
    {
        _Pool.setMaxThreadCount(1);
        _Pool.setExpiryTimeout(-1);
        _Destinations.reserve(2);
    }

    QThreadPool _Pool;
    QMutex _Mutex;
    std::atomic<int> _Level{LevelInfo};
    QVector<DestinationPtr> _Destinations;
};

// One handed-over line; formatting and writing happen on the pool's only thread.
class LogWriterRunnable : public QRunnable
{
public:
    LogWriterRunnable(Logger* logger, const QString& message, Level level, qint64 time_stamp_ms)
        : _Logger(logger), _Message(message), _Level(level), _Time_Stamp_Ms(time_stamp_ms)
    {
    }

    void run() override
    {
        const QString time = QDateTime::fromMSecsSinceEpoch(_Time_Stamp_Ms).toString(QLatin1String(TIME_FORMAT));
        const QString line = QStringLiteral("%1 %2 %3").arg(LevelName(_Level), time, _Message);
        _Logger->write(line, _Level);
    }

private:
    Logger* _Logger;
    QString _Message;
    Level _Level;
    qint64 _Time_Stamp_Ms;
};

Logger& Logger::instance()
{
    static Logger logger;
    return logger;
}

Level Logger::levelFromLogMessage(const QString& log_message, bool* conversion_succeeded)
{
    for (int i = LevelTrace; i <= LevelFatal; ++i)
    {
        if (log_message.startsWith(QLatin1String(LEVEL_NAMES[i])))
        {
            if (conversion_succeeded)
                *conversion_succeeded = true;
            return static_cast<Level>(i);
        }
    }
    if (conversion_succeeded)
        *conversion_succeeded = false;
    return LevelOff;
}

Logger::Logger() : d(new LoggerImpl)
{
    // Qt's process-wide codec, locale and time-zone data are created before the logger is
    // complete, so they outlive it: the writer still needs them while the destructor flushes.
    QTextCodec::codecForName("UTF-8");
    QDateTime::fromMSecsSinceEpoch(0).toString(QLatin1String(TIME_FORMAT));
}

Logger::~Logger() noexcept
{
    // Every line handed over before exit reaches the destinations before they close.
    d->_Pool.waitForDone();
    QMutexLocker lock(&d->_Mutex);
    d->_Destinations.clear();
}

void Logger::addDestination(DestinationPtr destination)
{
    QMutexLocker lock(&d->_Mutex);
    d->_Destinations.push_back(destination);
}

void Logger::removeDestination(const DestinationPtr& destination)
{
    QMutexLocker lock(&d->_Mutex);
    const int index = d->_Destinations.indexOf(destination);
    if (index >= 0)
        d->_Destinations.removeAt(index);
}

void Logger::setLoggingLevel(Level new_level)
{
    d->_Level.store(new_level, std::memory_order_relaxed);
}

Level Logger::loggingLevel() const
{
    return static_cast<Level>(d->_Level.load(std::memory_order_relaxed));
}

void Logger::waitForWritten()
{
    d->_Pool.waitForDone();
}

void Logger::enqueueWrite(const QString& message, Level level, qint64 time_stamp_ms)
{
    d->_Pool.start(new LogWriterRunnable(this, message, level, time_stamp_ms), 0);
}

void Logger::write(const QString& message, Level level)
{
    QMutexLocker lock(&d->_Mutex);
    for (const DestinationPtr& destination : qAsConst(d->_Destinations))
        destination->write(message, level);
}

Logger::Helper::Helper(Level log_level)
    : _Level(log_level), _Qt_Debug(&_Buffer), _Time_Stamp_Ms(QDateTime::currentMSecsSinceEpoch())
{
}

Logger::Helper::~Helper() noexcept
{
    try
    {
        writeToLog();
    }
    catch (const std::exception&)
    {
        // The line is lost; a log statement never takes the caller down.
    }
}

void Logger::Helper::writeToLog()
{
    Logger::instance().enqueueWrite(_Buffer, _Level, _Time_Stamp_Ms);
}
}
