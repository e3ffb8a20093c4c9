#include "utility/Queue.h"

#include "utility/FifoBuffer.h"

#include "tests/support/AssertExpectation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <deque>
#include <memory>
#include <random>
#include <thread>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;
using Record = std::vector<unsigned char>;

long ElapsedMs(Clock::time_point start)
{
    return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

// Record number n: its length and bytes follow from n, so the receiver can check both.
Record MakeRecord(unsigned long n, unsigned long max_length)
{
    Record record(1 + (n * 7919) % max_length);
    for (size_t i = 0; i < record.size(); ++i)
        record[i] = static_cast<unsigned char>(n + i * 13);
    return record;
}
}

TEST(Queue, FixedQueueRefusesWhatDoesNotFit)
{
    Queue queue;
    queue.Initialize(10, 0);
    EXPECT_TRUE(queue.PushByte(1));
    EXPECT_TRUE(queue.PushByte(2));
    EXPECT_TRUE(queue.PushByte(3));
    EXPECT_FALSE(queue.PushByte(4));
    EXPECT_EQ(queue.ChunkCount(), 1u);
    unsigned char byte = 0;
    for (unsigned char expected : {1, 2, 3})
    {
        ASSERT_TRUE(queue.PopByte(&byte));
        EXPECT_EQ(byte, expected);
    }
    EXPECT_FALSE(queue.PopByte(&byte));

    Queue full;
    full.Initialize(10, FifoBase::OPTION_ASSERT_ON_FULL);
    EXPECT_TRUE(full.Push("1234567", 7));
    vktest::CExpectAssert expect("false");
    EXPECT_FALSE(full.PushByte(1));
}

TEST(Queue, GrowingQueueKeepsEveryRecordInOrder)
{
    Queue queue;
    queue.Initialize(10, 999, 0);
    for (unsigned long i = 0; i < 2997; ++i)
        ASSERT_TRUE(queue.PushByte(static_cast<unsigned char>(i)));
    for (unsigned long n = 0; n < 3000; ++n)
    {
        const Record record = MakeRecord(n, 999);
        ASSERT_TRUE(queue.Push(record.data(), record.size()));
    }
    EXPECT_GT(queue.ChunkCount(), 3u);

    unsigned char buffer[999];
    for (unsigned long i = 0; i < 2997; ++i)
    {
        ASSERT_EQ(queue.Pop(buffer, sizeof(buffer), 0), 1u);
        ASSERT_EQ(buffer[0], static_cast<unsigned char>(i));
    }
    for (unsigned long n = 0; n < 3000; ++n)
    {
        const Record record = MakeRecord(n, 999);
        ASSERT_EQ(queue.Length(), record.size());
        ASSERT_EQ(queue.Pop(buffer, sizeof(buffer), 0), record.size()) << n;
        ASSERT_EQ(Record(buffer, buffer + record.size()), record) << n;
    }
    EXPECT_EQ(queue.Length(), 0u);
    EXPECT_EQ(queue.ChunkCount(), 1u);
}

TEST(Queue, LengthFlushAndChunks)
{
    Queue queue;
    queue.Initialize(10, 999, FifoBase::OPTION_FLUSH_NO_MULTI_THREADING);
    Record longest(999, 0x5A);
    ASSERT_TRUE(queue.Push(longest.data(), longest.size()));
    EXPECT_EQ(queue.ChunkCount(), 2u);
    EXPECT_EQ(queue.Length(), 999u);
    EXPECT_EQ(queue.ChunkCount(), 1u); // the drained first chunk is dropped
    ASSERT_TRUE(queue.Push(longest.data(), 500));
    queue.Flush();
    EXPECT_EQ(queue.Length(), 0u);
    EXPECT_EQ(queue.ChunkCount(), 1u);
    EXPECT_EQ(queue.PushQueueLength(), 0u);

    // Empty: no wait for Length () or a pop with time-out 0.
    unsigned char buffer[8];
    const auto start = Clock::now();
    EXPECT_EQ(queue.Pop(buffer, sizeof(buffer), 0), 0u);
    EXPECT_EQ(queue.Length(), 0u);
    EXPECT_LT(ElapsedMs(start), 1000);
}

