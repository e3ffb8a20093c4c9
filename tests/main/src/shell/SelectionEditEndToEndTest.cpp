// The inspector as the user reaches it: the tools toolbar's inspector button opens the toolbar
// (its view comes from the registered factory), the toolbar's controller follows the selection of
// loudspeakers of the real project registry, and its edits travel the device protocol to
// simulated devices of a simulated control unit on loopback.
#include "tests/main/src/shell/SelectionEditSpeaker.h"
#include "tests/main/src/shell/ShellFixture.h"

#include "common/res/src/WidgetBases.h"
#include "main/src/RefreshRealTimeDataTask.h"
#include "main/src/controller/GlobalSettingsController.h"
#include "main/src/controller/MainSceneController.h"
#include "main/src/controller/ManageStartApplication.h"
#include "main/src/controller/ProjectOperationStatus.h"
#include "main/src/controller/SelectionEditController.h"
#include "main/src/controller/SelectionEditToolbarViews.h"
#include "main/src/controller/SynopticItemsController.h"
#include "main/src/view/CustomControl/ToolbarButtons.h"
#include "sim/models/SimUnitsRig.h"
#include "tests/support/EventLoopWait.h"

#include <QGridLayout>
#include <QPointer>
#include <QSignalSpy>

#include <cstring>

using namespace InspectorConfiguration;
using inspectortest::CInspectorAmplifier;
using inspectortest::CInspectorSpeaker;
using shelltest::CTestItemView;

namespace
{
using Bytes = std::vector<uint8_t>;
constexpr int WAIT_MS = 15000;

Bytes FloatBytes(float value)
{
    Bytes bytes(4);
    std::memcpy(bytes.data(), &value, 4);
    return bytes;
}

// A toolbar as the inspector views are to the tools toolbar: a sliding panel with an object name,
// holding the controller it was given.
class CToolbarDouble : public CToolbarBaseView
{
public:
    CToolbarDouble(QWidget* parent, const QString& name, QSharedPointer<CInspectorController> controller)
        : CToolbarBaseView(parent), _Controller(std::move(controller))
    {
        setObjectName(name);
        resize(60, 200);
    }
    QSharedPointer<CInspectorController> _Controller;

protected:
    QLayout* GetToolbarLayout() override { return &_Layout; }

private:
    QGridLayout _Layout;
};

class CViewsDouble : public CInspectorToolbarViewFactoryInterface
{
public:
    CToolbarBaseView* CreateInspectorToolbarView(QWidget* parent, int reference_x,
                                                 QSharedPointer<CInspectorController> controller) override
    {
        _Reference_X = reference_x;
        _Last = new CToolbarDouble(parent, QStringLiteral("CInspectorToolbarView"), controller);
        return _Last;
    }
    CToolbarBaseView* CreateInspectorAmplifierToolbarView(QWidget* parent, int reference_x) override
    {
        _Reference_X = reference_x;
        _Last = new CToolbarDouble(parent, QStringLiteral("CInspectorAmplifierToolbarView"), {});
        return _Last;
    }
    QPointer<CToolbarDouble> _Last;
    int _Reference_X = 0;
};

class InspectorEndToEnd : public shelltest::ShellFixture
{
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        ASSERT_EQ(InitializeShell(), CManageStartApplication::INITIALIZE_OK);
        ASSERT_EQ(_Registry.Initialize(), 1);
        _Status.Install();
        _Unit = _Rig.AddUnit(0, {{0, 1}, {0, 2}, {0, 3}});
        ASSERT_NE(_Unit, nullptr);
        _Unit->control->SetKivonControlStatus(ControlInterface::CONTROL_ITEM_ONLINE);
        for (uint8_t slave : {1, 2, 3})
            vksim::CSimUnitsRig::SetDeviceStatus(*_Unit, 0, slave, {0x01, 90, 80, 70, 0, 0});
        InspectorToolbarViews::Register(&_Views);
        _Scene = Controller()->GetMainSceneController();
        CGlobalSettingsController::GetInstance()->SetEnvironmentMode(CGlobalSettingsModel::ITEMS_ENVIRONMENT);
        CSceneItemViewFactory::GetInstance()->Register(
            1, CSceneItemViewFactory::ANY_PRODUCT,
            [](SYNOPTIC_ITEM_UID uid)
            { return new CTestItemView(ITEM_TYPE::SYNOPTIC, uid, GROUPAGE_UNDEF, QRectF(100 * uid, 100, 50, 50)); });
        _Scene->GetSceneItemsController()->SetItemsSource(&_Source);
        Window()->resize(1200, 800);
        Window()->show();
    }
    void TearDown() override
    {
        Controller()->GetToolsToolbarController()->CloseToolbarInspector(false);
        QCoreApplication::processEvents();
        InspectorToolbarViews::Register(nullptr);
        _Scene->GetSceneItemsController()->SetItemsSource(nullptr);
        _Scene->GetSceneItemsController()->ClearAllSynopticItems();
        CSceneItemViewFactory::GetInstance()->Unregister(1, CSceneItemViewFactory::ANY_PRODUCT);
        _Rig.Registry()->StopCommunicationTask();
        _Registry.Clear();
        _Status.Uninstall();
        _Registry.Terminate();
        _Rig.Registry()->StartCommunicationTask();
        ShellFixture::TearDown();
    }

