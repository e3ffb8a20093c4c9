#pragma once

#include "patchwell/UpdaterTypes.h"

#include <cstdint>
#include <string>

namespace patchwell
{
// The library-wide deployment values, parsed.
struct LibrarySettings
{
    bool hasVendorId = false;
    uint16_t vendorId = 0;
    bool hasUnlock = false; // base, modulus and mask all given and usable
    uint64_t unlockBase = 0;
    uint32_t unlockModulus = 0;
    uint8_t unlockMask = 0;
};

// Parses settings; a value that is given but not usable is left unconfigured and named in problems.
bool ParseSettings(const UpdaterSettings& settings, LibrarySettings& parsed, std::string* problems);
LibrarySettings CurrentSettings();
void StoreSettings(const LibrarySettings& settings);
}
