// Loudspeakers bound to simulated devices of a simulated control unit on loopback, through the
// real registry, the Ethernet link, the 30 ms refresh task and the command-response task: the
// commands travel the device protocol and the replies come back on this thread's event loop.
#include "tests/synoptic_items/SpeakerTestModel.h"

#include "sim/SimKivonFrame.h"
#include "sim/SimLegacyLoudspeaker.h"
#include "sim/models/SimUnitsRig.h"
#include "sim/models/TestControlUnitItem.h"
#include "synoptic_items/controller/CommDeviceItemsDirectory.h"
#include "synoptic_items/controller/GUXS2739NSynopticItemController.h"
#include "synoptic_items/controller/GUXT47SynopticItemController.h"
#include "synoptic_items/controller/GUXT5SynopticItemController.h"

#include "main/src/RefreshRealTimeDataTask.h"
#include "main/src/controller/GlobalSettingsController.h"

#include "tests/support/EventLoopWait.h"

#include <QCryptographicHash>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

using vktest::CTestSpeaker;

namespace
{
using Bytes = std::vector<uint8_t>;
constexpr int WAIT_MS = 15000;

bool Serve(const std::function<bool()>& condition, int timeout_ms = WAIT_MS)
{
    return vktest::ServeUntil(condition, timeout_ms);
}

Bytes FloatBytes(float value)
{
    Bytes bytes(4);
    std::memcpy(bytes.data(), &value, 4);
    return bytes;
}

// The item bound to the device at (0, slave) of the unit, on line and settled.
template <class ITEM>
QSharedPointer<ITEM> BindItem(vksim::CSimUnitsRig& rig, vksim::CSimUnitsRig::UNIT& unit,
                              CCommDeviceItemsDirectory& directory, QSharedPointer<ITEM> item, uint8_t slave)
{
    rig.Registry()->StopCommunicationTask();
    item->SetKivonDeviceInfo(unit.endpoints.at({0, slave}), unit.control->GetCommunicationUid());
    directory.AddItem(item);
    rig.Registry()->StartCommunicationTask();
    EXPECT_TRUE(Serve([&] { return item->IsDeviceOnLine() && item->IsDeviceCommandUsable(SET_DEVICE_COMMAND); }));
    // Let the parameter transfer of coming on line settle.
    EXPECT_TRUE(Serve([&] { return item->GetCommandContextCount() == 0; }));
    return item;
}

// Compliant, way meters -10, -20, -30 dB.
const Bytes STATUS{0x01, 90, 80, 70, 0, 0};

class CSolo : public CSoloManagementInterface
{
public:
    bool GetSoloManagementStatus() const override { return active.load(); }
    bool GetSoloManagementRollbackStatus() const override { return rollback.load(); }
    std::atomic<bool> active{false};
    std::atomic<bool> rollback{false};
};

// The group manager: two banks of eight biquads, their MD5 and their CRC-16/MODBUS.
class CGroups : public CSpeakerGroupagesInterface
{
public:
    void GetLegacyUserEqRawEqualizer(LEGACY_USER_EQ_FIRST_BANK& first, LEGACY_USER_EQ_SECOND_BANK& second, int, double,
                                     double, unsigned long, unsigned long, int) override
    {
        first.biquads = Bank(coefficient);
        second.biquads = Bank(coefficient + 1.0f);
        first.bank_md5 = Md5(first.biquads);
        second.bank_md5 = Md5(second.biquads);
        first.bank_crc = Crc(first.biquads);
        second.bank_crc = static_cast<uint16_t>(Crc(second.biquads) ^ second_crc_error);
    }
    void SetAudioSpeakerEqualizer(int, int, bool) override { ++pushes; }
    void GetSynopticItemEqualizer(int, int, CEqualizerObjController&) override {}

    static QVector<KIVON_RAW_BIQUAD> Bank(float b0)
    {
        QVector<KIVON_RAW_BIQUAD> bank(8);
        for (int i = 0; i < 8; ++i)
            bank[i] = KIVON_RAW_BIQUAD{b0 + static_cast<float>(i), 0.5f, 0.25f, -0.5f, 0.125f};
        return bank;
    }
    static QString Md5(const QVector<KIVON_RAW_BIQUAD>& bank)
    {
        return QString::fromLatin1(
            QCryptographicHash::hash(QByteArray(reinterpret_cast<const char*>(bank.constData()), 160),
                                     QCryptographicHash::Md5)
                .toHex());
    }
    static uint16_t Crc(const QVector<KIVON_RAW_BIQUAD>& bank)
    {
        return vksim::Crc16Modbus(reinterpret_cast<const uint8_t*>(bank.constData()), 160);
    }

