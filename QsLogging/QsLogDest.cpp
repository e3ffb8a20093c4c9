#include "QsLogging/QsLogDest.h"

#include "QsLogging/QsLogDestConsole.h"
#include "QsLogging/QsLogDestFile.h"
#include "QsLogging/QsLogDestFunctor.h"

#include <cstdio>

void QsDebugOutput::output(const QString& message)
{
    std::fputs(message.toLocal8Bit().constData(), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

namespace QsLogging
{
void DebugOutputDestination::write(const QString& message, Level)
{
    QsDebugOutput::output(message);
}

FunctorDestination::FunctorDestination(LogFunction f) : _Log_Function(f) {}

FunctorDestination::FunctorDestination(QObject* receiver, const char* member)
{
    connect(this, SIGNAL(logMessageReady(QString, int)), receiver, member, Qt::QueuedConnection);
}

void FunctorDestination::write(const QString& message, Level level)
{
    if (_Log_Function)
        _Log_Function(message, level);
    if (level > LevelTrace)
        Q_EMIT logMessageReady(message, level);
}

DestinationPtr DestinationFactory::MakeFileDestination(const QString& file_path, LogRotationOption rotation,
                                                       const MaxSizeBytes& size_in_bytes,
                                                       const MaxOldLogCount& old_logs_to_keep)
{
    if (rotation == LogRotationOn)
    {
        QSharedPointer<SizeRotationStrategy> strategy(new SizeRotationStrategy);
        strategy->setMaximumSizeInBytes(size_in_bytes.size);
        strategy->setBackupCount(old_logs_to_keep.count);
        return DestinationPtr(new FileDestination(file_path, strategy));
    }
    return DestinationPtr(new FileDestination(file_path, RotationStrategyPtr(new NullRotationStrategy)));
}

DestinationPtr DestinationFactory::MakeDebugOutputDestination()
{
    return DestinationPtr(new DebugOutputDestination);
}

DestinationPtr DestinationFactory::MakeFunctorDestination(Destination::LogFunction f)
{
    return DestinationPtr(new FunctorDestination(f));
}

DestinationPtr DestinationFactory::MakeFunctorDestination(QObject* receiver, const char* member)
{
    return DestinationPtr(new FunctorDestination(receiver, member));
}
}
