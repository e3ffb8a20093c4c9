#include "tests/ethernet/LogCapture.h"
#include "tests/iot/TelemetryBufferFixture.h"
#include "tests/support/AssertExpectation.h"

#include "constants/IotSqlite3Definitions.h"
#include "main/src/controller/GlobalSettingsController.h"

#include <QDateTime>

#include <cstring>

namespace vktest
{
namespace
{
using Buffer = CSqlite3TelemetryDataBufferManager;

class TelemetryBufferRowsTest : public CTelemetryBufferTest
{
protected:
    void SetUp() override
    {
        CTelemetryBufferTest::SetUp();
        _Buffer = OpenBuffer();
    }
    void TearDown() override
    {
        _Buffer.reset();
        CTelemetryBufferTest::TearDown();
    }

    QList<IOT_PARAMETER> Read(int max_count = 100, bool expected = true)
    {
        QList<IOT_PARAMETER> list;
        EXPECT_EQ(_Buffer->GetParameterDatas(list, max_count), expected);
        return list;
    }

    static QList<int> Uids(const QList<IOT_PARAMETER>& list)
    {
        QList<int> uids;
        for (const IOT_PARAMETER& sample : list)
            uids.append(sample.parameter_uid);
        return uids;
    }

    void Insert(IOT_PARAMETER sample) { ASSERT_TRUE(_Buffer->InsertParameterDatas(sample)); }

