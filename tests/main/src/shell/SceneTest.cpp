// The project scene in the main window: zoom steps and bands, the views' remembered state, wheel
// and mouse navigation, selection queries and the item-view table, with the real main window.
#include "tests/main/src/shell/ShellFixture.h"

#include "main/src/controller/GlobalSettingsController.h"
#include "main/src/controller/GraphicsSceneSynopticItemsController.h"
#include "main/src/controller/MainSceneController.h"
#include "main/src/controller/ManageStartApplication.h"
#include "main/src/view/MainSceneGraphicsView.h"
#include "tests/support/AssertExpectation.h"

#include <QGraphicsRectItem>
#include <QMap>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <algorithm>

using namespace shelltest;

namespace
{
// A project of device items: uid → (device kind, product).
class CSourceDouble : public CSceneItemsSourceInterface
{
public:
    QList<SYNOPTIC_ITEM_UID> GetSynopticItemUIDs() const override { return _Items.keys(); }
    bool GetCommDeviceIdentity(SYNOPTIC_ITEM_UID uid, int& kind, qint32& product) const override
    {
        if (!_Items.contains(uid))
            return false;
        kind = _Items.value(uid).first;
        product = _Items.value(uid).second;
        return true;
    }
    QList<QGraphicsItem*> CreateGroupageViews(GROUPAGE_ITEM_TYPE type) override
    {
        if (type != AUDIO_SPEAKER_GROUPAGE)
            return {};
        return {new CTestItemView(ITEM_TYPE::GROUPAGE, 7, type, QRectF(4000, 4000, 50, 50))};
    }
    QMap<int, QPair<int, qint32>> _Items;
};

class SceneTest : public ShellFixture
{
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        qRegisterMetaType<CGlobalSettingsModel::ITEM_VISUALIZATION_STATUS_MODALITY>();
        ASSERT_EQ(InitializeShell(), CManageStartApplication::INITIALIZE_OK);
        Window()->resize(1200, 800);
        Window()->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
        _Scene = Controller()->GetMainSceneController();
        _Items = _Scene->GetSceneItemsController();
        _Settings = CGlobalSettingsController::GetInstance();
        _Settings->SetEnvironmentMode(CGlobalSettingsModel::ITEMS_ENVIRONMENT);
    }
    void TearDown() override
    {
        _Items->SetItemsSource(nullptr);
        _Items->ClearAllSynopticItems();
        ShellFixture::TearDown();
    }
    CMainSceneController* _Scene = nullptr;
    CGraphicsSceneSynopticItemsController* _Items = nullptr;
    CGlobalSettingsController* _Settings = nullptr;
};

void SendWheel(QWidget* viewport, const QPoint& delta, Qt::KeyboardModifiers modifiers)
{
    const QPointF at(viewport->width() / 2.0, viewport->height() / 2.0);
    QWheelEvent wheel(at, viewport->mapToGlobal(at.toPoint()), QPoint(), delta, Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(viewport, &wheel);
}
}

TEST_F(SceneTest, ZoomStepsAndLimitsEachSignalOnce)
{
    struct ZOOM_CASE
    {
        double start;
        int action; // 1 step in, -1 step out, 0 set to the value below
        double value;
        double expected;
        int emitted;
    };
    const ZOOM_CASE cases[] = {
        {7.9, 1, 0, 8.0, 1},  {8.0, 1, 0, 8.0, 0},    {0.80, -1, 0, 0.75, 1}, {0.75, -1, 0, 0.75, 0},
        {1.0, 0, 20, 8.0, 1}, {1.0, 0, 0.1, 0.75, 1}, {0.75, 1, 0, 0.90, 1},
    };
    for (const ZOOM_CASE& c : cases)
    {
        _Scene->SetTotalZomFactor(c.start);
        QSignalSpy spy(_Scene, &CMainSceneController::NotifySceneZoomChanged);
        if (c.action == 0)
            _Scene->SetTotalZomFactor(c.value);
        else
            _Scene->ZoomViewOnMouseWheel(c.action > 0);
        EXPECT_NEAR(_Scene->GetTotalZomFactor(), c.expected, 1e-9) << c.start;
        EXPECT_EQ(spy.count(), c.emitted) << c.start;
    }
    // Sizes by zoom band.
    const std::pair<double, double> bands[] = {{1.5, 120}, {2.0, 60}, {6.0, 20}};
    for (const auto& band : bands)
    {
        _Scene->SetTotalZomFactor(band.first);
        EXPECT_DOUBLE_EQ(_Scene->ScaleValueWithCurrentZoom(120, true), band.second);
    }
}

