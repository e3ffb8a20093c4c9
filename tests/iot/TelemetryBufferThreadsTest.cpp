// Several threads on one buffer object, as the cloud manager's workers and the device
// controllers use it. Run it under ThreadSanitizer too (VK_SANITIZE=tsan).
#include "tests/iot/TelemetryBufferFixture.h"

#include <QElapsedTimer>

#include <atomic>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace vktest
{
namespace
{
class TelemetryBufferThreadsTest : public CTelemetryBufferTest
{
};

// Producers insert samples while presentations are stored (half of them refused by the database
// mid-way and rolled back), renamings arrive and an uploader reads, cleans and introduces. A
// rollback never takes another thread's rows with it: every sample whose insert returned true is
// either cleaned by the uploader or still there, exactly once.
TEST_F(TelemetryBufferThreadsTest, ConcurrentProducersNeverLoseOrDoubleARow)
{
    constexpr int PRODUCERS = 3;
    constexpr int SAMPLES = 120;
    constexpr int PRESENTATIONS = 20;
    auto buffer = OpenBuffer();
    const int session = StoreSession(*buffer, {Device("M1", "n", 1)}, true);
    Sql(QStringLiteral("create trigger refuse before insert on PRESENTATION_DEVICES when new.mcu_id = 'BOOM' "
                       "begin select raise(abort, 'refused'); end;"));

    std::mutex mutex;
    std::set<int> inserted;
    std::multiset<int> cleaned;
    std::vector<int> stored_sessions{session};
    std::atomic<int> producers_left{PRODUCERS};
    std::atomic<int> failures{0};

    std::vector<std::thread> threads;
    for (int p = 0; p < PRODUCERS; ++p)
        threads.emplace_back(
            [&, p]
            {
                for (int i = 0; i < SAMPLES; ++i)
                {
                    const int uid = p * 10000 + i;
                    IOT_PARAMETER sample =
                        Sample(session, "M1", uid, "v", 1000 + i, IOT_PARAM_PRIORITY_VALUE, i % 3 == 0);
                    if (buffer->InsertParameterDatas(sample))
                    {
                        std::lock_guard<std::mutex> lock(mutex);
                        inserted.insert(uid);
                    }
                    else
                    {
                        ++failures;
                    }
                }
                --producers_left;
            });
    threads.emplace_back(
        [&]
        {
            for (int i = 0; i < PRESENTATIONS; ++i)
            {
                const bool refused = i % 2 == 0;
                int id = 0;
                std::string area = "A" + std::to_string(i);
                std::string site = "S";
                std::string core = "C";
                QList<PRESENTATION_DEVICE> devices{Device("P" + std::to_string(i), "n", 2),
                                                   Device(refused ? "BOOM" : "Q" + std::to_string(i), "n", 1)};
                const bool stored = buffer->InsertPresentationDatas(&id, area, site, core, devices);
                if (stored == refused)
                    ++failures;
                if (stored)
                {
                    std::lock_guard<std::mutex> lock(mutex);
                    stored_sessions.push_back(id);
                }
                buffer->InsertDeviceRenamingDatas(session, "M1", "name " + std::to_string(i));
            }
        });
    threads.emplace_back(
        [&]
        {
            QElapsedTimer clock;
            clock.start();
            for (int round = 0; round < 100000 && clock.elapsed() < 120000; ++round)
            {
                const bool producing = producers_left.load() > 0;
                QList<IOT_PARAMETER> batch;
                if (!buffer->GetParameterDatas(batch, 25))
                    ++failures;
                if (!batch.isEmpty() && buffer->CleanParameterDatas(batch, false, false))
                {
                    std::lock_guard<std::mutex> lock(mutex);
                    for (const IOT_PARAMETER& sample : batch)
                        cleaned.insert(sample.parameter_uid);
                }
                int id = 0;
                std::string area, site, core;
                QList<PRESENTATION_DEVICE> devices;
                if (buffer->GetPresentationDatas(id, area, site, core, devices))
                    buffer->SetSessionIntroduced(id);
                if (!producing && batch.isEmpty())
                    return;
            }
            ++failures;
        });
    for (std::thread& thread : threads)
        thread.join();

    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(inserted.size(), static_cast<size_t>(PRODUCERS * SAMPLES));
    QList<IOT_PARAMETER> rest;
    ASSERT_TRUE(buffer->GetParameterDatas(rest, 100000));
    std::multiset<int> seen = cleaned;
    for (const IOT_PARAMETER& sample : rest)
        seen.insert(sample.parameter_uid);
    EXPECT_EQ(std::set<int>(seen.begin(), seen.end()), inserted);
    EXPECT_EQ(seen.size(), inserted.size()) << "a row came out twice";
    EXPECT_EQ(Count(QStringLiteral("SESSIONS")), static_cast<int>(stored_sessions.size()));
    EXPECT_EQ(Count(QStringLiteral("PRESENTATION_SITES")), static_cast<int>(stored_sessions.size()));
    EXPECT_EQ(Count(QStringLiteral("PRESENTATION_DEVICES"), QStringLiteral("where mcu_id like 'P%'")),
              PRESENTATIONS / 2);
    EXPECT_EQ(Count(QStringLiteral("SESSIONS"), QStringLiteral("where introduced = 2")), 0);
}
}
}
