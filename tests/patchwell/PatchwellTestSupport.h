#pragma once

#include "patchwell/Updater.h"
#include "sim/SimServiceTerminal.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace pwtest
{
constexpr uint16_t MAKER_VID = 0x1a2b;
constexpr uint16_t BOOT_PID = 0x7f01;
constexpr int WAIT_MS = 30000;

// Where the test process's library traces go (set by its environment).
inline std::string& QuietTraceFolder()
{
    static std::string folder;
    return folder;
}

// The unlock values the simulated device shares with the library in these tests.
inline vksim::SIM_UNLOCK_VALUES UnlockValues()
{
    vksim::SIM_UNLOCK_VALUES values;
    values.base = 0x1234567890ABCDEFull;
    values.modulus = 4294967291u; // the largest prime below 2^32
    values.mask = 0x5A;
    return values;
}

inline patchwell::UpdaterSettings Settings()
{
    patchwell::UpdaterSettings settings;
    settings.usbVendorId = "1a2b";
    settings.unlockBase = std::to_string(UnlockValues().base);
    settings.unlockModulus = std::to_string(UnlockValues().modulus);
    settings.unlockMask = "0x5a";
    return settings;
}

// The phases a callback reported, in order; the library's callbacks carry no user data, so the
// tests' callbacks reach their recorder through one instance per phase kind.
template <typename Phase>
class PhaseRecorder
{
public:
    static PhaseRecorder& Get()
    {
        static PhaseRecorder recorder;
        return recorder;
    }
    static void Callback(Phase phase, int value) { Get().Add(phase, value); }

    void Clear()
    {
        std::lock_guard<std::mutex> lock(_Mutex);
        _Phases.clear();
    }
    void Add(Phase phase, int value)
    {
        std::lock_guard<std::mutex> lock(_Mutex);
        _Phases.emplace_back(phase, value);
        _Changed.notify_all();
    }
    std::vector<std::pair<Phase, int>> Phases() const
    {
        std::lock_guard<std::mutex> lock(_Mutex);
        return _Phases;
    }
    // Waits until a phase satisfies done; false after timeout_ms.
    bool WaitFor(const std::function<bool(Phase, int)>& done, int timeout_ms = WAIT_MS) const
    {
        std::unique_lock<std::mutex> lock(_Mutex);
        return _Changed.wait_for(lock, std::chrono::milliseconds(timeout_ms),
                                 [&]
                                 {
                                     for (const auto& p : _Phases)
                                     {
                                         if (done(p.first, p.second))
                                             return true;
                                     }
                                     return false;
                                 });
    }

private:
    mutable std::mutex _Mutex;
    mutable std::condition_variable _Changed;
    std::vector<std::pair<Phase, int>> _Phases;
};

typedef PhaseRecorder<patchwell::EnumProgrammingPhase> ProgramPhases;
typedef PhaseRecorder<patchwell::EnumDownloadLogPhase> LogPhases;

inline bool ProgramEnded(patchwell::EnumProgrammingPhase phase, int)
{
    return phase == patchwell::PROG_PHASE_DONE || phase == patchwell::PROG_PHASE_ERROR ||
           phase == patchwell::PROG_PHASE_TIMEOUT || phase == patchwell::PROG_PHASE_FILE_ERROR;
}

// Waits, bounded, until condition holds.
inline bool WaitUntil(const std::function<bool()>& condition, int timeout_ms = WAIT_MS)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

inline std::string ReadAll(const std::string& path)
{
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return std::string();
    std::string text;
    char buffer[4096];
    size_t count = 0;
    while ((count = std::fread(buffer, 1, sizeof(buffer), file)) > 0)
        text.append(buffer, count);
    std::fclose(file);
    return text;
}

// A log of count bytes that shows where each byte came from.
inline std::vector<uint8_t> LogBytes(size_t count)
{
    std::vector<uint8_t> log(count);
    for (size_t i = 0; i < count; ++i)
        log[i] = static_cast<uint8_t>((i * 7 + i / 128) & 0xFF);
    return log;
}

// What the receiver writes for a log: every packet whole, the last one padded.
inline std::string Padded(const std::vector<uint8_t>& log, char pad = 0x1A)
{
    std::string text(log.begin(), log.end());
    if (text.size() % 128 != 0)
        text.append(128 - text.size() % 128, pad);
    return text;
}
}
