#include "sim/SimServiceTerminal.h"

#include <openssl/bn.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

extern char** environ;

namespace vksim
{
namespace
{
constexpr uint8_t ESC = 0x1B;
constexpr uint8_t ENQ = 0x05;
const char PROMPT[] = "\r\n> ";
constexpr size_t MAX_LINE = 4096;

int Hex(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Whole hexadecimal text into bytes; false on any other character or an odd length.
bool ParseHex(const std::string& text, std::vector<uint8_t>& bytes)
{
    if (text.size() % 2 != 0)
        return false;
    bytes.clear();
    for (size_t i = 0; i < text.size(); i += 2)
    {
        const int high = Hex(text[i]);
        const int low = Hex(text[i + 1]);
        if (high < 0 || low < 0)
            return false;
        bytes.push_back(static_cast<uint8_t>(high * 16 + low));
    }
    return true;
}

uint32_t PowMod(uint64_t base, uint32_t exponent, uint32_t modulus)
{
    std::unique_ptr<BN_CTX, decltype(&BN_CTX_free)> context(BN_CTX_new(), &BN_CTX_free);
    std::unique_ptr<BIGNUM, decltype(&BN_free)> b(BN_new(), &BN_free), e(BN_new(), &BN_free), m(BN_new(), &BN_free),
        r(BN_new(), &BN_free);
    BN_set_word(b.get(), base);
    BN_set_word(e.get(), exponent);
    BN_set_word(m.get(), modulus);
    BN_mod_exp(r.get(), b.get(), e.get(), m.get(), context.get());
    return static_cast<uint32_t>(BN_get_word(r.get()));
}

std::vector<uint8_t> Aes(const std::vector<uint8_t>& key, const std::vector<uint8_t>& block, bool encrypt)
{
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    std::vector<uint8_t> out(block.size() + 16);
    int written = 0;
    int tail = 0;
    EVP_CipherInit_ex(context.get(), EVP_aes_128_ecb(), nullptr, key.data(), nullptr, encrypt ? 1 : 0);
    EVP_CIPHER_CTX_set_padding(context.get(), 0);
    EVP_CipherUpdate(context.get(), out.data(), &written, block.data(), static_cast<int>(block.size()));
    EVP_CipherFinal_ex(context.get(), out.data() + written, &tail);
    out.resize(static_cast<size_t>(written + tail));
    return out;
}

uint32_t RandomWord()
{
    uint32_t value = 0;
    RAND_bytes(reinterpret_cast<unsigned char*>(&value), sizeof(value));
    return value;
}
}

// The device's end of the line for the XMODEM sender, paced when the line has a rate.
class CSimServiceTerminal::Line : public ISimLine
{
public:
    explicit Line(CSimServiceTerminal& terminal) : _Terminal(terminal) {}

    bool ReadByte(uint8_t& byte, int timeout_ms) override
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
        while (_Terminal._Pending.empty())
        {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
            if (left.count() <= 0 || _Terminal._Stop.load() || _Terminal._Master < 0)
                return false;
            std::vector<uint8_t> chunk;
            if (!_Terminal.ReadChunk(chunk, static_cast<int>(std::min<long>(left.count(), 20))))
                return false;
            _Terminal._Pending.insert(_Terminal._Pending.end(), chunk.begin(), chunk.end());
        }
        byte = _Terminal._Pending.front();
        _Terminal._Pending.erase(_Terminal._Pending.begin());
        return true;
    }

