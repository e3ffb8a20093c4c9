#pragma once

#include <QString>

#include <array>

// Where the cipher key of CTea comes from. The key is deployment configuration, never built in.
class ITeaKeyProvider
{
public:
    using Key = std::array<unsigned int, 4>;

    virtual ~ITeaKeyProvider() = default;
    // False when no usable key is configured; key is then left unchanged.
    virtual bool ReadKey(Key* key) const = 0;
};

// Reads the key from the application settings: TEA_KEY_SETTING holds 32 hexadecimal digits,
// the words k0 to k3 in order, each written most significant digit first. Empty by default,
// and then the features that decipher values report that the key is not configured.
class CSettingsTeaKeyProvider : public ITeaKeyProvider
{
public:
    static inline const char* const TEA_KEY_SETTING = "Security/tea_key";

    bool ReadKey(Key* key) const override;

    // The text form above; false for anything else (wrong length, non-hex digits).
    static bool ParseKey(const QString& text, Key* key);
};
