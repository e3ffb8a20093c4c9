#include "kivon/KivonControlHost.h"

#include "sim/SimKivonControlUnit.h"
#include "sim/SimMemoryTransport.h"
#include "tests/support/AssertExpectation.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <memory>

using vksim::CSimKivonControlUnit;
using vksim::CSimKivonDevice;
using vksim::CSimMemoryTransport;
using Bytes = std::vector<uint8_t>;

namespace
{
// A host on an in-memory link to a simulated control unit with two devices on subnet 0 and one
// on subnet 3.
class KivonHostCommands : public ::testing::Test
{
protected:
    KivonHostCommands() : _Transport([this](const uint8_t* data, size_t length) { return _Unit.Receive(data, length); })
    {
        _Unit.AddDevice(0, 1, _Device);
        _Unit.AddDevice(0, 2, std::make_shared<CSimKivonDevice>());
        _Unit.AddDevice(3, 7, std::make_shared<CSimKivonDevice>());
        _Host.Initialize(&_Transport, 1, 100);
        _Host.SetBusyPause(1);
    }

    // The slave command's bytes after the id, as the unit relayed them.
    Bytes SafeBridgeRequestData(size_t index) const { return _Unit.Requests().at(index).data; }

    CSimKivonControlUnit _Unit;
    std::shared_ptr<CSimKivonDevice> _Device = std::make_shared<CSimKivonDevice>();
    CSimMemoryTransport _Transport;
    KivonControlHost _Host;
};

KIVON_CONTROL_HOST_SYSTEM_PARAMETERS Parameters()
{
    KIVON_CONTROL_HOST_SYSTEM_PARAMETERS p{};
    const uint8_t mac[6] = {0xAA, 0xBB, 0xCC, 0x02, 0xEE, 0xFF};
    std::memcpy(p.mac.octet, mac, 6);
    p.ip = IP_v4::FromUInt32(0x0A00007F);
    p.subnet_mask = IP_v4::FromUInt32(0x00FFFFFF);
    p.default_gateway = IP_v4::FromUInt32(0x0100007F);
    p.tcp_commands_port = 4000;
    p.udp_stream_port = 4001;
    p.udp_discover_port = 1027;
    p.dhcp_enable = 1;
    std::memset(p.reserved, 0x77, sizeof(p.reserved)); // never sent
    return p;
}
}

TEST_F(KivonHostCommands, UnitStateThroughTheHostCommands)
{
    unsigned long nodes = 0;
    EXPECT_TRUE(_Host.GetNodesNumber(0, &nodes));
    EXPECT_EQ(nodes, 2u);
    EXPECT_TRUE(_Host.GetNodesNumber(3, &nodes));
    EXPECT_EQ(nodes, 1u);

    KIVON_CONTROL_HOST_SUBNET_STATUS_LIST list;
    unsigned long list_length = 0;
    EXPECT_TRUE(_Host.GetSubnetStatus(0, &list, &list_length));
    EXPECT_EQ(list_length, 2u + 2u + 2u * 5u);
    EXPECT_EQ(list.data[1], 2);
    EXPECT_EQ(list.data[3], 1) << "first entry's slave id";

    _Unit.SetRegisteringStatus(0x1B2D);
    KIVON_CONTROL_HOST_REGISTERING_STATUS registering = 0;
    EXPECT_TRUE(_Host.GetRegisteringStatus(&registering));
    EXPECT_EQ(registering, 0x1B2D);

    unsigned short version = 0;
    _Unit.SetFirmwareVersion(0x020C);
    EXPECT_TRUE(_Host.GetFirmwareVersion(&version));
    EXPECT_EQ(version, 0x020C);

    EXPECT_TRUE(_Host.SystemRestart());
    EXPECT_EQ(_Unit.Restarts(), 1);
    EXPECT_TRUE(_Host.UdpStream(true));
    EXPECT_TRUE(_Unit.UdpStreamOn());
    EXPECT_TRUE(_Host.UdpStream(false));
    EXPECT_FALSE(_Unit.UdpStreamOn());
    EXPECT_TRUE(_Host.TcpKeepAlive());
    EXPECT_TRUE(_Host.Identify());
    EXPECT_EQ(_Unit.Identifies(), 1);
    EXPECT_TRUE(_Host.SetBandwidth(0x81));
    EXPECT_EQ(_Unit.Bandwidth(), 0x81);
    EXPECT_EQ(_Transport.Disconnects(), 0);
}

