// Throughput of the record queue and the byte FIFO between two threads, side by side with
// boost::lockfree::spsc_queue carrying the same records. One producer thread pushes records
// of a fixed size into a buffer of 8192 bytes; the benchmark thread pops them. Each side
// retries a refused push or an empty poll after a yield; Queue and FifoBuffer pops block in
// their wake-up wait (their design), the lock-free queue has no wait and is polled.
#include "bench/support/BenchReporters.h"
#include "utility/FifoBuffer.h"
#include "utility/Queue.h"

#include <benchmark/benchmark.h>
#include <boost/lockfree/spsc_queue.hpp>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

namespace
{
constexpr unsigned long BUFFER_BYTES = 8192;
constexpr long RECORDS_PER_ITERATION = 100000;

void FillRecord(unsigned char* record, size_t size, long n)
{
    std::memset(record, static_cast<int>(n & 0xFF), size);
}

template <typename PushFunction, typename PopFunction>
void RunPair(benchmark::State& state, size_t record_size, PushFunction push, PopFunction pop)
{
    std::vector<unsigned char> in(record_size);
    std::vector<unsigned char> out(record_size);
    for (auto _ : state)
    {
        std::thread producer(
            [&]
            {
                std::vector<unsigned char> record(record_size);
                for (long n = 0; n < RECORDS_PER_ITERATION; ++n)
                {
                    FillRecord(record.data(), record_size, n);
                    while (!push(record.data()))
                        std::this_thread::yield();
                }
            });
        long checksum = 0;
        for (long n = 0; n < RECORDS_PER_ITERATION; ++n)
        {
            while (!pop(out.data()))
                std::this_thread::yield();
            checksum += out[0];
        }
        producer.join();
        benchmark::DoNotOptimize(checksum);
    }
    state.SetItemsProcessed(state.iterations() * RECORDS_PER_ITERATION);
    state.SetBytesProcessed(state.iterations() * RECORDS_PER_ITERATION * static_cast<long>(record_size));
}

void BM_Queue(benchmark::State& state)
{
    const size_t size = static_cast<size_t>(state.range(0));
    Queue queue;
    queue.Initialize(BUFFER_BYTES, 0);
    RunPair(
        state, size, [&](const unsigned char* record) { return queue.Push(record, size); },
        [&](unsigned char* record) { return queue.Pop(record, size, 1000) == size; });
}

// As the TCP client's message-mode queue: starts at 2048 bytes, may grow.
void BM_QueueGrowing(benchmark::State& state)
{
    const size_t size = static_cast<size_t>(state.range(0));
    Queue queue;
    queue.Initialize(2048, BUFFER_BYTES, 0);
    RunPair(
        state, size, [&](const unsigned char* record) { return queue.Push(record, size); },
        [&](unsigned char* record) { return queue.Pop(record, size, 1000) == size; });
}

void BM_QueueLocked(benchmark::State& state)
{
    const size_t size = static_cast<size_t>(state.range(0));
    Queue queue;
    queue.Initialize(BUFFER_BYTES, FifoBase::OPTION_MULTI_THREADING);
    RunPair(
        state, size, [&](const unsigned char* record) { return queue.Push(record, size); },
        [&](unsigned char* record) { return queue.Pop(record, size, 1000) == size; });
}

void BM_FifoBuffer(benchmark::State& state)
{
    const size_t size = static_cast<size_t>(state.range(0));
    FifoBuffer fifo;
    fifo.Initialize(BUFFER_BYTES, 0);
    RunPair(
        state, size, [&](const unsigned char* record) { return fifo.PushData(record, size); },
        [&](unsigned char* record) { return fifo.PopData(record, size, 1000); });
}

// The same records as elements of a lock-free ring of equal byte size.
template <size_t SIZE>
void BM_SpscRecords(benchmark::State& state)
{
    using Record = std::array<unsigned char, SIZE>;
    auto queue = std::make_unique<boost::lockfree::spsc_queue<Record>>(BUFFER_BYTES / SIZE);
    RunPair(
        state, SIZE,
        [&](const unsigned char* record)
        {
            Record r;
            std::memcpy(r.data(), record, SIZE);
            return queue->push(r);
        },
        [&](unsigned char* record)
        {
            Record r;
            if (!queue->pop(r))
                return false;
            std::memcpy(record, r.data(), SIZE);
            return true;
        });
}

// The same records as whole blocks of a lock-free byte ring, as FifoBuffer carries them.
void BM_SpscBytes(benchmark::State& state)
{
    const size_t size = static_cast<size_t>(state.range(0));
    auto queue = std::make_unique<boost::lockfree::spsc_queue<unsigned char>>(BUFFER_BYTES);
    RunPair(
        state, size,
        [&](const unsigned char* record)
        {
            if (queue->write_available() < size)
                return false;
            queue->push(record, size);
            return true;
        },
        [&](unsigned char* record)
        {
            if (queue->read_available() < size)
                return false;
            queue->pop(record, size);
            return true;
        });
}

// One thread pushes and pops in turn: the fixed cost of a push and a pop, without the
// scheduling effects of two threads.
template <typename PushFunction, typename PopFunction>
void RunAlone(benchmark::State& state, size_t record_size, PushFunction push, PopFunction pop)
{
    std::vector<unsigned char> in(record_size, 0x5A);
    std::vector<unsigned char> out(record_size);
    for (auto _ : state)
    {
        for (int i = 0; i < 16; ++i)
            push(in.data());
        for (int i = 0; i < 16; ++i)
            pop(out.data());
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * 16);
}

void BM_QueueAlone(benchmark::State& state)
{
    Queue queue;
    queue.Initialize(BUFFER_BYTES, 0);
    RunAlone(
        state, 64, [&](const unsigned char* record) { return queue.Push(record, 64); },
        [&](unsigned char* record) { return queue.Pop(record, 64, 0) == 64; });
}

void BM_FifoBufferAlone(benchmark::State& state)
{
    FifoBuffer fifo;
    fifo.Initialize(BUFFER_BYTES, 0);
    RunAlone(
        state, 64, [&](const unsigned char* record) { return fifo.PushData(record, 64); },
        [&](unsigned char* record) { return fifo.PopData(record, 64, 0); });
}

void BM_SpscRecordsAlone(benchmark::State& state)
{
    using Record = std::array<unsigned char, 64>;
    auto queue = std::make_unique<boost::lockfree::spsc_queue<Record>>(BUFFER_BYTES / 64);
    RunAlone(
        state, 64,
        [&](const unsigned char* record)
        {
            Record r;
            std::memcpy(r.data(), record, 64);
            return queue->push(r);
        },
        [&](unsigned char* record)
        {
            Record r;
            if (!queue->pop(r))
                return false;
            std::memcpy(record, r.data(), 64);
            return true;
        });
}
}

