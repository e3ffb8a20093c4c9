#include "TerminalProtocol.h"

#include "PatchwellTestSupport.h"
#include "sim/SimServiceTerminal.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

using namespace patchwell;
using ::testing::HasSubstr;

namespace
{
struct WELCOME
{
    int result = -1;
    std::string name, version, build, boot_name, boot_version, uid, spare;
    bool boot_update = true;
    bool clock_set = false;
};

class PatchwellTerminalTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Updater::ApplySettings(pwtest::Settings());
        ASSERT_TRUE(device.Ok());
    }

    WELCOME Welcome(TerminalProtocol& terminal)
    {
        WELCOME w;
        EXPECT_EQ(terminal.Open(SerialPortParameters(device.PortPath(), 19200)), 0);
        w.result = terminal.GetWelcomeMessage(w.name, w.version, w.build, w.boot_update, w.boot_name, w.boot_version,
                                              w.uid, w.clock_set, w.spare);
        return w;
    }

    bool Sent(const std::string& prefix) const
    {
        const std::vector<std::string> lines = device.Lines();
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& line) { return line.compare(0, prefix.size(), prefix) == 0; });
    }

    vksim::CSimServiceTerminal device{pwtest::UnlockValues()};
};

// One log export against a fresh device; what the receiver wrote and reported.
struct EXPORT
{
    bool received = false;
    std::string output;
    std::vector<std::pair<EnumDownloadLogPhase, int>> phases;
    vksim::SIM_XMODEM_RESULT sender;

    // The value of the final phase: DONE's packet count, or minus ERROR's code.
    int Final() const
    {
        for (const auto& phase : phases)
        {
            if (phase.first == LOG_PHASE_ERROR)
                return -phase.second;
            if (phase.first == LOG_PHASE_DONE)
                return phase.second;
        }
        return 0;
    }
    std::vector<int> Progress() const
    {
        std::vector<int> values;
        for (const auto& phase : phases)
        {
            if (phase.first == LOG_PHASE_PROGRESS)
                values.push_back(phase.second);
        }
        return values;
    }
};

EXPORT Export(const std::vector<uint8_t>& log, const vksim::SIM_XMODEM_FAULTS& faults, int max_rows = -1,
              const std::string& external_sender = std::string(), const std::string& expected = "XModem receive file")
{
    EXPORT result;
    vksim::CSimServiceTerminal device(pwtest::UnlockValues());
    device.SetLog(log);
    device.SetXmodemFaults(faults);
    device.SetExternalSender(external_sender);
    TerminalProtocol terminal([&](EnumDownloadLogPhase p, int v) { result.phases.emplace_back(p, v); });
    WELCOME w;
    EXPECT_EQ(terminal.Open(SerialPortParameters(device.PortPath(), 19200)), 0);
    EXPECT_EQ(terminal.GetWelcomeMessage(w.name, w.version, w.build, w.boot_update, w.boot_name, w.boot_version, w.uid,
                                         w.clock_set, w.spare),
              0);
    std::ostringstream output;
    result.received = terminal.ReceiveLog("log export\r\n", expected, output, max_rows);
    result.output = output.str();
    if (expected == "XModem receive file")
    {
        EXPECT_TRUE(device.WaitForTransfers(1, pwtest::WAIT_MS));
        result.sender = device.LastTransfer();
    }
    return result;
}

std::string EndLines(const std::string& output)
{
    const size_t end = output.find("[End of log]\n");
    return end == std::string::npos ? std::string() : output.substr(end);
}
}

TEST_F(PatchwellTerminalTest, UnlockedDeviceGivesItsIdentityAndTakesTheClock)
{
    TerminalProtocol terminal;
    const WELCOME w = Welcome(terminal);
    ASSERT_EQ(w.result, TerminalProtocol::WELCOME_OK);
    EXPECT_EQ(w.name, "APP");
    EXPECT_EQ(w.version, "VER");
    EXPECT_EQ(w.build, "BUILD");
    EXPECT_EQ(w.uid, "UID");
    EXPECT_EQ(w.boot_name, "");
    EXPECT_FALSE(w.boot_update);
    EXPECT_TRUE(w.clock_set);
    EXPECT_EQ(device.LastWakeBytes(), "\x1b");
    EXPECT_NEAR(static_cast<double>(device.ClockValue()),
                static_cast<double>(TerminalProtocol::DeviceClockSeconds(std::time(nullptr))), 30.0);
}

TEST_F(PatchwellTerminalTest, VerdictDecidesTheWelcome)
{
    struct ROW
    {
        vksim::CSimServiceTerminal::VERDICT verdict;
        int expected;
    };
    const ROW rows[] = {{vksim::CSimServiceTerminal::VERDICT::LOCKED, TerminalProtocol::WELCOME_LOCKED},
                        {vksim::CSimServiceTerminal::VERDICT::ERROR, TerminalProtocol::WELCOME_FAILED}};
    for (const ROW& row : rows)
    {
        device.SetVerdict(row.verdict);
        TerminalProtocol terminal;
        const WELCOME w = Welcome(terminal);
        EXPECT_EQ(w.result, row.expected);
        EXPECT_FALSE(Sent("datetime"));
        EXPECT_FALSE(Sent("info"));
        EXPECT_TRUE(Sent("unlock auth "));
    }
}

