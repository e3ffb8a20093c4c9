#include "kivon/KivonLogText.h"

#include <cstdarg>
#include <cstdio>

namespace KivonLogText
{
std::string WithoutControlCharacters(const std::string& text)
{
    std::string clean;
    clean.reserve(text.size());
    for (std::string::size_type i = 0; i < text.size(); ++i)
    {
        const unsigned char byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x20 || byte == 0x7F)
            continue;
        // U+0080 to U+009F, encoded as 0xC2 0x80 ... 0xC2 0x9F.
        if (byte == 0xC2 && i + 1 < text.size())
        {
            const unsigned char next = static_cast<unsigned char>(text[i + 1]);
            if (next >= 0x80 && next <= 0x9F)
            {
                ++i;
                continue;
            }
        }
        clean.push_back(static_cast<char>(byte));
    }
    return clean;
}

void Write(QsLogging::Level level, const char* module_name, const char* format, ...)
{
    if (QsLogging::Logger::instance().loggingLevel() > level)
        return;
    char text[256];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof(text), format, arguments);
    va_end(arguments);
    QLOG_AT_LEVEL_AS(level, module_name) << text;
}
}
