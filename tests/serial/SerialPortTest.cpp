#include "serial/SerialPort.h"

#include "tests/ethernet/LogCapture.h"
#include "tests/support/AssertExpectation.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <climits>
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

using Bytes = std::vector<uint8_t>;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;
namespace asio_serial = boost::asio;

namespace
{
Bytes Counting(std::size_t count, std::size_t first = 0)
{
    Bytes bytes(count);
    for (std::size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<uint8_t>((first + i) % 251);
    return bytes;
}

// A pty pair: the port under test opens the slave by name, the test plays the device on the
// master. The test keeps a slave descriptor of its own so the pair outlives the port's closing.
class CPtyPair
{
public:
    CPtyPair()
    {
        char name[PATH_MAX];
        if (::openpty(&_Master, &_Slave, name, nullptr, nullptr) != 0)
            throw std::runtime_error("openpty");
        _Name = name;
    }
    ~CPtyPair()
    {
        CloseMaster();
        ::close(_Slave);
    }
    std::string Name() const { return _Name; }
    int Slave() const { return _Slave; }

    bool Send(const Bytes& data)
    {
        return ::write(_Master, data.data(), data.size()) == static_cast<ssize_t>(data.size());
    }
    // Exactly count bytes within timeout_ms.
    bool Receive(Bytes* data, std::size_t count, int timeout_ms)
    {
        data->assign(count, 0);
        std::size_t done = 0;
        const auto deadline = Clock::now() + milliseconds(timeout_ms);
        while (done < count)
        {
            const auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now()).count();
            pollfd descriptor{_Master, POLLIN, 0};
            if (left <= 0 || ::poll(&descriptor, 1, static_cast<int>(left)) <= 0)
                return false;
            const ssize_t received = ::read(_Master, data->data() + done, count - done);
            if (received <= 0)
                return false;
            done += static_cast<std::size_t>(received);
        }
        return true;
    }
    // The device goes away.
    void CloseMaster()
    {
        if (_Master >= 0)
            ::close(_Master);
        _Master = -1;
    }
    // Whether the line has been put in raw mode (the port has applied its settings).
    bool Raw() const
    {
        termios settings{};
        return ::tcgetattr(_Slave, &settings) == 0 && !(settings.c_lflag & ICANON);
    }

private:
    int _Master = -1;
    int _Slave = -1;
    std::string _Name;
};

bool Open(SerialPort& port, std::string name, unsigned baud = 115200)
{
    return port.Open(&name, asio_serial::serial_port_base::baud_rate(baud),
                     asio_serial::serial_port_base::character_size(8),
                     asio_serial::serial_port_base::flow_control(asio_serial::serial_port_base::flow_control::none),
                     asio_serial::serial_port_base::parity(asio_serial::serial_port_base::parity::none),
                     asio_serial::serial_port_base::stop_bits(asio_serial::serial_port_base::stop_bits::one));
}

// How many of this process's descriptors refer to the device.
int DescriptorsOn(const std::string& device)
{
    int count = 0;
    DIR* directory = ::opendir("/proc/self/fd");
    while (dirent* entry = ::readdir(directory))
    {
        char target[PATH_MAX] = {};
        const std::string link = std::string("/proc/self/fd/") + entry->d_name;
        if (::readlink(link.c_str(), target, sizeof(target) - 1) > 0 && device == target)
            ++count;
    }
    ::closedir(directory);
    return count;
}

class SerialPortTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        _Port.SetOpenDelay(0);
        ASSERT_TRUE(Open(_Port, _Pty.Name()));
    }

    bool WaitForLength(unsigned long count)
    {
        const auto deadline = Clock::now() + milliseconds(2000);
        while (_Port.Length() < count && Clock::now() < deadline)
            _Port.Length(20);
        return _Port.Length() == count;
    }

    CPtyPair _Pty;
    SerialPort _Port{SerialPort::FIFO_MODE};
};
}

