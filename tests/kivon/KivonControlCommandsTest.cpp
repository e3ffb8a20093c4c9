#include "kivon/DanteDeviceCommunication.h"
#include "kivon/KivonControlCommunication.h"

#include "tests/kivon/KivonTestSupport.h"
#include "tests/support/AssertExpectation.h"

#include <gtest/gtest.h>

using namespace kivontest;
using KCC = KivonControlCommunication;
using KDC = KivonDeviceCommunication;

namespace
{
class KivonControlCommands : public ::testing::Test
{
protected:
    void SetUp() override { _Control = _Routing.AddControl(3); }

    CRecordingRouting _Routing;
    boost::shared_ptr<CRecordingTarget> _Control;
    KCC _Communication;
};
}

TEST_F(KivonControlCommands, RecordsForTheLink)
{
    _Communication.OnlineCommand(3, 1);
    _Communication.DiscoverCommand(3, 1);
    KCC other;
    other.IdentifyCommand(3, 0);
    ASSERT_EQ(_Control->records.size(), 3u);
    const CommandInterface::COMMAND& online = _Control->records[0];
    EXPECT_EQ(_Control->lengths[0], 46u);
    EXPECT_EQ(online.header.communication_uid, 3u);
    EXPECT_EQ(online.header.sender_id, 1u);
    EXPECT_EQ(online.header.command_type, CommandInterface::CONTROL_UNIT_COMMAND);
    EXPECT_EQ(online.header.timeout, 0u);
    EXPECT_EQ(online.header.bank_id, UNDEFINED);
    EXPECT_EQ(online.header.block_id, UNDEFINED);
    EXPECT_EQ(_Control->Body(0), Hex("01 00"));
    EXPECT_EQ(_Control->records[1].header.packet_unique_id, online.header.packet_unique_id + 1);
    EXPECT_EQ(_Control->records[2].header.packet_unique_id, 0u) << "another object counts on its own";

    _Communication.OfflineCommand(99, 0); // no such control: nothing queued
    EXPECT_EQ(_Control->records.size(), 3u);
}

TEST_F(KivonControlCommands, LinkStateOfTheControl)
{
    _Control->pending = true;
    _Control->status = ControlInterface::ONLINE_STATUS;
    _Communication.FlushCommands(3);
    EXPECT_EQ(_Control->flushes, 1);
    EXPECT_TRUE(_Communication.CommandsPending(3));
    EXPECT_EQ(_Communication.GetDeviceStatus(3), ControlInterface::ONLINE_STATUS);

    vktest::CExpectAssert expect("control != NULL", 3);
    _Communication.FlushCommands(99);
    EXPECT_FALSE(_Communication.CommandsPending(99));
    EXPECT_EQ(_Communication.GetDeviceStatus(99), ControlInterface::DISCONNECTED_STATUS);
    EXPECT_EQ(_Control->flushes, 1);
}

TEST_F(KivonControlCommands, NamesAndParameters)
{
    const QString long_name = QString::fromUtf8("ABCDEFGHIJ\xE2\x82\xAC"
                                                "KLMNOPQRSTUVWXYZ");
    _Communication.SetNameCommand(3, 0, &long_name);
    ASSERT_EQ(_Control->lengths[0], 44u + 23u);
    EXPECT_EQ(_Control->Body(0), Concat(Concat(Hex("08 00"), Text("ABCDEFGHIJ?KLMNOPQRS")), Hex("00")));
    const QString twenty("01234567890123456789");
    _Communication.SetNameCommand(3, 0, &twenty);
    EXPECT_EQ(_Control->Body(1), Concat(Concat(Hex("08 00"), Text("01234567890123456789")), Hex("00")));

    const QString mac("00:1B:2C:3D:4E:5F"), ip("192.168.1.20"), mask("255.255.255.0"), gateway("192.168.1.1");
    _Communication.SetParametersCommand(3, 0, &mac, &ip, &mask, &gateway, 10000, 10001, 1027, true);
    ASSERT_EQ(_Control->records.size(), 3u);
    EXPECT_EQ(_Control->Body(2),
              Hex("06 00 00 1B 2C 3D 4E 5F C0 A8 01 14 FF FF FF 00 C0 A8 01 01 10 27 11 27 03 04 01 00"));

    const QString bad("192.168.1");
    {
        vktest::CExpectAssert expect("IPv4::GetInstance()->From_QString(ip, &ptr->parameters.ip)");
        _Communication.SetParametersCommand(3, 0, &mac, &bad, &mask, &gateway, 10000, 10001, 1027, false);
    }
    EXPECT_EQ(_Control->records.size(), 3u) << "a unit is never sent an address it was not given";
}

