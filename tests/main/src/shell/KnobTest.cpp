// The main knob and its toolbars in the real main window: presses and rotation, the environment
// mode, what blocks a press, the diagnostic picture, the toolbar's slide and its remove buttons.
#include "tests/main/src/shell/ShellFixture.h"

#include "main/src/controller/GlobalSettingsController.h"
#include "main/src/controller/KnobToolbarController.h"
#include "main/src/controller/MainKnobController.h"
#include "main/src/controller/ManageStartApplication.h"
#include "main/src/view/CustomControl/BaseControls.h"
#include "main/src/view/CustomControl/ToolbarButtons.h"
#include "main/src/view/KnobToolbarViews.h"
#include "tests/support/AssertExpectation.h"

#include <QDeadlineTimer>
#include <QPainter>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

using namespace shelltest;

namespace
{
class CRegistryDouble : public CProjectRegistryInterface
{
public:
    QList<int> GetSynopticItemUIDs() const override { return _Items; }
    bool IsDevicesConnect(const QList<int>& uids) const override
    {
        for (int uid : uids)
            if (_Connected.contains(uid))
                return true;
        return false;
    }
    bool IsDeviceControlCommandInProgress(const QList<int>& uids) const override
    {
        for (int uid : uids)
            if (_Commands.contains(uid))
                return true;
        return false;
    }
    void DeleteSynopticItems(const QList<int>&) override {}
    void Clear() override {}
    void ReloadLastSession() override {}
    void CheckProjectChanged() override {}
    void BindDanteControl() override {}
    QList<int> _Items;
    QSet<int> _Connected;
    QSet<int> _Commands;
};

class COperationDouble : public CControlOperationStatus::IProvider
{
public:
    bool IsKivonControlOperationInProgress() const override { return _Running; }
    int GetSynopticItemsNumber() const override { return 0; }
    int GetSynopticItemsNumberByItemProduct(quint32) const override { return 0; }
    bool HasSynopticItemOfType(int) const override { return false; }
    bool HasLoudspeakerWithBlockType(int) const override { return false; }
    bool _Running = false;
};

class KnobTest : public ShellFixture
{
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        qRegisterMetaType<CKnobToolbarController::KNOB_TOOLBAR_TYPE>();
        ASSERT_EQ(InitializeShell(), CManageStartApplication::INITIALIZE_OK);
        Window()->resize(1200, 800);
        Window()->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
        _Knob = Controller()->GetMainKnobController();
        _Toolbar = Controller()->GetKnobToolbarController();
        _Settings = CGlobalSettingsController::GetInstance();
        _Settings->SetEnvironmentMode(CGlobalSettingsModel::ITEMS_ENVIRONMENT);
    }
    void TearDown() override
    {
        ShellServices::RegisterProjectRegistry(nullptr);
        CControlOperationStatus::GetInstance()->SetProvider(nullptr);
        ShellFixture::TearDown();
    }
    // A point on the ring button with that index.
    QPoint RingPoint(int index) const
    {
        const QRect rect = _Knob->GetRect();
        const QPoint centre = rect.center();
        const int radius = (_Knob->GetKnobRadius() + _Knob->GetCentralHoleRadius()) / 2;
        // Two buttons: index 0 at the top, 1 at the bottom.
        return index == 0 ? QPoint(centre.x(), centre.y() - radius) : QPoint(centre.x(), centre.y() + radius);
    }
    void Press(const QPoint& point) { QTest::mousePress(Controller()->GetMainKnobView(), Qt::LeftButton, {}, point); }

    CMainKnobController* _Knob = nullptr;
    CKnobToolbarController* _Toolbar = nullptr;
    CGlobalSettingsController* _Settings = nullptr;
};
}

