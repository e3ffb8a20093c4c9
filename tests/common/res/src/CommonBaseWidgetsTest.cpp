#include "common/res/src/CommonBaseWidgets.h"
#include "common/res/src/CommonForms.h"
#include "common/res/src/CommonPanelTabHeaderView.h"
#include "common/res/src/GraphicsUtility.h"
#include "common/res/src/ItemViewActivation.h"
#include "common/res/src/PanelShowStyledColorsView.h"
#include "common/res/src/WidgetBases.h"
#include "tests/support/AssertExpectation.h"

#include <QDir>
#include <QGridLayout>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryFile>
#include <QTest>

#include <gtest/gtest.h>

TEST(CommonCheckBoxTest, BoxSideFollowsTheSmallerSide)
{
    struct SIZE_CASE
    {
        int width;
        int height;
        int side;
    };
    const std::vector<SIZE_CASE> cases{{25, 26, 21}, {26, 25, 21}, {5, 9, 1}, {4, 4, 4}, {3, 10, 3}, {1, 1, 1}};
    for (const SIZE_CASE& c : cases)
    {
        EXPECT_EQ(CCommonCheckBox::BoxSide(c.width, c.height), c.side) << c.width << "x" << c.height;
        CCommonCheckBox box;
        box.setStyleSheet("min-width:0; max-width:1000px; min-height:0; max-height:1000px;");
        box.setFixedSize(c.width, c.height);
        const QRect rect = box.GetCheckBoxRect();
        EXPECT_EQ(rect.width(), c.side);
        EXPECT_EQ(rect.left(), (c.width - 1) / 2 - c.side / 2);
        EXPECT_EQ(rect.top(), (c.height - 1) / 2 - c.side / 2);
    }
}

TEST(CommonCheckBoxTest, EveryMouseReleaseTogglesOnce)
{
    CCommonCheckBox box;
    box.resize(25, 26);
    box.show();
    QSignalSpy toggled(&box, &QCheckBox::toggled);
    QTest::mouseClick(&box, Qt::LeftButton, Qt::NoModifier, box.rect().center());
    EXPECT_TRUE(box.isChecked());
    QTest::mouseClick(&box, Qt::RightButton, Qt::NoModifier, QPoint(1, 1));
    EXPECT_FALSE(box.isChecked());
    EXPECT_EQ(toggled.count(), 2);
}

TEST(CommonBaseButtonTest, CustomImagePlacementByAlignment)
{
    CCommonBaseButton button;
    button.setStyleSheet("min-width:0; max-width:1000px; min-height:0; max-height:1000px;");
    button.setFixedSize(101, 41);
    button.setIconSize(QSize(20, 20));
    EXPECT_EQ(button.CustomImageRect(), QRect(50 - 9, 20 - 9, 20, 20));
    button.SetAlignment(CCommonBaseButton::ALIGNMENT_RIGHT);
    EXPECT_EQ(button.CustomImageRect(), QRect(80 - 9, 20 - 9, 20, 20));
    {
        vktest::CExpectAssert expected("!fileName.isEmpty()");
        EXPECT_FALSE(button.LoadPixmap(QString()));
    }
    EXPECT_FALSE(button.LoadPixmap(":/no/such/image.png"));
    EXPECT_FALSE(button.HasCustomImage());
}

TEST(CommonBaseButtonTest, ClearedImagePaintsLikeAButtonWithout)
{
    QImage red(8, 8, QImage::Format_ARGB32);
    red.fill(Qt::red);
    QTemporaryFile file(QDir::tempPath() + "/vk-image-XXXXXX.png");
    ASSERT_TRUE(file.open());
    ASSERT_TRUE(red.save(file.fileName(), "PNG"));
    CCommonBaseButton custom;
    CCommonBaseButton plain;
    for (QPushButton* button : {static_cast<QPushButton*>(&custom), static_cast<QPushButton*>(&plain)})
    {
        button->setStyleSheet("background: white; border: none;");
        button->setFixedSize(40, 20);
    }
    ASSERT_TRUE(custom.LoadPixmap(file.fileName()));
    EXPECT_NE(custom.grab().toImage(), plain.grab().toImage());
    custom.ClearCustomImage();
    EXPECT_EQ(custom.grab().toImage(), plain.grab().toImage());
}