TEST(Queue, ExactPopsLeaveRecordsOfAnotherLength)
{
    Queue queue;
    queue.Initialize(64, 0);
    ASSERT_TRUE(queue.Push("ab", 2));
    unsigned char byte = 0;
    unsigned char data[64] = {};
    EXPECT_FALSE(queue.PopByte(&byte));
    EXPECT_FALSE(queue.PopByte(&byte, 10));
    EXPECT_FALSE(queue.PopData(data, 3));
    EXPECT_EQ(queue.Length(), 2u);
    EXPECT_TRUE(queue.PopData(data, 2));
    EXPECT_EQ(Record(data, data + 2), Record({'a', 'b'}));

    // Longer than any record can be, or empty: refused at once instead of waiting.
    const auto start = Clock::now();
    EXPECT_FALSE(queue.PopData(data, 65, -1));
    EXPECT_FALSE(queue.PopData(data, 0, -1));
    EXPECT_LT(ElapsedMs(start), 1000);
}

TEST(Queue, BadRecordsAreRefusedAndOversizeRecordsDropped)
{
    Queue queue;
    queue.Initialize(100000, 100000, 0);
    unsigned char buffer[16] = {};
    EXPECT_FALSE(queue.Push(buffer, 0));
    {
        std::vector<unsigned char> huge(70000);
        vktest::CExpectAssert expect("data_length <= UINT16_MAX");
        EXPECT_FALSE(queue.Push(huge.data(), huge.size()));
    }
    {
        vktest::CExpectAssert expect("data != NULL");
        EXPECT_FALSE(queue.Push(nullptr, 3));
    }
    EXPECT_EQ(queue.Length(), 0u);

    ASSERT_TRUE(queue.Push("0123456789", 10));
    ASSERT_TRUE(queue.Push("xyz", 3));
    {
        vktest::CExpectAssert expect("data_length <= data_max_size");
        EXPECT_EQ(queue.Pop(buffer, 5, 0), 0u);
    }
    ASSERT_EQ(queue.Pop(buffer, sizeof(buffer), 0), 3u);
    EXPECT_EQ(Record(buffer, buffer + 3), Record({'x', 'y', 'z'}));

    Queue small;
    small.Initialize(10, 0);
    vktest::CExpectAssert expect("data_length <= _Max_Size");
    EXPECT_FALSE(small.Push("01234567890", 11));
}

TEST(Queue, PreconditionsOfUse)
{
    Queue queue;
    unsigned char buffer[4];
    {
        vktest::CExpectAssert expect("_Init == true", 3);
        EXPECT_FALSE(queue.PushByte(1));
        EXPECT_EQ(queue.Pop(buffer, 4, 0), 0u);
        EXPECT_EQ(queue.Length(), 0u);
    }
    {
        vktest::CExpectAssert expect("min_size <= max_size");
        queue.Initialize(20, 10, 0);
    }
    {
        vktest::CExpectAssert expect("_Init == false");
        queue.Initialize(10, 0);
    }
    vktest::CExpectAssert expect("_Options.bit.multi_threading || _Options.bit.flush_no_multi_threading");
    queue.Flush();
}

// The length bytes straddle the end of the array (low byte last, high byte first), then the
// data wraps; a random walk on a small fixed queue covers every other position.
TEST(Queue, RecordsAcrossTheEndOfTheArray)
{
    Queue queue;
    queue.Initialize(300, 0); // array of 301 positions, 0 .. 300
    unsigned char buffer[300];
    Record pattern(298);
    for (size_t i = 0; i < pattern.size(); ++i)
        pattern[i] = static_cast<unsigned char>(i * 3 + 1);
    ASSERT_TRUE(queue.Push(pattern.data(), 298)); // positions 0 .. 299
    ASSERT_EQ(queue.Pop(buffer, sizeof(buffer), 0), 298u);
    ASSERT_TRUE(queue.Push(pattern.data(), 260)); // low length byte at 300, high at 0
    EXPECT_EQ(queue.Length(), 260u);
    ASSERT_EQ(queue.Pop(buffer, sizeof(buffer), 0), 260u);
    EXPECT_EQ(Record(buffer, buffer + 260), Record(pattern.begin(), pattern.begin() + 260));
    ASSERT_TRUE(queue.Push(pattern.data(), 100)); // data from 263 on, wrapping after 300
    ASSERT_EQ(queue.Pop(buffer, sizeof(buffer), 0), 100u);
    EXPECT_EQ(Record(buffer, buffer + 100), Record(pattern.begin(), pattern.begin() + 100));

    Queue small;
    small.Initialize(23, 0);
    std::deque<Record> model;
    unsigned long used = 0;
    std::mt19937 random(99);
    for (unsigned long step = 0; step < 20000; ++step)
    {
        if (random() % 2)
        {
            const Record record = MakeRecord(step, 21);
            const bool fits = used + record.size() + 2 <= 23;
            ASSERT_EQ(small.Push(record.data(), record.size()), fits) << step;
            if (fits)
            {
                model.push_back(record);
                used += record.size() + 2;
            }
        }
        else
        {
            const unsigned long length = small.Pop(buffer, sizeof(buffer), 0);
            if (model.empty())
            {
                ASSERT_EQ(length, 0u);
                continue;
            }
            ASSERT_EQ(Record(buffer, buffer + length), model.front()) << step;
            used -= model.front().size() + 2;
            model.pop_front();
        }
    }
}