TEST_F(KnobTest, PressesAndRotationSetTheModeAndOpenTheToolbar)
{
    ASSERT_EQ(_Knob->GetButtonIndex(RingPoint(0)), 0);
    ASSERT_EQ(_Knob->GetButtonIndex(RingPoint(1)), 1);
    QSignalSpy actions(_Knob, &CMainKnobController::KnobAction);

    // The main button toggles the item toolbar.
    Press(RingPoint(0));
    ASSERT_NE(qobject_cast<CKnobToolbarItemView*>(_Toolbar->GetCurrentToolbar()), nullptr);
    EXPECT_TRUE(_Knob->GetToolbarViewStatus());
    QPointer<CToolbarBaseView> item_toolbar = _Toolbar->GetCurrentToolbar();
    Press(RingPoint(0));
    EXPECT_FALSE(_Knob->GetToolbarViewStatus());
    EXPECT_TRUE(_Toolbar->IsClosureRunning());
    // Ignored while the toolbar slides out.
    Press(RingPoint(1));
    EXPECT_EQ(actions.count(), 2);
    ASSERT_TRUE(WaitFor([&item_toolbar] { return item_toolbar.isNull(); }));

    // The group button: its action, the toolbar closed, the ring turned; at the end the groups
    // view and its toolbar.
    Press(RingPoint(0));
    Press(RingPoint(1));
    EXPECT_EQ(actions.count(), 4);
    EXPECT_EQ(actions.last().first().value<CKnobToolbarController::KNOB_TOOLBAR_TYPE>(),
              CKnobToolbarController::GROUP_TOOLBAR);
    EXPECT_TRUE(_Knob->IsRotationRunning());
    // Ignored while rotating.
    Press(RingPoint(0));
    EXPECT_EQ(actions.count(), 4);
    ASSERT_TRUE(WaitFor([this] { return !_Knob->IsRotationRunning(); }));
    EXPECT_EQ(_Settings->GetEnvironmentMode(), CGlobalSettingsModel::GROUPS_ENVIRONMENT);
    EXPECT_NE(qobject_cast<CKnobToolbarGroupView*>(_Toolbar->GetCurrentToolbar()), nullptr);
    EXPECT_EQ(_Knob->GetMainButton()->GetButtonID(), CKnobToolbarController::GROUP_TOOLBAR);

    // Show mode closes the toolbar.
    _Settings->SetShowModeStatus(true);
    EXPECT_FALSE(_Knob->GetToolbarViewStatus());
    _Settings->SetShowModeStatus(false);

    // A control-unit operation blocks every press.
    COperationDouble operation;
    operation._Running = true;
    CControlOperationStatus::GetInstance()->SetProvider(&operation);
    const int before = actions.count();
    Press(RingPoint(1));
    EXPECT_EQ(actions.count(), before);
    EXPECT_FALSE(_Knob->IsRotationRunning());
}

TEST_F(KnobTest, CentralButtonShowsTheWorstDiagnosticAndAsksForTheLogPanel)
{
    struct ICON_CASE
    {
        CDiagRecordModel::DIAG_TYPE type;
        int context;
        QString type_file;
        QString context_file;
    };
    const ICON_CASE cases[] = {
        {CDiagRecordModel::DIAG_TYPE_ERROR, 5, ":/icons/diag_error_type.png", ":/icons/diag_usb_context.png"},
        {CDiagRecordModel::DIAG_TYPE_WARNING, 1, ":/icons/diag_warning_type.png", ":/icons/diag_generic_context.png"},
        {CDiagRecordModel::DIAG_TYPE_WARNING, 10, ":/icons/diag_warning_type.png",
         ":/icons/firmware_not_sync_context.png"},
        {CDiagRecordModel::DIAG_TYPE_ERROR, 7, ":/icons/diag_error_type.png", ":/icons/diag_dante_context.png"},
        {CDiagRecordModel::DIAG_TYPE_INFO, 4, "", ""},
        {CDiagRecordModel::DIAG_TYPE_NONE, 4, "", ""},
    };
    for (const ICON_CASE& c : cases)
    {
        const auto context = static_cast<CDiagRecordModel::DIAG_CONTEXT>(c.context);
        _Knob->ManageDiagnosticsStatusChanged(c.type, context);
        const QSharedPointer<CMainKnobButtonInfo> central = _Knob->GetCentralButtonsStruct().value(0);
        ASSERT_FALSE(central.isNull());
        EXPECT_TRUE(central->GetVisible());
        if (c.type_file.isEmpty())
        {
            EXPECT_TRUE(central->GetImage().isNull()) << c.context;
            continue;
        }
        QImage expected = QPixmap(c.type_file).toImage();
        ASSERT_FALSE(expected.isNull()) << c.type_file.toStdString();
        {
            QPainter painter(&expected);
            painter.drawPixmap(0, 0, QPixmap(c.context_file));
        }
        EXPECT_EQ(central->GetImage().toImage().convertToFormat(QImage::Format_ARGB32),
                  expected.convertToFormat(QImage::Format_ARGB32))
            << c.context;
    }
    {
        // A context outside 1 to 10 gives the type icon alone.
        vktest::CExpectAssert expected_report("false");
        EXPECT_EQ(_Knob
                      ->BuildDiagnosticImage(CDiagRecordModel::DIAG_TYPE_ERROR,
                                             static_cast<CDiagRecordModel::DIAG_CONTEXT>(11))
                      .toImage()
                      .convertToFormat(QImage::Format_ARGB32),
                  QPixmap(":/icons/diag_error_type.png").toImage().convertToFormat(QImage::Format_ARGB32));
    }

    QSignalSpy actions(_Knob, &CMainKnobController::KnobAction);
    Press(_Knob->GetRect().center());
    ASSERT_EQ(actions.count(), 1);
    EXPECT_EQ(actions.first().first().value<CKnobToolbarController::KNOB_TOOLBAR_TYPE>(),
              CKnobToolbarController::CENTRAL_BUTTON);
}

