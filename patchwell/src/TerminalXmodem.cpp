#include "Crc16.h"
#include "TerminalProtocol.h"
#include "Trace.h"

#include <boost/system/system_error.hpp>

#include <chrono>
#include <ctime>
#include <thread>

namespace patchwell
{
namespace
{
constexpr uint8_t SOH = 0x01;
constexpr uint8_t EOT = 0x04;
constexpr uint8_t ACK = 0x06;
constexpr uint8_t NAK = 0x15;
constexpr uint8_t CAN = 0x18;
constexpr uint8_t START_CRC = 0x43;
constexpr size_t PACKET_SIZE = 133;
constexpr int RESPONSE_TIMEOUT_MS = 1000;
constexpr int START_TRIES = 3;
// A packet that keeps failing its check is asked for again this many times before the transfer
// is given up.
constexpr int MAX_RETRIES = 10;
// The largest log taken: 128 MiB.
constexpr long MAX_PACKETS = 1L << 20;

void WriteTimeLine(std::ostream& output, std::time_t start)
{
    output << "[Time: " << std::difftime(std::time(nullptr), start) << " sec.]\n";
    output.flush();
}
}

bool TerminalProtocol::Validate(uint8_t packetNumber, const XMODEM_DATA_PACKET& packet)
{
    return packet.packetNumber == packetNumber &&
           packet.packetNumberComplement == static_cast<uint8_t>(255 - packetNumber) &&
           packet.crc == Crc16::Calculate(packet.data, sizeof(packet.data), 0);
}

void TerminalProtocol::ConvertVectorToXModemPack(const std::vector<uint8_t>& response, XMODEM_DATA_PACKET& packet)
{
    if (response.empty())
        return;
    packet.header = response[0];
    if (response.size() != PACKET_SIZE)
        return;
    packet.packetNumber = response[1];
    packet.packetNumberComplement = response[2];
    std::copy(response.begin() + 3, response.begin() + 131, packet.data);
    packet.crc = static_cast<uint16_t>(response[131] * 256 + response[132]);
}

void TerminalProtocol::WriteByte(uint8_t byte)
{
    _Serial.write(reinterpret_cast<const char*>(&byte), 1);
}

void TerminalProtocol::XModemBeginReceiveData()
{
    _CommandResponse.clear();
    _XModemResponse.clear();
    WriteByte(START_CRC);
}

void TerminalProtocol::XModemReceiveData()
{
    _CommandResponse.clear();
    _XModemResponse.clear();
    WriteByte(ACK);
}

void TerminalProtocol::XModemNackReceiveData()
{
    WriteByte(NAK);
}

void TerminalProtocol::XModemAckReceiveData()
{
    WriteByte(ACK);
}

void TerminalProtocol::XModemCancel()
{
    // The line may be gone already; the transfer has failed either way.
    try
    {
        const uint8_t cancel[] = {CAN, CAN};
        _Serial.write(reinterpret_cast<const char*>(cancel), sizeof(cancel));
    }
    catch (const std::exception&)
    {
    }
}

void TerminalProtocol::XModemNackAfterFailure()
{
    try
    {
        XModemNackReceiveData();
    }
    catch (const std::exception&)
    {
    }
}

bool TerminalProtocol::WaitForXModemResponse(int timeoutMs)
{
    Trace() << "[WaitForXModemResponse] ms " << timeoutMs;
    _Serial.setTimeout(std::chrono::milliseconds(timeoutMs));
    const std::time_t start = std::time(nullptr);
    _XModemResponse.clear();
    uint8_t buffer[PACKET_SIZE] = {};
    try
    {
        // The header alone first: an end of transfer is one byte and costs no time-out.
        _Serial.read(reinterpret_cast<char*>(buffer), 1);
        if (buffer[0] != SOH)
        {
            if (buffer[0] == EOT)
                Trace() << "[WaitForXModemResponse] EOT !!";
            _XModemResponse.assign(buffer, buffer + 1);
            return true;
        }
        _Serial.read(reinterpret_cast<char*>(buffer) + 1, PACKET_SIZE - 1);
        _XModemResponse.assign(buffer, buffer + PACKET_SIZE);
        return true;
    }
    catch (const timeout_exception&)
    {
        Trace() << "[WaitForXModemResponse] TIMEOUT";
        Trace() << "[WaitForXModemResponse] data[0] = " << Hex2(buffer[0]);
        Trace() << "TO diff: " << std::difftime(std::time(nullptr), start);
        return false;
    }
    catch (const boost::system::system_error&)
    {
        Trace() << "[WaitForXModemResponse] Boost System_error";
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        return false;
    }
}

bool TerminalProtocol::ReceiveLog(const std::string& command, const std::string& expected, std::ostream& output,
                                  int maxRows)
{
    Trace() << "[ReceiveLog] start - maxRows: " << maxRows;
    const std::time_t start = std::time(nullptr);
    Phase(LOG_PHASE_PROGRESS, 0);
    if (!_Serial.isOpen())
    {
        Trace() << "[ReceiveLog] NOT open!";
        Phase(LOG_PHASE_ERROR, 300);
        return false;
    }
    try
    {
        return ReceiveLogOnOpenPort(command, expected, output, maxRows, start);
    }
    catch (const boost::system::system_error& e)
    {
        // The line went away under a write: the transfer has failed, the data so far stays.
        Trace() << "[ReceiveLog] write failed: " << e.what();
        WriteTimeLine(output, start);
        Phase(LOG_PHASE_ERROR, UPDATER_RET_WRITE_ERROR);
        return false;
    }
}

bool TerminalProtocol::ReceiveLogOnOpenPort(const std::string& command, const std::string& expected,
                                            std::ostream& output, int maxRows, std::time_t start)
{
    Trace() << "[ReceiveLog] start";
    std::string answer;
    if (!SendCommand(command, "\r\n", 6000, answer))
    {
        Trace() << "[ReceiveLog] SendCommand Err";
        Phase(LOG_PHASE_ERROR, 100);
        return false;
    }
    const size_t arrow = answer.find(" ->");
    if (arrow != std::string::npos && arrow > 0)
        answer = answer.substr(arrow);
    answer.erase(0, std::min<size_t>(4, answer.size()));
    const size_t lineEnd = answer.find("\r\n");
    if (lineEnd != std::string::npos && lineEnd > 0)
        answer.erase(lineEnd);
    if (answer != expected)
    {
        Phase(LOG_PHASE_ERROR, 200);
        return false;
    }

    Trace() << "[ReceiveLog] ok -> XMODEM";
    bool started = false;
    for (int attempt = 0; attempt < START_TRIES && !started; ++attempt)
    {
        XModemBeginReceiveData();
        started = WaitForXModemResponse(RESPONSE_TIMEOUT_MS);
    }
    Trace() << "[ReceiveLog] start XMODEM: ok=" << (started ? 1 : 0);
    if (!started)
    {
        Phase(LOG_PHASE_ERROR, UPDATER_RET_WRITE_ERROR);
        return false;
    }

    uint8_t expectedNumber = 1;
    int packetCounter = 0; // packets taken, the end of transfer included
    int writtenAfterFirst = 0;
    int progress = 0;
    int retries = 0;
    bool ended = false;
    for (long response = 0; response < MAX_PACKETS * (MAX_RETRIES + 1); ++response)
    {
        XMODEM_DATA_PACKET packet;
        ConvertVectorToXModemPack(_XModemResponse, packet);
        Trace() << "[RL] _XModemReceiveResponse: " << _XModemResponse.size();
        bool takeNext = true;
        if (packet.header == EOT)
        {
            ++packetCounter;
            ended = true;
            break;
        }
        if (packet.header == SOH && Validate(expectedNumber, packet))
        {
            output.write(reinterpret_cast<const char*>(packet.data), sizeof(packet.data));
            if (packetCounter > 0)
                ++writtenAfterFirst;
            ++packetCounter;
            ++expectedNumber;
            retries = 0;
            if (packetCounter % 16 == 0)
                Phase(LOG_PHASE_PROGRESS, ++progress);
            if (maxRows != -1 && writtenAfterFirst >= maxRows)
            {
                ended = true;
                break;
            }
        }
        else if (packet.header == SOH && packetCounter > 0 &&
                 Validate(static_cast<uint8_t>(expectedNumber - 1), packet))
        {
            Trace() << "[ReceiveLog] duplicate packet " << static_cast<int>(packet.packetNumber) << " dropped";
        }
        else if (packet.header == SOH &&
                 (packet.packetNumber == expectedNumber ||
                  packet.packetNumberComplement != static_cast<uint8_t>(255 - packet.packetNumber) ||
                  packet.crc != Crc16::Calculate(packet.data, sizeof(packet.data), 0)))
        {
            // Damaged on the line: asked for again.
            if (++retries > MAX_RETRIES)
            {
                Trace() << "[ReceiveLog] packet " << static_cast<int>(expectedNumber) << " failed its check too often";
                output << "[Errore pacchetto - CRC]\n";
                XModemCancel();
                WriteTimeLine(output, start);
                Phase(LOG_PHASE_ERROR, UPDATER_RET_WRITE_ERROR);
                return false;
            }
            Trace() << "[ReceiveLog] packet " << static_cast<int>(packet.packetNumber) << " failed its check, NAK";
            XModemNackReceiveData();
            takeNext = false;
        }
        else
        {
            // Neither a packet nor the end, or a packet out of sequence: the transfer is lost.
            Trace() << "[ReceiveLog] Pacchetto errato SOH/EOT";
            output << "[Errore pacchetto - NO SOH - NO EOT]\n";
            XModemCancel();
            WriteTimeLine(output, start);
            Phase(LOG_PHASE_ERROR, UPDATER_RET_WRITE_ERROR);
            return false;
        }
        Trace() << "[ReceiveLog] do pcktN: " << packetCounter;
        if (takeNext)
            XModemReceiveData();
        else
            _XModemResponse.clear();
        if (!WaitForXModemResponse(RESPONSE_TIMEOUT_MS))
        {
            Phase(LOG_PHASE_ERROR, UPDATER_RET_USB_READ_TIMEOUT);
            XModemNackAfterFailure();
            WriteTimeLine(output, start);
            return false;
        }
    }

    if (!ended)
    {
        Trace() << "[ReceiveLog] log larger than " << MAX_PACKETS << " packets";
        XModemCancel();
        WriteTimeLine(output, start);
        Phase(LOG_PHASE_ERROR, UPDATER_RET_WRITE_ERROR);
        return false;
    }
    output << "[End of log]\n";
    Trace() << "[ReceiveLog] fine ciclo while";
    XModemAckReceiveData();
    Trace() << "[ReceiveLog] verifica modo testo - TODO";
    WriteTimeLine(output, start);
    Phase(LOG_PHASE_DONE, packetCounter);
    return true;
}
}
