#include "kivon/KivonControlHost.h"
#include "kivon/KivonFrame.h"

#include "sim/SimKivonFrame.h"
#include "sim/SimMemoryTransport.h"
#include "tests/support/AssertExpectation.h"
#include "utility/Crc.h"

#include <boost/thread/thread.hpp>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <string>

using vksim::CSimMemoryTransport;
using vksim::EncodeFrame;
using vksim::FrameContent;
using vksim::WrapContent;
using Bytes = std::vector<uint8_t>;

namespace
{
constexpr uint16_t CMD = 0x0007;

Bytes Join(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Content of `data_size` bytes of data; the frame is built around it by the simulator's codec.
Bytes Reply(const Bytes& data, uint16_t cmd_id = CMD, uint8_t address = 1)
{
    return EncodeFrame(address, cmd_id, data);
}

// A transport that answers the n-th write with the n-th scripted byte string.
struct ScriptedUnit
{
    explicit ScriptedUnit(std::vector<Bytes> replies)
        : replies(std::move(replies)), transport(
                                           [this](const uint8_t*, size_t)
                                           {
                                               const size_t n = writes++;
                                               return n < this->replies.size() ? this->replies[n] : Bytes();
                                           })
    {
    }
    std::vector<Bytes> replies;
    size_t writes = 0;
    CSimMemoryTransport transport;
};

struct TransactionCase
{
    const char* name;
    unsigned int retries;
    std::vector<Bytes> replies; // per write
    bool success;
    unsigned long response_length; // body length on success
    int writes;
};

bool RunTransaction(KivonControlHost& host, unsigned long* length, KIVON_CONTROL_HOST_RESPONSE* response,
                    unsigned int retries, long timeout = 40, const Bytes& data = {})
{
    KIVON_CONTROL_HOST_COMMAND command;
    command.body.cmd_id = static_cast<uint16_t>((CMD >> 8) | (CMD << 8));
    std::memcpy(command.body.raw, data.data(), data.size());
    return host.Transaction(&command, 2 + data.size(), timeout, response, length, retries, false);
}
}

TEST(KivonFrame, CheckValuesAndStuffing)
{
    const char* check = "123456789";
    EXPECT_EQ(vksim::Crc16Modbus(reinterpret_cast<const uint8_t*>(check), 9), 0x4B37);
    EXPECT_EQ(KivonFrame::ContentCrc(reinterpret_cast<const uint8_t*>(check), 9), 0x4B37);

    const Bytes data{0x02, 0x10, 0x02, 0x02};
    uint8_t stuffed[16];
    ASSERT_EQ(KivonControlHost::StuffData(data.data(), data.size(), stuffed, sizeof(stuffed)), 7u);
    EXPECT_EQ(Bytes(stuffed, stuffed + 7), (Bytes{0x02, 0x00, 0x10, 0x02, 0x00, 0x02, 0x00}));
    uint8_t plain[16];
    EXPECT_EQ(KivonControlHost::UnstuffData(stuffed, 7, plain), 4u);
    EXPECT_EQ(Bytes(plain, plain + 4), data);
    const uint8_t markers[] = {0x41, 0x02, 0x02, 0x02, 0x03};
    EXPECT_EQ(KivonControlHost::UnstuffData(markers, sizeof(markers), plain), 3u);
    EXPECT_EQ(Bytes(plain, plain + 3), (Bytes{0x41, 0x02, 0x03}));
    const uint8_t trailing[] = {0x41, 0x02};
    EXPECT_EQ(KivonControlHost::UnstuffData(trailing, 2, plain), 0u);
    const uint8_t invalid[] = {0x02, 0x01};
    EXPECT_EQ(KivonControlHost::UnstuffData(invalid, 2, plain), 0u);
    {
        vktest::CExpectAssert expect("stuffed_response_length <= size");
        EXPECT_EQ(KivonControlHost::StuffData(data.data(), data.size(), stuffed, 3), 0u);
    }
}

TEST(KivonFrame, RequestFramesMatchTheWireDescription)
{
    // Find data whose CRC holds a 0x02, so that the CRC bytes must be stuffed too.
    Bytes data{0x02, 0x00};
    for (int value = 0; value < 65536; ++value)
    {
        data[1] = static_cast<uint8_t>(value);
        data[0] = static_cast<uint8_t>(value >> 8 | 0x02);
        const Bytes content = FrameContent(1, CMD, data);
        if (content[content.size() - 2] == 0x02 || content.back() == 0x02)
            break;
    }
    const Bytes content = FrameContent(1, CMD, data);
    ASSERT_TRUE(content[content.size() - 2] == 0x02 || content.back() == 0x02);

    CSimMemoryTransport transport(nullptr);
    {
        KivonControlHost host;
        host.Initialize(&transport, 1, 5);
        unsigned long length = 0;
        KIVON_CONTROL_HOST_RESPONSE response;
        EXPECT_FALSE(RunTransaction(host, &length, &response, 1, 5, data));
        EXPECT_FALSE(RunTransaction(host, &length, &response, 1, 5, {}));
        EXPECT_EQ(transport.Closes(), 0);
    }
    EXPECT_EQ(transport.Closes(), 1) << "the host closes its transport when it goes";
    const auto written = transport.Written();
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(written[0], EncodeFrame(1, CMD, data));
    EXPECT_EQ(written[1], EncodeFrame(1, CMD, {})) << "a bare id: length 0, six content bytes";
    EXPECT_EQ(written[1].size(), 10u);
}

// A body is its id and at most 255 data bytes: anything else builds no frame.
TEST(KivonFrame, BuildTakesOnlyBodiesItsLengthByteCanAnnounce)
{
    struct CASE
    {
        unsigned long body_length;
        bool built;
    };
    const CASE cases[] = {{0, false}, {1, false}, {2, true}, {2 + 255, true}, {2 + 256, false}, {100000, false}};
    for (const CASE& c : cases)
    {
        SCOPED_TRACE(c.body_length);
        uint8_t content[KIVON_CONTROL_HOST_MAX_CONTENT] = {0, 0, 0x12, 0x34};
        uint8_t frame[KIVON_CONTROL_HOST_MAX_FRAME] = {};
        const unsigned long length = KivonFrame::Build(1, content, c.body_length, frame);
        if (!c.built)
        {
            EXPECT_EQ(length, 0u);
            EXPECT_EQ(frame[0], 0) << "nothing written";
            continue;
        }
        const Bytes data(content + 4, content + 2 + c.body_length);
        EXPECT_EQ(Bytes(frame, frame + length), EncodeFrame(1, 0x1234, data));
    }
}

TEST(KivonFrame, TransactionTable)
{
    const Bytes answer = Reply({0x0D, 0x00});
    Bytes long_data(259, 0x11); // content 1 + 1 + 2 + 259 + 2 = 265 bytes: over the cap
    Bytes max_data(257, 0x11);  // content of exactly 263 bytes
    Bytes stuffed_over = max_data;
    stuffed_over.push_back(0x02); // the 264th byte arrives as 02 00
    Bytes short_content = WrapContent({0x01, 0x00, 0x00});
    Bytes bad_crc = FrameContent(1, CMD, {0x0D, 0x00});
    bad_crc.back() ^= 0xFF;

    const std::vector<TransactionCase> cases = {
        {"plain answer", 1, {answer}, true, 4, 1},
        {"acknowledgement without data", 1, {Reply({})}, true, 2, 1},
        {"reply data holding 02 is unstuffed", 1, {Reply({0x02, 0x02, 0x05})}, true, 5, 1},
        {"any address byte", 1, {Reply({0x0D, 0x00}, CMD, 0x55)}, true, 4, 1},
        {"garbage before the start is skipped", 1, {Join({{0x55, 0x03, 0x02, 0x41, 0x00, 0xFF}, answer})}, true, 4, 1},
        {"02 02 inside a frame restarts it", 1, {Join({{0x02, 0x02, 0x01, 0x09, 0x00}, answer})}, true, 4, 1},
        {"invalid escape drops the frame",
         1,
         {Join({{0x02, 0x02, 0x01, 0x02, 0x01, 0x00, 0x07, 0x02, 0x03}, answer})},
         true,
         4,
         1},
        {"invalid escape and nothing else: time-out",
         1,
         {{0x02, 0x02, 0x01, 0x02, 0x01, 0x00, 0x07, 0x02, 0x03}},
         false,
         0,
         1},
        {"wrong CRC ignored, later reply taken", 1, {Join({WrapContent(bad_crc), answer})}, true, 4, 1},
        {"other command id ignored, later reply taken", 1, {Join({Reply({0x01, 0x02}, 0x0008), answer})}, true, 4, 1},
        {"too short a content is ignored", 1, {Join({short_content, answer})}, true, 4, 1},
        {"263 content bytes are accepted", 1, {Reply(max_data)}, true, 259, 1},
        {"content beyond 263 bytes is dropped", 1, {Reply(long_data)}, false, 0, 1},
        {"content beyond 263 via 02 00 is dropped", 1, {Reply(stuffed_over)}, false, 0, 1},
        {"dropped long frame, then a good one", 1, {Join({Reply(long_data), answer})}, true, 4, 1},
        {"error status 1", 3, {Reply({0x01})}, false, 0, 1},
        {"error status 0", 3, {Reply({0x00})}, false, 0, 1},
        {"busy, busy, then the answer", 1, {Reply({0x02}), Reply({0x02}), answer}, true, 4, 3},
        {"silent unit, three attempts", 3, {}, false, 0, 3},
        {"answer in the second attempt", 3, {{}, answer}, true, 4, 2},
        {"truncated reply, answer in the next attempt",
         2,
         {Bytes(answer.begin(), answer.begin() + 5), answer},
         true,
         4,
         2},
        {"retries 0 makes one attempt", 0, {}, false, 0, 1},
        {"retries 0 and busy ends at once", 0, {Reply({0x02}), answer}, false, 0, 1},
    };

    for (const TransactionCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        ScriptedUnit unit(c.replies);
        KivonControlHost host;
        host.Initialize(&unit.transport, 1, 40);
        host.SetBusyPause(1);
        unsigned long length = 0;
        KIVON_CONTROL_HOST_RESPONSE response;
        std::memset(&response, 0, sizeof(response));
        EXPECT_EQ(RunTransaction(host, &length, &response, c.retries), c.success);
        EXPECT_EQ(unit.transport.Writes(), c.writes);
        if (c.success)
        {
            EXPECT_EQ(length, c.response_length);
            EXPECT_EQ(response.cmd_id, 0x0700) << "the id stays as on the wire";
        }
        EXPECT_EQ(unit.transport.Disconnects(), 0) << "the transaction itself never disconnects";
    }
}

TEST(KivonFrame, ReplyDataIsKeptAsReceived)
{
    ScriptedUnit unit({Reply({0x02, 0x7F, 0x02})});
    KivonControlHost host;
    host.Initialize(&unit.transport, 1, 40);
    unsigned long length = 0;
    KIVON_CONTROL_HOST_RESPONSE response;
    ASSERT_TRUE(RunTransaction(host, &length, &response, 1));
    EXPECT_EQ(length, 5u);
    EXPECT_EQ(Bytes(response.data, response.data + 3), (Bytes{0x02, 0x7F, 0x02}));
}

TEST(KivonFrame, RefusedWriteEndsTheAttemptWithoutWaiting)
{
    ScriptedUnit unit({Reply({0x0D, 0x00})});
    unit.transport.RefuseWrites(1);
    KivonControlHost host;
    host.Initialize(&unit.transport, 2, 5000);
    unsigned long length = 0;
    KIVON_CONTROL_HOST_RESPONSE response;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(RunTransaction(host, &length, &response, 2, 5000));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2000));
    EXPECT_EQ(unit.transport.Writes(), 2);

    unit.transport.RefuseWrites(5);
    const auto again = std::chrono::steady_clock::now();
    EXPECT_FALSE(RunTransaction(host, &length, &response, 2, 5000));
    EXPECT_LT(std::chrono::steady_clock::now() - again, std::chrono::milliseconds(2000));
    EXPECT_EQ(unit.transport.Writes(), 4);
}

