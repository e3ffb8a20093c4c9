#include "QoyParser.h"

#include "Trace.h"
#include "ZipArchive.h"

#include <json/json.h>

#include <memory>
#include <sstream>

namespace patchwell
{
namespace
{
constexpr size_t IMAGE_HEADER_BYTES = 12;
constexpr size_t PACKET_BYTES = 63;

uint32_t LittleEndian32(const uint8_t* bytes)
{
    return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
           static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

// An archive with a member that names a place outside it is no package of ours.
std::unique_ptr<ZipArchive> OpenPackage(const std::string& path)
{
    std::string error;
    std::unique_ptr<ZipArchive> archive = ZipArchive::Open(path, &error);
    if (!archive)
    {
        Trace() << "[QoyParser] Error opening file: " << path << " (" << error << ")";
        return nullptr;
    }
    for (const ZipArchive::Member& member : archive->Members())
    {
        if (member.symlink || ZipArchive::UnsafeName(member.name))
        {
            Trace() << "[QoyParser] refused, unsafe member: '" << member.name << "'";
            return nullptr;
        }
    }
    return archive;
}

std::string Text(const Json::Value& object, const char* key, const char* absent)
{
    return object.isMember(key) ? object[key].asString() : std::string(absent);
}
}

bool QoyParser::GetInfo(const std::string& path, FwInfo& info)
{
    Trace() << "[QoyParser][GetInfo]";
    std::unique_ptr<ZipArchive> archive = OpenPackage(path);
    if (!archive)
        return false;
    std::vector<uint8_t> descriptor;
    const size_t count = archive->Members().size();
    if (count > 0 && !archive->Read(count - 1, descriptor, MAX_MEMBER_BYTES))
    {
        Trace() << "[QoyParser] descriptor unreadable";
        return false;
    }

    Json::CharReaderBuilder builder;
    builder["allowComments"] = true;
    builder["stackLimit"] = 64;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errors;
    const char* begin = reinterpret_cast<const char*>(descriptor.data());
    if (!reader->parse(begin, begin + descriptor.size(), &root, &errors))
        return false;

    // Values of the wrong kind make the read fail, not the process.
    try
    {
        FwInfo read = info;
        read.bootloaderPid = root.get("Bootloader_Pid", 0).asInt();
        read.bootloaderVid = root.get("Bootloader_Vid", 0).asInt();
        read.appName = Text(root, "AppName", "-");
        read.fwName = Text(root, "FwName", "-");
        read.deviceName = Text(root, "DeviceName", "-");
        read.fwVersion = Text(root, "FwVersion", "-");
        read.packetsCountToSendBeforeWait = root.get("PacketsCountToSendBeforeWait", 0).asInt();
        read.getStatusCapability = root.get("GetStatusCapability", false).asBool();
        read.rebootCapability = root.get("RebootCapability", false).asBool();
        for (const Json::Value& element : root["BurnerSteps"])
        {
            BurnerStep step;
            step.description = Text(element, "Description", "");
            step.tag = Text(element, "Tag", "");
            for (const Json::Value& byte : element["Image"])
                step.image.push_back(static_cast<uint8_t>(byte.asInt() & 0xFF));
            read.burnerSteps.push_back(std::move(step));
        }
        for (const Json::Value& element : root["UsbFwBootloaders"])
        {
            UsbFwBootloader bootloader;
            bootloader.bootloaderVersion = Text(element, "BootloaderVersion", "");
            bootloader.fwName = Text(element, "FwName", "");
            read.usbFwBootloaders.push_back(std::move(bootloader));
        }
        info = std::move(read);
        return true;
    }
    catch (const std::exception& e)
    {
        Trace() << "[QoyParser] descriptor value of the wrong kind: " << e.what();
        return false;
    }
}

const uint8_t* QoyParser::GetFwBuffer(const std::string& path, int32_t* length, const FwInfo& info)
{
    Trace() << "[QoyParser.GetFwBuffer] file: " << path << " - pbnName: " << info.pbnName;
    packetsCountToSendBeforeWait = info.packetsCountToSendBeforeWait;
    std::unique_ptr<ZipArchive> archive = OpenPackage(path);
    if (!archive)
        return nullptr;
    const std::vector<ZipArchive::Member>& members = archive->Members();
    for (size_t i = 0; i < members.size(); ++i)
    {
        Trace() << "[QoyParser] match: " << members[i].name;
        if (members[i].name != info.pbnName)
            continue;
        std::vector<uint8_t> image;
        if (!archive->Read(i, image, MAX_MEMBER_BYTES) || image.size() < IMAGE_HEADER_BYTES)
        {
            Trace() << "[QoyParser] image unreadable or without header";
            return nullptr;
        }
        const uint32_t word2 = LittleEndian32(image.data() + 8);
        const uint64_t needed = IMAGE_HEADER_BYTES + static_cast<uint64_t>(word2) * PACKET_BYTES;
        if (word2 == 0 || image.size() < needed || needed > static_cast<uint64_t>(INT32_MAX))
        {
            Trace() << "[QoyParser] image of " << image.size() << " bytes, its header says " << word2 << " packets";
            return nullptr;
        }
        headerWord0 = LittleEndian32(image.data());
        headerWord1 = LittleEndian32(image.data() + 4);
        packetCount = word2;
        _Buffer.assign(image.begin() + IMAGE_HEADER_BYTES, image.end());
        fwBuffer = _Buffer.data();
        fwBufferLength = static_cast<int32_t>(_Buffer.size());
        if (length != nullptr)
            *length = fwBufferLength;
        return fwBuffer;
    }
    return nullptr;
}
}
