// Matching end to end: simulated control units on loopback found by the real discovery, their
// endpoints created by the matching controller, their devices discovered, identified, paired,
// bound to project items and on line, through the real registry, links and tasks.
#include "tests/main/src/controller/MatchingTestItems.h"

#include "communication_data/CommunicationData.h"
#include "communication_data/KivonLinkDirectory.h"
#include "kivon/KivonEthControlUdpDiscover.h"
#include "kivon/KivonSerialPortLister.h"
#include "kivon/KivonUsbSerialDevice.h"
#include "main/src/CommandResponseTask.h"
#include "main/src/controller/CommunicationDriverNotifier.h"
#include "main/src/controller/GlobalSettingsController.h"
#include "main/src/controller/ProductItemCreators.h"
#include "main/src/controller/SynopticItemsController.h"
#include "sim/SimKivonSerialBus.h"
#include "sim/SimulatedDiscoveryUnits.h"
#include "sim/models/SimUnitsRig.h"
#include "sim/models/TestLoudspeakerSynopticItemController.h"
#include "synoptic_items/controller/SynopticItemIdentityController.h"

#include "tests/support/EventLoopWait.h"

#include <gtest/gtest.h>

namespace
{
using vksim::CSimUnitsRig;
constexpr int WAIT_MS = 20000;
constexpr SYNOPTIC_ITEM_PRODUCT SPEAKER = ZYO_L3952; // a product whose devices stream a status
const std::vector<uint8_t> COMPLIANT_STATUS{0x01, 0, 30, 90, 80, 70};

IP_v4 Ip(uint8_t a, uint8_t b, uint8_t c, uint8_t d)
{
    IP_v4 ip;
    ip.octet[0] = a;
    ip.octet[1] = b;
    ip.octet[2] = c;
    ip.octet[3] = d;
    return ip;
}

// A device's unique id as the device reports it (block 0 of the test loudspeaker).
void GiveUniqueId(vksim::CSimKivonDevice& device, uint8_t last)
{
    std::vector<uint8_t> uid(13, 0);
    uid[0] = 12;
    uid[12] = last;
    device.SetValue(0x1A, 0, uid);
}

class MatchingEndToEnd : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ProductItemCreators::RegisterBuilder("CZYOL3952SynopticItemController",
                                             [](int uid, SYNOPTIC_ITEM_PRODUCT product)
                                             {
                                                 auto item =
                                                     QSharedPointer<CTestLoudspeakerSynopticItemController>::create(
                                                         QSharedPointer<CAudioCommDeviceSynopticItemModel>::create());
                                                 item->Initialize(uid, product, SYNOPTIC_ITEM_CATEGORY_DEVICE);
                                                 // The size a view gives it, for the layout of new items.
                                                 item->GetGeometryController().SetGeometry(QRectF(-1, -1, 40, 30));
                                                 return item.staticCast<CSynopticItemController>();
                                             });
        ProductItemCreators::RegisterBuilder("CControl5SynopticItemController",
                                             [](int uid, SYNOPTIC_ITEM_PRODUCT product)
                                             {
                                                 auto item = QSharedPointer<vktest::CMatchingTestControl>::create();
                                                 item->Initialize(uid, product, SYNOPTIC_ITEM_CATEGORY_DEVICE);
                                                 item->GetGeometryController().SetGeometry(QRectF(-1, -1, 50, 20));
                                                 return item.staticCast<CSynopticItemController>();
                                             });
        ASSERT_EQ(_Registry.Initialize(), 1);
        CMatchingControllerAdv::TIMING timing;
        timing.refresh_period_ms = 50;
        timing.identification_idle_ms = 8000;
        _Matching.SetTiming(timing);
        _Matching.Initialize(nullptr);
        PROJECT_SIGNAL_RECEIVERS receivers;
        receivers.matching = &_Matching;
        _Registry.SetSignalReceivers(receivers);
        _Discovery_Port = vktest::FreeUdpPort();
        CGlobalSettingsController::GetInstance()->SetDiscoveryUdpPort(_Discovery_Port);
        CGlobalSettingsController::GetInstance()->SetDiscoveryTimeOut(300); // per pass; a loaded machine answers late
        _Units = std::make_unique<vktest::SimulatedDiscoveryUnits>("127.0.0.254", _Discovery_Port);
        ASSERT_TRUE(_Units->Ok());
        KivonEthControlUdpDiscover::ENVIRONMENT environment;
        environment.local_addresses = [] { return std::list<IP_v4>{Ip(127, 0, 0, 1)}; };
        environment.broadcast = false;
        environment.destination = Ip(127, 0, 0, 254);
        environment.destination_port = _Units->ListenPort();
        environment.mac_resolver = [](const IP_v4* ip, uint16_t, MAC_ADDRESS* mac)
        {
            mac->octet[0] = 0x02;
            mac->octet[5] = ip->octet[3];
            return true;
        };
        KivonEthControlUdpDiscover::GetInstance()->SetEnvironment(environment);
    }

    void TearDown() override
    {
        KivonEthControlUdpDiscover::GetInstance()->Stop();
        KivonEthControlUdpDiscover::ENVIRONMENT nowhere;
        nowhere.local_addresses = [] { return std::list<IP_v4>(); };
        nowhere.broadcast = false;
        KivonEthControlUdpDiscover::GetInstance()->SetEnvironment(nowhere);
        _Registry.SetSignalReceivers(PROJECT_SIGNAL_RECEIVERS());
        // The items leave with the refresh stopped (it walks them on its own thread).
        _Rig.Registry()->StopCommunicationTask();
        _Registry.Clear();
        _Registry.Terminate();
        _Rig.Registry()->StartCommunicationTask();
        ProductItemCreators::RegisterBuilder("CZYOL3952SynopticItemController", ProductItemCreators::BUILDER());
        ProductItemCreators::RegisterBuilder("CControl5SynopticItemController", ProductItemCreators::BUILDER());
    }

    CSimUnitsRig::UNIT* StartUnit(int index, const std::vector<std::pair<uint8_t, uint8_t>>& places)
    {
        CSimUnitsRig::UNIT* unit = _Rig.StartUnit(index, places);
        if (unit == nullptr)
            return nullptr;
        vktest::SimulatedDiscoveryUnits::UNIT reply;
        reply.address = "127.0.0.2";
        reply.address[8] = static_cast<char>('2' + index);
        reply.brand = 0x40; // CONTROL 5
        reply.product = 7;
        reply.tcp_port = unit->socket->TcpPort();
        reply.status_port = _Rig.StatusPort();
        reply.name = "Unit";
        EXPECT_NE(_Units->AddUnit(reply), 0);
        uint8_t last = static_cast<uint8_t>(0x10 * (index + 1));
        for (auto& device : unit->devices)
        {
            GiveUniqueId(*device.second, ++last);
            // Its rotary switches tell the address it is set to.
            device.second->SetValue(0x02, CTestLoudspeakerSynopticItemController::SUBNET_SWITCH_BLOCK,
                                    {device.first.first});
            device.second->SetValue(0x02, CTestLoudspeakerSynopticItemController::SLAVE_SWITCH_BLOCK,
                                    {device.first.second});
            CSimUnitsRig::SetDeviceStatus(*unit, device.first.first, device.first.second, COMPLIANT_STATUS);
        }
        return unit;
    }

    QList<QSharedPointer<CTestLoudspeakerSynopticItemController>> Speakers() const
    {
        QList<QSharedPointer<CTestLoudspeakerSynopticItemController>> speakers;
        CSynopticItemsController::ITEM_LIST items;
        _Registry.GetSynopticItemsControllerByItemType(items, SYNOPTIC_ITEM_TYPE::AUDIO_COMM_DEVICE_ITEM);
        for (const auto& item : items)
            speakers.append(item.staticCast<CTestLoudspeakerSynopticItemController>());
        return speakers;
    }

    std::string Describe() const
    {
        std::string text = "controls " + std::to_string(Controls());
        for (const auto& speaker : Speakers())
            text += "; speaker endpoint " + std::to_string(speaker->GetCommunicationUID()) + " connected " +
                    std::to_string(speaker->IsDeviceConnected()) + " unit on line " +
                    std::to_string(speaker->IsDeviceKivonControlOnLine());
        return text;
    }

    int Controls() const
    {
        return _Registry.GetSynopticItemsNumberByItemType(SYNOPTIC_ITEM_TYPE::CONTROL_COMM_DEVICE_ITEM);
    }

    bool AllOnLine(int expected) const
    {
        const auto speakers = Speakers();
        if (speakers.size() != expected)
            return false;
        for (const auto& speaker : speakers)
        {
            if (!speaker->IsDeviceConnected() || !speaker->IsDeviceKivonControlOnLine())
                return false;
        }
        return true;
    }

    bool Discover()
    {
        _Matching.ManageActionDiscovery();
        return vktest::ServeUntil([this] { return _Matching.IsIdle(); }, WAIT_MS);
    }

    CSimUnitsRig _Rig{static_cast<uint16_t>(SPEAKER)};
    CSynopticItemsController _Registry;
    CMatchingControllerAdv _Matching{&_Registry};
    uint16_t _Discovery_Port = 0;
    std::unique_ptr<vktest::SimulatedDiscoveryUnits> _Units;
};
}

