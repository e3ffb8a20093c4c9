#pragma once

#include "QsLogging/QsLog.h"

#include <string>

// Text that a device or the network supplied, made fit for a log line: control characters
// (C0, DEL, and C1 in UTF-8) are removed so a name cannot forge lines or drive a terminal.
namespace KivonLogText
{
std::string WithoutControlCharacters(const std::string& text);

// A printf-style line at level, under module_name; formatted only when the level is written,
// and cut at 255 characters. KIVON_LOG gives it the calling file's module name.
void Write(QsLogging::Level level, const char* module_name, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
}

#define KIVON_LOG(level, ...) KivonLogText::Write((level), QLOG_MODULE_NAME(), __VA_ARGS__)
