#pragma once

#include <QByteArray>
#include <QString>

class CStringUtility
{
public:
    // The UTF-8 form of the text, cut to at most max_bytes bytes at a character boundary, so a
    // device never receives half a character.
    static QByteArray Utf8Prefix(const QString& text, int max_bytes);
    // The longest prefix of UTF-8 bytes within max_bytes that ends at a character boundary.
    static int Utf8BoundaryLength(const char* data, int length, int max_bytes);

    // Copies src into the len-byte field dest, zero-fills the rest and always ends the field
    // with a zero byte (a longer src is cut to len - 1 characters). Returns dest.
    static char* safe_strcpy(char* dest, const char* src, unsigned long len);
};
