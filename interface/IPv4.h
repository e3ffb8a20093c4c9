#pragma once

#include "interface/AddressTypes.h"

#include <QRegularExpression>
#include <QString>

#include <string>

// Converts IPv4 addresses between dotted text and IP_v4. One instance, made on first use and
// never changed afterwards, so every thread may use it.
class IPv4 : public QRegularExpression
{
public:
    static IPv4* GetInstance();

    // True when the whole text is a dotted address (each number 0 to 255, leading zeros allowed).
    bool Validate(const QString* text) const;
    // On a match writes the four octets and returns true; otherwise leaves the address as it was.
    bool From_QString(const QString* text, IP_v4* address) const;
    // Appends the dotted text to the string; it is not cleared first.
    void To_QString(const IP_v4* address, QString* text) const;
    QString To_QString(const IP_v4* address) const;
    // The text is taken as UTF-8.
    bool From_String(const std::string* text, IP_v4* address) const;
    // Replaces the string's contents with the dotted text.
    void To_String(const IP_v4* address, std::string* text) const;
    std::string To_String(const IP_v4* address) const;

    static const char _IPv4_Validation_Reg_Ex_String[];

private:
    IPv4();
    IPv4(const IPv4&) = delete;
    IPv4& operator=(const IPv4&) = delete;
};
