// The device panels of the main view controller through its production wiring: an item's double
// click reaches the fit-to-view toggle through the item services, the item is looked up in the
// real project registry and its kind in the fit-to-view table; and the combo boxes' drop-downs
// open in the main window and close on the real scene zoom.
#include "tests/main/src/shell/ShellFixture.h"

#include "main/src/controller/ManageStartApplication.h"
#include "main/src/controller/SynopticItemsController.h"
#include "main/src/view/CustomControl/ComboBox.h"
#include "main/src/view/CustomControl/FitToViewPanel.h"
#include "main/src/view/CustomControl/MainFrameAccess.h"
#include "main/src/view/PanelListView.h"
#include "sim/models/TestLoudspeakerSynopticItemController.h"
#include "synoptic_items/model/CommDeviceSynopticItemModel.h"

#include <QDeadlineTimer>
#include <QGraphicsProxyWidget>
#include <QTest>

#include <memory>

using namespace shelltest;

namespace
{
// An enlarged item view as the item-view families make them: it asks for leaving full screen
// with the item's signal.
class CEnlargedTestView : public QWidget
{
    Q_OBJECT

public:
    explicit CEnlargedTestView(int uid) : _Uid(uid) { resize(300, 200); }
    void AskFullScreen() { emit FullScreenChanged(_Uid, ITEM_TYPE::SYNOPTIC); }

signals:
    void FullScreenChanged(SYNOPTIC_ITEM_UID uid, ITEM_TYPE type);

private:
    int _Uid;
};

class DevicePanelsTest : public ShellFixture
{
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        _Registry.reset(new CSynopticItemsController());
        ASSERT_EQ(_Registry->Initialize(), 1);
    }
    void TearDown() override
    {
        CFitToViewKindTable::GetInstance()->Unregister(SPEAKER_COMM_DEVICE);
        _Registry->Terminate();
        _Registry.reset();
        _Speaker.reset();
        ShellFixture::TearDown();
    }
    // The shell up, then a test loudspeaker in the project (added after the start-up, which
    // applies the stored global mute to the project's loudspeakers).
    void StartWithASpeaker()
    {
        ASSERT_EQ(InitializeShell(), CManageStartApplication::INITIALIZE_OK);
        _Speaker = QSharedPointer<CTestLoudspeakerSynopticItemController>::create(
            QSharedPointer<CAudioCommDeviceSynopticItemModel>::create());
        _Speaker->Initialize(7, ZYO_L3952, SYNOPTIC_ITEM_CATEGORY_DEVICE);
        ASSERT_TRUE(_Registry->AddSynopticItem(_Speaker));
        ASSERT_EQ(_Speaker->GetCommDeviceType(), SPEAKER_COMM_DEVICE);
    }
    int LinesWith(const QString& text) const
    {
        int count = 0;
        for (const QString& line : LogLines())
            count += line.contains(text) ? 1 : 0;
        return count;
    }

    std::unique_ptr<CSynopticItemsController> _Registry;
    QSharedPointer<CTestLoudspeakerSynopticItemController> _Speaker;
};
}

// No item family has registered an enlarged view yet: the request opens nothing, leaves a log
// line and the item out of full screen; a second request does the same.
TEST_F(DevicePanelsTest, FitToViewWithoutAKindRowOpensNothing)
{
    StartWithASpeaker();
    ASSERT_EQ(CFitToViewKindTable::GetInstance()->Find(SPEAKER_COMM_DEVICE), nullptr);
    for (int request = 1; request <= 2; ++request)
    {
        _Speaker->ManageDoubleClickOnItem();
        EXPECT_EQ(Controller()->GetFitToViewPanel(), nullptr);
        EXPECT_FALSE(_Speaker->IsFullScreenActived());
        EXPECT_EQ(LinesWith(QStringLiteral("no enlarged view for device kind 1 of item 7 - nothing shown")), request);
        EXPECT_TRUE(Window()->findChildren<CFitToViewPanel*>().isEmpty() ||
                    WaitFor([&] { return Window()->findChildren<CFitToViewPanel*>().isEmpty(); }));
    }
    // A uid that is no communicating device does nothing at all.
    Controller()->ManageItemFitToViewPanelOpening(99, ITEM_TYPE::SYNOPTIC);
    EXPECT_EQ(Controller()->GetFitToViewPanel(), nullptr);
    EXPECT_EQ(LinesWith(QStringLiteral("item 99 is not a communicating device")), 1);
}

