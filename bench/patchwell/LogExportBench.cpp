// The log export's throughput through the library's public interface, against a simulated
// device whose line runs at the terminal's 19200 baud (8N1: 1920 bytes per second at most).
#include "patchwell/Updater.h"
#include "sim/SimServiceTerminal.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>
#include <unistd.h>

namespace
{
constexpr unsigned BAUD = 19200;
constexpr double LINE_LIMIT = BAUD / 10.0; // bytes per second

struct Clock
{
    std::mutex mutex;
    std::condition_variable changed;
    std::chrono::steady_clock::time_point started, done;
    bool saved = false;
    int saved_value = 0;
};
Clock gClock;

void OnPhase(patchwell::EnumDownloadLogPhase phase, int value)
{
    std::lock_guard<std::mutex> lock(gClock.mutex);
    const auto now = std::chrono::steady_clock::now();
    if (phase == patchwell::LOG_PHASE_STARTED)
        gClock.started = now;
    if (phase == patchwell::LOG_PHASE_DONE)
        gClock.done = now;
    if (phase == patchwell::LOG_PHASE_SAVED)
    {
        gClock.saved = true;
        gClock.saved_value = value;
        gClock.changed.notify_all();
    }
}

void BM_LogExportAt19200(benchmark::State& state)
{
    const size_t bytes = static_cast<size_t>(state.range(0));
    vksim::SIM_UNLOCK_VALUES values;
    values.base = 0x1234567890ABCDEFull;
    values.modulus = 4294967291u;
    values.mask = 0x5A;
    patchwell::UpdaterSettings settings;
    settings.unlockBase = std::to_string(values.base);
    settings.unlockModulus = std::to_string(values.modulus);
    settings.unlockMask = std::to_string(values.mask);
    patchwell::Updater::ApplySettings(settings);
    char folder[] = "/tmp/vk-bench-patchwell-XXXXXX";
    if (::mkdtemp(folder) == nullptr)
    {
        state.SkipWithError("no temporary folder");
        return;
    }
    patchwell::Updater::StartDebugFile(folder);
    const std::string file = std::string(folder) + "/log.txt";
    std::vector<uint8_t> log(bytes);
    for (size_t i = 0; i < bytes; ++i)
        log[i] = static_cast<uint8_t>(i * 31 + 7);

    double transfer_seconds = 0;
    double whole_seconds = 0;
    for (auto _ : state)
    {
        vksim::CSimServiceTerminal device(values);
        device.SetLog(log);
        device.SetLineRate(BAUD);
        patchwell::Updater updater;
        {
            std::lock_guard<std::mutex> lock(gClock.mutex);
            gClock.saved = false;
        }
        const auto begin = std::chrono::steady_clock::now();
        updater.DownloadLog(file, device.PortPath(), &OnPhase, -1);
        std::unique_lock<std::mutex> lock(gClock.mutex);
        if (!gClock.changed.wait_for(lock, std::chrono::minutes(5), [] { return gClock.saved; }) ||
            gClock.saved_value != 1)
        {
            state.SkipWithError("log export failed");
            break;
        }
        const auto end = std::chrono::steady_clock::now();
        whole_seconds += std::chrono::duration<double>(end - begin).count();
        transfer_seconds += std::chrono::duration<double>(gClock.done - gClock.started).count();
        lock.unlock();
        updater.DownloadLogEnd();
    }
    patchwell::Updater::StopDebugFile();
    ::unlink(file.c_str());
    ::unlink((std::string(folder) + "/LibPatchwellDebug.txt").c_str());
    ::rmdir(folder);
    const double received = static_cast<double>(bytes) * static_cast<double>(state.iterations());
    if (transfer_seconds > 0 && whole_seconds > 0)
    {
        state.counters["transfer_Bps"] = received / transfer_seconds;
        state.counters["transfer_pct_of_line"] = 100.0 * received / transfer_seconds / LINE_LIMIT;
        state.counters["whole_Bps"] = received / whole_seconds;
        state.counters["whole_pct_of_line"] = 100.0 * received / whole_seconds / LINE_LIMIT;
    }
}
BENCHMARK(BM_LogExportAt19200)->Arg(16 * 1024)->Arg(64 * 1024)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
}

BENCHMARK_MAIN();
