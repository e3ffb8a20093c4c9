#pragma once

namespace QsLogging
{
enum Level
{
    LevelTrace = 0,
    LevelDebug,
    LevelInfo,
    LevelWarn,
    LevelError,
    LevelFatal,
    LevelOff
};
}
