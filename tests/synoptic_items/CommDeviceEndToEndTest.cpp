// Test loudspeakers bound to devices of simulated control units on loopback sockets, through the
// real registry, the Ethernet link, the 30 ms refresh task (whose items come from the item
// directory) and the command-response task; the replies reach the items on this thread's event
// loop.
#include "sim/models/SimUnitsRig.h"
#include "sim/models/TestControlUnitItem.h"
#include "sim/models/TestLoudspeakerSynopticItemController.h"
#include "synoptic_items/controller/CommDeviceItemsDirectory.h"

#include "device_data_object/model/StringDataObjModel.h"
#include "kivon/KivonDeviceCommunication.h"
#include "main/src/CommandResponseTask.h"
#include "main/src/RefreshRealTimeDataTask.h"
#include "synoptic_items/controller/SynopticItemIdentityController.h"

#include "tests/support/EventLoopWait.h"

#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <set>
#include <thread>

namespace
{
using Bytes = std::vector<uint8_t>;
constexpr int WAIT_MS = 10000;

// Bounded wait that keeps this thread's event loop turning, so queued signals arrive.
bool Serve(const std::function<bool()>& condition, int timeout_ms = WAIT_MS)
{
    return vktest::ServeUntil(condition, timeout_ms);
}

Bytes GainBytes(float value)
{
    Bytes bytes(4);
    std::memcpy(bytes.data(), &value, 4);
    return bytes;
}

using CControlUnitItem = vksim::CTestControlUnitItem;

// A compliant device, state 0, 30 degrees, way meters -10, -20, -30 dB.
const Bytes COMPLIANT_STATUS{0x01, 0, 30, 90, 80, 70};

class CommDeviceEndToEnd : public ::testing::Test
{
protected:
    void SetUp() override
    {
        _Unit = _Rig.AddUnit(0, {{0, 1}, {0, 2}});
        ASSERT_NE(_Unit, nullptr);
        // What the control unit's own item does once its link is up.
        _Unit->control->SetKivonControlStatus(ControlInterface::CONTROL_ITEM_ONLINE);
        CRefreshRealTimeDataTask::GetInstance()->SetRealTimeDataProvider(&_Directory);
        ItemServices::RegisterItemsRegistry(&_Directory);
    }

    void TearDown() override
    {
        // The items leave the refresh as they would at a project's close.
        _Rig.Registry()->StopCommunicationTask();
        CRefreshRealTimeDataTask::GetInstance()->SetRealTimeDataProvider(nullptr);
        ItemServices::RegisterItemsRegistry(nullptr);
        _Directory.Clear();
        _Rig.Registry()->StartCommunicationTask();
    }

    // A test loudspeaker bound to the device at (0, slave), joined to the refresh as matching does.
    QSharedPointer<CTestLoudspeakerSynopticItemController> Bind(int uid, uint8_t slave, bool push = false)
    {
        auto item = QSharedPointer<CTestLoudspeakerSynopticItemController>::create(
            QSharedPointer<CAudioCommDeviceSynopticItemModel>::create());
        item->Initialize(uid, ZYO_L3952, SYNOPTIC_ITEM_CATEGORY_DEVICE);
        if (push)
            item->AppendAction(CCommDeviceSynopticItemController::SET_PARAMETERS_ACTION);
        _Rig.Registry()->StopCommunicationTask();
        item->SetKivonDeviceInfo(_Unit->endpoints.at({0, slave}), _Unit->control->GetCommunicationUid());
        _Directory.AddItem(item);
        _Rig.Registry()->StartCommunicationTask();
        return item;
    }

    bool OnLine(const QSharedPointer<CTestLoudspeakerSynopticItemController>& item)
    {
        return Serve([&] { return item->GetSynopticItemStatus() == SYNOPTIC_ITEM_ONLINE && item->IsDeviceOnLine(); });
    }

    vksim::CSimUnitsRig _Rig{0x22};
    vksim::CSimUnitsRig::UNIT* _Unit = nullptr;
    CCommDeviceItemsDirectory _Directory;
};
}