TEST(Queue, WaitsEndOnPushOrOnTheirDeadline)
{
    Queue queue;
    queue.Initialize(64, 64, 0);
    unsigned char buffer[64];

    auto start = Clock::now();
    EXPECT_EQ(queue.Length(100), 0u);
    EXPECT_GE(ElapsedMs(start), 95);

    // Wake-ups without records do not push back the deadline of the waiting pop.
    std::atomic<bool> stop{false};
    std::thread waker(
        [&]
        {
            for (int i = 0; i < 500 && !stop; ++i)
            {
                queue.SendNotify();
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        });
    start = Clock::now();
    EXPECT_EQ(queue.Pop(buffer, sizeof(buffer), 150), 0u);
    const long elapsed = ElapsedMs(start);
    stop = true;
    waker.join();
    EXPECT_GE(elapsed, 140);
    EXPECT_LT(elapsed, 900);

    // A pop without limit returns as soon as a record arrives.
    std::thread pusher(
        [&]
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(50)); // the popper waits meanwhile
            queue.Push("hello", 5);
        });
    start = Clock::now();
    EXPECT_EQ(queue.Pop(buffer, sizeof(buffer)), 5u);
    EXPECT_LT(ElapsedMs(start), 2500);
    pusher.join();
}

TEST(Queue, CallbackRunsOnThePushingThread)
{
    Queue queue;
    std::atomic<int> calls{0};
    std::thread::id caller;
    queue.Initialize(8, 64, 0,
                     [&]
                     {
                         ++calls;
                         caller = std::this_thread::get_id();
                     });
    std::thread pusher(
        [&]
        {
            queue.Push("abc", 3);
            queue.Push("defghijklm", 10); // adds a chunk
        });
    pusher.join();
    EXPECT_EQ(calls.load(), 2);
    EXPECT_NE(caller, std::this_thread::get_id());
    EXPECT_FALSE(queue.Push("", 0));
    EXPECT_EQ(calls.load(), 2);
}

// A producer and a consumer thread; the producer starts ahead so the queue grows by chunks,
// then both run together. Every record comes out whole and in order.
TEST(Queue, ProducerAndConsumerThreadsOnAGrowingQueue)
{
    for (unsigned int options : {0u, unsigned(FifoBase::OPTION_MULTI_THREADING)})
    {
        SCOPED_TRACE(options);
        Queue queue;
        std::atomic<unsigned long> wakeups{0};
        queue.Initialize(16, 999, options, [&] { ++wakeups; });
        const unsigned long total = 60000;
        const unsigned long head_start = 3000;
        std::atomic<bool> started{false};
        std::atomic<unsigned long> most_chunks{0};
        std::thread producer(
            [&]
            {
                for (unsigned long n = 0; n < total; ++n)
                {
                    const Record record = MakeRecord(n, 999);
                    ASSERT_TRUE(queue.Push(record.data(), record.size()));
                    if (n == head_start)
                    {
                        most_chunks = queue.ChunkCount();
                        started = true;
                    }
                }
            });
        const auto give_up = Clock::now() + std::chrono::seconds(10);
        while (!started && Clock::now() < give_up)
            std::this_thread::yield();
        unsigned char buffer[999];
        unsigned long n = 0;
        for (; n < total; ++n)
        {
            const unsigned long length = queue.Pop(buffer, sizeof(buffer), 5000);
            const Record record = MakeRecord(n, 999);
            if (length != record.size() || !std::equal(record.begin(), record.end(), buffer))
                break;
        }
        producer.join();
        EXPECT_EQ(n, total);
        EXPECT_GT(most_chunks.load(), 1u);
        EXPECT_EQ(wakeups.load(), total);
        EXPECT_EQ(queue.Length(), 0u);
    }
}

