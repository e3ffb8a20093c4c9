#include "tests/quovane/CloudFixture.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <atomic>
#include <cstdio>
#include <dirent.h>
#include <fstream>
#include <ftw.h>
#include <sstream>
#include <sys/stat.h>

namespace vktest
{
namespace
{
const std::string BOUNDARY = "------------------------Varkel";

class QuovelFileStoreTest : public CCloudTest
{
protected:
    void SetUp() override
    {
        CCloudTest::SetUp();
        _Folder = TempFolder();
        ASSERT_FALSE(_Folder.empty());
    }
    void TearDown() override
    {
        nftw(
            _Folder.c_str(), [](const char* path, const struct stat*, int, struct FTW*) { return ::remove(path); }, 8,
            FTW_DEPTH | FTW_PHYS);
        CCloudTest::TearDown();
    }

    std::string WriteLocal(const std::string& name, const std::string& bytes)
    {
        const std::string path = _Folder + "/" + name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    std::string _Folder;
    quovelfs _Store;
};

std::string ReadAll(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

size_t FilesIn(const std::string& folder)
{
    size_t count = 0;
    if (DIR* dir = opendir(folder.c_str()))
    {
        while (const dirent* entry = readdir(dir))
            count += entry->d_name[0] != '.' ? 1 : 0;
        closedir(dir);
    }
    return count;
}

bool Exists(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

// Every byte value, and more than one transfer buffer.
std::string Payload()
{
    std::string bytes;
    for (int i = 0; i < 300000; ++i)
        bytes += static_cast<char>((i * 7 + i / 256) & 0xFF);
    return bytes;
}

std::string ExpectedUploadBody(const std::string& json, const std::string& name, const std::string& content)
{
    return "--" + BOUNDARY + "\r\nContent-Disposition: form-data; name=\"json\"; filename=\"json.txt\"\r\n" +
           "Content-Type: text/plain\r\n\r\n" + json + "\r\n\r\n" + "--" + BOUNDARY +
           "\r\nContent-Disposition: form-data; name=\"file-data\"; filename=\"" + name + "\"\r\n" +
           "Content-Type: application/octet-stream\r\n\r\n" + content + "\r\n--" + BOUNDARY + "--\r\n";
}
}

TEST_F(QuovelFileStoreTest, UploadIsTheSpecifiedMultipartBodyAndDownloadGivesTheBytesBack)
{
    LogIn();
    const std::string content = Payload();
    const std::string local = WriteLocal("show.bin", content);
    unsigned fileId = 0;
    std::atomic<int> lastUp{0};
    std::atomic<int> reports{0};
    int user = 0;
    ASSERT_EQ(_Store.upload(
                  local, 1, fileId, true,
                  [&](void* value, int count)
                  {
                      EXPECT_EQ(value, &user);
                      lastUp = count;
                      ++reports;
                  },
                  &user),
              ND_LIBRET_OK)
        << _Store.getLastError();
    EXPECT_NE(fileId, 0u);
    const REQUEST upload = TakeOnlyRequest();
    EXPECT_EQ(upload.path, "/api/v2/fs/uploadFile");
    EXPECT_EQ(HeaderOf(upload, "Content-Type"), "multipart/form-data; boundary=" + BOUNDARY);
    const std::string expected =
        ExpectedUploadBody(R"({"file_name":"show.bin","id_folder":1,"overwrite":true})", "show.bin", content);
    EXPECT_TRUE(upload.body == expected) << "upload body differs from the multipart layout";
    EXPECT_EQ(HeaderOf(upload, "Content-Length"), std::to_string(expected.size()));
    EXPECT_GT(reports.load(), 0);
    EXPECT_EQ(lastUp.load(), static_cast<int>(expected.size()));

    std::atomic<int> lastDown{0};
    ASSERT_EQ(_Store.download(
                  fileId, _Folder + "/", [&](void*, int count) { lastDown = count; }, nullptr),
              ND_LIBRET_OK)
        << _Store.getLastError();
    std::vector<REQUEST> requests = TakeRequests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].body, "{\"id\":" + std::to_string(fileId) + "}");
    EXPECT_EQ(requests[1].method, "GET");
    EXPECT_EQ(requests[1].path, "/files/" + std::to_string(fileId));
    EXPECT_EQ(HeaderOf(requests[1], "Accept"), "*/*");
    EXPECT_EQ(HeaderOf(requests[1], "customerToken"), HeaderOf(requests[0], "customerToken"));
    EXPECT_EQ(HeaderOf(requests[1], "userToken"), HeaderOf(requests[0], "userToken"));
    EXPECT_TRUE(ReadAll(_Folder + "//show.bin") == content);
    EXPECT_EQ(lastDown.load(), static_cast<int>(content.size()));
}

TEST_F(QuovelFileStoreTest, UploadNamesAndEmptyOrMissingFiles)
{
    LogIn();
    const std::string empty = WriteLocal("empty.txt", "");
    unsigned fileId = 77;
    ASSERT_EQ(_Store.upload(empty, 1, fileId, false, nullptr, nullptr), ND_LIBRET_OK) << _Store.getLastError();
    EXPECT_EQ(TakeOnlyRequest().body,
              ExpectedUploadBody(R"({"file_name":"empty.txt","id_folder":1,"overwrite":false})", "empty.txt", ""));

    // The service refuses the second copy without overwrite; the reply's text is kept.
    EXPECT_EQ(_Store.upload(empty, 1, fileId, false, nullptr, nullptr), ND_LIBRET_SERVER_ERROR);
    EXPECT_EQ(_Store.getLastError(), "Error: file exists\n");
    TakeRequests();

    // A file that cannot be read goes out as an empty part; names come from the last separator.
    const std::pair<const char*, const char*> names[] = {{"/nonexistent/a/show.bin", "show.bin"},
                                                         {"C:\\data\\show.bin", "show.bin"},
                                                         {"dir/sub\\show.bin", "sub\\show.bin"},
                                                         {"show.bin", "show.bin"}};
    for (const auto& [path, name] : names)
    {
        ReplyOnce("fs/uploadFile", R"({"ret":"OK","msg":""})");
        unsigned kept = 5;
        EXPECT_EQ(_Store.upload(path, 3, kept, true, nullptr, nullptr), ND_LIBRET_OK) << path;
        EXPECT_EQ(kept, 5u) << "no id_file in the reply";
        const std::string json = std::string(R"({"file_name":")") +
                                 (std::string(name) == "sub\\show.bin" ? "sub\\\\show.bin" : name) +
                                 R"(","id_folder":3,"overwrite":true})";
        EXPECT_EQ(TakeOnlyRequest().body, ExpectedUploadBody(json, name, "")) << path;
    }
}

