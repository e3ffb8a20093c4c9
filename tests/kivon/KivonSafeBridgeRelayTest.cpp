// The relay that the links of control units share: the device's address by its uid, and a queued
// device command carried to the device through SafeBridge, against a simulated unit.
#include "kivon/KivonSafeBridgeRelay.h"

#include "sim/SimKivonControlUnit.h"
#include "sim/SimMemoryTransport.h"
#include "tests/support/AssertExpectation.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace
{
using Bytes = std::vector<uint8_t>;
constexpr uint16_t SAFE_BRIDGE = 0x0100;
constexpr uint16_t SET_GAIN = 0xA003;

SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD Field(unsigned long uid, unsigned long subnet, unsigned long slave)
{
    SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD field;
    field.unique_id = uid;
    field.address.subnet_id = subnet;
    field.address.slave_id = slave;
    return field;
}

class KivonSafeBridgeRelayTest : public ::testing::Test
{
protected:
    KivonSafeBridgeRelayTest()
        : _Transport([this](const uint8_t* data, size_t length) { return _Unit.Receive(data, length); })
    {
        _Unit.AddDevice(1, 4, _Device);
        _Host.Initialize(&_Transport, 1, 100);
    }

    CommandInterface::COMMAND Command(uint64_t timeout_ms, const Bytes& data, unsigned long* payload_length)
    {
        CommandInterface::COMMAND command;
        std::memset(&command, 0, sizeof(command));
        command.header.communication_uid = 7;
        command.header.timeout = timeout_ms;
        command.payload.cmd_id = SET_GAIN;
        std::memcpy(command.payload.data, data.data(), data.size());
        *payload_length = static_cast<unsigned long>(2 + data.size());
        return command;
    }

    // The SafeBridge requests the unit received.
    std::vector<vksim::SimFrame> Relayed() const
    {
        std::vector<vksim::SimFrame> relayed;
        for (const vksim::SimFrame& frame : _Unit.Requests())
        {
            if (frame.cmd_id == SAFE_BRIDGE)
                relayed.push_back(frame);
        }
        return relayed;
    }

    vksim::CSimKivonControlUnit _Unit;
    std::shared_ptr<vksim::CSimKivonDevice> _Device = std::make_shared<vksim::CSimKivonDevice>();
    vksim::CSimMemoryTransport _Transport;
    KivonControlHost _Host;
    SerialDeviceInterface::ADDRESS_STRUCT _Address = Field(7, 1, 4).address;
};
}

TEST(KivonSafeBridgeRelayLookup, TheTableFirstThenTheChannelAndNeverAGuess)
{
    const std::vector<SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD> table = {Field(3, 0, 1), Field(8, 1, 2), Field(12, 2, 5)};
    const std::vector<SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD> channel = {Field(20, 6, 1)};
    SerialDeviceInterface::ADDRESS_STRUCT address;
    ASSERT_TRUE(KivonSafeBridgeRelay::FindRelayAddress(12, table, channel, &address));
    EXPECT_EQ(address.subnet_id, 2u);
    EXPECT_EQ(address.slave_id, 5u);
    ASSERT_TRUE(KivonSafeBridgeRelay::FindRelayAddress(20, table, channel, &address));
    EXPECT_EQ(address.subnet_id, 6u);
    vktest::CExpectAssert expect("device_found");
    EXPECT_FALSE(KivonSafeBridgeRelay::FindRelayAddress(9, table, channel, &address));
    EXPECT_EQ(address.subnet_id, 6u) << "untouched";
}

// The slave time-out byte counts 100 ms steps up to 255: a longer time-out is capped there, never
// wrapped (30 s would otherwise leave the unit 4.4 s).
TEST_F(KivonSafeBridgeRelayTest, TimeOutsAreCappedAtWhatTheRelayCarries)
{
    struct CASE
    {
        uint64_t timeout_ms;
        uint8_t byte;
    };
    const CASE cases[] = {{50, 1}, {1550, 15}, {25500, 255}, {25600, 255}, {30000, 255}, {600000, 255}};
    for (const CASE& c : cases)
    {
        SCOPED_TRACE(c.timeout_ms);
        unsigned long payload_length = 0;
        const auto command = Command(c.timeout_ms, {0x01, 0x00, 0x00, 0x00}, &payload_length);
        ResponseInterface::RESPONSE_PAYLOAD reply;
        unsigned long reply_length = 0;
        EXPECT_EQ(KivonSafeBridgeRelay::Relay(_Host, _Address, command, payload_length, &reply, &reply_length, "test"),
                  KivonDeviceCommunication::SUCCESS);
        ASSERT_FALSE(Relayed().empty());
        EXPECT_EQ(Relayed().back().data.at(2), c.byte);
    }
}

// What the device answers decides the result; a command the relay cannot carry is refused before
// anything is sent.
TEST_F(KivonSafeBridgeRelayTest, ResultsAndTheLongestCommand)
{
    _Device->SetHandler(0xA0F0,
                        [](uint16_t, const Bytes&)
                        {
                            vksim::SimDeviceReply reply;
                            reply.rsp_id = 0xA0F0;
                            reply.data = {0x05};
                            return reply;
                        });
    _Device->SetHandler(0xA0F1,
                        [](uint16_t, const Bytes&)
                        {
                            vksim::SimDeviceReply reply;
                            reply.answered = false;
                            return reply;
                        });
    _Device->SetHandler(0xA0F2,
                        [](uint16_t, const Bytes&)
                        {
                            vksim::SimDeviceReply reply;
                            reply.rsp_id = 0xA0F3;
                            reply.data = {1, 2};
                            return reply;
                        });
    struct CASE
    {
        uint16_t cmd_id;
        size_t data_bytes;
        KivonDeviceCommunication::RESULT result;
        unsigned long reply_length;
        bool sent;
    };
    const CASE cases[] = {
        {SET_GAIN, 250, KivonDeviceCommunication::SUCCESS, 2 + 2, true}, // the longest that fits
        {SET_GAIN, 251, KivonDeviceCommunication::DEVICE_ERROR, 2, false},
        {SET_GAIN, 510, KivonDeviceCommunication::DEVICE_ERROR, 2, false},
        {0xA0F0, 2, KivonDeviceCommunication::DEVICE_ERROR, 3, true}, // one error byte
        {0xA0F1, 2, KivonDeviceCommunication::TIMEOUT, 2, true},
        {0xA0F2, 2, KivonDeviceCommunication::DEVICE_ERROR, 4, true}, // another reply id
    };
    for (const CASE& c : cases)
    {
        SCOPED_TRACE(testing::Message() << std::hex << c.cmd_id << " " << std::dec << c.data_bytes);
        const size_t before = Relayed().size();
        unsigned long payload_length = 0;
        Bytes data(c.data_bytes, 0);
        data[0] = 1; // block 1
        auto command = Command(300, data, &payload_length);
        command.payload.cmd_id = c.cmd_id;
        ResponseInterface::RESPONSE_PAYLOAD reply;
        unsigned long reply_length = 0;
        EXPECT_EQ(KivonSafeBridgeRelay::Relay(_Host, _Address, command, payload_length, &reply, &reply_length, "test"),
                  c.result);
        EXPECT_EQ(reply.rsp_id, c.cmd_id);
        EXPECT_EQ(reply_length, c.reply_length);
        EXPECT_EQ(Relayed().size(), before + (c.sent ? 1 : 0));
    }
}
