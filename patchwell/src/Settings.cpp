#include "Settings.h"

#include "patchwell/Updater.h"

#include <cerrno>
#include <cstdlib>
#include <mutex>

namespace patchwell
{
namespace
{
std::mutex gSettingsMutex;
LibrarySettings gSettings;

// Decimal, or hexadecimal after "0x"; the whole text must be the number.
bool ParseNumber(std::string text, bool hexDefault, uint64_t max, uint64_t& value)
{
    int base = hexDefault ? 16 : 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
    {
        text = text.substr(2);
        base = 16;
    }
    if (text.empty() || text[0] == '-' || text[0] == '+' || text[0] == ' ')
        return false;
    errno = 0;
    char* end = nullptr;
    const unsigned long long parsed = std::strtoull(text.c_str(), &end, base);
    if (errno != 0 || end == nullptr || *end != '\0' || parsed > max)
        return false;
    value = parsed;
    return true;
}

void Problem(std::string* problems, const char* key)
{
    if (problems == nullptr)
        return;
    if (!problems->empty())
        *problems += ", ";
    *problems += key;
}
}

bool ParseSettings(const UpdaterSettings& settings, LibrarySettings& parsed, std::string* problems)
{
    parsed = LibrarySettings();
    bool ok = true;
    uint64_t value = 0;
    if (!settings.usbVendorId.empty())
    {
        if (ParseNumber(settings.usbVendorId, true, 0xFFFF, value) && value != 0)
        {
            parsed.hasVendorId = true;
            parsed.vendorId = static_cast<uint16_t>(value);
        }
        else
        {
            ok = false;
            Problem(problems, "usbVendorId");
        }
    }
    const bool anyUnlock =
        !settings.unlockBase.empty() || !settings.unlockModulus.empty() || !settings.unlockMask.empty();
    if (anyUnlock)
    {
        uint64_t base = 0;
        uint64_t modulus = 0;
        uint64_t mask = 0;
        const bool baseOk = ParseNumber(settings.unlockBase, false, UINT64_MAX, base);
        // The public words must lie strictly between 2 and p - 2, so p below 7 leaves no room,
        // and a generator of 0, 1 or p - 1 would never give one.
        bool modulusOk = ParseNumber(settings.unlockModulus, false, UINT32_MAX, modulus) && modulus >= 7;
        const bool maskOk = ParseNumber(settings.unlockMask, false, 0xFF, mask);
        if (baseOk && modulusOk)
        {
            const uint64_t generator = base % modulus;
            if (generator <= 1 || generator == modulus - 1)
                modulusOk = false;
        }
        if (!baseOk)
            Problem(problems, "unlockBase");
        if (!modulusOk)
            Problem(problems, "unlockModulus");
        if (!maskOk)
            Problem(problems, "unlockMask");
        if (baseOk && modulusOk && maskOk)
        {
            parsed.hasUnlock = true;
            parsed.unlockBase = base;
            parsed.unlockModulus = static_cast<uint32_t>(modulus);
            parsed.unlockMask = static_cast<uint8_t>(mask);
        }
        else
        {
            ok = false;
        }
    }
    return ok;
}

LibrarySettings CurrentSettings()
{
    std::lock_guard<std::mutex> lock(gSettingsMutex);
    return gSettings;
}

void StoreSettings(const LibrarySettings& settings)
{
    std::lock_guard<std::mutex> lock(gSettingsMutex);
    gSettings = settings;
}

bool Updater::ApplySettings(const UpdaterSettings& settings, std::string* problems)
{
    LibrarySettings parsed;
    const bool ok = ParseSettings(settings, parsed, problems);
    StoreSettings(parsed);
    return ok;
}
}