TEST_F(KivonHostCommands, SystemParametersInBothLayouts)
{
    const KIVON_CONTROL_HOST_SYSTEM_PARAMETERS sent = Parameters();
    _Unit.SetFirmwareVersion(13);
    EXPECT_TRUE(_Host.SetSystemParameters(13, &sent));
    const Bytes stored = _Unit.SystemParameters();
    EXPECT_EQ(Bytes(stored.begin(), stored.begin() + 26),
              Bytes(reinterpret_cast<const uint8_t*>(&sent), reinterpret_cast<const uint8_t*>(&sent) + 26));
    EXPECT_EQ(Bytes(stored.begin() + 26, stored.end()), Bytes(4, 0)) << "the unused tail goes out as zeros";

    KIVON_CONTROL_HOST_SYSTEM_PARAMETERS read{};
    EXPECT_TRUE(_Host.GetSystemParameters(13, &read));
    EXPECT_EQ(read.ip, sent.ip);
    EXPECT_EQ(read.udp_discover_port, 1027);
    EXPECT_EQ(read.dhcp_enable, 1);

    // A unit of version 12 speaks the short form; a host expecting the long form fails and drops
    // the connection, and the other way round.
    _Unit.SetFirmwareVersion(12);
    EXPECT_TRUE(_Host.GetSystemParameters(12, &read));
    EXPECT_FALSE(_Host.GetSystemParameters(13, &read));
    EXPECT_EQ(_Transport.Disconnects(), 1);
    _Transport.SetConnected(true);
    _Unit.SetFirmwareVersion(13);
    EXPECT_FALSE(_Host.GetSystemParameters(12, &read));
    EXPECT_EQ(_Transport.Disconnects(), 2);
}

TEST_F(KivonHostCommands, RouterName)
{
    EXPECT_TRUE(_Host.SetRouterName("ABCDEFGHIJKLMNOPQRSTUVWXY"));
    EXPECT_EQ(_Unit.RouterName(), "ABCDEFGHIJKLMNOPQRS") << "19 characters and a zero";
    const Bytes request = _Unit.Requests().back().data;
    ASSERT_EQ(request.size(), 20u);
    EXPECT_EQ(request[19], 0);

    _Unit.SetRouterName("ABCDEFGHIJKLMNOPQRST");
    char name[21];
    std::memset(name, 'x', sizeof(name));
    EXPECT_TRUE(_Host.GetRouterName(name, sizeof(name)));
    EXPECT_STREQ(name, "ABCDEFGHIJKLMNOPQRST");
    char small[5];
    std::memset(small, 'x', sizeof(small));
    EXPECT_TRUE(_Host.GetRouterName(small, sizeof(small)));
    EXPECT_STREQ(small, "ABCD");
}

