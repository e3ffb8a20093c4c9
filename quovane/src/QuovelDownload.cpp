#include "quovane/src/QuovelDownload.h"

#include "quovane/src/QuovelRequest.h"

#include <cpprest/filestream.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
const char* const NO_TOKEN = "Customer Token not valid";

// Removes the partial file unless the download was committed.
class CPartialFile
{
public:
    explicit CPartialFile(const std::string& finalPath) : _Path(finalPath + ".part-XXXXXX")
    {
        const int fd = mkstemp(_Path.data());
        if (fd < 0)
            throw std::runtime_error(std::strerror(errno));
        fchmod(fd, 0644);
        close(fd);
    }
    ~CPartialFile()
    {
        if (!_Committed)
            std::remove(_Path.c_str());
    }
    const std::string& Path() const { return _Path; }
    void CommitAs(const std::string& finalPath)
    {
        if (std::rename(_Path.c_str(), finalPath.c_str()) != 0)
            throw std::runtime_error(std::strerror(errno));
        _Committed = true;
    }

private:
    std::string _Path;
    bool _Committed = false;
};
}

namespace quovane
{
bool IsRelativeDownloadPath(const std::string& urlPath)
{
    if (urlPath.size() < 2 || urlPath[0] != '/' || urlPath[1] == '/')
        return false;
    for (const char c : urlPath)
    {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7F || c == '\\')
            return false;
    }
    return true;
}

std::string SafeFileName(const std::string& name)
{
    std::string last = name.substr(name.find_last_of("/\\") == std::string::npos ? 0 : name.find_last_of("/\\") + 1);
    for (char& c : last)
    {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F)
            c = '_';
    }
    if (last == "." || last == "..")
        return std::string();
    return last;
}

std::string LocalDownloadPath(const std::string& folder, const std::string& name)
{
    if (folder.find_first_of("/\\") != std::string::npos)
        return folder + "/" + name;
    return folder + name;
}

e_nd_libret Fetch(quovelfs& owner, const std::string& localFolder, const std::string& fileName,
                  const std::string& urlPath, const quovelfs::Progress& progress, void* user)
{
    // The session's tokens go with the request: it may only ever reach the download address.
    if (!IsRelativeDownloadPath(urlPath))
    {
        owner.SetLastError("%s", "Invalid download path");
        return ND_LIBRET_CONNECTION_ERROR;
    }
    const std::string name = SafeFileName(fileName);
    if (name.empty())
    {
        owner.SetLastError("%s", "Invalid file name");
        return ND_LIBRET_CONNECTION_ERROR;
    }
    const std::string localPath = LocalDownloadPath(localFolder, name);

    const QuovelSettings settings = CurrentSettings();
    const std::string address = DownloadAddress(settings);
    const web::uri base(address);
    const web::uri target(address + urlPath);
    if (target.scheme() != base.scheme() || target.host() != base.host() || target.port() != base.port())
    {
        owner.SetLastError("%s", "Invalid download path");
        return ND_LIBRET_CONNECTION_ERROR;
    }
    auto client = MakeClient(address, settings);
    web::http::http_request request(web::http::methods::GET);
    const auto config = QuovelConfigPtr();
    if (!config || config->CreateTokenValue(request.headers()) == 1)
    {
        owner.SetLastError(NO_TOKEN);
        return ND_LIBRET_NO_CUSTOMER_TOKEN;
    }
    request.set_request_uri(web::uri(urlPath));
    request.headers().add("Accept", "*/*");
    QuovelLog().LogPrint(QuovelLogs::LEVEL_TRAFFIC, "Uri : %s\n", address.c_str());
    QuovelLog().LogPrint(QuovelLogs::LEVEL_TRAFFIC, "Req : %s\n", RequestText(request, address + urlPath, "").c_str());
    if (progress)
    {
        request.set_progress_handler(
            [progress, user](web::http::message_direction::direction direction, utility::size64_t count)
            {
                if (direction == web::http::message_direction::download)
                    progress(user, static_cast<int>(static_cast<uint32_t>(count)));
            });
    }
    const web::http::http_response response = client.request(request).get();
    if (response.status_code() != web::http::status_codes::OK)
    {
        owner.SetLastError("connection error %d", static_cast<int>(response.status_code()));
        return ND_LIBRET_CONNECTION_ERROR;
    }
    CPartialFile partial(localPath);
    auto file = concurrency::streams::file_buffer<uint8_t>::open(partial.Path(),
                                                                 std::ios::out | std::ios::binary | std::ios::trunc)
                    .get();
    if (!file.is_open())
    {
        owner.SetLastError("%s", "Local file not open ");
        return ND_LIBRET_CONNECTION_ERROR;
    }
    const size_t copied = response.body().read_to_end(file).get();
    file.close().get();
    partial.CommitAs(localPath);
    if (copied != 0)
        QuovelLog().LogPrint(QuovelLogs::LEVEL_TRAFFIC, "Download file size : %d\n", static_cast<int>(copied));
    return ND_LIBRET_OK;
}

e_nd_libret FetchNamedInReply(quovelfs& owner, const web::json::value& data, const std::string& localFolder,
                              const quovelfs::Progress& progress, void* user)
{
    if (!data.has_field("urlpath") || !data.has_field("filename"))
    {
        // Nothing was fetched: a failure, not a success.
        owner.SetLastError("%s", "Invalid return type");
        return ND_LIBRET_CONNECTION_ERROR;
    }
    return Fetch(owner, localFolder, data.at("filename").as_string(), data.at("urlpath").as_string(), progress, user);
}
}
