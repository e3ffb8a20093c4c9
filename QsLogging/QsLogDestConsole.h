#pragma once

#include "QsLogging/QsLogDest.h"

class QString;

class QsDebugOutput
{
public:
    // The line in the local 8-bit encoding and a line feed, to standard error.
    static void output(const QString& message);
};

namespace QsLogging
{
class DebugOutputDestination : public Destination
{
public:
    void write(const QString& message, Level level) override;
    bool isValid() override { return true; }
};
}
