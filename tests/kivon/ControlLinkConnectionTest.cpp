#include "kivon/ControlLinkConnection.h"
#include "kivon/ControlInterface.h"
#include "tests/support/AssertExpectation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include <atomic>
#include <cstring>
#include <deque>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace
{
using RESULT = KivonDeviceCommunication::RESULT;
using CONNECTION = ControlLinkConnection;

// A link with a control table of its own and a scripted device relay.
class TestLink
{
public:
    RESULT GetVersion(const KIVON_CONTROL_COMMANDS* command, KIVON_CONTROL_COMMANDS* response, unsigned long* length)
    {
        response->cmd_id = command->cmd_id;
        response->version = 0x0203;
        *length = 4;
        return KivonDeviceCommunication::SUCCESS;
    }
    RESULT SetName(const KIVON_CONTROL_COMMANDS* command, KIVON_CONTROL_COMMANDS* response, unsigned long* length)
    {
        last_name.assign(command->name, strnlen(command->name, KIVON_CONTROL_NAME_SIZE));
        response->cmd_id = command->cmd_id;
        *length = 2;
        return KivonDeviceCommunication::SUCCESS;
    }
    RESULT WrongReply(const KIVON_CONTROL_COMMANDS* command, KIVON_CONTROL_COMMANDS* response, unsigned long* length)
    {
        response->cmd_id = static_cast<uint16_t>(command->cmd_id + 1);
        *length = 3;
        return KivonDeviceCommunication::SUCCESS;
    }
    RESULT Discover(const KIVON_CONTROL_COMMANDS* command, KIVON_CONTROL_COMMANDS* response, unsigned long* length)
    {
        response->cmd_id = command->cmd_id;
        *length = 2;
        return KivonDeviceCommunication::WRONG_LENGTH; // nothing found
    }

    std::string last_name;
};

typedef CONNECTION::COMMAND_HANDLER<TestLink> HANDLER;
const HANDLER TABLE[KIVON_CONTROL_COMMANDS_NUMBER] = {
    {nullptr, 2, 2},
    {nullptr, 2, 2},
    {&TestLink::Discover, 2, 2},
    {&TestLink::WrongReply, 2, 2},
    {&TestLink::GetVersion, 2, 4},
    {nullptr, 2, 28},
    {nullptr, 28, 2},
    {nullptr, 2, 23},
    {&TestLink::SetName, 23, 2},
};

CommandInterface::COMMAND Command(CommandInterface::COMMAND_TYPE type, uint16_t cmd_id, uint64_t packet,
                                  unsigned long data_length = 0)
{
    CommandInterface::COMMAND command;
    std::memset(static_cast<void*>(&command), 0, sizeof(command));
    command.header.communication_uid = 77;
    command.header.sender_id = 1;
    command.header.command_type = type;
    command.header.timeout = 200;
    command.header.packet_unique_id = packet;
    command.header.bank_id = -2;
    command.header.block_id = 5;
    command.payload.cmd_id = cmd_id;
    for (unsigned long i = 0; i < data_length; ++i)
        command.payload.data[i] = static_cast<uint8_t>(i + 1);
    return command;
}

unsigned long Length(unsigned long data_length)
{
    return CONNECTION::COMMAND_HEADER_SIZE + 2 + data_length;
}

struct Connection : ::testing::Test
{
    std::atomic<int> wake_ups{0};
    CONNECTION connection{[this] { ++wake_ups; }};
    TestLink link;
    CONNECTION::MemberTable<TestLink> table{&link, TABLE, KIVON_CONTROL_COMMANDS_NUMBER};

    // The relay answers with the scripted results in turn (SUCCESS once they run out).
    std::deque<RESULT> script;
    std::vector<uint64_t> relayed;
    CONNECTION::RELAY relay = [this](const CommandInterface::COMMAND& command, unsigned long payload_length,
                                     ResponseInterface::RESPONSE_PAYLOAD* reply, unsigned long* reply_length)
    {
        relayed.push_back(command.header.packet_unique_id);
        reply->rsp_id = static_cast<uint16_t>(command.payload.cmd_id | 0x8000);
        reply->data[0] = static_cast<uint8_t>(payload_length);
        *reply_length = 3;
        RESULT result = KivonDeviceCommunication::SUCCESS;
        if (!script.empty())
        {
            result = script.front();
            script.pop_front();
        }
        return result;
    };

    void Push(const CommandInterface::COMMAND& command, unsigned long length)
    {
        ASSERT_TRUE(connection.PushCommand(&command, length));
    }

    std::vector<ResponseInterface::RESPONSE> Responses(std::vector<unsigned long>* lengths = nullptr)
    {
        std::vector<ResponseInterface::RESPONSE> responses;
        ResponseInterface::RESPONSE response;
        unsigned long length = 0;
        while (connection.PopResponse(&response, &length))
        {
            responses.push_back(response);
            if (lengths != nullptr)
                lengths->push_back(length);
        }
        return responses;
    }
};

TEST_F(Connection, RelayedCommandIsAnsweredWithItsHeaderEchoed)
{
    Push(Command(CommandInterface::DEVICE_COMMAND, 0x1234, 42, 6), Length(6));
    connection.PollQueue(100, table, relay);

    std::vector<unsigned long> lengths;
    const auto responses = Responses(&lengths);
    ASSERT_EQ(responses.size(), 1u);
    const auto& response = responses[0];
    EXPECT_EQ(response.header.communication_uid, 77u);
    EXPECT_EQ(response.header.sender_id, 1u);
    EXPECT_EQ(response.header.packet_unique_id, 42u);
    EXPECT_EQ(response.header.bank_id, -2);
    EXPECT_EQ(response.header.block_id, 5);
    EXPECT_EQ(response.header.result, KivonDeviceCommunication::SUCCESS);
    EXPECT_EQ(response.payload.rsp_id, 0x9234);
    EXPECT_EQ(response.payload.data[0], 8) << "the relay sees the payload length, id included";
    EXPECT_EQ(lengths[0], 36u + 3u);
    EXPECT_EQ(wake_ups.load(), 1);
}

TEST_F(Connection, ControlCommandsRunTheirTableRow)
{
    Push(Command(CommandInterface::CONTROL_UNIT_COMMAND, KIVON_CONTROL_GET_VERSION_CMD_ID, 1), Length(0));
    auto set_name = Command(CommandInterface::CONTROL_UNIT_COMMAND, KIVON_CONTROL_SET_NAME_CMD_ID, 2);
    std::memset(set_name.payload.data, 0, 21);
    std::memcpy(set_name.payload.data, "Hall", 4);
    Push(set_name, Length(21));
    Push(Command(CommandInterface::CONTROL_UNIT_COMMAND, KIVON_CONTROL_DISCOVER_CMD_ID, 3), Length(0));
    for (int i = 0; i < 3; ++i)
        connection.PollQueue(100, table, relay);

    std::vector<unsigned long> lengths;
    const auto responses = Responses(&lengths);
    ASSERT_EQ(responses.size(), 3u);
    EXPECT_EQ(responses[0].header.result, KivonDeviceCommunication::SUCCESS);
    EXPECT_EQ(responses[0].payload.rsp_id, KIVON_CONTROL_GET_VERSION_CMD_ID);
    EXPECT_EQ(responses[0].payload.data[0], 0x03);
    EXPECT_EQ(responses[0].payload.data[1], 0x02);
    EXPECT_EQ(lengths[0], 36u + 4u);
    EXPECT_EQ(link.last_name, "Hall");
    EXPECT_EQ(lengths[1], 36u + 2u);
    EXPECT_EQ(responses[2].header.result, KivonDeviceCommunication::WRONG_LENGTH);
    EXPECT_TRUE(relayed.empty());
}

TEST_F(Connection, RecordsTheLinkCannotRunAreReportedAndStillAnswered)
{
    struct CASE
    {
        CommandInterface::COMMAND command;
        unsigned long length;
        const char* report;
        const char* second_report;
    };
    const CASE cases[] = {
        {Command(CommandInterface::CONTROL_UNIT_COMMAND, 9, 1), Length(0),
         "command.payload.cmd_id < ARRAY_SIZE(_Command_Handler)", nullptr},
        {Command(CommandInterface::CONTROL_UNIT_COMMAND, KIVON_CONTROL_GET_VERSION_CMD_ID, 2), Length(1),
         "handler->command_size == command_payload_length", nullptr},
        {Command(static_cast<CommandInterface::COMMAND_TYPE>(7), 1, 3), Length(0), "false", nullptr},
        {Command(CommandInterface::CONTROL_UNIT_COMMAND, KIVON_CONTROL_IDENTIFY_CMD_ID, 4), Length(0),
         "response.payload.rsp_id == command.payload.cmd_id", "handler->response_size == response_payload_length"},
    };
    for (const CASE& c : cases)
    {
        vktest::CExpectAssert expect(c.report);
        std::unique_ptr<vktest::CExpectAssert> second;
        if (c.second_report != nullptr)
            second = std::make_unique<vktest::CExpectAssert>(c.second_report);
        Push(c.command, c.length);
        connection.PollQueue(100, table, relay);
        const auto responses = Responses();
        ASSERT_EQ(responses.size(), 1u) << c.report;
        EXPECT_EQ(responses[0].header.packet_unique_id, c.command.header.packet_unique_id);
        if (c.command.payload.cmd_id != KIVON_CONTROL_IDENTIFY_CMD_ID)
        {
            EXPECT_EQ(responses[0].header.result, KivonDeviceCommunication::DEVICE_ERROR) << c.report;
        }
    }
    {
        // A row without a function: only the serial link reports it.
        Push(Command(CommandInterface::CONTROL_UNIT_COMMAND, KIVON_CONTROL_OFFLINE_CMD_ID, 5), Length(0));
        connection.PollQueue(100, table, relay);
        EXPECT_EQ(Responses().size(), 1u);
        vktest::CExpectAssert expect("handler->command != NULL");
        Push(Command(CommandInterface::CONTROL_UNIT_COMMAND, KIVON_CONTROL_OFFLINE_CMD_ID, 6), Length(0));
        connection.PollQueueAll(100, table, relay);
        EXPECT_EQ(Responses().size(), 1u);
    }
}

TEST_F(Connection, NineTimeOutsInARowKeepTheQueues)
{
    script.assign(9, KivonDeviceCommunication::TIMEOUT);
    for (uint64_t packet = 1; packet <= 12; ++packet)
        Push(Command(CommandInterface::DEVICE_COMMAND, 0x10, packet), Length(0));
    for (int i = 0; i < 10; ++i)
        connection.PollQueue(100, table, relay);
    EXPECT_EQ(connection.ConsecutiveTimeOuts(), 0u);
    EXPECT_EQ(Responses().size(), 10u);
    EXPECT_TRUE(connection.CommandsPending());
    connection.PollQueue(100, table, relay);
    connection.PollQueue(100, table, relay);
    EXPECT_EQ(relayed.size(), 12u);
}

// After ten time-outs in a row the unit is taken for gone: the commands queued behind are not
// tried, but every one of them is answered, so no sender waits for ever.
TEST_F(Connection, TenTimeOutsInARowAnswerTheQueuedCommandsWithTimeOut)
{
    script.assign(10, KivonDeviceCommunication::TIMEOUT);
    for (uint64_t packet = 1; packet <= 15; ++packet)
        Push(Command(CommandInterface::DEVICE_COMMAND, 0x10, packet), Length(0));
    for (int i = 0; i < 10; ++i)
        connection.PollQueue(100, table, relay);

    EXPECT_EQ(relayed.size(), 10u);
    EXPECT_EQ(connection.ConsecutiveTimeOuts(), 0u);
    const auto responses = Responses();
    ASSERT_EQ(responses.size(), 15u);
    std::set<uint64_t> answered;
    for (const auto& response : responses)
    {
        EXPECT_EQ(response.header.result, KivonDeviceCommunication::TIMEOUT);
        EXPECT_EQ(response.header.sender_id, 1u);
        answered.insert(response.header.packet_unique_id);
    }
    EXPECT_EQ(answered.size(), 15u);
    EXPECT_EQ(responses[9].header.packet_unique_id, 10u) << "the tenth answer comes before the dropped ones";
    EXPECT_FALSE(connection.CommandsPending());

    // The next command is tried again.
    Push(Command(CommandInterface::DEVICE_COMMAND, 0x10, 16), Length(0));
    connection.PollQueue(100, table, relay);
    EXPECT_EQ(relayed.size(), 11u);
}

TEST_F(Connection, FlushEmptiesBothQueues)
{
    for (uint64_t packet = 1; packet <= 3; ++packet)
        Push(Command(CommandInterface::DEVICE_COMMAND, 0x10, packet), Length(0));
    connection.PollQueue(100, table, relay);
    EXPECT_TRUE(connection.CommandsPending());
    connection.FlushCommands();
    EXPECT_FALSE(connection.CommandsPending());
    EXPECT_TRUE(Responses().empty());
    connection.PollQueue(0, table, relay);
    EXPECT_EQ(relayed.size(), 1u);
}

TEST_F(Connection, SerialStepRunsEveryWaitingRecordWithoutCounting)
{
    script.assign(12, KivonDeviceCommunication::TIMEOUT);
    for (uint64_t packet = 1; packet <= 12; ++packet)
        Push(Command(CommandInterface::DEVICE_COMMAND, 0x10, packet), Length(0));
    connection.PollQueueAll(100, table, relay);
    EXPECT_EQ(relayed.size(), 12u);
    EXPECT_EQ(Responses().size(), 12u);
    EXPECT_EQ(connection.ConsecutiveTimeOuts(), 0u);
}

TEST(ConnectionThreads, CommandsPushedFromTwoThreadsAreEachAnsweredOnce)
{
    std::atomic<int> wake_ups{0};
    CONNECTION connection([&] { ++wake_ups; });
    TestLink link;
    CONNECTION::MemberTable<TestLink> table(&link, TABLE, KIVON_CONTROL_COMMANDS_NUMBER);
    CONNECTION::RELAY relay = [](const CommandInterface::COMMAND& command, unsigned long,
                                 ResponseInterface::RESPONSE_PAYLOAD* reply, unsigned long* length)
    {
        reply->rsp_id = command.payload.cmd_id;
        *length = 2;
        return KivonDeviceCommunication::SUCCESS;
    };

    constexpr uint64_t PER_THREAD = 2000;
    std::atomic<bool> pushing_done{false};
    auto pusher = [&](uint64_t first)
    {
        for (uint64_t packet = first; packet < first + PER_THREAD; ++packet)
        {
            const auto command = Command(CommandInterface::DEVICE_COMMAND, 0x22, packet);
            while (!connection.PushCommand(&command, Length(0)))
                std::this_thread::yield();
        }
    };
    std::thread event_loop(pusher, 1);
    std::thread osc_worker(pusher, 1 + PER_THREAD);
    std::atomic<bool> stop{false};
    std::thread worker(
        [&]
        {
            while (!stop.load())
                connection.PollQueue(5, table, relay);
        });

    std::set<uint64_t> answered;
    int duplicates = 0;
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (answered.size() < 2 * PER_THREAD && std::chrono::steady_clock::now() < limit)
    {
        ResponseInterface::RESPONSE response;
        unsigned long length = 0;
        if (!connection.PopResponse(&response, &length))
        {
            std::this_thread::yield();
            continue;
        }
        if (!answered.insert(response.header.packet_unique_id).second)
            ++duplicates;
    }
    event_loop.join();
    osc_worker.join();
    stop = true;
    worker.join();
    EXPECT_EQ(answered.size(), 2 * PER_THREAD);
    EXPECT_EQ(duplicates, 0);
    EXPECT_EQ(wake_ups.load(), static_cast<int>(2 * PER_THREAD));
}

TEST(ControlInterfaceHelpers, ChannelStatusListTakesTwoBitsPerSubnet)
{
    EXPECT_EQ(ControlInterface::ChannelStatusList(0xFFE4, 2), (std::list<uint32_t>{0, 1}));
    EXPECT_EQ(ControlInterface::ChannelStatusList(0x1B, 3), (std::list<uint32_t>{3, 2, 1}));
    EXPECT_EQ(ControlInterface::ChannelStatusList(0xC000, 8).back(), 3u);
    EXPECT_EQ(ControlInterface::ChannelStatusList(0, 12).size(), 8u);
}

TEST(ControlInterfaceHelpers, LookupTablesSortByUidOrByAddress)
{
    std::vector<SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD> table(3);
    table[0].address = {1, 4};
    table[0].unique_id = 9;
    table[1].address = {0, 7};
    table[1].unique_id = 3;
    table[2].address = {1, 2};
    table[2].unique_id = 5;
    std::sort(table.begin(), table.end(), LookupByUniqueId());
    EXPECT_EQ(std::lower_bound(table.begin(), table.end(), 5ul, LookupByUniqueId())->address.slave_id, 2u);
    std::sort(table.begin(), table.end(), LookupByAddress());
    EXPECT_EQ(table[0].unique_id, 3u);
    EXPECT_EQ(table[1].unique_id, 5u);
    EXPECT_EQ(table[2].unique_id, 9u);
}
}