TEST_F(MatchingEndToEnd, AnEmptyProjectTakesTheDiscoveredUnitAndItsDevicesWhichGoOnLine)
{
    CSimUnitsRig::UNIT* unit = StartUnit(0, {{0, 1}, {0, 2}});
    ASSERT_NE(unit, nullptr);
    _Matching.ManageActionDiscovery();
    ASSERT_TRUE(vktest::ServeUntil([this] { return AllOnLine(2); }, WAIT_MS)) << Describe();
    EXPECT_EQ(Controls(), 1);
    // Each item is bound to its own device, identified by the unique id the device reported.
    QSet<QString> unique_ids;
    QSet<unsigned long> endpoints;
    for (const auto& speaker : Speakers())
    {
        unique_ids.insert(speaker->GetMcuUidValue());
        endpoints.insert(speaker->GetCommunicationUID());
        const auto identity = speaker->GetCommDeviceIdentityController();
        EXPECT_EQ(identity->GetSubNetId(), 0u);
        EXPECT_EQ(identity->GetControlUID(), 0u);
    }
    EXPECT_EQ(unique_ids.size(), 2);
    EXPECT_FALSE(unique_ids.contains(QString()));
    EXPECT_EQ(endpoints.size(), 2);

    // The unit stopped and started again, then a second discovery: new endpoints for the same unit
    // whose devices are not known yet, so the panel opens; the user has the unit discover them and
    // applies: the same items bound again to the new endpoints and on line, none added.
    ASSERT_TRUE(vktest::ServeUntil([this] { return _Matching.IsIdle(); }, WAIT_MS));
    unit->socket->Stop();
    ASSERT_TRUE(
        vktest::ServeUntil([this] { return !Speakers()[0]->IsDeviceKivonControlOnLine() || !AllOnLine(2); }, WAIT_MS));
    ASSERT_TRUE(unit->socket->Start());
    const auto before = _Registry.GetSynopticItemUIDs();
    vktest::CMatchingPanelDouble panel(vktest::CMatchingPanelDouble::ACCEPT);
    _Matching.SetPanelOpener(&panel);
    _Matching.ManageActionDiscovery();
    ASSERT_TRUE(vktest::ServeUntil(
        [&]
        {
            if (!AllOnLine(2))
                return false;
            for (const auto& speaker : Speakers())
            {
                if (endpoints.contains(speaker->GetCommunicationUID()))
                    return false;
            }
            return true;
        },
        WAIT_MS))
        << Describe() << ", panel shown " << panel.shown;
    EXPECT_EQ(_Registry.GetSynopticItemUIDs(), before);
    EXPECT_EQ(panel.shown, 1);
    _Matching.SetPanelOpener(nullptr);
}