TEST(SerialPortOpen, WaitsTheOpenDelayAndKeepsWhatArrivesMeanwhile)
{
    CPtyPair pty;
    SerialPort port(SerialPort::FIFO_MODE);
    EXPECT_EQ(port.GetOpenDelay(), 500);
    EXPECT_EQ(port.GetDeviceString(), "");

    const auto start = Clock::now();
    std::atomic<bool> opened{false};
    std::thread opener([&] { opened = Open(port, pty.Name()); });
    // Once the line is raw the port is open but not yet connected; what the device sends now is kept.
    const auto deadline = Clock::now() + milliseconds(400);
    while (!pty.Raw() && Clock::now() < deadline)
        std::this_thread::sleep_for(milliseconds(1));
    ASSERT_TRUE(pty.Raw());
    EXPECT_FALSE(port.Connected());
    uint8_t byte = 0;
    EXPECT_FALSE(port.WriteByte(1));
    EXPECT_FALSE(port.ReadByte(&byte, 0));
    ASSERT_TRUE(pty.Send({7, 8, 9}));
    opener.join();
    EXPECT_GE(Clock::now() - start, milliseconds(500));

    ASSERT_TRUE(opened);
    EXPECT_TRUE(port.Connected());
    uint8_t early[3];
    ASSERT_TRUE(port.ReadData(early, 3, 1000));
    EXPECT_EQ(Bytes(early, early + 3), (Bytes{7, 8, 9}));
    EXPECT_EQ(port.GetDeviceString(), pty.Name());
    NetworkInterface::NETWORK_DEVICE_DESCRIPTOR descriptor;
    ASSERT_TRUE(port.GetDeviceDescritor(&descriptor));
    EXPECT_EQ(descriptor.type, NetworkInterface::KIVON_SERIAL_CONTROL_TYPE);
    EXPECT_STREQ(descriptor.port_name, pty.Name().c_str());
}

TEST(SerialPortOpen, FailuresLeaveThePortClosedAndTheDeviceReleased)
{
    CPtyPair pty;
    SerialPort port(SerialPort::FIFO_MODE);
    port.SetOpenDelay(0);
    {
        vktest::CLogCapture log;
        EXPECT_FALSE(Open(port, "/dev/no-such-serial-port"));
        EXPECT_TRUE(log.Contains("[SerialPort] Unable to open /dev/no-such-serial-port"));
    }
    EXPECT_FALSE(port.Connected());

    EXPECT_FALSE(Open(port, pty.Name(), 12345)); // a rate the platform refuses
    EXPECT_FALSE(port.Connected());
    EXPECT_EQ(DescriptorsOn(pty.Name()), 1); // the test's own only

    ASSERT_TRUE(Open(port, pty.Name()));
    EXPECT_TRUE(port.Connected());
    EXPECT_EQ(DescriptorsOn(pty.Name()), 2);
    EXPECT_FALSE(Open(port, pty.Name())); // already open: refused, and the port is closed
    EXPECT_FALSE(port.Connected());
    EXPECT_EQ(DescriptorsOn(pty.Name()), 1);
    ASSERT_TRUE(Open(port, pty.Name()));
    port.Close();
    port.Close();
    EXPECT_FALSE(port.Connected());
    EXPECT_EQ(port.GetDeviceString(), pty.Name()); // the last name stays
    EXPECT_EQ(DescriptorsOn(pty.Name()), 1);
    ASSERT_TRUE(Open(port, pty.Name()));
}

TEST(SerialPortOpen, LongNamesAreCutInTheDescriptorOnly)
{
    CPtyPair pty;
    QTemporaryDir directory;
    ASSERT_TRUE(directory.isValid());
    std::string name = directory.path().toStdString() + "/";
    name += std::string(200 - name.size(), 'p');
    ASSERT_EQ(::symlink(pty.Name().c_str(), name.c_str()), 0);

    SerialPort port(SerialPort::FIFO_MODE);
    port.SetOpenDelay(0);
    ASSERT_TRUE(Open(port, name));
    EXPECT_EQ(port.GetDeviceString(), name);
    NetworkInterface::NETWORK_DEVICE_DESCRIPTOR descriptor;
    ASSERT_TRUE(port.GetDeviceDescritor(&descriptor));
    EXPECT_EQ(std::string(descriptor.port_name), name.substr(0, 128));
    EXPECT_EQ(descriptor.port_name[128], '\0');
}

