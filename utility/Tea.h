#pragma once

#include "utility/TeaKeyProvider.h"

#include <cstddef>
#include <mutex>
#include <string>

// TEA (Wheeler and Needham: 64-bit blocks, 128-bit key, 32 cycles) over short byte strings,
// each 8-byte block on its own, words taken least significant byte first. Some stored values
// are kept enciphered with it and deciphered just before use.
class CTea
{
public:
    static inline const char* const KEY_NOT_CONFIGURED_TEXT = "not configured";

    static CTea* GetInstance();

    // Replaces the key (start-up, or when the configuration changed).
    void LoadKey(const ITeaKeyProvider& provider);
    bool IsKeyConfigured() const;

    void Encode(unsigned int* v, unsigned int* k) const;
    void Decode(unsigned int* v, unsigned int* k) const;
    void Combine(const unsigned char* bytes, unsigned int* out) const;
    std::string Split(unsigned int* v) const;

    // Every complete 8-byte block of data, enciphered or deciphered; a tail shorter than a
    // block is dropped. print lists enciphered bytes on the debug stream (never plain text).
    std::string TEA(std::string data, unsigned int* key, bool encrypt, bool print) const;

    // With the configured key; text is padded with zero bytes to a multiple of 8. Without a
    // configured key both directions return an empty string.
    std::string Encrypt(std::string text, bool print) const;
    std::string Decrypt(std::string cipher) const;
    // Cipher text up to its first zero byte (stored values hold none).
    std::string Decrypt(const unsigned char* cipher) const;
    // Cipher text of a known length, which may hold zero bytes.
    std::string Decrypt(const unsigned char* cipher, std::size_t length) const;

private:
    CTea();
    CTea(const CTea&) = delete;
    CTea& operator=(const CTea&) = delete;

    bool CurrentKey(ITeaKeyProvider::Key* key) const;
    std::string Run(std::string data, bool encrypt) const;

    static constexpr unsigned int DELTA = 0x9E3779B9u;
    static constexpr std::size_t PRINT_LIMIT = 256;

    mutable std::mutex _Key_Mutex;
    ITeaKeyProvider::Key _Key{};
    bool _Key_Configured = false;
};