// What each device answers to the identification requests reaches the items that matching
// creates for them: a good reply gives its value; a reply of the wrong length, or no reply at all,
// leaves the field empty, and matching still ends.
TEST_F(MatchingEndToEnd, IdentityRepliesReachTheItemsAndBadOrMissingOnesLeaveTheirFieldsEmpty)
{
    CMatchingControllerAdv::TIMING timing;
    timing.identification_idle_ms = 1500; // a device gone silent ends the wait
    _Matching.SetTiming(timing);
    CSimUnitsRig::UNIT* unit = StartUnit(0, {{0, 1}, {0, 2}, {0, 3}});
    ASSERT_NE(unit, nullptr);
    unit->devices.at({0, 1})->SetHandler(0x000B,
                                         [](uint16_t, const std::vector<uint8_t>&) {
                                             return vksim::SimDeviceReply{true, 0x000B, {7, 0}};
                                         });
    unit->devices.at({0, 2})->SetHandler(0xB01A,
                                         [](uint16_t, const std::vector<uint8_t>&) {
                                             return vksim::SimDeviceReply{true, 0xB01A, {0, 0, 3}};
                                         });
    unit->devices.at({0, 3})->SetHandler(0xB01A,
                                         [](uint16_t, const std::vector<uint8_t>&) {
                                             return vksim::SimDeviceReply{false, 0, {}};
                                         });
    _Matching.ManageActionDiscovery();
    ASSERT_TRUE(vktest::ServeUntil([this] { return _Matching.IsIdle() && AllOnLine(3); }, WAIT_MS)) << Describe();
    QMap<unsigned long, QSharedPointer<CTestLoudspeakerSynopticItemController>> by_slave;
    for (const auto& speaker : Speakers())
        by_slave.insert(speaker->GetCommDeviceIdentityController()->GetSlaveId(), speaker);
    ASSERT_EQ(by_slave.keys(), QList<unsigned long>({1, 2, 3}));
    EXPECT_FALSE(by_slave[1]->GetMcuUidValue().isEmpty());
    EXPECT_EQ(by_slave[1]->GetLogicId(), 7);
    EXPECT_TRUE(by_slave[2]->GetMcuUidValue().isEmpty());
    EXPECT_EQ(by_slave[2]->GetLogicId(), 0);
    EXPECT_TRUE(by_slave[3]->GetMcuUidValue().isEmpty());
}

