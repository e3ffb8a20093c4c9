#include "common/utils/ApplicationAppearanceHelper.h"
#include "main/src/view/CustomControl/PanelListCellWidgetBase.h"
#include "tests/support/AssertExpectation.h"

#include <QLabel>
#include <QLayout>

#include <gtest/gtest.h>

namespace
{
QColor Skin(const char* variable)
{
    return CApplicationAppearanceHelper::GetInstance()->GetStyleSheetColor(QString::fromLatin1(variable));
}

// The cell's own painting on a transparent image.
QImage Painted(CPanelListCellWidgetBase& cell)
{
    QImage image(cell.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    cell.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}
}

TEST(PanelListCellTest, SelectionHighlightAndBorder)
{
    CPanelListCellWidgetBase cell;
    // Without the sheet's own background, to see what the cell paints.
    cell.setStyleSheet("background: transparent; border: none;");
    cell.resize(60, 24);
    EXPECT_EQ(qAlpha(Painted(cell).pixel(30, 12)), 0) << "nothing when neither selected nor highlighted";

    cell.Select(true);
    QImage image = Painted(cell);
    EXPECT_EQ(QColor(image.pixel(30, 12)).rgb(), Skin("var(selection)").rgb());
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << "rounded corner";

    // Border size 2: inset by 2 on every side with a 1 px frame of the selection colour.
    cell.SetBorderSize(2);
    image = Painted(cell);
    // The frame is stroked on the inset rectangle's edge: half a pixel either side of x = 2.
    EXPECT_EQ(qAlpha(image.pixel(0, 12)), 0);
    EXPECT_LT(qAlpha(image.pixel(1, 12)), qAlpha(image.pixel(3, 12)));
    EXPECT_GT(qAlpha(image.pixel(3, 12)), 0);
    EXPECT_EQ(qAlpha(image.pixel(59, 12)), 0);
    EXPECT_GT(qAlpha(image.pixel(57, 12)), 0);
    EXPECT_EQ(qAlpha(image.pixel(30, 0)), 0);

    // A highlighted drop target shows the highlight, even when selected.
    cell.ManageHighlightDuringDropOperation(&cell, true);
    EXPECT_FALSE(cell.GetHighLightActivationStatus()) << "highlighting is off";
    cell.SetHighLightStatus(true);
    cell.ManageHighlightDuringDropOperation(&cell, true);
    EXPECT_TRUE(cell.GetHighLightActivationStatus());
    const QColor highlight = Skin("var(global_color_33)");
    image = Painted(cell);
    EXPECT_EQ(QColor::fromRgba(image.pixel(30, 12)).alpha(), highlight.alpha());
    EXPECT_GT(qAlpha(image.pixel(0, 12)), 0) << "the highlight is not inset";
}

TEST(PanelListCellTest, HighlightMovesWithResetAndStaysWithout)
{
    CPanelListCellWidgetBase first;
    CPanelListCellWidgetBase second;
    first.SetHighLightStatus(true);
    second.SetHighLightStatus(true);
    for (CPanelListCellWidgetBase* cell : {&first, &second})
        cell->ManageHighlightDuringDropOperation(&first, true);
    EXPECT_TRUE(first.GetHighLightActivationStatus());
    EXPECT_FALSE(second.GetHighLightActivationStatus());
    // Switching one on without reset leaves the others as they are.
    for (CPanelListCellWidgetBase* cell : {&first, &second})
        cell->ManageHighlightDuringDropOperation(&second, false);
    EXPECT_TRUE(first.GetHighLightActivationStatus());
    EXPECT_TRUE(second.GetHighLightActivationStatus());
    for (CPanelListCellWidgetBase* cell : {&first, &second})
        cell->ManageHighlightDuringDropOperation(nullptr, true);
    EXPECT_FALSE(first.GetHighLightActivationStatus());
    EXPECT_FALSE(second.GetHighLightActivationStatus());

    first.ManageDragAndDropAction(&first);
    EXPECT_TRUE(first.IsDragTarget());
    first.EnableDragAndDrop(false);
    first.ManageDragAndDropAction(nullptr);
    EXPECT_TRUE(first.IsDragTarget()) << "ignored while dragging is off";
}

TEST(PanelListCellTest, DragImageAndChildren)
{
    CPanelListCellWidgetBase cell;
    cell.setStyleSheet("background: transparent; border: none;");
    auto* label = new QLabel(QStringLiteral("Front left"));
    cell.AddWidgetItem(label, 0, 0, Qt::AlignLeft);
    ASSERT_NE(cell.layout(), nullptr);
    EXPECT_EQ(cell.layout()->contentsMargins(), QMargins(2, 1, 2, 1));
    EXPECT_EQ(label->parentWidget(), &cell);
    cell.resize(80, 24);
    cell.Select(true);
    QPixmap without(cell.size());
    cell.DrawOnImage(without, false, 0.5);
    EXPECT_TRUE(cell.GetSelectionStatus()) << "the selection is kept";
    EXPECT_EQ(qAlpha(without.toImage().pixel(78, 12)), 0) << "no selection background";
    QPixmap with(cell.size());
    cell.DrawOnImage(with, true, 0.5);
    const int alpha = qAlpha(with.toImage().pixel(78, 12));
    EXPECT_GT(alpha, 0);
    EXPECT_LT(alpha, 200) << "half opacity";
    vktest::CExpectAssert null_item("item != NULL");
    cell.AddWidgetItem(nullptr, 0, 1, Qt::AlignLeft);
}