TEST(Queue, FixedQueueBetweenThreadsAndPingPong)
{
    Queue queue;
    queue.Initialize(64, 0);
    const unsigned long total = 50000;
    std::thread producer(
        [&]
        {
            for (unsigned long n = 0; n < total; ++n)
            {
                const Record record = MakeRecord(n, 20);
                const auto give_up = Clock::now() + std::chrono::seconds(10);
                while (!queue.Push(record.data(), record.size()) && Clock::now() < give_up)
                    std::this_thread::yield();
            }
        });
    unsigned char buffer[64];
    unsigned long n = 0;
    for (; n < total; ++n)
    {
        const Record record = MakeRecord(n, 20);
        if (queue.Pop(buffer, sizeof(buffer), 5000) != record.size() ||
            !std::equal(record.begin(), record.end(), buffer))
            break;
    }
    producer.join();
    EXPECT_EQ(n, total);

    // One record back and forth, each wait bounded: a lost wake-up shows as a failed pop.
    Queue there;
    Queue back;
    there.Initialize(8, 0);
    back.Initialize(8, 0);
    const int rounds = 20000;
    std::thread echo(
        [&]
        {
            unsigned char byte = 0;
            for (int i = 0; i < rounds; ++i)
                if (there.Pop(&byte, 1, 5000) != 1 || !back.PushByte(byte))
                    return;
        });
    int i = 0;
    for (; i < rounds; ++i)
    {
        unsigned char byte = static_cast<unsigned char>(i);
        if (!there.PushByte(byte) || !back.PopByte(&byte, 5000) || byte != static_cast<unsigned char>(i))
            break;
    }
    echo.join();
    EXPECT_EQ(i, rounds);
}

// With internal locks: three producers and two consumers on a growing queue; every record is
// taken exactly once and each producer's records reach each consumer in order.
TEST(Queue, LockedQueueServesSeveralProducersAndConsumers)
{
    Queue queue;
    queue.Initialize(32, 256, FifoBase::OPTION_MULTI_THREADING);
    const unsigned int producers = 3;
    const unsigned int per_producer = 20000;
    std::vector<std::thread> threads;
    for (unsigned int p = 0; p < producers; ++p)
        threads.emplace_back(
            [&, p]
            {
                for (unsigned int i = 0; i < per_producer; ++i)
                {
                    unsigned int record[1 + 8] = {p, i};
                    queue.Push(record, sizeof(unsigned int) * (2 + i % 7));
                }
            });
    std::vector<std::vector<unsigned int>> seen(2 * producers);
    for (unsigned int c = 0; c < 2; ++c)
        threads.emplace_back(
            [&, c]
            {
                unsigned int record[9];
                unsigned long length;
                while ((length = queue.Pop(record, sizeof(record), 500)) != 0)
                {
                    if (length == sizeof(unsigned int) * (2 + record[1] % 7))
                        seen[c * producers + record[0]].push_back(record[1]);
                }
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

// A transport keeps either buffer behind the common interface, and may own it that way.
TEST(Queue, BothBuffersServeThroughTheCommonInterface)
{
    std::vector<std::unique_ptr<FifoBase>> buffers;
    buffers.push_back(std::make_unique<FifoBuffer>());
    buffers.push_back(std::make_unique<Queue>());
    buffers[0]->Initialize(8192, FifoBase::OPTION_FLUSH_NO_MULTI_THREADING);
    buffers[1]->Initialize(2048, 8192, FifoBase::OPTION_FLUSH_NO_MULTI_THREADING);
    for (auto& buffer : buffers)
    {
        unsigned char out[3] = {};
        ASSERT_TRUE(buffer->PushData("abc", 3));
        EXPECT_EQ(buffer->Length(), 3u);
        EXPECT_TRUE(buffer->PopData(out, 3, 0));
        EXPECT_EQ(Record(out, out + 3), Record({'a', 'b', 'c'}));
        EXPECT_TRUE(buffer->PushByte(9));
        buffer->Flush();
        EXPECT_EQ(buffer->Length(100), 0u);
    }
}
