// Control-unit items built by their registered builders, bound to simulated units on loopback
// sockets through the real registry, the Ethernet link, the refresh and command-response tasks
// and the shell's shared timers. Matching's part (registering the discovered devices, binding
// their items, its two signals) is played by the test.
#include "main/src/controller/ControlItemBuilders.h"
#include "main/src/controller/ProductItemCreators.h"
#include "main/src/controller/SystemTimer.h"
#include "sim/SimControlUnitProfiles.h"
#include "sim/models/SimUnitsRig.h"
#include "sim/models/TestLoudspeakerSynopticItemController.h"
#include "synoptic_items/controller/CommDeviceItemsDirectory.h"
#include "synoptic_items/controller/ControlUnitModels.h"

#include "main/src/CommandResponseTask.h"
#include "main/src/RefreshRealTimeDataTask.h"
#include "synoptic_items/controller/SynopticItemIdentityController.h"

#include "tests/support/EventLoopWait.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <mutex>
#include <set>
#include <vector>

namespace
{
constexpr int WAIT_MS = 10000;
constexpr unsigned long CONTROL_UID = 40;
using MODEL = CControlCommDeviceSynopticItemModel;

bool Serve(const std::function<bool()>& condition, int timeout_ms = WAIT_MS)
{
    return vktest::ServeUntil(condition, timeout_ms);
}

// Matching's two signals, as the registry connects them to the unit items.
class CMatchingSignals : public QObject
{
    Q_OBJECT

signals:
    void MatchingPolicyFinished(COMMUNICATION_UID uid);
    void MatchingPolicyAborted();
};

int Count(const std::vector<vksim::SimFrame>& requests, std::initializer_list<uint16_t> ids, size_t from = 0)
{
    int count = 0;
    for (size_t i = from; i < requests.size(); ++i)
        for (const uint16_t id : ids)
            count += requests[i].cmd_id == id ? 1 : 0;
    return count;
}

// The unit's host commands that the control-unit commands become.
constexpr uint16_t HOST_GET_VERSION = 0x0007;
constexpr uint16_t HOST_GET_PARAMETERS = 0x000C;
constexpr uint16_t HOST_SET_NAME = 0x0010;

// The replies to the commands of one item (its sender id), in the order the link answers them:
// (communication uid, reply id). Taken on the response task's thread.
class CReplies
{
public:
    explicit CReplies(unsigned long sender)
    {
        QObject::connect(
            CCommandResponseTask::GetInstance(), &CCommandResponseTask::ResponseChanged, &_Receiver,
            [this, sender](ResponseInterface::RESPONSE response, size_t)
            {
                if (response.header.sender_id != sender)
                    return;
                std::lock_guard<std::mutex> lock(_Mutex);
                _Replies.emplace_back(response.header.communication_uid, response.payload.rsp_id);
            },
            Qt::DirectConnection);
    }
    std::vector<std::pair<unsigned long, uint16_t>> Take()
    {
        std::lock_guard<std::mutex> lock(_Mutex);
        std::vector<std::pair<unsigned long, uint16_t>> taken;
        taken.swap(_Replies);
        return taken;
    }
    size_t Size()
    {
        std::lock_guard<std::mutex> lock(_Mutex);
        return _Replies.size();
    }

private:
    QObject _Receiver;
    std::mutex _Mutex;
    std::vector<std::pair<unsigned long, uint16_t>> _Replies;
};

class ControlEndToEnd : public ::testing::Test
{
protected:
    void SetUp() override
    {
        qRegisterMetaType<unsigned long>("COMMUNICATION_UID");
        ControlItemBuilders::Register(&_Timers);
        CRefreshRealTimeDataTask::GetInstance()->SetRealTimeDataProvider(&_Directory);
        ItemServices::RegisterItemsRegistry(&_Directory);
    }

    void TearDown() override
    {
        _Rig.Registry()->StopCommunicationTask();
        CRefreshRealTimeDataTask::GetInstance()->SetRealTimeDataProvider(nullptr);
        ItemServices::RegisterItemsRegistry(nullptr);
        _Directory.Clear();
        _Rig.Registry()->StartCommunicationTask();
        ControlItemBuilders::Withdraw();
    }

