#include "main/src/controller/GlobalSettingsController.h"

#include "QsLogging/QsLog.h"
#include "common/utils/HelperPathDir.h"
#include "tests/support/AssertExpectation.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <thread>

using Model = CGlobalSettingsModel;
using Controller = CGlobalSettingsController;

namespace
{
std::mutex g_log_mutex;
QStringList g_log_lines;

void RecordLog(const QString& line, QsLogging::Level)
{
    std::lock_guard<std::mutex> lock(g_log_mutex);
    g_log_lines << line;
}

// Each case starts from an empty store file in the test's private configuration folder.
class GlobalSettingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ClearStore();
        _Log = QsLogging::DestinationFactory::MakeFunctorDestination(&RecordLog);
        QsLogging::Logger::instance().addDestination(_Log);
        std::lock_guard<std::mutex> lock(g_log_mutex);
        g_log_lines.clear();
    }
    void TearDown() override
    {
        QsLogging::Logger::instance().waitForWritten();
        QsLogging::Logger::instance().removeDestination(_Log);
        RestoreStoreAccess();
        ClearStore();
    }

    static void ClearStore()
    {
        QSettings settings;
        settings.clear();
        settings.sync();
    }
    static QString StorePath() { return QSettings().fileName(); }
    static QByteArray StoreText()
    {
        QFile file(StorePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Writes the store file by hand, as a damaged or edited file would look.
    static void WriteStoreText(const QByteArray& text)
    {
        QDir().mkpath(QFileInfo(StorePath()).absolutePath());
        QFile file(StorePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(text), text.size());
        ASSERT_TRUE(file.flush()); // before the time stamp: the flush would set it again
        // Qt's settings cache notices an outside change by size and time stamp: two texts of one
        // size written within a second would look unchanged, so each write gets a time of its own.
        static QDateTime stamp = QDateTime::currentDateTime().addSecs(-100000);
        stamp = stamp.addSecs(10);
        ASSERT_TRUE(file.setFileTime(stamp, QFileDevice::FileModificationTime));
    }
    static QStringList LogLines()
    {
        QsLogging::Logger::instance().waitForWritten();
        std::lock_guard<std::mutex> lock(g_log_mutex);
        return g_log_lines;
    }
    // A store that cannot be written: a read-only file, and for a privileged user (who writes
    // read-only files anyway) a folder in the file's place.
    void BlockStore()
    {
        QFile::setPermissions(StorePath(), QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
        QFile probe(StorePath());
        if (probe.open(QIODevice::Append))
        {
            probe.close();
            QFile::remove(StorePath());
            ASSERT_TRUE(QDir().mkpath(StorePath()));
            _Store_Replaced_By_Folder = true;
        }
    }
    void RestoreStoreAccess()
    {
        if (_Store_Replaced_By_Folder)
            QDir(StorePath()).removeRecursively();
        _Store_Replaced_By_Folder = false;
        QFile::setPermissions(StorePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

    std::unique_ptr<Controller> MakeController()
    {
        return std::make_unique<Controller>(std::make_unique<CMemoryCredentialStore>());
    }

    QsLogging::DestinationPtr _Log;
    bool _Store_Replaced_By_Folder = false;
};

struct VALUE_CASE
{
    const char* name;
    std::function<QVariant(const Controller&)> read;
    QVariant expected;
};

QVariant Int(int value)
{
    return QVariant(value);
}

QString LogFolder()
{
    return CHelperPathDir::GetInstance()->GetLogDirPath() + "/";
}
}

TEST_F(GlobalSettingsTest, EmptyStoreGivesTheDocumentedDefaults)
{
    auto controller = MakeController();
    ASSERT_TRUE(controller->LoadGlobalConfiguration());
    ASSERT_TRUE(controller->LoadApplicationSkin());

    const std::vector<VALUE_CASE> cases{
        {"multi selection", [](const Controller& c) { return QVariant(c.GetMultiSelectionStatus()); }, false},
        {"modality", [](const Controller& c) { return Int(c.GetItemVisualizationStatusModality()); }, 1},
        {"positioning", [](const Controller& c) { return Int(c.GetSynopticItemsPositioningMode()); }, 1},
        {"discovery port", [](const Controller& c) { return QVariant(c.GetDiscoveryUdpPort()); }, 1027u},
        {"discovery time-out", [](const Controller& c) { return QVariant::fromValue(c.GetDiscoveryTimeOut()); },
         QVariant::fromValue(500L)},
        {"last project", [](const Controller& c) { return QVariant(c.GetLastFileProject()); }, QString()},
        {"last project on start-up", [](const Controller& c) { return QVariant(c.GetLoadLastProjectOnStartUp()); },
         true},
        {"saved path", [](const Controller& c) { return QVariant(c.GetLastProjectSavedPath()); }, QString()},
        {"cloud project", [](const Controller& c) { return QVariant(c.GetProjectFromCloud()); }, 4294967295u},
        {"temperature unit", [](const Controller& c) { return Int(int(c.GetApplicationTemperatureMeasureUnit())); }, 1},
        {"length unit", [](const Controller& c) { return Int(int(c.GetApplicationLenghtMeasureUnit())); }, 1},
        {"detail toolbar closure",
         [](const Controller& c) { return QVariant(c.GetDetailToolbarAutomaticClosureStatus()); }, true},
        {"debug level", [](const Controller& c) { return Int(c.GetDebugToolsLevel()); }, 0},
        {"brand", [](const Controller& c) { return Int(c.GetBrandIdSelection()); }, 0},
        {"log export folder", [](const Controller& c) { return QVariant(c.GetDevicesLogExportPath()); }, LogFolder()},
        {"osc enabled", [](const Controller& c) { return QVariant(c.GetOscEnabled()); }, false},
        {"osc address", [](const Controller& c) { return QVariant(c.GetOscIpAddress()); }, QString("127.0.0.1")},
        {"osc in port", [](const Controller& c) { return QVariant(c.GetOscInPort()); }, 9000u},
        {"osc out port", [](const Controller& c) { return QVariant(c.GetOscOutPort()); }, 9001u},
        {"osc protocol", [](const Controller& c) { return Int(c.GetOscCommunicationProtocol()); }, 1},
        {"osc boolean format", [](const Controller& c) { return Int(c.GetOscBooleanFormatter()); }, 1},
        {"osc integer format", [](const Controller& c) { return Int(c.GetOscIntegerFormatter()); }, 2},
        {"osc real format", [](const Controller& c) { return Int(c.GetOscRealFormatter()); }, 3},
        {"login panel", [](const Controller& c) { return QVariant(c.GetIotShowLoginAtStartup()); }, true},
        {"parameters per sending", [](const Controller& c) { return QVariant(c.GetIotMaxParametersPerSending()); },
         1024u},
        {"auto-update", [](const Controller& c) { return QVariant(c.GetIotAutoupdateEnabled()); }, true},
        {"cloud enabled", [](const Controller& c) { return QVariant(c.GetIotEnabled()); }, false},
        {"cloud user", [](const Controller& c) { return QVariant(c.GetIotUserId()); }, QString()},
        {"token", [](const Controller& c) { return QVariant(c.GetIotTokenData()); }, QString()},
        {"token start", [](const Controller& c) { return QVariant(c.GetIotTokenDateStart()); }, QString()},
        {"token stop", [](const Controller& c) { return QVariant(c.GetIotTokenDateStop()); }, QString()},
        {"database path", [](const Controller& c) { return QVariant(c.GetIotSqlite3DatabasePath()); }, QString()},
        {"database checksum",
         [](const Controller& c) { return QVariant(c.GetIotSqlite3DatabaseStructNamesChecksum()); }, QString()},
        {"maximised", [](const Controller& c) { return QVariant(c.GetMaximize()); }, true},
        {"full screen", [](const Controller& c) { return QVariant(c.GetFullScreen()); }, false},
        {"size", [](const Controller& c) { return QVariant(c.GetApplicationSize()); }, QSize(-1, -1)},
        {"position", [](const Controller& c) { return QVariant(c.GetApplicationPosition()); }, QPoint(-1, -1)},
        {"skin", [](const Controller& c) { return Int(c.GetApplicationSkin()); }, 1},
        {"global mute", [](const Controller& c) { return QVariant(c.GetGlobalMute()); }, false},
        {"environment", [](const Controller& c) { return Int(c.GetEnvironmentMode()); }, 1},
        {"detail status", [](const Controller& c) { return Int(c.GetItemVisualizationDetailStatus()); }, 1},
        {"extended detail status",
         [](const Controller& c) { return Int(c.GetItemExtendedDetailVisualizationStatus()); }, 1},
        {"show mode", [](const Controller& c) { return QVariant(c.GetShowModeStatus()); }, false},
    };
    for (const VALUE_CASE& value_case : cases)
        EXPECT_EQ(value_case.read(*controller), value_case.expected) << value_case.name;
}

TEST_F(GlobalSettingsTest, FreshModelHoldsItsConstructionValues)
{
    Model model;
    EXPECT_EQ(model.GetApplicationSkin(), Model::UNDEF_APPLICATION_SKIN);
    EXPECT_EQ(model.GetApplicationTemperatureMeasureUnit(), Model::APPLICATION_TEMPERATURE_MEASURE_UNIT::UNDEF);
    EXPECT_EQ(model.GetApplicationLenghtMeasureUnit(), Model::APPLICATION_LENGHT_MEASURE_UNIT::UNDEF);
    EXPECT_EQ(model.GetEnvironmentMode(), Model::UNDEF);
    EXPECT_EQ(model.GetProjectFromCloud(), 0xFFFFFFFFu);
    EXPECT_TRUE(model.GetLoadLastProjectOnStartUp());
    EXPECT_EQ(model.GetDiscoveryUdpPort(), 1027u);
    EXPECT_EQ(model.GetApplicationSize(), QSize(-1, -1));
    EXPECT_EQ(model.GetApplicationPosition(), QPoint(-1, -1));
    EXPECT_EQ(model.GetLastFileProject(), QString(""));

    const std::vector<std::pair<unsigned int, unsigned int>> counts{{0, 1}, {1, 1}, {2048, 2048}, {2049, 1}, {4096, 1}};
    for (const auto& [given, kept] : counts)
    {
        model.SetIotMaxParametersPerSending(given);
        EXPECT_EQ(model.GetIotMaxParametersPerSending(), kept) << given;
    }
}

TEST_F(GlobalSettingsTest, SavedValuesLoadBackEqual)
{
    auto saver = MakeController();
    ASSERT_TRUE(saver->LoadGlobalConfiguration());
    saver->SetMultiSelectionStatus(true);
    saver->SetItemVisualizationStatusModality(Model::MODALITY_EXTENDED);
    saver->SetSynopticItemsPositioningMode(Model::POSITIONING_IR);
    saver->SetDiscoveryUdpPort(2027);
    saver->SetLastFileProject("/tmp/a, b/project.kvx");
    saver->SetLoadLastProjectOnStartUp(false);
    saver->SetLastProjectSavedPath("/tmp/a, b");
    saver->SetApplicationSkin(Model::LIGHT_APPLICATION_SKIN);
    saver->SetApplicationTemperatureMeasureUnit(Model::APPLICATION_TEMPERATURE_MEASURE_UNIT::FAHRENHEIT);
    saver->SetApplicationLenghtMeasureUnit(Model::APPLICATION_LENGHT_MEASURE_UNIT::FEET);
    saver->SetDetailToolbarAutomaticClosureStatus(false);
    saver->SetProjectFromCloud(77u);
    saver->SetDebugToolsLevel(3);
    saver->SetBrandIdSelection(5);
    const QString export_folder = QDir::tempPath() + "/device logs/";
    saver->SetDevicesLogExportPath(export_folder);
    saver->SetOscEnabled(true, true);
    saver->SetOscIpAddress("10.0.0.9");
    saver->SetOscInPort(7000);
    saver->SetOscOutPort(7001);
    saver->SetOscCommunicationProtocol(Model::OSC_TCP);
    saver->SetOscBooleanFormatter(Model::OSC_TEXTUAL);
    saver->SetOscIntegerFormatter(Model::OSC_REAL);
    saver->SetOscRealFormatter(Model::OSC_INTEGER);
    saver->SetIotShowLoginAtStartup(false);
    saver->SetIotUserId("user@example.org");
    saver->SetIotMaxParametersPerSending(2048);
    saver->SetIotAutoupdateEnabled(false);
    saver->SetIotEnabled(true);
    saver->SetIotTokenDateStart("2026-01-01");
    saver->SetIotTokenDateStop("2026-12-31");
    saver->SetIotSqlite3DatabasePath("/tmp/db");
    saver->SetIotSqlite3DatabaseStructNamesChecksum("ABCDEF");
    saver->SetMaximize(false);
    saver->SetFullScreen(true);
    saver->SetApplicationSize(QSize(1200, 800));
    saver->SetApplicationPosition(QPoint(10, 20));
    ASSERT_TRUE(saver->SaveGlobalConfiguration());

    auto loader = MakeController();
    ASSERT_TRUE(loader->LoadGlobalConfiguration());
    ASSERT_TRUE(loader->LoadApplicationSkin());
    EXPECT_TRUE(loader->GetMultiSelectionStatus());
    EXPECT_EQ(loader->GetItemVisualizationStatusModality(), Model::MODALITY_EXTENDED);
    EXPECT_EQ(loader->GetSynopticItemsPositioningMode(), Model::POSITIONING_IR);
    EXPECT_EQ(loader->GetDiscoveryUdpPort(), 2027u);
    EXPECT_EQ(loader->GetLastFileProject(), "/tmp/a, b/project.kvx");
    EXPECT_FALSE(loader->GetLoadLastProjectOnStartUp());
    EXPECT_EQ(loader->GetLastProjectSavedPath(), "/tmp/a, b");
    EXPECT_EQ(loader->GetApplicationSkin(), Model::LIGHT_APPLICATION_SKIN);
    EXPECT_EQ(loader->GetApplicationTemperatureMeasureUnit(), Model::APPLICATION_TEMPERATURE_MEASURE_UNIT::FAHRENHEIT);
    EXPECT_EQ(loader->GetApplicationLenghtMeasureUnit(), Model::APPLICATION_LENGHT_MEASURE_UNIT::FEET);
    EXPECT_FALSE(loader->GetDetailToolbarAutomaticClosureStatus());
    EXPECT_EQ(loader->GetProjectFromCloud(), 77u);
    EXPECT_EQ(loader->GetDebugToolsLevel(), 3);
    EXPECT_EQ(loader->GetBrandIdSelection(), 5);
    EXPECT_EQ(loader->GetDevicesLogExportPath(), export_folder);
    EXPECT_TRUE(loader->GetOscEnabled());
    EXPECT_EQ(loader->GetOscIpAddress(), "10.0.0.9");
    EXPECT_EQ(loader->GetOscInPort(), 7000u);
    EXPECT_EQ(loader->GetOscOutPort(), 7001u);
    EXPECT_EQ(loader->GetOscCommunicationProtocol(), Model::OSC_TCP);
    EXPECT_EQ(loader->GetOscBooleanFormatter(), Model::OSC_TEXTUAL);
    EXPECT_EQ(loader->GetOscIntegerFormatter(), Model::OSC_REAL);
    EXPECT_EQ(loader->GetOscRealFormatter(), Model::OSC_INTEGER);
    EXPECT_FALSE(loader->GetIotShowLoginAtStartup());
    EXPECT_EQ(loader->GetIotUserId(), "user@example.org");
    EXPECT_EQ(loader->GetIotMaxParametersPerSending(), 2048u);
    EXPECT_FALSE(loader->GetIotAutoupdateEnabled());
    EXPECT_TRUE(loader->GetIotEnabled());
    EXPECT_EQ(loader->GetIotTokenDateStart(), "2026-01-01");
    EXPECT_EQ(loader->GetIotTokenDateStop(), "2026-12-31");
    EXPECT_EQ(loader->GetIotSqlite3DatabasePath(), "/tmp/db");
    EXPECT_EQ(loader->GetIotSqlite3DatabaseStructNamesChecksum(), "ABCDEF");
    EXPECT_FALSE(loader->GetMaximize());
    EXPECT_TRUE(loader->GetFullScreen());
    EXPECT_EQ(loader->GetApplicationSize(), QSize(1200, 800));
    EXPECT_EQ(loader->GetApplicationPosition(), QPoint(10, 20));
    EXPECT_EQ(loader->GetReservedPorts(), (std::set<unsigned short>{2027, 7000, 7001}));
}

// Values a damaged or hand-edited store may hold: each gives its key's default and one log line,
// and none reaches a precondition (an unexpected one fails the test).
TEST_F(GlobalSettingsTest, BadStoredValuesGiveDefaultsAndALogLine)
{
    struct BAD_CASE
    {
        const char* group;
        const char* key;
        const char* stored;
        const char* name;
        std::function<QVariant(const Controller&)> read;
        QVariant expected;
    };
    const std::vector<BAD_CASE> cases{
        {"global_settings", "vis_status_modality", "0", "modality 0",
         [](const Controller& c) { return Int(c.GetItemVisualizationStatusModality()); }, 1},
        {"global_settings", "pos_status_mode", "4", "positioning 4",
         [](const Controller& c) { return Int(c.GetSynopticItemsPositioningMode()); }, 1},
        {"global_settings", "skin", "7", "skin 7", [](const Controller& c) { return Int(c.GetApplicationSkin()); }, 1},
        {"global_settings", "temperature_measure_unit", "0", "temperature unit 0",
         [](const Controller& c) { return Int(int(c.GetApplicationTemperatureMeasureUnit())); }, 1},
        {"global_settings", "lenght_measure_unit", "3", "length unit 3",
         [](const Controller& c) { return Int(int(c.GetApplicationLenghtMeasureUnit())); }, 1},
        {"global_settings", "udp_discovery_port", "0", "discovery port 0",
         [](const Controller& c) { return QVariant(c.GetDiscoveryUdpPort()); }, 1027u},
        {"global_settings", "udp_discovery_port", "70000", "discovery port 70000",
         [](const Controller& c) { return QVariant(c.GetDiscoveryUdpPort()); }, 1027u},
        {"global_settings", "multi_selection_items", "maybe", "multi selection text",
         [](const Controller& c) { return QVariant(c.GetMultiSelectionStatus()); }, false},
        {"global_settings", "debug_tools", "level", "debug level text",
         [](const Controller& c) { return Int(c.GetDebugToolsLevel()); }, 0},
        {"global_settings", "devices_log_export_path", "relative/logs", "relative export folder",
         [](const Controller& c) { return QVariant(c.GetDevicesLogExportPath()); }, LogFolder()},
        {"osc_settings", "osc_in_port", "-1", "osc in port -1",
         [](const Controller& c) { return QVariant(c.GetOscInPort()); }, 9000u},
        {"osc_settings", "osc_out_port", "65536", "osc out port 65536",
         [](const Controller& c) { return QVariant(c.GetOscOutPort()); }, 9001u},
        {"osc_settings", "osc_comm_protocol", "3", "osc protocol 3",
         [](const Controller& c) { return Int(c.GetOscCommunicationProtocol()); }, 1},
        {"osc_settings", "osc_bool_data_format", "0", "boolean format 0",
         [](const Controller& c) { return Int(c.GetOscBooleanFormatter()); }, 1},
        {"osc_settings", "osc_real_data_format", "5", "real format 5",
         [](const Controller& c) { return Int(c.GetOscRealFormatter()); }, 3},
        {"osc_settings", "osc_address", "300.1.2.3", "osc address out of range",
         [](const Controller& c) { return QVariant(c.GetOscIpAddress()); }, QString("127.0.0.1")},
        {"osc_settings", "osc_address", "peer.example.org", "osc address as a name",
         [](const Controller& c) { return QVariant(c.GetOscIpAddress()); }, QString("127.0.0.1")},
        {"iot_settings", "iot_max_parameters_per_sending", "many", "parameters text",
         [](const Controller& c) { return QVariant(c.GetIotMaxParametersPerSending()); }, 1024u},
        {"geomerty", "size", "wide", "size text", [](const Controller& c) { return QVariant(c.GetApplicationSize()); },
         QSize(-1, -1)},
    };
    for (const BAD_CASE& bad : cases)
    {
        SCOPED_TRACE(bad.name);
        {
            std::lock_guard<std::mutex> lock(g_log_mutex);
            g_log_lines.clear();
        }
        WriteStoreText(QByteArray("[") + bad.group + "]\n" + bad.key + "=" + bad.stored + "\n");
        auto controller = MakeController();
        ASSERT_TRUE(controller->LoadGlobalConfiguration());
        ASSERT_TRUE(controller->LoadApplicationSkin());
        EXPECT_EQ(bad.read(*controller), bad.expected);
        const QStringList lines = LogLines().filter(QString(bad.group) + "/" + bad.key);
        EXPECT_GE(lines.size(), 1);
        EXPECT_LE(lines.size(), 2) << "one line per read (the skin is read twice)";
    }
}

TEST_F(GlobalSettingsTest, RangeLimitsAndIgnoredGeometry)
{
    struct LIMIT_CASE
    {
        QByteArray text;
        std::function<QVariant(const Controller&)> read;
        QVariant expected;
    };
    const std::vector<LIMIT_CASE> cases{
        {"[iot_settings]\niot_max_parameters_per_sending=0\n",
         [](const Controller& c) { return QVariant(c.GetIotMaxParametersPerSending()); }, 1u},
        {"[iot_settings]\niot_max_parameters_per_sending=4096\n",
         [](const Controller& c) { return QVariant(c.GetIotMaxParametersPerSending()); }, 1u},
        {"[iot_settings]\niot_max_parameters_per_sending=2048\n",
         [](const Controller& c) { return QVariant(c.GetIotMaxParametersPerSending()); }, 2048u},
        {"[geomerty]\nsize=@Size(-1 600)\n", [](const Controller& c) { return QVariant(c.GetApplicationSize()); },
         QSize(-1, -1)},
        {"[geomerty]\nposition=@Point(200 -1)\n",
         [](const Controller& c) { return QVariant(c.GetApplicationPosition()); }, QPoint(-1, -1)},
        {"[geomerty]\nposition=@Point(200 100)\n",
         [](const Controller& c) { return QVariant(c.GetApplicationPosition()); }, QPoint(200, 100)},
        {"[osc_settings]\nosc_address=192.168.001.010\n",
         [](const Controller& c) { return QVariant(c.GetOscIpAddress()); }, QString("192.168.001.010")},
    };
    for (const LIMIT_CASE& limit : cases)
    {
        SCOPED_TRACE(limit.text.toStdString());
        WriteStoreText(limit.text);
        auto controller = MakeController();
        ASSERT_TRUE(controller->LoadGlobalConfiguration());
        EXPECT_EQ(limit.read(*controller), limit.expected);
    }
}

TEST_F(GlobalSettingsTest, SaveToAStoreThatCannotBeWrittenFails)
{
    auto controller = MakeController();
    ASSERT_TRUE(controller->LoadGlobalConfiguration());
    ASSERT_TRUE(controller->SaveGlobalConfiguration());
    BlockStore();
    controller->SetDiscoveryUdpPort(4000);
    EXPECT_FALSE(controller->SaveGlobalConfiguration());
    EXPECT_FALSE(controller->SaveApplicationSettings());
    EXPECT_FALSE(LogLines().filter("could not be saved").isEmpty());
}

TEST_F(GlobalSettingsTest, LoadingAnnouncesTheRunTimeState)
{
    auto controller = MakeController();
    QSignalSpy multi(controller.get(), &Controller::NotifyMultiSelectionChanged);
    QSignalSpy full_screen(controller.get(), &Controller::NotifyFullScreenChanged);
    QSignalSpy mute(controller.get(), &Controller::NotifyGlobalMuteChanged);
    QSignalSpy environment(controller.get(), &Controller::NotifyEnvironmentModeChanged);
    QSignalSpy modality(controller.get(), &Controller::NotifyItemVisualizationStatusModality);
    QSignalSpy osc(controller.get(), &Controller::OscConfigurationChanged);
    QSignalSpy units(controller.get(), &Controller::ApplicationLenghtMeasureUnitChanged);
    ASSERT_TRUE(controller->LoadGlobalConfiguration());
    ASSERT_EQ(multi.count(), 1);
    EXPECT_EQ(multi.at(0).at(0).toBool(), false);
    ASSERT_EQ(full_screen.count(), 1);
    ASSERT_EQ(mute.count(), 1);
    EXPECT_EQ(mute.at(0).at(0).toBool(), false);
    ASSERT_EQ(environment.count(), 1);
    EXPECT_EQ(environment.at(0).at(0).value<Model::ENVIRONMENT_MODE>(), Model::ITEMS_ENVIRONMENT);
    EXPECT_EQ(modality.count(), 1) << "0 at construction, 1 after loading";
    EXPECT_EQ(units.count(), 1);
    EXPECT_EQ(osc.count(), 1) << "the address differs from the construction value";

    // A second load changes nothing but the values announced every time.
    ASSERT_TRUE(controller->LoadGlobalConfiguration());
    EXPECT_EQ(multi.count(), 2);
    EXPECT_EQ(mute.count(), 2);
    EXPECT_EQ(environment.count(), 2);
    EXPECT_EQ(modality.count(), 1);
    EXPECT_EQ(units.count(), 1);
    EXPECT_EQ(osc.count(), 1);
}

TEST_F(GlobalSettingsTest, SavingDropsDebugLevelZeroAndAForeignProductKey)
{
    WriteStoreText("[global_settings]\ndebug_tools=4\nn_o_p_k=0123456789ABCDEF0123456789ABCDEF\n");
    auto controller = MakeController();
    ASSERT_TRUE(controller->LoadGlobalConfiguration());
    EXPECT_EQ(controller->GetDebugToolsLevel(), 4);
    EXPECT_FALSE(controller->GetNotOfficialProductsEnabled());
    controller->SetDebugToolsLevel(0);
    ASSERT_TRUE(controller->SaveGlobalConfiguration());
    const QByteArray text = StoreText();
    EXPECT_FALSE(text.contains("debug_tools"));
    EXPECT_FALSE(text.contains("n_o_p_k"));

    // The key made for this computer holds and is kept.
    const QString digest = Controller::GetComputerDigest();
    if (digest.isEmpty())
        GTEST_SKIP() << "this machine has no stable identity";
    QSignalSpy changed(controller.get(), &Controller::NotifyOfficialProductsChanged);
    controller->SetNotOfficialProductsKey(digest);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(controller->GetNotOfficialProductsEnabled());
    ASSERT_TRUE(controller->SaveGlobalConfiguration());
    EXPECT_TRUE(StoreText().contains(digest.toLatin1()));
}

TEST_F(GlobalSettingsTest, ProjectChangesSetTheProjectFiles)
{
    auto controller = MakeController();
    ASSERT_TRUE(controller->LoadGlobalConfiguration());
    QTemporaryDir folder;
    const QString saved = folder.filePath("show/saved.kvx");
    struct PROJECT_CASE
    {
        PROJECT_CHANGED change;
        QString file;
        QString current;
        QString last;
        QString saved_path;
    };
    const std::vector<PROJECT_CASE> cases{
        {PROJECT_OPENED, "/p/opened.kvx", "/p/opened.kvx", "/p/opened.kvx", QString()},
        {PROJECT_SAVED, saved, saved, saved, QFileInfo(saved).absolutePath()},
        {PROJECT_RECOVERED, "/tmp/prj_file_tmp_3.kvx", saved, saved, QFileInfo(saved).absolutePath()},
        {PROJECT_CREATED, "/p/new.kvx", "/p/new.kvx", "/p/new.kvx", QFileInfo(saved).absolutePath()},
    };
    for (const PROJECT_CASE& project : cases)
    {
        controller->ManageCurrentProjectChanged(project.change, project.file);
        EXPECT_EQ(controller->GetCurrentFileProject(), project.current) << project.change;
        EXPECT_EQ(controller->GetLastFileProject(), project.last) << project.change;
        EXPECT_EQ(controller->GetLastProjectSavedPath(), project.saved_path) << project.change;
    }
}

TEST_F(GlobalSettingsTest, GlobalMuteFromAWorkerArrivesOnTheEventLoop)
{
    auto controller = MakeController();
    QThread* event_loop_thread = QThread::currentThread();
    QThread* emitted_on = nullptr;
    QObject::connect(
        controller.get(), &Controller::NotifyGlobalMuteChanged, controller.get(),
        [&emitted_on](bool) { emitted_on = QThread::currentThread(); }, Qt::DirectConnection);
    std::atomic<bool> returned{false};
    std::thread worker(
        [&]
        {
            controller->SetGlobalMute(true);
            returned = true;
        });
    QElapsedTimer waited;
    waited.start();
    while (!returned && waited.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    worker.join();
    EXPECT_TRUE(returned);
    EXPECT_TRUE(controller->GetGlobalMute());
    EXPECT_EQ(emitted_on, event_loop_thread);

    // Cloud getters from a worker while the event loop changes them: guarded, no race.
    std::atomic<bool> stop{false};
    std::thread reader(
        [&]
        {
            for (int i = 0; i < 10000 && !stop; ++i)
                (void)controller->GetIotTokenData().size();
        });
    for (int i = 0; i < 200; ++i)
        controller->SetIotTokenData(QString("token-%1").arg(i));
    stop = true;
    reader.join();
}

TEST_F(GlobalSettingsTest, TheTokenNeverReachesTheSettingsFile)
{
    const QString token = QStringLiteral("secret-session-token-5f1a");
    {
        auto store = std::make_unique<CMemoryCredentialStore>();
        CMemoryCredentialStore* kept = store.get();
        Controller controller(std::move(store));
        ASSERT_TRUE(controller.LoadGlobalConfiguration());
        controller.SetIotTokenData(token);
        controller.SetIotTokenDateStart("2026-01-01");
        ASSERT_TRUE(controller.ImmediatelySaveIotTokenSettings());
        EXPECT_FALSE(StoreText().contains(token.toUtf8()));
        EXPECT_TRUE(StoreText().contains("2026-01-01"));
        QString read;
        bool found = false;
        ASSERT_TRUE(kept->Read("iot_token_data", &read, &found));
        EXPECT_TRUE(found);
        EXPECT_EQ(read, token);

        // Read back through the same store on the next load.
        controller.SetIotTokenData(QString());
        ASSERT_TRUE(controller.LoadIotTokenSettings());
        EXPECT_EQ(controller.GetIotTokenData(), token);
    }

    // A token written into the file by hand is not taken and is gone after the next save.
    WriteStoreText("[iot_token_settings]\niot_token_data=planted\n");
    auto controller = MakeController();
    ASSERT_TRUE(controller->LoadGlobalConfiguration());
    EXPECT_TRUE(controller->GetIotTokenData().isEmpty());
    ASSERT_TRUE(controller->SaveGlobalConfiguration());
    EXPECT_FALSE(StoreText().contains("planted"));
}

// The store as the application builds it: the desktop keyring, kept for the session when none
// answers (the test process has no keyring).
TEST_F(GlobalSettingsTest, ProductionStoreKeepsTheTokenForTheSession)
{
    Controller controller;
    ASSERT_TRUE(controller.Initialize());
    controller.SetIotTokenData("session-token");
    ASSERT_TRUE(controller.Terminate());
    EXPECT_FALSE(StoreText().contains("session-token"));
    ASSERT_TRUE(controller.LoadGlobalConfiguration());
    EXPECT_EQ(controller.GetIotTokenData(), "session-token");
    EXPECT_EQ(controller.GetSkinSettingProvider()->GetApplicationSkin(), 1);
}

TEST_F(GlobalSettingsTest, SettersAnnounceOnlyChanges)
{
    auto controller = MakeController();
    ASSERT_TRUE(controller->LoadGlobalConfiguration());
    QSignalSpy skin(controller.get(), &Controller::NotifyApplicationSkinChanged);
    QSignalSpy show(controller.get(), &Controller::ShowModeStatusChanged);
    QSignalSpy osc_user(controller.get(), &Controller::OscConfigurationChanged);
    QSignalSpy osc_software(controller.get(), &Controller::NotifyOscConfigBySoftwareChanged);
    QSignalSpy detail(controller.get(), &Controller::NotifyItemVisualizationDetailStatus);
    controller->SetApplicationSkin(Model::LIGHT_APPLICATION_SKIN);
    controller->SetApplicationSkin(Model::LIGHT_APPLICATION_SKIN);
    controller->SetShowModeStatus(true);
    controller->SetShowModeStatus(true);
    controller->SetOscEnabled(true, false);
    controller->SetOscEnabled(false, true);
    controller->SetItemVisualizationDetailStatus(DETAIL_VISUALIZATION_MODEL_ROUTING, false);
    controller->SetItemVisualizationDetailStatus(DETAIL_VISUALIZATION_MODEL_ROUTING, true);
    EXPECT_EQ(skin.count(), 1);
    EXPECT_EQ(show.count(), 1);
    EXPECT_EQ(osc_software.count(), 1);
    EXPECT_EQ(osc_user.count(), 1);
    EXPECT_EQ(detail.count(), 1);
    EXPECT_TRUE(controller->IsShowModeActived());
    {
        vktest::CExpectAssert expected(
            "temperature_measure_unit != CGlobalSettingsModel::APPLICATION_TEMPERATURE_MEASURE_UNIT::UNDEF");
        controller->SetApplicationTemperatureMeasureUnit(Model::APPLICATION_TEMPERATURE_MEASURE_UNIT::UNDEF);
    }
}

TEST_F(GlobalSettingsTest, DebugToolsAccessCodeIsAConfiguredSetting)
{
    const std::vector<std::pair<QString, unsigned short>> cases{{"", 0},    {"123", 123}, {" 456 ", 456},
                                                                {"12a", 0}, {"0", 0},     {"70000", 0}};
    EXPECT_EQ(Controller::GetDebugToolsAccessCode(), 0) << "not configured by default";
    for (const auto& [stored, code] : cases)
    {
        QSettings().setValue(Controller::DEBUG_TOOLS_ACCESS_CODE_SETTING, stored);
        EXPECT_EQ(Controller::GetDebugToolsAccessCode(), code) << stored.toStdString();
    }
}

TEST_F(GlobalSettingsTest, TheReadLimitOfDocumentsComesFromTheStore)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile file(folder.filePath("doc.bin"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(5000, 'x'));
    file.close();

    const std::vector<std::pair<QVariant, qint64>> cases{
        {QVariant(), CFileReadLimit::DEFAULT_MAX_FILE_READ_BYTES},
        {"4096", 4096},
        {"0", CFileReadLimit::DEFAULT_MAX_FILE_READ_BYTES},
        {"-5", CFileReadLimit::DEFAULT_MAX_FILE_READ_BYTES},
        {"lots", CFileReadLimit::DEFAULT_MAX_FILE_READ_BYTES},
        {"99999999999999", CFileReadLimit::HIGHEST_MAX_FILE_READ_BYTES}};
    for (const auto& [stored, limit] : cases)
    {
        QSettings().setValue("Files/max_read_bytes", stored);
        auto controller = MakeController();
        ASSERT_TRUE(controller->Initialize());
        EXPECT_EQ(CFileReadLimit::GetMaxFileReadBytes(), limit) << stored.toString().toStdString();

        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QByteArray bytes;
        EXPECT_EQ(CFileReadLimit::ReadAll(file, &bytes),
                  limit < 5000 ? CFileReadLimit::READ_TOO_LARGE : CFileReadLimit::READ_OK);
        file.close();
    }
    EXPECT_EQ(CFileReadLimit::GetMaxFileReadBytes(), CFileReadLimit::DEFAULT_MAX_FILE_READ_BYTES)
        << "a controller that ends takes its limit with it";
}
