#include "interface/OctetText.h"

#include "common/utils/DbgAssert.h"

namespace OctetText
{
bool Validate(const QRegularExpression& format, const QString* text)
{
    CASSERT(text != nullptr);
    if (text == nullptr)
        return false;
    return format.match(*text).hasMatch();
}

bool Parse(const QRegularExpression& format, const QString& text, std::uint8_t* octets, int count, int base,
           const char* report_file, int report_line)
{
    const QRegularExpressionMatch found = format.match(text);
    if (!found.hasMatch())
        return false;
    for (int n = 1; n <= count; ++n)
    {
        bool ok = false;
        const uint value = found.capturedRef(n).toUInt(&ok, base);
        if (!ok)
        {
            octets[n - 1] = 0;
            CASSERT_REPORT(report_file, report_line, "false");
            continue;
        }
        octets[n - 1] = static_cast<std::uint8_t>(value & 0xFFu);
    }
    return true;
}

void Append(const std::uint8_t* octets, int count, QString (*octet_text)(std::uint8_t), QLatin1Char separator,
            QString* text)
{
    for (int i = 0; i < count; ++i)
    {
        text->append(octet_text(octets[i]));
        if (i < count - 1)
            text->append(separator);
    }
}
}
