#include "QsLogging/QsLog.h"

#include "QsLogging/QsLogTime.h"

#include <QDateTime>
#include <QTextCodec>
#include <QVector>

#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace QsLogging
{
namespace
{
const char* const LEVEL_NAMES[] = {"TRACE", "DEBUG", "INFO ", "WARN ", "ERROR", "FATAL", ""};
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
            _Prefix = QString::fromLatin1(LocalTimeText(second * 1000).c_str());
            _Prefix.chop(5); // the milliseconds and " :", written below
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
    bool _Valid = false;
    qint64 _Second = 0;
    QString _Prefix;
};

// The writer: one thread of its own, started with the first line and joined when the logger
// ends, so nothing it waits on is destroyed under it. Callers hand lines over under a short
// lock; the writer takes everything at once and writes it in hand-over order.
class LoggerImpl
{
public:
    LoggerImpl() { _Destinations.reserve(2); }

    std::mutex _Mutex; // the destinations
    std::atomic<int> _Level{LevelInfo};
    QVector<DestinationPtr> _Destinations;

    std::mutex _Queue_Mutex;
    std::condition_variable _Work;    // lines waiting, or stop
    std::condition_variable _Written; // a batch has reached the destinations
    std::vector<PendingLine> _Queue;
    unsigned long long _Handed_Over = 0; // lines queued so far
    unsigned long long _Done = 0;        // lines written so far
    bool _Stop = false;
    std::thread _Thread;

    // Writer thread only.
    std::vector<PendingLine> _Batch;
    TimeStampFormatter _Time_Stamps;
};

namespace
{
QString Format(LoggerImpl* d, const PendingLine& pending)
{
    constexpr int LEVEL_TEXT_SIZE = 5;
    constexpr int TIME_TEXT_SIZE = 25;
    QString line;
    line.reserve(LEVEL_TEXT_SIZE + TIME_TEXT_SIZE + 2 + pending.message.size());
    const int index = static_cast<int>(pending.level);
    line.append(QLatin1String(index < LevelTrace || index > LevelOff ? "INFO " : LEVEL_NAMES[index]));
    line.append(QLatin1Char(' '));
    d->_Time_Stamps.Append(&line, pending.time_stamp_ms);
    line.append(QLatin1Char(' '));
    line.append(pending.message);
    return line;
}
}

void Logger::writerThread()
{
    std::unique_lock<std::mutex> lock(d->_Queue_Mutex);
    for (;;)
    {
        d->_Work.wait(lock, [this] { return d->_Stop || !d->_Queue.empty(); });
        if (d->_Queue.empty())
            return; // stopping, and everything handed over is written
        d->_Batch.swap(d->_Queue);
        lock.unlock();
        for (const PendingLine& pending : d->_Batch)
            write(Format(d.get(), pending), pending.level);
        const unsigned long long written = d->_Batch.size();
        d->_Batch.clear();
        lock.lock();
        d->_Done += written;
        d->_Written.notify_all();
    }
}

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
    // Qt's process-wide codec is created before the logger is complete, so it outlives it: the
    // file destinations still need it while the destructor flushes.
    QTextCodec::codecForName("UTF-8");
}

Logger::~Logger() noexcept
{
    // Every line handed over before exit reaches the destinations before they close.
    {
        std::lock_guard<std::mutex> lock(d->_Queue_Mutex);
        d->_Stop = true;
    }
    d->_Work.notify_all();
    if (d->_Thread.joinable())
        d->_Thread.join();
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
    std::unique_lock<std::mutex> lock(d->_Queue_Mutex);
    const unsigned long long target = d->_Handed_Over;
    d->_Written.wait(lock, [this, target] { return d->_Done >= target; });
}

void Logger::enqueueWrite(const QString& message, Level level, qint64 time_stamp_ms)
{
    // Never waits for the writer: the lock covers an append and a wake-up.
    {
        std::lock_guard<std::mutex> lock(d->_Queue_Mutex);
        if (d->_Stop)
            return; // the logger is ending with the process
        d->_Queue.push_back(PendingLine{message, level, time_stamp_ms});
        ++d->_Handed_Over;
        if (!d->_Thread.joinable())
            d->_Thread = std::thread([this] { writerThread(); });
    }
    d->_Work.notify_one();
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
