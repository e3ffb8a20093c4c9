#include "ZipArchive.h"

#include <zip.h>

#include <sys/stat.h>

namespace patchwell
{
std::unique_ptr<ZipArchive> ZipArchive::Open(const std::string& path, std::string* error)
{
    int code = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &code);
    if (archive == nullptr)
    {
        if (error != nullptr)
        {
            zip_error_t zipError;
            zip_error_init_with_code(&zipError, code);
            *error = zip_error_strerror(&zipError);
            zip_error_fini(&zipError);
        }
        return nullptr;
    }
    std::unique_ptr<ZipArchive> result(new ZipArchive(archive));
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i)
    {
        zip_stat_t stat;
        zip_stat_init(&stat);
        Member member;
        if (zip_stat_index(archive, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW, &stat) == 0)
        {
            if (stat.valid & ZIP_STAT_NAME)
                member.name = stat.name;
            if (stat.valid & ZIP_STAT_SIZE)
                member.size = stat.size;
        }
        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        if (zip_file_get_external_attributes(archive, static_cast<zip_uint64_t>(i), 0, &system, &attributes) == 0 &&
            system == ZIP_OPSYS_UNIX)
            member.symlink = ((attributes >> 16) & S_IFMT) == S_IFLNK;
        result->_Members.push_back(member);
    }
    return result;
}

ZipArchive::~ZipArchive()
{
    zip_discard(_Archive);
}

bool ZipArchive::Read(size_t index, std::vector<uint8_t>& data, uint64_t limit) const
{
    data.clear();
    if (index >= _Members.size() || _Members[index].size > limit)
        return false;
    zip_file_t* file = zip_fopen_index(_Archive, index, 0);
    if (file == nullptr)
        return false;
    const uint64_t size = _Members[index].size;
    data.resize(static_cast<size_t>(size));
    uint64_t total = 0;
    bool ok = true;
    while (ok && total < size)
    {
        const zip_int64_t got = zip_fread(file, data.data() + total, size - total);
        if (got <= 0)
            ok = false;
        else
            total += static_cast<uint64_t>(got);
    }
    // One byte more must not come, and reading to the end runs the CRC check.
    if (ok)
    {
        uint8_t extra = 0;
        ok = zip_fread(file, &extra, 1) == 0;
    }
    zip_fclose(file);
    if (!ok)
        data.clear();
    return ok;
}

bool ZipArchive::UnsafeName(const std::string& name)
{
    if (name.empty())
        return true;
    if (name[0] == '/' || name[0] == '\\' || (name.size() > 1 && name[1] == ':'))
        return true;
    size_t start = 0;
    while (start <= name.size())
    {
        size_t end = name.find_first_of("/\\", start);
        if (end == std::string::npos)
            end = name.size();
        if (name.compare(start, end - start, "..") == 0)
            return true;
        start = end + 1;
    }
    return false;
}
}