    float coefficient = 1.0f;
    uint16_t second_crc_error = 0;
    int pushes = 0;
};

class SpeakerEndToEnd : public ::testing::Test
{
protected:
    void SetUp() override
    {
        _Unit = _Rig.AddUnit(0, {{0, 1}, {0, 2}, {0, 3}});
        ASSERT_NE(_Unit, nullptr);
        _Unit->control->SetKivonControlStatus(ControlInterface::CONTROL_ITEM_ONLINE);
        CRefreshRealTimeDataTask::GetInstance()->SetRealTimeDataProvider(&_Directory);
        ItemServices::RegisterItemsRegistry(&_Directory);
        AudioItemServices::RegisterSoloManagement(&_Solo);
        AudioItemServices::RegisterSpeakerGroupages(&_Groups);
        for (uint8_t slave : {1, 2, 3})
            vksim::CSimUnitsRig::SetDeviceStatus(*_Unit, 0, slave, STATUS);
    }

    void TearDown() override
    {
        _Rig.Registry()->StopCommunicationTask();
        CRefreshRealTimeDataTask::GetInstance()->SetRealTimeDataProvider(nullptr);
        ItemServices::RegisterItemsRegistry(nullptr);
        AudioItemServices::RegisterSoloManagement(nullptr);
        AudioItemServices::RegisterSpeakerGroupages(nullptr);
        CGlobalSettingsController::GetInstance()->SetGlobalMute(false);
        _Directory.Clear();
        _Rig.Registry()->StartCommunicationTask();
    }

    template <class ITEM>
    QSharedPointer<ITEM> Bind(QSharedPointer<ITEM> item, uint8_t slave)
    {
        return BindItem(_Rig, *_Unit, _Directory, item, slave);
    }

    QSharedPointer<CTestSpeaker> Speaker(int uid, uint8_t slave)
    {
        return Bind(QSharedPointer<CTestSpeaker>::create(uid), slave);
    }

    std::shared_ptr<vksim::CSimKivonDevice> Device(uint8_t slave) { return _Unit->devices.at({0, slave}); }

    vksim::CSimUnitsRig _Rig{0x22};
    vksim::CSimUnitsRig::UNIT* _Unit = nullptr;
    CCommDeviceItemsDirectory _Directory;
    CSolo _Solo;
    CGroups _Groups;
};

vksim::SimDeviceReply Refuse(uint16_t cmd_id, const Bytes&)
{
    vksim::SimDeviceReply reply;
    reply.rsp_id = cmd_id;
    reply.data = {1};
    return reply;
}
}

