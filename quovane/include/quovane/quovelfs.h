#pragma once

// The cloud file store: a tree of folders and files known by integer ids. Each method sends one
// blocking HTTPS request with the session that the process's Quovel holds.

#include "quovane/QuovaneTypes.h"

#include <cstdint>
#include <cstdio>
#include <functional>
#include <iosfwd>
#include <mutex>
#include <string>
#include <vector>

class QUOVANE_API quovelfs
{
public:
    struct LsData
    {
        std::string name;
        int32_t id = 0;
        int32_t size = 0;
        int32_t type = 0;     // 0x4000 folder, 0x8000 file
        int32_t rights = 0;   // 0x100 may read, 0x80 may write
        int64_t datetime = 0; // seconds since 1970-01-01 UTC
    };

    struct StorageInfoData
    {
        int64_t tot = 0;
        int64_t used = 0;
        int64_t storage = 0;
        int64_t telemetry = 0;
        int64_t monitoring = 0;
    };

    // Called with the user value and the running count of body bytes moved.
    using Progress = std::function<void(void*, int)>;

    static constexpr int32_t TYPE_FOLDER = 0x4000;
    static constexpr int32_t TYPE_FILE = 0x8000;
    static constexpr int32_t RIGHT_READ = 0x100;
    static constexpr int32_t RIGHT_WRITE = 0x80;

    quovelfs();
    quovelfs(const quovelfs&) = delete;
    quovelfs& operator=(const quovelfs&) = delete;

    std::string getLastError();
    e_nd_libret CallWithLastError(const std::function<e_nd_libret()>& call, std::string& error);
    // Formats printf-style into at most 49 characters and keeps it as the last error. A text
    // from the service or an exception is always passed as an argument of "%s", never as format.
    template <typename... Args>
    void SetLastError(const std::string& format, Args... args)
    {
        char text[50] = {};
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-security"
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
        std::snprintf(text, sizeof(text), format.c_str(), args...);
#pragma GCC diagnostic pop
        StoreLastError(text);
    }

    // Catalogue
    e_nd_libret ls(int folderId, std::vector<LsData>& entries);
    e_nd_libret mkdir(std::string name, int parentId, int& newId);
    e_nd_libret rm(int id, int type);
    e_nd_libret mv(int id, int type, int destinationId, std::string newName, bool overwrite);
    e_nd_libret mv(int id, int type, int destinationId, bool overwrite);
    e_nd_libret mv(int id, int type, std::string newName, bool overwrite);

    // Transfers
    e_nd_libret upload(std::string localPath, unsigned folderId, unsigned& newFileId, bool overwrite, Progress progress,
                       void* user);
    e_nd_libret download(unsigned fileId, std::string localFolder, Progress progress, void* user);
    e_nd_libret DownloadManagement(std::string localFolder, std::string fileName, std::string urlPath,
                                   Progress progress, void* user);
    int WriteFile(std::ostream& destination, std::string localPath);

    // Storage and published common files
    e_nd_libret storageInfo(StorageInfoData& info);
    e_nd_libret getFilePath(unsigned fileId, std::string& path);
    e_nd_libret getCommonFileAvailableVersions(std::string tag, std::vector<std::vector<unsigned short>>& versions);
    e_nd_libret getCommonFileLatestVersion(std::string tag, std::vector<unsigned short>& version);
    e_nd_libret downloadCommonFile(std::string tag, std::vector<unsigned short> version, std::string localFolder,
                                   Progress progress, void* user);
    e_nd_libret downloadCommonFileLatestVersion(std::string tag, std::string localFolder, Progress progress,
                                                void* user);

private:
    void StoreLastError(const std::string& text);

    std::mutex _Error_Mutex;
    std::string lastError;
};
