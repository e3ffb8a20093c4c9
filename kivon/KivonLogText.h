#pragma once

#include <string>

// Text that a device or the network supplied, made fit for a log line: control characters
// (C0, DEL, and C1 in UTF-8) are removed so a name cannot forge lines or drive a terminal.
namespace KivonLogText
{
std::string WithoutControlCharacters(const std::string& text);
}
