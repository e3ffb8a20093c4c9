#pragma once

#include <cstdio>
#include <ctime>
#include <string>

namespace vktest
{
// 2025-03-07 14:05:09, the moment of the records in the golden bodies.
inline std::tm TestMoment()
{
    std::tm time{};
    time.tm_year = 125;
    time.tm_mon = 2;
    time.tm_mday = 7;
    time.tm_hour = 14;
    time.tm_min = 5;
    time.tm_sec = 9;
    return time;
}

// "/QUOVEL_LOG_<today>.log", the library log's name in its folder.
inline std::string TodaysLogName()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char name[64];
    std::snprintf(name, sizeof(name), "/QUOVEL_LOG_%04d%02d%02d.log", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday);
    return name;
}
}
