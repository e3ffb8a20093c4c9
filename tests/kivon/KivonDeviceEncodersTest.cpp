#include "kivon/KivonDeviceCommunication.h"

#include "tests/kivon/KivonTestSupport.h"
#include "tests/support/AssertExpectation.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <functional>

using namespace kivontest;
using vktest::CExpectAssert;
using KDC = KivonDeviceCommunication;

namespace
{
constexpr unsigned long DEVICE_UID = 7;
constexpr unsigned int DEVICE_TIMEOUT = 250;

std::vector<uint8_t> Sequence(size_t count, uint8_t first = 0)
{
    std::vector<uint8_t> bytes(count);
    for (size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<uint8_t>(first + i);
    return bytes;
}

template <typename T>
std::vector<T> Records(size_t count)
{
    std::vector<uint8_t> bytes = Sequence(count * sizeof(T), 1);
    std::vector<T> records(count);
    std::memcpy(records.data(), bytes.data(), bytes.size());
    return records;
}

struct EncoderCase
{
    const char* name;
    std::function<void(KDC&)> send;
    int bank_id;
    int block_id;
    uint64_t timeout;
    std::vector<uint8_t> body;
};

class KivonDeviceEncoders : public ::testing::Test
{
protected:
    void SetUp() override { _Target = _Routing.AddDevice(DEVICE_UID, DEVICE_TIMEOUT); }

    CRecordingRouting _Routing;
    boost::shared_ptr<CRecordingTarget> _Target;
    KDC _Communication;
};
}

TEST_F(KivonDeviceEncoders, GoldenBodiesOfEachFamily)
{
    const auto biquads8 = Records<KIVON_RAW_BIQUAD>(8);
    const auto biquads12 = Records<KIVON_RAW_BIQUAD>(12);
    const auto page = Sequence(128, 0x02); // holds 0x02 bytes: nothing is escaped at this level
    KIVON_MIXER_OUTPUT mixer{};
    mixer.used_input = 3;
    mixer.levels[0] = 1.0f;
    mixer.levels[1] = 0.5f;
    mixer.levels[2] = 0.25f;
    const KIVON_SYSTEM_LOCK lock{1, 0x01000005};
    const char password[8] = {'s', 'e', 'c', 'r', 'e', 't', '1', '2'};
    const auto bank4 = Records<KIVON_SINGLE_FILTER>(4);
    const auto eq_descriptors = Records<KIVON_12EQ_LEGACY_FILTER_DESCRIPTOR>(12);
    const uint8_t queue_byte = 0xAB;
    const auto queue128 = Sequence(128);

    const std::vector<EncoderCase> cases = {
        {"gain 1.0 on block 3", [](KDC& c) { c.SetGainCommand(DEVICE_UID, 0, 3, 1.0); }, UNDEFINED, 3, DEVICE_TIMEOUT,
         Hex("03 A0 03 00 00 00 80 3F")},
        {"delay 1500 us", [](KDC& c) { c.SetDelayCommand(DEVICE_UID, 0, 0, 1500); }, UNDEFINED, 0, DEVICE_TIMEOUT,
         Hex("04 A0 00 00 DC 05 00 00")},
        {"eight-biquad bank 0 block 1",
         [&](KDC& c) { c.Set8BiquadLegacyCommand(DEVICE_UID, 0, 0, 1, biquads8.data(), 160); }, 0, 1, DEVICE_TIMEOUT,
         Concat(Hex("D3 00 00 00 00 01"), Sequence(160, 1))},
        {"twelve-band channel 3",
         [&](KDC& c) { c.Set12EqFilterLegacyCommand(DEVICE_UID, 0, 3, 0.5f, 480, biquads12.data(), 240); }, UNDEFINED,
         UNDEFINED, DEVICE_TIMEOUT, Concat(Hex("2E 10 03 00 00 00 00 3F E0 01 00 00"), Sequence(240, 1))},
        {"twelve-band descriptor of channel 3",
         [&](KDC& c)
         { c.Set12EqFilterDescriptorLegacyCommand(DEVICE_UID, 0, 3, -350, 100, true, eq_descriptors.data(), 96); },
         UNDEFINED, UNDEFINED, DEVICE_TIMEOUT, Concat(Hex("33 10 03 00 A2 FE 64 00 01 00"), Sequence(96, 1))},
        {"queue of one byte", [&](KDC& c) { c.SetQueueCommand(DEVICE_UID, 0, 5, &queue_byte, 1); }, UNDEFINED, 5,
         DEVICE_TIMEOUT, Hex("19 A0 05 00 01 AB")},
        {"queue of 128 bytes", [&](KDC& c) { c.SetQueueCommand(DEVICE_UID, 0, 5, queue128.data(), 128); }, UNDEFINED, 5,
         DEVICE_TIMEOUT, Concat(Hex("19 A0 05 00 80"), queue128)},
        {"mixer with three inputs", [&](KDC& c) { c.SetMixerCommand(DEVICE_UID, 0, 2, &mixer); }, UNDEFINED, 2,
         DEVICE_TIMEOUT,
         Concat(Hex("25 A0 02 00 03 00 00 80 3F 00 00 00 3F 00 00 80 3E"), std::vector<uint8_t>(28, 0))},
        {"system lock", [&](KDC& c) { c.SetSystemLockCommand(DEVICE_UID, 0, 0, &lock, &password); }, UNDEFINED, 0,
         10000, Concat(Concat(Hex("29 A0 00 00"), Text("secret12")), Hex("01 05 00 00 01"))},
        {"processor lock keeps 8 characters",
         [](KDC& c)
         {
             const QString pw("0123456789");
             c.LockProcessorLegacyCommand(DEVICE_UID, 0, &pw);
         },
         UNDEFINED, UNDEFINED, DEVICE_TIMEOUT, Concat(Concat(Hex("17 01"), Text("01234567")), Hex("00"))},
        {"verbose 300 is its low byte", [](KDC& c) { c.SetVerboseCommand(DEVICE_UID, 0, 300); }, UNDEFINED, UNDEFINED,
         DEVICE_TIMEOUT, Hex("07 00 2C")},
        {"logic id 65535", [](KDC& c) { c.SetLogicIdCommand(DEVICE_UID, 0, 65535); }, UNDEFINED, UNDEFINED,
         DEVICE_TIMEOUT, Hex("0A 00 FF FF")},
        {"gain and delay by bank", [](KDC& c) { c.SetGainDelayLegacyCommand(DEVICE_UID, 0, 3, 2, 1.0, 48); }, 3, 2,
         DEVICE_TIMEOUT, Hex("D0 00 03 00 02 00 00 00 80 3F 30 00 00 00")},
        {"capability page goes into the block id", [](KDC& c) { c.GetAdvancedCapabilityCommand(DEVICE_UID, 0, 2); },
         UNDEFINED, 2, DEVICE_TIMEOUT, Hex("E0 00 02")},
        {"storage bay name cut to 15",
         [](KDC& c)
         {
             const QString name("ABCDEFGHIJKLMNOPQRST");
             c.SetStorageMemBayCommand(DEVICE_UID, 0, 1, &name, 2);
         },
         UNDEFINED, 1, 10000, Concat(Concat(Hex("13 A0 01 00 02"), Text("ABCDEFGHIJKLMNO")), Hex("00"))},
        {"storage bay name outside Latin-1",
         [](KDC& c)
         {
             const QString name = QString::fromUtf8("\xC3\xA9\xE2\x82\xACx");
             c.SetStorageMemBayCommand(DEVICE_UID, 0, 1, &name, 0);
         },
         UNDEFINED, 1, 10000, Concat(Hex("13 A0 01 00 00 E9 3F 78"), std::vector<uint8_t>(13, 0))},
        {"custom label of 16 bytes has no terminator",
         [](KDC& c) { c.SetCustomLabelCommand(DEVICE_UID, 0, 4, "0123456789ABCDEF", 16); }, UNDEFINED, 4,
         DEVICE_TIMEOUT, Concat(Hex("26 A0 04 00"), Text("0123456789ABCDEF"))},
        {"custom label of 3 bytes", [](KDC& c) { c.SetCustomLabelCommand(DEVICE_UID, 0, 4, "abc", 3); }, UNDEFINED, 4,
         DEVICE_TIMEOUT, Concat(Concat(Hex("26 A0 04 00"), Text("abc")), std::vector<uint8_t>(13, 0))},
        {"stored preset: name cut to 15, one-byte year",
         [](KDC& c)
         {
             const QString name("Preset-With-Long-Name");
             const QDateTime when(QDate(2024, 5, 6), QTime(7, 8, 9), Qt::UTC);
             c.StoreAdvancedPresetLegacyCommand(DEVICE_UID, 0, 4, &name, &when);
         },
         UNDEFINED, UNDEFINED, DEVICE_TIMEOUT,
         Concat(Concat(Hex("14 01 04"), Text("Preset-With-Lon")), Hex("00 09 08 07 06 05 E8"))},
        {"firmware page", [&](KDC& c) { c.SetFirmwareUpgradeCommand(DEVICE_UID, 0, 0, 3, page.data(), 128); },
         UNDEFINED, 0, 10000, Concat(Hex("20 A0 00 00 03 00 00 00"), page)},
        {"flash led", [](KDC& c) { c.SetFlashLedCommand(DEVICE_UID, 0, 1, true, 0, 100); }, UNDEFINED, 1,
         DEVICE_TIMEOUT, Hex("17 A0 01 00 01 00 64")},
        {"four-filter bank", [&](KDC& c) { c.Set4EqFilterDescriptorCommand(DEVICE_UID, 0, 1, bank4.data(), 60); },
         UNDEFINED, 1, DEVICE_TIMEOUT, Concat(Hex("22 A0 01 00"), Sequence(60, 1))},
        {"speaker test carries id and block only", [](KDC& c) { c.SetSpeakerTestCommand(DEVICE_UID, 0, 9); }, UNDEFINED,
         9, DEVICE_TIMEOUT, Hex("18 A0 09 00")},
        {"get gain on block 2", [](KDC& c) { c.GetGainCommand(DEVICE_UID, 0, 2); }, UNDEFINED, 2, DEVICE_TIMEOUT,
         Hex("03 B0 02 00")},
        {"get log record waits 5 s", [](KDC& c) { c.GetLogRecordCommand(DEVICE_UID, 0, 1, 7); }, UNDEFINED, 1, 5000,
         Hex("1C B0 01 00 07 00 00 00")},
        {"get FIR page waits 10 s", [](KDC& c) { c.GetFirFilterCommand(DEVICE_UID, 0, 1, 2, 128); }, UNDEFINED, 1,
         10000, Hex("27 B0 01 00 02 00 00 00")},
        {"crossover descriptor",
         [](KDC& c)
         {
             const KIVON_XOVER_FILTER_LEGACY_DESCRIPTOR xover[2] = {{0, 0}, {5, 120}};
             c.SetXoverFilterDescriptorLegacyCommand(DEVICE_UID, 0, 1, xover, sizeof(xover));
         },
         UNDEFINED, UNDEFINED, DEVICE_TIMEOUT, Hex("43 10 01 00 00 00 00 00 05 00 78 00")},
    };

    for (const EncoderCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        _Target->records.clear();
        _Target->lengths.clear();
        c.send(_Communication);
        ASSERT_EQ(_Target->records.size(), 1u);
        const CommandInterface::COMMAND& record = _Target->records[0];
        EXPECT_EQ(record.header.communication_uid, DEVICE_UID);
        EXPECT_EQ(record.header.command_type, CommandInterface::DEVICE_COMMAND);
        EXPECT_EQ(record.header.bank_id, c.bank_id);
        EXPECT_EQ(record.header.block_id, c.block_id);
        EXPECT_EQ(record.header.timeout, c.timeout);
        EXPECT_EQ(_Target->lengths[0], 44 + c.body.size());
        EXPECT_EQ(_Target->Body(), c.body);
    }
}

TEST_F(KivonDeviceEncoders, OutOfRangeArgumentsAreReportedAndCutToTheirField)
{
    {
        CExpectAssert expect("(block_id >= 0) && (block_id <= UINT16_MAX)");
        _Communication.SetGainCommand(DEVICE_UID, 0, 65536, 1.0);
    }
    {
        CExpectAssert expect("(logic_id >= 0) && (logic_id <= UINT16_MAX)");
        _Communication.SetLogicIdCommand(DEVICE_UID, 0, -1);
    }
    {
        CExpectAssert expect("(channel_id >= 0) && (channel_id <= INT16_MAX)");
        _Communication.Get12EqFilterDescriptorLegacyCommand(DEVICE_UID, 0, 40000);
    }
    {
        CExpectAssert expect("size <= KIVON_CUSTOM_LABEL_LENGHT");
        _Communication.SetCustomLabelCommand(DEVICE_UID, 0, 1, "0123456789ABCDEFGHIJ", 20);
    }
    ASSERT_EQ(_Target->records.size(), 4u);
    EXPECT_EQ(_Target->Body(0), Hex("03 A0 00 00 00 00 80 3F"));
    EXPECT_EQ(_Target->records[0].header.block_id, 65536);
    EXPECT_EQ(_Target->Body(1), Hex("0A 00 FF FF"));
    EXPECT_EQ(_Target->Body(2), Hex("34 10 40 9C"));
    EXPECT_EQ(_Target->Body(3), Concat(Hex("26 A0 01 00"), Text("0123456789ABCDEF")));
}

TEST_F(KivonDeviceEncoders, CopiesThatCannotBeBoundedAreRefusedButTakeAPacketId)
{
    const auto biquads = Records<KIVON_RAW_BIQUAD>(8);
    const auto data = Sequence(129);
    KDC::UID_COMMAND_PACKET ids[4];
    {
        CExpectAssert expect("biquad_bank_size == (sizeof(KIVON_RAW_BIQUAD) * KIVON_LEGACY_BIQUAD_FILTERS_PER_BANK)");
        ids[0] = _Communication.Set8BiquadLegacyCommand(DEVICE_UID, 0, 0, 1, biquads.data(), 140);
    }
    {
        CExpectAssert expect("data_length <= sizeof(ptr->data)");
        ids[1] = _Communication.SetQueueCommand(DEVICE_UID, 0, 1, data.data(), 129);
    }
    {
        CExpectAssert expect("page_length == KIVON_FIRMWARE_UPGRADE_PAGE_SIZE");
        ids[2] = _Communication.SetFirmwareUpgradeCommand(DEVICE_UID, 0, 0, 0, data.data(), 64);
    }
    {
        CExpectAssert expect("data != NULL");
        ids[3] = _Communication.SetCompressorCommand(DEVICE_UID, 0, 0, nullptr);
    }
    EXPECT_TRUE(_Target->records.empty());
    EXPECT_EQ(ids[3], ids[0] + 3);
    EXPECT_EQ(_Communication.GetGainCommand(DEVICE_UID, 0, 0), ids[0] + 4);
}

TEST_F(KivonDeviceEncoders, SendPathRoutesAndNumbersCommands)
{
    auto channel = _Routing.AddDevice(40, 300);
    _Routing.AddControlUnit(30, true, 40);
    _Routing.AddControlUnit(31, false, 0);
    _Routing.AddNoCommandEndpoint(50);

    KDC other;
    const KDC::UID_COMMAND_PACKET first = _Communication.GetMuteCommand(DEVICE_UID, 1, 0);
    EXPECT_EQ(_Communication.SetMuteCommand(DEVICE_UID, 1, 0, true), first + 1);
    EXPECT_EQ(other.GetMuteCommand(DEVICE_UID, 0, 0), first + 2) << "every object draws from one count";
    ASSERT_EQ(_Target->records.size(), 3u);
    EXPECT_EQ(_Target->records[0].header.sender_id, 1u);
    EXPECT_EQ(_Target->records[1].header.packet_unique_id, first + 1);

    // A control unit's command goes to its subnet channel device under that device's uid.
    EXPECT_EQ(_Communication.GetVersionCommand(30, 0, 0), first + 3);
    ASSERT_EQ(channel->records.size(), 1u);
    EXPECT_EQ(channel->records[0].header.communication_uid, 40u);
    EXPECT_EQ(channel->records[0].header.timeout, 300u);
    EXPECT_EQ(channel->records[0].header.packet_unique_id, first + 3);

    // Nowhere to go: nothing queued, still a packet id.
    EXPECT_EQ(_Communication.GetVersionCommand(31, 0, 0), first + 4);
    EXPECT_EQ(_Communication.GetVersionCommand(99, 0, 0), first + 5);
    {
        CExpectAssert expect("false", 2);
        EXPECT_EQ(_Communication.GetVersionCommand(50, 0, 0), first + 6);
        EXPECT_EQ(expect.Count(), 2);
    }
    EXPECT_EQ(_Target->records.size(), 3u);
    EXPECT_EQ(channel->records.size(), 1u);
}

TEST_F(KivonDeviceEncoders, BodyLengthLimit)
{
    KIVON_COMMANDS_BODY body{};
    body.cmd_id = KIVON_SET_QUEUE_CMD_ID;
    _Communication.SendCommand(DEVICE_UID, 0, &body, 513, UNDEFINED, 1, 1234, CommandInterface::DEVICE_COMMAND);
    ASSERT_EQ(_Target->records.size(), 1u);
    EXPECT_EQ(_Target->lengths[0], 44u + 513u);
    EXPECT_EQ(_Target->records[0].header.timeout, 1234u);
    {
        CExpectAssert expect("length < sizeof(command.payload)");
        _Communication.SendCommand(DEVICE_UID, 0, &body, 514, UNDEFINED, 1, 0, CommandInterface::DEVICE_COMMAND);
    }
    EXPECT_EQ(_Target->records.size(), 1u);
}
