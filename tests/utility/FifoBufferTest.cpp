#include "utility/FifoBuffer.h"

#include "tests/support/AssertExpectation.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <deque>
#include <limits>
#include <random>
#include <thread>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;

long ElapsedMs(Clock::time_point start)
{
    return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

std::vector<unsigned char> Bytes(unsigned long count, unsigned char first)
{
    std::vector<unsigned char> bytes(count);
    for (unsigned long i = 0; i < count; ++i)
        bytes[i] = static_cast<unsigned char>(first + i);
    return bytes;
}
}

TEST(FifoBuffer, CapacityIsExactAndBlocksAreAllOrNothing)
{
    FifoBuffer fifo;
    fifo.Initialize(8192, FifoBase::OPTION_FLUSH_NO_MULTI_THREADING);
    const auto block = Bytes(8193, 0);
    EXPECT_TRUE(fifo.PushData(block.data(), 8192));
    EXPECT_EQ(fifo.Length(), 8192u);
    EXPECT_FALSE(fifo.PushByte(1));
    fifo.Flush();
    EXPECT_EQ(fifo.Length(), 0u);
    {
        vktest::CExpectAssert expect("data_length < _Fifo_Buffer->size");
        EXPECT_FALSE(fifo.PushData(block.data(), 8193));
    }
    EXPECT_EQ(fifo.Length(), 0u);

    // A block larger than the free space is refused whole.
    EXPECT_TRUE(fifo.PushData(block.data(), 8000));
    EXPECT_FALSE(fifo.PushData(block.data(), 193));
    EXPECT_TRUE(fifo.PushData(block.data(), 192));
    EXPECT_EQ(fifo.Length(), 8192u);
}

TEST(FifoBuffer, ShortPopTakesNothingAndOversizePopIsRefusedAtOnce)
{
    FifoBuffer fifo;
    fifo.Initialize(16, 0);
    const auto three = Bytes(3, 7);
    ASSERT_TRUE(fifo.PushData(three.data(), 3));
    unsigned char out[32] = {};
    EXPECT_FALSE(fifo.PopData(out, 5, 0));
    EXPECT_EQ(fifo.Length(), 3u);

    // Without a limit on the wait this would block for ever if it waited.
    const auto start = Clock::now();
    EXPECT_FALSE(fifo.PopData(out, 17));
    EXPECT_LT(ElapsedMs(start), 1000);
    EXPECT_EQ(fifo.Length(), 3u);

    EXPECT_TRUE(fifo.PopData(out, 3, 0));
    EXPECT_EQ(std::vector<unsigned char>(out, out + 3), three);
}

// Random pushes and pops against a model, on a small array so they cross its end often.
TEST(FifoBuffer, WrapAroundKeepsPushOrder)
{
    FifoBuffer fifo;
    fifo.Initialize(7, 0);
    std::deque<unsigned char> model;
    std::mt19937 random(1234);
    unsigned char next = 0;
    for (int step = 0; step < 5000; ++step)
    {
        const unsigned long n = random() % 8; // 0 .. capacity
        unsigned char data[8];
        if (random() % 2)
        {
            for (unsigned long i = 0; i < n; ++i)
                data[i] = next++;
            const bool fits = model.size() + n <= 7;
            ASSERT_EQ(fifo.PushData(data, n), fits) << step;
            if (fits)
                model.insert(model.end(), data, data + n);
            else
                next = static_cast<unsigned char>(next - n);
        }
        else
        {
            const bool held = model.size() >= n;
            ASSERT_EQ(fifo.PopData(data, n, 0), held) << step;
            for (unsigned long i = 0; held && i < n; ++i)
            {
                ASSERT_EQ(data[i], model.front()) << step;
                model.pop_front();
            }
        }
        ASSERT_EQ(fifo.Length(), model.size());
    }
}

TEST(FifoBuffer, PreconditionsOfUseAndOptions)
{
    FifoBuffer fifo;
    unsigned char byte = 0;
    {
        vktest::CExpectAssert expect("_Init == true", 3);
        EXPECT_FALSE(fifo.PushByte(1));
        EXPECT_FALSE(fifo.PopByte(&byte, 0));
        EXPECT_EQ(fifo.Length(), 0u);
    }
    fifo.Initialize(4, FifoBase::OPTION_ASSERT_ON_FULL);
    {
        vktest::CExpectAssert expect("_Init == false");
        fifo.Initialize(100, 0);
    }
    EXPECT_EQ(fifo.Capacity(), 4u);
    {
        vktest::CExpectAssert expect("_Options.bit.multi_threading || _Options.bit.flush_no_multi_threading");
        fifo.Flush();
    }
    const auto four = Bytes(4, 0);
    ASSERT_TRUE(fifo.PushData(four.data(), 4));
    {
        vktest::CExpectAssert expect("false");
        EXPECT_FALSE(fifo.PushByte(9));
    }

    FifoBuffer both;
    vktest::CExpectAssert expect("!(_Options.bit.multi_threading && _Options.bit.flush_no_multi_threading)");
    both.Initialize(4, FifoBase::OPTION_MULTI_THREADING | FifoBase::OPTION_FLUSH_NO_MULTI_THREADING);
}