TEST_F(SceneTest, ModalityAndZoomDriveTheVisualisationStatus)
{
    _Settings->SetItemVisualizationStatusModality(CGlobalSettingsModel::MODALITY_AUTOMATIC);
    _Scene->SetTotalZomFactor(3.0);
    _Settings->SetItemVisualizationStatusModality(CGlobalSettingsModel::MODALITY_EXTENDED);
    EXPECT_DOUBLE_EQ(_Scene->GetTotalZomFactor(), 0.75);
    EXPECT_EQ(_Settings->GetItemVisualizationStatus(), ITEM_VISUALIZATION_STATUS_EXTENDED);

    struct STATUS_CASE
    {
        double zoom;
        CGlobalSettingsModel::ITEM_VISUALIZATION_STATUS_MODALITY modality;
        CGlobalSettingsModel::ENVIRONMENT_MODE mode;
        ITEM_VISUALIZATION_STATUS expected;
    };
    const auto AUTO = CGlobalSettingsModel::MODALITY_AUTOMATIC;
    const auto ITEMS = CGlobalSettingsModel::ITEMS_ENVIRONMENT;
    const STATUS_CASE cases[] = {
        {1.99, AUTO, ITEMS, ITEM_VISUALIZATION_STATUS_COMPACT},
        {2.0, AUTO, ITEMS, ITEM_VISUALIZATION_STATUS_INTERMEDIATE},
        {5.99, AUTO, ITEMS, ITEM_VISUALIZATION_STATUS_INTERMEDIATE},
        {6.0, AUTO, ITEMS, ITEM_VISUALIZATION_STATUS_EXTENDED},
        // Untouched in a fixed modality and outside the devices view.
        {1.0, CGlobalSettingsModel::MODALITY_EXTENDED, ITEMS, ITEM_VISUALIZATION_STATUS_EXTENDED},
        {1.0, AUTO, CGlobalSettingsModel::GROUPS_ENVIRONMENT, ITEM_VISUALIZATION_STATUS_EXTENDED},
    };
    for (const STATUS_CASE& c : cases)
    {
        _Settings->SetEnvironmentMode(c.mode);
        _Items->ManageSceneZoomChanged(c.zoom, c.modality);
        EXPECT_EQ(_Settings->GetItemVisualizationStatus(), c.expected) << c.zoom;
    }
}

TEST_F(SceneTest, EachViewKeepsItsScrollPositionAndZoomAcrossModeSwitches)
{
    _Scene->ManageApplicationStartUpFinished();
    QScrollBar* vertical = _Scene->GetView()->verticalScrollBar();
    _Scene->SetTotalZomFactor(2.0);
    vertical->setValue(1234);
    _Settings->SetEnvironmentMode(CGlobalSettingsModel::GROUPS_ENVIRONMENT);
    EXPECT_EQ(_Items->GetCurrentView(), CGraphicSceneSynopticItemsModel::VIEW_SYNOPTICS_ITEM_1);
    _Scene->SetTotalZomFactor(5.0);
    _Settings->SetEnvironmentMode(CGlobalSettingsModel::ITEMS_ENVIRONMENT);
    EXPECT_DOUBLE_EQ(_Scene->GetTotalZomFactor(), 2.0);
    EXPECT_EQ(vertical->value(), 1234);
    _Settings->SetEnvironmentMode(CGlobalSettingsModel::GROUPS_ENVIRONMENT);
    EXPECT_DOUBLE_EQ(_Scene->GetTotalZomFactor(), 5.0);
    _Settings->SetEnvironmentMode(CGlobalSettingsModel::ITEMS_ENVIRONMENT);
}

