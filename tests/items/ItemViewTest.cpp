// Item views on a real scene: following the controller, snapping and z order, child and detail
// view exchange (a child deleted elsewhere is never used), full-screen closing, the activation of
// an item from a control inside it, the pinch offered to a child view, and the view utilities.
#include "items/view/ItemView.h"
#include "common/res/src/ItemViewActivation.h"
#include "common/res/src/PanelBaseView.h"
#include "common/utils/ApplicationAppearanceHelper.h"
#include "items/view/ChildItemView.h"
#include "items/view/ItemViewUtilities.h"
#include "main/src/view/MainSceneGraphicsView.h"
#include "tests/support/AssertExpectation.h"
#include "utility/ApplicationSkin.h"

#include <QCoreApplication>
#include <QGraphicsScene>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace
{
class CTestItem : public CItemController
{
public:
    CTestItem() : CItemController(QSharedPointer<CItemModel>::create()) { InitializeItem(); }
    ITEM_TYPE DefineItemType() override { return ITEM_TYPE::SYNOPTIC; }
    void ManageDoubleClickOnItem() override { ++_Double_Clicks; }
    int _Double_Clicks = 0;
};

// A child view with a line edit and a detail layout; it counts what reaches it.
class CTestChildView : public CChildItemView
{
public:
    CTestChildView(QSharedPointer<CItemController> controller, QWidget* parent)
        : CChildItemView(std::move(controller), parent), _Edit(new QLineEdit(this)), _Details(new QVBoxLayout())
    {
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(_Edit);
        layout->addLayout(_Details);
        resize(120, 60);
    }
    void ManageFullScreenOperation() override { ++_Full_Screen_Operations; }
    bool ManagePinchGesture(double factor) override
    {
        _Last_Pinch = factor;
        return true;
    }
    void UpdateDynamicProperties() override { ++_Updates; }
    void CreateSpecificDetailView(QScopedPointer<QWidget>& view, int kind) override
    {
        if (kind > 0)
            view.reset(new CTestChildView(GetItemController(), nullptr));
    }
    QLineEdit* _Edit;
    QVBoxLayout* _Details;
    int _Full_Screen_Operations = 0;
    int _Updates = 0;
    double _Last_Pinch = 0.0;
};

class CTestItemView : public CItemView
{
public:
    using CItemView::CItemView;
    void CreateSpecificChildView(QScopedPointer<QWidget>& view) override
    {
        CItemViewUtilities::CreateSpecificItemView<CTestChildView>(view, GetController());
    }
};

class ItemViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        _Scene.setSceneRect(0, 0, 800, 600);
        _Controller->SetScaleFactor(1.0);
        _Controller->SetIgnoreTransformation(false);
        _Controller->GetGeometryController().SetGeometry(QRectF(12, 20, 100, 50));
    }
    CTestItemView* AddView(const QSharedPointer<CTestItem>& controller)
    {
        auto* view = new CTestItemView(controller);
        _Scene.addItem(view);
        view->Initialize();
        return view;
    }
    QGraphicsScene _Scene;
    QSharedPointer<CTestItem> _Controller = QSharedPointer<CTestItem>::create();
};
}

TEST_F(ItemViewTest, ADraggedItemSnapsToItsGridAndStaysInTheScene)
{
    CTestItemView* view = AddView(_Controller);
    EXPECT_EQ(view->geometry(), QRectF(12, 20, 100, 50));
    const struct
    {
        QPointF proposed, placed;
    } cases[] = {
        {{-7, 10}, {0, 12}}, {{1000, 5}, {700, 4}}, {{4.5, 0}, {6, 0}}, {{-4.5, 0}, {0, 0}}, {{3, 600}, {3, 550}},
    };
    for (const auto& c : cases)
    {
        view->setPos(c.proposed);
        EXPECT_EQ(view->pos(), c.placed) << c.proposed.x() << "," << c.proposed.y();
        EXPECT_EQ(_Controller->GetGeometryController().GetGeometry().topLeft(), c.placed) << "the model follows";
    }
    // An item inside another item keeps its controller's position.
    auto inner_controller = QSharedPointer<CTestItem>::create();
    inner_controller->SetScaleFactor(1.0);
    auto* inner = new CTestItemView(inner_controller, view);
    inner->Initialize();
    const QPointF before = inner_controller->GetGeometryController().GetGeometry().topLeft();
    inner->setPos(30, 40);
    EXPECT_EQ(inner_controller->GetGeometryController().GetGeometry().topLeft(), before);
}

