#pragma once

#include "QsLogging/QsLog.h"
#include "common/utils/DbgAssert.h"

#include <cstdio>
#include <cstdlib>

namespace vkfuzz
{
// Outside data must never reach a failed precondition: any report is a finding.
inline void Prepare()
{
    static bool prepared = false;
    if (prepared)
        return;
    prepared = true;
    QsLogging::Logger::instance().setLoggingLevel(QsLogging::LevelOff);
    CAssert::SetSink(
        [](const char* file, int line, const char* text, bool)
        {
            std::fprintf(stderr, "failed precondition \"%s\" at %s:%d\n", text ? text : "?", file ? file : "?", line);
            std::abort();
        });
}
}
