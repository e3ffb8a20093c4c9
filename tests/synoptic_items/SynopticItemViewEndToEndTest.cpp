// The loudspeaker cards on a loudspeaker bound to a simulated device of a simulated control unit
// on loopback, through the real registry, the Ethernet link, the 30 ms refresh task and the
// command-response task: clicks and edits travel the device protocol, the meters are fed from
// the device's status stream.
#include "tests/synoptic_items/SpeakerTestModel.h"

#include "main/src/RefreshRealTimeDataTask.h"
#include "main/src/controller/GlobalSettingsController.h"
#include "main/src/controller/GraphicsSceneSynopticItemsController.h"
#include "main/src/controller/MainSceneController.h"
#include "main/src/controller/SynopticItemsController.h"
#include "main/src/view/CustomControl/SkinSettings.h"
#include "sim/models/SimUnitsRig.h"
#include "synoptic_items/controller/CommDeviceItemsDirectory.h"
#include "synoptic_items/view/ButtonsDetailViews.h"
#include "synoptic_items/view/CompactSynopticItemView.h"
#include "synoptic_items/view/InputAttenuationView.h"
#include "synoptic_items/view/MeterSignalDetailSynopticItemView.h"
#include "synoptic_items/view/SynopticItemView.h"
#include "synoptic_items/view/SynopticItemViewRows.h"

#include "tests/support/EventLoopWait.h"

#include <QTest>

#include <cmath>
#include <cstring>

#include <gtest/gtest.h>

using vktest::CTestSpeaker;

namespace
{
using Bytes = std::vector<uint8_t>;
constexpr int WAIT_MS = 15000;
constexpr uint16_t SET_MUTE = 0xA006;
constexpr uint16_t SET_POLARITY = 0xA005;
constexpr uint16_t SET_GAIN = 0xA003;

bool Serve(const std::function<bool()>& condition, int timeout_ms = WAIT_MS)
{
    return vktest::ServeUntil(condition, timeout_ms);
}

// Compliant, way meters -10, -20, -30 dB.
const Bytes STATUS{0x01, 90, 80, 70, 0, 0};

class CNoSolo : public CSoloManagementInterface
{
public:
    bool GetSoloManagementStatus() const override { return false; }
    bool GetSoloManagementRollbackStatus() const override { return false; }
};

class SynopticItemViewEndToEnd : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CGlobalSettingsController::GetInstance()->SetEnvironmentMode(CGlobalSettingsModel::ITEMS_ENVIRONMENT);
        CSkinSettings::Install();
        _Unit = _Rig.AddUnit(0, {{0, 1}});
        ASSERT_NE(_Unit, nullptr);
        _Unit->control->SetKivonControlStatus(ControlInterface::CONTROL_ITEM_ONLINE);
        CRefreshRealTimeDataTask::GetInstance()->SetRealTimeDataProvider(&_Directory);
        ItemServices::RegisterItemsRegistry(&_Directory);
        AudioItemServices::RegisterSoloManagement(&_Solo);
        vksim::CSimUnitsRig::SetDeviceStatus(*_Unit, 0, 1, STATUS);
    }

    void TearDown() override
    {
        _Rig.Registry()->StopCommunicationTask();
        CRefreshRealTimeDataTask::GetInstance()->SetRealTimeDataProvider(nullptr);
        ItemServices::RegisterItemsRegistry(nullptr);
        AudioItemServices::RegisterSoloManagement(nullptr);
        _Directory.Clear();
        _Rig.Registry()->StartCommunicationTask();
        CSkinSettings::Uninstall();
    }

    QSharedPointer<CTestSpeaker> Speaker(int uid, SYNOPTIC_ITEM_DETAIL_VISUALIZATION_STATUS detail)
    {
        auto item = QSharedPointer<CTestSpeaker>::create(uid);
        item->GetVisualizationController().SetVisualizationStatus(ITEM_VISUALIZATION_STATUS_COMPACT, true);
        item->GetVisualizationController().SetDetailVisualizationStatus(detail, true);
        _Rig.Registry()->StopCommunicationTask();
        item->SetKivonDeviceInfo(_Unit->endpoints.at({0, 1}), _Unit->control->GetCommunicationUid());
        _Directory.AddItem(item);
        _Rig.Registry()->StartCommunicationTask();
        EXPECT_TRUE(Serve([&] { return item->IsDeviceOnLine() && item->IsDeviceCommandUsable(SET_DEVICE_COMMAND); }));
        EXPECT_TRUE(Serve([&] { return item->GetCommandContextCount() == 0; }));
        return item;
    }

    std::shared_ptr<vksim::CSimKivonDevice> Device() { return _Unit->devices.at({0, 1}); }

    size_t CountReceived(uint16_t command)
    {
        size_t count = 0;
        for (const auto& received : Device()->Received())
            count += received.first == command ? 1 : 0;
        return count;
    }

    vksim::CSimUnitsRig _Rig{0x23};
    vksim::CSimUnitsRig::UNIT* _Unit = nullptr;
    CCommDeviceItemsDirectory _Directory;
    CNoSolo _Solo;
};
}

