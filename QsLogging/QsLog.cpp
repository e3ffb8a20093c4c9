#include "QsLogging/QsLog.h"

#include <QDateTime>
#include <QRunnable>
#include <QTextCodec>
#include <QThreadPool>
#include <QVector>

#include <exception>
#include <mutex>
#include <vector>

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

// A statement's text as handed over, waiting for the writer.
struct PendingLine
{
    QString message;
    Level level;
    qint64 time_stamp_ms;
};

// "dd-MM-yyyy hh:mm:ss.zzz :" for the writer thread. Local-time conversion is by far the
// dearest part of a line, so the text up to the seconds is made once per second.
class TimeStampFormatter
{
public:
    void Append(QString* line, qint64 time_stamp_ms)
    {
        qint64 second = time_stamp_ms / 1000;
        int milliseconds = static_cast<int>(time_stamp_ms % 1000);
        if (milliseconds < 0)
        {
            --second;
            milliseconds += 1000;
        }
        if (!_Valid || second != _Second)
        {
            _Prefix = QDateTime::fromMSecsSinceEpoch(second * 1000).toString(QLatin1String(SECONDS_FORMAT));
            _Second = second;
            _Valid = true;
        }
        line->append(_Prefix);
        const QChar digits[3] = {QLatin1Char(char('0' + milliseconds / 100)),
                                 QLatin1Char(char('0' + milliseconds / 10 % 10)),
                                 QLatin1Char(char('0' + milliseconds % 10))};
        line->append(digits, 3);
        line->append(QLatin1String(" :"));
    }

private:
    static constexpr const char* SECONDS_FORMAT = "dd-MM-yyyy hh:mm:ss.";
    bool _Valid = false;
    qint64 _Second = 0;
    QString _Prefix;
};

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
    std::mutex _Mutex;
    std::atomic<int> _Level{LevelInfo};
    QVector<DestinationPtr> _Destinations;

    // Hand-over: callers append under a short lock; the writer takes everything at once.
    std::mutex _Queue_Mutex;
    std::vector<PendingLine> _Queue;
    bool _Writer_Scheduled = false;

    // Writer thread only.
    std::vector<PendingLine> _Batch;
    TimeStampFormatter _Time_Stamps;
};

// Runs on the pool's only thread while lines are waiting: takes all that were handed over,
// formats and writes them in hand-over order, and ends once the queue is empty.
class LogWriterRunnable : public QRunnable
{
public:
    LogWriterRunnable(Logger* logger, LoggerImpl* d) : _Logger(logger), _D(d) {}

    void run() override
    {
        for (;;)
        {
            {
                std::lock_guard<std::mutex> lock(_D->_Queue_Mutex);
                if (_D->_Queue.empty())
                {
                    _D->_Writer_Scheduled = false;
                    return;
                }
                _D->_Batch.swap(_D->_Queue);
            }
            for (const PendingLine& pending : _D->_Batch)
                _Logger->write(Format(pending), pending.level);
            _D->_Batch.clear();
        }
    }

private:
    QString Format(const PendingLine& pending)
    {
        QString line;
        line.reserve(LEVEL_TEXT_SIZE + TIME_TEXT_SIZE + 2 + pending.message.size());
        line.append(LevelText(pending.level));
        line.append(QLatin1Char(' '));
        _D->_Time_Stamps.Append(&line, pending.time_stamp_ms);
        line.append(QLatin1Char(' '));
        line.append(pending.message);
        return line;
    }

    static QLatin1String LevelText(Level level)
    {
        const int index = static_cast<int>(level);
        if (index < LevelTrace || index > LevelOff)
            return QLatin1String("INFO ");
        return QLatin1String(LEVEL_NAMES[index]);
    }

    static constexpr int LEVEL_TEXT_SIZE = 5;
    static constexpr int TIME_TEXT_SIZE = 25;

    Logger* _Logger;
    LoggerImpl* _D;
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
    std::lock_guard<std::mutex> lock(d->_Mutex);
    d->_Destinations.clear();
}

void Logger::addDestination(DestinationPtr destination)
{
    std::lock_guard<std::mutex> lock(d->_Mutex);
    d->_Destinations.push_back(destination);
}

void Logger::removeDestination(const DestinationPtr& destination)
{
    std::lock_guard<std::mutex> lock(d->_Mutex);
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
    // Never waits for the writer: the lock covers an append, and the pool is asked for the
    // writer only when it has gone idle.
    std::lock_guard<std::mutex> lock(d->_Queue_Mutex);
    d->_Queue.push_back(PendingLine{message, level, time_stamp_ms});
    if (!d->_Writer_Scheduled)
    {
        d->_Pool.start(new LogWriterRunnable(this, d.get()), 0);
        d->_Writer_Scheduled = true;
    }
}

void Logger::write(const QString& message, Level level)
{
    std::lock_guard<std::mutex> lock(d->_Mutex);
    for (const DestinationPtr& destination : qAsConst(d->_Destinations))
        destination->write(message, level);
}

Logger::Helper::Helper(Level log_level)
    : _Level(log_level), _Qt_Debug(&_Buffer), _Time_Stamp_Ms(QDateTime::currentMSecsSinceEpoch())
{
}

Logger::Helper::Helper(Level log_level, qint64 time_stamp_ms)
    : _Level(log_level), _Qt_Debug(&_Buffer), _Time_Stamp_Ms(time_stamp_ms)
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
