#pragma once

// Text helpers of the cloud client library.

#include "quovane/QuovaneTypes.h"

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

QUOVANE_API std::vector<std::string> split(const std::string& text, const std::string& delimiter);
// "12.25" with "." gives 12.25; anything but two pieces throws "Invalid arguments".
QUOVANE_API double localized_stod(const std::string& text, const std::string& separator);
QUOVANE_API std::string getExecutableDir();
QUOVANE_API std::string getCurrentWorkingDir();

template <typename... Args>
std::string string_format(const std::string& format, Args... args)
{
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-security"
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    const int size = std::snprintf(nullptr, 0, format.c_str(), args...) + 1;
    if (size <= 0)
        throw std::runtime_error("Error during formatting.");
    std::vector<char> buffer(static_cast<size_t>(size));
    std::snprintf(buffer.data(), buffer.size(), format.c_str(), args...);
#pragma GCC diagnostic pop
    return std::string(buffer.data(), buffer.data() + size - 1);
}