TEST_F(QuovelFileStoreTest, DownloadPathFromTheServiceNeverLeavesTheDownloadAddress)
{
    LogIn();
    const int id = Cloud().AddFile(1, "a.bin", "payload");
    const std::string stranger = Cloud().StrangerAddress();
    const std::string paths[] = {"@" + stranger + "/x", "//" + stranger + "/x", "https://" + stranger + "/x",
                                 "/\\" + stranger + "/x", "files/" + std::to_string(id)};
    for (const std::string& urlPath : paths)
    {
        std::string jsonPath;
        for (const char c : urlPath)
            jsonPath += c == '\\' ? std::string("\\\\") : std::string(1, c);
        ReplyOnce("fs/downloadFile",
                  R"({"ret":"OK","msg":"","data":{"urlpath":")" + jsonPath + R"(","filename":"a.bin"}})");
        EXPECT_EQ(_Store.download(static_cast<unsigned>(id), _Folder, nullptr, nullptr), ND_LIBRET_CONNECTION_ERROR)
            << urlPath;
        EXPECT_EQ(_Store.getLastError(), "Invalid download path") << urlPath;
        EXPECT_EQ(_Store.DownloadManagement(_Folder, "a.bin", urlPath, nullptr, nullptr), ND_LIBRET_CONNECTION_ERROR)
            << urlPath;
    }
    EXPECT_EQ(Cloud().StrangerRequests().size(), 0u) << "a token went to another host";
    EXPECT_FALSE(Exists(_Folder + "/a.bin"));

    // The stranger does count what reaches it: its port is the same host, only the path differs.
    QuovelSettings settings = Settings();
    settings.downloadAddress = "https://" + stranger;
    Quovel::SetSettings(settings);
    EXPECT_EQ(_Store.DownloadManagement(_Folder, "a.bin", "/x", nullptr, nullptr), ND_LIBRET_OK);
    EXPECT_EQ(Cloud().StrangerRequests().size(), 1u);
}