TEST_F(CommDeviceEndToEnd, ADeviceComesOnLineTakesTheProjectsParametersAndFeedsItsMeters)
{
    vksim::CSimUnitsRig::SetDeviceStatus(*_Unit, 0, 1, COMPLIANT_STATUS);
    auto item = QSharedPointer<CTestLoudspeakerSynopticItemController>::create(
        QSharedPointer<CAudioCommDeviceSynopticItemModel>::create());
    item->Initialize(1, ZYO_L3952, SYNOPTIC_ITEM_CATEGORY_DEVICE);
    // Stored in the project, sent when the device comes on line.
    item->SetGain(0.25, INTERACTION_TYPE::USER);
    item->SetMainMute(true, INTERACTION_TYPE::USER);
    EXPECT_EQ(item->GetGain(), 0.25) << "no device: the value is kept locally";
    item->AppendAction(CCommDeviceSynopticItemController::SET_PARAMETERS_ACTION);
    auto control = QSharedPointer<CControlUnitItem>::create();
    control->Initialize(100, CONTROL_5, SYNOPTIC_ITEM_CATEGORY_DEVICE);
    control->GetCommDeviceIdentityController()->SetControlUID(7);
    _Rig.Registry()->StopCommunicationTask();
    item->SetKivonDeviceInfo(_Unit->endpoints.at({0, 1}), 7);
    _Directory.AddItem(item);
    _Directory.AddItem(control);
    _Rig.Registry()->StartCommunicationTask();

    ASSERT_TRUE(OnLine(item));
    EXPECT_EQ(item->GetDiagnosticItemStatus(), DIAGNOSTIC_OK);
    const auto device = _Unit->devices.at({0, 1});
    ASSERT_TRUE(Serve([&] { return device->Value(0x03, 0) == GainBytes(0.25f) && device->Value(0x06, 0) == Bytes{1}; }))
        << "the push reached the device";
    EXPECT_TRUE(Serve([&] { return item->GetMatchedReplyCount() >= 3; }));
    EXPECT_EQ(item->ActionCount(), 0);
    EXPECT_EQ(control->ended, 1) << "the control unit's item heard that the push ended";
    EXPECT_EQ(item->GetWayMeter(0), -10.0);
    EXPECT_EQ(item->GetWayMeter(2), -30.0);

    // The device reports an error state, then stops answering.
    vksim::CSimUnitsRig::SetDeviceStatus(*_Unit, 0, 1, Bytes{0x01, 1, 30, 90, 80, 70});
    EXPECT_TRUE(Serve([&] { return item->GetState(0) == 1; }));
    vksim::CSimUnitsRig::SetDeviceStatus(*_Unit, 0, 1, COMPLIANT_STATUS, false);
    EXPECT_TRUE(Serve([&] { return item->GetSynopticItemStatus() == SYNOPTIC_ITEM_DISCONNECTED; }));
    EXPECT_FALSE(item->IsDeviceCommandUsable(SET_DEVICE_COMMAND));
}

TEST_F(CommDeviceEndToEnd, ASetCommandIsConfirmedRefusedIgnoredOrTimedOut)
{
    vksim::CSimUnitsRig::SetDeviceStatus(*_Unit, 0, 1, COMPLIANT_STATUS);
    const auto item = Bind(1, 1);
    ASSERT_TRUE(OnLine(item));
    const auto device = _Unit->devices.at({0, 1});

    struct CASE
    {
        const char* name;
        std::function<vksim::SimDeviceReply(uint16_t, const Bytes&)> device_answer; // null: stores and acknowledges
        double value;
        double expected;
        const char* diagnostic;
    };
    const CASE cases[] = {
        {"confirmed", nullptr, 0.5, 0.5, nullptr},
        {"refused",
         [](uint16_t cmd_id, const Bytes&)
         {
             vksim::SimDeviceReply reply;
             reply.rsp_id = cmd_id;
             reply.data = {1};
             return reply;
         },
         0.75, 0.5, "refused by the device"},
        {"timed out",
         [](uint16_t, const Bytes&)
         {
             vksim::SimDeviceReply reply;
             reply.answered = false;
             return reply;
         },
         0.8, 0.5, "Network issue"},
    };
    for (const CASE& c : cases)
    {
        SCOPED_TRACE(c.name);
        device->SetHandler(KIVON_SET_GAIN_CMD_ID, c.device_answer);
        QSharedPointer<CBaseCommandContext> completed;
        const auto connection =
            QObject::connect(item.data(), &CTestLoudspeakerSynopticItemController::CommandCompleted,
                             [&](QSharedPointer<CBaseCommandContext> context) { completed = context; });
        const double before = item->GetGain();
        item->SetGain(c.value, INTERACTION_TYPE::USER);
        EXPECT_EQ(item->GetGain(), before) << "unchanged until the device answers";
        ASSERT_TRUE(Serve([&] { return !completed.isNull(); }));
        QObject::disconnect(connection);
        EXPECT_EQ(item->GetGain(), c.expected);
        EXPECT_EQ(completed->GetCommandId(), KIVON_SET_GAIN_CMD_ID);
        QList<CDiagRecordModel> records;
        item->GetDiagnosticsController().GetDiagnosticsList(records, CDiagRecordModel::DIAG_CONTEXT::DIAG_CNTX_COMMAND);
        if (c.diagnostic != nullptr)
        {
            ASSERT_FALSE(records.isEmpty());
            EXPECT_EQ(records.last().GetDiagValue(), c.diagnostic);
        }
    }
    device->SetHandler(KIVON_SET_GAIN_CMD_ID, nullptr);

    // Another sender's reply on the same endpoint carries a packet id the item never drew.
    KivonDeviceCommunication other;
    const int foreign = item->GetForeignReplyCount();
    other.SetGainCommand(item->GetCommunicationUID(), 0, 0, 1.5);
    ASSERT_TRUE(Serve([&] { return item->GetForeignReplyCount() == foreign + 1; }));
    EXPECT_EQ(item->GetGain(), 0.5) << "ignored";
    EXPECT_EQ(item->GetCommunicationHelper().PendingContextCount(), 0);
}