TEST_F(KnobTest, ToolbarSlidesFromTheKnobsTopEdgeToTwentyPixelsAboveIt)
{
    _Knob->SetGeometry(QRect(QPoint(100, 500), QPoint(300, 669)));
    auto* toolbar = new CKnobToolbarGroupView(Window(), _Toolbar);
    toolbar->Initialize();
    toolbar->resize(91, 40);
    _Toolbar->ShowToolbar(toolbar);
    EXPECT_EQ(toolbar->GetStartRect(), QRect(QPoint(155, 500), QPoint(245, 499)));
    EXPECT_EQ(toolbar->GetEndRect(), QRect(QPoint(155, 440), QPoint(245, 479)));
    // The opening slide's end leaves it open; the closing slide's end deletes it.
    ASSERT_TRUE(WaitFor([toolbar] { return toolbar->GetAnimation()->state() == QAbstractAnimation::Stopped; }));
    EXPECT_EQ(_Toolbar->GetCurrentToolbar(), toolbar);
    EXPECT_EQ(toolbar->geometry(), toolbar->GetEndRect());
    QPointer<CKnobToolbarGroupView> closing = toolbar;
    _Toolbar->CloseToolbar(true);
    ASSERT_TRUE(WaitFor([&closing] { return closing.isNull(); }));
    EXPECT_EQ(_Toolbar->GetCurrentToolbar(), nullptr);
    {
        // Zone and map open nothing.
        _Toolbar->OpenToolbar(CKnobToolbarController::ZONE_TOOLBAR);
        _Toolbar->OpenToolbar(CKnobToolbarController::MAP_TOOLBAR);
        EXPECT_EQ(_Toolbar->GetCurrentToolbar(), nullptr);
    }
}

TEST_F(KnobTest, RemoveButtonsFollowTheSelectionTheProjectAndTheDevicesState)
{
    CRegistryDouble registry;
    ShellServices::RegisterProjectRegistry(&registry);
    auto* first = new CTestItemView(ITEM_TYPE::SYNOPTIC, 1, GROUPAGE_UNDEF, QRectF(10, 10, 5, 5));
    auto* second = new CTestItemView(ITEM_TYPE::SYNOPTIC, 2, GROUPAGE_UNDEF, QRectF(30, 30, 5, 5));
    QGraphicsScene* scene = Controller()->GetMainSceneController()->GetSceneItemsController()->GetScene();
    scene->addItem(first);
    scene->addItem(second);
    _Toolbar->OpenToolbar(CKnobToolbarController::ITEM_TOOLBAR);
    auto* toolbar = qobject_cast<CKnobToolbarItemView*>(_Toolbar->GetCurrentToolbar());
    ASSERT_NE(toolbar, nullptr);
    CPopUpToolbarButton* remove = toolbar->FindButton("_Remove");
    CPopUpToolbarButton* remove_all = toolbar->FindButton("_Remove_All");
    ASSERT_NE(remove, nullptr);
    ASSERT_NE(remove_all, nullptr);
    // Group actions wait for the groups.
    EXPECT_FALSE(toolbar->FindButton("_Add_Group")->isEnabled());

    struct REMOVE_CASE
    {
        QList<int> items;
        QList<int> selected;
        QSet<int> connected;
        QSet<int> commands;
        bool remove;
        bool remove_all;
    };
    const REMOVE_CASE cases[] = {
        {{}, {}, {}, {}, false, false},       {{1, 2}, {}, {}, {}, false, true},
        {{1, 2}, {1}, {}, {}, true, true},    {{1, 2}, {1, 2}, {2}, {}, false, false},
        {{1, 2}, {1}, {}, {1}, false, false}, {{1, 2}, {2}, {1}, {}, true, false},
    };
    int row = 0;
    for (const REMOVE_CASE& c : cases)
    {
        registry._Items = c.items;
        registry._Connected = c.connected;
        registry._Commands = c.commands;
        scene->clearSelection();
        first->setSelected(c.selected.contains(1));
        second->setSelected(c.selected.contains(2));
        // The registry's refresh re-evaluates both buttons after the change.
        CControlOperationStatus::GetInstance()->EmitRefreshEventTimeDataChanged(1);
        EXPECT_TRUE(
            WaitFor([&] { return remove->isEnabled() == c.remove && remove_all->isEnabled() == c.remove_all; }, 3000))
            << "row " << row;
        ++row;
    }
    _Toolbar->CloseToolbar(false);
}