TEST_F(QuovelFileStoreTest, DownloadFailuresKeepTheLocalFile)
{
    LogIn();
    const int id = Cloud().AddFile(1, "keep.txt", "new content");
    WriteLocal("keep.txt", "old content");
    const struct
    {
        const char* what;
        const char* reply;
        const char* error;
    } cases[] = {
        {"no filename", R"({"ret":"OK","msg":"","data":{"urlpath":"/files/1"}})", "Invalid return type"},
        {"no data", R"({"ret":"OK","msg":""})", "Invalid return type"},
        {"not found", R"({"ret":"OK","msg":"","data":{"urlpath":"/files/999999","filename":"keep.txt"}})",
         "connection error 404"},
        {"dot dot", R"({"ret":"OK","msg":"","data":{"urlpath":"/files/1","filename":"sub/.."}})", "Invalid file name"},
        {"refused", R"({"ret":"KO","msg":"no such file"})", "Error: no such file\n"},
    };
    for (const auto& c : cases)
    {
        ReplyOnce("fs/downloadFile", c.reply);
        EXPECT_NE(_Store.download(static_cast<unsigned>(id), _Folder, nullptr, nullptr), ND_LIBRET_OK) << c.what;
        EXPECT_EQ(_Store.getLastError(), c.error) << c.what;
        EXPECT_EQ(ReadAll(_Folder + "/keep.txt"), "old content") << c.what;
    }
    // The connection drops in the middle of the body, or before any reply: the old file stays, and no
    // partial file is left beside it.
    for (const char* fault : {R"("kind":"truncate","body":"partial","length":100000})", R"("kind":"close"})"})
    {
        Cloud().AddFault(R"({"path":"GET /files/)" + std::to_string(id) + "\"," + fault);
        EXPECT_EQ(_Store.download(static_cast<unsigned>(id), _Folder, nullptr, nullptr), ND_LIBRET_CONNECTION_ERROR)
            << fault;
        EXPECT_EQ(ReadAll(_Folder + "/keep.txt"), "old content") << fault;
    }
    EXPECT_EQ(FilesIn(_Folder), 1u) << "a partial download was left behind";

    // A name from the service stays inside the folder.
    ReplyOnce("fs/downloadFile", R"({"ret":"OK","msg":"","data":{"urlpath":"/files/)" + std::to_string(id) +
                                     R"(","filename":"x/../in.txt"}})");
    EXPECT_EQ(_Store.download(static_cast<unsigned>(id), _Folder, nullptr, nullptr), ND_LIBRET_OK);
    EXPECT_EQ(ReadAll(_Folder + "/in.txt"), "new content");
    EXPECT_EQ(_Store.download(static_cast<unsigned>(id), "/nonexistent-folder/", nullptr, nullptr),
              ND_LIBRET_CONNECTION_ERROR);
}