    QSharedPointer<CInspectorSpeaker> Speaker(int uid, uint8_t slave)
    {
        auto item = QSharedPointer<CInspectorSpeaker>::create(uid, ZYO_L3952);
        _Rig.Registry()->StopCommunicationTask();
        item->SetKivonDeviceInfo(_Unit->endpoints.at({0, slave}), _Unit->control->GetCommunicationUid());
        EXPECT_TRUE(_Registry.AddSynopticItem(item));
        _Rig.Registry()->StartCommunicationTask();
        EXPECT_TRUE(vktest::ServeUntil(
            [&] { return item->IsDeviceOnLine() && item->IsDeviceCommandUsable(SET_DEVICE_COMMAND); }, WAIT_MS));
        EXPECT_TRUE(vktest::ServeUntil([&] { return item->GetCommandContextCount() == 0; }, WAIT_MS));
        return item;
    }
    std::shared_ptr<vksim::CSimKivonDevice> Device(uint8_t slave) { return _Unit->devices.at({0, slave}); }

    void Select(const QList<int>& uids) { inspectortest::Select(_Scene, uids); }
    CInspectorToolbarButton* Button() const { return Window()->findChild<CInspectorToolbarButton*>(); }
    CInspectorController* Inspector() const
    {
        return _Views._Last != nullptr ? _Views._Last->_Controller.data() : nullptr;
    }

    vksim::CSimUnitsRig _Rig{0x22};
    vksim::CSimUnitsRig::UNIT* _Unit = nullptr;
    CSynopticItemsController _Registry;
    CProjectOperationStatus _Status{&_Registry};
    inspectortest::CRegistrySource _Source{&_Registry};
    CViewsDouble _Views;
    CMainSceneController* _Scene = nullptr;
};
}