// With a row for the kind: the panel covers the window, shows the view enlarged (300 x 200 in a
// window of 1200 x 800 gives 2), and full screen asked again on the enlarged view closes it.
TEST_F(DevicePanelsTest, FitToViewTogglesThroughTheKindTable)
{
    StartWithASpeaker();
    Window()->resize(1200, 800);
    QPointer<CEnlargedTestView> enlarged;
    CFitToViewKindTable::GetInstance()->Register(SPEAKER_COMM_DEVICE,
                                                 [&](const QSharedPointer<CCommDeviceSynopticItemController>& device)
                                                 { return enlarged = new CEnlargedTestView(device->GetUID()); });

    _Speaker->ManageDoubleClickOnItem();
    CFitToViewPanel* panel = Controller()->GetFitToViewPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(_Speaker->IsFullScreenActived());
    EXPECT_EQ(panel->parentWidget(), Window());
    EXPECT_EQ(panel->geometry(), QRect(0, 0, 1200, 800));
    EXPECT_TRUE(panel->testAttribute(Qt::WA_DeleteOnClose));
    EXPECT_DOUBLE_EQ(panel->GetZoomFactor(), 2.0);
    ASSERT_FALSE(enlarged.isNull());
    ASSERT_NE(enlarged->graphicsProxyWidget(), nullptr);
    EXPECT_EQ(enlarged->graphicsProxyWidget()->transform(), QTransform::fromScale(2.0, 2.0));

    enlarged->AskFullScreen();
    EXPECT_EQ(Controller()->GetFitToViewPanel(), nullptr);
    EXPECT_FALSE(_Speaker->IsFullScreenActived());
    EXPECT_TRUE(WaitFor([&] { return enlarged.isNull(); })) << "the view dies with the panel";

    _Speaker->ManageDoubleClickOnItem();
    EXPECT_NE(Controller()->GetFitToViewPanel(), nullptr) << "the next request opens it again";
}

// The zoom that fits an item into the panel: never shrunk, at most doubled.
TEST(FitToViewZoom, Table)
{
    struct CASE
    {
        QSize panel, item;
        double zoom;
    };
    const CASE cases[] = {
        {{1200, 800}, {320, 220}, 2.0},  {{1200, 800}, {1500, 900}, 1.0}, {{1000, 500}, {420, 320}, 500.0 / 320},
        {{1200, 800}, {1000, 300}, 1.2}, {{800, 800}, {800, 100}, 1.0},   {{0, 800}, {300, 200}, 1.0},
    };
    for (const CASE& c : cases)
        EXPECT_DOUBLE_EQ(CFitToViewPanel::FitZoomFactor(c.panel, c.item), c.zoom)
            << c.panel.width() << "x" << c.panel.height() << " " << c.item.width() << "x" << c.item.height();
}

// The shell gives the widgets its main window and relays the scene's zoom: a combo box's list
// opens in the window and a real zoom step closes it at once.
TEST_F(DevicePanelsTest, ComboDropDownLivesInTheMainWindowAndClosesOnAZoom)
{
    ASSERT_EQ(InitializeShell(), CManageStartApplication::INITIALIZE_OK);
    EXPECT_EQ(CMainFrameAccess::GetInstance()->GetMainFrameView(), Window());
    Window()->resize(800, 600);
    Window()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window(), 10000));
    auto* combo = new CComboBox(Window());
    combo->ComboBoxInitialization(QStringList{"one", "two", "three"}, 0);
    combo->setGeometry(40, 60, 120, 24);
    combo->show();
    combo->showPopup();
    ASSERT_NE(combo->GetListView(), nullptr);
    EXPECT_EQ(combo->GetListView()->parentWidget(), Window());
    ASSERT_TRUE(WaitFor([&] { return combo->GetListView()->isVisible(); }));
    Controller()->GetMainSceneController()->ZoomViewOnMouseWheel(true);
    QCoreApplication::processEvents();
    EXPECT_FALSE(combo->GetListView()->isVisible());
    EXPECT_EQ(combo->GetComboBoxValue(), 0);
    delete combo;
}

#include "DevicePanelsTest.moc"
