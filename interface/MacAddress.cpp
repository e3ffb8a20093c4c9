#include "interface/MacAddress.h"

#include "common/utils/DbgAssert.h"

// Anchored with \z rather than $: $ also matches before a final line feed.
const char MacAddress::_Mac_Address_Validation_Reg_Ex_String[] =
    R"(^([0-9A-Fa-f]{1,2})[:-]([0-9A-Fa-f]{1,2})[:-]([0-9A-Fa-f]{1,2})[:-])"
    R"(([0-9A-Fa-f]{1,2})[:-]([0-9A-Fa-f]{1,2})[:-]([0-9A-Fa-f]{1,2})\z)";

namespace
{
constexpr int OCTET_COUNT = 6;
}

MacAddress* MacAddress::GetInstance()
{
    static MacAddress instance;
    return &instance;
}

MacAddress::MacAddress() : QRegularExpression(QString::fromLatin1(_Mac_Address_Validation_Reg_Ex_String))
{
    // Compile now, while only one thread can see the instance.
    optimize();
}

bool MacAddress::Validate(const QString* text) const
{
    CASSERT(text != nullptr);
    if (text == nullptr)
        return false;
    return match(*text).hasMatch();
}

bool MacAddress::From_QString(const QString* text, MAC_ADDRESS* address) const
{
    CASSERT(text != nullptr && address != nullptr);
    if (text == nullptr || address == nullptr)
        return false;
    const QRegularExpressionMatch found = match(*text);
    if (!found.hasMatch())
        return false;
    for (int n = 1; n <= OCTET_COUNT; ++n) {
        bool ok = false;
        const uint value = found.capturedRef(n).toUInt(&ok, 16);
        if (!ok) {
            address->octet[n - 1] = 0;
            CASSERT_REPORT("interface/MacAddress", 159, "false");
            continue;
        }
        address->octet[n - 1] = static_cast<std::uint8_t>(value & 0xFFu);
    }
    return true;
}

void MacAddress::To_QString(const MAC_ADDRESS* address, QString* text) const
{
    CASSERT(address != nullptr && text != nullptr);
    if (address == nullptr || text == nullptr)
        return;
    for (int i = 0; i < OCTET_COUNT; ++i) {
        text->append(QStringLiteral("%1").arg(address->octet[i], 2, 16, QLatin1Char('0')).toUpper());
        if (i < OCTET_COUNT - 1)
            text->append(QLatin1Char(':'));
    }
}

QString MacAddress::To_QString(const MAC_ADDRESS* address) const
{
    QString text;
    To_QString(address, &text);
    return text;
}
