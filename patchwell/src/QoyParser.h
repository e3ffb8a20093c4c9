#pragma once

#include "patchwell/UpdaterTypes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace patchwell
{
// Reads firmware packages: ZIP archives whose last member is the JSON descriptor and whose
// images are named by it. One reader, one thread, one short use.
class QoyParser
{
public:
    // Members larger than this are not read.
    static constexpr uint64_t MAX_MEMBER_BYTES = 64ull * 1024 * 1024;

    // True when the archive opened and its descriptor parsed; info is untouched otherwise.
    bool GetInfo(const std::string& path, FwInfo& info);
    // The packets of the image info.pbnName names (after its 12-byte header), owned by the reader;
    // null when the package has no such image or it is shorter than its header says.
    const uint8_t* GetFwBuffer(const std::string& path, int32_t* length, const FwInfo& info);

    uint32_t headerWord0 = 0;
    uint32_t headerWord1 = 0;
    uint32_t packetCount = 0;
    int32_t packetsCountToSendBeforeWait = 0;

private:
    std::vector<uint8_t> _Buffer;
    const uint8_t* fwBuffer = nullptr;
    int32_t fwBufferLength = 0;
};
}
