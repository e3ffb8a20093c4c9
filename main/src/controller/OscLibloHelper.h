#pragma once

#include <lo/lo_osc_types.h>

#include <cstdint>

// One argument slot of an OSC record; its content is read by the argument's type tag.
union OSC_DATA_ARG
{
    int32_t i;
    float f;
    int64_t h;
    double d;
    unsigned char c;
    char s[64];
    struct
    {
        uint32_t sec;
        uint32_t frac;
    } t;
    unsigned char raw[64];
};
static_assert(sizeof(OSC_DATA_ARG) == 64, "an OSC argument slot is 64 bytes");

// One OSC message as it travels inside the system: a fixed-size record, copied byte for byte
// through the queues, that owns no memory.
struct OSC_ITEM
{
    static constexpr int PATH_SIZE = 1024;
    static constexpr int TYPES_SIZE = 32;
    static constexpr int MAX_ARGS = 32;
    static constexpr int STRING_ARG_MAX = 63;
    static constexpr int SYMBOL_ARG_MAX = 7;

    OSC_ITEM();
    // From a message as liblo hands it to a method callback. At most 31 arguments are kept.
    OSC_ITEM(const char* p, const char* t, lo_arg** av, int ac);
    OSC_ITEM(const OSC_ITEM& other);
    OSC_ITEM& operator=(const OSC_ITEM& other);

    // Clears the record; without force a record that carries its marker is left as it is.
    void Reset(bool force);
    // Same address, same type tags, same number of arguments; the values are not compared.
    bool HasSameSignature(const OSC_ITEM& other) const;

    char path[PATH_SIZE];
    char types[TYPES_SIZE];
    OSC_DATA_ARG args[MAX_ARGS];
    int32_t argc;
    uint8_t marker;

private:
    void Clear();
    // Copies one argument into slot i by its tag; tags without content leave the slot zero.
    static void StoreArgument(OSC_DATA_ARG& slot, char tag, const void* source_value, bool from_liblo);
};
