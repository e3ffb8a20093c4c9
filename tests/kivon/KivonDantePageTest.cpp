// The Dante UDP page byte for byte against the simulated devices' own codec, the judgement of
// response datagrams, and the indication listener's table with its log lines.
#include "kivon/KivonDanteControlUdpIndicationListener.h"
#include "kivon/KivonDanteDevice.h"
#include "kivon/KivonDanteUdpPacket.h"
#include "sim/SimDantePage.h"
#include "tests/ethernet/LogCapture.h"
#include "tests/ethernet/LoopbackPeers.h"
#include "tests/kivon/KivonDanteTestSupport.h"
#include "tests/kivon/KivonTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using dantetest::Bytes;
using kivontest::Hex;

Bytes Datagram(const KIVON_DANTE_UDP_PACKET& page, unsigned long length)
{
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&page);
    return Bytes(bytes, bytes + length);
}

TEST(KivonDanteUdpPage, BothCodecsCheckTheirCrcAgainstThePublishedValue)
{
    const char* check = "123456789";
    EXPECT_EQ(KivonDanteUdpPage::Crc(check, 9), 0x29B1);
    EXPECT_EQ(vksim::Crc16CcittFalse(reinterpret_cast<const uint8_t*>(check), 9), 0x29B1);
}

TEST(KivonDanteUdpPage, CommandAcknowledgementAndIdentityPagesAreTheDocumentedBytes)
{
    KIVON_DANTE_UDP_PACKET page;
    const Bytes switch_on = KivonDanteDevice::BroadcasterBody(true, 50, 4471);
    EXPECT_EQ(switch_on, Hex("15 A0 00 00 01 32 00 77 11"));
    unsigned long length = KivonDanteUdpPage::BuildCommand(1, switch_on.data(), switch_on.size(), &page);
    EXPECT_EQ(Datagram(page, length), Hex("11 00 00 00 09 00 15 A0 00 00 01 32 00 77 11 A7 8E"));
    vksim::SimDantePage decoded;
    ASSERT_TRUE(vksim::DecodeDantePage(reinterpret_cast<const uint8_t*>(&page), length, &decoded));
    EXPECT_EQ(decoded.Kind(), 1u);
    EXPECT_EQ(decoded.TransactionId(), 1);
    EXPECT_EQ(decoded.data, switch_on);

    const Bytes identify = Hex("06 00");
    length = KivonDanteUdpPage::BuildCommand(2, identify.data(), identify.size(), &page);
    EXPECT_EQ(Datagram(page, length), Hex("21 00 00 00 02 00 06 00 4B 4A"));

    vksim::SimDantePage response;
    response.uid = vksim::DanteResponseUid(1, 0);
    response.pages_number = 1;
    response.data = Hex("15 A0");
    const Bytes wire = vksim::EncodeDantePage(response);
    KIVON_DANTE_UDP_PACKET received;
    ASSERT_EQ(KivonDanteUdpPage::CheckResponse(wire.data(), wire.size(), 1, 0, &received),
              KivonDanteUdpPage::RESPONSE_PAGE);
    KIVON_DANTE_UDP_PACKET ack;
    length = KivonDanteUdpPage::BuildAck(received.header, &ack);
    EXPECT_EQ(Datagram(ack, length), Hex("17 00 00 01 00 00 E5 EB"));

    // Bodies outside 1 to 252 bytes make no page.
    const Bytes too_long(253, 0x11);
    EXPECT_EQ(KivonDanteUdpPage::BuildCommand(1, too_long.data(), too_long.size(), &page), 0u);
    EXPECT_EQ(KivonDanteUdpPage::BuildCommand(1, too_long.data(), 252, &page), 260u);
}

struct RESPONSE_CASE
{
    const char* what;
    uint16_t uid;
    uint8_t page_id;
    uint8_t pages_number;
    Bytes data;
    int damage; // 0 none, 1 CRC, 2 length field, 3 cut to 7 bytes
    KivonDanteUdpPage::RESPONSE_VERDICT verdict;
};

class KivonDanteUdpResponse : public ::testing::TestWithParam<RESPONSE_CASE>
{
};

TEST_P(KivonDanteUdpResponse, IsJudgedForTransactionFivePageZero)
{
    const RESPONSE_CASE& row = GetParam();
    vksim::SimDantePage page;
    page.uid = row.uid;
    page.page_id = row.page_id;
    page.pages_number = row.pages_number;
    page.data = row.data;
    Bytes wire = vksim::EncodeDantePage(page);
    if (row.damage == 1)
        wire.back() ^= 0x01;
    if (row.damage == 2)
        wire[4] = static_cast<uint8_t>(wire[4] + 1);
    if (row.damage == 3)
        wire.resize(7);
    KIVON_DANTE_UDP_PACKET received;
    EXPECT_EQ(KivonDanteUdpPage::CheckResponse(wire.data(), wire.size(), 5, 0, &received), row.verdict) << row.what;
}

