#include "kivon/KivonEthControlUdpStatus.h"

#include "sim/SimKivonUnitSocket.h"
#include "tests/ethernet/LogCapture.h"
#include "tests/kivon/KivonEthTestSupport.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

using vktest::Ip;

namespace
{
using Bytes = std::vector<uint8_t>;

const IP_v4 UNIT_A = Ip(127, 0, 0, 2);
const IP_v4 UNIT_B = Ip(127, 0, 0, 3);

class KivonEthControlUdpStatusTest : public ::testing::Test
{
protected:
    KivonEthControlUdpStatusTest()
        : _Control(new vktest::CTestEthControlEndpoint(100, 2, vktest::EthDescriptor(UNIT_A, 10000, 10001)))
    {
        _Device_1 = vktest::MakeSubnetDevice(101, 0, 1, _Control);
        _Device_2 = vktest::MakeSubnetDevice(102, 0, 2, _Control);
        _Channel = vktest::MakeSubnetDevice(103, 5, 9, _Control);
        _Receiver.AddClient(UNIT_A);
        // Given out of (subnet, slave) order on purpose: the receiver sorts its copy.
        const std::vector<SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD> table{vktest::LookupField(_Device_2),
                                                                    vktest::LookupField(_Device_1)};
        _Receiver.UpdateClientLookupTable(UNIT_A, &table);
    }

    void Deliver(IP_v4 sender, const Bytes& bytes)
    {
        AsyncUdp::DATAGRAM datagram;
        datagram.peer.address = sender;
        datagram.peer.port = 5000;
        std::memcpy(datagram.data, bytes.data(), bytes.size());
        _Receiver.ReceiveCallback(&datagram, static_cast<unsigned long>(bytes.size()));
    }

    static Bytes Status8(uint8_t fill) { return Bytes(8, fill); }

    static Bytes Record(uint8_t slave, uint8_t status_id, const Bytes& status)
    {
        Bytes record{0xFF, slave, static_cast<uint8_t>(status.size() + 1), status_id};
        record.insert(record.end(), status.begin(), status.end());
        return record;
    }

    static Bytes Datagram(uint8_t subnet, const std::vector<Bytes>& records)
    {
        Bytes datagram{1, subnet, static_cast<uint8_t>(records.size())};
        for (const Bytes& record : records)
            datagram.insert(datagram.end(), record.begin(), record.end());
        return datagram;
    }

    static Bytes StatusOf(const boost::shared_ptr<DeviceInfoKivonSerialDevice>& device, bool* connected)
    {
        Bytes data(16, 0);
        unsigned long status_id = 0;
        bool size_error = false;
        *connected =
            device->GetStatus(&status_id, data.data(), static_cast<unsigned long>(data.size()), &size_error, nullptr);
        data.resize(device->GetStatusSize(status_id));
        return data;
    }

    boost::shared_ptr<DeviceInfoBase> _Control;
    boost::shared_ptr<DeviceInfoKivonSerialDevice> _Device_1;
    boost::shared_ptr<DeviceInfoKivonSerialDevice> _Device_2;
    boost::shared_ptr<DeviceInfoKivonSerialDevice> _Channel;
    KivonEthControlUdpStatus _Receiver;
};
}

TEST_F(KivonEthControlUdpStatusTest, RecordsBecomeTheDevicesStatus)
{
    Deliver(UNIT_A, Datagram(0, {Record(1, 0, Status8(0x11)), {0xEE, 2, 0}}));

    bool connected = false;
    EXPECT_EQ(StatusOf(_Device_1, &connected), Status8(0x11));
    EXPECT_TRUE(connected);
    StatusOf(_Device_2, &connected);
    EXPECT_FALSE(connected);

    // A unit that is not a client, or a subnet the table does not know, changes nothing.
    Deliver(UNIT_B, Datagram(0, {Record(1, 0, Status8(0x22))}));
    Deliver(UNIT_A, Datagram(3, {Record(1, 0, Status8(0x33))}));
    EXPECT_EQ(StatusOf(_Device_1, &connected), Status8(0x11));
}

TEST_F(KivonEthControlUdpStatusTest, DatagramLengthBoundaries)
{
    // 623 bytes: device 1, records of an unknown slave, and device 2 last, ending exactly at the
    // datagram's last byte: accepted.
    const auto boundary = [](size_t total)
    {
        const Bytes first = Record(1, 1, Bytes(16, 0x5A));
        const Bytes last = Record(2, 0, Status8(0x6B));
        std::vector<Bytes> records{first};
        size_t filler = total - 3 - first.size() - last.size();
        while (filler > 0)
        {
            const size_t size = std::min<size_t>(filler, 258);
            records.push_back(Record(50, 0, Bytes(size - 4, 0)));
            filler -= size;
        }
        records.push_back(last);
        return Datagram(0, records);
    };
    Bytes datagram = boundary(623);
    ASSERT_EQ(datagram.size(), 623u);
    Deliver(UNIT_A, datagram);
    bool connected = false;
    EXPECT_EQ(StatusOf(_Device_1, &connected), Bytes(16, 0x5A));
    EXPECT_EQ(StatusOf(_Device_2, &connected), Status8(0x6B));
    EXPECT_TRUE(connected);

    // 624 bytes: refused whole.
    datagram = boundary(624);
    ASSERT_EQ(datagram.size(), 624u);
    datagram[8] = 0x7C;
    Deliver(UNIT_A, datagram);
    EXPECT_EQ(StatusOf(_Device_1, &connected), Bytes(16, 0x5A));

    // A record announcing more than arrived stops the reading there; the records before it count.
    datagram = Datagram(0, {Record(1, 0, Status8(0x01)), Record(2, 0, Status8(0x02))});
    datagram.pop_back();
    Deliver(UNIT_A, datagram);
    EXPECT_EQ(StatusOf(_Device_1, &connected), Status8(0x01));
    EXPECT_NE(StatusOf(_Device_2, &connected), Status8(0x02));

    // Too short for its header, or with another address: nothing stored, but the unit is heard.
    Deliver(UNIT_A, {1, 0});
    Deliver(UNIT_A, {7, 0, 1, 0xFF, 1, 9, 0, 1, 2, 3, 4, 5, 6, 7, 8});
    EXPECT_EQ(StatusOf(_Device_1, &connected), Status8(0x01));
    EXPECT_EQ(_Receiver.GetDatagramCount(), 2u);
}

