#include "tests/ethernet/LogCapture.h"
#include "tests/iot/TelemetryBufferFixture.h"
#include "tests/support/AssertExpectation.h"

#include "main/src/controller/GlobalSettingsController.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

namespace vktest
{
namespace
{
using Buffer = CSqlite3TelemetryDataBufferManager;

QStringList Folders()
{
    return QDir(CTelemetryBufferTest::BufferFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

class TelemetryBufferLifecycleTest : public CTelemetryBufferTest
{
};

TEST_F(TelemetryBufferLifecycleTest, FirstStartCreatesTheDatabaseAndRemembersIt)
{
    CLogCapture log;
    auto buffer = OpenBuffer();
    EXPECT_TRUE(log.Contains(QStringLiteral("[Sqlite3TelemetryDataBufferManager] create database")));
    EXPECT_FALSE(log.Contains(QStringLiteral("reuse database")));

    const QFileInfo file(DatabasePath());
    EXPECT_EQ(file.fileName(), QStringLiteral("mainDB.db"));
    EXPECT_TRUE(file.dir().dirName().startsWith(QStringLiteral("db")));
    EXPECT_GT(file.dir().dirName().size(), 2) << "the folder carries a random suffix";
    EXPECT_EQ(file.dir().absolutePath(), QDir(BufferFolder()).absolutePath() + "/" + file.dir().dirName());
    EXPECT_GT(file.size(), 0) << "the tables are in the main file, not only in its log";

    EXPECT_EQ(Sql(QStringLiteral("select group_concat(name, ',') from (select name from sqlite_master where type = "
                                 "'table' and name <> 'sqlite_sequence' order by name)")),
              QStringLiteral("PARAM_VALUES,PRESENTATION_AREAS,PRESENTATION_DEVICES,PRESENTATION_PARAMS,PRESENTATION_"
                             "SITES,SESSIONS"));
    const QString checksum = CGlobalSettingsController::GetInstance()->GetIotSqlite3DatabaseStructNamesChecksum();
    EXPECT_TRUE(QRegExp(QStringLiteral("[0-9a-f]{32}")).exactMatch(checksum)) << checksum.toStdString();
    EXPECT_EQ(buffer->GetDbStructureChecksum(true), buffer->GetDbStructureChecksum(false));
    EXPECT_EQ(buffer->GetDbStructureChecksum(false), checksum.toStdString());

    // Both remembered values were written to the settings file at once.
    QSettings stored;
    stored.beginGroup(QStringLiteral("iot_sqlite3_settings"));
    EXPECT_EQ(stored.value(QStringLiteral("iot_persistent_buffer_path")).toString(), DatabasePath());
    EXPECT_EQ(stored.value(QStringLiteral("iot_database_struct_checksum")).toString(), checksum);
}

// Reuse, and the clean-up that comes with it: invalid sessions with everything hanging on them,
// standard samples older than a year, empty sessions (but not one that still holds a renaming),
// and areas without a site.
TEST_F(TelemetryBufferLifecycleTest, SecondStartReusesTheDatabaseAndCleansIt)
{
    const long long now = QDateTime::currentSecsSinceEpoch();
    int invalid = 0;
    int with_values = 0;
    int renaming = 0;
    {
        auto buffer = OpenBuffer();
        invalid = StoreSession(*buffer, {Device("M-INVALID", "n", 2)}, true);
        with_values = StoreSession(*buffer, {Device("M-VALUES", "n", 1)}, true);
        StoreSession(*buffer, {Device("M-EMPTY", "n", 1)}, true);
        renaming = StoreSession(*buffer, {Device("M-RENAME", "n", 1)}, true);
        ASSERT_TRUE(buffer->InsertDeviceRenamingDatas(renaming, "M-RENAME", "new"));
        IOT_PARAMETER samples[] = {
            Sample(invalid, "M-INVALID", 1, "x", now),
            Sample(with_values, "M-VALUES", 2, "recent", now - Buffer::OLD_RECORD_AGE_S + 120),
            Sample(with_values, "M-VALUES", 3, "old", now - Buffer::OLD_RECORD_AGE_S - 120),
            Sample(with_values, "M-VALUES", 4, "old telemetry", now - Buffer::OLD_RECORD_AGE_S - 120,
                   IOT_PARAM_PRIORITY_TELEMETRY, true),
        };
        for (IOT_PARAMETER& sample : samples)
            ASSERT_TRUE(buffer->InsertParameterDatas(sample));
        ASSERT_TRUE(buffer->SetSessionStatus(invalid, Buffer::SESSION_INVALID));
    }
    const QString path = DatabasePath();
    CLogCapture log;
    auto buffer = OpenBuffer();
    EXPECT_EQ(DatabasePath(), path);
    for (const char* line :
         {"reuse database", "clean [1] invalid sessions", "clean [1] old (one year) data records",
          "clean [1] empty sessions", "clean [2] empty areas", "vacuum database", "database has been optimized"})
        EXPECT_TRUE(log.Contains(QString::fromLatin1(line))) << line << "\n" << log.Lines().join('\n').toStdString();
    EXPECT_EQ(Sql(QStringLiteral("select group_concat(pkid, ',') from SESSIONS")),
              QStringLiteral("%1,%2").arg(with_values).arg(renaming));
    EXPECT_EQ(Sql(QStringLiteral("select group_concat(parameter_uid, ',') from PARAM_VALUES")), QStringLiteral("2,4"));
    EXPECT_EQ(Count(QStringLiteral("PRESENTATION_DEVICES"), QStringLiteral("where mcu_id in ('M-INVALID', 'M-EMPTY')")),
              0);
    EXPECT_EQ(Count(QStringLiteral("PRESENTATION_PARAMS")), 2);
    EXPECT_EQ(Count(QStringLiteral("PRESENTATION_AREAS")), 2);
    QList<RENAMING_DEVICE> renamings;
    EXPECT_TRUE(buffer->GetDeviceRenamingDatas(renamings, 10));
    ASSERT_EQ(renamings.size(), 1);
    EXPECT_EQ(renamings[0].new_name, "new");
}

// What happens to the database the settings name when it does not pass validation.
TEST_F(TelemetryBufferLifecycleTest, AFailedDatabaseIsKeptAsideUnlessItsTablesProvablyDiffer)
{
    enum OUTCOME
    {
        MOVED_ASIDE,
        DELETED,
        LEFT
    };
    const struct
    {
        const char* name;
        std::function<void(const QString& path)> damage;
        OUTCOME outcome;
    } cases[] = {
        {"settings checksum differs",
         [](const QString&)
         { CGlobalSettingsController::GetInstance()->SetIotSqlite3DatabaseStructNamesChecksum("0123"); },
         MOVED_ASIDE},
        {"another trail", [](const QString&) { QSettings().setValue(CTelemetryDataBufferManager::TRAIL_SETTING, "x"); },
         MOVED_ASIDE},
        {"not a database",
         [](const QString& path)
         {
             QFile file(path);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             file.write(QByteArray(8192, 'z'));
         },
         MOVED_ASIDE},
        {"extra column",
         [](const QString& path)
         { Sql(QStringLiteral("alter table PARAM_VALUES add column extra int default 0"), path); },
         DELETED},
        {"extra table", [](const QString& path) { Sql(QStringLiteral("create table EXTRA(a int)"), path); }, DELETED},
        {"file missing", [](const QString& path) { QFile::remove(path); }, LEFT},
        {"file empty", [](const QString& path) { QFile(path).resize(0); }, LEFT},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ClearBufferState();
        QString path;
        {
            auto buffer = OpenBuffer();
            StoreSession(*buffer, {Device("M1", "n", 1)}, true);
            path = DatabasePath();
        }
        const QString folder = QFileInfo(path).absolutePath();
        const QString folder_name = QFileInfo(folder).fileName();
        c.damage(path);

        CLogCapture log;
        auto buffer = OpenBuffer();
        EXPECT_TRUE(log.Contains(QStringLiteral("create database")));
        EXPECT_NE(DatabasePath(), path);
        const QStringList aside =
            Folders().filter(QRegExp(QStringLiteral("^aside-\\d{8}-\\d{6}-\\d{3}-") + folder_name + "$"));
        switch (c.outcome)
        {
        case MOVED_ASIDE:
            EXPECT_FALSE(QFileInfo::exists(folder));
            ASSERT_EQ(aside.size(), 1) << Folders().join(',').toStdString();
            EXPECT_TRUE(QFileInfo::exists(BufferFolder() + "/" + aside[0] + "/mainDB.db"));
            EXPECT_TRUE(log.Contains(QStringLiteral("moved aside")));
            break;
        case DELETED:
            EXPECT_FALSE(QFileInfo::exists(folder));
            EXPECT_TRUE(aside.isEmpty());
            break;
        case LEFT:
            EXPECT_TRUE(QFileInfo::exists(folder));
            EXPECT_TRUE(aside.isEmpty());
            break;
        }
    }
}

// Whatever path the settings hold, nothing outside the buffer's own "db" folders is deleted or moved.
TEST_F(TelemetryBufferLifecycleTest, ResetRemovesOnlyDatabaseFoldersOfTheCloudBuffer)
{
    QTemporaryDir outside;
    ASSERT_TRUE(outside.isValid());
    const QString outside_file = outside.filePath(QStringLiteral("mainDB.db"));
    Sql(QStringLiteral("create table OTHER(a int); insert into OTHER values(1);"), outside_file);
    ASSERT_TRUE(QDir().mkpath(BufferFolder() + "/keep"));
    const QString keep_file = BufferFolder() + "/keep/mainDB.db";
    Sql(QStringLiteral("create table OTHER(a int);"), keep_file);
    ASSERT_TRUE(QFile::link(outside.path(), BufferFolder() + "/dbLinked"));
    const QString linked_file = BufferFolder() + "/dbLinked/mainDB.db";

    for (const QString& path : {outside_file, keep_file, linked_file, BufferFolder() + "/mainDB.db"})
    {
        SCOPED_TRACE(path.toStdString());
        Buffer buffer;
        CLogCapture log;
        buffer.ResetDatabase(true, path);
        EXPECT_TRUE(log.Contains(QStringLiteral("not removed, not a database folder of the cloud buffer")));
        EXPECT_TRUE(buffer.MoveDatabaseAside(path).isEmpty());
    }
    EXPECT_EQ(Sql(QStringLiteral("select a from OTHER"), outside_file), QStringLiteral("1"));
    EXPECT_TRUE(QFileInfo::exists(keep_file));
    EXPECT_TRUE(QFileInfo(BufferFolder() + "/dbLinked").isSymLink());

    // The settings pointing at a database outside: refused, left as it was, a new one made.
    CGlobalSettingsController::GetInstance()->SetIotSqlite3DatabasePath(outside_file);
    auto buffer = OpenBuffer();
    EXPECT_NE(DatabasePath(), outside_file);
    EXPECT_EQ(Sql(QStringLiteral("select a from OTHER"), outside_file), QStringLiteral("1"));

    // A database folder of the buffer goes, with everything in it.
    const QString own = QFileInfo(DatabasePath()).absolutePath();
    buffer->ResetDatabase(true, DatabasePath());
    EXPECT_FALSE(QFileInfo::exists(own));
}

TEST_F(TelemetryBufferLifecycleTest, NoBufferFolderNoDatabase)
{
    QDir().mkpath(QFileInfo(BufferFolder()).absolutePath());
    QFile blocker(BufferFolder());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    CExpectAssert folder("ret_value");
    CLogCapture log;
    Buffer buffer;
    EXPECT_FALSE(buffer.Initialize());
    EXPECT_FALSE(buffer.IsInitialized());
    EXPECT_TRUE(log.Contains(QStringLiteral("unable to create main buffer dir")));
    QFile::remove(BufferFolder());
    // The next use tries again and succeeds.
    EXPECT_TRUE(buffer.Initialize());
}

TEST_F(TelemetryBufferLifecycleTest, TheTrailComesFromTheSettingsAndEntersEveryDigest)
{
    Buffer standard;
    EXPECT_EQ(standard.GetTrailString(), CTelemetryDataBufferManager::DEFAULT_TRAIL);
    EXPECT_EQ(standard.GetTrailIncludedMd5Checksum(std::string()), "");
    EXPECT_EQ(standard.GetTrailIncludedMd5Checksum(std::string("7ab")), Digest("7ab"));
    EXPECT_EQ(standard.GetTrailIncludedMd5Checksum(QStringLiteral("7ab")), QString::fromStdString(Digest("7ab")));
    // Up to the first zero byte only: the trail behind it is left out too.
    EXPECT_EQ(standard.GetTrailIncludedMd5Checksum(std::string("ab\0cd", 5)),
              QCryptographicHash::hash("ab", QCryptographicHash::Md5).toHex().toStdString());

    QSettings().setValue(CTelemetryDataBufferManager::TRAIL_SETTING, "a-trail-longer-than-sixteen");
    Buffer configured;
    EXPECT_EQ(configured.GetTrailString(), "a-trail-longer-t");
    EXPECT_NE(configured.GetTrailIncludedMd5Checksum(std::string("7ab")), Digest("7ab"));
}
}
}