TEST_F(QuovelFileStoreTest, CatalogueListsMakesMovesAndRemoves)
{
    LogIn();
    int folder = 0;
    ASSERT_EQ(_Store.mkdir("Shows", 1, folder), ND_LIBRET_OK);
    EXPECT_EQ(TakeOnlyRequest().body, R"({"id_parent_folder":1,"name":"Shows"})");
    const int file = Cloud().AddFile(folder, "a.txt", "abc");
    std::vector<quovelfs::LsData> entries(1);
    ASSERT_EQ(_Store.ls(folder, entries), ND_LIBRET_OK);
    EXPECT_EQ(TakeOnlyRequest().body, "{\"id_folder\":" + std::to_string(folder) + "}");
    ASSERT_EQ(entries.size(), 2u) << "appended after what the vector held";
    EXPECT_EQ(entries[1].name, "a.txt");
    EXPECT_EQ(entries[1].id, file);
    EXPECT_EQ(entries[1].size, 3);
    EXPECT_EQ(entries[1].type, quovelfs::TYPE_FILE);
    EXPECT_EQ(entries[1].rights, 0x180);
    EXPECT_EQ(entries[1].datetime, 1700000000);

    const struct
    {
        std::function<e_nd_libret()> call;
        const char* path;
        std::string body;
    } moves[] = {
        {[&] { return _Store.mv(file, quovelfs::TYPE_FILE, "b.txt", false); }, "fs/moveFile",
         "{\"id\":" + std::to_string(file) + ",\"name\":\"b.txt\",\"overwrite\":false}"},
        {[&] { return _Store.mv(folder, quovelfs::TYPE_FOLDER, -1, true); }, "fs/moveFolder",
         "{\"id\":" + std::to_string(folder) + "}"},
        {[&] { return _Store.mv(file, 0, 1, std::string(), true); }, "fs/moveFile",
         "{\"id\":" + std::to_string(file) + ",\"id_containing_folder\":1,\"overwrite\":true}"},
        {[&] { return _Store.mv(folder, quovelfs::TYPE_FOLDER | 0x1FF, 1, "Old", true); }, "fs/moveFolder",
         "{\"id\":" + std::to_string(folder) + ",\"id_parent_folder\":1,\"name\":\"Old\"}"},
        {[&] { return _Store.rm(file, 0x8000); }, "fs/deleteFile", "{\"id\":" + std::to_string(file) + "}"},
        {[&] { return _Store.rm(folder, 0x4000); }, "fs/deleteFolder", "{\"id\":" + std::to_string(folder) + "}"},
    };
    for (const auto& m : moves)
    {
        EXPECT_EQ(m.call(), ND_LIBRET_OK) << m.path << ": " << _Store.getLastError();
        const REQUEST request = TakeOnlyRequest();
        EXPECT_EQ(request.path, std::string("/api/v2/") + m.path);
        EXPECT_EQ(request.body, m.body);
    }
    EXPECT_EQ(_Store.rm(folder, 0), ND_LIBRET_SERVER_ERROR) << "a folder id sent as a file";
    EXPECT_EQ(_Store.getLastError(), "Error: no such file\n");
}

TEST_F(QuovelFileStoreTest, ListingAndFolderReplyForms)
{
    LogIn();
    ReplyOnce("fs/ls", R"({"ret":"OK","msg":"","data":[{"name":"x","type":"Folder","rights":"write"},5,)"
                       R"({"type":"folder","rights":"r","datetime":1700000000}]})");
    std::vector<quovelfs::LsData> entries;
    ASSERT_EQ(_Store.ls(1, entries), ND_LIBRET_OK);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].type, 0);
    EXPECT_EQ(entries[0].rights, 0x180);
    EXPECT_EQ(entries[1].name, "");
    EXPECT_EQ(entries[2].name, "");
    EXPECT_EQ(entries[2].type, quovelfs::TYPE_FOLDER);
    EXPECT_EQ(entries[2].rights, 0x100);
    ReplyOnce("fs/ls", R"({"ret":"OK","msg":"","data":[{"name":"a"},{"name":7}]})");
    EXPECT_EQ(_Store.ls(1, entries), ND_LIBRET_CONNECTION_ERROR);
    EXPECT_EQ(entries.size(), 4u);

    // A folder whose id does not come back is no success.
    int newId = 33;
    ReplyOnce("fs/createFolder", R"({"ret":"OK","msg":"","data":"12"})");
    EXPECT_EQ(_Store.mkdir("", 1, newId), ND_LIBRET_CONNECTION_ERROR);
    EXPECT_EQ(_Store.getLastError(), "Invalid return type");
    EXPECT_EQ(newId, 33);
    EXPECT_EQ(TakeRequests().back().body, R"({"id_parent_folder":1,"name":""})");
}

