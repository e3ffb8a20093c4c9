#pragma once

#include "TimeoutSerial.h"

#include "patchwell/UpdaterTypes.h"

#include <boost/asio/serial_port_base.hpp>

#include <cstdint>
#include <ctime>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace patchwell
{
// What a caller asks to open; the terminal applies the port name and the baud rate only.
struct SerialPortParameters
{
    SerialPortParameters() = default;
    SerialPortParameters(
        const std::string& portName, uint32_t baudRate,
        boost::asio::serial_port_base::parity parity = boost::asio::serial_port_base::parity(),
        boost::asio::serial_port_base::character_size characterSize = boost::asio::serial_port_base::character_size(8),
        boost::asio::serial_port_base::stop_bits stopBits = boost::asio::serial_port_base::stop_bits())
        : portName(portName), baudRate(baudRate), parity(parity), characterSize(characterSize), stopBits(stopBits)
    {
    }

    std::string portName;
    uint32_t baudRate = 0;
    boost::asio::serial_port_base::parity parity;
    boost::asio::serial_port_base::character_size characterSize{8};
    boost::asio::serial_port_base::stop_bits stopBits;
};

// The client of a device's text service terminal: commands end in "\r\n", answers end at the
// prompt "\r\n> ", several carry their result after " -> ". Also receives the device log over
// XMODEM-CRC. One thread at a time.
class TerminalProtocol
{
public:
    typedef std::function<void(EnumDownloadLogPhase, int)> PhaseCallback;

    struct XMODEM_DATA_PACKET
    {
        uint8_t header = 0;
        uint8_t packetNumber = 0;
        uint8_t packetNumberComplement = 0;
        uint8_t data[128] = {};
        uint16_t crc = 0;
    };

    // Welcome results.
    enum
    {
        WELCOME_OK = 0,
        WELCOME_FAILED = 2,
        WELCOME_LOCKED = 3
    };

    explicit TerminalProtocol(PhaseCallback callback = PhaseCallback());
    ~TerminalProtocol();
    TerminalProtocol(const TerminalProtocol&) = delete;
    TerminalProtocol& operator=(const TerminalProtocol&) = delete;

    // 0 open, 1 not.
    int Open(const SerialPortParameters& parameters);
    // 0, or 2 when closing failed.
    int Close();
    bool IsOpen() const { return _Serial.isOpen(); }

    void WriteCommand(const std::string& command);
    void WriteCommand(const uint8_t* bytes, size_t count);
    bool WaitForResponse(int timeoutMs, const std::string& pattern);
    bool SendCommand(const std::string& command, std::string pattern, int timeoutMs, std::string& answer);
    bool SendHexCommand(const uint8_t* bytes, size_t count, const std::string& pattern, int timeoutMs,
                        std::string& answer);
    bool GetFirmwareInfo(std::string& applicationName, std::string& applicationVersion, std::string& applicationBuild,
                         std::string& deviceUid);
    int GetWelcomeMessage(std::string& applicationName, std::string& applicationVersion, std::string& applicationBuild,
                          bool& bootUpdateEnable, std::string& bootName, std::string& bootVersion,
                          std::string& deviceUid, bool& dateTimeSet, std::string& spare);

    // The seconds from 2000-01-01 00:00:00 local standard time to now, as the device clock takes them.
    static int32_t DeviceClockSeconds(std::time_t now);

    // XMODEM-CRC receive of the device log.
    static bool Validate(uint8_t packetNumber, const XMODEM_DATA_PACKET& packet);
    static void ConvertVectorToXModemPack(const std::vector<uint8_t>& response, XMODEM_DATA_PACKET& packet);
    void XModemBeginReceiveData();
    void XModemReceiveData();
    void XModemNackReceiveData();
    void XModemAckReceiveData();
    bool WaitForXModemResponse(int timeoutMs);
    bool ReceiveLog(const std::string& command, const std::string& expected, std::ostream& output, int maxRows);

    const std::string& CommandResponse() const { return _CommandResponse; }
    const std::vector<uint8_t>& XModemResponse() const { return _XModemResponse; }

private:
    void Phase(EnumDownloadLogPhase phase, int value);
    bool ReceiveLogOnOpenPort(const std::string& command, const std::string& expected, std::ostream& output,
                              int maxRows, std::time_t start);
    void WriteByte(uint8_t byte);
    // Stops the sender: two cancel bytes. Neither this nor the NAK after a failure throws.
    void XModemCancel();
    void XModemNackAfterFailure();

    TimeoutSerial _Serial;
    std::vector<uint8_t> _XModemResponse;
    std::string _Prompt;
    PhaseCallback _PhaseCallback;
    std::string _CommandResponse;
};
}
