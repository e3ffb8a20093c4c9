// Log lines per second to a rotating file: QsLogging against spdlog's asynchronous logger,
// with the same line content, file size limit and number of old files.
//   EndToEnd: N lines logged, then waited for until all are in the file;
//   Caller:   only the time the logging thread spends in the log calls.
// spdlog runs four ways: flushing each line like QsLogging (the same durability, "Flush") or
// with its default of no flush per line ("NoFlush"); with a queue that holds a whole round, so
// that a log call never waits, like QsLogging's hand-over ("NeverWaits": the like-for-like
// comparison), or with its usual bounded queue of 8,192 lines, on which a call blocks while the
// queue is full ("Blocking").
#include "QsLogging/QsLog.h"

#include <QString>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <spdlog/async.h>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/spdlog.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>

namespace
{
constexpr int LINES_PER_ROUND = 20000;
constexpr std::size_t MAX_FILE_SIZE = 10000000;
constexpr int OLD_FILES = 10;

QTemporaryDir& Folder()
{
    static QTemporaryDir folder;
    return folder;
}

void SetUpQsLogging()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    using namespace QsLogging;
    Logger::instance().setLoggingLevel(LevelInfo);
    Logger::instance().addDestination(DestinationFactory::MakeFileDestination(
        Folder().filePath("qslog.txt"), LogRotationOn, MaxSizeBytes(MAX_FILE_SIZE), MaxOldLogCount(OLD_FILES)));
    // Warm-up: the writer thread, Qt's time-zone data and the file exist before timing starts.
    for (int i = 0; i < 1000; ++i)
        QLOG_INFO() << "warm-up" << i;
    Logger::instance().waitForWritten();
}

// A rotating file whose written lines can be awaited.
class CCountingFileSink : public spdlog::sinks::base_sink<std::mutex>
{
public:
    CCountingFileSink(const std::string& path, bool flush_each_line)
        : _File(path, MAX_FILE_SIZE, OLD_FILES), _Flush_Each_Line(flush_each_line)
    {
        _File.set_pattern("%L %d-%m-%Y %H:%M:%S.%e : [LoggingBench] %v");
    }
    void WaitFor(long long lines)
    {
        std::unique_lock<std::mutex> lock(_Count_Mutex);
        _Written.wait_for(lock, std::chrono::seconds(60), [&] { return _Count >= lines; });
    }

protected:
    void sink_it_(const spdlog::details::log_msg& msg) override
    {
        _File.log(msg);
        if (_Flush_Each_Line)
            _File.flush();
        std::lock_guard<std::mutex> lock(_Count_Mutex);
        ++_Count;
        _Written.notify_all();
    }
    void flush_() override { _File.flush(); }

private:
    spdlog::sinks::rotating_file_sink_st _File;
    const bool _Flush_Each_Line;
    std::mutex _Count_Mutex;
    std::condition_variable _Written;
    long long _Count = 0;
};

struct CSpdlog
{
    std::shared_ptr<spdlog::details::thread_pool> pool;
    std::shared_ptr<CCountingFileSink> sink;
    std::shared_ptr<spdlog::async_logger> logger;
    long long logged = 0;
};

constexpr std::size_t BOUNDED_QUEUE = 8192;
constexpr std::size_t ROUND_QUEUE = 2 * LINES_PER_ROUND; // a round and the rest of the previous one

CSpdlog MakeSpdlog(const char* name, bool flush_each_line, std::size_t queue_lines)
{
    CSpdlog made;
    made.pool = std::make_shared<spdlog::details::thread_pool>(queue_lines, 1);
    made.sink = std::make_shared<CCountingFileSink>(Folder().filePath(name).toStdString(), flush_each_line);
    made.logger =
        std::make_shared<spdlog::async_logger>(name, made.sink, made.pool, spdlog::async_overflow_policy::block);
    for (int i = 0; i < 1000; ++i)
        made.logger->info("warm-up {}", i);
    made.logged = 1000;
    made.sink->WaitFor(made.logged);
    return made;
}

enum SPDLOG_VARIANT
{
    FLUSH_NEVER_WAITS,
    FLUSH_BLOCKING,
    NO_FLUSH_NEVER_WAITS,
    NO_FLUSH_BLOCKING
};

CSpdlog& Spdlog(SPDLOG_VARIANT variant)
{
    static CSpdlog flush_never_waits = MakeSpdlog("spdlog_flush_round.txt", true, ROUND_QUEUE);
    static CSpdlog flush_blocking = MakeSpdlog("spdlog_flush_bounded.txt", true, BOUNDED_QUEUE);
    static CSpdlog no_flush_never_waits = MakeSpdlog("spdlog_noflush_round.txt", false, ROUND_QUEUE);
    static CSpdlog no_flush_blocking = MakeSpdlog("spdlog_noflush_bounded.txt", false, BOUNDED_QUEUE);
    switch (variant)
    {
    case FLUSH_NEVER_WAITS: return flush_never_waits;
    case FLUSH_BLOCKING: return flush_blocking;
    case NO_FLUSH_NEVER_WAITS: return no_flush_never_waits;
    default: return no_flush_blocking;
    }
}

