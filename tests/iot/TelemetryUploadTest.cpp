// The road from the buffer to the cloud through the cloud library, against the fake cloud on
// loopback HTTPS: a real buffer file, a real client session, the production upload calls.
#include "iot/QuovaneUploadLink.h"
#include "iot/TelemetryUploadRound.h"
#include "main/src/controller/GlobalSettingsController.h"
#include "tests/ethernet/LogCapture.h"
#include "tests/iot/TelemetryBufferFixture.h"
#include "tests/quovane/CloudFixture.h"
#include "tests/support/AssertExpectation.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstring>

namespace vktest
{
namespace
{
using Buffer = CSqlite3TelemetryDataBufferManager;
using Fixture = CTelemetryBufferTest;

const char* const OTHER_USER = "someone-else@example.com";

class TelemetryUploadTest : public CCloudTest
{
protected:
    void SetUp() override
    {
        CCloudTest::SetUp();
        Fixture::ClearBufferState();
        CGlobalSettingsController* settings = CGlobalSettingsController::GetInstance();
        settings->SetIotUserId(QString::fromLatin1(vksim::CSimCloudProcess::USER_NAME));
        settings->SetIotEnabled(true);
        settings->SetIotMaxParametersPerSending(1024);
        LogIn();
        _Buffer = Fixture::OpenBuffer();
        _Link = std::make_unique<CQuovaneUploadLink>(Client());
        _Round = std::make_unique<CTelemetryUploadRound>(*_Buffer, *_Link);
    }

    void TearDown() override
    {
        _Round.reset();
        _Link.reset();
        _Buffer.reset();
        Fixture::ClearBufferState();
        CCloudTest::TearDown();
    }

    static PRESENTATION_DEVICE CloudDevice(const std::string& mcu)
    {
        PRESENTATION_DEVICE device(mcu, "Speaker " + mcu, 3, 17, "Brand", "Product", "v2.1.7", false);
        PRESENTATION_PARAMETER gain;
        gain.parameter_type = 3;
        gain.parameter_block_type = 4;
        gain.parameter_block_id = 1;
        device.parameter_list.push_back(gain);
        PRESENTATION_PARAMETER warning;
        warning.parameter_type = IOT_WARNING_PARAMETER_TYPE;
        warning.parameter_block_type = IOT_WARNING_BLOCK_TYPE;
        warning.parameter_block_id = 2;
        device.parameter_list.push_back(warning);
        PRESENTATION_PARAMETER temperature;
        temperature.parameter_type = IOT_TELEMETRY_VALUE_TYPE;
        temperature.telemetry_param_id = 3;
        temperature.parameter_label = "Temperature";
        temperature.parameter_udm = "C";
        device.parameter_list.push_back(temperature);
        return device;
    }

    int StoreSession(const std::string& mcu, const char* user = vksim::CSimCloudProcess::USER_NAME)
    {
        CGlobalSettingsController::GetInstance()->SetIotUserId(QString::fromLatin1(user));
        const int session = Fixture::StoreSession(*_Buffer, {CloudDevice(mcu)}, false);
        CGlobalSettingsController::GetInstance()->SetIotUserId(QString::fromLatin1(vksim::CSimCloudProcess::USER_NAME));
        return session;
    }

    void Insert(int session, const std::string& mcu, int uid, const std::string& value, bool telemetry = false)
    {
        IOT_PARAMETER sample =
            Fixture::Sample(session, mcu, uid, value, QDateTime::currentSecsSinceEpoch(),
                            telemetry ? IOT_PARAM_PRIORITY_TELEMETRY : IOT_PARAM_PRIORITY_VALUE, telemetry);
        ASSERT_TRUE(_Buffer->InsertParameterDatas(sample));
    }

    // Device ids of this test: the fake cloud keeps its records for the whole test program.
    static std::string Mcu(const char* name)
    {
        return std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()).substr(0, 40) + "-" + name;
    }
    static QString Q(const char* name) { return QString::fromStdString(Mcu(name)); }

    static QJsonObject State() { return QJsonDocument::fromJson(QByteArray::fromStdString(Cloud().State())).object(); }

    // "device:uid" of every value of this test's devices the cloud holds, standard or telemetry.
    static QStringList Received(const char* kind)
    {
        QStringList list;
        const QString prefix = Q("");
        for (const QJsonValue& value : State().value(QLatin1String(kind)).toArray())
        {
            const QString device = value.toObject().value("devUID").toString();
            if (device.startsWith(prefix))
                list << device.mid(prefix.size()) + ":" + value.toObject().value("uID").toString();
        }
        return list;
    }
    static QJsonObject CloudDeviceRecord(const char* name)
    {
        return State().value("devices").toObject().value(Q(name)).toObject();
    }
    static bool CloudKnows(const char* name) { return State().value("devices").toObject().contains(Q(name)); }

