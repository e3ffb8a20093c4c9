// The file store's storage counters, file paths and the maker's published common files.

#include "quovane/quovelfs.h"

#include "quovane/src/QuovelDownload.h"
#include "quovane/src/QuovelRequest.h"

using web::json::value;

namespace
{
const char* const NO_TOKEN = "Customer Token not valid";
}

e_nd_libret quovelfs::storageInfo(StorageInfoData& info)
{
    return quovane::DataRequest(
        *this, NO_TOKEN, "fs/userStorageInfo",
        []
        {
            value body;
            body["tst"] = value::number(1);
            return body;
        },
        [&](const value& data)
        {
            if (!data.is_object())
                return ND_LIBRET_OK;
            const std::pair<const char*, int64_t*> fields[] = {{"tot", &info.tot},
                                                               {"used", &info.used},
                                                               {"storage", &info.storage},
                                                               {"telemetry", &info.telemetry},
                                                               {"monitoring", &info.monitoring}};
            for (const auto& [key, field] : fields)
            {
                if (data.has_field(key))
                    *field = data.at(key).as_number().to_int64();
            }
            return ND_LIBRET_OK;
        });
}

e_nd_libret quovelfs::getFilePath(unsigned fileId, std::string& path)
{
    return quovane::DataRequest(
        *this, NO_TOKEN, "fs/getFilePath",
        [&]
        {
            value body;
            body["id"] = value::number(fileId);
            return body;
        },
        [&](const value& data)
        {
            if (data.is_object() && data.has_field("full_path"))
                path = data.at("full_path").as_string();
            return ND_LIBRET_OK;
        });
}

e_nd_libret quovelfs::getCommonFileAvailableVersions(std::string tag,
                                                     std::vector<std::vector<unsigned short>>& versions)
{
    return quovane::DataRequest(
        *this, NO_TOKEN, "fs/getCommonFileAvailableVersions",
        [&]
        {
            value body;
            body["tag"] = value::string(tag);
            return body;
        },
        [&](const value& data)
        {
            if (!data.is_array())
                return ND_LIBRET_OK;
            for (const value& element : data.as_array())
            {
                if (!element.is_array())
                    continue;
                std::vector<unsigned short> version;
                for (const value& part : element.as_array())
                {
                    if (part.is_integer())
                        version.push_back(static_cast<unsigned short>(part.as_number().to_int64()));
                }
                versions.push_back(version);
            }
            return ND_LIBRET_OK;
        });
}

e_nd_libret quovelfs::getCommonFileLatestVersion(std::string tag, std::vector<unsigned short>& version)
{
    std::vector<std::vector<unsigned short>> versions;
    const e_nd_libret code = getCommonFileAvailableVersions(std::move(tag), versions);
    if (!versions.empty())
        version = versions.back();
    return code;
}

e_nd_libret quovelfs::downloadCommonFile(std::string tag, std::vector<unsigned short> version, std::string localFolder,
                                         Progress progress, void* user)
{
    return quovane::DataRequest(
        *this, NO_TOKEN, "fs/downloadFile",
        [&]
        {
            value body;
            body["tag"] = value::string(tag);
            if (!version.empty())
            {
                std::vector<value> parts;
                for (const unsigned short part : version)
                    parts.push_back(value::number(static_cast<uint32_t>(part)));
                body["version"] = value::array(parts);
            }
            return body;
        },
        [&](const value& data) { return quovane::FetchNamedInReply(*this, data, localFolder, progress, user); });
}

e_nd_libret quovelfs::downloadCommonFileLatestVersion(std::string tag, std::string localFolder, Progress progress,
                                                      void* user)
{
    return downloadCommonFile(std::move(tag), {}, std::move(localFolder), std::move(progress), user);
}