// A link event while the detected devices are being identified waits for the end of that run:
// the load is not cleared under itself, and the event is handled afterwards, adding nothing.
TEST_F(MatchingEndToEnd, AnEventDuringALoadIsHandledAfterIt)
{
    CSimUnitsRig::UNIT* unit = StartUnit(0, {{0, 1}, {0, 2}});
    ASSERT_NE(unit, nullptr);
    // The first identification request of a device raises an event as a link would.
    std::atomic<bool> raised{false};
    unit->devices.at({0, 1})->SetHandler(
        0xB01A,
        [this, &raised](uint16_t, const std::vector<uint8_t>&)
        {
            if (!raised.exchange(true))
                QMetaObject::invokeMethod(
                    &_Matching,
                    [this]
                    {
                        const auto controls = CommunicationData::GetInstance()->GetKivonEthControls();
                        if (!controls.empty())
                            emit _Matching.MatchingPolicyChanged(
                                CONTROL_DISCOVERY_DONE_EVENT,
                                QList<COMMUNICATION_UID>{controls.front()->GetCommunicationUid()});
                    },
                    Qt::QueuedConnection);
            std::vector<uint8_t> uid(13, 0);
            uid[12] = 0x41;
            return vksim::SimDeviceReply{true, 0xB01A,
                                         [&]
                                         {
                                             std::vector<uint8_t> data{0, 0};
                                             data.insert(data.end(), uid.begin(), uid.end());
                                             return data;
                                         }()};
        });
    int finished = 0;
    QObject::connect(&_Matching, &CMatchingControllerAdv::MatchingPolicyFinished, &_Matching,
                     [&finished] { ++finished; });
    _Matching.ManageActionDiscovery();
    // The unit, then its devices, then the replayed event: three runs, one announcement each.
    ASSERT_TRUE(vktest::ServeUntil([&] { return _Matching.IsIdle() && finished == 3 && AllOnLine(2); }, WAIT_MS))
        << Describe() << " finished " << finished;
    EXPECT_TRUE(raised);
    EXPECT_EQ(Speakers().size(), 2);
    EXPECT_EQ(Controls(), 1);
}

// The panel closed without applying: matching aborts, the unit's new endpoint (no item uses it) is
// removed, the control items are told, and the project keeps its items, unbound.
TEST_F(MatchingEndToEnd, AClosedPanelAbortsAndAddsNothing)
{
    ASSERT_NE(StartUnit(0, {{0, 1}}), nullptr);
    _Matching.ManageActionDiscovery();
    ASSERT_TRUE(vktest::ServeUntil([this] { return _Matching.IsIdle() && AllOnLine(1); }, WAIT_MS)) << Describe();
    const auto before = _Registry.GetSynopticItemUIDs();
    vktest::CMatchingPanelDouble panel(vktest::CMatchingPanelDouble::REJECT);
    _Matching.SetPanelOpener(&panel);
    int aborted = 0;
    QObject::connect(&_Matching, &CMatchingControllerAdv::MatchingPolicyAborted, &_Matching, [&aborted] { ++aborted; });
    _Matching.ManageActionDiscovery();
    ASSERT_TRUE(vktest::ServeUntil([&] { return _Matching.IsIdle() && aborted == 1; }, WAIT_MS));
    EXPECT_EQ(panel.shown, 1);
    EXPECT_EQ(_Registry.GetSynopticItemUIDs(), before);
    EXPECT_TRUE(CommunicationData::GetInstance()->GetKivonEthControls().empty());
    for (const auto& speaker : Speakers())
        EXPECT_EQ(speaker->GetCommunicationUID(), UNDEFINED_COMMUNICATION_UID);
    _Matching.SetPanelOpener(nullptr);
}

