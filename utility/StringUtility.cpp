#include "utility/StringUtility.h"

#include "common/utils/DbgAssert.h"

#include <cstring>

char* CStringUtility::safe_strcpy(char* dest, const char* src, unsigned long len)
{
    CASSERT(dest != nullptr);
    CASSERT(src != nullptr);
    CASSERT(len > 0);
    if (dest == nullptr || src == nullptr || len == 0)
        return dest;
    std::strncpy(dest, src, len);
    dest[len - 1] = '\0';
    return dest;
}

int CStringUtility::Utf8BoundaryLength(const char* data, int length, int max_bytes)
{
    if (data == nullptr || length <= 0 || max_bytes <= 0)
        return 0;
    int cut = length < max_bytes ? length : max_bytes;
    if (cut == length)
        return cut;
    // Back off over continuation bytes (10xxxxxx) to the start of the cut character.
    while (cut > 0 && (static_cast<unsigned char>(data[cut]) & 0xC0) == 0x80)
        --cut;
    return cut;
}

QByteArray CStringUtility::Utf8Prefix(const QString& text, int max_bytes)
{
    const QByteArray utf8 = text.toUtf8();
    return utf8.left(Utf8BoundaryLength(utf8.constData(), utf8.size(), max_bytes));
}