TEST_F(SerialPortTest, ExchangeAndPartialReads)
{
    const Bytes frame = Counting(40);
    ASSERT_TRUE(_Port.WriteData(frame.data(), frame.size()));
    ASSERT_TRUE(_Port.WriteByte(0xEE));
    Bytes received;
    ASSERT_TRUE(_Pty.Receive(&received, 41, 1000));
    EXPECT_EQ(Bytes(received.begin(), received.begin() + 40), frame);
    EXPECT_EQ(received[40], 0xEE);

    // Two bytes stored: a 4-byte read with time-out 0 fails at once and leaves them.
    uint8_t buffer[4];
    ASSERT_TRUE(_Pty.Send({1, 2}));
    ASSERT_TRUE(WaitForLength(2));
    const auto start = Clock::now();
    EXPECT_FALSE(_Port.ReadData(buffer, 4, 0));
    EXPECT_LT(Clock::now() - start, milliseconds(20));
    EXPECT_EQ(_Port.Length(), 2u);
    ASSERT_TRUE(_Pty.Send({3, 4}));
    ASSERT_TRUE(_Port.ReadData(buffer, 4, 1000));
    EXPECT_EQ(Bytes(buffer, buffer + 4), (Bytes{1, 2, 3, 4}));

    // Flush drops what was received and not read.
    ASSERT_TRUE(_Pty.Send({5, 6, 7}));
    ASSERT_TRUE(WaitForLength(3));
    _Port.Flush();
    EXPECT_EQ(_Port.Length(), 0u);
    EXPECT_FALSE(_Port.ReadByte(buffer, 20));
}

TEST_F(SerialPortTest, FullTransmitBufferRefusesTheWriteWhole)
{
    // The device reads nothing: the line's buffer fills, then the transmit FIFO.
    std::size_t accepted = 0;
    bool refused = false;
    for (int attempt = 0; attempt < 1000 && !refused; ++attempt)
    {
        const Bytes data = Counting(1000, accepted);
        if (_Port.WriteData(data.data(), data.size()))
            accepted += data.size();
        else
            refused = true;
    }
    ASSERT_TRUE(refused);
    EXPECT_EQ(_Port.GetTxRefusedBytes(), 1000u);
    {
        vktest::CExpectAssert expect("_Tx_Fifo->PushData(data, data_length)");
        const Bytes too_long(SerialPort::BUFFER_SIZE + 1, 0);
        EXPECT_FALSE(_Port.WriteData(too_long.data(), too_long.size()));
    }
    Bytes received;
    ASSERT_TRUE(_Pty.Receive(&received, accepted, 5000));
    EXPECT_EQ(received, Counting(accepted));
    ASSERT_TRUE(_Port.WriteByte(0x55)); // sends again once the device reads
    ASSERT_TRUE(_Pty.Receive(&received, 1, 1000));
    EXPECT_EQ(received[0], 0x55);
}

TEST_F(SerialPortTest, FlushReceiveDropsStaleAnswersAndKeepsWhatIsQueuedForSending)
{
    // A stale answer waits unread while the device is slow to read: the transmit FIFO holds data.
    ASSERT_TRUE(_Pty.Send({9, 9, 9}));
    ASSERT_TRUE(WaitForLength(3));
    std::size_t accepted = 0;
    for (int attempt = 0; attempt < 1000; ++attempt)
    {
        const Bytes data = Counting(1000, accepted);
        if (!_Port.WriteData(data.data(), data.size()))
            break;
        accepted += data.size();
    }
    ASSERT_GT(accepted, 0u);

    _Port.FlushReceive();
    EXPECT_EQ(_Port.Length(), 0u);
    Bytes received;
    ASSERT_TRUE(_Pty.Receive(&received, accepted, 5000));
    EXPECT_EQ(received, Counting(accepted));
}

TEST_F(SerialPortTest, UnplugEndsReceptionUntilReopened)
{
    _Pty.CloseMaster();
    // Nothing in the port notices by itself; reads just time out.
    EXPECT_TRUE(_Port.Connected());
    uint8_t byte;
    EXPECT_FALSE(_Port.ReadByte(&byte, 30));
    _Port.WriteByte(1); // may be taken or not; it must not hang or crash
    _Port.Close();
    EXPECT_FALSE(_Port.Connected());

    CPtyPair replugged;
    ASSERT_TRUE(Open(_Port, replugged.Name()));
    ASSERT_TRUE(replugged.Send({0x42}));
    ASSERT_TRUE(_Port.ReadByte(&byte, 1000));
    EXPECT_EQ(byte, 0x42);
}