TEST_F(QuovelFileStoreTest, StoragePathsAndCommonFiles)
{
    LogIn();
    const int id = Cloud().AddFile(1, "p.show", std::string(250, 'p'));
    quovelfs::StorageInfoData before;
    quovelfs::StorageInfoData info;
    ASSERT_EQ(_Store.storageInfo(before), ND_LIBRET_OK);
    ASSERT_EQ(_Store.rm(id, 0), ND_LIBRET_OK);
    TakeRequests();
    ASSERT_EQ(_Store.storageInfo(info), ND_LIBRET_OK);
    EXPECT_EQ(TakeOnlyRequest().body, R"({"tst":1})");
    EXPECT_EQ(info.tot, 10 * 1024 * 1024);
    EXPECT_EQ(before.used - info.used, 250);
    ReplyOnce("fs/userStorageInfo", R"({"ret":"OK","msg":"","data":{"tot":1000,"used":250}})");
    info.monitoring = -5;
    ASSERT_EQ(_Store.storageInfo(info), ND_LIBRET_OK);
    EXPECT_EQ(info.tot, 1000);
    EXPECT_EQ(info.monitoring, -5);

    int folder = 0;
    ASSERT_EQ(_Store.mkdir("Shows", 1, folder), ND_LIBRET_OK);
    const int nested = Cloud().AddFile(folder, "q.show", "q");
    std::string path = "unchanged";
    ASSERT_EQ(_Store.getFilePath(static_cast<unsigned>(nested), path), ND_LIBRET_OK);
    EXPECT_EQ(path, "/Shows/q.show");
    EXPECT_EQ(_Store.getFilePath(static_cast<unsigned>(id), path), ND_LIBRET_SERVER_ERROR);
    EXPECT_EQ(path, "/Shows/q.show");

    Cloud().AddCommonFile("updater", {2, 0, 1}, "new.zip", "two");
    Cloud().AddCommonFile("updater", {1, 9, 9}, "old.zip", "one");
    std::vector<unsigned short> latest{9};
    TakeRequests();
    ASSERT_EQ(_Store.getCommonFileLatestVersion("updater", latest), ND_LIBRET_OK);
    EXPECT_EQ(TakeOnlyRequest().body, R"({"tag":"updater"})");
    EXPECT_EQ(latest, (std::vector<unsigned short>{1, 9, 9})) << "the last entry, not the highest";
    ASSERT_EQ(_Store.downloadCommonFile("updater", {2, 0, 1}, _Folder, nullptr, nullptr), ND_LIBRET_OK);
    EXPECT_EQ(TakeRequests().front().body, R"({"tag":"updater","version":[2,0,1]})");
    EXPECT_EQ(ReadAll(_Folder + "/new.zip"), "two");
    ASSERT_EQ(_Store.downloadCommonFileLatestVersion("updater", _Folder, nullptr, nullptr), ND_LIBRET_OK);
    EXPECT_EQ(TakeRequests().front().body, R"({"tag":"updater"})");
    EXPECT_EQ(ReadAll(_Folder + "/old.zip"), "one");

    ReplyOnce("fs/getCommonFileAvailableVersions", R"({"ret":"OK","msg":"","data":[[1,2],"x",[1,70000],[]]})");
    std::vector<std::vector<unsigned short>> versions(1);
    ASSERT_EQ(_Store.getCommonFileAvailableVersions("t", versions), ND_LIBRET_OK);
    EXPECT_EQ(versions, (std::vector<std::vector<unsigned short>>{{}, {1, 2}, {1, 4464}, {}}));
    ReplyOnce("fs/downloadFile", R"({"ret":"OK","msg":"","data":{"filename":"x"}})");
    EXPECT_EQ(_Store.downloadCommonFileLatestVersion("t", _Folder, nullptr, nullptr), ND_LIBRET_CONNECTION_ERROR);
    EXPECT_EQ(_Store.getLastError(), "Invalid return type");
}
}