TEST_F(SpeakerEndToEnd, AConfirmedSetStoresARefusedOneShowsTheStoredValueAgain)
{
    const auto speaker = Speaker(1, 1);
    const auto device = Device(1);
    const int gain = speaker->GetBlockID(CTestSpeaker::B(4));
    speaker->ManageSetGain(gain, 0.5, INTERACTION_TYPE::USER, false);
    EXPECT_EQ(speaker->GetLinearGainValue(gain), 1.0) << "unchanged until the device confirms";
    ASSERT_TRUE(Serve([&] { return speaker->GetLinearGainValue(gain) == 0.5; }));
    EXPECT_EQ(device->Value(0x03, static_cast<uint16_t>(gain)), FloatBytes(0.5f));

    device->SetHandler(0xA003, Refuse);
    QSignalSpy failures(speaker.data(), &CAudioCommDeviceSynopticItemController::SetCommandFailureChanged);
    QSignalSpy updates(speaker.data(), &CCommDeviceSynopticItemController::UpdateData);
    speaker->ManageSetGain(gain, 0.75, INTERACTION_TYPE::USER, false);
    ASSERT_TRUE(Serve([&] { return failures.count() == 1; }));
    EXPECT_EQ(speaker->GetLinearGainValue(gain), 0.5);
    EXPECT_GE(updates.count(), 1) << "the views show the stored value again";
    EXPECT_EQ(speaker->GetCommandContextCount(), 0);
    device->SetHandler(0xA003, nullptr);

    // At or below the minimum local gain the device is sent silence; the item keeps the ratio.
    const double quiet = std::pow(10.0, CTestSpeaker::MIN_LOCAL_GAIN_DB / 20.0);
    speaker->ManageSetGain(gain, quiet, INTERACTION_TYPE::USER, false);
    ASSERT_TRUE(Serve([&] { return speaker->GetLinearGainValue(gain) == quiet; }));
    EXPECT_EQ(device->Value(0x03, static_cast<uint16_t>(gain)), FloatBytes(0.0f));
    QList<CDiagRecordModel> records;
    speaker->GetDiagnosticsController().GetDiagnosticsList(records, CDiagRecordModel::DIAG_CONTEXT::DIAG_CNTX_COMMAND);
    ASSERT_FALSE(records.isEmpty());
    EXPECT_EQ(records.last().GetDiagSubject(), "set input attenuation");
    EXPECT_EQ(records.last().GetDiagValue(), QStringLiteral("-") + QChar(0x221E) + QStringLiteral(" dB"));

    // Delays travel in whole microseconds, rounded.
    const int delay = speaker->GetBlockID(CTestSpeaker::B(5));
    speaker->ManageSetDelay(delay, 2.01, INTERACTION_TYPE::USER, false);
    ASSERT_TRUE(Serve([&] { return speaker->GetUsDelayValue(delay) == 2010.0; }));
    EXPECT_EQ(device->Value(0x04, static_cast<uint16_t>(delay)), (Bytes{0xDA, 0x07, 0, 0}));
}

TEST_F(SpeakerEndToEnd, MainMuteKindsDecideWhatAConfirmationStores)
{
    const auto speaker = Speaker(1, 1);
    const auto device = Device(1);
    struct CASE
    {
        const char* name;
        bool global_mute;
        bool solo;
        bool rollback;
        INTERACTION_TYPE interaction;
        bool sent;
        bool stored;
    };
    const CASE cases[] = {
        {"kind 1", false, false, false, INTERACTION_TYPE::USER, true, true},
        {"kind 3: global mute", true, false, false, INTERACTION_TYPE::USER, true, false},
        {"kind 4: solo management", false, true, false, INTERACTION_TYPE::SYSTEM, true, false},
        {"kind 5: rollback", false, true, true, INTERACTION_TYPE::SYSTEM, true, true},
        {"solo management, user edit", false, true, false, INTERACTION_TYPE::USER, false, true},
    };
    bool value = false;
    for (const CASE& c : cases)
    {
        SCOPED_TRACE(c.name);
        CGlobalSettingsController::GetInstance()->SetGlobalMute(c.global_mute);
        _Solo.active = c.solo;
        _Solo.rollback = c.rollback;
        value = !value;
        const bool before = speaker->GetMuteValue(CTestSpeaker::MAIN);
        const size_t sent_before = device->Received().size();
        QSignalSpy real(speaker.data(), &CCommDeviceSynopticItemController::UpdateRealMuteValue);
        speaker->ManageSetMute(CTestSpeaker::MAIN, value, INTERACTION_TYPE(c.interaction), false);
        if (c.sent)
        {
            ASSERT_TRUE(Serve([&] { return real.count() == 1; }));
            EXPECT_EQ(real.at(0).at(2).toBool(), value) << "the requested value is reported";
            EXPECT_EQ(device->Value(0x06, 0), Bytes{static_cast<uint8_t>(value)});
        }
        else
        {
            EXPECT_EQ(device->Received().size(), sent_before);
        }
        EXPECT_EQ(speaker->GetMuteValue(CTestSpeaker::MAIN), c.stored ? value : before);
    }
}