TEST(KivonControlReplies, Decoders)
{
    KCC c;
    CReply version = MakeReply(0, UNDEFINED, UNDEFINED, 0, Hex("04 00 0D 02"));
    unsigned short value = 0;
    EXPECT_EQ(c.GetVersionResponse(&version.record, version.length, &value), KCC::SUCCESS);
    EXPECT_EQ(value, 0x020D);
    CReply bare_version = MakeReply(0, UNDEFINED, UNDEFINED, 0, Hex("04 00"));
    value = 7;
    EXPECT_EQ(c.GetVersionResponse(&bare_version.record, bare_version.length, &value), KCC::WRONG_LENGTH);
    EXPECT_EQ(value, 7);

    CReply nothing = MakeReply(3, UNDEFINED, UNDEFINED, 0, Hex("02 00"));
    EXPECT_EQ(c.DiscoverResponse(&nothing.record, nothing.length), KCC::NO_DEVICES_FOUND);
    CReply odd = MakeReply(3, UNDEFINED, UNDEFINED, 0, Hex("03 00"));
    EXPECT_EQ(c.IdentifyResponse(&odd.record, odd.length), KCC::DEVICE_ERROR) << "3 is special to discovery only";
    CReply timeout = MakeReply(1, UNDEFINED, UNDEFINED, 0, Hex("00 00"));
    EXPECT_EQ(c.OfflineResponse(&timeout.record, timeout.length), KCC::TIMEOUT);
    CReply foreign = MakeReply(0, UNDEFINED, UNDEFINED, 0, Hex("01 00"));
    EXPECT_EQ(c.OfflineResponse(&foreign.record, foreign.length), KCC::DEVICE_ERROR);

    CReply parameters =
        MakeReply(0, UNDEFINED, UNDEFINED, 0,
                  Hex("05 00 00 1B 2C 3D 4E 5F C0 A8 01 14 FF FF FF 00 C0 A8 01 01 10 27 11 27 03 04 03 00"));
    QString mac = "old", ip, mask, gateway;
    unsigned short tcp = 0, udp = 0, discover = 0;
    bool dhcp = false;
    EXPECT_EQ(c.GetParametersResponse(&parameters.record, parameters.length, &mac, &ip, &mask, &gateway, &tcp, &udp,
                                      &discover, &dhcp),
              KCC::SUCCESS);
    EXPECT_EQ(mac, "00:1B:2C:3D:4E:5F");
    EXPECT_EQ(ip, "192.168.1.20");
    EXPECT_EQ(mask, "255.255.255.0");
    EXPECT_EQ(gateway, "192.168.1.1");
    EXPECT_EQ(tcp, 10000);
    EXPECT_EQ(udp, 10001);
    EXPECT_EQ(discover, 1027);
    EXPECT_TRUE(dhcp);

    CReply name = MakeReply(0, UNDEFINED, UNDEFINED, 0,
                            Concat(Hex("07 00"), Concat(Text("Stage left"), std::vector<uint8_t>(11, 0))));
    QString text;
    EXPECT_EQ(c.GetNameResponse(&name.record, name.length, &text), KCC::SUCCESS);
    EXPECT_EQ(text, "Stage left");
}

TEST(KivonDanteNames, CommandsAndReplies)
{
    CRecordingRouting routing;
    auto target = routing.AddDevice(9, 100);
    DanteDeviceCommunication c;
    c.SetCustomNameCommand(9, 0, 2, "0123456789abcdef0123456789ABCDEF", 32);
    c.SetCustomNameCommand(9, 0, 2, "front", 5);
    c.GetCustomNameCommand(9, 0, 2);
    ASSERT_EQ(target->records.size(), 3u);
    EXPECT_EQ(target->records[0].header.command_type, CommandInterface::CONMON_DEVICE_COMMAND);
    EXPECT_EQ(target->records[0].header.block_id, 2);
    EXPECT_EQ(target->records[0].header.bank_id, UNDEFINED);
    EXPECT_EQ(target->Body(0), Concat(Hex("00 C0 02 00"), Text("0123456789abcdef0123456789ABCDEF")));
    EXPECT_EQ(target->Body(1), Concat(Concat(Hex("00 C0 02 00"), Text("front")), std::vector<uint8_t>(27, 0)));
    EXPECT_EQ(target->Body(2), Hex("00 D0 02 00"));
    {
        vktest::CExpectAssert expect("size <= DANTE_CUSTOM_LABEL_LENGHT");
        c.SetCustomNameCommand(9, 0, 2, "0123456789abcdef0123456789ABCDEF!", 33);
    }

    int block = 0;
    unsigned long packet = 0;
    QString value = "kept";
    CReply short_reply = MakeReply(0, UNDEFINED, 2, 5, Hex("00 D0 02 00 41 42 43 44"));
    EXPECT_EQ(c.GetCustomNameCommandResponse(&short_reply.record, short_reply.length, &block, &value, &packet),
              KDC::WRONG_LENGTH);
    EXPECT_EQ(value, "kept");
    EXPECT_EQ(block, 2);
    EXPECT_EQ(packet, 5u);
    CReply full = MakeReply(0, UNDEFINED, 2, 6, Concat(Hex("00 D0 02 00"), Text("0123456789abcdef0123456789ABCDEF")));
    EXPECT_EQ(c.GetCustomNameCommandResponse(&full.record, full.length, &block, &value, &packet), KDC::SUCCESS);
    EXPECT_EQ(value, "0123456789abcdef0123456789ABCDEF");
    full.record.header.bank_id = 0;
    EXPECT_EQ(c.GetCustomNameCommandResponse(&full.record, full.length, &block, &value, &packet), KDC::DEVICE_ERROR);
    CReply ack = MakeReply(0, UNDEFINED, 2, 6, Hex("00 C0 02 00"));
    EXPECT_EQ(c.SetCustomNameCommandResponse(&ack.record, ack.length, &block, &packet), KDC::SUCCESS);
}