TEST(FifoBuffer, WaitsEndOnPushOrOnTheirDeadline)
{
    FifoBuffer fifo;
    fifo.Initialize(64, FifoBase::OPTION_FLUSH_NO_MULTI_THREADING);

    // Nothing pushed: Length(100) gives 0 after about 100 ms.
    auto start = Clock::now();
    EXPECT_EQ(fifo.Length(100), 0u);
    EXPECT_GE(ElapsedMs(start), 95);
    EXPECT_LT(ElapsedMs(start), 2000);

    // A blocking pop returns as soon as a byte arrives.
    std::atomic<bool> popped{false};
    unsigned char byte = 0;
    std::thread popper(
        [&]
        {
            EXPECT_TRUE(fifo.PopByte(&byte));
            popped = true;
        });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(popped.load());
    start = Clock::now();
    ASSERT_TRUE(fifo.PushByte(42));
    popper.join();
    EXPECT_EQ(byte, 42);
    EXPECT_LT(ElapsedMs(start), 2000);

    // Length with a time-out returns the count as soon as a push wakes it.
    std::thread pusher(
        [&]
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            fifo.PushByte(1);
            fifo.PushByte(2);
        });
    start = Clock::now();
    EXPECT_GE(fifo.Length(5000), 1u);
    EXPECT_LT(ElapsedMs(start), 2500);
    pusher.join();

    // A wake-up pending before Flush still ends the next wait at once.
    fifo.Flush();
    EXPECT_EQ(fifo.Length(), 0u);
    start = Clock::now();
    EXPECT_TRUE(fifo.WaitNotify(5000));
    EXPECT_LT(ElapsedMs(start), 2500);
}