TEST_F(SerialPortTest, RefusedAndClosedOperations)
{
    uint8_t data[4] = {};
    NetworkInterface::PEER peer{};
    unsigned long length = 0;
    {
        vktest::CExpectAssert expect("false", 3);
        EXPECT_FALSE(_Port.WriteData(&peer, data, 4));
        EXPECT_FALSE(_Port.ReadData(&peer, data, 4, &length, 0));
        _Port.Disconnect();
    }
    EXPECT_TRUE(_Port.Connected()); // Disconnect left it as it was
    {
        vktest::CExpectAssert null_data("data != NULL");
        vktest::CExpectAssert zero_length("data_length > 0");
        vktest::CExpectAssert null_byte("byte != NULL");
        vktest::CExpectAssert null_descriptor("device_descriptor != NULL");
        EXPECT_FALSE(_Port.WriteData(nullptr, 4));
        EXPECT_FALSE(_Port.WriteData(data, 0));
        EXPECT_FALSE(_Port.ReadByte(nullptr, 0));
        EXPECT_FALSE(_Port.GetDeviceDescritor(nullptr));
    }

    _Port.Close();
    EXPECT_FALSE(_Port.WriteData(data, 4));
    EXPECT_FALSE(_Port.WriteByte(1));
    EXPECT_FALSE(_Port.ReadData(data, 4, 0));
    EXPECT_FALSE(_Port.ReadByte(data, 0));
    EXPECT_EQ(_Port.Length(), 0u);
    NetworkInterface::NETWORK_DEVICE_DESCRIPTOR untouched;
    untouched.port_name[0] = 'x';
    EXPECT_FALSE(_Port.GetDeviceDescritor(&untouched));
    EXPECT_EQ(untouched.port_name[0], 'x');

    SerialPort never_opened(SerialPort::FIFO_MODE);
    never_opened.Close();
    EXPECT_FALSE(never_opened.Connected());
    {
        vktest::CExpectAssert expect("false");
        SerialPort bad(static_cast<SerialPort::MODE>(3));
        EXPECT_FALSE(bad.ReadByte(data, 0));
    }
}

TEST(SerialPortQueueMode, EachReadIsOneRecord)
{
    CPtyPair pty;
    std::atomic<int> chunks{0};
    SerialPort port(SerialPort::QUEUE_MODE, [&] { ++chunks; });
    port.SetOpenDelay(0);
    ASSERT_TRUE(Open(port, pty.Name()));
    ASSERT_TRUE(pty.Send({1, 2, 3, 4, 5}));
    EXPECT_EQ(port.Length(1000), 5u);
    for (int wait = 0; wait < 2000 && chunks.load() == 0; ++wait) // the callback follows the wake-up
        std::this_thread::sleep_for(milliseconds(1));
    EXPECT_EQ(chunks.load(), 1);
    uint8_t buffer[5];
    EXPECT_FALSE(port.ReadData(buffer, 4, 0));
    EXPECT_TRUE(port.ReadData(buffer, 5, 0));
    EXPECT_EQ(Bytes(buffer, buffer + 5), (Bytes{1, 2, 3, 4, 5}));

    SerialPort fixed(SerialPort::QUEUE_MODE);
    fixed.SetOpenDelay(0);
    CPtyPair other;
    ASSERT_TRUE(Open(fixed, other.Name()));
    ASSERT_TRUE(other.Send({9, 9}));
    EXPECT_EQ(fixed.Length(1000), 2u);
}

TEST(SerialPortCallback, MayCloseThePortFromInside)
{
    CPtyPair pty;
    SerialPort* self = nullptr;
    SerialPort port(SerialPort::FIFO_MODE, [&] { self->Close(); });
    self = &port;
    port.SetOpenDelay(0);
    ASSERT_TRUE(Open(port, pty.Name()));
    ASSERT_TRUE(pty.Send({1}));
    const auto deadline = Clock::now() + milliseconds(2000);
    while (port.Connected() && Clock::now() < deadline)
        std::this_thread::sleep_for(milliseconds(1));
    EXPECT_FALSE(port.Connected());
    ASSERT_TRUE(Open(port, pty.Name()));
}