TEST_F(ItemViewTest, SelectionFollowsBothWaysAndEverySelectionChangeRaisesTheItem)
{
    auto other = QSharedPointer<CTestItem>::create();
    CTestItemView* a = AddView(_Controller);
    CTestItemView* b = AddView(other);
    _Controller->SetIsSelected(true);
    EXPECT_TRUE(a->isSelected());
    EXPECT_EQ(a->zValue(), CItemView::GetZOrderMaxValue());
    // Selecting B alone deselects A (raised first) and then raises B above it.
    _Scene.clearSelection();
    b->setSelected(true);
    EXPECT_FALSE(_Controller->GetIsSelected());
    EXPECT_TRUE(other->GetIsSelected());
    EXPECT_GT(b->zValue(), a->zValue());
    // An activation raises without touching the selection.
    _Controller->ActivateWidget();
    EXPECT_GT(a->zValue(), b->zValue());
    EXPECT_FALSE(a->isSelected());
    // Scale and flags follow the controller.
    _Controller->SetScaleFactor(2.0);
    _Controller->SetMovable(false);
    EXPECT_EQ(a->transform(), QTransform::fromScale(2.0, 2.0));
    EXPECT_FALSE(a->flags() & QGraphicsItem::ItemIsMovable);
}

TEST_F(ItemViewTest, ChildViewsAreExchangedAndOneDeletedElsewhereIsNeverUsed)
{
    CTestItemView* view = AddView(_Controller);
    CItemViewInterface* child_interface = nullptr;
    ASSERT_TRUE(view->ChangeChildView(&child_interface));
    QPointer<QWidget> first = view->GetChildView();
    ASSERT_TRUE(view->ChangeChildView(&child_interface));
    EXPECT_TRUE(first.isNull()) << "the first child is deleted";
    auto* child = dynamic_cast<CTestChildView*>(view->GetChildView());
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(view->GetProxy()->widget(), child);
    EXPECT_EQ(view->GetChildViewInterface(), child_interface);
    EXPECT_GE(child->_Updates, 1) << "initialised";
    // The item takes the child's size, also when the child resizes.
    EXPECT_EQ(_Controller->GetGeometryController().GetWidth(), 120);
    child->resize(150, 70);
    EXPECT_EQ(_Controller->GetGeometryController().GetGeometry().size(), QSizeF(150, 70));

    // A control gaining the focus inside the child brings the item forward.
    const double z = view->zValue();
    EXPECT_TRUE(IActivatableItemView::ActivateHostOf(child->_Edit));
    EXPECT_GT(view->zValue(), z);

    // Another container deletes the child: the view no longer hands out its interface, and the
    // next exchange neither uses nor deletes it again.
    delete child;
    EXPECT_EQ(view->GetChildViewInterface(), nullptr);
    EXPECT_EQ(view->GetProxy(), nullptr) << "the proxy went with its widget";
    ASSERT_TRUE(view->ChangeChildView(&child_interface));
    EXPECT_NE(view->GetChildViewInterface(), nullptr);
}

TEST_F(ItemViewTest, DetailViewsReplaceEachOtherInTheirLayout)
{
    CTestChildView child(_Controller, nullptr);
    CItemViewInterface* detail = nullptr;
    ASSERT_TRUE(child.ChangeDetailView(child._Details, &detail, 1));
    QPointer<QWidget> first = child._Details->itemAt(0)->widget();
    ASSERT_TRUE(child.ChangeDetailView(child._Details, &detail, 2));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(child._Details->count(), 1);
    EXPECT_NE(detail, nullptr);
    // A kind without a view leaves the layout empty and reports it.
    {
        vktest::CExpectAssert expected("detail_view != NULL");
        EXPECT_FALSE(child.ChangeDetailView(child._Details, &detail, 0));
    }
    EXPECT_EQ(child._Details->count(), 0);
    EXPECT_EQ(detail, nullptr);
}

TEST_F(ItemViewTest, FullScreenClosesOnEscapeOnlyWhenAllowedAndOnAClickOutsideTheTopMostView)
{
    CTestItemView* view = AddView(_Controller);
    CItemViewInterface* child_interface = nullptr;
    ASSERT_TRUE(view->ChangeChildView(&child_interface));
    auto* child = dynamic_cast<CTestChildView*>(view->GetChildView());
    QGraphicsView graphics_view(&_Scene);
    graphics_view.resize(800, 600);
    graphics_view.show();

    child->CloseFullScreenOperation(int(Qt::Key_Escape));
    EXPECT_EQ(child->_Full_Screen_Operations, 0) << "not in full screen";
    _Controller->SetFullScreenStatus(true);
    _Controller->SetFullScreenChangingAllowedStatus(false);
    child->CloseFullScreenOperation(int(Qt::Key_Escape));
    EXPECT_EQ(child->_Full_Screen_Operations, 0);
    _Controller->SetFullScreenChangingAllowedStatus(true);
    child->CloseFullScreenOperation(int(Qt::Key_Space));
    child->CloseFullScreenOperation(int(Qt::Key_Escape));
    EXPECT_EQ(child->_Full_Screen_Operations, 1);

    // A click outside closes it only for the top-most view, whatever the changing flag says.
    _Controller->SetFullScreenChangingAllowedStatus(false);
    const QPoint inside = child->mapToGlobal(QPoint(5, 5)) - graphics_view.pos();
    const QPoint outside = inside + QPoint(500, 400);
    child->CloseFullScreenOperation(outside);
    EXPECT_EQ(child->_Full_Screen_Operations, 1);
    child->SetTopMostFullScreenStatus(true);
    child->CloseFullScreenOperation(inside);
    EXPECT_EQ(child->_Full_Screen_Operations, 1);
    child->CloseFullScreenOperation(outside);
    EXPECT_EQ(child->_Full_Screen_Operations, 2);
}