TEST_F(KivonEthControlUdpStatusTest, ConnectedWithoutStatusIsNeverAConnectedStatus)
{
    Deliver(UNIT_A, Datagram(0, {Record(1, 0, Status8(0x11))}));
    // Connected but L 1 (a status id only) and L 0: a report without data, the block unchanged.
    for (int i = 0; i < 200; ++i)
        Deliver(UNIT_A, Datagram(0, {{0xFF, 1, 1, 0}, {0xFF, 1, 0}}));
    bool connected = true;
    EXPECT_EQ(StatusOf(_Device_1, &connected), Status8(0x11));
    EXPECT_FALSE(connected); // enough reports without data mark it disconnected
}

TEST_F(KivonEthControlUdpStatusTest, SubnetCommChannelDeviceIsServedOutsideTheTable)
{
    EXPECT_FALSE(_Receiver.GetDeviceSubnetCommChannel(UNIT_A));
    const SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD channel = vktest::LookupField(_Channel);
    _Receiver.SetDeviceSubnetCommChannel(UNIT_A, &channel);
    EXPECT_EQ(_Receiver.GetDeviceSubnetCommChannel(UNIT_A), _Channel);

    Deliver(UNIT_A, Datagram(5, {Record(9, 0, Status8(0x44))}));
    bool connected = false;
    EXPECT_EQ(StatusOf(_Channel, &connected), Status8(0x44));
    EXPECT_TRUE(connected);
}

TEST_F(KivonEthControlUdpStatusTest, LostStreamIsDetectedOncePerLoss)
{
    vktest::CLogCapture log;
    const auto losses = [&log] { return log.Lines().filter("CheckUpdateTrigger trigger lost 127.0.0.2").size(); };

    Deliver(UNIT_A, Datagram(0, {Record(1, 0, Status8(0x11)), Record(2, 0, Status8(0x12))}));
    _Receiver.CheckUpdateTrigger(1000);
    EXPECT_TRUE(_Receiver.IsRunning(UNIT_A));
    EXPECT_FLOAT_EQ(_Receiver.GetSampligFrequency(UNIT_A), 1.0f); // 2 records, 2 devices, 1 s

    _Receiver.CheckUpdateTrigger(1000);
    _Receiver.CheckUpdateTrigger(1000);
    _Receiver.CheckUpdateTrigger(1000);
    EXPECT_FALSE(_Receiver.IsRunning(UNIT_A));
    EXPECT_FALSE(_Device_1->GetConnected());
    EXPECT_EQ(losses(), 1);

    // The next datagram ends the loss at once; a new silence is a new loss.
    Deliver(UNIT_A, Datagram(0, {}));
    EXPECT_TRUE(_Receiver.IsRunning(UNIT_A));
    _Receiver.CheckUpdateTrigger(1000);
    _Receiver.CheckUpdateTrigger(1000);
    EXPECT_EQ(losses(), 2);
}

TEST_F(KivonEthControlUdpStatusTest, UnitWithoutDevicesIsMarkedLostSilently)
{
    vktest::CLogCapture log;
    _Receiver.AddClient(UNIT_B);
    _Receiver.CheckUpdateTrigger(1000);
    _Receiver.CheckUpdateTrigger(1000);
    EXPECT_FALSE(_Receiver.IsRunning(UNIT_B));
    EXPECT_EQ(_Receiver.GetSampligFrequency(UNIT_B), 0.0f);
    EXPECT_FALSE(log.Contains("trigger lost 127.0.0.3"));
    EXPECT_TRUE(_Receiver.RemoveClient(UNIT_B));
    EXPECT_FALSE(_Receiver.RemoveClient(UNIT_A));
}

TEST_F(KivonEthControlUdpStatusTest, ReceivesFromUnitsOnLoopbackAddresses)
{
    // A free port, then the receiver bound to it.
    int probe = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(probe, reinterpret_cast<sockaddr*>(&local), sizeof(local)), 0);
    socklen_t length = sizeof(local);
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&local), &length);
    ::close(probe);
    const uint16_t port = ntohs(local.sin_port);
    ASSERT_TRUE(_Receiver.Open(port));
    EXPECT_EQ(_Receiver.Port(), port);

    auto unit = std::make_shared<vksim::CSimKivonControlUnit>();
    vksim::CSimKivonUnitSocket socket(unit, "127.0.0.2");
    ASSERT_TRUE(socket.Start());
    socket.SetStatusDestination(port);
    ASSERT_TRUE(socket.SendDatagram(Datagram(0, {Record(2, 1, Bytes(16, 0x77))})));

    bool connected = false;
    EXPECT_TRUE(vktest::WaitUntil([&] { return StatusOf(_Device_2, &connected) == Bytes(16, 0x77); }, 2000));
    EXPECT_TRUE(connected);
    _Receiver.Close();
}