TEST_F(SpeakerEndToEnd, WaySoloMutesTheOtherWaysAndItsReleaseRestoresThemEvenBeforeConfirmation)
{
    const auto speaker = Speaker(1, 1);
    const auto device = Device(1);
    const auto muted = [&](int way) { return speaker->GetMuteValue(speaker->Way(way)); };
    const auto device_muted = [&](int way)
    { return device->Value(0x06, static_cast<uint16_t>(speaker->Way(way))) == Bytes{1}; };

    // Way 3 muted by the user before the solo.
    speaker->ManageSetMute(speaker->Way(2), true, INTERACTION_TYPE::USER, false);
    ASSERT_TRUE(Serve([&] { return muted(2); }));

    speaker->ManageSetSolo(speaker->Way(1), true, INTERACTION_TYPE::USER);
    ASSERT_TRUE(Serve([&] { return muted(0) && !muted(1) && muted(2); }));
    EXPECT_TRUE(speaker->GetSoloValue(speaker->Way(1)));
    speaker->ManageSetSolo(speaker->Way(1), false, INTERACTION_TYPE::USER);
    ASSERT_TRUE(Serve([&] { return !muted(0) && !muted(1) && muted(2) && speaker->GetCommandContextCount() == 0; }));
    EXPECT_FALSE(device_muted(0));
    EXPECT_TRUE(device_muted(2));

    // Solo and release in one turn of the event loop: the confirmations of the solo's mutes
    // arrive after the release, and the ways still end as the user left them.
    speaker->ManageSetSolo(speaker->Way(0), true, INTERACTION_TYPE::USER);
    speaker->ManageSetSolo(speaker->Way(0), false, INTERACTION_TYPE::USER);
    ASSERT_TRUE(Serve([&] { return speaker->GetCommandContextCount() == 0; }));
    ASSERT_TRUE(Serve([&] { return !muted(0) && !muted(1) && muted(2); }));
    EXPECT_FALSE(device_muted(1));
    EXPECT_TRUE(device_muted(2));

    // A release with no solo active changes nothing.
    const size_t sent = device->Received().size();
    speaker->ManageSetSolo(speaker->Way(1), false, INTERACTION_TYPE::USER);
    QCoreApplication::processEvents();
    EXPECT_TRUE(muted(2));
    EXPECT_EQ(device->Received().size(), sent);

    // A user mute of a way ends the solo and leaves the other mutes alone.
    speaker->ManageSetSolo(speaker->Way(0), true, INTERACTION_TYPE::USER);
    ASSERT_TRUE(Serve([&] { return muted(1) && !muted(0); }));
    speaker->ManageSetMute(speaker->Way(0), true, INTERACTION_TYPE::USER, false);
    ASSERT_TRUE(Serve([&] { return muted(0); }));
    EXPECT_FALSE(speaker->IsOutputSoloActive());
    EXPECT_FALSE(speaker->GetSoloValue(speaker->Way(0)));
    EXPECT_TRUE(muted(1));
}

TEST_F(SpeakerEndToEnd, SoloOnSeveralLoudspeakersWhileTheirStatusStreams)
{
    QList<QSharedPointer<CTestSpeaker>> speakers;
    for (uint8_t slave : {1, 2, 3})
        speakers.append(Speaker(slave, slave));
    std::atomic<bool> stop{false};
    std::thread streamer(
        [&]
        {
            for (int i = 0; i < 2000 && !stop.load(); ++i)
                for (uint8_t slave : {1, 2, 3})
                    vksim::CSimUnitsRig::SetDeviceStatus(*_Unit, 0, slave,
                                                         Bytes{0x01, static_cast<uint8_t>(60 + i % 40), 80, 70, 0, 0});
        });
    for (int round = 0; round < 3; ++round)
    {
        for (const auto& s : speakers)
            s->ManageSetSolo(s->Way(round), true, INTERACTION_TYPE::USER);
        ASSERT_TRUE(Serve(
            [&]
            {
                for (const auto& s : speakers)
                    if (s->GetMuteValue(s->Way(round)) || !s->GetMuteValue(s->Way((round + 1) % 3)))
                        return false;
                return true;
            }));
    }
    for (const auto& s : speakers)
        s->ManageSetSolo(s->Way(2), false, INTERACTION_TYPE::USER);
    EXPECT_TRUE(Serve(
        [&]
        {
            for (const auto& s : speakers)
                for (int way = 0; way < 3; ++way)
                    if (s->GetMuteValue(s->Way(way)))
                        return false;
            return true;
        }));
    stop = true;
    streamer.join();
}

