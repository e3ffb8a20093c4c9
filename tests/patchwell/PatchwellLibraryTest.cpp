// The shared library through its exported interface only, wired as the application uses it.
#include "PatchwellTestSupport.h"
#include "sim/SimServiceTerminal.h"

#include <QDir>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <iostream>

using namespace patchwell;
using pwtest::LogPhases;
using ::testing::HasSubstr;
using ::testing::Not;

namespace
{
class PatchwellLibraryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Updater::ApplySettings(pwtest::Settings()));
        LogPhases::Get().Clear();
        ASSERT_TRUE(device.Ok());
    }

    std::vector<std::pair<EnumDownloadLogPhase, int>> Download(const std::string& file, const std::string& port)
    {
        EXPECT_EQ(updater.DownloadLog(file, port, &LogPhases::Callback, -1), UPDATER_RET_OK);
        EXPECT_EQ(updater.DownloadLogEnd(), UPDATER_RET_OK);
        EXPECT_EQ(updater.BusyCount(), 0);
        return LogPhases::Get().Phases();
    }

    std::string Path(const char* name) const { return dir.filePath(name).toStdString(); }

    QTemporaryDir dir;
    vksim::CSimServiceTerminal device{pwtest::UnlockValues()};
    Updater updater;
};

typedef std::vector<std::pair<EnumDownloadLogPhase, int>> PHASES;
}

TEST_F(PatchwellLibraryTest, IdentityOverTheServiceTerminal)
{
    DeviceInfo info;
    info.bootName = "stale";
    ASSERT_EQ(updater.GetDeviceInfo(device.PortPath(), info), UPDATER_RET_OK);
    EXPECT_EQ(info.applicationName, "APP");
    EXPECT_EQ(info.applicationVersion, "VER");
    EXPECT_EQ(info.applicationBuild, "BUILD");
    EXPECT_EQ(info.deviceUid, "UID");
    EXPECT_EQ(info.bootName, "");
    EXPECT_EQ(info.bootVersion, "");
    EXPECT_EQ(updater.GetSerialPortName(), device.PortPath());
    EXPECT_EQ(updater.BusyCount(), 0);

    struct ROW
    {
        vksim::CSimServiceTerminal::VERDICT verdict;
        EnumUpdaterRet expected;
    };
    for (const ROW& row : {ROW{vksim::CSimServiceTerminal::VERDICT::LOCKED, UPDATER_RET_DEVICE_LOCKED},
                           ROW{vksim::CSimServiceTerminal::VERDICT::ERROR, UPDATER_RET_WRITE_ERROR}})
    {
        device.SetVerdict(row.verdict);
        EXPECT_EQ(updater.GetDeviceInfo(device.PortPath(), info), row.expected);
    }
    EXPECT_EQ(updater.GetDeviceInfo(Path("no-port"), info), UPDATER_RET_NO_DEVICE);
}

TEST_F(PatchwellLibraryTest, DefaultLogFileNameFollowsThePort)
{
    const std::pair<std::string, std::string> rows[] = {
        {"/dev/cu.usbmodem1101", "cu.usbmodem1101_log.txt"},
        {"COM3", "COM3_log.txt"},
        {"/dev", "serial_log.txt"},
    };
    for (const auto& row : rows)
    {
        DeviceInfo info;
        EXPECT_EQ(updater.GetDeviceInfo(row.first, info), UPDATER_RET_NO_DEVICE);
        EXPECT_EQ(updater.GetLogFilename(), row.second);
    }
}

