#pragma once

#include <QLatin1Char>
#include <QRegularExpression>
#include <QString>

#include <cstdint>

// Text forms of fixed-size addresses (IPv4, MAC): one capture of the format per octet, octets
// joined by one separator when written.
namespace OctetText
{
// True when the whole text matches the format.
bool Validate(const QRegularExpression& format, const QString* text);

// On a match writes the octets (captures 1 to count, read in base) and returns true; otherwise
// leaves them as they were. A capture that does not convert (the formats never allow one) gives 0
// and is reported as report_file:report_line.
bool Parse(const QRegularExpression& format, const QString& text, std::uint8_t* octets, int count, int base,
           const char* report_file, int report_line);

// Appends the octets to the text, each in the given form, joined by the separator.
void Append(const std::uint8_t* octets, int count, QString (*octet_text)(std::uint8_t), QLatin1Char separator,
            QString* text);
}