TEST_F(KivonHostCommands, FailuresDisconnect)
{
    unsigned long nodes = 0;
    _Unit.QueueFault(CSimKivonControlUnit::ERROR_STATUS);
    EXPECT_FALSE(_Host.GetNodesNumber(0, &nodes));
    EXPECT_EQ(_Transport.Disconnects(), 1);
    _Transport.SetConnected(true);

    _Unit.QueueFault(CSimKivonControlUnit::SILENCE);
    EXPECT_FALSE(_Host.TcpKeepAlive());
    EXPECT_EQ(_Transport.Disconnects(), 2);
    _Transport.SetConnected(true);

    // An answer for another subnet.
    CSimMemoryTransport other([](const uint8_t*, size_t) { return vksim::EncodeFrame(1, 0x0001, {4, 0, 9}); });
    KivonControlHost host;
    host.Initialize(&other, 1, 100);
    EXPECT_FALSE(host.GetNodesNumber(3, &nodes));
    EXPECT_EQ(other.Disconnects(), 1);

    // Faults that a correct reply in the same or the next attempt survives.
    for (auto fault : {CSimKivonControlUnit::BUSY, CSimKivonControlUnit::GARBAGE_FIRST})
    {
        _Unit.QueueFault(fault);
        EXPECT_TRUE(_Host.GetNodesNumber(0, &nodes)) << fault;
    }
    for (auto fault :
         {CSimKivonControlUnit::BAD_CRC, CSimKivonControlUnit::WRONG_COMMAND_ID, CSimKivonControlUnit::TRUNCATED})
    {
        _Transport.SetConnected(true);
        _Unit.QueueFault(fault);
        EXPECT_FALSE(_Host.GetNodesNumber(0, &nodes)) << fault << ": one attempt, no valid answer";
    }
}

TEST_F(KivonHostCommands, UninitialisedHostRefuses)
{
    KivonControlHost host;
    unsigned long nodes = 0;
    vktest::CExpectAssert expect("_Init");
    EXPECT_FALSE(host.GetNodesNumber(0, &nodes));
    EXPECT_FALSE(host.Connected());
}

TEST_F(KivonHostCommands, SafeBridgeRelaysDeviceCommands)
{
    // Set a gain on block 2 of device (0, 1), then read it back.
    const Bytes set{0x02, 0x00, 0x00, 0x00, 0x00, 0x3F};
    unsigned short rsp_id = 0;
    uint8_t data[250];
    unsigned long data_length = 0;
    ASSERT_TRUE(_Host.SafeBridge(0, 1, 200, 0xA003, set.data(), set.size(), &rsp_id, data, sizeof(data), &data_length));
    EXPECT_EQ(rsp_id, 0xA003);
    EXPECT_EQ(Bytes(data, data + data_length), (Bytes{0x02, 0x00}));

    const Bytes get{0x02, 0x00};
    ASSERT_TRUE(_Host.SafeBridge(0, 1, 200, 0xB003, get.data(), get.size(), &rsp_id, data, sizeof(data), &data_length));
    EXPECT_EQ(rsp_id, 0xB003);
    EXPECT_EQ(Bytes(data, data + data_length), (Bytes{0x02, 0x00, 0x00, 0x00, 0x00, 0x3F}));

    const Bytes request = SafeBridgeRequestData(1);
    EXPECT_EQ(request, (Bytes{0x00, 0x01, 0x02, 0xB0, 0x03, 0x02, 0x00})) << "subnet, slave, 200 ms, id high first";
    ASSERT_EQ(_Device->Received().size(), 2u);
    EXPECT_EQ(_Device->Received()[0].second, set);
}