// Other work on the machine only ever slows a run down: the fastest of several repetitions
// (--benchmark_repetitions), the "_best" row of the reporter, is the figure to compare.
#define RECORD_SIZES Arg(16)->Arg(64)->Arg(256)->UseRealTime()->Unit(benchmark::kMillisecond)
BENCHMARK(BM_Queue)->RECORD_SIZES;
BENCHMARK(BM_QueueGrowing)->RECORD_SIZES;
BENCHMARK(BM_QueueLocked)->RECORD_SIZES;
#define ONE_SIZE(size) Arg(size)->UseRealTime()->Unit(benchmark::kMillisecond)
BENCHMARK_TEMPLATE(BM_SpscRecords, 16)->ONE_SIZE(16);
BENCHMARK_TEMPLATE(BM_SpscRecords, 64)->ONE_SIZE(64);
BENCHMARK_TEMPLATE(BM_SpscRecords, 256)->ONE_SIZE(256);
BENCHMARK(BM_FifoBuffer)->RECORD_SIZES;
BENCHMARK(BM_SpscBytes)->RECORD_SIZES;

BENCHMARK(BM_QueueAlone);
BENCHMARK(BM_FifoBufferAlone);
BENCHMARK(BM_SpscRecordsAlone);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    vkbench::CBestRepetitionReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