TEST_F(PatchwellTerminalTest, WrongSharedValuesAreRefusedByTheDevice)
{
    patchwell::UpdaterSettings wrong = pwtest::Settings();
    wrong.unlockMask = "0x5b";
    Updater::ApplySettings(wrong);
    TerminalProtocol terminal;
    EXPECT_EQ(Welcome(terminal).result, TerminalProtocol::WELCOME_FAILED);
    EXPECT_TRUE(Sent("unlock auth "));
    EXPECT_FALSE(Sent("info"));
}

TEST_F(PatchwellTerminalTest, WithoutUnlockValuesNothingIsSentForTheUnlock)
{
    Updater::ApplySettings(UpdaterSettings());
    TerminalProtocol terminal;
    EXPECT_EQ(Welcome(terminal).result, TerminalProtocol::WELCOME_FAILED);
    EXPECT_FALSE(Sent("unlock"));
}

TEST_F(PatchwellTerminalTest, EnquiryIsAnsweredWithTheTerminalsName)
{
    device.SetEnquiry(true);
    // The enquiry must come within the terminal's 50 ms listen; a machine too busy to deliver it
    // in time gets the plain escape, so the welcome is tried a few times.
    for (int attempt = 0; attempt < 5 && device.LastWakeBytes() != "PuTTY\x1b\x1b"; ++attempt)
    {
        TerminalProtocol terminal;
        EXPECT_EQ(Welcome(terminal).result, TerminalProtocol::WELCOME_OK);
    }
    EXPECT_EQ(device.LastWakeBytes(), "PuTTY\x1b\x1b");
}

TEST_F(PatchwellTerminalTest, SilentDeviceFailsTheWelcome)
{
    device.SetSilent(true);
    TerminalProtocol terminal;
    EXPECT_EQ(Welcome(terminal).result, TerminalProtocol::WELCOME_FAILED);
}

TEST_F(PatchwellTerminalTest, UnansweredUnlockKeyIsAskedForOnceMoreThenFails)
{
    device.SetAnswerUnlockKey(false);
    TerminalProtocol terminal;
    EXPECT_EQ(Welcome(terminal).result, TerminalProtocol::WELCOME_FAILED);
    EXPECT_FALSE(Sent("unlock auth"));
}

TEST_F(PatchwellTerminalTest, IdentityLineIsTheFirstOfSixFields)
{
    struct ROW
    {
        const char* answer;
        bool found;
        const char* name;
        const char* uid;
    };
    const ROW rows[] = {
        {"a;APP;BUILD;x;VER;UID\r\n", true, "APP", "UID"},
        {"short;line;only\r\nb;NAME;B;y;V;ID\r\n", true, "NAME", "ID"},
        {"c;SEVEN;B;y;V;ID7;\r\n", true, "SEVEN", "ID7"},
        {"d;MORE;B;y;V;ID8;extra;fields\r\n", true, "MORE", "ID8"},
        {"e;LAST;B;y;V;NOEND", false, "", ""},
        {"one;two;three\r\n", false, "", ""},
    };
    for (const ROW& row : rows)
    {
        device.SetInfoAnswer(row.answer);
        TerminalProtocol terminal;
        const WELCOME w = Welcome(terminal);
        EXPECT_EQ(w.result, row.found ? TerminalProtocol::WELCOME_OK : TerminalProtocol::WELCOME_FAILED) << row.answer;
        EXPECT_EQ(w.name, row.name) << row.answer;
        EXPECT_EQ(w.uid, row.uid) << row.answer;
    }
}

TEST(PatchwellDeviceClock, SecondsCountFromTheYear2000InLocalStandardTime)
{
    std::tm at{};
    at.tm_year = 101;
    at.tm_mday = 1;
    at.tm_isdst = 0;
    EXPECT_EQ(TerminalProtocol::DeviceClockSeconds(std::mktime(&at)), 31622400);
}

TEST(PatchwellXmodem, CleanTransferWritesEveryPacketAndTheEndLines)
{
    Updater::ApplySettings(pwtest::Settings());
    const std::vector<uint8_t> log = pwtest::LogBytes(300);
    const EXPORT e = Export(log, {});
    EXPECT_TRUE(e.received);
    EXPECT_EQ(e.output.substr(0, 384), pwtest::Padded(log));
    EXPECT_THAT(EndLines(e.output), ::testing::MatchesRegex("\\[End of log\\]\n\\[Time: [0-9]+ sec\\.\\]\n"));
    EXPECT_EQ(e.output.size(), 384 + EndLines(e.output).size());
    EXPECT_EQ(e.Final(), 4);
    EXPECT_EQ(e.Progress(), std::vector<int>{0});
    EXPECT_TRUE(e.sender.completed);
    EXPECT_EQ(e.sender.naks, 0);
}