TEST_F(ItemViewTest, APinchGoesToTheChildViewUnderTheFingers)
{
    CTestItemView* view = AddView(_Controller);
    CItemViewInterface* child_interface = nullptr;
    ASSERT_TRUE(view->ChangeChildView(&child_interface));
    auto* child = dynamic_cast<CTestChildView*>(view->GetChildView());
    CMainSceneGraphicsView scene_view(nullptr);
    scene_view.setScene(&_Scene);
    scene_view.resize(800, 600);
    scene_view.show();
    const QPoint on_item = scene_view.mapFromScene(view->mapToScene(QPointF(20, 20)));
    const QPoint empty = scene_view.mapFromScene(QPointF(700, 500));
    EXPECT_TRUE(scene_view.OfferPinchToChildItemView(on_item, 1.25));
    EXPECT_EQ(child->_Last_Pinch, 1.25);
    EXPECT_FALSE(scene_view.OfferPinchToChildItemView(empty, 1.5));
    // The child deleted by another item's container is not offered anything.
    delete child;
    EXPECT_FALSE(scene_view.OfferPinchToChildItemView(on_item, 1.5));
}

TEST(ItemViewUtilitiesTest, FullScreenSizesAndTheStandardFont)
{
    CItemViewUtilities* utilities = CItemViewUtilities::GetInstance();
    QWidget frame;
    frame.resize(1000, 800);
    utilities->SetMainFrameView(&frame);
    QWidget panel;
    utilities->SetWidgetAtFullScreenDimention(&panel, CItemViewUtilities::ADVANCED_DATA_VIEW_SIZE_XL);
    EXPECT_EQ(panel.minimumSize(), QSize(970, 776));
    EXPECT_EQ(panel.maximumSize(), QSize(970, 776));
    QWidget untouched;
    utilities->SetWidgetAtFullScreenDimention(&untouched, CItemViewUtilities::ADVANCED_DATA_VIEW_SIZE_NONE);
    EXPECT_EQ(untouched.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    {
        vktest::CExpectAssert expected("false");
        utilities->SetWidgetAtFullScreenDimention(&untouched,
                                                  static_cast<CItemViewUtilities::ADVANCED_DATA_VIEW_SIZE>(6));
    }
    EXPECT_EQ(untouched.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    utilities->SetMainFrameView(nullptr);

    // The standard font size is the skin's medium font.
    CApplicationSkin::LoadStyleSheet(CApplicationSkin::DARK_SKIN);
    const QString font_size =
        QStringLiteral("font-size: %1px;")
            .arg(CApplicationAppearanceHelper::GetInstance()->GetStyleSheetValue(QStringLiteral("var(font_medium)")));
    QWidget parent;
    auto* plain = new QWidget(&parent);
    auto* excluded = new QWidget(&parent);
    auto* inside_excluded = new QWidget(excluded);
    auto* title = new CPopUpTitle(&parent);
    auto* nested = new QWidget(plain);
    utilities->SetStandardFontToAllChilds(&parent, static_cast<CItemViewUtilities::ADVANCED_DATA_VIEW_FONT_SIZE>(2),
                                          true);
    EXPECT_TRUE(plain->styleSheet().isEmpty());
    utilities->SetStandardFontToAllChilds(&parent, CItemViewUtilities::ADVANCED_DATA_VIEW_FONT_SIZE_MEDIUM, true,
                                          {excluded});
    EXPECT_EQ(plain->styleSheet(), font_size);
    EXPECT_EQ(nested->styleSheet(), font_size);
    EXPECT_TRUE(excluded->styleSheet().isEmpty());
    EXPECT_TRUE(inside_excluded->styleSheet().isEmpty());
    EXPECT_TRUE(title->styleSheet().isEmpty());
}
