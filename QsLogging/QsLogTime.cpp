#include "QsLogging/QsLogTime.h"

#include <cstdio>
#include <ctime>

namespace QsLogging
{
std::string LocalTimeText(qint64 msecs_since_epoch)
{
    qint64 seconds = msecs_since_epoch / 1000;
    int milliseconds = static_cast<int>(msecs_since_epoch % 1000);
    if (milliseconds < 0)
    {
        --seconds;
        milliseconds += 1000;
    }
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm local{};
    if (localtime_r(&time, &local) == nullptr)
        return std::string();
    char text[64];
    std::snprintf(text, sizeof(text), "%02d-%02d-%04d %02d:%02d:%02d.%03d :", local.tm_mday, local.tm_mon + 1,
                  local.tm_year + 1900, local.tm_hour, local.tm_min, local.tm_sec, milliseconds);
    return text;
}
}
