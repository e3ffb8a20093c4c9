#pragma once

#include "QsLogging/QsLogLevel.h"

#include <QSharedPointer>
#include <QString>
#include <QtGlobal>

class QObject;

namespace QsLogging
{
class Destination
{
public:
    typedef void (*LogFunction)(const QString& message, Level level);

    virtual ~Destination() = default;
    virtual void write(const QString& message, Level level) = 0;
    virtual bool isValid() = 0;
};
typedef QSharedPointer<Destination> DestinationPtr;

enum LogRotationOption
{
    LogRotationOff = 0,
    LogRotationOn = 1
};

// Distinct types so that the two numbers of MakeFileDestination cannot be swapped.
struct MaxSizeBytes
{
    MaxSizeBytes() = default;
    explicit MaxSizeBytes(qint64 size_) : size(size_) {}
    qint64 size = 0;
};

struct MaxOldLogCount
{
    MaxOldLogCount() = default;
    explicit MaxOldLogCount(int count_) : count(count_) {}
    int count = 0;
};

class DestinationFactory
{
public:
    static DestinationPtr MakeFileDestination(const QString& file_path, LogRotationOption rotation = LogRotationOff,
                                              const MaxSizeBytes& size_in_bytes = MaxSizeBytes(),
                                              const MaxOldLogCount& old_logs_to_keep = MaxOldLogCount());
    static DestinationPtr MakeDebugOutputDestination();
    static DestinationPtr MakeFunctorDestination(Destination::LogFunction function);
    static DestinationPtr MakeFunctorDestination(QObject* receiver, const char* member);
};
}
