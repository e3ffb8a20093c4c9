#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace patchwell
{
// The value of one hexadecimal digit; -1 for any other character.
int HexDigit(char c);

// Four 32-bit words: the shape of the key exchange's keys and exponents and of the cipher key.
class WordKey
{
public:
    WordKey() = default;
    // Exactly 32 characters, eight hexadecimal digits per word; throws std::invalid_argument
    // "Length error" otherwise. A group that is not hexadecimal reads as its valid leading digits.
    explicit WordKey(const std::string& text);

    void Set(int index, uint32_t value) { _Words.at(static_cast<size_t>(index)) = value; }
    uint32_t Get(int index) const { return _Words.at(static_cast<size_t>(index)); }
    // Word 0 first, each as eight upper-case hexadecimal digits.
    std::string ToString() const;
    // Sixteen bytes, each word's least significant byte first.
    std::vector<uint8_t> ToArray() const;

private:
    std::array<uint32_t, 4> _Words{};
};
}