TEST_F(PatchwellLibraryTest, LogExportIntoAFile)
{
    const std::vector<uint8_t> log = pwtest::LogBytes(20 * 128);
    device.SetLog(log);
    const PHASES phases = Download(Path("device.txt"), device.PortPath());
    EXPECT_EQ(phases, (PHASES{{LOG_PHASE_OPENED, 0},
                              {LOG_PHASE_STARTED, -1},
                              {LOG_PHASE_PROGRESS, 0},
                              {LOG_PHASE_PROGRESS, 1},
                              {LOG_PHASE_DONE, 21},
                              {LOG_PHASE_SAVED, 1}}));
    const std::string text = pwtest::ReadAll(Path("device.txt"));
    EXPECT_THAT(text, ::testing::StartsWith("Log started @ "));
    const std::string identity =
        "\n\nAppName: APP\nAppVersion: VER\nAppBuild: BUILD\nBootName: \nBootVersion: \nBootUpdEnable: 0\n"
        "DeviceUid: UID\n\n";
    const size_t at = text.find(identity);
    ASSERT_NE(at, std::string::npos) << text;
    EXPECT_EQ(text.substr(at + identity.size(), log.size()), std::string(log.begin(), log.end()));
    EXPECT_THAT(text.substr(at + identity.size() + log.size()),
                ::testing::MatchesRegex("\\[End of log\\]\n\\[Time: [0-9]+ sec\\.\\]\n"));
}

TEST_F(PatchwellLibraryTest, FailedExportsAreReportedAndNeverSaved)
{
    vksim::SIM_XMODEM_FAULTS pulled;
    pulled.hangup_after_block = 2;
    device.SetLog(pwtest::LogBytes(10 * 128));
    device.SetXmodemFaults(pulled);
    PHASES phases = Download(Path("pulled.txt"), device.PortPath());
    ASSERT_GE(phases.size(), 3u);
    EXPECT_EQ(phases.back(), std::make_pair(LOG_PHASE_SAVED, 0));
    EXPECT_EQ(phases[phases.size() - 2].first, LOG_PHASE_ERROR);
    EXPECT_THAT((std::vector<int>{UPDATER_RET_USB_READ_TIMEOUT, UPDATER_RET_WRITE_ERROR}),
                ::testing::Contains(phases[phases.size() - 2].second));
    EXPECT_THAT(pwtest::ReadAll(Path("pulled.txt")), Not(HasSubstr("[End of log]")));
}

TEST_F(PatchwellLibraryTest, LockedDeviceAndMissingPortEndTheDownloadEarly)
{
    device.SetVerdict(vksim::CSimServiceTerminal::VERDICT::LOCKED);
    EXPECT_EQ(Download(Path("locked.txt"), device.PortPath()),
              (PHASES{{LOG_PHASE_OPENED, 0}, {LOG_PHASE_ERROR, UPDATER_RET_DEVICE_LOCKED}}));
    EXPECT_THAT(pwtest::ReadAll(Path("locked.txt")),
                ::testing::EndsWith("Error on Welcome: 10\nError msg: 'Device Locked'\n"));

    LogPhases::Get().Clear();
    EXPECT_EQ(Download(Path("noport.txt"), ""), (PHASES{{LOG_PHASE_ERROR, UPDATER_RET_NO_DEVICE}}));
    EXPECT_THAT(pwtest::ReadAll(Path("noport.txt")), ::testing::EndsWith("Failed open port \n"));

    // A file that cannot be created loses what it would hold; the download goes on.
    LogPhases::Get().Clear();
    device.SetVerdict(vksim::CSimServiceTerminal::VERDICT::CHECK);
    device.SetLog(pwtest::LogBytes(128));
    const PHASES phases = Download(Path("no/such/folder/log.txt"), device.PortPath());
    EXPECT_EQ(phases.back(), std::make_pair(LOG_PHASE_SAVED, 1));
    EXPECT_FALSE(QDir(dir.filePath("no")).exists());

    EXPECT_EQ(updater.DownloadLog("", device.PortPath(), &LogPhases::Callback, -1), UPDATER_RET_BAD_FILE_NAME);
}

TEST_F(PatchwellLibraryTest, UnlockStepsOneByOne)
{
    const std::string key = updater.GenerateUnlockKey();
    ASSERT_EQ(key.size(), 32u);
    const std::string answer = updater.GetUnlockKey(device.PortPath(), key);
    ASSERT_EQ(answer.size(), 64u);
    const std::string auth = updater.Auth(answer);
    ASSERT_EQ(auth.size(), 32u);
    EXPECT_EQ(updater.UnlockAuth(device.PortPath(), auth), "OK!");
    EXPECT_EQ(updater.UnlockAuth(device.PortPath(), std::string(32, '0')), "ERROR!");
    EXPECT_EQ(updater.UnlockCmd(device.PortPath(), "reset"), "ERROR!");
    EXPECT_EQ(updater.GetUnlockKey(Path("no-port"), key), "Error OpenPort");
    EXPECT_EQ(updater.UnlockCmd(Path("no-port"), "x"), "Error OpenPort");
    const std::vector<std::string> lines = device.Lines();
    EXPECT_THAT(lines, ::testing::Contains("unlock key " + key));
    EXPECT_THAT(lines, ::testing::Contains("unlock reset"));
}