TEST(KivonFrame, DisconnectedTransportEndsTheTransactionAtOnce)
{
    ScriptedUnit unit({});
    unit.transport.DropConnectionOnWrite(true);
    KivonControlHost host;
    host.Initialize(&unit.transport, 3, 5000);
    unsigned long length = 0;
    KIVON_CONTROL_HOST_RESPONSE response;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(RunTransaction(host, &length, &response, 3, 5000));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2000));
    EXPECT_EQ(unit.transport.Writes(), 1);
}

TEST(KivonFrame, GarbageStreamDoesNotOutliveTheAttempt)
{
    // A peer whose noise is always waiting to be read; it gives up by itself after 3 s.
    std::atomic<bool> stop{false};
    CSimMemoryTransport transport(nullptr);
    boost::thread noise(
        [&]
        {
            const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
            while (!stop && std::chrono::steady_clock::now() < end)
            {
                if (transport.Length() < 65536)
                    transport.Deliver(Bytes(65536, 0x55));
                else
                    boost::this_thread::yield();
            }
        });
    KivonControlHost host;
    host.Initialize(&transport, 1, 50);
    unsigned long length = 0;
    KIVON_CONTROL_HOST_RESPONSE response;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(RunTransaction(host, &length, &response, 1, 50));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1500));
    stop = true;
    noise.join();
}

