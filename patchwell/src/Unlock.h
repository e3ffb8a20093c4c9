#pragma once

#include "Aes128.h"
#include "Speke.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace patchwell
{
class TerminalProtocol;

// The proof that opens a device's service terminal: a key exchange, then an AES-128 challenge
// and answer. The exchange's values come from the library's settings and never leave it.
class Unlock
{
public:
    enum UnlockMode
    {
        UNLOCK_MODE_KEY = 0,
        UNLOCK_MODE_AUTH = 1,
        UNLOCK_MODE_UNLOCK = 2
    };

    Unlock();
    ~Unlock();

    // Starts an exchange with the current settings: the public key's 32-digit text; empty when the
    // settings are not configured or no key could be drawn.
    std::string Key();
    // The answer to the device's 64-digit answer; "Error Speke null" before Key,
    // "Errore lunghezza response" when the answer is not 64 characters long.
    std::string Auth(const std::string& deviceAnswer);

    std::string GetUnlockKey(TerminalProtocol& terminal, const std::string& publicKey);
    std::string GetUnlockKey(const std::string& portName, const std::string& publicKey);
    std::string UnlockCmdFn(int mode, TerminalProtocol& terminal, const std::string& argument);
    std::string UnlockCmdFn(int mode, const std::string& portName, const std::string& argument);

    static std::vector<uint8_t> StringToByteArray(const std::string& text);
    static std::string ByteArrayToString(const std::vector<uint8_t>& bytes);
    // The text after the first " -> ", empty when there is none.
    static std::string ResultOf(const std::string& reply);

private:
    // Opens the port at 9600 baud for one command and closes it; "Error OpenPort" when it does not open.
    static std::string OnPort(const char* tag, const std::string& portName,
                              const std::function<std::string(TerminalProtocol&)>& command);

    uint64_t _Base = 0;
    uint32_t _Modulus = 0;
    uint8_t _Mask = 0;
    std::unique_ptr<Speke> _Speke;
    std::unique_ptr<Aes128> _Aes;
};

// The pass-through operations' one exchange.
Unlock& LibraryUnlock();
}