    // The item of the product as the registry's creator builds it, bound to the unit's endpoint
    // as matching binds it.
    QSharedPointer<CControlCommDeviceSynopticItemController> Bind(SYNOPTIC_ITEM_PRODUCT product,
                                                                  vksim::CSimUnitsRig::UNIT& unit)
    {
        const auto item = ProductItemCreators::BuilderOf(product)(100, product)
                              .dynamicCast<CControlCommDeviceSynopticItemController>();
        EXPECT_FALSE(item.isNull());
        item->GetCommDeviceIdentityController()->SetControlUID(CONTROL_UID);
        QObject::connect(&_Matching, SIGNAL(MatchingPolicyFinished(COMMUNICATION_UID)), item.data(),
                         SLOT(ManageMatchingPolicyFinished(COMMUNICATION_UID)), Qt::QueuedConnection);
        QObject::connect(&_Matching, SIGNAL(MatchingPolicyAborted()), item.data(), SLOT(ManageMatchingPolicyAborted()),
                         Qt::QueuedConnection);
        _Rig.Registry()->StopCommunicationTask();
        item->SetKivonControlDeviceInfo(unit.control, false);
        _Directory.AddItem(item);
        _Rig.Registry()->StartCommunicationTask();
        return item;
    }

    // Matching's work after the unit's discovery: the found devices registered, their items
    // bound, then the end signalled.
    int Match(vksim::CSimUnitsRig::UNIT& unit, const QSharedPointer<CControlCommDeviceSynopticItemController>& item)
    {
        const auto control = boost::static_pointer_cast<DeviceInfoKivonControlBase>(unit.control);
        std::list<DeviceInfoBase::SERIAL_DEVICE_DESCRIPTOR> found;
        control->GetDeviceDescriptorList(&found);
        std::vector<SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD> table;
        _Rig.Registry()->StopCommunicationTask();
        _Rig.Registry()->AddKivonSerialDeviceDiscoveredList(control, &found, &table);
        control->SetDeviceLookupTable(&table);
        int uid = 200;
        for (const SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD& field : table)
        {
            auto speaker = QSharedPointer<CTestLoudspeakerSynopticItemController>::create(
                QSharedPointer<CAudioCommDeviceSynopticItemModel>::create());
            speaker->Initialize(uid++, ZYO_L3952, SYNOPTIC_ITEM_CATEGORY_DEVICE);
            speaker->SetKivonDeviceInfo(field.device, CONTROL_UID);
            _Directory.AddItem(speaker);
            _Speakers.append(speaker);
        }
        item->SetOnlineCommandPending(item->IsOnlineCommandPending() && !table.empty());
        _Rig.Registry()->StartCommunicationTask();
        emit _Matching.MatchingPolicyFinished(item->GetCommunicationUID());
        return static_cast<int>(table.size());
    }

    static bool HasActivity(CControlCommDeviceSynopticItemController& item, const QString& text,
                            CDiagRecordModel::DIAG_TYPE type, int at_least = 1)
    {
        int found = 0;
        for (const auto context : {CDiagRecordModel::DIAG_CONTEXT::DIAG_CNTX_COMMAND,
                                   CDiagRecordModel::DIAG_CONTEXT::DIAG_CNTX_ETH_CONNECTION_STATUS})
        {
            QList<CDiagRecordModel> records;
            item.GetDiagnosticsController().GetDiagnosticsList(records, context);
            for (const CDiagRecordModel& record : records)
                found += record.GetDiagSubject() == text && record.GetType() == type ? 1 : 0;
        }
        return found >= at_least;
    }

    int Subscribers(CSystemTimer::TIMERS timer) const { return _Timers.GetSubscriberCount(timer); }