TEST_F(SynopticItemViewEndToEnd, ButtonClicksReachTheDeviceAndDeviceChangesOnlyMoveTheButtons)
{
    const auto speaker = Speaker(1, DETAIL_VISUALIZATION_BUTTONS);
    CSynopticItemView view(speaker, nullptr);
    view.Initialize();
    auto* card = qobject_cast<CCompactSynopticItemView*>(view.GetChildView());
    ASSERT_NE(card, nullptr);
    auto* buttons = qobject_cast<CCompactButtonsDetailSynopticItemView*>(card->GetDetailView());
    ASSERT_NE(buttons, nullptr);
    EXPECT_TRUE(buttons->GetSoloButton()->isEnabled()) << "solo is offered on line";
    EXPECT_FALSE(buttons->GetInvertPhaseButton()->isHidden()) << "the model has a polarity block";
    const int main = speaker->GetBlockID(ObjectBlockType::MAIN_MUTE_BLOCK_TYPE_ID);

    buttons->GetMuteButton()->click();
    ASSERT_TRUE(Serve([&] { return Device()->Value(0x06, static_cast<uint16_t>(main)) == Bytes{1}; }));
    ASSERT_TRUE(Serve([&] { return buttons->GetMuteButton()->isChecked(); }));
    EXPECT_EQ(buttons->GetMuteButton()->property("_Item_Mute_Status").toInt(), 1);

    const int polarity = speaker->GetInvertPhaseBlockId();
    buttons->GetInvertPhaseButton()->click();
    ASSERT_TRUE(Serve([&] { return Device()->Value(0x05, static_cast<uint16_t>(polarity)) == Bytes{1}; }));
    ASSERT_TRUE(Serve([&] { return buttons->GetInvertPhaseButton()->isChecked(); }));

    // The device unmutes on its own: the button follows and nothing goes back.
    const size_t mutes = CountReceived(SET_MUTE);
    const size_t polarities = CountReceived(SET_POLARITY);
    speaker->SetGeneralMuteValue(false, main, INTERACTION_TYPE::DEVICE);
    EXPECT_FALSE(buttons->GetMuteButton()->isChecked());
    EXPECT_EQ(buttons->GetMuteButton()->property("_Item_Mute_Status").toInt(), 0);
    // A command sent after it arrives after anything the update could have sent.
    speaker->ManageSetDelay(speaker->GetBlockID(CTestSpeaker::B(5)), 1.0, INTERACTION_TYPE::USER, false);
    ASSERT_TRUE(Serve([&] { return speaker->GetUsDelayValue(speaker->GetBlockID(CTestSpeaker::B(5))) == 1000.0; }));
    EXPECT_EQ(CountReceived(SET_MUTE), mutes);
    EXPECT_EQ(CountReceived(SET_POLARITY), polarities);
}

TEST_F(SynopticItemViewEndToEnd, TheOutputMeterIsFedByTheRefreshTaskFromTheDeviceStatus)
{
    const auto speaker = Speaker(3, DETAIL_VISUALIZATION_OUTPUT_METER);
    CSynopticItemView view(speaker, nullptr);
    view.Initialize();
    auto* card = qobject_cast<CCompactSynopticItemView*>(view.GetChildView());
    ASSERT_NE(card, nullptr);
    auto* strip = qobject_cast<CMeterSignalDetailSynopticItemView*>(card->GetDetailView());
    ASSERT_NE(strip, nullptr);
    // Way meters -10, -20, -30: the loudest way shows.
    ASSERT_TRUE(Serve([&] { return strip->GetMeterController()->GetValue() == -10.0; }));
    EXPECT_EQ(card->property("_Synoptic_Item_Status").toInt(), SYNOPTIC_ITEM_ONLINE);
    vksim::CSimUnitsRig::SetDeviceStatus(*_Unit, 0, 1, Bytes{0x01, 60, 85, 70, 0, 0});
    ASSERT_TRUE(Serve(
        [&]
        {
            return speaker->GetGeneralDataObjectListController().GetValue(
                       METER_SIGNAL_OBJ_TYPE_ID, speaker->GetBlockID(CTestSpeaker::B(17))) == -15.0;
        }));
    ASSERT_TRUE(Serve([&] { return strip->GetMeterController()->GetValue() <= -15.0; }));
}

