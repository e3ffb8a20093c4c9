#include "sim/SimKivonControlUnit.h"
#include "sim/SimKivonFrame.h"
#include "sim/SimUnitOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Unit = vksim::CSimKivonControlUnit;

// What the unit's answer to one host command was: sound, busy or damaged.
enum ANSWER
{
    SOUND,
    BUSY,
    DAMAGED
};

ANSWER Ask(Unit& unit)
{
    const std::vector<uint8_t> request = vksim::EncodeFrame(1, 0x0007, {}); // the firmware version
    const std::vector<uint8_t> reply = unit.Receive(request.data(), request.size());
    vksim::SimFrameParser parser;
    const std::vector<vksim::SimFrame> frames = parser.Feed(reply.data(), reply.size());
    if (frames.empty())
        return parser.BadFrames() > 0 ? DAMAGED : SOUND;
    return frames.front().data == std::vector<uint8_t>{2} ? BUSY : SOUND;
}
}

TEST(SimUnitTest, PeriodicFaultsHitEveryNthAnswerAndQueuedFaultsComeFirst)
{
    struct CASE
    {
        Unit::FAULT fault;
        int period;
        ANSWER answer;
        std::vector<int> hit; // 1-based answers with the fault, of nine
    };
    const CASE cases[] = {
        {Unit::BUSY, 2, BUSY, {2, 4, 6, 8}},
        {Unit::BAD_CRC, 3, DAMAGED, {3, 6, 9}},
        {Unit::BAD_CRC, 1, DAMAGED, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
    };
    for (const CASE& c : cases)
    {
        SCOPED_TRACE(c.period);
        Unit unit;
        unit.SetPeriodicFault(c.fault, c.period);
        std::vector<int> hit;
        for (int answer = 1; answer <= 9; ++answer)
            if (Ask(unit) == c.answer)
                hit.push_back(answer);
        EXPECT_EQ(hit, c.hit);
    }

    Unit unit;
    unit.SetPeriodicFault(Unit::BUSY, 2);
    unit.QueueFault(Unit::BAD_CRC);
    EXPECT_EQ(Ask(unit), DAMAGED); // queued
    EXPECT_EQ(Ask(unit), BUSY);    // the second answer
    unit.SetPeriodicFault(Unit::BUSY, 0);
    EXPECT_EQ(Ask(unit), SOUND);
    EXPECT_EQ(Ask(unit), SOUND);
}

TEST(SimUnitTest, CommandLineIsReadOrRefusedWithAReason)
{
    vksim::SIM_PROGRAM_OPTIONS options;
    std::string error;
    ASSERT_TRUE(vksim::ParseSimProgramOptions(
        {"--unit",        "127.0.0.2", "--devices",        "3",    "--silent-slave", "0.3", "--bad-crc-every", "4",
         "--unit",        "127.0.0.3", "--subnets",        "2",    "--busy-every",   "5",   "--vanish-after",  "1.5",
         "--status-port", "4000",      "--discovery-port", "30303"},
        &options, &error))
        << error;
    ASSERT_EQ(options.units.size(), 2u);
    EXPECT_EQ(options.units[0].devices, 3);
    EXPECT_EQ(options.units[0].silent_slaves, (std::vector<std::pair<int, int>>{{0, 3}}));
    EXPECT_EQ(options.units[0].bad_crc_every, 4);
    EXPECT_EQ(options.units[0].name, "SIM-UNIT-1");
    EXPECT_EQ(options.units[1].subnets, 2);
    EXPECT_EQ(options.units[1].busy_every, 5);
    EXPECT_DOUBLE_EQ(options.units[1].vanish_after_s, 1.5);
    EXPECT_EQ(options.status_port, 4000);
    EXPECT_EQ(options.discovery_port, 30303);

    struct CASE
    {
        std::vector<std::string> arguments;
        const char* reason;
    };
    const CASE refused[] = {
        {{}, "no unit"},
        {{"--unit", "127.0.0.300"}, "not an IPv4 address"},
        {{"--devices", "2", "--unit", "127.0.0.2"}, "comes after the --unit"},
        {{"--unit", "127.0.0.2", "--devices", "33"}, "1 to 32"},
        {{"--unit", "127.0.0.2", "--silent-slave", "0.3"}, "no such device"},
        {{"--unit", "127.0.0.2", "--silent-slave", "3"}, "SUBNET.SLAVE"},
        {{"--unit", "127.0.0.2", "--bad-crc-every", "0"}, "a count from 1"},
        {{"--unit", "127.0.0.2", "--vanish-after", "-1"}, "seconds above 0"},
        {{"--unit", "127.0.0.2", "--status-port", "70000"}, "not a port"},
        {{"--unit", "127.0.0.2", "--loud"}, "needs a value (or is unknown)"},
        {{"--unit", "127.0.0.2", "--loud", "1"}, "unknown option"},
    };
    for (const CASE& c : refused)
    {
        SCOPED_TRACE(c.reason);
        error.clear();
        EXPECT_FALSE(vksim::ParseSimProgramOptions(c.arguments, &options, &error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}