TEST_F(PatchwellLibraryTest, ProgrammingNeedsADeviceAndAPackage)
{
    EXPECT_EQ(updater.ProgramCortexFw(Path("pkg.qoy2"), &pwtest::ProgramPhases::Callback), UPDATER_RET_NO_DEVICE);
    updater.SetCurrentDevice(new UsbDevice(pwtest::MAKER_VID, pwtest::BOOT_PID, 0));
    for (const std::string& path : {Path("pkg.QOY2"), Path("pkg.qoy3"), std::string(".qoy"), std::string()})
        EXPECT_EQ(updater.ProgramCortexFw(path, &pwtest::ProgramPhases::Callback), UPDATER_RET_BAD_FILE_NAME) << path;
    pwtest::ProgramPhases::Get().Clear();
    EXPECT_EQ(updater.ProgramCortexFw("a.qoy2", &pwtest::ProgramPhases::Callback), UPDATER_RET_OK);
    // No HID bootloader on this machine: the system's HID library cannot open the device.
    ASSERT_TRUE(pwtest::ProgramPhases::Get().WaitFor(pwtest::ProgramEnded));
    EXPECT_EQ(pwtest::ProgramPhases::Get().Phases(),
              (std::vector<std::pair<EnumProgrammingPhase, int>>{{PROG_PHASE_ERROR, 2}}));
    updater.Close();
    EXPECT_EQ(updater.BusyCount(), 0);
}

TEST_F(PatchwellLibraryTest, SystemUsbLibraryStartsAndStops)
{
    ASSERT_EQ(updater.Init(nullptr), UPDATER_RET_OK);
    updater.Close();
    updater.Close();
    EXPECT_EQ(updater.GetCurrentDevice(), nullptr);
}

TEST_F(PatchwellLibraryTest, DebugFileTakesTheTracesButNoSecret)
{
    ASSERT_TRUE(Updater::StartDebugFile(dir.path().toStdString()));
    DeviceInfo info;
    const EnumUpdaterRet result = updater.GetDeviceInfo(device.PortPath(), info);
    std::cout << "application line" << std::endl;
    Updater::StopDebugFile();
    Updater::StartDebugFile(pwtest::QuietTraceFolder());
    ASSERT_EQ(result, UPDATER_RET_OK);
    const std::string text = pwtest::ReadAll(Path("LibPatchwellDebug.txt"));
    EXPECT_THAT(text, HasSubstr("[libPatchwell][GetDeviceInfo]"));
    EXPECT_THAT(text, HasSubstr("[GetWelcomeMessage] unlockResponse: 'OK!'"));
    EXPECT_THAT(text, HasSubstr("application line"));
    for (const std::string& secret : {pwtest::Settings().unlockBase, pwtest::Settings().unlockModulus,
                                      std::string("1234567890ABCDEF"), std::string("FFFFFFFB")})
        EXPECT_THAT(text, Not(HasSubstr(secret)));
    EXPECT_FALSE(Updater::StartDebugFile(Path("no/such/folder")));
}

TEST(PatchwellDescriptions, EveryCodeHasItsText)
{
    const std::pair<int, const char*> rows[] = {
        {0, "Ok"},
        {1, "File non trovato"},
        {2, "ND"},
        {3, "Error usb lib"},
        {4, "Error HID: device non in modalità HID"},
        {5, "NoDevice"},
        {6, "ND"},
        {7, "USB read timeout"},
        {8, "Write error"},
        {9, "USB error"},
        {10, "Device Locked"},
        {11, "ND"},
        {100, "ND"},
        {-1, "ND"},
    };
    for (const auto& row : rows)
        EXPECT_STREQ(Updater::GetUpdaterRetDescription(static_cast<EnumUpdaterRet>(row.first)), row.second);
}