INSTANTIATE_TEST_SUITE_P(Datagrams, KivonDanteUdpResponse,
                         ::testing::Values(RESPONSE_CASE{"response", vksim::DanteResponseUid(5, 0), 0, 0,
                                                         Hex("06 00 01"), 0, KivonDanteUdpPage::RESPONSE_PAGE},
                                           RESPONSE_CASE{"acknowledged response", vksim::DanteResponseUid(5, 0), 0, 1,
                                                         Hex("06 00"), 0, KivonDanteUdpPage::RESPONSE_PAGE},
                                           RESPONSE_CASE{"another transaction", vksim::DanteResponseUid(6, 0), 0, 0,
                                                         Hex("06 00"), 0, KivonDanteUdpPage::NOT_THIS_TRANSACTION},
                                           RESPONSE_CASE{"damaged CRC", vksim::DanteResponseUid(5, 0), 0, 0,
                                                         Hex("06 00"), 1, KivonDanteUdpPage::NOT_THIS_TRANSACTION},
                                           RESPONSE_CASE{"length field wrong", vksim::DanteResponseUid(5, 0), 0, 0,
                                                         Hex("06 00"), 2, KivonDanteUdpPage::NOT_THIS_TRANSACTION},
                                           RESPONSE_CASE{"shorter than a header", vksim::DanteResponseUid(5, 0), 0, 0,
                                                         Bytes(), 3, KivonDanteUdpPage::NOT_THIS_TRANSACTION},
                                           RESPONSE_CASE{"second page", vksim::DanteResponseUid(5, 0), 1, 2,
                                                         Hex("06 00"), 0, KivonDanteUdpPage::NOT_THIS_TRANSACTION},
                                           RESPONSE_CASE{"two pages", vksim::DanteResponseUid(5, 0), 0, 2, Hex("06 00"),
                                                         0, KivonDanteUdpPage::NOT_THIS_TRANSACTION},
                                           RESPONSE_CASE{"more than a page holds", vksim::DanteResponseUid(5, 0), 0, 0,
                                                         Bytes(493, 0), 0, KivonDanteUdpPage::NOT_THIS_TRANSACTION},
                                           RESPONSE_CASE{"error page", vksim::DanteResponseUid(5, 2), 0, 0, Hex("01"),
                                                         0, KivonDanteUdpPage::ERROR_PAGE},
                                           RESPONSE_CASE{"error page of another length", vksim::DanteResponseUid(5, 2),
                                                         0, 0, Hex("01 02"), 0, KivonDanteUdpPage::OTHER_PAGE},
                                           RESPONSE_CASE{"device acknowledgement", vksim::DanteResponseUid(5, 1), 0, 0,
                                                         Bytes(), 0, KivonDanteUdpPage::OTHER_PAGE},
                                           RESPONSE_CASE{"a command page echoed", 0x0051, 0, 0, Hex("06 00"), 0,
                                                         KivonDanteUdpPage::OTHER_PAGE}));

// ---- the indication listener

Bytes Indication(uint16_t uid, uint8_t page_id, const Bytes& data)
{
    vksim::SimDantePage page;
    page.uid = uid;
    page.page_id = page_id;
    page.data = data;
    return vksim::EncodeDantePage(page);
}

Bytes Damaged(Bytes datagram);

struct INDICATION_CASE
{
    const char* what;
    Bytes datagram;
    bool known_sender;
    bool empty_table;
    const char* log; // nullptr: nothing logged
};

class KivonDanteIndicationListener : public ::testing::TestWithParam<INDICATION_CASE>
{
};

