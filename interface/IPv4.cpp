#include "interface/IPv4.h"

#include "common/utils/DbgAssert.h"
#include "interface/OctetText.h"

#include <boost/format.hpp>

// Anchored with \z rather than $: $ also matches before a final line feed, which would let
// "1.2.3.4\n" through as an address.
const char IPv4::_IPv4_Validation_Reg_Ex_String[] =
    R"(^(25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)\.(25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)\.)"
    R"((25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)\.(25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)\z)";

namespace
{
constexpr int OCTET_COUNT = 4;

QString DecimalOctet(std::uint8_t octet)
{
    return QString::number(octet);
}
}

IPv4* IPv4::GetInstance()
{
    static IPv4 instance;
    return &instance;
}

IPv4::IPv4() : QRegularExpression(QString::fromLatin1(_IPv4_Validation_Reg_Ex_String))
{
    // Compile now, while only one thread can see the instance.
    optimize();
}

bool IPv4::Validate(const QString* text) const
{
    return OctetText::Validate(*this, text);
}

bool IPv4::From_QString(const QString* text, IP_v4* address) const
{
    CASSERT(text != nullptr && address != nullptr);
    if (text == nullptr || address == nullptr)
        return false;
    return OctetText::Parse(*this, *text, address->octet, OCTET_COUNT, 10, "interface/IPv4", 199);
}

void IPv4::To_QString(const IP_v4* address, QString* text) const
{
    CASSERT(address != nullptr && text != nullptr);
    if (address == nullptr || text == nullptr)
        return;
    OctetText::Append(address->octet, OCTET_COUNT, DecimalOctet, QLatin1Char('.'), text);
}

QString IPv4::To_QString(const IP_v4* address) const
{
    QString text;
    To_QString(address, &text);
    return text;
}

bool IPv4::From_String(const std::string* text, IP_v4* address) const
{
    CASSERT(text != nullptr);
    if (text == nullptr)
        return false;
    const QString converted = QString::fromUtf8(text->data(), static_cast<int>(text->size()));
    return From_QString(&converted, address);
}

void IPv4::To_String(const IP_v4* address, std::string* text) const
{
    CASSERT(address != nullptr && text != nullptr);
    if (address == nullptr || text == nullptr)
        return;
    *text = (boost::format("%u.%u.%u.%u") % static_cast<int>(address->octet[0]) % static_cast<int>(address->octet[1]) %
             static_cast<int>(address->octet[2]) % static_cast<int>(address->octet[3]))
                .str();
}

std::string IPv4::To_String(const IP_v4* address) const
{
    std::string text;
    To_String(address, &text);
    return text;
}
