#pragma once

class CStringUtility
{
public:
    // Copies src into the len-byte field dest, zero-fills the rest and always ends the field
    // with a zero byte (a longer src is cut to len - 1 characters). Returns dest.
    static char* safe_strcpy(char* dest, const char* src, unsigned long len);
};