TEST_F(SceneTest, WheelPansAndControlWheelZooms)
{
    QWidget* viewport = _Scene->GetView()->viewport();
    QScrollBar* vertical = _Scene->GetView()->verticalScrollBar();
    _Scene->SetTotalZomFactor(1.0);
    vertical->setValue(100);
    SendWheel(viewport, QPoint(0, 120), Qt::NoModifier);
    EXPECT_EQ(vertical->value(), 77);
    EXPECT_DOUBLE_EQ(_Scene->GetTotalZomFactor(), 1.0);

    SendWheel(viewport, QPoint(0, 120), Qt::ControlModifier);
    EXPECT_NEAR(_Scene->GetTotalZomFactor(), 1.15, 1e-9);
    SendWheel(viewport, QPoint(0, -120), Qt::ControlModifier);
    EXPECT_NEAR(_Scene->GetTotalZomFactor(), 1.0, 1e-9);
    // Control with another modifier pans.
    vertical->setValue(100);
    SendWheel(viewport, QPoint(0, 120), Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(vertical->value(), 77);
}

TEST_F(SceneTest, FitInViewZoomsToTheItemsUnlessThatFallsBelowTheMinimum)
{
    QGraphicsScene* scene = _Items->GetScene();
    _Scene->FullZoom(); // empty: nothing happens
    auto* item = new QGraphicsRectItem(4000, 4000, 150, 100);
    scene->addItem(item);
    _Scene->SetTotalZomFactor(1.3);
    _Scene->FullZoom();
    const QSize viewport = _Scene->GetView()->viewport()->size();
    const QRectF bounds = scene->itemsBoundingRect(); // the pen adds to the rectangle
    const double expected =
        std::min((viewport.width() - 4) / bounds.width(), (viewport.height() - 4) / bounds.height());
    EXPECT_NEAR(_Scene->GetTotalZomFactor(), std::min(expected, 8.0), 1e-9);

    item->setRect(0, 0, 7999, 7999);
    _Scene->SetTotalZomFactor(1.3);
    _Scene->FullZoom();
    EXPECT_NEAR(_Scene->GetTotalZomFactor(), 1.3, 1e-9);
}

TEST_F(SceneTest, ClicksSelectClearAndAddInMultiSelection)
{
    auto* first = new CTestItemView(ITEM_TYPE::SYNOPTIC, 1, GROUPAGE_UNDEF, QRectF(3900, 3900, 60, 60));
    auto* second = new CTestItemView(ITEM_TYPE::SYNOPTIC, 2, GROUPAGE_UNDEF, QRectF(4100, 4100, 60, 60));
    _Items->GetScene()->addItem(first);
    _Items->GetScene()->addItem(second);
    _Scene->SetTotalZomFactor(1.0);
    _Scene->GetView()->centerOn(4030, 4030);
    CMainSceneGraphicsView* view = _Scene->GetView();
    const QPoint at_first = view->mapFromScene(QPointF(3930, 3930));
    const QPoint at_second = view->mapFromScene(QPointF(4130, 4130));
    const QPoint empty = view->mapFromScene(QPointF(4030, 4400));

    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at_first);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at_second);
    QList<int> uids;
    EXPECT_TRUE(_Scene->GetSelectedSynopticItems(uids));
    EXPECT_EQ(uids, QList<int>{2});

    _Settings->SetMultiSelectionStatus(true);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at_first);
    _Scene->GetSelectedSynopticItems(uids);
    std::sort(uids.begin(), uids.end());
    EXPECT_EQ(uids, QList<int>({1, 2}));
    _Settings->SetMultiSelectionStatus(false);

    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, empty);
    EXPECT_FALSE(_Scene->GetSelectedSynopticItems(uids));
}

