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