TEST(ChildWidgetBaseViewTest, EnterAndEscapeRequestConfirmAndCancel)
{
    CChildWidgetBaseView view(nullptr);
    EXPECT_EQ(view.parent(), nullptr);
    QSignalSpy confirm(&view, &CChildWidgetBaseView::RequestToConfirm);
    QSignalSpy cancel(&view, &CChildWidgetBaseView::RequestToCancel);
    QTest::keyClick(&view, Qt::Key_Return);
    QTest::keyClick(&view, Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClick(&view, Qt::Key_Escape);
    QTest::keyClick(&view, Qt::Key_A);
    EXPECT_EQ(confirm.count(), 2);
    EXPECT_EQ(cancel.count(), 1);
    EXPECT_TRUE(view.CheckClousure());
}

TEST(CommonOverlayWidgetTest, FollowsItsParentAndStaysOnTop)
{
    QWidget parent;
    parent.resize(200, 100);
    parent.show();
    CCommonOverlayWidget overlay(&parent);
    overlay.resize(parent.size());
    parent.resize(300, 150);
    EXPECT_EQ(overlay.size(), QSize(300, 150));
    auto* later = new QWidget(&parent);
    EXPECT_EQ(parent.children().last(), &overlay) << "raised above a child added later";
    (void)later;

    QWidget other;
    other.show();
    auto* orphan = new CCommonOverlayWidget(nullptr);
    orphan->setParent(&other);
    orphan->resize(10, 10);
    other.resize(50, 60);
    EXPECT_EQ(orphan->size(), QSize(10, 10)) << "no filter until NewParent";
    orphan->NewParent();
    other.resize(70, 80);
    EXPECT_EQ(orphan->size(), QSize(70, 80));
    EXPECT_TRUE(orphan->testAttribute(Qt::WA_TransparentForMouseEvents));
}

TEST(CommonBaseToolButtonTest, BracketsOnlyWhenCheckedAndAsked)
{
    CCommonBaseToolButton button;
    button.setStyleSheet("background: black; border: none;");
    button.setFixedSize(40, 40);
    button.setCheckable(true);
    const QImage plain = button.grab().toImage();
    button.SetCustomDrawCheckedStatus(true);
    EXPECT_EQ(button.grab().toImage(), plain) << "unchecked: no brackets";
    button.setChecked(true);
    const QImage checked = button.grab().toImage();
    EXPECT_NE(checked, plain);
    EXPECT_NE(checked.pixelColor(6, 20), plain.pixelColor(6, 20)) << "left bracket";
    EXPECT_NE(checked.pixelColor(33, 20), plain.pixelColor(33, 20)) << "right bracket";
}

TEST(WidgetBasesTest, ImageCentringAndLabelRotation)
{
    EXPECT_EQ(CImage::CenteredOffset(QSize(15, 15), QSize(10, 10)), QPoint(2, 2));
    EXPECT_EQ(CImage::CenteredOffset(QSize(10, 10), QSize(13, 13)), QPoint(-1, -1));
    CStaticLabel label;
    EXPECT_EQ(label.textFormat(), Qt::PlainText);
    {
        vktest::CExpectAssert expected("rotation_degree > 0.0 && rotation_degree < 360.0");
        label.SetRotateAngle(400);
    }
    EXPECT_EQ(label.GetRotateAngle(), 400);
    CSeparatorLine line;
    EXPECT_EQ(line.sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
    EXPECT_EQ(line.minimumSize(), QSize(0, 1));
}

TEST(WidgetBasesTest, MenuClosedWithoutAnimationReturnsAtOnce)
{
    QWidget window;
    window.resize(400, 400);
    CMenuBaseView menu(&window);
    QSignalSpy ended(&menu, &CMenuBaseView::ManuStatusEnded);
    menu.SetStartRect(QRect(0, 0, 10, 100));
    menu.SetEndRect(QRect(0, 0, 200, 100));
    menu.ShowMenu();
    ASSERT_TRUE(ended.wait(5000));
    EXPECT_EQ(menu.geometry(), QRect(0, 0, 200, 100));
    menu.CloseMenu(false);
    QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 2, 5000);
    EXPECT_EQ(menu.geometry(), QRect(0, 0, 10, 100));
}

namespace
{
class CTestToolbar : public CToolbarBaseView
{
public:
    explicit CTestToolbar(QWidget* parent, int columns) : CToolbarBaseView(parent)
    {
        _Grid = new QGridLayout(this);
        _Grid->setContentsMargins(0, 0, 0, 0);
        _Grid->setSpacing(0);
        for (int i = 0; i < columns; ++i)
        {
            auto* cell = new QWidget(this);
            cell->setFixedSize(40, 40);
            _Grid->addWidget(cell, 0, i);
        }
    }
    QGridLayout* _Grid;

protected:
    QLayout* GetToolbarLayout() override { return _Grid; }
};
}

TEST(WidgetBasesTest, ToolbarThatDoesNotFitIsHalvedAndKeptInside)
{
    QWidget window;
    window.setGeometry(0, 0, 1000, 800);
    CTestToolbar toolbar(&window, 7);
    toolbar.adjustSize();
    toolbar.SetStartRect(QRect(100, 100, 40, 40));
    toolbar.SetEndRect(QRect(140, 100, 280, 40));
    const QRect global_window(window.mapToGlobal(QPoint(0, 0)), QSize(300, 800));
    toolbar.AdjustLayoutIfExceeded(global_window);
    // Rows of four: 4 items, then 3.
    for (int column = 0; column < 7; ++column)
    {
        EXPECT_EQ(toolbar._Grid->itemAtPosition(0, column) != nullptr, column < 4) << column;
        EXPECT_EQ(toolbar._Grid->itemAtPosition(1, column) != nullptr, column < 3) << column;
    }
    const QRect end = toolbar.GetEndRect();
    EXPECT_EQ(end.width(), 160);
    EXPECT_EQ(end.height(), 81);
    EXPECT_LE(window.mapToGlobal(end.bottomRight()).x(), global_window.right() - 5);

    CTestToolbar fits(&window, 3);
    fits.SetStartRect(QRect(100, 100, 40, 40));
    fits.SetEndRect(QRect(2, 100, 120, 40));
    fits.AdjustLayoutIfExceeded(QRect(window.mapToGlobal(QPoint(0, 0)), QSize(1000, 800)));
    EXPECT_EQ(fits._Grid->itemAtPosition(0, 2) != nullptr, true) << "fits: never re-laid";
    EXPECT_EQ(fits.GetEndRect().left(), 5) << "only shifted inside by 5 pixels";
}

TEST(CommonPanelTabHeaderTest, TabButtonsBehaveAsRadioButtons)
{
    CCommonPanelTabHeaderView header;
    const QString first = "first";
    const QString second = "second";
    const QString command = "run";
    header.AddTabButton(1, &first, nullptr);
    header.AddSpacer(10);
    header.AddTabButton(2, &second, nullptr);
    header.AddButton(7, &command, nullptr);
    header.AddSpacer(0);
    QSignalSpy clicked(&header, &CCommonPanelTabHeaderView::NotifyButtonClickChanged);

    CCommonBaseButton* tab_1 = header.GetSpecificTabButton(1);
    CCommonBaseButton* tab_2 = header.GetSpecificTabButton(2);
    ASSERT_NE(tab_1, nullptr);
    ASSERT_NE(tab_2, nullptr);
    EXPECT_EQ(tab_1->objectName(), "_Tab_Button");
    QTest::mouseClick(tab_1, Qt::LeftButton);
    QTest::mouseClick(tab_2, Qt::LeftButton);
    EXPECT_FALSE(tab_1->isChecked());
    EXPECT_TRUE(tab_2->isChecked());
    QTest::mouseClick(tab_2, Qt::LeftButton);
    EXPECT_TRUE(tab_2->isChecked()) << "a checked tab stays checked";
    QTest::mouseClick(header.GetSpecificTabButton(7), Qt::LeftButton);
    ASSERT_EQ(clicked.count(), 3);
    EXPECT_EQ(clicked.at(0).at(0).toInt(), 1);
    EXPECT_EQ(clicked.at(1).at(0).toInt(), 2);
    EXPECT_EQ(clicked.at(2).at(0).toInt(), 7);

    header.SetButtonChecked(true, 1);
    EXPECT_TRUE(tab_1->isChecked());
    EXPECT_FALSE(tab_2->isChecked());
    EXPECT_EQ(clicked.count(), 3) << "set from code: no signal";
    header.ManageTabPagesEnabling(false, {2});
    EXPECT_FALSE(tab_1->isEnabled());
    EXPECT_TRUE(tab_2->isEnabled());
    header.SetButtonHidden(true, 2);
    EXPECT_FALSE(header.IsButtonVisible(2));
    EXPECT_EQ(header.GetSpecificTabButton(99), nullptr);
}

TEST(GraphicsUtilityTest, SnapsHalvesAwayFromZero)
{
    const std::vector<std::tuple<double, double, double>> cases{
        {2.5, 1, 3}, {-2.5, 1, -3}, {7, 5, 5}, {8, 5, 10}, {0.74, 0.5, 0.5}};
    for (const auto& [value, step, snapped] : cases)
        EXPECT_DOUBLE_EQ(CGraphicsUtility::GetInstance()->SnapValue(value, step), snapped) << value << "/" << step;
    vktest::CExpectAssert expected("snap > 0");
    EXPECT_DOUBLE_EQ(CGraphicsUtility::GetInstance()->SnapValue(7, -5), 5);
}

TEST(GraphicsUtilityTest, ProxyOwnsItsWidget)
{
    QPointer<QWidget> embedded = new QWidget;
    {
        CItemViewProxyWidget proxy;
        proxy.setWidget(embedded);
    }
    EXPECT_TRUE(embedded.isNull());
}

namespace
{
class CHostWindow : public QWidget, public IActivatableItemView
{
public:
    void ActivateWidget() override { ++_Activations; }
    int _Activations = 0;
};
}

TEST(ItemViewActivationTest, OnlyAnItemViewWindowIsActivated)
{
    CHostWindow host;
    QWidget child(&host);
    EXPECT_TRUE(IActivatableItemView::ActivateHostOf(&child));
    EXPECT_EQ(host._Activations, 1);
    QWidget plain;
    QWidget plain_child(&plain);
    EXPECT_FALSE(IActivatableItemView::ActivateHostOf(&plain_child));
}

TEST(PanelShowStyledColorsTest, CellColoursFromPaletteAndRgba)
{
    const QMap<QString, QString> palette{{"var(global_color_46)", "#FF414141"}};
    QString text;
    EXPECT_EQ(CPanelShowStyledColorsView::CellColor("var(global_color_46)", palette, &text), QColor("#414141"));
    EXPECT_EQ(text, "#FF414141");
    EXPECT_EQ(CPanelShowStyledColorsView::CellColor("rgba(10, 20, 30, 0.5)", palette, &text), QColor(10, 20, 30, 127));
    EXPECT_TRUE(text.isEmpty());
    EXPECT_FALSE(CPanelShowStyledColorsView::CellColor("rgba(256, 0, 0, 1)", palette, &text).isValid());

    // The compiled-in skins fill both tables.
    CPanelShowStyledColorsView view;
    EXPECT_GT(view.GetUi()->_List->rowCount(), 50);
    EXPECT_GT(view.GetUi()->_ListGlobal->rowCount(), 50);
    EXPECT_EQ(view.GetUi()->_List->horizontalHeaderItem(1)->text(), "DARK SKIN");
}
