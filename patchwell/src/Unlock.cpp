#include "Unlock.h"

#include "Settings.h"
#include "TerminalProtocol.h"
#include "Trace.h"

#include <cstdio>

namespace patchwell
{
namespace
{
constexpr int UNLOCK_TIMEOUT_MS = 6000;
constexpr uint32_t TERMINAL_UNLOCK_BAUD = 9600;

const char* CommandWord(int mode)
{
    switch (mode)
    {
    case Unlock::UNLOCK_MODE_KEY: return "unlock key ";
    case Unlock::UNLOCK_MODE_AUTH: return "unlock auth ";
    case Unlock::UNLOCK_MODE_UNLOCK: return "unlock ";
    default: return "";
    }
}
}

Unlock& LibraryUnlock()
{
    static Unlock gUnlock;
    return gUnlock;
}

Unlock::Unlock() = default;
Unlock::~Unlock() = default;

std::string Unlock::Key()
{
    Trace() << "[Unlock] Key";
    _Speke.reset();
    _Aes.reset();
    const LibrarySettings settings = CurrentSettings();
    if (!settings.hasUnlock)
    {
        Trace(Trace::ERR) << "[Unlock] not configured";
        return std::string();
    }
    _Base = settings.unlockBase;
    _Modulus = settings.unlockModulus;
    _Mask = settings.unlockMask;
    auto speke = std::make_unique<Speke>(_Base, _Modulus);
    if (!speke->GeneratePublicKey())
    {
        Trace(Trace::ERR) << "[Unlock] no key drawn";
        return std::string();
    }
    _Speke = std::move(speke);
    Trace() << "[Unlock] Key generated";
    return _Speke->PublicKey().ToString();
}

std::string Unlock::Auth(const std::string& deviceAnswer)
{
    if (!_Speke)
    {
        Trace() << "[Unlock] Error Speke null";
        return "Error Speke null";
    }
    if (deviceAnswer.size() != 64)
        return "Errore lunghezza response";
    _Speke->CalculatePrivateKey(Speke::Key(deviceAnswer.substr(0, 32)));
    Aes128::Key key;
    for (int i = 0; i < 4; ++i)
        key.Set(i, _Speke->PrivateKey().Get(i));
    _Aes = std::make_unique<Aes128>(key);
    std::vector<uint8_t> block = _Aes->Decrypt(StringToByteArray(deviceAnswer.substr(32, 32)));
    for (uint8_t& byte : block)
        byte ^= _Mask;
    return ByteArrayToString(_Aes->Encrypt(block));
}

std::string Unlock::ResultOf(const std::string& reply)
{
    const size_t separator = reply.find(" -> ");
    return separator == std::string::npos ? std::string() : reply.substr(separator + 4);
}

std::string Unlock::GetUnlockKey(TerminalProtocol& terminal, const std::string& publicKey)
{
    Trace() << "[GetUnlockKey] 'terminal' - '" << publicKey << "'";
    std::string reply;
    if (!publicKey.empty())
    {
        terminal.SendCommand("unlock key " + publicKey + "\r\n", std::string(), UNLOCK_TIMEOUT_MS, reply);
    }
    else
    {
        Trace() << "[GetUnlockKey] sola lettura";
        terminal.WaitForResponse(UNLOCK_TIMEOUT_MS, "\r\n>");
        reply = terminal.CommandResponse();
    }
    Trace() << "[GetUnlockKey] unlock key response: '" << reply << "'";
    return ResultOf(reply);
}

std::string Unlock::GetUnlockKey(const std::string& portName, const std::string& publicKey)
{
    Trace() << "[GetUnlockKey] '" << portName << "' - '" << publicKey << "'";
    return OnPort("[GetUnlockKey]", portName,
                  [&](TerminalProtocol& terminal) { return GetUnlockKey(terminal, publicKey); });
}

std::string Unlock::UnlockCmdFn(int mode, TerminalProtocol& terminal, const std::string& argument)
{
    std::string reply;
    terminal.SendCommand(std::string(CommandWord(mode)) + argument + "\r\n", std::string(), UNLOCK_TIMEOUT_MS, reply);
    const std::string result = ResultOf(reply);
    Trace() << "[UnlockCmdFn] returns: '" << result << "'";
    return result;
}

std::string Unlock::UnlockCmdFn(int mode, const std::string& portName, const std::string& argument)
{
    Trace() << "[UnlockCmdFn] '" << portName << "' - '" << argument << "' - " << mode;
    return OnPort("[UnlockCmdFn]", portName,
                  [&](TerminalProtocol& terminal) { return UnlockCmdFn(mode, terminal, argument); });
}

std::string Unlock::OnPort(const char* tag, const std::string& portName,
                           const std::function<std::string(TerminalProtocol&)>& command)
{
    TerminalProtocol terminal;
    const int opened = terminal.Open(SerialPortParameters(portName, TERMINAL_UNLOCK_BAUD));
    Trace() << tag << " open ret '" << portName << "' - tpRet: " << opened;
    if (opened != 0)
    {
        Trace(Trace::ERR) << tag << " open failed";
        return "Error OpenPort";
    }
    std::string result;
    try
    {
        result = command(terminal);
    }
    catch (const std::exception& e)
    {
        Trace(Trace::ERR) << tag << ' ' << e.what();
    }
    terminal.Close();
    return result;
}

std::vector<uint8_t> Unlock::StringToByteArray(const std::string& text)
{
    std::vector<uint8_t> bytes;
    bytes.reserve((text.size() + 1) / 2);
    for (size_t i = 0; i < text.size(); i += 2)
    {
        unsigned value = 0;
        for (size_t j = i; j < i + 2 && j < text.size(); ++j)
        {
            const int digit = HexDigit(text[j]);
            if (digit < 0)
                break;
            value = (value << 4) | static_cast<unsigned>(digit);
        }
        bytes.push_back(static_cast<uint8_t>(value));
    }
    return bytes;
}

std::string Unlock::ByteArrayToString(const std::vector<uint8_t>& bytes)
{
    std::string text;
    text.reserve(bytes.size() * 2);
    char pair[3];
    for (uint8_t byte : bytes)
    {
        std::snprintf(pair, sizeof(pair), "%02X", byte);
        text += pair;
    }
    return text;
}
}
