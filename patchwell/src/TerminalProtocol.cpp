#include "TerminalProtocol.h"

#include "Trace.h"
#include "Unlock.h"

#include <boost/system/system_error.hpp>

#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <iomanip>

namespace patchwell
{
namespace
{
constexpr uint8_t ENQ = 0x05;
constexpr uint8_t ESC = 0x1B;
// At most this much stale input is drained before the welcome; a device that talks faster than
// it is read is not waited out.
constexpr int MAX_DRAIN_READS = 1024;
constexpr int LINE_BREAK_TIMEOUT_MS = 1200;

std::vector<std::string> SplitFields(const std::string& line)
{
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;)
    {
        const size_t separator = line.find(';', start);
        if (separator == std::string::npos)
        {
            fields.push_back(line.substr(start));
            return fields;
        }
        fields.push_back(line.substr(start, separator - start));
        start = separator + 1;
    }
}
}

TerminalProtocol::TerminalProtocol(PhaseCallback callback) : _Prompt("\r\n> "), _PhaseCallback(std::move(callback)) {}

TerminalProtocol::~TerminalProtocol()
{
    Trace() << "[TerminalProt] DESTR";
    if (_Serial.isOpen())
    {
        Trace() << "[TermProt] Still open ..";
        Close();
    }
}

int TerminalProtocol::Open(const SerialPortParameters& parameters)
{
    Trace() << "[TerminalProt] Open '" << parameters.portName << "'";
    try
    {
        _Serial.open(parameters.portName, parameters.baudRate);
        return 0;
    }
    catch (const boost::system::system_error& e)
    {
        Trace() << "[TerminalProt][Open] ERROR open port: " << e.what();
        return 1;
    }
    catch (const std::exception& e)
    {
        Trace() << "[TerminalProt][Open] CATCH err Open " << e.what();
        return 1;
    }
}

int TerminalProtocol::Close()
{
    Trace() << "[TerminalProt] Close ";
    try
    {
        _Serial.close();
        return 0;
    }
    catch (const std::exception&)
    {
        Trace() << "[TerminalProt] Close error";
        return 2;
    }
}

void TerminalProtocol::WriteCommand(const std::string& command)
{
    Trace() << "[WriteCommand] Byte[] Write - cmd: '" << command << "'";
    _Serial.writeString(command);
}

void TerminalProtocol::WriteCommand(const uint8_t* bytes, size_t count)
{
    Trace() << "[WriteCommand] Write nbytes: " << count;
    if (bytes == nullptr)
        return;
    _Serial.write(reinterpret_cast<const char*>(bytes), count);
}

bool TerminalProtocol::WaitForResponse(int timeoutMs, const std::string& pattern)
{
    Trace() << "[WaitForResponse] ms " << timeoutMs << " or pattern: '" << pattern << "'";
    _Serial.setTimeout(std::chrono::milliseconds(timeoutMs));
    const std::time_t start = std::time(nullptr);
    _CommandResponse.clear();
    try
    {
        // Each piece ends at the pattern; a bounded number of pieces makes one answer.
        for (int piece_count = 0; piece_count < 64; ++piece_count)
        {
            const std::string piece = _Serial.readStringUntil(pattern);
            Trace() << "RX [len:" << piece.size() << "] : '" << piece << "'";
            if (piece.empty())
                break;
            if (piece.size() == 1)
                Trace() << "dataRead(0) = x" << std::hex << (static_cast<unsigned>(piece[0]) & 0xFFu);
            _CommandResponse += piece;
            if (_CommandResponse.size() > 2)
                break;
        }
        Trace() << "[TP][WaitForResponse] Fine risposta";
        return true;
    }
    catch (const timeout_exception&)
    {
        Trace(Trace::ERR) << "[waitForResponse] catch TIMEOUT dt:" << std::difftime(std::time(nullptr), start);
        return false;
    }
    catch (const boost::system::system_error& e)
    {
        Trace(Trace::ERR) << "[waitForResponse] catch boost::system_error " << e.what();
        return false;
    }
}

bool TerminalProtocol::SendCommand(const std::string& command, std::string pattern, int timeoutMs, std::string& answer)
{
    if (pattern.empty())
        pattern = _Prompt;
    WriteCommand(command);
    if (!WaitForResponse(timeoutMs, pattern))
    {
        Trace() << "[SendCommand] false";
        return false;
    }
    answer = _CommandResponse;
    return true;
}

bool TerminalProtocol::SendHexCommand(const uint8_t* bytes, size_t count, const std::string& pattern, int timeoutMs,
                                      std::string& answer)
{
    WriteCommand(bytes, count);
    if (!WaitForResponse(timeoutMs, pattern))
    {
        answer.clear();
        return false;
    }
    answer = _CommandResponse;
    return true;
}

bool TerminalProtocol::GetFirmwareInfo(std::string& applicationName, std::string& applicationVersion,
                                       std::string& applicationBuild, std::string& deviceUid)
{
    applicationName.clear();
    applicationVersion.clear();
    applicationBuild.clear();
    deviceUid.clear();
    std::string answer;
    if (!SendCommand("info\r\n", _Prompt, 2000, answer))
    {
        Trace() << "[GetFwInfo] no response";
        return false;
    }
    Trace() << "[GetFwInfo] " << answer;
    for (;;)
    {
        const size_t end = answer.find("\r\n");
        if (end == std::string::npos)
            return false;
        const std::vector<std::string> fields = SplitFields(answer.substr(0, end));
        if (fields.size() < 6)
        {
            answer.erase(0, end + 2);
            continue;
        }
        for (size_t i = 0; i < 6; ++i)
            Trace() << "[GetFwInfo] " << i << ": " << fields[i];
        applicationName = fields[1];
        applicationVersion = fields[4];
        applicationBuild = fields[2];
        deviceUid = fields[5];
        return true;
    }
}