TEST_F(KivonHostCommands, SafeBridgeTimeOutByteAndLimits)
{
    unsigned short rsp_id = 0;
    uint8_t data[250];
    unsigned long data_length = 0;
    const Bytes get{0x00, 0x00};
    const std::vector<std::pair<long, uint8_t>> timeouts = {{0, 1},   {50, 1},    {100, 1},
                                                            {200, 2}, {1000, 10}, {1550, 15}};
    for (const auto& t : timeouts)
    {
        ASSERT_TRUE(
            _Host.SafeBridge(0, 1, t.first, 0xB006, get.data(), get.size(), &rsp_id, data, sizeof(data), &data_length));
        EXPECT_EQ(_Unit.Requests().back().data[2], t.second) << t.first;
    }

    // The largest command fills the length byte; an empty one sends the 5-byte header only.
    const Bytes big(250, 0x5A);
    EXPECT_TRUE(_Host.SafeBridge(0, 1, 100, 0xA019, big.data(), big.size(), &rsp_id, data, sizeof(data), &data_length));
    EXPECT_EQ(_Unit.Requests().back().data.size(), 255u);
    EXPECT_TRUE(_Unit.Requests().back().length_matches);
    EXPECT_TRUE(_Host.SafeBridge(0, 1, 100, 0x000B, nullptr, 0, &rsp_id, data, sizeof(data), &data_length));
    EXPECT_EQ(_Unit.Requests().back().data.size(), 5u);
    {
        const Bytes too_big(251, 0);
        vktest::CExpectAssert expect("slave_cmd_data_length <= KIVON_CONTROL_HOST_SAFE_BRIDGE_MAX_LENGTH");
        EXPECT_FALSE(_Host.SafeBridge(0, 1, 100, 0xA019, too_big.data(), too_big.size(), &rsp_id, data, sizeof(data),
                                      &data_length));
    }

    // A silent unit: two attempts of 100 + 200 ms each.
    _Unit.SetPersistentFault(CSimKivonControlUnit::SILENCE);
    const int writes = _Transport.Writes();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(_Host.SafeBridge(0, 1, 0, 0xB006, get.data(), get.size(), &rsp_id, data, sizeof(data), &data_length));
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(_Transport.Writes(), writes + 2);
    EXPECT_GE(elapsed, std::chrono::milliseconds(590));
    EXPECT_LT(elapsed, std::chrono::milliseconds(2000));
    EXPECT_EQ(_Transport.Disconnects(), 0) << "SafeBridge never disconnects";
}

TEST_F(KivonHostCommands, SafeBridgeRefusesRepliesThatDoNotAddUp)
{
    const Bytes get{0x04, 0x00};
    const Bytes sentinel(250, 0xEE);
    struct Case
    {
        CSimKivonControlUnit::FAULT fault;
        const char* what;
    };
    for (const Case& c : {Case{CSimKivonControlUnit::SAFE_BRIDGE_LONG_L, "L beyond the bytes that came"},
                          Case{CSimKivonControlUnit::SAFE_BRIDGE_SHORT_L, "L short of the bytes that came"},
                          Case{CSimKivonControlUnit::WRONG_SLAVE, "another slave"},
                          Case{CSimKivonControlUnit::ERROR_STATUS, "error status"}})
    {
        SCOPED_TRACE(c.what);
        _Unit.QueueFault(c.fault);
        const size_t requests = _Unit.Requests().size();
        unsigned short rsp_id = 0x1234;
        uint8_t data[250];
        std::memcpy(data, sentinel.data(), sizeof(data));
        unsigned long data_length = 77;
        EXPECT_FALSE(
            _Host.SafeBridge(0, 1, 100, 0xB003, get.data(), get.size(), &rsp_id, data, sizeof(data), &data_length));
        EXPECT_EQ(rsp_id, 0x1234);
        EXPECT_EQ(data_length, 77u);
        EXPECT_EQ(Bytes(data, data + sizeof(data)), sentinel);
        EXPECT_EQ(_Unit.Requests().size(), requests + 1) << "a frame that arrived whole is not asked again";
    }

    // More data than the caller's buffer holds, and a slave that does not answer.
    unsigned short rsp_id = 0;
    uint8_t data[250];
    unsigned long data_length = 0;
    EXPECT_FALSE(_Host.SafeBridge(0, 1, 100, 0xB000, get.data(), get.size(), &rsp_id, data, 10, &data_length));
    _Device->SetSilent(true);
    EXPECT_FALSE(
        _Host.SafeBridge(0, 1, 100, 0xB003, get.data(), get.size(), &rsp_id, data, sizeof(data), &data_length));
    EXPECT_EQ(_Transport.Disconnects(), 0);
}
