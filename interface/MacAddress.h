#pragma once

#include "interface/AddressTypes.h"

#include <QRegularExpression>
#include <QString>

// Converts MAC addresses between text and MAC_ADDRESS. One instance, made on first use and
// never changed afterwards, so every thread may use it.
class MacAddress : public QRegularExpression
{
public:
    static MacAddress* GetInstance();

    // True when the whole text is six groups of one or two hexadecimal digits joined by ':' or '-'.
    bool Validate(const QString* text) const;
    // On a match writes the six octets and returns true; otherwise leaves the address as it was.
    bool From_QString(const QString* text, MAC_ADDRESS* address) const;
    // Appends the text (upper-case pairs joined by ':') to the string; it is not cleared first.
    void To_QString(const MAC_ADDRESS* address, QString* text) const;
    QString To_QString(const MAC_ADDRESS* address) const;

    static const char _Mac_Address_Validation_Reg_Ex_String[];

private:
    MacAddress();
    MacAddress(const MacAddress&) = delete;
    MacAddress& operator=(const MacAddress&) = delete;
};
