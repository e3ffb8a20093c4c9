#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/serial_port.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/streambuf.hpp>

#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace patchwell
{
class timeout_exception : public std::runtime_error
{
public:
    explicit timeout_exception(const std::string& text) : std::runtime_error(text) {}
};

// A blocking serial port whose reads end after a time-out. Every call drives the object's own
// I/O context on the calling thread; one thread at a time. Failures are thrown: system errors
// as boost::system::system_error, time-outs as timeout_exception ("Timeout expired").
class TimeoutSerial
{
public:
    enum ReadState
    {
        Pending = 0,
        Completed = 1,
        Failed = 2,
        TimedOut = 3
    };

    struct ReadSetupParameters
    {
        ReadSetupParameters() = default;
        explicit ReadSetupParameters(const std::string& delimiter) : delimiter(delimiter) {}
        ReadSetupParameters(char* buffer, size_t length) : isFixedLength(true), buffer(buffer), length(length) {}

        bool isFixedLength = false;
        std::string delimiter;
        char* buffer = nullptr;
        size_t length = 0;
    };

    TimeoutSerial();
    TimeoutSerial(
        const std::string& devicePath, uint32_t baudRate,
        boost::asio::serial_port_base::parity parity = boost::asio::serial_port_base::parity(),
        boost::asio::serial_port_base::character_size characterSize = boost::asio::serial_port_base::character_size(8),
        boost::asio::serial_port_base::flow_control flowControl = boost::asio::serial_port_base::flow_control(),
        boost::asio::serial_port_base::stop_bits stopBits = boost::asio::serial_port_base::stop_bits());
    ~TimeoutSerial();
    TimeoutSerial(const TimeoutSerial&) = delete;
    TimeoutSerial& operator=(const TimeoutSerial&) = delete;

    void
    open(const std::string& devicePath, uint32_t baudRate,
         boost::asio::serial_port_base::parity parity = boost::asio::serial_port_base::parity(),
         boost::asio::serial_port_base::character_size characterSize = boost::asio::serial_port_base::character_size(8),
         boost::asio::serial_port_base::flow_control flowControl = boost::asio::serial_port_base::flow_control(),
         boost::asio::serial_port_base::stop_bits stopBits = boost::asio::serial_port_base::stop_bits());
    bool isOpen() const { return port.is_open(); }
    void close();
    uint32_t getBaudRate();
    const std::string& getDeviceName() const { return devicePath; }
    int native_handle() { return port.native_handle(); }

    // Zero: no time-out (a read then waits up to 100000 hours).
    void setTimeout(std::chrono::milliseconds duration) { timeout = duration; }

    void write(const char* data, size_t size);
    void write(const std::vector<char>& data) { write(data.data(), data.size()); }
    void writeString(const std::string& text) { write(text.data(), text.size()); }

    // Fills exactly size bytes or throws; after a time-out the bytes received so far are in data.
    void read(char* data, size_t size);
    std::vector<char> read(size_t size);
    std::string readString(size_t size);
    // The bytes before the next delimiter, without it; what follows stays for the next read.
    std::string readStringUntil(const std::string& delimiter);

    // Bytes received but not handed out yet.
    size_t pendingCount() const { return pendingData.size(); }

private:
    void performReadSetup(const ReadSetupParameters& setup);
    void armTimer();
    void timeoutExpired(const boost::system::error_code& error);
    void readCompleted(const boost::system::error_code& error, size_t bytesTransferred);
    // One read with its time-out, from start to its outcome, nothing left outstanding.
    ReadState runRead(const ReadSetupParameters& setup);
    // Runs handlers until the read in progress has ended, one way or another.
    void runUntilDone();
    // Cancels what is still outstanding and runs the handlers that the cancelling makes ready.
    void settle();
    size_t takePending(char* data, size_t size);

    boost::asio::io_context ioContext;
    boost::asio::serial_port port;
    boost::asio::steady_timer timer;
    std::chrono::milliseconds timeout{0};
    boost::asio::streambuf pendingData;
    ReadSetupParameters readSetup;
    std::string devicePath;
    ReadState readState = Pending;
    size_t transferred = 0;
    boost::system::error_code readError;
    bool readOutstanding = false;
    bool timerOutstanding = false;
    int rearms = 0;
};
}