// The scene builds a loudspeaker's view through the view table's rows, from the project registry.
TEST_F(SynopticItemViewEndToEnd, TheSceneGivesAProjectLoudspeakerItsCard)
{
    class CSource : public CSceneItemsSourceInterface
    {
    public:
        QList<SYNOPTIC_ITEM_UID> GetSynopticItemUIDs() const override
        {
            return CSynopticItemsController::GetInstance()->GetSynopticItemUIDs();
        }
        bool GetCommDeviceIdentity(SYNOPTIC_ITEM_UID uid, int& kind, qint32& product) const override
        {
            const auto item = CSynopticItemsController::GetInstance()
                                  ->GetSynopticItemControllerByType(uid, SYNOPTIC_ITEM_TYPE::COMM_DEVICE_ITEM)
                                  .dynamicCast<CCommDeviceSynopticItemController>();
            if (item.isNull())
                return false;
            kind = item->GetCommDeviceType();
            product = item->GetIdentityController()->GetProduct();
            return true;
        }
        QList<QGraphicsItem*> CreateGroupageViews(GROUPAGE_ITEM_TYPE) override { return {}; }
    } source;
    CSynopticItemsController* registry = CSynopticItemsController::GetInstance();
    const auto speaker = QSharedPointer<CTestSpeaker>::create(registry->GetSynopticItemNextAvailableKey());
    speaker->GetVisualizationController().SetVisualizationStatus(ITEM_VISUALIZATION_STATUS_COMPACT, true);
    ASSERT_TRUE(registry->AddSynopticItem(speaker));
    SynopticItemViewRows::Register();
    CMainSceneController scene_controller;
    CGraphicsSceneSynopticItemsController scene(&scene_controller);
    scene.SetItemsSource(&source);
    scene.CreateSynopticItemView(speaker->GetUID());
    auto* view = dynamic_cast<CSynopticItemView*>(scene.FindSynopticView(speaker->GetUID()));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetController(), speaker);
    EXPECT_NE(qobject_cast<CCompactSynopticItemView*>(view->GetChildView()), nullptr);
    scene.ClearAllSynopticItems();
    SynopticItemViewRows::Withdraw();
    registry->DeleteSynopticItem(speaker->GetUID());
}

// A gain the device confirms moves the fader and goes nowhere; a drag sends one command, the
// last value, after the fader rests.
TEST_F(SynopticItemViewEndToEnd, TheAttenuationFaderNeverEchoesADeviceGain)
{
    const auto speaker = Speaker(4, DETAIL_VISUALIZATION_NAME);
    auto controller = QSharedPointer<CInputAttenuationController>::create(speaker);
    controller->Initialize();
    CInputAttenuationView view(controller, nullptr);
    view.Initialize();
    const auto slider = controller->GetSliderController();
    const int block = controller->GetInputAttenuationBlockID();
    const auto device_gain = [&]
    {
        const Bytes bytes = Device()->Value(0x03, static_cast<uint16_t>(block));
        float value = -1.0f;
        if (bytes.size() == 4)
            std::memcpy(&value, bytes.data(), 4);
        return value;
    };
    const auto settle = [&]
    {
        // A command sent now arrives after anything sent before it.
        const int delay = speaker->GetBlockID(CTestSpeaker::B(5));
        const double next = speaker->GetUsDelayValue(delay) + 1000.0;
        speaker->ManageSetDelay(delay, next / 1000.0, INTERACTION_TYPE::USER, false);
        return Serve([&] { return speaker->GetUsDelayValue(delay) == next; });
    };

    // Gains whose dB value does not come back to the same ratio.
    for (const double ratio : {0.123456789, 0.7071, 1.9})
    {
        const size_t sent = CountReceived(SET_GAIN);
        speaker->ManageSetGain(block, ratio, INTERACTION_TYPE::USER, false);
        ASSERT_TRUE(Serve([&] { return std::abs(slider->GetValue() - 20.0 * std::log10(ratio)) < 1e-9; }));
        ASSERT_TRUE(settle());
        EXPECT_EQ(CountReceived(SET_GAIN), sent + 1) << "only the edit itself went out";
        EXPECT_EQ(speaker->GetLinearGainValue(block), ratio);
    }

    // A drag: three moves, one command with the last value.
    const size_t sent = CountReceived(SET_GAIN);
    for (const double db : {-3.0, -4.0, -5.0})
        slider->ManageSliderViewValueChanged(db);
    ASSERT_TRUE(Serve([&] { return CountReceived(SET_GAIN) == sent + 1; }));
    ASSERT_TRUE(Serve([&] { return std::abs(device_gain() - std::pow(10.0, -5.0 / 20.0)) < 1e-6; }));
    ASSERT_TRUE(settle());
    EXPECT_EQ(CountReceived(SET_GAIN), sent + 1);

    // The minimum sends its ratio; the device is given silence.
    slider->ManageSliderViewValueChanged(speaker->GetMinLocalGainDb());
    ASSERT_TRUE(Serve([&] { return CountReceived(SET_GAIN) == sent + 2; }));
    ASSERT_TRUE(Serve([&] { return device_gain() == 0.0f; }));
    const double minimum = std::pow(10.0, speaker->GetMinLocalGainDb() / 20.0);
    EXPECT_TRUE(Serve([&] { return std::abs(speaker->GetLinearGainValue(block) - minimum) < 1e-12; }))
        << "the item keeps the minimum's ratio";
}