TEST_F(SpeakerEndToEnd, SpeakerTestRunsEveryBlockAndGoesOnPastAFailedOne)
{
    const auto speaker = Speaker(1, 1);
    const auto device = Device(1);
    const int block_85 = speaker->GetBlockID(CTestSpeaker::B(85));
    const int block_86 = speaker->GetBlockID(CTestSpeaker::B(86));
    const int block_88 = speaker->GetBlockID(CTestSpeaker::B(88));
    device->SetSpeakerTestOutcome(static_cast<uint16_t>(block_85), 2);
    device->SetSpeakerTestOutcome(static_cast<uint16_t>(block_88), 3);
    // The result of block 86 cannot be read.
    device->SetHandler(0xB018,
                       [&](uint16_t cmd_id, const Bytes& data)
                       {
                           vksim::SimDeviceReply reply;
                           if (data.size() >= 2 && data[0] == block_86)
                               return Refuse(cmd_id, data);
                           reply.rsp_id = cmd_id;
                           reply.data = data;
                           reply.data.resize(2);
                           const auto stored = device->Value(0x18, data[0]);
                           reply.data.push_back(stored.empty() ? 0 : stored[0]);
                           return reply;
                       });
    speaker->ManageTestCommand();
    EXPECT_EQ(speaker->GetSpeakerTestStatus(), SYNOPTIC_ITEM_TEST_STATUS::TEST_RUNNING);
    // One 500 ms step per block: about 5 s alone, far longer on a loaded machine.
    ASSERT_TRUE(Serve([&] { return speaker->GetSpeakerTestStatus() == SYNOPTIC_ITEM_TEST_STATUS::NO_TEST_RUNNING; },
                      4 * WAIT_MS));
    EXPECT_EQ(speaker->GetSpeakerTestResult(block_85), 2);
    EXPECT_EQ(speaker->GetSpeakerTestResult(block_86), 0) << "dropped";
    EXPECT_EQ(speaker->GetSpeakerTestResult(block_88), 3);
    EXPECT_EQ(speaker->GetSpeakerTestResult(speaker->GetBlockID(CTestSpeaker::B(87))), 1);
    // Blocks are tested from 85 up.
    std::vector<uint8_t> order;
    for (const auto& command : device->Received())
        if (command.first == 0xA018)
            order.push_back(command.second.at(0));
    EXPECT_EQ(order, (std::vector<uint8_t>{static_cast<uint8_t>(block_85), static_cast<uint8_t>(block_86),
                                           static_cast<uint8_t>(speaker->GetBlockID(CTestSpeaker::B(87))),
                                           static_cast<uint8_t>(block_88)}));
    QList<CDiagRecordModel> hardware;
    speaker->GetDiagnosticsController().GetDiagnosticsList(hardware,
                                                           CDiagRecordModel::DIAG_CONTEXT::DIAG_CNTX_HARDWARE);
    QStringList values;
    for (const auto& record : hardware)
        values << record.GetDiagValue();
    EXPECT_TRUE(values.contains("low impedence"));
    EXPECT_TRUE(values.contains("high impedence"));
    // A new test may start.
    speaker->ManageTestCommand();
    EXPECT_EQ(speaker->GetSpeakerTestStatus(), SYNOPTIC_ITEM_TEST_STATUS::TEST_RUNNING);
    ASSERT_TRUE(Serve([&] { return speaker->GetSpeakerTestStatus() == SYNOPTIC_ITEM_TEST_STATUS::NO_TEST_RUNNING; }));
}

