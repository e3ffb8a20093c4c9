// A CONTROL 57C item on a simulated unit behind the fake USB bus: the registry's USB endpoint made
// when the unit connects, the USB control link, the refresh and command-response tasks and the
// shell's shared timers. Matching's part is played by the test.
#include "main/src/controller/ControlItemBuilders.h"
#include "main/src/controller/ProductItemCreators.h"
#include "main/src/controller/SystemTimer.h"
#include "sim/FakeUsbBus.h"
#include "sim/SimControlUnitProfiles.h"
#include "sim/SimKivonSerialBus.h"
#include "sim/SimUsbControlUnit.h"
#include "sim/models/TestLoudspeakerSynopticItemController.h"
#include "synoptic_items/controller/CommDeviceItemsDirectory.h"
#include "synoptic_items/controller/ControlUnitModels.h"

#include "communication_data/CommunicationData.h"
#include "communication_data/CommunicationLinks.h"
#include "communication_data/KivonLinkDirectory.h"
#include "kivon/KivonEthControl.h"
#include "kivon/KivonUsbControl.h"
#include "kivon/KivonUsbIds.h"
#include "main/src/RefreshRealTimeDataTask.h"
#include "synoptic_items/controller/SynopticItemIdentityController.h"

#include "tests/support/EventLoopWait.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <mutex>

namespace
{
constexpr int WAIT_MS = 10000;
constexpr uint16_t USB_VENDOR = 0x2f5a;
constexpr unsigned long CONTROL_UID = 41;
using MODEL = CControlCommDeviceSynopticItemModel;

bool Serve(const std::function<bool()>& condition)
{
    return vktest::ServeUntil(condition, WAIT_MS);
}

std::shared_ptr<vksim::CSimKivonDevice> Device(const std::string& name)
{
    auto device = std::make_shared<vksim::CSimKivonDevice>();
    const std::vector<uint8_t> identity = vksim::CSimKivonSerialBus::Identity(0, 0x22, 1, 1, name);
    device->SetHandler(0x0006,
                       [identity](uint16_t, const std::vector<uint8_t>&)
                       {
                           vksim::SimDeviceReply reply;
                           reply.rsp_id = 0x0006;
                           reply.data = identity;
                           return reply;
                       });
    return device;
}

class CMatchingSignals : public QObject
{
    Q_OBJECT

signals:
    void MatchingPolicyFinished(COMMUNICATION_UID uid);
};

class ControlUsbEndToEnd : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Installed beside the USB link; its state callbacks are not needed here.
        KivonEthControl::GetInstance()->Initialize([](unsigned long) {}, [](unsigned long) {});
    }

    void SetUp() override
    {
        qRegisterMetaType<unsigned long>("COMMUNICATION_UID");
        _Registry->Initialize();
        CommunicationLinks::InstallLinkSingletons();
        ControlItemBuilders::Register(&_Timers);
        CRefreshRealTimeDataTask::GetInstance()->SetRealTimeDataProvider(&_Directory);
        ItemServices::RegisterItemsRegistry(&_Directory);
        _Registry->StartCommunicationTaskAtStartUp();
    }

    void TearDown() override
    {
        _Registry->StopCommunicationTaskAtShutDown();
        _Usb.Stop();
        CRefreshRealTimeDataTask::GetInstance()->SetRealTimeDataProvider(nullptr);
        ItemServices::RegisterItemsRegistry(nullptr);
        _Directory.Clear();
        _Registry->Reset();
        KivonLinkDirectory::Clear();
        ControlItemBuilders::Withdraw();
    }

    CommunicationData* const _Registry = CommunicationData::GetInstance();
    CSystemTimer _Timers{30, 60, 20};
    CCommDeviceItemsDirectory _Directory;
    CMatchingSignals _Matching;
    KivonUsbControl _Usb;
};