TEST(KivonFrame, BusyForeverEndsAtTheBusyLimit)
{
    ScriptedUnit unit(std::vector<Bytes>(1000, Reply({0x02})));
    KivonControlHost host;
    host.Initialize(&unit.transport, 1, 40);
    host.SetBusyPause(5);
    host.SetBusyLimit(60);
    unsigned long length = 0;
    KIVON_CONTROL_HOST_RESPONSE response;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(RunTransaction(host, &length, &response, 1));
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_GE(elapsed, std::chrono::milliseconds(60));
    EXPECT_LT(elapsed, std::chrono::milliseconds(1500));
    EXPECT_GT(unit.transport.Writes(), 2);
}

TEST(KivonFrame, InterruptionEndsABusyWaitAtOnce)
{
    ScriptedUnit unit(std::vector<Bytes>(100000, Reply({0x02})));
    KivonControlHost host;
    host.Initialize(&unit.transport, 1, 40);
    host.SetBusyPause(20);
    std::atomic<bool> interrupted{false};
    boost::thread worker(
        [&]
        {
            unsigned long length = 0;
            KIVON_CONTROL_HOST_RESPONSE response;
            try
            {
                RunTransaction(host, &length, &response, 1);
            }
            catch (const boost::thread_interrupted&)
            {
                interrupted = true;
            }
        });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (unit.transport.Writes() < 2 && std::chrono::steady_clock::now() < deadline)
        boost::this_thread::sleep_for(boost::chrono::milliseconds(1));
    const auto start = std::chrono::steady_clock::now();
    worker.interrupt();
    ASSERT_TRUE(worker.try_join_for(boost::chrono::seconds(2)));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
    EXPECT_TRUE(interrupted);
}