TEST_P(KivonDanteIndicationListener, DropsWhatIsNotAStatusOfAKnownDevice)
{
    const INDICATION_CASE& row = GetParam();
    const std::string device_address = vksim::SimDanteAddress(1);
    const std::string stranger_address = vksim::SimDanteAddress(2);
    vktest::CPlainUdp device(device_address.c_str());
    vktest::CPlainUdp stranger(stranger_address.c_str());
    ASSERT_GT(device.Port(), 0);
    ASSERT_GT(stranger.Port(), 0);
    const auto control = dantetest::MakeDanteControlEndpoint(1);
    const auto endpoint = dantetest::MakeDanteDeviceEndpoint(2, device_address, 39030, control);

    KivonDanteControlUdpIndicationListener listener;
    listener.Open(0);
    ASSERT_GT(listener.Port(), 0);
    if (!row.empty_table)
        listener.UpdateClientLookupTable({dantetest::LookupField(endpoint)});
    vktest::CLogCapture log;

    vktest::CPlainUdp& sender = row.known_sender ? device : stranger;
    ASSERT_TRUE(sender.SendTo(listener.Port(), row.datagram));
    // A probe behind it: once the probe is handled, so is the datagram before it. With a table,
    // a good status that is stored; without one, a damaged one that is logged.
    if (row.empty_table)
    {
        ASSERT_TRUE(device.SendTo(listener.Port(), Damaged(Indication(0x0002, 0, Hex("01 00 00 B1 B2")))));
        ASSERT_TRUE(dantetest::WaitUntil([&] { return log.Contains("ReceiveCallback CRC error"); })) << row.what;
        EXPECT_FALSE(log.Contains("unable to find device")) << row.what;
        EXPECT_EQ(listener.StoredIndications(), 0u);
        return;
    }
    ASSERT_TRUE(device.SendTo(listener.Port(), Indication(0x0002, 0, Hex("01 00 01 A1 A2 A3 A4 A5 A6"))));
    ASSERT_TRUE(dantetest::WaitUntil([&] { return listener.StoredIndications() >= 1; })) << row.what;
    EXPECT_EQ(listener.StoredIndications(), 1u) << row.what << ": only the probe is stored";
    EXPECT_TRUE(log.Contains(row.log)) << row.what << ": " << log.Lines().join(" | ").toStdString();
}

Bytes Damaged(Bytes datagram)
{
    datagram.back() ^= 0x01;
    return datagram;
}

const Bytes GOOD = Indication(0x0002, 0, Hex("01 00 00 B1 B2"));

INSTANTIATE_TEST_SUITE_P(
    Datagrams, KivonDanteIndicationListener,
    ::testing::Values(
        INDICATION_CASE{"bad CRC", Damaged(GOOD), true, false, "ReceiveCallback CRC error 127."},
        INDICATION_CASE{"second page", Indication(0x0002, 1, Hex("01 00 00 B1 B2")), true, false,
                        "ReceiveCallback datagram malformed 127."},
        INDICATION_CASE{"response page", Indication(0x0013, 0, Hex("01 00 00 B1 B2")), true, false,
                        "ReceiveCallback is not an indication 127."},
        INDICATION_CASE{"another report", Indication(0x0002, 0, Hex("02 00 00 B1 B2")), true, false,
                        "ReceiveCallback rsp_id not managed 0002"},
        INDICATION_CASE{"no status byte", Indication(0x0002, 0, Hex("01 00 00")), true, false,
                        "ReceiveCallback get status length error (too small) 127."},
        INDICATION_CASE{"no status id", Indication(0x0002, 0, Hex("01 00")), true, false,
                        "ReceiveCallback indication length error (too small) 127."},
        INDICATION_CASE{"more than a response body", Indication(0x0002, 0, Bytes(260, 0x01)), true, false,
                        "ReceiveCallback indication length error (too long) 127."},
        INDICATION_CASE{"over 500 bytes", Bytes(501, 0x02), true, false, "ReceiveCallback datagram length error"},
        INDICATION_CASE{"unknown sender", GOOD, false, false, "ReceiveCallback unable to find device 127."},
        INDICATION_CASE{"unknown sender, empty table", GOOD, false, true, nullptr}));

TEST(KivonDanteIndicationListenerStore, HandsStatusIdAndDataToTheEndpointFoundByAddressAlone)
{
    const std::string address = vksim::SimDanteAddress(3);
    vktest::CPlainUdp device(address.c_str());
    const auto control = dantetest::MakeDanteControlEndpoint(1);
    // The table's port is the device's transaction port: indications come from another one.
    const auto endpoint = dantetest::MakeDanteDeviceEndpoint(2, address, 39030, control);
    KivonDanteControlUdpIndicationListener listener;
    listener.Open(0);
    listener.UpdateClientLookupTable({dantetest::LookupField(endpoint)});

    const Bytes datagram = Indication(0x0002, 0, Hex("01 00 00 B1 B2"));
    ASSERT_EQ(datagram.size(), 13u);
    ASSERT_TRUE(device.SendTo(listener.Port(), datagram));
    ASSERT_TRUE(dantetest::WaitUntil([&] { return listener.StoredIndications() == 1; }));
    uint8_t data[16] = {};
    unsigned long status_id = 9;
    bool size_error = true;
    EXPECT_TRUE(endpoint->GetStatus(&status_id, data, sizeof(data), &size_error, nullptr));
    EXPECT_EQ(status_id, 0u);
    EXPECT_EQ(data[0], 0xB1);
    EXPECT_EQ(data[1], 0xB2);
    EXPECT_FALSE(size_error);
}
}