const QString DEVICE_NAME = QStringLiteral("Speaker 12");

void LogQs(int i)
{
    QLOG_INFO() << "frame" << i << "from device" << DEVICE_NAME << "gain" << -3.5;
}

void LogSpd(CSpdlog& s, int i)
{
    s.logger->info("frame {} from device \"{}\" gain {} ", i, "Speaker 12", -3.5);
}

void BM_QsLogging_EndToEnd(benchmark::State& state)
{
    SetUpQsLogging();
    for (auto _ : state)
    {
        for (int i = 0; i < LINES_PER_ROUND; ++i)
            LogQs(i);
        QsLogging::Logger::instance().waitForWritten();
    }
    state.SetItemsProcessed(state.iterations() * LINES_PER_ROUND);
}

void BM_Spdlog_Async_EndToEnd(benchmark::State& state, SPDLOG_VARIANT variant)
{
    CSpdlog& s = Spdlog(variant);
    for (auto _ : state)
    {
        for (int i = 0; i < LINES_PER_ROUND; ++i)
            LogSpd(s, i);
        s.logged += LINES_PER_ROUND;
        s.sink->WaitFor(s.logged);
        s.sink->flush();
    }
    state.SetItemsProcessed(state.iterations() * LINES_PER_ROUND);
}

void BM_QsLogging_Caller(benchmark::State& state)
{
    SetUpQsLogging();
    for (auto _ : state)
    {
        for (int i = 0; i < LINES_PER_ROUND; ++i)
            LogQs(i);
        state.PauseTiming();
        QsLogging::Logger::instance().waitForWritten();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * LINES_PER_ROUND);
}

void BM_Spdlog_Async_Caller(benchmark::State& state, SPDLOG_VARIANT variant)
{
    CSpdlog& s = Spdlog(variant);
    for (auto _ : state)
    {
        for (int i = 0; i < LINES_PER_ROUND; ++i)
            LogSpd(s, i);
        state.PauseTiming();
        s.logged += LINES_PER_ROUND;
        s.sink->WaitFor(s.logged);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * LINES_PER_ROUND);
}

#define SPDLOG_VARIANTS(bench)                                                                                         \
    BENCHMARK_CAPTURE(bench, Flush_NeverWaits, FLUSH_NEVER_WAITS)->Unit(benchmark::kMillisecond)->UseRealTime();       \
    BENCHMARK_CAPTURE(bench, Flush_Blocking, FLUSH_BLOCKING)->Unit(benchmark::kMillisecond)->UseRealTime();            \
    BENCHMARK_CAPTURE(bench, NoFlush_NeverWaits, NO_FLUSH_NEVER_WAITS)->Unit(benchmark::kMillisecond)->UseRealTime();  \
    BENCHMARK_CAPTURE(bench, NoFlush_Blocking, NO_FLUSH_BLOCKING)->Unit(benchmark::kMillisecond)->UseRealTime()

BENCHMARK(BM_QsLogging_EndToEnd)->Unit(benchmark::kMillisecond)->UseRealTime();
SPDLOG_VARIANTS(BM_Spdlog_Async_EndToEnd);
BENCHMARK(BM_QsLogging_Caller)->Unit(benchmark::kMillisecond)->UseRealTime();
SPDLOG_VARIANTS(BM_Spdlog_Async_Caller);

// Prints the usual table, then each QsLogging rate as a share of spdlog's (median of the
// repetitions when asked for several).
class CRatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
        {
            const auto it = run.counters.find("items_per_second");
            // With repetitions the median wins: it comes after the single runs.
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (it != run.counters.end() && (run.run_type == Run::RT_Iteration || median))
                _Rates[run.run_name.str()] = it->second.value;
        }
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        // The first variant is the like-for-like one: every line flushed, no call ever waits.
        for (const char* kind : {"EndToEnd", "Caller"})
            for (const char* variant : {"Flush_NeverWaits", "Flush_Blocking", "NoFlush_NeverWaits", "NoFlush_Blocking"})
            {
                const double qs = Rate(std::string("BM_QsLogging_") + kind);
                const double spd = Rate(std::string("BM_Spdlog_Async_") + kind + "/" + variant + "/");
                if (qs > 0 && spd > 0)
                    std::printf("%-8s QsLogging %7.0f lines/s, spdlog async (%-18s) %7.0f lines/s, ratio %.2f\n", kind,
                                qs, variant, spd, qs / spd);
            }
    }

private:
    double Rate(const std::string& prefix) const
    {
        for (const auto& entry : _Rates)
            if (entry.first.rfind(prefix, 0) == 0)
                return entry.second;
        return 0;
    }
    std::map<std::string, double> _Rates;
};
}

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    CRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    spdlog::shutdown();
    return 0;
}
