#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

typedef struct zip zip_t;

namespace patchwell
{
// A ZIP archive opened read-only through libzip; members are read by index into memory, never
// extracted.
class ZipArchive
{
public:
    struct Member
    {
        std::string name; // as stored, byte for byte
        uint64_t size = 0;
        bool symlink = false;
    };

    // Null when the file is not a readable archive; error then says why.
    static std::unique_ptr<ZipArchive> Open(const std::string& path, std::string* error);
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    const std::vector<Member>& Members() const { return _Members; }
    // The whole member; false when it is larger than limit or cannot be read whole and intact.
    bool Read(size_t index, std::vector<uint8_t>& data, uint64_t limit) const;
    // A name that could point outside a folder: absolute, with a drive, or with a ".." part.
    static bool UnsafeName(const std::string& name);

private:
    explicit ZipArchive(zip_t* archive) : _Archive(archive) {}

    zip_t* _Archive;
    std::vector<Member> _Members;
};
}
