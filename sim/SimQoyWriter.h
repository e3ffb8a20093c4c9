#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vksim
{
// Firmware packages for the upgrade library's tests, written here from the format description
// (stored ZIP members, PBN images), apart from the library's reader.
struct SIM_ZIP_MEMBER
{
    std::string name;
    std::vector<uint8_t> data;
    bool symlink = false; // stored as a Unix symbolic link whose target is data
};

// A ZIP archive of stored (uncompressed) members, in the given order.
std::vector<uint8_t> SimMakeZip(const std::vector<SIM_ZIP_MEMBER>& members);
bool SimWriteFile(const std::string& path, const std::vector<uint8_t>& bytes);
std::vector<uint8_t> SimBytes(const std::string& text);

// One packet's payload, at most 50 bytes.
typedef std::vector<uint8_t> SIM_PBN_PAYLOAD;
// A PBN image: the 12-byte header (0, word1, packet count) and one 63-byte packet per payload,
// packet k carrying index k. prefix replaces every packet's four length bytes when given.
std::vector<uint8_t> SimMakePbnImage(uint32_t word1, const std::vector<SIM_PBN_PAYLOAD>& payloads,
                                     const std::vector<uint8_t>& prefix = {});
// The 59-byte report body of packet index (0-based) of an image.
std::vector<uint8_t> SimPbnBody(const std::vector<uint8_t>& image, size_t index);
}