TEST_F(SpeakerEndToEnd, EqualiserBanksAreWrittenAndTheirChecksumsCompared)
{
    const auto speaker = Speaker(1, 1);
    const auto device = Device(1);
    const auto eq_sync = [&](CDiagRecordModel::DIAG_TYPE type)
    {
        QList<CDiagRecordModel> records;
        speaker->GetDiagnosticsController().GetDiagnosticsList(records,
                                                               CDiagRecordModel::DIAG_CONTEXT::DIAG_CNTX_EQ_SYNC);
        int count = 0;
        for (const auto& record : records)
            count += record.GetType() == type && record.GetDiagSubject() == "group sync";
        return count;
    };
    speaker->ManageSetEqualizer(false);
    ASSERT_TRUE(Serve(
        [&] { return speaker->GetCommandContextCount() == 0 && eq_sync(CDiagRecordModel::DIAG_TYPE_INFO) >= 2; }));
    EXPECT_EQ(device->UserEqBankCrc(0), CGroups::Crc(CGroups::Bank(1.0f)));
    EXPECT_EQ(device->UserEqBankCrc(1), CGroups::Crc(CGroups::Bank(2.0f)));
    // Nothing changed: a non-forced write sends nothing.
    const size_t sent = device->Received().size();
    speaker->ManageSetEqualizer(false);
    EXPECT_EQ(device->Received().size(), sent);

    // The device holds what the project computes: the two-step check ends in agreement.
    const int infos = eq_sync(CDiagRecordModel::DIAG_TYPE_INFO);
    speaker->ManageGetEqualizerCrcCommand();
    ASSERT_TRUE(Serve([&] { return eq_sync(CDiagRecordModel::DIAG_TYPE_INFO) == infos + 1; }));
    EXPECT_EQ(eq_sync(CDiagRecordModel::DIAG_TYPE_WARNING), 0);

    // The second bank differs: a warning, and nothing is left pending.
    _Groups.second_crc_error = 0x5A5A;
    speaker->ManageGetEqualizerCrcCommand();
    ASSERT_TRUE(Serve([&] { return eq_sync(CDiagRecordModel::DIAG_TYPE_WARNING) == 1; }));
    EXPECT_EQ(speaker->GetCommandContextCount(), 0);

    // A refused bank write forgets the bank's MD5, so the next write sends it again.
    _Groups.second_crc_error = 0;
    _Groups.coefficient = 5.0f;
    device->SetHandler(0x0024, Refuse);
    speaker->ManageSetEqualizer(false);
    ASSERT_TRUE(Serve([&] { return speaker->GetCommandContextCount() == 0; }));
    device->SetHandler(0x0024, nullptr);
    speaker->ManageSetEqualizer(false);
    ASSERT_TRUE(Serve([&] { return device->UserEqBankCrc(0) == CGroups::Crc(CGroups::Bank(5.0f)); }));
}

TEST_F(SpeakerEndToEnd, AnOlderLoudspeakerSendsTheMuteWordAndSwitchCommands)
{
    const auto speaker = Bind(QSharedPointer<CGUXS2739NSynopticItemController>::create(
                                  QSharedPointer<CGUXS2739NSynopticItemModel>::create(), 1),
                              1);
    const auto device = Device(1);
    const auto last_body = [&](uint16_t cmd_id)
    {
        Bytes body;
        for (const auto& command : device->Received())
            if (command.first == cmd_id)
                body = command.second;
        return body;
    };
    const int main = speaker->GetBlockID(CTestSpeaker::B(2));
    const int amp = speaker->GetBlockID(CTestSpeaker::B(9));
    speaker->ManageSetMute(main, true, INTERACTION_TYPE::USER, false);
    ASSERT_TRUE(Serve([&] { return speaker->GetMuteValue(main); }));
    EXPECT_TRUE(speaker->GetMuteValue(amp)) << "the main mute mutes the way";
    ASSERT_GE(last_body(0x0010).size(), 1u);
    EXPECT_EQ(last_body(0x0010).back() | last_body(0x0010).front(), 1);

    speaker->ManageSetMute(amp, false, INTERACTION_TYPE::USER, false);
    ASSERT_TRUE(Serve([&] { return !speaker->GetMuteValue(amp); }));
    EXPECT_FALSE(speaker->GetMuteValue(main)) << "unmuting the way clears the main mute";

    const int delay = speaker->GetBlockID(CTestSpeaker::B(6));
    speaker->ManageSetDelay(delay, 3, INTERACTION_TYPE::USER, false);
    ASSERT_TRUE(Serve([&] { return speaker->GetPresetValue(delay) == 3; }));
    EXPECT_EQ(last_body(0x0027), (Bytes{1, 3})) << "switch 1, position 3";
    EXPECT_EQ(speaker->GetCommandContextCount(), 0);
}