TEST_F(ControlUsbEndToEnd, AUsbControl57CGoesOnLineAndItsOwnSwitchIsConfirmed)
{
    auto bus = vktest::FakeUsbBus::Create();
    auto usb_device = bus->AddDevice(USB_VENDOR, KIVON_USB_CONTROL_PRODUCT_ID_MODEL_3, false);
    vksim::CSimUsbControlUnit sim(usb_device);
    sim.Unit().SetRegisteringStatus(0xAAAA);
    sim.Unit().AddDevice(0, 1, Device("USB 0.1"));
    const auto own = vksim::SimApplyProfile(sim.Unit(), vksim::SimProfileControl57C());
    ASSERT_NE(own, nullptr);

    _Usb.SetUsbBackend(bus->CreateBackend());
    KIVON_USB_VENDOR_IDS ids;
    ids.has_primary = true;
    ids.primary = USB_VENDOR;
    _Usb.SetVendorIds(ids);
    KivonUsbControl::TIMING timing;
    timing.connect_check_ms = 2;
    timing.registration_poll_ms = 2;
    timing.registration_limit_ms = 150;
    timing.queue_wait_ms = 5;
    timing.usb.init_retry_ms = 5;
    timing.usb.open_retry_ms = 2;
    timing.usb.handle_events_timeout_ms = 20;
    timing.usb.end_events_step_ms = 5;
    timing.usb.end_events_limit_ms = 500;
    timing.discovery_bridge_timeout_ms = 50;
    _Usb.SetTiming(timing);
    KivonLinkDirectory::Install(KivonLinkDirectory::USB_CONTROL_LINK, &_Usb);
    _Registry->StopCommunicationTask();
    _Registry->StartCommunicationTask();
    std::mutex mutex;
    bool connected = false;
    KIVON_CONTROL_MODEL model = KIVON_CONTROL_MODELS_NUMBER;
    _Usb.Initialize([](unsigned long) {}, [](unsigned long) {},
                    [&](unsigned long, KivonUsbControl::CONTROL_EVENT event, KIVON_CONTROL_MODEL event_model,
                        ControlInterface::DEVICE_CONFIGURATION)
                    {
                        std::lock_guard<std::mutex> lock(mutex);
                        if (event == KivonUsbControl::CONTROL_CONNECTED_EVENT)
                        {
                            connected = true;
                            model = event_model;
                        }
                    });
    _Usb.Start();
    usb_device->Plug();
    ASSERT_TRUE(Serve(
        [&]
        {
            std::lock_guard<std::mutex> lock(mutex);
            return connected;
        }));
    DeviceInfoKivonUsbControl::DESCRIPTOR descriptor;
    _Registry->StopCommunicationTask();
    const auto endpoint = _Registry->AddKivonUsbControl57C(model, &descriptor);
    ASSERT_TRUE(endpoint);

    const auto item = ProductItemCreators::BuilderOf(CONTROL_57_C)(100, CONTROL_57_C)
                          .dynamicCast<CControlCommDeviceSynopticItemController>();
    ASSERT_FALSE(item.isNull());
    item->GetCommDeviceIdentityController()->SetControlUID(CONTROL_UID);
    QObject::connect(&_Matching, SIGNAL(MatchingPolicyFinished(COMMUNICATION_UID)), item.data(),
                     SLOT(ManageMatchingPolicyFinished(COMMUNICATION_UID)), Qt::QueuedConnection);
    item->SetKivonControlDeviceInfo(endpoint, false);
    _Directory.AddItem(item);
    _Registry->StartCommunicationTask();
    QList<CDiagRecordModel> records;
    // The status and the diagnostic come from separate events.
    ASSERT_TRUE(Serve(
        [&]
        {
            records.clear();
            item->GetDiagnosticsController().GetDiagnosticsList(
                records, CDiagRecordModel::DIAG_CONTEXT::DIAG_CNTX_USB_CONNECTION_STATUS);
            return item->IsDeviceKivonControlOffLine() && !records.isEmpty();
        }));
    EXPECT_EQ(item->GetConnectionType(), 1);
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(records.front().GetDiagSubject(), "connected");

    item->ManageConnectionCommand(true);
    ASSERT_TRUE(Serve([&] { return item->GetSynopticItemDiscoveryStatus() == MODEL::DISCOVERY_IN_PROGRESS; }));
    // Matching: the found devices registered and their items bound, then its end.
    const auto discovered = [&]
    {
        QList<CDiagRecordModel> commands;
        item->GetDiagnosticsController().GetDiagnosticsList(commands,
                                                            CDiagRecordModel::DIAG_CONTEXT::DIAG_CNTX_COMMAND);
        for (const CDiagRecordModel& record : commands)
            if (record.GetDiagSubject() == "set discovery - no items found")
                return static_cast<int>(record.GetType());
        return 0;
    };
    ASSERT_TRUE(Serve([&] { return discovered() != 0; }));
    ASSERT_EQ(discovered(), CDiagRecordModel::DIAG_TYPE_INFO);
    std::list<DeviceInfoBase::SERIAL_DEVICE_DESCRIPTOR> found;
    ASSERT_TRUE(endpoint->GetDeviceDescriptorList(&found));
    std::vector<SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD> table;
    _Registry->StopCommunicationTask();
    _Registry->AddKivonSerialDeviceDiscoveredList(endpoint, &found, &table);
    endpoint->SetDeviceLookupTable(&table);
    for (const SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD& field : table)
    {
        if (field.address.subnet_id >= 2)
            continue; // the unit's own device
        auto speaker = QSharedPointer<CTestLoudspeakerSynopticItemController>::create(
            QSharedPointer<CAudioCommDeviceSynopticItemModel>::create());
        speaker->Initialize(200, ZYO_L3952, SYNOPTIC_ITEM_CATEGORY_DEVICE);
        speaker->SetKivonDeviceInfo(field.device, CONTROL_UID);
        _Directory.AddItem(speaker);
    }
    _Registry->StartCommunicationTask();
    emit _Matching.MatchingPolicyFinished(item->GetCommunicationUID());
    ASSERT_TRUE(Serve([&] { return item->IsDeviceKivonControlOnLine(); }));
    EXPECT_EQ(item->GetChannelItemUids(0), (QList<int>{200}));

    // The ground switch goes to the unit's own device and is stored once confirmed.
    ASSERT_TRUE(Serve([&] { return item->IsDeviceCommandUsable(SET_DEVICE_COMMAND); }));
    item->ManageSetPreset(0, 1, INTERACTION_TYPE::USER, false, static_cast<ObjectBlockType::OBJ_BLOCK_TYPE_ID>(164));
    ASSERT_TRUE(Serve([&] { return item->GetPresetValue(0) == 1; }));
    EXPECT_EQ(item->GetCommandContextCount(), 0);
    EXPECT_FALSE(own->Value(0x02, 0).empty()) << "the unit's own device took the switch";
}
}

#include "ControlUsbEndToEndTest.moc"
