#include "sim/SimQoyWriter.h"

#include <zlib.h>

#include <fstream>

namespace vksim
{
namespace
{
void Put16(std::vector<uint8_t>& out, uint32_t value)
{
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t value)
{
    Put16(out, value & 0xFFFFu);
    Put16(out, value >> 16);
}

constexpr uint32_t DOS_TIME = (12u << 11) | (30u << 5);                 // 12:30:00
constexpr uint32_t DOS_DATE = ((2024u - 1980u) << 9) | (5u << 5) | 17u; // 2024-05-17
}

std::vector<uint8_t> SimMakeZip(const std::vector<SIM_ZIP_MEMBER>& members)
{
    std::vector<uint8_t> out;
    std::vector<uint8_t> central;
    for (const SIM_ZIP_MEMBER& member : members)
    {
        const uint32_t crc =
            static_cast<uint32_t>(crc32(0L, member.data.data(), static_cast<uInt>(member.data.size())));
        const uint32_t offset = static_cast<uint32_t>(out.size());
        const uint32_t size = static_cast<uint32_t>(member.data.size());
        Put32(out, 0x04034b50u);
        Put16(out, 20);
        Put16(out, 0); // flags
        Put16(out, 0); // stored
        Put16(out, DOS_TIME);
        Put16(out, DOS_DATE);
        Put32(out, crc);
        Put32(out, size);
        Put32(out, size);
        Put16(out, static_cast<uint32_t>(member.name.size()));
        Put16(out, 0);
        out.insert(out.end(), member.name.begin(), member.name.end());
        out.insert(out.end(), member.data.begin(), member.data.end());

        Put32(central, 0x02014b50u);
        Put16(central, (3u << 8) | 20u); // made on Unix
        Put16(central, 20);
        Put16(central, 0);
        Put16(central, 0);
        Put16(central, DOS_TIME);
        Put16(central, DOS_DATE);
        Put32(central, crc);
        Put32(central, size);
        Put32(central, size);
        Put16(central, static_cast<uint32_t>(member.name.size()));
        Put16(central, 0); // extra
        Put16(central, 0); // comment
        Put16(central, 0); // disk
        Put16(central, 0); // internal attributes
        Put32(central, (member.symlink ? 0120777u : 0100644u) << 16);
        Put32(central, offset);
        central.insert(central.end(), member.name.begin(), member.name.end());
    }
    const uint32_t centralOffset = static_cast<uint32_t>(out.size());
    out.insert(out.end(), central.begin(), central.end());
    Put32(out, 0x06054b50u);
    Put16(out, 0);
    Put16(out, 0);
    Put16(out, static_cast<uint32_t>(members.size()));
    Put16(out, static_cast<uint32_t>(members.size()));
    Put32(out, static_cast<uint32_t>(central.size()));
    Put32(out, centralOffset);
    Put16(out, 0);
    return out;
}

bool SimWriteFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

std::vector<uint8_t> SimBytes(const std::string& text)
{
    return std::vector<uint8_t>(text.begin(), text.end());
}

std::vector<uint8_t> SimMakePbnImage(uint32_t word1, const std::vector<SIM_PBN_PAYLOAD>& payloads,
                                     const std::vector<uint8_t>& prefix)
{
    std::vector<uint8_t> image;
    Put32(image, 0);
    Put32(image, word1);
    Put32(image, static_cast<uint32_t>(payloads.size()));
    for (size_t k = 0; k < payloads.size(); ++k)
    {
        std::vector<uint8_t> packet(63, 0);
        const std::vector<uint8_t> length = prefix.empty() ? std::vector<uint8_t>{59, 0, 0, 0} : prefix;
        for (size_t i = 0; i < 4 && i < length.size(); ++i)
            packet[i] = length[i];
        packet[4] = 0xA5; // replaced by the report id and command on the way out
        packet[5] = 0x5A;
        packet[6] = static_cast<uint8_t>(0x10 + k); // passed through unchanged
        packet[9] = 0xC3;
        packet[10] = static_cast<uint8_t>((k + 1) & 0xFF);
        packet[11] = static_cast<uint8_t>((k + 1) >> 8);
        const size_t count = payloads[k].size() < 50 ? payloads[k].size() : 50;
        packet[12] = static_cast<uint8_t>(count);
        for (size_t i = 0; i < count; ++i)
            packet[13 + i] = payloads[k][i];
        image.insert(image.end(), packet.begin(), packet.end());
    }
    return image;
}

std::vector<uint8_t> SimPbnBody(const std::vector<uint8_t>& image, size_t index)
{
    const size_t start = 12 + index * 63 + 4;
    return std::vector<uint8_t>(image.begin() + static_cast<long>(start),
                                image.begin() + static_cast<long>(start + 59));
}
}