    std::unique_ptr<Buffer> _Buffer;
};

TEST_F(TelemetryBufferRowsTest, StatementsCarryPlaceholdersAndTheChecksumIsOverTheRawValues)
{
    std::vector<CSQLField> values;
    const QList<Sqlite3Field> fields{Sqlite3Field("session_rowid", 3), Sqlite3Field("device_mcu_id", "A'B")};
    EXPECT_EQ(_Buffer->CreateSingleRowInsertStatement("PARAM_VALUES", fields, nullptr, values),
              "insert into PARAM_VALUES(session_rowid,device_mcu_id,checksum) values(?,?,?)");
    ASSERT_EQ(values.size(), 3u);
    EXPECT_EQ(*values[0]._Int_Value, 3);
    EXPECT_EQ(*values[1]._Text_Value, "A'B");
    EXPECT_EQ(*values[2]._Text_Value, Digest("3A'B"));

    std::string concatenated;
    EXPECT_EQ(_Buffer->CreateSingleRowInsertStatement("PARAM_VALUES", fields, &concatenated, values),
              "insert into PARAM_VALUES(session_rowid,device_mcu_id) values(?,?)");
    EXPECT_EQ(concatenated, "3A'B");
    EXPECT_EQ(values.size(), 2u);

    EXPECT_EQ(_Buffer->CreateSingleRowUpdateStatement("SESSIONS", {Sqlite3Field("introduced", 1)}, "5", values),
              "update SESSIONS set introduced=? where rowid = ?");
    EXPECT_EQ(*values[1]._Int_Value, 5);
    EXPECT_EQ(_Buffer->CreateRowidListDeleteRowsStatement("PARAM_VALUES", {4, 9, 12}, values),
              "delete from PARAM_VALUES where rowid in(?,?,?)");
}

TEST_F(TelemetryBufferRowsTest, ColumnListsFollowTheDescriptors)
{
    Buffer::COLUMN_MAP map;
    EXPECT_EQ(_Buffer->GetTableRowList(&IotSqlite3Definitions::TABLE_SESSIONS_DESCRIPTOR, ",", &map, true, true, true),
              "SESSIONS.rowid,SESSIONS.version_id,SESSIONS.userid,SESSIONS.timestamp,SESSIONS.introduced,"
              "SESSIONS.checksum");
    EXPECT_EQ(map["SESSIONS"].front(), "SESSIONS.rowid");
    EXPECT_EQ(
        _Buffer->GetTableRowList(&IotSqlite3Definitions::TABLE_SESSIONS_DESCRIPTOR, ",", nullptr, false, false, false),
        "version_id,userid,timestamp,introduced");
    const std::string values =
        _Buffer->GetTableRowList(&IotSqlite3Definitions::TABLE_PARAM_VALUES_DESCRIPTOR, ",", nullptr, true, true, true);
    EXPECT_EQ(values.rfind("PARAM_VALUES.rowid,PARAM_VALUES.session_rowid", 0), 0u) << values;
    EXPECT_EQ(values.substr(values.size() - std::strlen(",PARAM_VALUES.checksum")), ",PARAM_VALUES.checksum");
}

// The checksums as stored, recomputed here from the values the sqlite3 program reads: rows with
// a rowid carry it first, samples do not.
TEST_F(TelemetryBufferRowsTest, StoredChecksumsAreTheDigestOfTheValuesAndTheTrail)
{
    const int session = StoreSession(*_Buffer, {Device("M1", "It's", 1)}, false);
    const QString session_row =
        Sql(QStringLiteral("select pkid || version_id || userid || timestamp || introduced, checksum from SESSIONS"));
    const QStringList session_parts = session_row.split('|');
    ASSERT_EQ(session_parts.size(), 2);
    EXPECT_EQ(session_parts[1].toStdString(), Digest(session_parts[0].toStdString()));
    EXPECT_TRUE(session_parts[0].startsWith(QString::number(session) + "0" + USER));
    const QString device_row = Sql(QStringLiteral(
        "select pkid || mcu_id || name || new_name || brand_id || product_id || brand_name || product_name || "
        "firmware_ver || site_rowid, checksum from PRESENTATION_DEVICES"));
    EXPECT_EQ(device_row.section('|', 1).toStdString(), Digest(device_row.section('|', 0, 0).toStdString()));
    EXPECT_TRUE(device_row.contains(QStringLiteral("It's74294967295"))) << device_row.toStdString();

    Insert(Sample(session, "M1", 5003, "O'Neil", 1700000000, IOT_PARAM_PRIORITY_ALARM, true));
    const QString sample_row = Sql(
        QStringLiteral("select session_rowid || device_mcu_id || parameter_uid || value || timestamp || priority || "
                       "is_telemetry || telemetry_datetime, checksum from PARAM_VALUES"));
    EXPECT_EQ(sample_row.section('|', 0, 0), QStringLiteral("%1M15003O'Neil1700000000321-1").arg(session));
    EXPECT_EQ(sample_row.section('|', 1).toStdString(), Digest(sample_row.section('|', 0, 0).toStdString()));
}

TEST_F(TelemetryBufferRowsTest, RowUpdatesRefreshTheChecksum)
{
    const int session = StoreSession(*_Buffer, {Device("M1", "n", 1)}, false);
    QList<Sqlite3Field> fields{Sqlite3Field("introduced", 1)};
    EXPECT_FALSE(_Buffer->ExecuteSingleRowUpdateWithChecksumRefresh(&IotSqlite3Definitions::TABLE_SESSIONS_DESCRIPTOR,
                                                                    fields, "999", true));
    EXPECT_EQ(fields.size(), 1);
    EXPECT_TRUE(_Buffer->ExecuteSingleRowUpdateWithChecksumRefresh(&IotSqlite3Definitions::TABLE_SESSIONS_DESCRIPTOR,
                                                                   fields, std::to_string(session), true));
    ASSERT_EQ(fields.size(), 2);
    const QString row =
        Sql(QStringLiteral("select pkid || version_id || userid || timestamp || introduced, checksum from SESSIONS"));
    EXPECT_EQ(row.section('|', 1).toStdString(), Digest(row.section('|', 0, 0).toStdString()));
    EXPECT_EQ(fields[1].value, row.section('|', 1).toStdString());
}

TEST_F(TelemetryBufferRowsTest, PresentationRoundTrip)
{
    PRESENTATION_DEVICE bare = Device("M3", "No parameters", 0);
    const QList<PRESENTATION_DEVICE> devices{Device("M1", "First", 3), Device("M2", "Second", 1), bare};
    const int session = StoreSession(*_Buffer, devices, false, "Area's", "Site");

    int id = 0;
    std::string area;
    std::string site;
    std::string core;
    QList<PRESENTATION_DEVICE> read;
    ASSERT_TRUE(_Buffer->GetPresentationDatas(id, area, site, core, read));
    EXPECT_EQ(id, session);
    EXPECT_EQ(area, "Area's");
    EXPECT_EQ(site, "Site");
    EXPECT_EQ(core, "1.2.3");
    ASSERT_EQ(read.size(), 3);
    for (int d = 0; d < 3; ++d)
    {
        const PRESENTATION_DEVICE& in = devices[d];
        const PRESENTATION_DEVICE& out = read[d];
        EXPECT_EQ(out.mcu_uid, in.mcu_uid);
        EXPECT_EQ(out.custom_name, in.custom_name);
        EXPECT_EQ(out.brand_id, in.brand_id);
        EXPECT_EQ(out.product_id, in.product_id);
        EXPECT_EQ(out.brand_name, in.brand_name);
        EXPECT_EQ(out.product_name, in.product_name);
        EXPECT_EQ(out.firmware_ver, in.firmware_ver);
        ASSERT_EQ(out.parameter_list.size(), in.parameter_list.size());
        for (size_t p = 0; p < in.parameter_list.size(); ++p)
        {
            const PRESENTATION_PARAMETER& a = in.parameter_list[p];
            const PRESENTATION_PARAMETER& b = out.parameter_list[p];
            EXPECT_EQ(b.parameter_type, a.parameter_type);
            EXPECT_EQ(b.parameter_block_type, a.parameter_block_type);
            EXPECT_EQ(b.parameter_block_id, a.parameter_block_id);
            EXPECT_EQ(b.telemetry_param_id, a.telemetry_param_id);
            EXPECT_EQ(b.is_parameter_info, a.is_parameter_info);
            EXPECT_EQ(b.parameter_label, a.parameter_label);
            EXPECT_EQ(b.parameter_udm, a.parameter_udm);
            ASSERT_EQ(b.param_status_list.size(), a.param_status_list.size());
            for (size_t s = 0; s < a.param_status_list.size(); ++s)
            {
                EXPECT_EQ(b.param_status_list[s].state, a.param_status_list[s].state);
                EXPECT_EQ(b.param_status_list[s].range_max, a.param_status_list[s].range_max);
            }
        }
    }

    ASSERT_TRUE(_Buffer->SetSessionIntroduced(id));
    read.clear();
    EXPECT_FALSE(_Buffer->GetPresentationDatas(id, area, site, core, read));
    EXPECT_EQ(id, -1);
}

TEST_F(TelemetryBufferRowsTest, SessionsArePresentedOldestFirst)
{
    const int first = StoreSession(*_Buffer, {Device("M1", "n", 1)}, false);
    const int second = StoreSession(*_Buffer, {Device("M2", "n", 1)}, false);
    for (int expected : {first, second})
    {
        int id = 0;
        std::string area, site, core;
        QList<PRESENTATION_DEVICE> read;
        ASSERT_TRUE(_Buffer->GetPresentationDatas(id, area, site, core, read));
        EXPECT_EQ(id, expected);
        EXPECT_TRUE(_Buffer->SetSessionIntroduced(id));
    }
    CLogCapture log;
    EXPECT_FALSE(_Buffer->SetSessionIntroduced(999));
    EXPECT_TRUE(log.Contains(QStringLiteral("session [999] not introduced")));
}

// One insert is one transaction: a device that the database refuses takes back the session,
// its area, its site and the devices before it.
TEST_F(TelemetryBufferRowsTest, AFailedPresentationLeavesNothingBehind)
{
    Sql(QStringLiteral("create trigger refuse before insert on PRESENTATION_DEVICES when new.mcu_id = 'BOOM' "
                       "begin select raise(abort, 'refused'); end;"));
    int session = 0;
    std::string area = "A";
    std::string site = "S";
    std::string core = "C";
    QList<PRESENTATION_DEVICE> devices{Device("M1", "n", 2), Device("M2", "n", 1), Device("BOOM", "n", 1)};
    CLogCapture log;
    EXPECT_FALSE(_Buffer->InsertPresentationDatas(&session, area, site, core, devices));
    EXPECT_TRUE(log.Contains(QStringLiteral("Error in query database: [refused]")));
    for (const char* table :
         {"SESSIONS", "PRESENTATION_AREAS", "PRESENTATION_SITES", "PRESENTATION_DEVICES", "PRESENTATION_PARAMS"})
        EXPECT_EQ(Count(QString::fromLatin1(table)), 0) << table;
}

TEST_F(TelemetryBufferRowsTest, SamplesRoundTripInPriorityAndTimeOrder)
{
    const int session = StoreSession(*_Buffer, {Device("M1", "n", 1)}, true);
    const int waiting = StoreSession(*_Buffer, {Device("M2", "n", 1)}, false);
    IOT_PARAMETER integer = Sample(session, "M1", 1, "", 300, IOT_PARAM_PRIORITY_VALUE);
    integer.payload.type = IOT_PAYLOAD_INTEGER;
    integer.payload.integer_value = 5;
    IOT_PARAMETER real = Sample(session, "M1", 2, "", 100, IOT_PARAM_PRIORITY_VALUE);
    real.payload.type = IOT_PAYLOAD_REAL;
    real.payload.real_value = 0.5;
    IOT_PARAMETER alarm = Sample(session, "M1", 3, "ERROR_ON", 900, IOT_PARAM_PRIORITY_ALARM);
    IOT_PARAMETER telemetry = Sample(session, "M1", 4, "12", 200, IOT_PARAM_PRIORITY_TELEMETRY, true);
    telemetry.telemetry_datetime = 1700000000;
    IOT_PARAMETER block = Sample(session, "M1", 5, "", 400, IOT_PARAM_PRIORITY_SAMPLED);
    block.payload.type = IOT_PAYLOAD_BLOCK;
    std::memset(block.payload.block_value, 'b', sizeof(block.payload.block_value));
    for (const IOT_PARAMETER& sample : {integer, real, alarm, telemetry, block})
        Insert(sample);
    Insert(Sample(waiting, "M2", 9, "not introduced", 1));

    const QList<IOT_PARAMETER> list = Read();
    EXPECT_EQ(Uids(list), QList<int>({3, 2, 1, 4, 5}));
    ASSERT_EQ(list.size(), 5);
    EXPECT_STREQ(list[0].payload.text_value, "ERROR_ON");
    EXPECT_STREQ(list[1].payload.text_value, "0.500000");
    EXPECT_STREQ(list[2].payload.text_value, "5");
    EXPECT_EQ(list[3].telemetry_datetime, 1700000000);
    EXPECT_TRUE(list[3].is_telemetry);
    EXPECT_EQ(std::strlen(list[4].payload.text_value), 63u);
    EXPECT_EQ(Sql(QStringLiteral("select length(value) from PARAM_VALUES where parameter_uid = 5")),
              QStringLiteral("64"));
    for (const IOT_PARAMETER& sample : list)
    {
        EXPECT_EQ(sample.session_id, session);
        EXPECT_STREQ(sample.device_mcu_id, "M1");
        EXPECT_EQ(sample.payload.type, IOT_PAYLOAD_TEXT);
        EXPECT_GT(sample.row_id, 0);
    }
    EXPECT_EQ(Uids(Read(2)), QList<int>({3, 2}));
    EXPECT_TRUE(Read(0).isEmpty());
}

TEST_F(TelemetryBufferRowsTest, CleaningDeletesTheSelectedKind)
{
    const int session = StoreSession(*_Buffer, {Device("M1", "n", 1)}, true);
    const struct
    {
        bool standard;
        bool telemetry;
        QList<int> left;
    } cases[] = {
        {true, true, {1, 2, 3}},
        {true, false, {3}},
        {false, true, {1, 2}},
        {false, false, {}},
    };
    for (const auto& c : cases)
    {
        Sql(QStringLiteral("delete from PARAM_VALUES"));
        Insert(Sample(session, "M1", 1, "a", 10));
        Insert(Sample(session, "M1", 2, "b", 11));
        Insert(Sample(session, "M1", 3, "c", 12, IOT_PARAM_PRIORITY_VALUE, true));
        QList<IOT_PARAMETER> list = Read();
        EXPECT_TRUE(_Buffer->CleanParameterDatas(list, c.standard, c.telemetry));
        EXPECT_EQ(Uids(Read()), c.left);
    }
    // Rows already gone: fewer deleted than asked.
    QList<IOT_PARAMETER> stale{Sample(session, "M1", 7, "x", 1)};
    stale[0].row_id = 424242;
    EXPECT_FALSE(_Buffer->CleanParameterDatas(stale, false, false));
}

TEST_F(TelemetryBufferRowsTest, ATamperedSampleIsDroppedAndTheRestGoOut)
{
    const int session = StoreSession(*_Buffer, {Device("M1", "n", 1)}, true);
    for (int uid = 1; uid <= 3; ++uid)
        Insert(Sample(session, "M1", uid, "v", 100 + uid));
    Sql(QStringLiteral("update PARAM_VALUES set value = 'forged' where parameter_uid = 2"));
    CLogCapture log;
    EXPECT_EQ(Uids(Read()), QList<int>({1, 3}));
    EXPECT_EQ(Count(QStringLiteral("PARAM_VALUES")), 2);
    EXPECT_TRUE(log.Contains(QStringLiteral("deleted [1] samples that failed their checksum")));
}

TEST_F(TelemetryBufferRowsTest, ATamperedSessionIsInvalidatedWithItsSamples)
{
    const int tampered = StoreSession(*_Buffer, {Device("M1", "n", 1)}, true);
    const int sound = StoreSession(*_Buffer, {Device("M2", "n", 1)}, true);
    Insert(Sample(tampered, "M1", 1, "v", 100));
    Insert(Sample(tampered, "M1", 2, "v", 101));
    Insert(Sample(sound, "M2", 3, "v", 102));
    Sql(QStringLiteral("update SESSIONS set userid = 'intruder' where pkid = %1").arg(tampered));
    CLogCapture log;
    EXPECT_TRUE(Read(100, false).isEmpty());
    EXPECT_TRUE(log.Contains(QStringLiteral("mark session [%1] as invalid").arg(tampered)));
    EXPECT_EQ(Sql(QStringLiteral("select introduced from SESSIONS where pkid = %1").arg(tampered)),
              QStringLiteral("2"));
    EXPECT_EQ(Uids(Read()), QList<int>({3}));
}

TEST_F(TelemetryBufferRowsTest, ADamagedPresentationInvalidatesItsSession)
{
    const struct
    {
        const char* name;
        const char* statement;
    } cases[] = {
        {"device renamed behind the buffer", "update PRESENTATION_DEVICES set name = 'Forged' where mcu_id = 'M1'"},
        {"parameter changed", "update PRESENTATION_PARAMS set parameter_label = 'x'"},
        {"site gone", "delete from PRESENTATION_SITES"},
        {"device row id changed", "update PRESENTATION_DEVICES set pkid = 0 where mcu_id = 'M1'"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Sql(QStringLiteral("delete from SESSIONS; delete from PRESENTATION_SITES; delete from PRESENTATION_AREAS; "
                           "delete from PRESENTATION_DEVICES; delete from PRESENTATION_PARAMS;"));
        const int session = StoreSession(*_Buffer, {Device("M1", "n", 2)}, false);
        Sql(QString::fromLatin1(c.statement));
        int id = 0;
        std::string area, site, core;
        QList<PRESENTATION_DEVICE> read;
        CLogCapture log;
        EXPECT_FALSE(_Buffer->GetPresentationDatas(id, area, site, core, read));
        EXPECT_TRUE(log.Contains(QStringLiteral("mark session [%1] as invalid").arg(session)));
        EXPECT_EQ(Sql(QStringLiteral("select introduced from SESSIONS where pkid = %1").arg(session)),
                  QStringLiteral("2"));
        EXPECT_FALSE(_Buffer->GetPresentationDatas(id, area, site, core, read));
        EXPECT_EQ(id, -1);
    }
}

TEST_F(TelemetryBufferRowsTest, RenamingsWaitInTheDeviceRowUntilDelivered)
{
    const int first = StoreSession(*_Buffer, {Device("M1", "one", 1), Device("M2", "two", 1)}, true);
    const int second = StoreSession(*_Buffer, {Device("M3", "three", 1), Device("M4", "four", 1)}, true);
    const int waiting = StoreSession(*_Buffer, {Device("M5", "five", 1)}, false);
    QList<RENAMING_DEVICE> list;
    EXPECT_FALSE(_Buffer->GetDeviceRenamingDatas(list, 10)) << "nothing pending";
    for (const auto& rename : {std::make_pair(first, "M1"), std::make_pair(first, "M2"), std::make_pair(second, "M3"),
                               std::make_pair(second, "M4"), std::make_pair(waiting, "M5")})
        ASSERT_TRUE(_Buffer->InsertDeviceRenamingDatas(rename.first, rename.second, std::string("O'") + rename.second));
    EXPECT_EQ(Sql(QStringLiteral("select new_name from PRESENTATION_DEVICES where mcu_id = 'M1'")),
              QStringLiteral("O'M1"));

    EXPECT_FALSE(_Buffer->GetDeviceRenamingDatas(list, 0));
    ASSERT_TRUE(_Buffer->GetDeviceRenamingDatas(list, 3));
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list[0].mcu_uid.substr(0, 1), "M");
    list.clear();
    ASSERT_TRUE(_Buffer->GetDeviceRenamingDatas(list, 10));
    ASSERT_EQ(list.size(), 4) << "not the session that is not introduced";

    // A rename that arrives after the read stays pending once the read ones are cleared.
    ASSERT_TRUE(_Buffer->InsertDeviceRenamingDatas(second, "M4", "latest"));
    ASSERT_TRUE(_Buffer->CleanDevicesRenamingDatas(list));
    EXPECT_EQ(Sql(QStringLiteral("select name || '/' || new_name from PRESENTATION_DEVICES order by pkid")),
              QStringLiteral("O'M1/\nO'M2/\nO'M3/\nO'M4/latest\nfive/O'M5"));
    list.clear();
    ASSERT_TRUE(_Buffer->GetDeviceRenamingDatas(list, 10));
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list[0].new_name, "latest");
    // The rows still verify after both updates.
    EXPECT_TRUE(_Buffer->InsertDeviceRenamingDatas(first, "M1", "again"));
}

TEST_F(TelemetryBufferRowsTest, ARenamingThatCannotBeStoredOrClearedChangesNothing)
{
    const int session = StoreSession(*_Buffer, {Device("M1", "one", 1), Device("M2", "two", 1)}, true);
    CLogCapture log;
    EXPECT_FALSE(_Buffer->InsertDeviceRenamingDatas(session, "UNKNOWN", "x"));
    EXPECT_EQ(Sql(QStringLiteral("select introduced from SESSIONS")), QStringLiteral("1")) << "the session stays";

    ASSERT_TRUE(_Buffer->InsertDeviceRenamingDatas(session, "M1", "new one"));
    ASSERT_TRUE(_Buffer->InsertDeviceRenamingDatas(session, "M2", "new two"));
    QList<RENAMING_DEVICE> list;
    ASSERT_TRUE(_Buffer->GetDeviceRenamingDatas(list, 10));
    ASSERT_EQ(list.size(), 2);
    list[1].device_row_id = 0;
    EXPECT_FALSE(_Buffer->CleanDevicesRenamingDatas(list));
    EXPECT_TRUE(log.Contains(QStringLiteral("fail renaming device clean row")));
    EXPECT_EQ(Sql(QStringLiteral("select name || '/' || new_name from PRESENTATION_DEVICES order by pkid")),
              QStringLiteral("one/new one\ntwo/new two"));

    Sql(QStringLiteral("update PRESENTATION_DEVICES set firmware_ver = 'v9' where mcu_id = 'M2'"));
    list.clear();
    EXPECT_FALSE(_Buffer->GetDeviceRenamingDatas(list, 10));
    EXPECT_EQ(Sql(QStringLiteral("select introduced from SESSIONS")), QStringLiteral("2"));
}

// What the cloud refuses for good is kept but no longer offered; newer rows still come out.
TEST_F(TelemetryBufferRowsTest, RefusedSessionsAndSamplesAreSetAside)
{
    const int refused = StoreSession(*_Buffer, {Device("M1", "n", 1)}, false);
    const int newer = StoreSession(*_Buffer, {Device("M2", "n", 1)}, false);
    ASSERT_TRUE(_Buffer->SetSessionRefused(refused));
    int id = 0;
    std::string area, site, core;
    QList<PRESENTATION_DEVICE> read;
    ASSERT_TRUE(_Buffer->GetPresentationDatas(id, area, site, core, read));
    EXPECT_EQ(id, newer);
    ASSERT_TRUE(_Buffer->SetSessionIntroduced(newer));

    for (int uid = 1; uid <= 4; ++uid)
        Insert(Sample(newer, "M2", uid, "v", 100 + uid, IOT_PARAM_PRIORITY_VALUE, uid == 4));
    QList<IOT_PARAMETER> batch = Read(3);
    ASSERT_EQ(Uids(batch), QList<int>({1, 2, 3}));
    ASSERT_TRUE(_Buffer->SetAsideParameterDatas(batch, true, false));
    Insert(Sample(newer, "M2", 5, "v", 200));
    EXPECT_EQ(Uids(Read()), QList<int>({4, 5}));
    EXPECT_EQ(Count(QStringLiteral("PARAM_VALUES")), 5) << "kept";
    EXPECT_EQ(Sql(QStringLiteral("select group_concat(priority, ',') from PARAM_VALUES where parameter_uid <= 3")),
              QStringLiteral("%1,%1,%1").arg(Buffer::SET_ASIDE_PRIORITY_OFFSET + IOT_PARAM_PRIORITY_VALUE));
    const QString row = Sql(QStringLiteral(
        "select session_rowid || device_mcu_id || parameter_uid || value || timestamp || priority || is_telemetry || "
        "telemetry_datetime, checksum from PARAM_VALUES where parameter_uid = 1"));
    EXPECT_EQ(row.section('|', 1).toStdString(), Digest(row.section('|', 0, 0).toStdString()));
}

TEST_F(TelemetryBufferRowsTest, ReadsForAnUploadTakeOnlyTheUsersOwnSessions)
{
    const int mine = StoreSession(*_Buffer, {Device("M1", "n", 1)}, false);
    CGlobalSettingsController::GetInstance()->SetIotUserId(QStringLiteral("someone-else"));
    const int theirs = StoreSession(*_Buffer, {Device("M2", "n", 1)}, false);

    int id = 0;
    std::string area, site, core;
    QList<PRESENTATION_DEVICE> read;
    ASSERT_TRUE(_Buffer->GetPresentationDatasOfUser("someone-else", id, area, site, core, read));
    EXPECT_EQ(id, theirs);
    EXPECT_FALSE(_Buffer->GetPresentationDatasOfUser("nobody", id, area, site, core, read));
    ASSERT_TRUE(_Buffer->SetSessionIntroduced(mine));
    ASSERT_TRUE(_Buffer->SetSessionIntroduced(theirs));
    Insert(Sample(mine, "M1", 1, "v", 100));
    Insert(Sample(theirs, "M2", 2, "v", 101));
    ASSERT_TRUE(_Buffer->InsertDeviceRenamingDatas(mine, "M1", "a"));
    ASSERT_TRUE(_Buffer->InsertDeviceRenamingDatas(theirs, "M2", "b"));

    QList<IOT_PARAMETER> samples;
    ASSERT_TRUE(_Buffer->GetParameterDatasOfUser(USER, samples, 10));
    EXPECT_EQ(Uids(samples), QList<int>({1}));
    QList<RENAMING_DEVICE> renamings;
    ASSERT_TRUE(_Buffer->GetDeviceRenamingDatasOfUser("someone-else", renamings, 10));
    ASSERT_EQ(renamings.size(), 1);
    EXPECT_EQ(renamings[0].mcu_uid, "M2");
    EXPECT_EQ(Read().size(), 2) << "the plain read takes every user's";
}
}
}
