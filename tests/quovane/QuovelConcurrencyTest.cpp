#include "tests/quovane/CloudFixture.h"

#include "quovane/src/QuovelLogs.h"

#include <atomic>
#include <fstream>
#include <ftw.h>
#include <thread>

namespace vktest
{
namespace
{
class QuovelConcurrencyTest : public CCloudTest
{
};
}

// Logins rewrite the session while uploads and other requests read it, all logging to one file.
TEST_F(QuovelConcurrencyTest, LoginsUploadsAndRequestsRunSideBySide)
{
    LogIn();
    const std::string folder = TempFolder();
    ASSERT_FALSE(folder.empty());
    const std::string file = folder + "/data.bin";
    std::ofstream(file, std::ios::binary) << std::string(20000, 'd');
    ASSERT_EQ(QuovelLog().LogOpen(1, folder.c_str()), 0);

    constexpr int ROUNDS = 8;
    std::atomic<int> failures{0};
    std::atomic<int> progress{0};
    std::string firstFailure;
    std::mutex failureMutex;
    auto check = [&](e_nd_libret code, const std::string& what, const std::string& error)
    {
        if (code == ND_LIBRET_OK)
            return;
        ++failures;
        std::lock_guard<std::mutex> lock(failureMutex);
        if (firstFailure.empty())
            firstFailure = what + ": " + std::to_string(code) + " " + error;
    };

    std::thread logins(
        [&]
        {
            for (int i = 0; i < ROUNDS; ++i)
            {
                Quovel::TokenData token;
                std::string error;
                check(Client().CallWithLastError(
                          [&] {
                              return Client().UserLogin(vksim::CSimCloudProcess::USER_NAME,
                                                        vksim::CSimCloudProcess::USER_PASSWORD, token);
                          },
                          error),
                      "login", error);
                check(
                    Client().CallWithLastError([&] { return Client().LoginRefreshToken(token.refresh_token); }, error),
                    "refresh", error);
            }
        });
    std::thread uploads(
        [&]
        {
            quovelfs store;
            for (int i = 0; i < ROUNDS; ++i)
            {
                unsigned id = 0;
                std::string error;
                check(store.CallWithLastError(
                          [&]
                          {
                              return store.upload(
                                  file, 1, id, true, [&](void*, int) { ++progress; }, nullptr);
                          },
                          error),
                      "upload", error);
            }
        });
    std::thread requests(
        [&]
        {
            quovelfs store;
            for (int i = 0; i < ROUNDS; ++i)
            {
                bool granted = false;
                std::string error;
                check(Client().CallWithLastError([&] { return Client().GetUserRight("UR_TELEMETRY", granted); }, error),
                      "right", error);
                quovelfs::StorageInfoData info;
                check(store.CallWithLastError([&] { return store.storageInfo(info); }, error), "storage", error);
                std::string text;
                Client().GetLastError(text);
            }
        });
    logins.join();
    uploads.join();
    requests.join();
    QuovelLog().LogClose();

    EXPECT_EQ(failures.load(), 0) << firstFailure;
    EXPECT_GT(progress.load(), 0);
    std::remove(file.c_str());
    nftw(
        folder.c_str(), [](const char* path, const struct stat*, int, struct FTW*) { return ::remove(path); }, 8,
        FTW_DEPTH | FTW_PHYS);
}
}