TEST(PatchwellXmodem, LineFaultsAreRepairedOrReported)
{
    Updater::ApplySettings(pwtest::Settings());
    struct ROW
    {
        const char* what;
        vksim::SIM_XMODEM_FAULTS faults;
        bool received;
        std::vector<int> finals;
        size_t min_data; // bytes of packets written before the closing lines
        size_t max_data;
        const char* marker;
    };
    const auto faults = [](int corrupt, int duplicate, int bad_header, int hangup, int ignore, bool always)
    {
        vksim::SIM_XMODEM_FAULTS f;
        f.corrupt_crc_block = corrupt;
        f.duplicate_block = duplicate;
        f.bad_header_block = bad_header;
        f.hangup_after_block = hangup;
        f.ignore_starts = ignore;
        f.always_corrupt = always;
        return f;
    };
    const int write_error = -UPDATER_RET_WRITE_ERROR;
    const int read_error = -UPDATER_RET_USB_READ_TIMEOUT;
    const ROW rows[] = {
        {"damaged CRC is asked for again", faults(2, -1, -1, -1, 0, false), true, {5}, 512, 512, "[End of log]"},
        {"duplicate is dropped", faults(-1, 3, -1, -1, 0, false), true, {5}, 512, 512, "[End of log]"},
        {"third start answered", faults(-1, -1, -1, -1, 2, false), true, {5}, 512, 512, "[End of log]"},
        {"bad header ends the transfer",
         faults(-1, -1, 3, -1, 0, false),
         false,
         {write_error},
         256,
         256,
         "[Errore pacchetto - NO SOH - NO EOT]"},
        {"damage that never heals",
         faults(-1, -1, -1, -1, 0, true),
         false,
         {write_error},
         0,
         0,
         "[Errore pacchetto - CRC]"},
        {"pulled line", faults(-1, -1, -1, 2, 0, false), false, {read_error, write_error}, 128, 256, "[Time: "},
    };
    const std::vector<uint8_t> log = pwtest::LogBytes(4 * 128);
    const std::string padded = pwtest::Padded(log);
    for (const ROW& row : rows)
    {
        SCOPED_TRACE(row.what);
        const EXPORT e = Export(log, row.faults);
        EXPECT_EQ(e.received, row.received);
        EXPECT_THAT(row.finals, ::testing::Contains(e.Final()));
        const size_t data = e.output.rfind(row.marker);
        ASSERT_NE(data, std::string::npos);
        EXPECT_GE(data, row.min_data);
        EXPECT_LE(data, row.max_data);
        EXPECT_EQ(e.output.substr(0, data), padded.substr(0, data));
    }
}

TEST(PatchwellXmodem, PacketNumbersWrapAndProgressCountsSixteens)
{
    Updater::ApplySettings(pwtest::Settings());
    const std::vector<uint8_t> log = pwtest::LogBytes(300 * 128);
    const EXPORT e = Export(log, {});
    EXPECT_TRUE(e.received);
    EXPECT_EQ(e.output.substr(0, log.size()), std::string(log.begin(), log.end()));
    EXPECT_EQ(e.Final(), 301);
    std::vector<int> expected{0};
    for (int i = 1; i <= 18; ++i)
        expected.push_back(i);
    EXPECT_EQ(e.Progress(), expected);
}

TEST(PatchwellXmodem, RowLimitEmptyLogAndRefusedStarts)
{
    Updater::ApplySettings(pwtest::Settings());
    const std::vector<uint8_t> log = pwtest::LogBytes(5 * 128);
    const EXPORT limited = Export(log, {}, 2);
    EXPECT_TRUE(limited.received);
    EXPECT_EQ(limited.output.substr(0, 384), std::string(log.begin(), log.begin() + 384));
    EXPECT_EQ(limited.output.find("[End of log]"), 384u);
    EXPECT_EQ(limited.Final(), 3);

    const EXPORT empty = Export({}, {});
    EXPECT_TRUE(empty.received);
    EXPECT_EQ(empty.output.find("[End of log]"), 0u);
    EXPECT_EQ(empty.Final(), 1);

    const EXPORT unexpected = Export(log, {}, -1, std::string(), "something else");
    EXPECT_FALSE(unexpected.received);
    EXPECT_EQ(unexpected.Final(), -200);

    std::vector<std::pair<EnumDownloadLogPhase, int>> phases;
    TerminalProtocol never_opened([&](EnumDownloadLogPhase p, int v) { phases.emplace_back(p, v); });
    std::ostringstream output;
    EXPECT_FALSE(never_opened.ReceiveLog("log export\r\n", "XModem receive file", output, -1));
    ASSERT_FALSE(phases.empty());
    EXPECT_EQ(phases.back(), std::make_pair(LOG_PHASE_ERROR, 300));
}

TEST(PatchwellXmodem, LrzszSenderIsReceived)
{
    Updater::ApplySettings(pwtest::Settings());
    const std::vector<uint8_t> log = pwtest::LogBytes(1000);
    const EXPORT e = Export(log, {}, -1, "/usr/bin/sx");
    EXPECT_TRUE(e.received);
    EXPECT_EQ(e.output.substr(0, 1024), pwtest::Padded(log));
    EXPECT_EQ(e.Final(), 9);
    EXPECT_TRUE(e.sender.completed);
}