TEST_F(SpeakerEndToEnd, ARefusedMainMuteTellsTheRegistryWhyItWasSent)
{
    const auto speaker = Speaker(1, 1);
    const auto device = Device(1);
    device->SetHandler(0xA006, Refuse);
    QList<int> origins;
    // Asked while the failure is signalled, as the registry's solo rollback does.
    QObject::connect(
        speaker.data(), &CAudioCommDeviceSynopticItemController::SetCommandFailureChanged, speaker.data(),
        [&](OBJECT_TYPE_ID, OBJECT_BLOCK_ID, SYNOPTIC_ITEM_UID, KivonDeviceCommunication::UID_COMMAND_PACKET id)
        { origins.append(speaker->GetMainMuteCommandOrigin(id)); },
        Qt::DirectConnection);
    struct CASE
    {
        bool global_mute;
        bool solo;
        bool rollback;
        int origin;
    };
    const CASE cases[] = {
        {false, false, false, 1}, {true, false, false, 3}, {false, true, false, 4}, {false, true, true, 5}};
    EXPECT_EQ(speaker->GetMainMuteBlockId(), CTestSpeaker::MAIN);
    bool value = false;
    for (const CASE& c : cases)
    {
        CGlobalSettingsController::GetInstance()->SetGlobalMute(c.global_mute);
        _Solo.active = c.solo;
        _Solo.rollback = c.rollback;
        origins.clear();
        value = !value;
        speaker->ManageSetMute(CTestSpeaker::MAIN, value, INTERACTION_TYPE::SYSTEM, false);
        ASSERT_TRUE(Serve([&] { return origins.size() == 1; })) << c.origin;
        EXPECT_EQ(origins.first(), c.origin);
    }
    CGlobalSettingsController::GetInstance()->SetGlobalMute(false);
    EXPECT_EQ(speaker->GetMainMuteCommandOrigin(12345), -1) << "no command under that packet";
    EXPECT_EQ(speaker->GetCommandContextCount(), 0);
}

// ---- the older three-way loudspeakers, whose devices report in their status records

namespace
{
using HPF_PLACE = vksim::CSimLegacyLoudspeaker::HPF_PLACE;

class LegacySpeakerEndToEnd : public ::testing::Test
{
protected:
    void SetUp() override
    {
        _Unit = _Rig.AddUnit(0, {{0, 1}, {0, 2}});
        ASSERT_NE(_Unit, nullptr);
        _Unit->control->SetKivonControlStatus(ControlInterface::CONTROL_ITEM_ONLINE);
        CRefreshRealTimeDataTask::GetInstance()->SetRealTimeDataProvider(&_Directory);
        ItemServices::RegisterItemsRegistry(&_Directory);
        // The unit's own item, told when a device's parameter read ends.
        _Control->Initialize(100, CONTROL_5, SYNOPTIC_ITEM_CATEGORY_DEVICE);
        _Control->GetCommDeviceIdentityController()->SetControlUID(_Unit->control->GetCommunicationUid());
        _Directory.AddItem(_Control);
    }

    void TearDown() override
    {
        _Rig.Registry()->StopCommunicationTask();
        CRefreshRealTimeDataTask::GetInstance()->SetRealTimeDataProvider(nullptr);
        ItemServices::RegisterItemsRegistry(nullptr);
        _Directory.Clear();
        _Rig.Registry()->StartCommunicationTask();
    }

    // The loudspeaker behind the device at (0, slave), reporting through the unit's stream; it
    // lives as long as the fixture, past the items' last command.
    vksim::CSimLegacyLoudspeaker* Loudspeaker(uint8_t slave, HPF_PLACE place)
    {
        vksim::CSimUnitsRig::UNIT* unit = _Unit;
        _Loudspeakers.push_back(std::make_unique<vksim::CSimLegacyLoudspeaker>(
            unit->devices.at({0, slave}), place,
            [unit, slave](uint8_t level, const std::vector<uint8_t>& record)
            { vksim::CSimUnitsRig::SetDeviceStatus(*unit, 0, slave, record, true, level); }));
        return _Loudspeakers.back().get();
    }

    vksim::CSimUnitsRig _Rig{GUX_T47};
    vksim::CSimUnitsRig::UNIT* _Unit = nullptr;
    std::vector<std::unique_ptr<vksim::CSimLegacyLoudspeaker>> _Loudspeakers;
    CCommDeviceItemsDirectory _Directory;
    QSharedPointer<vksim::CTestControlUnitItem> _Control = QSharedPointer<vksim::CTestControlUnitItem>::create();
};
}

