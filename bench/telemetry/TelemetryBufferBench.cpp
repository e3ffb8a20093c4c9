// Sustained inserts of 256-byte samples into the telemetry buffer (statement, bound values, row
// checksum, one transaction per row, the buffer's lock), against a bare loop that binds the same
// values into one prepared statement on the same schema with the same connection settings (write-
// ahead log, normal sync, foreign keys) and computes no checksum. Both run in this program, on the
// same disk, one after the other. BM_StoreSize writes a million samples and reports the file size.
#include "common/utils/HelperPathDir.h"
#include "constants/IotSqlite3Definitions.h"
#include "iot/Sqlite3TelemetryDataBufferManager.h"
#include "main/src/controller/GlobalSettingsController.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

namespace
{
static_assert(sizeof(IOT_PARAMETER) == 256, "a sample is a 256-byte record");

IOT_PARAMETER MakeSample(int session, int64_t index)
{
    IOT_PAYLOAD payload;
    payload.type = IOT_PAYLOAD_REAL;
    payload.real_value = static_cast<double>(index % 1000) / 8.0;
    return IOT_PARAMETER(session, -1, "0123456789ABCDEF01234567", static_cast<int>(10000 + index % 50), payload,
                         1800000000 + index, IOT_PARAM_PRIORITY_TELEMETRY, index % 2 == 0, 1800000000 + index);
}

// A new, empty buffer database; the previous one is removed.
std::unique_ptr<CSqlite3TelemetryDataBufferManager> FreshBuffer(int* session)
{
    CGlobalSettingsController* settings = CGlobalSettingsController::GetInstance();
    settings->SetIotSqlite3DatabasePath(QString());
    QDir(CHelperPathDir::GetInstance()->GetCloudBufferDirPath()).removeRecursively();
    auto buffer = std::make_unique<CSqlite3TelemetryDataBufferManager>();
    if (!buffer->Initialize())
        return nullptr;
    std::string area = "Area";
    std::string site = "Site";
    std::string core = "core";
    QList<PRESENTATION_DEVICE> devices{
        PRESENTATION_DEVICE("0123456789ABCDEF01234567", "Device", 1, 2, "Brand", "Product", "1.0.0", false)};
    if (!buffer->InsertPresentationDatas(session, area, site, core, devices) || !buffer->SetSessionIntroduced(*session))
        return nullptr;
    return buffer;
}

int64_t DatabaseBytes(const QString& path)
{
    return QFileInfo(path).size() + QFileInfo(path + "-wal").size();
}

void BM_StoreInsert(benchmark::State& state)
{
    int session = 0;
    auto buffer = FreshBuffer(&session);
    if (!buffer)
    {
        state.SkipWithError("no buffer database");
        return;
    }
    int64_t index = 0;
    for (auto _ : state)
    {
        IOT_PARAMETER sample = MakeSample(session, index++);
        if (!buffer->InsertParameterDatas(sample))
        {
            state.SkipWithError("insert failed");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_BareInsert(benchmark::State& state)
{
    const std::string path = (CHelperPathDir::GetInstance()->GetCloudBufferDirPath() + "/bare.db").toStdString();
    QDir().mkpath(CHelperPathDir::GetInstance()->GetCloudBufferDirPath());
    std::filesystem::remove(path);
    std::filesystem::remove(path + "-wal");
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
    {
        state.SkipWithError("open failed");
        return;
    }
    CSqlite3TelemetryDataBufferManager composer;
    std::string schema = "pragma foreign_keys=on; pragma journal_mode=WAL; pragma synchronous=NORMAL; ";
    for (const auto& table : IotSqlite3Definitions::VECTOR_CREATOR_TABLES_LIST)
        schema += composer.ComposeTableCreationStatement(&table);
    schema += "insert into SESSIONS(introduced) values(1);";
    sqlite3_stmt* insert = nullptr;
    if (sqlite3_exec(db, schema.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db,
                           "insert into PARAM_VALUES(session_rowid,device_mcu_id,parameter_uid,value,timestamp,"
                           "priority,is_telemetry,telemetry_datetime,checksum) values(?,?,?,?,?,?,?,?,?)",
                           -1, &insert, nullptr) != SQLITE_OK)
    {
        state.SkipWithError(sqlite3_errmsg(db));
        sqlite3_close(db);
        return;
    }
    const std::string checksum(32, 'c');
    int64_t index = 0;
    for (auto _ : state)
    {
        const IOT_PARAMETER sample = MakeSample(1, index++);
        const std::string value = sample.payload.GetValueToString();
        sqlite3_bind_int64(insert, 1, 1);
        sqlite3_bind_text(insert, 2, sample.device_mcu_id, -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(insert, 3, sample.parameter_uid);
        sqlite3_bind_text(insert, 4, value.c_str(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int64(insert, 5, sample.timestamp);
        sqlite3_bind_int64(insert, 6, sample.priority);
        sqlite3_bind_int64(insert, 7, sample.is_telemetry ? 1 : 0);
        sqlite3_bind_int64(insert, 8, sample.telemetry_datetime);
        sqlite3_bind_text(insert, 9, checksum.c_str(), 32, SQLITE_STATIC);
        if (sqlite3_step(insert) != SQLITE_DONE)
        {
            state.SkipWithError(sqlite3_errmsg(db));
            break;
        }
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations());
}

void BM_StoreSize(benchmark::State& state)
{
    const int64_t rows = state.range(0);
    for (auto _ : state)
    {
        int session = 0;
        auto buffer = FreshBuffer(&session);
        if (!buffer)
        {
            state.SkipWithError("no buffer database");
            return;
        }
        for (int64_t i = 0; i < rows; ++i)
        {
            IOT_PARAMETER sample = MakeSample(session, i);
            if (!buffer->InsertParameterDatas(sample))
            {
                state.SkipWithError("insert failed");
                return;
            }
        }
        const QString path = CGlobalSettingsController::GetInstance()->GetIotSqlite3DatabasePath();
        state.counters["db_bytes_with_log"] = static_cast<double>(DatabaseBytes(path));
        buffer->Database().Checkpoint();
        state.counters["db_bytes"] = static_cast<double>(DatabaseBytes(path));
        state.counters["bytes_per_row"] = static_cast<double>(DatabaseBytes(path)) / static_cast<double>(rows);
    }
    state.SetItemsProcessed(state.iterations() * rows);
}

BENCHMARK(BM_StoreInsert)->MinTime(3.0)->UseRealTime();
BENCHMARK(BM_BareInsert)->MinTime(3.0)->UseRealTime();
BENCHMARK(BM_StoreSize)->Arg(1000000)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
}

int main(int argc, char** argv)
{
    // A private home, so the program touches no real settings or data folder.
    std::string home = (std::filesystem::temp_directory_path() / "vkbench-XXXXXX").string();
    if (!mkdtemp(home.data()))
        return 1;
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
    setenv("XDG_DATA_HOME", (home + "/data").c_str(), 1);
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("Pellandro"));
    QCoreApplication::setApplicationName(QStringLiteral("Varkel Net Bench"));
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ignored;
    std::filesystem::remove_all(home, ignored);
    return 0;
}