    bool Write(const uint8_t* data, size_t size) override { return _Terminal.WriteAll(data, size); }

private:
    CSimServiceTerminal& _Terminal;
};

CSimServiceTerminal::CSimServiceTerminal(const SIM_UNLOCK_VALUES& values) : _Values(values)
{
    _Master = _Pty.MasterFd();
    _Ok = _Pty.Ok();
    if (!_Ok)
        return;
    // Packet mode tells the device when the other side flushes its input.
    int on = 1;
    ::ioctl(_Master, TIOCPKT, &on);
    _Line_Free = std::chrono::steady_clock::now();
    _Thread = std::thread([this] { Run(); });
}

CSimServiceTerminal::~CSimServiceTerminal()
{
    _Stop = true;
    if (_Thread.joinable())
        _Thread.join();
}

void CSimServiceTerminal::CloseMaster()
{
    _Pty.Hangup();
    _Master = -1;
}

#define VK_SIM_SETTER(Name, Type, Member)                                                                              \
    void CSimServiceTerminal::Name(Type value)                                                                         \
    {                                                                                                                  \
        std::lock_guard<std::mutex> lock(_Mutex);                                                                      \
        Member = value;                                                                                                \
    }
VK_SIM_SETTER(SetEnquiry, bool, _Enquiry)
VK_SIM_SETTER(SetVerdict, VERDICT, _Verdict)
VK_SIM_SETTER(SetInfoAnswer, const std::string&, _Info)
VK_SIM_SETTER(SetAnswerUnlockKey, bool, _Answer_Unlock_Key)
VK_SIM_SETTER(SetSilent, bool, _Silent)
VK_SIM_SETTER(SetLog, const std::vector<uint8_t>&, _Log)
VK_SIM_SETTER(SetXmodemFaults, const SIM_XMODEM_FAULTS&, _Faults)
VK_SIM_SETTER(SetExternalSender, const std::string&, _External)
VK_SIM_SETTER(SetLineRate, unsigned, _Baud)
#undef VK_SIM_SETTER

std::vector<std::string> CSimServiceTerminal::Lines() const
{
    std::lock_guard<std::mutex> lock(_Mutex);
    return _Lines;
}

std::string CSimServiceTerminal::LastWakeBytes() const
{
    std::lock_guard<std::mutex> lock(_Mutex);
    return _Wake;
}

bool CSimServiceTerminal::ClockSet() const
{
    std::lock_guard<std::mutex> lock(_Mutex);
    return _Clock_Set;
}

int64_t CSimServiceTerminal::ClockValue() const
{
    std::lock_guard<std::mutex> lock(_Mutex);
    return _Clock;
}

int CSimServiceTerminal::Transfers() const
{
    std::lock_guard<std::mutex> lock(_Mutex);
    return _Transfers;
}

SIM_XMODEM_RESULT CSimServiceTerminal::LastTransfer() const
{
    std::lock_guard<std::mutex> lock(_Mutex);
    return _Last_Transfer;
}

bool CSimServiceTerminal::WaitForTransfers(int count, int timeout_ms) const
{
    std::unique_lock<std::mutex> lock(_Mutex);
    return _Changed.wait_for(lock, std::chrono::milliseconds(timeout_ms), [&] { return _Transfers >= count; });
}

bool CSimServiceTerminal::ReadChunk(std::vector<uint8_t>& data, int timeout_ms)
{
    data.clear();
    if (_Master < 0)
        return false;
    pollfd descriptor{_Master, POLLIN, 0};
    const int ready = ::poll(&descriptor, 1, timeout_ms);
    if (ready <= 0)
        return ready == 0;
    uint8_t buffer[1024];
    const ssize_t count = ::read(_Master, buffer, sizeof(buffer));
    if (count <= 0)
        return count < 0 && (errno == EAGAIN || errno == EINTR);
    if (buffer[0] != TIOCPKT_DATA)
    {
        if ((buffer[0] & TIOCPKT_FLUSHREAD) != 0)
        {
            bool enquiry = false;
            {
                std::lock_guard<std::mutex> lock(_Mutex);
                enquiry = _Enquiry;
            }
            if (enquiry)
            {
                const uint8_t hello[] = {ENQ, ENQ, ENQ, '\r', '\n', '>', ' '};
                WriteAll(hello, sizeof(hello));
            }
        }
        return true;
    }
    data.assign(buffer + 1, buffer + count);
    unsigned baud = 0;
    {
        std::lock_guard<std::mutex> lock(_Mutex);
        baud = _Baud;
    }
    if (baud > 0)
    {
        // The bytes took their time on the line.
        std::this_thread::sleep_for(std::chrono::microseconds(10000000ull * data.size() / baud));
    }
    return true;
}

bool CSimServiceTerminal::WriteAll(const uint8_t* data, size_t size)
{
    unsigned baud = 0;
    {
        std::lock_guard<std::mutex> lock(_Mutex);
        baud = _Baud;
    }
    // The transmitter sends what it is given back to back, each byte ten bit times long: a late
    // wake-up of this thread delays the bytes' arrival, not the line's own clock.
    const auto now = std::chrono::steady_clock::now();
    if (_Line_Free < now)
        _Line_Free = now;
    size_t done = 0;
    while (done < size)
    {
        // Unpaced, everything at once; paced, eight bytes delivered when the last has crossed.
        const size_t chunk = baud > 0 ? std::min<size_t>(size - done, 8) : size - done;
        if (baud > 0)
        {
            _Line_Free += std::chrono::microseconds(10000000ull * chunk / baud);
            std::this_thread::sleep_until(_Line_Free);
        }
        size_t sent = 0;
        for (int tries = 0; sent < chunk; ++tries)
        {
            if (_Master < 0 || _Stop.load() || tries > 1000)
                return false;
            const ssize_t written = ::write(_Master, data + done + sent, chunk - sent);
            if (written > 0)
            {
                sent += static_cast<size_t>(written);
                continue;
            }
            if (written < 0 && errno != EAGAIN && errno != EINTR)
                return false;
            pollfd descriptor{_Master, POLLOUT, 0};
            ::poll(&descriptor, 1, 20);
        }
        done += chunk;
    }
    return true;
}

void CSimServiceTerminal::Reply(const std::string& text)
{
    WriteAll(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

void CSimServiceTerminal::Run()
{
    while (!_Stop.load() && _Master >= 0)
    {
        std::vector<uint8_t> chunk;
        if (!ReadChunk(chunk, 20))
            break;
        bool silent = false;
        {
            std::lock_guard<std::mutex> lock(_Mutex);
            silent = _Silent;
        }
        if (silent)
            continue;
        for (uint8_t byte : chunk)
            Process(byte);
    }
}

void CSimServiceTerminal::Process(uint8_t byte)
{
    if (byte == ESC)
    {
        std::lock_guard<std::mutex> lock(_Mutex);
        if (_After_Escape)
        {
            _Wake += static_cast<char>(ESC);
            return;
        }
        _Wake = _Buffer + static_cast<char>(ESC);
        _Buffer.clear();
        _After_Escape = true;
        _Unlocked = false;
    }
    if (byte == ESC)
    {
        Reply(PROMPT);
        return;
    }
    _After_Escape = false;
    if (byte == '\n' && !_Buffer.empty() && _Buffer.back() == '\r')
    {
        _Buffer.pop_back();
        const std::string line = _Buffer;
        _Buffer.clear();
        Dispatch(line);
        return;
    }
    if (_Buffer.size() < MAX_LINE)
        _Buffer += static_cast<char>(byte);
}

void CSimServiceTerminal::Dispatch(const std::string& line)
{
    VERDICT verdict;
    bool answer_unlock_key;
    std::string info;
    {
        std::lock_guard<std::mutex> lock(_Mutex);
        _Lines.push_back(line);
        verdict = _Verdict;
        answer_unlock_key = _Answer_Unlock_Key;
        info = _Info;
    }
    const auto starts = [&](const char* word) { return line.compare(0, std::strlen(word), word) == 0; };
    if (line.empty())
    {
        Reply(PROMPT);
    }
    else if (starts("unlock key "))
    {
        if (answer_unlock_key)
            Reply(" -> " + DeviceAnswer(line.substr(11)) + PROMPT);
    }
    else if (starts("unlock auth "))
    {
        std::string result = "ERROR!";
        if (verdict == VERDICT::LOCKED)
            result = "LOCKED!";
        else if (verdict == VERDICT::CHECK && VerifyAnswer(line.substr(12)))
            result = "OK!";
        _Unlocked = result == "OK!";
        Reply(" -> " + result + PROMPT);
    }
    else if (!_Unlocked)
    {
        Reply(std::string(" -> ERROR!") + PROMPT);
    }
    else if (starts("datetime "))
    {
        {
            std::lock_guard<std::mutex> lock(_Mutex);
            _Clock_Set = true;
            _Clock = std::strtoll(line.c_str() + 9, nullptr, 10);
        }
        Reply(std::string(" -> OK!") + PROMPT);
    }
    else if (line == "info")
    {
        Reply(info + PROMPT);
    }
    else if (line == "log export")
    {
        Reply(" -> XModem receive file\r\n");
        Transfer();
    }
    else
    {
        Reply(std::string(" -> Unknown command") + PROMPT);
    }
}

std::string CSimServiceTerminal::DeviceAnswer(const std::string& client_key)
{
    std::vector<uint8_t> client;
    if (client_key.size() != 32 || !ParseHex(client_key, client) || _Values.modulus < 7)
        return "ERROR!";
    const uint32_t p = _Values.modulus;
    const uint64_t g = _Values.base % p;
    std::string answer;
    _Shared_Key.clear();
    char text[9];
    for (int lane = 0; lane < 4; ++lane)
    {
        const uint32_t a = static_cast<uint32_t>(client[4 * lane]) << 24 |
                           static_cast<uint32_t>(client[4 * lane + 1]) << 16 |
                           static_cast<uint32_t>(client[4 * lane + 2]) << 8 | client[4 * lane + 3];
        uint32_t secret = 0;
        uint32_t mine = 0;
        for (int draw = 0; draw < 1000; ++draw)
        {
            secret = RandomWord() | 1u;
            mine = PowMod(g, secret, p);
            if (mine > 2 && mine < p - 2)
                break;
        }
        const uint32_t shared = PowMod(a, secret, p);
        std::snprintf(text, sizeof(text), "%08X", mine);
        answer += text;
        for (int shift = 0; shift < 32; shift += 8)
            _Shared_Key.push_back(static_cast<uint8_t>(shared >> shift));
    }
    _Challenge.resize(16);
    RAND_bytes(_Challenge.data(), 16);
    for (uint8_t byte : _Challenge)
    {
        std::snprintf(text, sizeof(text), "%02X", byte);
        answer += text;
    }
    return answer;
}

bool CSimServiceTerminal::VerifyAnswer(const std::string& answer)
{
    std::vector<uint8_t> received;
    if (_Shared_Key.size() != 16 || !ParseHex(answer, received) || received.size() != 16)
        return false;
    std::vector<uint8_t> expected = Aes(_Shared_Key, _Challenge, true);
    for (uint8_t& byte : expected)
        byte ^= _Values.mask;
    return Aes(_Shared_Key, expected, false) == received;
}

void CSimServiceTerminal::Transfer()
{
    std::vector<uint8_t> log;
    SIM_XMODEM_FAULTS faults;
    std::string external;
    {
        std::lock_guard<std::mutex> lock(_Mutex);
        log = _Log;
        faults = _Faults;
        external = _External;
    }
    SIM_XMODEM_RESULT result;
    if (external.empty())
    {
        Line line(*this);
        result = SimXmodemSend(line, log, faults, [this] { CloseMaster(); });
    }
    else
    {
        result = TransferExternal(external, log);
    }
    _Pending.clear();
    if (_Master >= 0)
        Reply(PROMPT);
    std::lock_guard<std::mutex> lock(_Mutex);
    ++_Transfers;
    _Last_Transfer = result;
    _Changed.notify_all();
}

SIM_XMODEM_RESULT CSimServiceTerminal::TransferExternal(const std::string& program, const std::vector<uint8_t>& log)
{
    SIM_XMODEM_RESULT result;
    char path[] = "/tmp/vk-sim-log-XXXXXX";
    const int file = ::mkstemp(path);
    if (file < 0)
        return result;
    const bool written = ::write(file, log.data(), log.size()) == static_cast<ssize_t>(log.size());
    ::close(file);
    int pair[2];
    if (!written || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0)
    {
        ::unlink(path);
        return result;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pair[1], 0);
    posix_spawn_file_actions_adddup2(&actions, pair[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::string binary = "-b";
    std::string quiet = "-q";
    std::vector<char*> argv = {const_cast<char*>(program.c_str()), &binary[0], &quiet[0], path, nullptr};
    pid_t child = -1;
    const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pair[1]);
    if (spawned != 0)
    {
        ::close(pair[0]);
        ::unlink(path);
        return result;
    }
    // Relays the line until the sender closes its end, for at most a minute.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    bool open = true;
    while (open && !_Stop.load() && std::chrono::steady_clock::now() < until)
    {
        pollfd descriptors[2] = {{_Master, POLLIN, 0}, {pair[0], POLLIN, 0}};
        if (::poll(descriptors, 2, 20) <= 0)
            continue;
        if (descriptors[0].revents & POLLIN)
        {
            std::vector<uint8_t> chunk;
            ReadChunk(chunk, 0);
            if (!chunk.empty() && ::write(pair[0], chunk.data(), chunk.size()) < 0)
                open = false;
        }
        if (descriptors[1].revents & (POLLIN | POLLHUP))
        {
            uint8_t buffer[1024];
            const ssize_t count = ::read(pair[0], buffer, sizeof(buffer));
            if (count <= 0)
                open = false;
            else
                WriteAll(buffer, static_cast<size_t>(count));
        }
    }
    ::close(pair[0]);
    int status = 0;
    for (int i = 0; i < 500 && ::waitpid(child, &status, WNOHANG) == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (::waitpid(child, &status, WNOHANG) == 0)
    {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
    }
    ::unlink(path);
    result.completed = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return result;
}
}