namespace
{
class CPortLister : public KivonSerialPortLister
{
public:
    void Set(std::vector<PORT_INFO> ports)
    {
        std::lock_guard<std::mutex> lock(_Mutex);
        _Ports = std::move(ports);
    }
    std::vector<PORT_INFO> ListPorts() override
    {
        std::lock_guard<std::mutex> lock(_Mutex);
        return _Ports;
    }

private:
    std::mutex _Mutex;
    std::vector<PORT_INFO> _Ports;
};
}

// A device on a USB-serial port: the watcher's report reaches matching through the notifier's
// bounded hand-off, the empty project takes the device and binds it; unplugged, the watcher lets
// the port go on its own thread and the item is detached on the event loop's.
TEST_F(MatchingEndToEnd, AUsbDeviceIsTakenBoundAndLetGoWhenUnplugged)
{
    constexpr uint16_t USB_VENDOR = 0x2f5a;
    auto owned_lister = std::make_unique<CPortLister>();
    CPortLister* lister = owned_lister.get();
    KIVON_USB_VENDOR_IDS ids;
    ids.has_primary = true;
    ids.primary = USB_VENDOR;
    KivonUsbSerialDevice watcher(std::move(owned_lister), ids,
                                 [] { CCommandResponseTask::GetInstance()->WakeUpTask(); });
    KivonUsbSerialDevice::TIMING watcher_timing;
    watcher_timing.cycle_period_ms = 5;
    watcher_timing.link.open_delay_ms = 0;
    watcher_timing.link.link_command_timeout_ms = 30;
    watcher_timing.link.status_poll_attempts = 1;
    watcher.SetTiming(watcher_timing);
    KivonLinkDirectory::Install(KivonLinkDirectory::USB_SERIAL_LINK, &watcher);
    _Rig.Registry()->StopCommunicationTask(); // the response sources are taken at the next start
    _Rig.Registry()->StartCommunicationTask();
    _Matching.SetUsbSerialWatcher(&watcher);
    CCommunicationDriverNotifier* notifier = CCommunicationDriverNotifier::GetInstance();
    watcher.Initialize([notifier](std::string* port, std::string* serial, boost::shared_ptr<KivonSerial> link,
                                  DeviceInfoBase::SERIAL_DEVICE_DESCRIPTOR* descriptor)
                       { return notifier->ManageDeviceUsbConnectedCallback(port, serial, link, descriptor); },
                       [notifier](const std::string* port, unsigned long uid)
                       { notifier->ManageDeviceUsbDisconnectedCallback(port, uid); });

    auto device = std::make_shared<vksim::CSimKivonDevice>();
    GiveUniqueId(*device, 0x77);
    vksim::CSimKivonSerialBus bus;
    bus.AddNode(vksim::CSimKivonSerialBus::Identity(0, static_cast<uint16_t>(SPEAKER), 2, 1, "USB-SPEAKER"), 0,
                std::vector<uint8_t>(6, 7), device);
    ASSERT_TRUE(bus.Start());
    KivonSerialPortLister::PORT_INFO port;
    port.location = bus.PortPath();
    port.has_usb_ids = true;
    port.vendor_id = USB_VENDOR;
    port.product_id = 0x1073;
    port.serial_number = "SN-5";
    port.interface_number = 0;
    lister->Set({port});
    watcher.Start();

    ASSERT_TRUE(vktest::ServeUntil(
        [this] { return _Matching.IsIdle() && Speakers().size() == 1 && Speakers()[0]->GetCommunicationUID() != ~0ul; },
        WAIT_MS))
        << Describe();
    const auto speaker = Speakers()[0];
    const unsigned long uid = speaker->GetCommunicationUID();
    EXPECT_TRUE(speaker->IsKivonUsbDevice());
    EXPECT_FALSE(speaker->GetMcuUidValue().isEmpty());

    lister->Set({});
    EXPECT_TRUE(vktest::ServeUntil(
        [&] { return _Matching.IsIdle() && !CommunicationData::GetInstance()->DeviceExist(uid); }, WAIT_MS));
    EXPECT_EQ(speaker->GetCommunicationUID(), ~0ul);
    watcher.Stop();
    _Matching.SetUsbSerialWatcher(nullptr);
    KivonLinkDirectory::Install(KivonLinkDirectory::USB_SERIAL_LINK, nullptr);
}
