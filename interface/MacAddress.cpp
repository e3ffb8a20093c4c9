#include "interface/MacAddress.h"

#include "common/utils/DbgAssert.h"
#include "interface/OctetText.h"

// Anchored with \z rather than $: $ also matches before a final line feed.
const char MacAddress::_Mac_Address_Validation_Reg_Ex_String[] =
    R"(^([0-9A-Fa-f]{1,2})[:-]([0-9A-Fa-f]{1,2})[:-]([0-9A-Fa-f]{1,2})[:-])"
    R"(([0-9A-Fa-f]{1,2})[:-]([0-9A-Fa-f]{1,2})[:-]([0-9A-Fa-f]{1,2})\z)";

namespace
{
constexpr int OCTET_COUNT = 6;

QString HexOctet(std::uint8_t octet)
{
    return QStringLiteral("%1").arg(octet, 2, 16, QLatin1Char('0')).toUpper();
}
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
    return OctetText::Validate(*this, text);
}

bool MacAddress::From_QString(const QString* text, MAC_ADDRESS* address) const
{
    CASSERT(text != nullptr && address != nullptr);
    if (text == nullptr || address == nullptr)
        return false;
    return OctetText::Parse(*this, *text, address->octet, OCTET_COUNT, 16, "interface/MacAddress", 159);
}

void MacAddress::To_QString(const MAC_ADDRESS* address, QString* text) const
{
    CASSERT(address != nullptr && text != nullptr);
    if (address == nullptr || text == nullptr)
        return;
    OctetText::Append(address->octet, OCTET_COUNT, HexOctet, QLatin1Char(':'), text);
}

QString MacAddress::To_QString(const MAC_ADDRESS* address) const
{
    QString text;
    To_QString(address, &text);
    return text;
}