// Bytes that trickle in, too few for the pop, must not push its deadline back.
TEST(FifoBuffer, TrickleDoesNotExtendTheDeadline)
{
    FifoBuffer fifo;
    fifo.Initialize(256, 0);
    std::atomic<bool> stop{false};
    std::thread trickle(
        [&]
        {
            for (int i = 0; i < 200 && !stop; ++i)
            {
                fifo.PushByte(static_cast<unsigned char>(i));
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        });
    unsigned char out[200];
    const auto start = Clock::now();
    EXPECT_FALSE(fifo.PopData(out, 200, 150));
    const long elapsed = ElapsedMs(start);
    stop = true;
    trickle.join();
    EXPECT_GE(elapsed, 140);
    EXPECT_LT(elapsed, 1000);
    // Nothing was taken by the failed pop.
    const unsigned long held = fifo.Length();
    ASSERT_TRUE(fifo.PopData(out, held, 0));
    for (unsigned long i = 0; i < held; ++i)
        ASSERT_EQ(out[i], static_cast<unsigned char>(i));
}

TEST(FifoBuffer, CallbackRunsOnThePushingThreadAfterThePush)
{
    FifoBuffer fifo;
    std::atomic<int> calls{0};
    std::thread::id caller;
    unsigned long seen_length = 0;
    fifo.Initialize(8, 8, 0,
                    [&]
                    {
                        ++calls;
                        caller = std::this_thread::get_id();
                        seen_length = fifo.Length();
                    });
    std::thread pusher(
        [&]
        {
            fifo.PushByte(1);
            fifo.PushData("ab", 2);
        });
    pusher.join();
    EXPECT_EQ(calls.load(), 2);
    EXPECT_EQ(seen_length, 3u);
    EXPECT_NE(caller, std::this_thread::get_id());
    EXPECT_FALSE(fifo.PushData("0123456", 7));
    EXPECT_EQ(calls.load(), 2);
}

// One producer and one consumer, blocks of many sizes, through a small buffer: the byte
// stream comes out whole and in order. Pops ask for at most capacity - 63 bytes, so a waiting
// pop always leaves room for the next block.
TEST(FifoBuffer, ProducerAndConsumerThreadsKeepTheStream)
{
    for (unsigned int options : {0u, unsigned(FifoBase::OPTION_MULTI_THREADING)})
    {
        SCOPED_TRACE(options);
        FifoBuffer fifo;
        fifo.Initialize(97, options);
        const unsigned long total = 400000;
        std::thread producer(
            [&]
            {
                std::mt19937 random(7);
                unsigned char block[64];
                unsigned long sent = 0;
                while (sent < total)
                {
                    const unsigned long n = std::min<unsigned long>(1 + random() % 64, total - sent);
                    for (unsigned long i = 0; i < n; ++i)
                        block[i] = static_cast<unsigned char>((sent + i) * 7);
                    const auto give_up = Clock::now() + std::chrono::seconds(10);
                    while (!fifo.PushData(block, n))
                    {
                        if (Clock::now() > give_up)
                            return;
                        std::this_thread::yield();
                    }
                    sent += n;
                }
            });
        std::mt19937 random(11);
        unsigned char block[34];
        unsigned long received = 0;
        bool ok = true;
        while (ok && received < total)
        {
            const unsigned long n = std::min<unsigned long>(1 + random() % 34, total - received);
            ok = fifo.PopData(block, n, 5000);
            for (unsigned long i = 0; ok && i < n; ++i)
                ok = block[i] == static_cast<unsigned char>((received + i) * 7);
            received += n;
        }
        producer.join();
        EXPECT_TRUE(ok);
        EXPECT_EQ(fifo.Length(), 0u);
    }
}

// Two threads bounce one byte back and forth many times, each waiting with a bound: a lost
// wake-up would leave a pop to run into its time-out.
TEST(FifoBuffer, PingPongLosesNoWakeUp)
{
    FifoBuffer there;
    FifoBuffer back;
    there.Initialize(4, 0);
    back.Initialize(4, 0);
    const int rounds = 20000;
    std::atomic<int> failures{0};
    std::thread echo(
        [&]
        {
            unsigned char byte = 0;
            for (int i = 0; i < rounds; ++i)
            {
                if (!there.PopByte(&byte, 5000) || !back.PushByte(byte))
                {
                    ++failures;
                    return;
                }
            }
        });
    for (int i = 0; i < rounds && failures == 0; ++i)
    {
        unsigned char byte = static_cast<unsigned char>(i);
        ASSERT_TRUE(there.PushByte(byte));
        ASSERT_TRUE(back.PopByte(&byte, 5000)) << i;
        ASSERT_EQ(byte, static_cast<unsigned char>(i));
    }
    echo.join();
    EXPECT_EQ(failures.load(), 0);
}

// With internal locks, several producers and consumers share one buffer: every 8-byte record
// arrives exactly once and each producer's records arrive in order at each consumer.
TEST(FifoBuffer, LockedBufferServesSeveralProducersAndConsumers)
{
    FifoBuffer fifo;
    fifo.Initialize(64, FifoBase::OPTION_MULTI_THREADING);
    const unsigned int producers = 3;
    const unsigned int per_producer = 20000;
    std::vector<std::thread> threads;
    for (unsigned int p = 0; p < producers; ++p)
        threads.emplace_back(
            [&, p]
            {
                for (unsigned int i = 0; i < per_producer; ++i)
                {
                    const unsigned int record[2] = {p, i};
                    const auto give_up = Clock::now() + std::chrono::seconds(10);
                    while (!fifo.PushData(record, sizeof(record)) && Clock::now() < give_up)
                        std::this_thread::yield();
                }
            });
    std::vector<std::vector<unsigned int>> seen(2 * producers);
    for (unsigned int c = 0; c < 2; ++c)
        threads.emplace_back(
            [&, c]
            {
                unsigned int record[2];
                while (fifo.PopData(record, sizeof(record), 500))
                    seen[c * producers + record[0]].push_back(record[1]);
            });
    for (auto& thread : threads)
        thread.join();
    for (unsigned int p = 0; p < producers; ++p)
    {
        std::vector<bool> got(per_producer, false);
        for (unsigned int c = 0; c < 2; ++c)
        {
            const auto& list = seen[c * producers + p];
            for (size_t k = 0; k < list.size(); ++k)
            {
                ASSERT_LT(list[k], per_producer);
                ASSERT_FALSE(got[list[k]]);
                got[list[k]] = true;
                if (k > 0)
                {
                    ASSERT_LT(list[k - 1], list[k]);
                }
            }
        }
        EXPECT_EQ(std::count(got.begin(), got.end(), true), long(per_producer)) << p;
    }
}

TEST(FifoBuffer, LongestTimeOutStillWaitsForData)
{
    FifoBuffer fifo;
    fifo.Initialize(4, 0);
    std::thread pusher(
        [&]
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            fifo.PushByte(5);
        });
    unsigned char byte = 0;
    EXPECT_TRUE(fifo.PopByte(&byte, std::numeric_limits<long>::max()));
    EXPECT_EQ(byte, 5);
    pusher.join();
}
