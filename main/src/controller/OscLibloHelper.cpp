#include "main/src/controller/OscLibloHelper.h"

#include "common/utils/DbgAssert.h"

#include <algorithm>
#include <cstring>

namespace
{
// Copies at most max characters and always terminates.
void CopyText(char* destination, const char* source, int max)
{
    int n = 0;
    while (n < max && source[n] != '\0')
        ++n;
    std::memcpy(destination, source, static_cast<size_t>(n));
    destination[n] = '\0';
}

bool CarriesContent(char tag)
{
    return std::strchr("ifhdcsSt", tag) != nullptr && tag != '\0';
}
}

OSC_ITEM::OSC_ITEM()
{
    Clear();
}

OSC_ITEM::OSC_ITEM(const char* p, const char* t, lo_arg** av, int ac)
{
    Clear();
    if (p == nullptr)
        CASSERT_REPORT(__FILE__, __LINE__, "p != nullptr");
    else
        CopyText(path, p, PATH_SIZE - 1);
    if (t == nullptr)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "t != nullptr");
        return;
    }
    CopyText(types, t, TYPES_SIZE - 1);
    const int tag_count = static_cast<int>(std::strlen(types));
    // The record keeps as many arguments as it keeps type tags.
    argc = std::max(0, std::min(ac, tag_count));
    if (argc > 0 && av == nullptr)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "av != nullptr");
        argc = 0;
        return;
    }
    for (int i = 0; i < argc; ++i)
    {
        // Tags without content ('T', 'F', 'N', 'I' ...) come without an argument: only the tags
        // that carry a value read one.
        if (!CarriesContent(types[i]))
            continue;
        if (av[i] == nullptr)
        {
            CASSERT_REPORT(__FILE__, __LINE__, "av[i] != nullptr");
            continue;
        }
        StoreArgument(args[i], types[i], av[i], true);
    }
}

OSC_ITEM::OSC_ITEM(const OSC_ITEM& other)
{
    *this = other;
}

OSC_ITEM& OSC_ITEM::operator=(const OSC_ITEM& other)
{
    if (this == &other)
        return *this;
    Clear();
    CopyText(path, other.path, PATH_SIZE - 1);
    CopyText(types, other.types, TYPES_SIZE - 1);
    const int tag_count = static_cast<int>(std::strlen(types));
    argc = std::max(0, std::min(other.argc, tag_count));
    for (int i = 0; i < argc; ++i)
        StoreArgument(args[i], types[i], &other.args[i], false);
    return *this;
}

void OSC_ITEM::Clear()
{
    std::memset(path, 0, sizeof(path));
    std::memset(types, 0, sizeof(types));
    std::memset(args, 0, sizeof(args));
    argc = 0;
    marker = 1;
}

void OSC_ITEM::Reset(bool force)
{
    if (!force && marker != 0)
        return;
    Clear();
}

bool OSC_ITEM::HasSameSignature(const OSC_ITEM& other) const
{
    return std::strcmp(path, other.path) == 0 && std::strcmp(types, other.types) == 0 && argc == other.argc;
}

void OSC_ITEM::StoreArgument(OSC_DATA_ARG& slot, char tag, const void* source_value, bool from_liblo)
{
    if (from_liblo)
    {
        const lo_arg* a = static_cast<const lo_arg*>(source_value);
        switch (tag)
        {
        case 'i': slot.i = a->i; break;
        case 'f': slot.f = a->f; break;
        case 'h': slot.h = a->h; break;
        case 'd': slot.d = a->d; break;
        case 'c': slot.c = a->c; break;
        case 's': CopyText(slot.s, &a->s, STRING_ARG_MAX); break;
        case 'S': CopyText(slot.s, &a->S, SYMBOL_ARG_MAX); break;
        case 't':
            slot.t.sec = a->t.sec;
            slot.t.frac = a->t.frac;
            break;
        default: break;
        }
        return;
    }
    const OSC_DATA_ARG* a = static_cast<const OSC_DATA_ARG*>(source_value);
    switch (tag)
    {
    case 'i': slot.i = a->i; break;
    case 'f': slot.f = a->f; break;
    case 'h': slot.h = a->h; break;
    case 'd': slot.d = a->d; break;
    case 'c': slot.c = a->c; break;
    case 's': CopyText(slot.s, a->s, STRING_ARG_MAX); break;
    case 'S': CopyText(slot.s, a->s, SYMBOL_ARG_MAX); break;
    case 't': slot.t = a->t; break;
    default: break;
    }
}