TEST_F(CommDeviceEndToEnd, TwoThreadsSendingForOneItemNeverShareAPacketIdOrLoseAContext)
{
    vksim::CSimUnitsRig::SetDeviceStatus(*_Unit, 0, 1, COMPLIANT_STATUS);
    const auto item = Bind(1, 1);
    ASSERT_TRUE(OnLine(item));
    const unsigned long uid = item->GetCommunicationUID();
    std::mutex mutex;
    std::multiset<uint64_t> packets;
    QObject probe;
    QObject::connect(
        CCommandResponseTask::GetInstance(), &CCommandResponseTask::ResponseChanged, &probe,
        [&](ResponseInterface::RESPONSE response, size_t)
        {
            if (response.header.communication_uid != uid)
                return;
            std::lock_guard<std::mutex> lock(mutex);
            packets.insert(response.header.packet_unique_id);
        },
        Qt::DirectConnection);

    constexpr int PER_THREAD = 40;
    const int matched = item->GetMatchedReplyCount();
    // The event loop's user and the remote-control worker, at once.
    std::thread remote(
        [&]
        {
            for (int i = 0; i < PER_THREAD; ++i)
                item->SetGain(0.01 * (i + 1), INTERACTION_TYPE::SYSTEM, 1);
        });
    for (int i = 0; i < PER_THREAD; ++i)
    {
        item->SetGain(0.02 * (i + 1), INTERACTION_TYPE::USER, 2);
        QCoreApplication::processEvents();
    }
    remote.join();
    ASSERT_TRUE(Serve([&] { return item->GetMatchedReplyCount() == matched + 2 * PER_THREAD; }))
        << item->GetMatchedReplyCount() - matched;
    EXPECT_EQ(item->GetCommunicationHelper().PendingContextCount(), 0);
    EXPECT_EQ(item->GetForeignReplyCount(), 0) << "every reply found its context";
    {
        std::lock_guard<std::mutex> lock(mutex);
        EXPECT_EQ(packets.size(), static_cast<size_t>(2 * PER_THREAD));
        EXPECT_EQ(std::set<uint64_t>(packets.begin(), packets.end()).size(), packets.size());
    }
    EXPECT_DOUBLE_EQ(item->GetGain(1), 0.01 * PER_THREAD);
    EXPECT_DOUBLE_EQ(item->GetGain(2), 0.02 * PER_THREAD);
}

TEST_F(CommDeviceEndToEnd, TheRefreshRunsBesideTheEventLoopAndARemoteWorker)
{
    vksim::CSimUnitsRig::SetDeviceStatus(*_Unit, 0, 1, COMPLIANT_STATUS);
    vksim::CSimUnitsRig::SetDeviceStatus(*_Unit, 0, 2, COMPLIANT_STATUS);
    const auto first = Bind(1, 1);
    const auto second = Bind(2, 2);
    ASSERT_TRUE(OnLine(first));
    ASSERT_TRUE(OnLine(second));
    std::atomic<int> refreshes{0};
    QObject::connect(
        first.data(), &CCommDeviceSynopticItemController::RefreshRealTimeData, first.data(), [&] { ++refreshes; },
        Qt::DirectConnection);

    std::atomic<bool> stop{false};
    std::thread remote(
        [&]
        {
            for (int i = 0; i < 2000 && !stop.load(); ++i)
            {
                const QList<OSC_FEASIBLE_MESSAGES> messages = second->GetOscPathList();
                if (messages.isEmpty())
                    ADD_FAILURE() << "no OSC message";
                second->IsDeviceCommandUsable(SET_DEVICE_COMMAND);
                second->SetMainMute(i % 2 == 0, INTERACTION_TYPE::SYSTEM);
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        });
    // The status changes under the refresh while the event loop renames and reads.
    const int until = refreshes.load() + 20;
    int round = 0;
    EXPECT_TRUE(Serve(
        [&]
        {
            ++round;
            vksim::CSimUnitsRig::SetDeviceStatus(*_Unit, 0, 2,
                                                 Bytes{static_cast<uint8_t>(round % 2), 0, 30, 90, 80, 70});
            second->SetCustomName(QString("Item %1").arg(round % 7));
            first->GetWayMeter(1);
            second->GetSynopticItemStatus();
            return refreshes.load() >= until;
        }));
    stop.store(true);
    remote.join();
    vksim::CSimUnitsRig::SetDeviceStatus(*_Unit, 0, 2, COMPLIANT_STATUS);
    EXPECT_TRUE(Serve([&] { return second->IsDeviceStatusCompliance() && second->IsDeviceOnLine(); }));
    EXPECT_TRUE(Serve([&] { return second->GetCommunicationHelper().PendingContextCount() == 0; }));
}