    static int Count(const QString& where) { return Fixture::Count(QStringLiteral("PARAM_VALUES"), where); }

    std::unique_ptr<Buffer> _Buffer;
    std::unique_ptr<CQuovaneUploadLink> _Link;
    std::unique_ptr<CTelemetryUploadRound> _Round;
};

TEST_F(TelemetryUploadTest, BufferedSessionsSamplesAndRenamingsReachTheCloudUnderTheirOwnUser)
{
    const int mine = StoreSession(Mcu("D1"));
    const int theirs = StoreSession(Mcu("D2"), OTHER_USER);
    Insert(mine, Mcu("D1"), 3001, "-3.5");
    Insert(mine, Mcu("D1"), 5002, "WARNING_ON");
    Insert(mine, Mcu("D1"), 10003, "41", true);
    Insert(theirs, Mcu("D2"), 3001, "0");

    CLogCapture log;
    _Round->Run();
    EXPECT_TRUE(log.Contains(QStringLiteral("session [%1] fully initialized").arg(mine)));
    const QJsonObject state = State();
    const QJsonObject device = CloudDeviceRecord("D1");
    EXPECT_EQ(device.value("description").toString(), QStringLiteral("Speaker ") + Q("D1"));
    EXPECT_EQ(device.value("parameters").toArray().size(), 2);
    EXPECT_EQ(device.value("telemetryParameters").toArray().size(), 1);
    EXPECT_EQ(state.value("status").toObject().value(Q("D1")).toInt(), 2);
    EXPECT_FALSE(CloudKnows("D2"));
    EXPECT_TRUE(state.value("areas").toObject().contains("Area"));
    EXPECT_TRUE(state.value("sites").toObject().contains("Site"));
    EXPECT_EQ(Received("values"), QStringList({"D1:3001", "D1:5002"}));
    EXPECT_EQ(Received("telemetry"), QStringList({"D1:10003"}));
    EXPECT_EQ(Count(QStringLiteral("where device_mcu_id = '%1'").arg(Q("D1"))), 0) << "delivered rows are cleaned";
    EXPECT_EQ(Count(QStringLiteral("where device_mcu_id = '%1'").arg(Q("D2"))), 1)
        << "another user's rows wait for that user";
    EXPECT_EQ(Fixture::Sql(QStringLiteral("select introduced from SESSIONS where pkid = %1").arg(theirs)),
              QStringLiteral("0"));

    ASSERT_TRUE(_Buffer->InsertDeviceRenamingDatas(mine, Mcu("D1"), "Front left"));
    _Round->Run();
    EXPECT_EQ(CloudDeviceRecord("D1").value("description").toString(), QStringLiteral("Front left"));
    EXPECT_EQ(
        Fixture::Sql(QStringLiteral("select name || '/' || new_name from PRESENTATION_DEVICES where mcu_id = '%1'")
                         .arg(Q("D1"))),
        QStringLiteral("Front left/"));
    EXPECT_TRUE(log.Contains(QStringLiteral("renaming of [1] devices completed")));
}

// The cloud refuses a batch of values for good (code 3): it is set aside, the telemetry of the same
// round still goes, and values stored afterwards leave at the next round.
TEST_F(TelemetryUploadTest, APermanentlyRefusedBatchIsSetAsideAndNewerRowsStillLeave)
{
    const int session = StoreSession(Mcu("D1"));
    _Round->Run();
    Insert(session, Mcu("D1"), 3001, "1");
    Insert(session, Mcu("D1"), 3002, "2");
    Insert(session, Mcu("D1"), 10003, "7", true);
    ReplyOnce("morvath/sendValue", R"({"ret":"KO","msg":"value refused"})");
    _Round->Run();
    EXPECT_EQ(_Link->GetLastReturnCode(), ND_LIBRET_OK) << "the telemetry pass after it succeeded";
    EXPECT_TRUE(Received("values").isEmpty());
    EXPECT_EQ(Received("telemetry"), QStringList({"D1:10003"}));
    EXPECT_EQ(Count(QStringLiteral("where priority >= %1").arg(Buffer::SET_ASIDE_PRIORITY_OFFSET)), 2) << "kept aside";

    Insert(session, Mcu("D1"), 3004, "4");
    _Round->Run();
    _Round->Run();
    EXPECT_EQ(Received("values"), QStringList({"D1:3004"}));
    EXPECT_EQ(Count(QString()), 2);
}

// A connection that fails (code 2) or a session the cloud does not know (code 1) is no verdict on
// the rows: they stay as they are and leave once the cloud answers again.
TEST_F(TelemetryUploadTest, RowsWaitThroughTransportAndSessionFailures)
{
    const int session = StoreSession(Mcu("D1"));
    _Round->Run();
    Insert(session, Mcu("D1"), 3001, "1");
    Insert(session, Mcu("D1"), 10002, "2", true);

    Cloud().AddFault(R"({"path":"*","kind":"close","times":2})");
    _Round->Run();
    EXPECT_EQ(_Link->GetLastReturnCode(), ND_LIBRET_CONNECTION_ERROR);
    EXPECT_FALSE(_Link->IsLastFailurePermanent());
    EXPECT_EQ(Count(QStringLiteral("where priority < %1").arg(Buffer::SET_ASIDE_PRIORITY_OFFSET)), 2);

    ASSERT_EQ(Client().Logout(), ND_LIBRET_OK);
    _Round->Run();
    EXPECT_EQ(_Link->GetLastReturnCode(), ND_LIBRET_NO_CUSTOMER_TOKEN);
    EXPECT_EQ(Count(QStringLiteral("where priority < %1").arg(Buffer::SET_ASIDE_PRIORITY_OFFSET)), 2);

    LogIn();
    _Round->Run();
    EXPECT_EQ(Received("values"), QStringList({"D1:3001"}));
    EXPECT_EQ(Received("telemetry"), QStringList({"D1:10002"}));
    EXPECT_EQ(Count(QString()), 0);
}

TEST_F(TelemetryUploadTest, APermanentlyRefusedSessionIsSetAsideAndTheNextOneIsIntroduced)
{
    const int refused = StoreSession(Mcu("D1"));
    const int next = StoreSession(Mcu("D2"));
    ReplyOnce("morvath/initDevices", R"({"ret":"KO","msg":"device refused"})");
    _Round->IntroduceSitesToCloud();
    EXPECT_EQ(Fixture::Sql(QStringLiteral("select introduced from SESSIONS where pkid = %1").arg(refused)),
              QStringLiteral("%1").arg(Buffer::SESSION_REFUSED));
    _Round->IntroduceSitesToCloud();
    EXPECT_EQ(Fixture::Sql(QStringLiteral("select introduced from SESSIONS where pkid = %1").arg(next)),
              QStringLiteral("1"));
    EXPECT_TRUE(CloudKnows("D2"));
    EXPECT_FALSE(CloudKnows("D1"));

    // A connection failure during an introduction leaves the session waiting.
    const int waiting = StoreSession(Mcu("D3"));
    Cloud().AddFault(R"({"path":"morvath/initDevices","kind":"close","times":1})");
    _Round->IntroduceSitesToCloud();
    EXPECT_EQ(_Link->GetLastReturnCode(), ND_LIBRET_CONNECTION_ERROR);
    EXPECT_EQ(Fixture::Sql(QStringLiteral("select introduced from SESSIONS where pkid = %1").arg(waiting)),
              QStringLiteral("0"));
}

TEST_F(TelemetryUploadTest, SamplesBecomeTheCloudsValueRecords)
{
    const long long when = 1700000000;
    auto sample = [&](const char* mcu, int uid, const std::string& value, bool telemetry, long long datetime = -1)
    {
        IOT_PARAMETER record = Fixture::Sample(1, Mcu(mcu), uid, value, when, IOT_PARAM_PRIORITY_VALUE, telemetry);
        record.telemetry_datetime = datetime;
        return record;
    };
    IOT_PARAMETER real = sample("A", 10001, "", true, when);
    real.payload.type = IOT_PAYLOAD_REAL;
    real.payload.real_value = 12.5;
    QList<IOT_PARAMETER> list{sample("A", 1, "WARNING_OFF", false), sample("B", 2, "x", false),
                              sample("C", 3, "y", false),           real,
                              sample("A", 10002, "", true),         sample("B", 10003, "4294967301", true)};
    QString res_string = QStringLiteral("untouched");
    CLogCapture log;
    EXPECT_TRUE(_Link->SendDatasToCloud(list, true, false, res_string));
    EXPECT_TRUE(log.Contains(QStringLiteral("send standard values of [3] rows ok")));
    EXPECT_TRUE(_Link->SendDatasToCloud(list, false, true, res_string));
    EXPECT_TRUE(log.Contains(QStringLiteral("sample [10002] of [%1] left out").arg(Q("A"))));
    EXPECT_EQ(res_string, QStringLiteral("untouched"));

    auto mine = [](const char* kind)
    {
        QJsonArray records;
        for (const QJsonValue& value : State().value(QLatin1String(kind)).toArray())
            if (value.toObject().value("devUID").toString().startsWith(Q("")))
                records.append(value);
        return records;
    };
    const QJsonArray values = mine("values");
    ASSERT_EQ(values.size(), 3);
    for (const QJsonValue& value : values)
    {
        EXPECT_EQ(value.toObject().value("UTCtimeStamp").toString(), QStringLiteral("2023-11-14 22:13:20"));
        EXPECT_EQ(value.toObject().value("outVal").toString(), QString());
    }
    const QJsonArray telemetry = mine("telemetry");
    ASSERT_EQ(telemetry.size(), 2);
    for (const QJsonValue& value : telemetry)
    {
        const QJsonObject record = value.toObject();
        EXPECT_EQ(record.value("timeElapsed").toDouble(), when * 1000.0);
        if (record.value("uID").toString() == "10001")
        {
            EXPECT_EQ(record.value("val").toInt(), 12);
            EXPECT_EQ(record.value("UTCtimeStamp").toString(), QStringLiteral("2023-11-14 22:13:20"));
        }
        else
        {
            EXPECT_EQ(record.value("val").toInt(), 5) << "low 32 bits";
            EXPECT_EQ(record.value("UTCtimeStamp").toString(), QString());
        }
    }

    // Nothing selected: no call, true. A refusal fills the caller's text.
    const int before = static_cast<int>(Cloud().Requests().size());
    QList<IOT_PARAMETER> standard_only{sample("A", 1, "v", false)};
    EXPECT_TRUE(_Link->SendDatasToCloud(standard_only, false, true, res_string));
    EXPECT_EQ(static_cast<int>(Cloud().Requests().size()), before);
    ReplyOnce("morvath/sendValue", R"({"ret":"KO","msg":"nope"})");
    EXPECT_FALSE(_Link->SendDatasToCloud(standard_only, true, false, res_string));
    EXPECT_TRUE(res_string.contains(QStringLiteral("nope")));
    EXPECT_TRUE(log.Contains(QStringLiteral("error [302]: quovellib return code: [3: ")));
    EXPECT_TRUE(_Link->IsLastFailurePermanent());
}

TEST(QuovaneUploadRecordsTest, FirmwareVersionsAndBlockTypes)
{
    const struct
    {
        const char* text;
        const char* tag;
        int major, minor, maintenance;
    } versions[] = {
        {"1.2.3", "", 1, 2, 3},      {"HS2.10", "HS", 2, 10, 0},   {"  3  ", "", 3, 0, 0},
        {"V1.0.300", "V", 1, 0, 44}, {"lb10.4.1", "lb", 10, 4, 1},
    };
    for (const auto& v : versions)
    {
        quovelsubj::fwVersion version;
        ASSERT_TRUE(CQuovaneUploadLink::ImportFwVersion(v.text, version)) << v.text;
        EXPECT_EQ(version.Tag(), v.tag) << v.text;
        EXPECT_EQ(version.Major(), v.major) << v.text;
        EXPECT_EQ(version.Minor(), v.minor) << v.text;
        EXPECT_EQ(version.Maintenance(), v.maintenance) << v.text;
    }
    quovelsubj::fwVersion blank;
    EXPECT_FALSE(CQuovaneUploadLink::ImportFwVersion("   ", blank));

    const struct
    {
        int block_type;
        const char* label;
        const char* udm;
        int type;
    } blocks[] = {
        {0, "Name", "", 2},
        {4, "Gain", "dB", 1},
        {11, "Module 1 Temperature",
         "\xC2\xB0"
         "C",
         1},
        {13, "Module 1 PSU Frequency", "Hz", 1},
        {89, "Tilt Angle", "\xC2\xB0", 1},
        {12, "Module 1 PSU Voltage", "V", 1},
        {15000, "WARNING", "", 3},
        {16000, "ERROR", "", 3},
    };
    for (const auto& b : blocks)
    {
        QString label;
        QString udm;
        EXPECT_EQ(CQuovaneUploadLink::DecodeBlockTypeToParamType(b.block_type, label, udm), b.type) << b.block_type;
        EXPECT_EQ(label, QString::fromUtf8(b.label));
        EXPECT_EQ(udm, QString::fromUtf8(b.udm));
    }
    CExpectAssert unknown("false");
    QString label;
    QString udm;
    EXPECT_EQ(CQuovaneUploadLink::DecodeBlockTypeToParamType(3, label, udm), 1);
    EXPECT_TRUE(label.isEmpty());
}
}
}
