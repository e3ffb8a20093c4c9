#include "TerminalProtocol.h"
#include "TimeoutSerial.h"

#include "PatchwellTestSupport.h"
#include "sim/SimPty.h"

#include <boost/system/system_error.hpp>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

using namespace patchwell;
using ::testing::HasSubstr;

namespace
{
class PatchwellSerialTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pty.Ok());
        serial.open(pty.SlavePath(), 19200);
        serial.setTimeout(std::chrono::milliseconds(pwtest::WAIT_MS));
    }
    void Send(const std::string& bytes)
    {
        ASSERT_EQ(::write(pty.MasterFd(), bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }

    vksim::CSimPty pty;
    TimeoutSerial serial;
};
}

TEST_F(PatchwellSerialTest, DelimiterReadKeepsWhatFollowsForTheNextRead)
{
    Send("abc\r\nde");
    EXPECT_EQ(serial.readStringUntil("\r\n"), "abc");
    EXPECT_EQ(serial.readString(2), "de");
    EXPECT_EQ(serial.pendingCount(), 0u);
    Send("x\r\ny\r\n");
    EXPECT_EQ(serial.readStringUntil("\r\n"), "x");
    EXPECT_EQ(serial.readStringUntil("\r\n"), "y");
}

TEST_F(PatchwellSerialTest, PendingBytesServeAReadWithoutWaiting)
{
    Send("ab\r\ncdef");
    EXPECT_EQ(serial.readStringUntil("\r\n"), "ab");
    ASSERT_TRUE(pwtest::WaitUntil(
        [&]
        {
            if (serial.pendingCount() >= 4)
                return true;
            serial.setTimeout(std::chrono::milliseconds(20));
            try
            {
                serial.readStringUntil("never");
            }
            catch (const timeout_exception&)
            {
            }
            return serial.pendingCount() >= 4;
        }));
    // A time-out this short would fail any read that had to wait for the line.
    serial.setTimeout(std::chrono::milliseconds(1));
    EXPECT_EQ(serial.readString(2), "cd");
    EXPECT_EQ(serial.readString(2), "ef");
}

TEST_F(PatchwellSerialTest, TimeOutsKeepWhatArrived)
{
    serial.setTimeout(std::chrono::milliseconds(100));
    Send("xy");
    try
    {
        serial.readStringUntil("\r\n");
        ADD_FAILURE() << "no time-out";
    }
    catch (const timeout_exception& e)
    {
        EXPECT_STREQ(e.what(), "Timeout expired");
    }
    Send("z\r\n");
    serial.setTimeout(std::chrono::milliseconds(pwtest::WAIT_MS));
    EXPECT_EQ(serial.readStringUntil("\r\n"), "xyz");

    // A fixed-length read keeps the received byte in place.
    serial.setTimeout(std::chrono::milliseconds(100));
    Send("\x04");
    char packet[133] = {};
    EXPECT_THROW(serial.read(packet, sizeof(packet)), timeout_exception);
    EXPECT_EQ(packet[0], '\x04');
}

TEST_F(PatchwellSerialTest, OpenCloseAndAPulledLine)
{
    EXPECT_EQ(serial.getBaudRate(), 19200u);
    EXPECT_EQ(serial.getDeviceName(), pty.SlavePath());
    serial.open(pty.SlavePath(), 9600); // reopened with the new speed
    EXPECT_EQ(serial.getBaudRate(), 9600u);
    serial.close();
    serial.close();
    EXPECT_FALSE(serial.isOpen());
    EXPECT_EQ(serial.getDeviceName(), "");
    try
    {
        serial.getBaudRate();
        ADD_FAILURE() << "closed port gave a rate";
    }
    catch (const boost::system::system_error& e)
    {
        EXPECT_THAT(e.what(), HasSubstr("Serial port is not open"));
    }
    EXPECT_THROW(serial.open("/dev/no-such-port", 19200), boost::system::system_error);

    serial.open(pty.SlavePath(), 19200);
    pty.Hangup();
    try
    {
        serial.readStringUntil("\r\n");
        ADD_FAILURE() << "read on a pulled line";
    }
    catch (const boost::system::system_error& e)
    {
        EXPECT_THAT(e.what(), HasSubstr("Error while reading"));
    }
}

TEST_F(PatchwellSerialTest, TerminalAnswersArePiecedUntilTheyCarryText)
{
    serial.close();
    TerminalProtocol terminal;
    ASSERT_EQ(terminal.Open(SerialPortParameters(pty.SlavePath(), 19200)), 0);
    // Pieces of one and two bytes are collected until more than two have come.
    Send("a\r\n> bc\r\n> rest\r\n> ");
    std::string answer = "kept";
    ASSERT_TRUE(terminal.SendCommand("cmd\r\n", "", 2000, answer));
    EXPECT_EQ(answer, "abc");
    // The pattern at once ends an answer with nothing in it.
    ASSERT_TRUE(terminal.SendCommand("cmd\r\n", "", 2000, answer));
    EXPECT_EQ(answer, "rest");
    Send("\r\n> ");
    ASSERT_TRUE(terminal.SendHexCommand(nullptr, 0, "\r\n> ", 2000, answer));
    EXPECT_EQ(answer, "");
    // A silent device: the text command keeps the caller's answer, the byte command empties it.
    answer = "kept";
    EXPECT_FALSE(terminal.SendCommand("cmd\r\n", "", 100, answer));
    EXPECT_EQ(answer, "kept");
    EXPECT_FALSE(terminal.SendHexCommand(reinterpret_cast<const uint8_t*>("\x1b"), 1, "\r\n> ", 100, answer));
    EXPECT_EQ(answer, "");
    EXPECT_EQ(terminal.Close(), 0);
    EXPECT_EQ(terminal.Open(SerialPortParameters("/dev/no-such-port", 19200)), 1);
}
