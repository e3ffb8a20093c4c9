#pragma once

// The library's own log file, "QUOVEL_LOG_<date>.log" beside the executable; written only for a
// non-zero log level. Token and password values never reach it (see QuovelMask.h).

#include "quovane/QuovaneTypes.h"

#include <cstdio>
#include <mutex>

class QUOVANE_API QuovelLogs
{
public:
    static constexpr int LEVEL_TRAFFIC = 8;
    static constexpr int LEVEL_ERROR = 4;

    ~QuovelLogs();
    int LogOpen(int level, const char* directory);
    int LogPrint(int level, const char* format, ...) __attribute__((format(printf, 3, 4)));
    int LogPrintBuffer(int level, const void* data, int length);
    int LogClose();

private:
    int Write(const char* text);

    std::mutex _Mutex;
    FILE* file = nullptr;
    int level = 0;
};

// The process's one log; closed until a Quovel with a non-zero level opens it.
QUOVANE_API QuovelLogs& QuovelLog();
