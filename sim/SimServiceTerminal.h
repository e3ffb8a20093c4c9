#pragma once

#include "sim/SimPty.h"
#include "sim/SimXmodemSender.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vksim
{
// The deployment values of the unlock exchange that the simulated device shares with the library.
struct SIM_UNLOCK_VALUES
{
    uint64_t base = 0;
    uint32_t modulus = 0;
    uint8_t mask = 0;
};

// A device's serial service terminal behind a pty pair: the library opens PortPath() as its
// serial port. The device echoes nothing; answers end with the prompt "\r\n> " and several carry
// their result after " -> ". It wakes on ESC (or on the answerback "PuTTY" ESC ESC to its
// enquiry), runs the device side of the unlock exchange with OpenSSL, and after "log export"
// sends its log over XMODEM-CRC with its own sender, or with an external program (sx).
class CSimServiceTerminal
{
public:
    enum class VERDICT
    {
        CHECK,  // "OK!" for the right answer, "ERROR!" otherwise
        LOCKED, // "LOCKED!"
        ERROR   // "ERROR!"
    };

    explicit CSimServiceTerminal(const SIM_UNLOCK_VALUES& values);
    ~CSimServiceTerminal();
    CSimServiceTerminal(const CSimServiceTerminal&) = delete;
    CSimServiceTerminal& operator=(const CSimServiceTerminal&) = delete;

    bool Ok() const { return _Ok; }
    const std::string& PortPath() const { return _Pty.SlavePath(); }

    // Sends an enquiry (0x05) as soon as the port's pending input has been flushed.
    void SetEnquiry(bool enquiry);
    void SetVerdict(VERDICT verdict);
    // The text the "info" command answers before the prompt.
    void SetInfoAnswer(const std::string& text);
    void SetAnswerUnlockKey(bool answer);
    void SetSilent(bool silent);
    void SetLog(const std::vector<uint8_t>& log);
    void SetXmodemFaults(const SIM_XMODEM_FAULTS& faults);
    // A program that sends one file over XMODEM on its standard input and output; empty: our own.
    void SetExternalSender(const std::string& program);
    // Bits per second of the simulated line (8N1); 0 leaves the pty as fast as it goes.
    void SetLineRate(unsigned baud);

    std::vector<std::string> Lines() const;
    std::string LastWakeBytes() const;
    bool ClockSet() const;
    int64_t ClockValue() const;
    int Transfers() const;
    SIM_XMODEM_RESULT LastTransfer() const;
    bool WaitForTransfers(int count, int timeout_ms) const;

private:
    class Line;
    void Run();
    bool ReadChunk(std::vector<uint8_t>& data, int timeout_ms);
    bool WriteAll(const uint8_t* data, size_t size);
    void Reply(const std::string& text);
    void Process(uint8_t byte);
    void Dispatch(const std::string& line);
    std::string DeviceAnswer(const std::string& client_key);
    bool VerifyAnswer(const std::string& answer);
    void Transfer();
    SIM_XMODEM_RESULT TransferExternal(const std::string& program, const std::vector<uint8_t>& log);
    void CloseMaster();

    // The master side belongs to the terminal's thread once it runs.
    CSimPty _Pty;
    int _Master = -1;
    bool _Ok = false;
    SIM_UNLOCK_VALUES _Values;
    std::atomic<bool> _Stop{false};
    std::thread _Thread;

    mutable std::mutex _Mutex;
    mutable std::condition_variable _Changed;
    bool _Enquiry = false;
    VERDICT _Verdict = VERDICT::CHECK;
    std::string _Info = "a;APP;BUILD;x;VER;UID\r\n";
    bool _Answer_Unlock_Key = true;
    bool _Silent = false;
    std::vector<uint8_t> _Log;
    SIM_XMODEM_FAULTS _Faults;
    std::string _External;
    unsigned _Baud = 0;
    std::vector<std::string> _Lines;
    std::string _Wake;
    bool _Clock_Set = false;
    int64_t _Clock = 0;
    int _Transfers = 0;
    SIM_XMODEM_RESULT _Last_Transfer;

    // Owned by the terminal's thread.
    std::string _Buffer;
    bool _After_Escape = false;
    bool _Unlocked = false;
    std::vector<uint8_t> _Shared_Key; // 16 bytes
    std::vector<uint8_t> _Challenge;  // 16 bytes
    std::vector<uint8_t> _Pending;    // bytes read from the line but not used yet
    std::chrono::steady_clock::time_point _Line_Free;
};
}
