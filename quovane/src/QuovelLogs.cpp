#include "quovane/src/QuovelLogs.h"

#include <cstdarg>
#include <ctime>
#include <string>

QuovelLogs::~QuovelLogs()
{
    LogClose();
}

int QuovelLogs::LogOpen(int newLevel, const char* directory)
{
    std::lock_guard<std::mutex> lock(_Mutex);
    level = newLevel;
    if (level == 0)
        return 0;
    if (file != nullptr)
    {
        std::fclose(file);
        file = nullptr;
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char path[256] = {};
    const int length =
        std::snprintf(path, sizeof(path), "%s%sQUOVEL_LOG_%04d%02d%02d.log", directory != nullptr ? directory : ".",
                      "/", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    if (length < 0 || length >= static_cast<int>(sizeof(path)))
        return -1;
    file = std::fopen(path, "w");
    return file != nullptr ? 0 : -1;
}

int QuovelLogs::Write(const char* text)
{
    if (file == nullptr || level == 0)
        return -1;
    std::fputs(text, file);
    std::fflush(file);
    return 0;
}

int QuovelLogs::LogPrint(int messageLevel, const char* format, ...)
{
    std::lock_guard<std::mutex> lock(_Mutex);
    if (file == nullptr || level == 0 || messageLevel == 0 || format == nullptr)
        return -1;
    char text[2048] = {};
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof(text), format, args);
    va_end(args);
    return Write(text);
}

int QuovelLogs::LogPrintBuffer(int messageLevel, const void* data, int length)
{
    std::lock_guard<std::mutex> lock(_Mutex);
    if (file == nullptr || level == 0 || messageLevel == 0)
        return -1;
    if (data == nullptr || length <= 0)
    {
        Write("Buff ok Len Zero!\n ");
        return -1;
    }
    static constexpr int MAX_DUMP = 682;
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::string dump;
    char item[4];
    for (int i = 0; i < length && i < MAX_DUMP; ++i)
    {
        std::snprintf(item, sizeof(item), "%02X ", bytes[i]);
        dump += item;
    }
    char head[32];
    std::snprintf(head, sizeof(head), "len buf[%d]: ", length);
    Write(head);
    Write((" " + dump + "\n").c_str());
    return 0;
}

int QuovelLogs::LogClose()
{
    std::lock_guard<std::mutex> lock(_Mutex);
    if (file != nullptr)
    {
        std::fclose(file);
        file = nullptr;
    }
    return 0;
}

QuovelLogs& QuovelLog()
{
    static QuovelLogs log;
    return log;
}
