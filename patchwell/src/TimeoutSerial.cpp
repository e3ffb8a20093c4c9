#include "TimeoutSerial.h"

#include "Trace.h"

#include <boost/asio/read.hpp>
#include <boost/asio/read_until.hpp>
#include <boost/asio/write.hpp>
#include <boost/system/system_error.hpp>

#include <algorithm>
#include <cstring>

namespace patchwell
{
namespace
{
// A read that completes empty, or with "not supported", is started again; never without end.
constexpr int MAX_REARMS = 100;
}

TimeoutSerial::TimeoutSerial() : port(ioContext), timer(ioContext) {}

TimeoutSerial::TimeoutSerial(const std::string& devicePath, uint32_t baudRate,
                             boost::asio::serial_port_base::parity parity,
                             boost::asio::serial_port_base::character_size characterSize,
                             boost::asio::serial_port_base::flow_control flowControl,
                             boost::asio::serial_port_base::stop_bits stopBits)
    : port(ioContext), timer(ioContext)
{
    open(devicePath, baudRate, parity, characterSize, flowControl, stopBits);
}

TimeoutSerial::~TimeoutSerial()
{
    boost::system::error_code ignored;
    port.close(ignored);
}

void TimeoutSerial::open(const std::string& path, uint32_t baudRate, boost::asio::serial_port_base::parity parity,
                         boost::asio::serial_port_base::character_size characterSize,
                         boost::asio::serial_port_base::flow_control flowControl,
                         boost::asio::serial_port_base::stop_bits stopBits)
{
    Trace() << "[TimeoutSerial::open] Device: " << path << ", Baud Rate: " << baudRate;
    if (isOpen())
        close();
    devicePath = path;
    port.open(path);
    port.set_option(boost::asio::serial_port_base::baud_rate(baudRate));
    port.set_option(parity);
    port.set_option(characterSize);
    port.set_option(flowControl);
    port.set_option(stopBits);
}

void TimeoutSerial::close()
{
    if (!isOpen())
        return;
    port.close();
    devicePath.clear();
    pendingData.consume(pendingData.size());
    ioContext.restart();
    ioContext.poll(); // handlers of cancelled operations
    readOutstanding = timerOutstanding = false;
}

uint32_t TimeoutSerial::getBaudRate()
{
    if (!isOpen())
        throw boost::system::system_error(boost::asio::error::bad_descriptor, "Serial port is not open");
    boost::asio::serial_port_base::baud_rate rate;
    port.get_option(rate);
    return rate.value();
}

void TimeoutSerial::write(const char* data, size_t size)
{
    boost::asio::write(port, boost::asio::buffer(data, size));
}

void TimeoutSerial::performReadSetup(const ReadSetupParameters& setup)
{
    readOutstanding = true;
    if (setup.isFixedLength)
    {
        boost::asio::async_read(port, boost::asio::buffer(setup.buffer, setup.length),
                                [this](const boost::system::error_code& error, size_t count)
                                { readCompleted(error, count); });
    }
    else
    {
        boost::asio::async_read_until(port, pendingData, setup.delimiter,
                                      [this](const boost::system::error_code& error, size_t count)
                                      { readCompleted(error, count); });
    }
}

void TimeoutSerial::armTimer()
{
    if (timeout.count() != 0)
        timer.expires_after(timeout);
    else
        timer.expires_after(std::chrono::hours(100000));
    timerOutstanding = true;
    timer.async_wait([this](const boost::system::error_code& error) { timeoutExpired(error); });
}

void TimeoutSerial::timeoutExpired(const boost::system::error_code& error)
{
    timerOutstanding = false;
    if (!error && readState == Pending)
        readState = TimedOut;
}

void TimeoutSerial::readCompleted(const boost::system::error_code& error, size_t bytesTransferred)
{
    readOutstanding = false;
    Trace() << "[ToSerial][readCompleted] " << error.category().name() << ':' << error.value()
            << " - bytes: " << bytesTransferred;
    if (readState != Pending)
        return; // a cancelled read after its time-out
    if (!error && bytesTransferred == 0 && rearms < MAX_REARMS)
    {
        Trace() << "[Tos][readCompleted] no bytes -> rearm async read";
        ++rearms;
        performReadSetup(readSetup);
    }
    else if (!error)
    {
        readState = Completed;
        transferred = bytesTransferred;
    }
    else if (error == boost::asio::error::operation_not_supported && rearms < MAX_REARMS)
    {
        Trace() << "[Tos][readCompleted] not supported, rearm async read";
        ++rearms;
        performReadSetup(readSetup);
    }
    else if (error == boost::asio::error::operation_aborted)
    {
        Trace() << "[ToSerial][readCompleted] operation_aborted!";
    }
    else
    {
        readState = Failed;
        readError = error;
    }
}

void TimeoutSerial::runUntilDone()
{
    ioContext.restart();
    while (readState == Pending)
    {
        if (ioContext.run_one() == 0)
        {
            // Nothing left to wait for: cannot happen while a read and its timer are outstanding.
            readState = Failed;
            readError = boost::asio::error::fault;
            break;
        }
    }
}

void TimeoutSerial::settle()
{
    boost::system::error_code ignored;
    if (timerOutstanding)
        timer.cancel();
    if (readOutstanding)
        port.cancel(ignored);
    ioContext.restart();
    while ((timerOutstanding || readOutstanding) && ioContext.run_one() != 0)
    {
    }
    timerOutstanding = readOutstanding = false;
}

TimeoutSerial::ReadState TimeoutSerial::runRead(const ReadSetupParameters& setup)
{
    readSetup = setup;
    readState = Pending;
    transferred = 0;
    rearms = 0;
    performReadSetup(readSetup);
    armTimer();
    runUntilDone();
    const ReadState outcome = readState;
    settle();
    return outcome;
}

size_t TimeoutSerial::takePending(char* data, size_t size)
{
    const size_t count = std::min(pendingData.size(), size);
    if (count == 0)
        return 0;
    std::memcpy(data, pendingData.data().data(), count);
    pendingData.consume(count);
    return count;
}

void TimeoutSerial::read(char* data, size_t size)
{
    const size_t fromPending = takePending(data, size);
    data += fromPending;
    size -= fromPending;
    if (size == 0)
        return;
    switch (runRead(ReadSetupParameters(data, size)))
    {
    case Completed:
    {
        Trace() << "[][read] " << transferred << ") Success data: " << std::string(data, std::min(transferred, size));
        return;
    }
    case TimedOut: throw timeout_exception("Timeout expired");
    default: throw boost::system::system_error(readError, "Error while reading");
    }
}

std::vector<char> TimeoutSerial::read(size_t size)
{
    std::vector<char> result(size);
    read(result.data(), size);
    return result;
}

std::string TimeoutSerial::readString(size_t size)
{
    std::string result(size, '\0');
    read(&result[0], size);
    return result;
}

std::string TimeoutSerial::readStringUntil(const std::string& delimiter)
{
    switch (runRead(ReadSetupParameters(delimiter)))
    {
    case Completed:
    {
        const size_t length = transferred - delimiter.size();
        std::string result(static_cast<const char*>(pendingData.data().data()), length);
        pendingData.consume(transferred);
        return result;
    }
    case TimedOut:
        Trace() << "[ToSerial][readStringUntil] TimeoutExpired!";
        Trace() << "[ToSerial][readStringUntil] throw!";
        throw timeout_exception("Timeout expired");
    default: throw boost::system::system_error(readError, "Error while reading");
    }
}
}