TEST_F(SceneTest, ViewsComeFromTheTableAndSelectionQueriesSeparateDevicesAndGroups)
{
    CSourceDouble source;
    source._Items = {{1, {1, 0x12}}, {2, {4, 0x29}}, {3, {4, 0x55}}, {4, {3, 0x08}}};
    CSceneItemViewFactory* factory = CSceneItemViewFactory::GetInstance();
    auto creator = [](int kind)
    {
        return [kind](SYNOPTIC_ITEM_UID uid)
        { return new CTestItemView(ITEM_TYPE::SYNOPTIC, uid, GROUPAGE_UNDEF, QRectF(100 * uid, 100 * kind, 50, 50)); };
    };
    factory->Register(1, CSceneItemViewFactory::ANY_PRODUCT, creator(1));
    factory->Register(4, 0x29, creator(4));
    _Items->SetItemsSource(&source);
    ClearLog();
    _Items->UpdateView();
    // The amplifier 0x55 and the processor have no row: no view, one log line each.
    EXPECT_NE(_Scene->FindSynopticView(1), nullptr);
    EXPECT_NE(_Scene->FindSynopticView(2), nullptr);
    EXPECT_EQ(_Scene->FindSynopticView(3), nullptr);
    EXPECT_EQ(_Scene->FindSynopticView(4), nullptr);
    _Items->UpdateView();
    EXPECT_EQ(LogLines().filter(QStringLiteral("no item view for device kind")).size(), 2);

    // Deleting a list where one uid has no view removes the others.
    QList<SYNOPTIC_ITEM_UID> removed{3, 2};
    _Items->ManageDeleteSynpticItemsChanging(false, &removed);
    EXPECT_EQ(_Scene->FindSynopticView(2), nullptr);
    EXPECT_NE(_Scene->FindSynopticView(1), nullptr);

    // A mixed selection: the device query returns only devices, the group query only groups.
    auto* group = new CTestItemView(ITEM_TYPE::GROUPAGE, 9, AUDIO_SPEAKER_GROUPAGE, QRectF(10, 10, 5, 5));
    _Items->GetScene()->addItem(group);
    group->setSelected(true);
    _Scene->FindSynopticView(1)->setSelected(true);
    QList<int> uids;
    EXPECT_TRUE(_Scene->GetSelectedSynopticItems(uids));
    EXPECT_EQ(uids, QList<int>{1});
    EXPECT_TRUE(_Scene->GetSelectedSynopticGroupage(uids, AUDIO_SPEAKER_GROUPAGE));
    EXPECT_EQ(uids, QList<int>{9});
    EXPECT_FALSE(_Scene->GetSelectedSynopticGroupage(uids, AUDIO_AMPLIFIER_GROUPAGE));

    // An item added while the groups view is shown gets its view when the devices view returns.
    _Settings->SetEnvironmentMode(CGlobalSettingsModel::GROUPS_ENVIRONMENT);
    EXPECT_NE(_Items->FindGroupageView(AUDIO_SPEAKER_GROUPAGE, 7), nullptr);
    source._Items.insert(5, {1, 0x800000});
    _Items->CreateSynopticItemView(5);
    EXPECT_EQ(_Scene->FindSynopticView(5), nullptr);
    _Settings->SetEnvironmentMode(CGlobalSettingsModel::ITEMS_ENVIRONMENT);
    EXPECT_NE(_Scene->FindSynopticView(5), nullptr);
    EXPECT_NE(_Scene->FindSynopticView(2), nullptr);

    factory->Unregister(1, CSceneItemViewFactory::ANY_PRODUCT);
    factory->Unregister(4, 0x29);
}