    vksim::CSimUnitsRig _Rig{0x22};
    CSystemTimer _Timers{30, 60, 20};
    CCommDeviceItemsDirectory _Directory;
    CMatchingSignals _Matching;
    QList<QSharedPointer<CTestLoudspeakerSynopticItemController>> _Speakers;
};

TEST_F(ControlEndToEnd, GoingOnLineRunsOffLineDiscoverMatchingOnLineAndThenFollowsTheLink)
{
    auto* unit = _Rig.AddUnit(0, {{0, 1}, {0, 2}, {1, 1}}, 2, false);
    ASSERT_NE(unit, nullptr);
    const auto item = Bind(CONTROL_5, *unit);
    // The status, the diagnostic and the refresh subscription come from separate events.
    ASSERT_TRUE(Serve(
        [&]
        {
            return item->IsDeviceKivonControlOffLine() &&
                   HasActivity(*item, "connected", CDiagRecordModel::DIAG_TYPE_INFO) &&
                   Subscribers(CSystemTimer::CONTROL_REFRESH_TIMER) == 1;
        }));

    item->ManageConnectionCommand(true);
    EXPECT_EQ(item->GetSynopticItemConnectionStatus(), MODEL::CONNECTION_IN_PROGRESS);
    EXPECT_TRUE(item->IsKivonControlOperationInProgress());
    // Off line reply, then the discover command: the animation runs in place of the refresh.
    ASSERT_TRUE(Serve([&] { return item->GetSynopticItemDiscoveryStatus() == MODEL::DISCOVERY_IN_PROGRESS; }));
    EXPECT_EQ(item->GetSynopticItemConnectionStatus(), MODEL::CONNECTION_IDLE);
    EXPECT_EQ(Subscribers(CSystemTimer::CONTROL_DISCOVERY_TIMER), 1);
    EXPECT_EQ(Subscribers(CSystemTimer::CONTROL_REFRESH_TIMER), 0);
    ASSERT_TRUE(
        Serve([&] { return HasActivity(*item, "set discovery - no items found", CDiagRecordModel::DIAG_TYPE_INFO); }));
    EXPECT_TRUE(item->IsOnlineCommandPending());

    EXPECT_EQ(Match(*unit, item), 3);
    // The link status, the item's shown status and the timers follow on separate events.
    ASSERT_TRUE(Serve(
        [&]
        {
            return item->IsDeviceKivonControlOnLine() && item->GetSynopticItemStatus() == SYNOPTIC_ITEM_ONLINE &&
                   Subscribers(CSystemTimer::CONTROL_DISCOVERY_TIMER) == 0 &&
                   Subscribers(CSystemTimer::CONTROL_REFRESH_TIMER) == 1;
        }));
    EXPECT_TRUE(HasActivity(*item, "set off line", CDiagRecordModel::DIAG_TYPE_INFO));
    EXPECT_TRUE(HasActivity(*item, "set on line", CDiagRecordModel::DIAG_TYPE_INFO));
    EXPECT_FALSE(item->IsKivonControlOperationInProgress());
    EXPECT_FALSE(item->IsOnlineCommandPending());
    EXPECT_EQ(item->GetSynopticItemStatus(), SYNOPTIC_ITEM_ONLINE);
    EXPECT_EQ(Subscribers(CSystemTimer::CONTROL_DISCOVERY_TIMER), 0);
    EXPECT_EQ(Subscribers(CSystemTimer::CONTROL_REFRESH_TIMER), 1);
    EXPECT_TRUE(unit->unit->UdpStreamOn());
    EXPECT_EQ(item->GetChannelItemUids(0), (QList<int>{200, 201}));
    EXPECT_EQ(item->GetChannelItemUids(1), (QList<int>{202}));

    // The lines count the connected devices behind them.
    vksim::CSimUnitsRig::SetDeviceStatus(*unit, 0, 1, {0x01, 0, 30, 90, 80, 70});
    vksim::CSimUnitsRig::SetDeviceStatus(*unit, 0, 2, {0x01, 0, 30, 90, 80, 70});
    ASSERT_TRUE(Serve([&] { return item->GetChannelInfo(0)._Connected_Items == 2; }));
    EXPECT_EQ(item->GetChannelInfo(1)._Connected_Items, 0);
    EXPECT_EQ(item->GetChannelInfo(1)._Channel_State, 2);
    EXPECT_FALSE(item->GetSpecificIdentificationInfo().isEmpty());

    // Going on line again does nothing on a unit already on line.
    const size_t before = unit->unit->Requests().size();
    item->ManageConnectionCommand(true);
    EXPECT_FALSE(item->IsKivonControlOperationInProgress());
    EXPECT_FALSE(item->IsOnlineCommandPending());

    // Off line: nothing sent, the requested status goes back.
    item->ManageConnectionCommand(false);
    ASSERT_TRUE(Serve([&] { return item->IsDeviceKivonControlOffLine(); }));
    EXPECT_EQ(Count(unit->unit->Requests(), {HOST_GET_VERSION, HOST_GET_PARAMETERS, HOST_SET_NAME}, before), 0);

    // An on-line reply the item did not ask for counts for nothing.
    KivonControlCommunication other;
    QObject seen;
    bool replied = false;
    QObject::connect(
        CCommandResponseTask::GetInstance(), &CCommandResponseTask::ResponseChanged, &seen,
        [&](ResponseInterface::RESPONSE response, size_t)
        { replied = replied || (response.header.sender_id == 77 && response.payload.rsp_id == 1); },
        Qt::QueuedConnection);
    other.OnlineCommand(item->GetCommunicationUID(), 77);
    ASSERT_TRUE(Serve([&] { return replied; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(boost::static_pointer_cast<DeviceInfoKivonControlBase>(unit->control)->GetKivonControlStatus(),
              ControlInterface::CONTROL_ITEM_OFFLINE);

    // The link loses the unit: shown disconnected, requested off line; back, it shows off line.
    unit->socket->Stop();
    ASSERT_TRUE(Serve([&] { return item->IsDeviceKivonControlDisconnected(); }));
    EXPECT_TRUE(HasActivity(*item, "disconnected", CDiagRecordModel::DIAG_TYPE_WARNING));
    ASSERT_TRUE(unit->socket->Start());
    ASSERT_TRUE(Serve([&] { return item->IsDeviceKivonControlOffLine(); }));
    EXPECT_TRUE(HasActivity(*item, "connected", CDiagRecordModel::DIAG_TYPE_INFO, 2));
}

TEST_F(ControlEndToEnd, ADiscoveryWithoutDevicesEndsTheOperation)
{
    auto* unit = _Rig.AddUnit(0, {}, 2, false);
    ASSERT_NE(unit, nullptr);
    const auto item = Bind(CONTROL_5, *unit);
    ASSERT_TRUE(Serve([&] { return item->IsDeviceKivonControlOffLine(); }));
    item->ManageConnectionCommand(true);
    ASSERT_TRUE(
        Serve([&] { return HasActivity(*item, "set discovery - no items found", CDiagRecordModel::DIAG_TYPE_INFO); }));
    EXPECT_FALSE(item->IsKivonControlOperationInProgress());
    EXPECT_FALSE(item->IsOnlineCommandPending());
    EXPECT_EQ(Subscribers(CSystemTimer::CONTROL_DISCOVERY_TIMER), 0);
    EXPECT_EQ(Subscribers(CSystemTimer::CONTROL_REFRESH_TIMER), 1);
    EXPECT_TRUE(item->IsDeviceKivonControlOffLine());
}

TEST_F(ControlEndToEnd, ADisconnectionDuringADiscoveryClearsTheLinesAndLeavesTheAnimation)
{
    auto* unit = _Rig.AddUnit(0, {{0, 1}}, 2, false);
    ASSERT_NE(unit, nullptr);
    const auto item = Bind(CONTROL_5, *unit);
    ASSERT_TRUE(Serve([&] { return item->IsDeviceKivonControlOffLine(); }));
    item->ManageDiscoverCommand();
    ASSERT_TRUE(Serve([&] { return item->GetSynopticItemDiscoveryStatus() == MODEL::DISCOVERY_IN_PROGRESS; }));
    ASSERT_TRUE(Serve([&] { return Subscribers(CSystemTimer::CONTROL_DISCOVERY_TIMER) == 1; }));
    unit->socket->Stop();
    ASSERT_TRUE(Serve([&] { return item->IsDeviceKivonControlDisconnected(); }));
    EXPECT_EQ(item->GetSynopticItemDiscoveryStatus(), MODEL::DISCOVERY_IDLE);
    EXPECT_EQ(Subscribers(CSystemTimer::CONTROL_DISCOVERY_TIMER), 0);
    for (int line = 0; line < item->GetChannelsNumber(); ++line)
        EXPECT_EQ(item->GetChannelInfo(line)._Channel_State, 2);
    // Matching aborted afterwards changes nothing more.
    emit _Matching.MatchingPolicyAborted();
    QCoreApplication::processEvents();
    EXPECT_EQ(item->GetSynopticItemDiscoveryStatus(), MODEL::DISCOVERY_IDLE);
}

TEST_F(ControlEndToEnd, EachPlainModelSendsItsOwnParameterCommands)
{
    struct CASE
    {
        SYNOPTIC_ITEM_PRODUCT product;
        bool push;
        std::vector<uint16_t> commands; // in order
    };
    const CASE cases[] = {
        {CONTROL_3, true, {KIVON_CONTROL_GET_VERSION_CMD_ID}},
        {CONTROL_3, false, {KIVON_CONTROL_GET_VERSION_CMD_ID}},
        {CONTROL_5,
         true,
         {KIVON_CONTROL_GET_VERSION_CMD_ID, KIVON_CONTROL_GET_PARAMETERS_CMD_ID, KIVON_CONTROL_SET_NAME_CMD_ID,
          KIVON_CONTROL_GET_NAME_CMD_ID}},
        {CONTROL_5,
         false,
         {KIVON_CONTROL_GET_VERSION_CMD_ID, KIVON_CONTROL_GET_PARAMETERS_CMD_ID, KIVON_CONTROL_GET_NAME_CMD_ID}},
    };
    int index = 0;
    for (const CASE& c : cases)
    {
        auto* unit = _Rig.AddUnit(index++, {}, 2, false);
        ASSERT_NE(unit, nullptr);
        const auto item = Bind(c.product, *unit);
        CReplies replies(static_cast<unsigned long>(item->GetUID()));
        ASSERT_TRUE(Serve([&] { return item->IsDeviceKivonControlOffLine(); }));
        item->AppendAction(c.push ? CCommDeviceSynopticItemController::SET_PARAMETERS_ACTION
                                  : CCommDeviceSynopticItemController::GET_PARAMETERS_ACTION);
        // Run by the unit's own wait for an empty queue.
        item->ManageSetGetDeviceParametersEnded();
        ASSERT_TRUE(Serve([&] { return replies.Size() >= c.commands.size() && item->ActionCount() == 0; }));
        // Whatever else was due has been answered by now.
        ASSERT_TRUE(Serve([&] { return !item->CommandsPending(item->GetCommunicationUID()); }));
        QCoreApplication::processEvents();
        std::vector<uint16_t> sent;
        for (const auto& reply : replies.Take())
            sent.push_back(reply.second);
        EXPECT_EQ(sent, c.commands) << "product " << c.product << (c.push ? " push" : " fetch");
        if (c.product == CONTROL_5)
        {
            ASSERT_TRUE(Serve([&] { return item->GetControlConfiguration().tcp_commands_port == 10000; }));
            EXPECT_EQ(item->GetControlConfiguration().ip, "127.0.0.2");
            EXPECT_EQ(item->GetFirmwareVersion(), "0.13") << "13 read as two digits of four bits";
        }
        _Rig.Registry()->StopCommunicationTask();
        _Directory.Clear();
        _Rig.Registry()->StartCommunicationTask();
    }
}

TEST_F(ControlEndToEnd, ANameFromTheUnitIsPlainTextAndASetNameIsReadBack)
{
    auto* unit = _Rig.AddUnit(0, {}, 2, false);
    ASSERT_NE(unit, nullptr);
    const auto item = Bind(CONTROL_5, *unit);
    ASSERT_TRUE(Serve([&] { return item->IsDeviceKivonControlOffLine(); }));
    item->ManageSetControlNameCommand("Stage");
    EXPECT_NE(item->GetCustomName(), "Stage") << "shown once read back";
    ASSERT_TRUE(Serve([&] { return item->GetCustomName() == "Stage"; }));
    EXPECT_EQ(unit->unit->RouterName(), "Stage");
    // The unit keeps what it is given; what is read back is shown as plain text.
    item->ManageSetControlNameCommand(QString::fromLatin1("Hall\x07 A\x1b"));
    ASSERT_TRUE(Serve([&] { return item->GetCustomName() == "Hall A"; })) << item->GetCustomName().toStdString();
    EXPECT_EQ(unit->unit->RouterName(), std::string("Hall\x07 A\x1b"));
}

TEST_F(ControlEndToEnd, AControl57CStreamsItsOwnStatusAndPushesInItsOrder)
{
    auto* unit = _Rig.AddUnit(0, {{0, 1}}, 4, false);
    ASSERT_NE(unit, nullptr);
    const auto own = vksim::SimApplyProfile(*unit->unit, vksim::SimProfileControl57C());
    ASSERT_NE(own, nullptr);
    vksim::SimControl57CStatus status;
    status.state = 1;
    status.temperatures = {{80, 90}};
    status.meters = {{120, 100, 0, 254}};
    status.links = {{3, 0}};
    status.currents = {{250.0f, 0.0f}};
    status.outputs = {{2, 1}};
    vksim::CSimKivonUnitSocket::DEVICE_STATUS record;
    record.status_id = 1;
    record.status = vksim::SimControl57CRecord(status, true);
    ASSERT_EQ(record.status.size(), 23u);
    unit->socket->SetDeviceStatus(2, 1, record);

    const auto item = Bind(CONTROL_57_C, *unit);
    ASSERT_TRUE(Serve([&] { return item->IsDeviceKivonControlOffLine(); }));
    item->ManageConnectionCommand(true);
    ASSERT_TRUE(Serve([&] { return item->GetSynopticItemDiscoveryStatus() == MODEL::DISCOVERY_IN_PROGRESS; }));
    ASSERT_TRUE(
        Serve([&] { return HasActivity(*item, "set discovery - no items found", CDiagRecordModel::DIAG_TYPE_INFO); }));
    Match(*unit, item);
    ASSERT_TRUE(Serve([&] { return item->IsDeviceKivonControlOnLine(); }));
    ASSERT_TRUE(Serve([&] { return item->GetInputMeterValue(0) == -40.0; }));
    EXPECT_DOUBLE_EQ(item->GetInputMeterValue(3), 27.0);
    EXPECT_DOUBLE_EQ(item->GetTemperatureValue(1), 45.0);
    EXPECT_DOUBLE_EQ(item->GetVoltageValue(0), 250.0);
    EXPECT_EQ(item->GetActiveChannelAliasType(1), "AES/EBU 48Khz");
    EXPECT_EQ(item->GetOutputStatus(9), 2);

    // A push: get parameters, set name, firmware details, set name, then ground and both outputs.
    item->SetPresetValue(1, 0);
    CReplies replies(static_cast<unsigned long>(item->GetUID()));
    const unsigned long channel_uid = boost::static_pointer_cast<DeviceInfoKivonControlBase>(unit->control)
                                          ->GetDeviceSubnetCommChannel()
                                          ->GetCommunicationUid();
    item->AppendAction(CCommDeviceSynopticItemController::SET_PARAMETERS_ACTION);
    item->ManageDeviceSetGetParameters();
    ASSERT_TRUE(Serve([&] { return replies.Size() >= 7; }));
    const auto sequence = replies.Take();
    const unsigned long uid = item->GetCommunicationUID();
    const std::vector<std::pair<unsigned long, uint16_t>> expected{{uid, KIVON_CONTROL_GET_PARAMETERS_CMD_ID},
                                                                   {uid, KIVON_CONTROL_SET_NAME_CMD_ID},
                                                                   {channel_uid, 0xB000},
                                                                   {uid, KIVON_CONTROL_SET_NAME_CMD_ID},
                                                                   {channel_uid, 0xA002},
                                                                   {channel_uid, 0xA002},
                                                                   {channel_uid, 0xA002}};
    using REPLIES = std::vector<std::pair<unsigned long, uint16_t>>;
    EXPECT_EQ(REPLIES(sequence.begin(), sequence.begin() + 7), expected);
    ASSERT_TRUE(Serve([&] { return item->GetFirmwareVersionValue(0) == "1.4"; }));
    EXPECT_EQ(item->GetPresetValue(0), 1) << "the ground switch confirmed";
}
}

#include "ControlEndToEndTest.moc"
