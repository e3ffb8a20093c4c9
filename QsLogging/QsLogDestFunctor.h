#pragma once

#include "QsLogging/QsLogDest.h"

#include <QObject>

namespace QsLogging
{
// Forwards each line to a function and, above trace level, to a queued Qt slot.
class FunctorDestination : public QObject, public Destination
{
    Q_OBJECT
public:
    explicit FunctorDestination(LogFunction f);
    FunctorDestination(QObject* receiver, const char* member);

    void write(const QString& message, Level level) override;
    bool isValid() override { return true; }

Q_SIGNALS:
    void logMessageReady(const QString& message, int level);

private:
    LogFunction _Log_Function = nullptr;
};
}
