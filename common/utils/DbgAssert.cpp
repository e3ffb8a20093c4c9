#include "common/utils/DbgAssert.h"

#include "QsLogging/QsLogTime.h"
#include "common/utils/HelperPathDir.h"
#include "common/utils/Notification.h"

#include <QDateTime>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QtDebug>

#include <QCoreApplication>

namespace
{

QMutex& SinkMutex()
{
    static QMutex mutex;
    return mutex;
}

CAssert::Sink& CurrentSink()
{
    static CAssert::Sink sink;
    return sink;
}

// The size check, the truncation and the append are one step for concurrent reporters.
QMutex& DebugFileMutex()
{
    static QMutex mutex;
    return mutex;
}

thread_local int report_depth = 0;

// Built without Qt's time-zone code, which is not safe from several threads at once (a
// thread's first report could get an empty time).
QString TimeStamp()
{
    return QString::fromLatin1(QsLogging::LocalTimeText(QDateTime::currentMSecsSinceEpoch()).c_str());
}

QString Text(const char* text)
{
    return text ? QString::fromUtf8(text) : QString();
}

void CallSink(const char* file, int line, const char* text, bool is_exception)
{
    CAssert::Sink sink;
    {
        QMutexLocker lock(&SinkMutex());
        sink = CurrentSink();
    }
    if (sink)
        sink(file, line, text, is_exception);
}
}

CAssert* CAssert::GetInstance()
{
    static CAssert instance;
    return &instance;
}

CAssert::CAssert() : _Debug_File_Path(CHelperPathDir::GetInstance()->GetDebugFilePath()) {}

void CAssert::SetSink(Sink sink)
{
    QMutexLocker lock(&SinkMutex());
    CurrentSink() = std::move(sink);
}

bool CAssert::Holds(bool holds, const char* file, int line, const char* text)
{
    if (!holds)
        CASSERT_REPORT(file, line, text);
    return holds;
}

void CAssert::FatalError(const char* file, int line, const char* condition)
{
    CallSink(file, line, condition, false);
    WriteOnDisk(QStringLiteral("%1 ASSERT(%2) in %3 at line %4 is false\n")
                    .arg(TimeStamp(), Text(condition), Text(file))
                    .arg(line));
}

void CAssert::FatalErrorException(const char* file, int line, const char* exception_text)
{
    CallSink(file, line, exception_text, true);
    WriteOnDisk(QStringLiteral("%1 ASSERT_EXCEPTION(%2) in %3 at line %4\n")
                    .arg(TimeStamp(), Text(exception_text), Text(file))
                    .arg(line));
}

void CAssert::WriteOnDisk(const QString& line)
{
    // A failure while reporting a failure is reported once, never recursively.
    if (report_depth > 1)
        return;
    ++report_depth;
    try
    {
        QMutexLocker lock(&DebugFileMutex());
        QFile file(_Debug_File_Path);
        if (file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        {
            if (file.size() > 4999999)
                file.resize(0);
            file.write(line.toUtf8());
            file.close();
        }
        else
        {
            qDebug("Open log file failed");
        }
    }
    catch (const std::exception& e)
    {
        FatalErrorException("utils/DbgAssert", 75, e.what());
        ShowAssert("utils/DbgAssert", 75, e.what());
    }
    --report_depth;
}

void CAssert::ShowAssert(const char* file, int line, const char* condition)
{
    CNotification::GetInstance()->EmitNotifyAssert(Text(file), line, Text(condition));
}

void CAssert::CloseApplicationAbnormally()
{
    _Is_Closure_Abnormally.store(true);
    QCoreApplication::exit(1);
}

bool CAssert::IsClousureAbnormally() const
{
    return _Is_Closure_Abnormally.load();
}