int32_t TerminalProtocol::DeviceClockSeconds(std::time_t now)
{
    std::tm epoch{};
    epoch.tm_year = 100;
    epoch.tm_mon = 0;
    epoch.tm_mday = 1;
    epoch.tm_isdst = 0;
    const std::time_t start = std::mktime(&epoch);
    return static_cast<int32_t>(static_cast<int64_t>(std::difftime(now, start)));
}

int TerminalProtocol::GetWelcomeMessage(std::string& applicationName, std::string& applicationVersion,
                                        std::string& applicationBuild, bool& bootUpdateEnable, std::string& bootName,
                                        std::string& bootVersion, std::string& deviceUid, bool& dateTimeSet,
                                        std::string& spare)
{
    applicationName.clear();
    applicationVersion.clear();
    applicationBuild.clear();
    bootName.clear();
    bootVersion.clear();
    deviceUid.clear();
    spare.clear();
    bootUpdateEnable = false;
    dateTimeSet = false;
    std::string answer;
    Trace() << "[TerminalProt] GetWelcome ..";

    // Stale input would be taken for the answers below.
    const int fd = _Serial.native_handle();
    ::tcflush(fd, TCIFLUSH);
    for (int i = 0; i < MAX_DRAIN_READS; ++i)
    {
        int waiting = 0;
        if (::ioctl(fd, FIONREAD, &waiting) != 0 || waiting <= 0)
            break;
        char drop[128];
        if (::read(fd, drop, sizeof(drop)) <= 0)
            break;
    }

    SendHexCommand(nullptr, 0, _Prompt, 50, answer);
    static const uint8_t PUTTY_ANSWERBACK[] = {0x50, 0x75, 0x54, 0x54, 0x59, ESC, ESC};
    static const uint8_t ESCAPE[] = {ESC};
    const bool enquiry = !answer.empty() && answer.find(static_cast<char>(ENQ)) != std::string::npos;
    const uint8_t* wake = enquiry ? PUTTY_ANSWERBACK : ESCAPE;
    const size_t wakeCount = enquiry ? sizeof(PUTTY_ANSWERBACK) : sizeof(ESCAPE);
    Trace() << "Send ESC (" << wakeCount << " bytes) ..";
    if (!SendHexCommand(wake, wakeCount, _Prompt, 1200, answer))
    {
        Trace(Trace::ERR) << "[GetWelcome] Uscita su invio ESC ..";
        return WELCOME_FAILED;
    }
    Trace() << "End ESC OK";
    Trace() << "Send a-capo ..";
    // The prompt after the line break gets as long as the one after the escape: 100 ms failed the
    // whole welcome whenever this computer was too busy to take the answer in time.
    static const uint8_t LINE_BREAK[] = {0x0D, 0x0A};
    if (!SendHexCommand(LINE_BREAK, sizeof(LINE_BREAK), _Prompt, LINE_BREAK_TIMEOUT_MS, answer))
    {
        Trace(Trace::ERR) << "[TerminalProt][GetWelcome] no conn";
        return WELCOME_FAILED;
    }
    Trace() << "Sent aCapo";

    Unlock unlock;
    const std::string publicKey = unlock.Key();
    Trace() << "[GetWelcomeMessage] publicKey: '" << publicKey << "'";
    if (publicKey.empty())
    {
        Trace(Trace::ERR) << "[GetWelcome] unlock not configured";
        return WELCOME_FAILED;
    }
    std::string unlockKey = unlock.GetUnlockKey(*this, publicKey);
    Trace() << "[GetWelcomeMessage] unlockKey: '" << unlockKey << "'";
    if (unlockKey.empty())
    {
        Trace() << "[GetWelcomeMessage] no unlockKey - retry";
        unlockKey = unlock.GetUnlockKey(*this, std::string());
        if (unlockKey.empty())
        {
            Trace(Trace::ERR) << "[GetWelcome] no unlockKey";
            return WELCOME_FAILED;
        }
    }
    const std::string authKey = unlock.Auth(unlockKey);
    Trace() << "[GetWelcomeMessage] authKey: '" << authKey << "'";
    const std::string verdict = unlock.UnlockCmdFn(Unlock::UNLOCK_MODE_AUTH, *this, authKey);
    Trace() << "[GetWelcomeMessage] unlockResponse: '" << verdict << "'";
    if (verdict == "LOCKED!")
        return WELCOME_LOCKED;
    if (verdict != "OK!")
        return WELCOME_FAILED;

    std::string clockAnswer;
    if (SendCommand("datetime " + std::to_string(DeviceClockSeconds(std::time(nullptr))) + "\r\n", _Prompt, 6000,
                    clockAnswer) &&
        clockAnswer == " -> OK!")
        dateTimeSet = true;

    return GetFirmwareInfo(applicationName, applicationVersion, applicationBuild, deviceUid) ? WELCOME_OK
                                                                                             : WELCOME_FAILED;
}

void TerminalProtocol::Phase(EnumDownloadLogPhase phase, int value)
{
    if (_PhaseCallback)
        _PhaseCallback(phase, value);
}
}