TEST_F(LegacySpeakerEndToEnd, ThreeWayLoudspeakersReadTheirParametersAndStatusFromTheirRecords)
{
    const auto t47_device = Loudspeaker(1, HPF_PLACE::LOW_NIBBLE);
    const auto t5_device = Loudspeaker(2, HPF_PLACE::HIGH_NIBBLE);
    for (vksim::CSimLegacyLoudspeaker* device : {t47_device, t5_device})
        device->Update(
            [](vksim::CSimLegacyLoudspeaker::STATE& s)
            {
                s.mute_mask = 2; // MF
                s.hpf = 5;
                s.hf_compensation = 3;
                s.version[0] = 1;
                s.version[1] = 2;
                s.version[2] = 3;
                for (auto& way : s.ways)
                    way.temperature = 65;
                s.main_temperature = 58;
            });
    const auto t47 = BindItem(_Rig, *_Unit, _Directory,
                              QSharedPointer<CGUXT47SynopticItemController>::create(
                                  QSharedPointer<CGUXT47SynopticItemModel>::create(), 1, GUX_T47),
                              1);
    const auto t5 = BindItem(_Rig, *_Unit, _Directory,
                             QSharedPointer<CGUXT5SynopticItemController>::create(
                                 QSharedPointer<CGUXT5SynopticItemModel>::create(), 2, GUX_T5_FIR),
                             2);
    const QList<QSharedPointer<CGUXTSynopticItemController>> speakers{t47, t5};
    const auto id = [](const QSharedPointer<CGUXTSynopticItemController>& s, int block_type)
    { return s->GetBlockID(CTestSpeaker::B(block_type)); };
    const auto value = [&](const QSharedPointer<CGUXTSynopticItemController>& s, OBJECT_TYPE_ID type, int block_type)
    { return s->GetGeneralDataObjectListController().GetValue(type, id(s, block_type)); };

    // The read pass queues its reads, raises the verbose level and answers them from the record.
    // The extended view keeps the verbose records coming afterwards.
    for (const auto& s : speakers)
    {
        s->GetVisualizationController().SetVisualizationStatus(ITEM_VISUALIZATION_STATUS_EXTENDED);
        s->GetParametersFromDevice();
    }
    ASSERT_TRUE(Serve(
        [&]
        {
            for (const auto& s : speakers)
                if (s->GetFirmwareVersionValue(id(s, 1)) != "1.2.3" || s->GetPendingRequestCount() != 0)
                    return false;
            return _Control->ended == 2;
        }));
    for (const auto& s : speakers)
    {
        EXPECT_FALSE(s->GetMuteValue(id(s, 2)));
        EXPECT_FALSE(s->GetMuteValue(id(s, 46)));
        EXPECT_TRUE(s->GetMuteValue(id(s, 51)));
        EXPECT_FALSE(s->GetMuteValue(id(s, 56)));
        EXPECT_EQ(s->GetPresetDisplayValue(id(s, 62)), "3");
    }
    EXPECT_EQ(t47->GetPresetDisplayValue(id(t47, 69)), "75") << "bits 0-3 of byte 23";
    EXPECT_EQ(t5->GetPresetDisplayValue(id(t5, 69)), "90") << "bits 4-7, the FIR texts";
    EXPECT_EQ(t47_device->State().level, 1);

    // The real-time records: temperatures (one above the scale), gain reduction at full scale.
    ASSERT_TRUE(Serve([&] { return value(t47, TEMPERATURE_OBJ_TYPE_ID, 38) == 18.0; }));
    t47_device->Update(
        [](vksim::CSimLegacyLoudspeaker::STATE& s)
        {
            s.ways[1].temperature = 200;
            s.ways[0].reduction = 511;
            s.ways[2].fault = true;
        });
    EXPECT_TRUE(Serve(
        [&]
        {
            return value(t47, TEMPERATURE_OBJ_TYPE_ID, 54) == 127.0 &&
                   std::abs(value(t47, METER_GAIN_REDUCTION_OBJ_TYPE_ID, 50) + 102.2) < 1e-4 &&
                   t47->GetState(id(t47, 33)) == 1;
        }))
        << value(t47, TEMPERATURE_OBJ_TYPE_ID, 54) << " " << value(t47, METER_GAIN_REDUCTION_OBJ_TYPE_ID, 50);
    EXPECT_EQ(value(t47, TEMPERATURE_OBJ_TYPE_ID, 49), 25.0);

    // A user mute of the HF way travels as the mute word; the device reports it back.
    t47->ManageSetMute(id(t47, 56), true, INTERACTION_TYPE::USER, false);
    ASSERT_TRUE(Serve([&] { return t47_device->State().mute_mask == (2u | 4u) && t47->GetMuteValue(id(t47, 56)); }));
    EXPECT_FALSE(t47->GetMuteValue(id(t47, 2))) << "the LF way still plays";
    EXPECT_TRUE(Serve([&] { return t47->GetCommandContextCount() == 0 && t5->GetCommandContextCount() == 0; }));
}