TEST_F(InspectorEndToEnd, EditsFromTheToolbarReachEveryInspectedDeviceAndComeBackAsItsValues)
{
    const QList<QSharedPointer<CInspectorSpeaker>> speakers{Speaker(1, 1), Speaker(2, 2), Speaker(3, 3)};
    Select({1, 2, 3});
    CToolsToolbarController* tools = Controller()->GetToolsToolbarController();
    Button()->UpdateStatus();
    ASSERT_TRUE(Button()->isEnabled());
    Button()->click();
    ASSERT_TRUE(tools->GetToolbarInspectorViewStatus());
    ASSERT_NE(Inspector(), nullptr);
    EXPECT_TRUE(CGlobalSettingsController::GetInstance()->GetInspectorToolbarActiveStatus());
    // To the left of its button, 20 px away.
    EXPECT_EQ(_Views._Reference_X, Button()->mapTo(Window(), QPoint(0, 0)).x() - 20);
    EXPECT_EQ(_Views._Last->GetEndRect().right(), _Views._Reference_X - 1);
    ASSERT_EQ(Inspector()->GetManagedInspectorObjectsCount(), 3);
    EXPECT_EQ(Inspector()->GetSpecificInspectorObjectStatusValue(MAIN_MUTE_INSPECTOR_OBJECT), 0);

    // Main mute: an operation over many items (4); the value reaches every device.
    QList<INTERACTION_TYPE> interactions;
    for (const auto& speaker : speakers)
        QObject::connect(speaker.data(), &CAudioCommDeviceSynopticItemController::ManageSetMuteChanged,
                         [&](OBJECT_BLOCK_ID, bool, SYNOPTIC_ITEM_UID, INTERACTION_TYPE interaction)
                         { interactions.append(interaction); });
    QSignalSpy rebuilt(Inspector(), &CInspectorController::DataBaseChanged);
    Inspector()->ManageSpecificSetOperation(1, MAIN_MUTE_INSPECTOR_OBJECT);
    EXPECT_EQ(interactions, (QList<INTERACTION_TYPE>{INTERACTION_TYPE::MULTIPLE, INTERACTION_TYPE::MULTIPLE,
                                                     INTERACTION_TYPE::MULTIPLE}));
    for (uint8_t slave : {1, 2, 3})
    {
        const auto& speaker = speakers.at(slave - 1);
        EXPECT_TRUE(vktest::ServeUntil(
            [&] { return Device(slave)->Value(0x06, static_cast<uint16_t>(speaker->Block(2))) == Bytes{1}; }, WAIT_MS))
            << int(slave);
    }
    // The confirmations come back as the devices' values and rebuild the aggregate.
    EXPECT_TRUE(vktest::ServeUntil(
        [&] { return Inspector()->GetSpecificInspectorObjectStatusValue(MAIN_MUTE_INSPECTOR_OBJECT) == 1; }, WAIT_MS));
    EXPECT_GE(rebuilt.count(), 1);

    // Input attenuation in dB reaches the devices as a voltage ratio.
    Inspector()->ManageSpecificSetOperation(-6.0, INPUT_ATTENUATION_INSPECTOR_OBJECT);
    const Bytes ratio = FloatBytes(static_cast<float>(std::pow(10.0, -6.0 / 20.0)));
    for (uint8_t slave : {1, 2, 3})
    {
        const auto& speaker = speakers.at(slave - 1);
        EXPECT_TRUE(vktest::ServeUntil(
            [&] { return Device(slave)->Value(0x03, static_cast<uint16_t>(speaker->Block(4))) == ratio; }, WAIT_MS))
            << int(slave);
    }
    EXPECT_TRUE(vktest::ServeUntil(
        [&] {
            return std::abs(Inspector()->GetSpecificInspectorObjectRealValue(INPUT_ATTENUATION_INSPECTOR_OBJECT) +
                            6.0) < 1e-3;
        },
        WAIT_MS));

    // Storing the user preset sends one command to each device.
    std::vector<size_t> before;
    for (uint8_t slave : {1, 2, 3})
        before.push_back(Device(slave)->Received().size());
    Inspector()->ManageSpecificSetOperation(STORE_USER_PRESET_INSPECTOR_OBJECT);
    for (uint8_t slave : {1, 2, 3})
        EXPECT_TRUE(
            vktest::ServeUntil([&] { return Device(slave)->Received().size() > before.at(slave - 1); }, WAIT_MS))
            << int(slave);

    // The button closes it; the manager stops following the selection.
    Button()->click();
    ASSERT_TRUE(vktest::ServeUntil([&] { return !tools->GetToolbarInspectorViewStatus(); }, WAIT_MS));
    EXPECT_FALSE(CGlobalSettingsController::GetInstance()->GetInspectorToolbarActiveStatus());
    QList<int> uids;
    CInspectorManagerController::INSPECTOR_OBJECT_MAP objects;
    EXPECT_FALSE(Controller()->GetInspectorManagerController()->GetDatabase(uids, objects));
}

TEST_F(InspectorEndToEnd, TheToolbarSwapsVariantsWithTheSelectionAndClosesWithTheLastItem)
{
    Speaker(1, 1);
    EXPECT_TRUE(_Registry.AddSynopticItem(QSharedPointer<CInspectorAmplifier>::create(2)));
    EXPECT_TRUE(_Registry.AddSynopticItem(QSharedPointer<CInspectorAmplifier>::create(3)));
    QObject::connect(&_Registry, &CSynopticItemsController::DeleteSynopticItemsChanged,
                     Controller()->GetToolsToolbarController(),
                     &CToolsToolbarController::ManageDeleteSynopticItemsChanged);
    CToolsToolbarController* tools = Controller()->GetToolsToolbarController();
    Select({1});
    Button()->UpdateStatus();
    Button()->click();
    ASSERT_NE(tools->GetCurrentToolbarInspector(), nullptr);
    EXPECT_EQ(tools->GetCurrentToolbarInspector()->objectName(), "CInspectorToolbarView");

    struct CASE
    {
        QList<int> selection;
        const char* variant;
    };
    const CASE cases[] = {
        {{2, 3}, "CInspectorAmplifierToolbarView"},
        {{2}, "CInspectorAmplifierToolbarView"},
        {{1, 2}, "CInspectorToolbarView"},
        {{1}, "CInspectorToolbarView"},
    };
    for (const CASE& c : cases)
    {
        Select(c.selection);
        QCoreApplication::processEvents();
        ASSERT_NE(tools->GetCurrentToolbarInspector(), nullptr);
        EXPECT_EQ(tools->GetCurrentToolbarInspector()->objectName(), c.variant) << c.selection.size();
        EXPECT_TRUE(CGlobalSettingsController::GetInstance()->GetInspectorToolbarActiveStatus());
    }

    // Removing some items leaves it open; removing the last closes it at once.
    _Registry.DeleteSynopticItems({2, 3});
    EXPECT_TRUE(tools->GetToolbarInspectorViewStatus());
    _Registry.DeleteSynopticItems({1});
    ASSERT_TRUE(vktest::ServeUntil([&] { return !tools->GetToolbarInspectorViewStatus(); }, WAIT_MS));
}
