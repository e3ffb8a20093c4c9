#include "main/src/controller/PanelListController.h"
#include "common/utils/ApplicationAppearanceHelper.h"
#include "tests/support/AssertExpectation.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace
{
CPanelListItemInfo Cell(int row, int column)
{
    CPanelListItemInfo info;
    info._Item_Row = row;
    info._Item_Col = column;
    return info;
}
}

TEST(PanelListControllerTest, ANewListAndAClearedRecord)
{
    CPanelListController list;
    EXPECT_EQ(list.GetNumRow(), 0);
    EXPECT_EQ(list.GetNumCol(), 0);
    EXPECT_EQ(list.GetAllRowsHeight(), 22);
    EXPECT_EQ(list.GetHorizzontalScroolbar(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(list.GetVerticalScroolbar(), Qt::ScrollBarAsNeeded);
    EXPECT_TRUE(list.GetFillListAscendingMode());
    EXPECT_EQ(list.GetDragAndDropCustomHighLightMode(), CPanelListModel::HIGHT_LIGHT_BY_POSITION);
    EXPECT_FALSE(list.GetDragAndDropManagement());
    EXPECT_FALSE(list.GetDragAndDropManagementOnlyOverHightLight());
    EXPECT_TRUE(list.GetDragAndDropAcceptDrop());
    EXPECT_TRUE(list.GetAlwaysSelectionStatus());
    EXPECT_EQ(list.GetSelectionMode(), CPanelListModel::SINGLE_SELECTION_MODE);
    EXPECT_EQ(list.GetSelectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(list.GetDividerRowPen().style(), Qt::NoPen);

    const CPanelListItemInfo info;
    EXPECT_EQ(info._Item_Row, -1);
    EXPECT_EQ(info._Item_Col, -1);
    EXPECT_TRUE(info._Enabled);
    EXPECT_EQ(info._Row_Height, -1);
    EXPECT_EQ(info._Background_Color, QColor(Qt::transparent));
    EXPECT_EQ(info._Text_Brush.color(),
              CApplicationAppearanceHelper::GetInstance()->GetStyleSheetColor(QStringLiteral("var(font_general)")));
    EXPECT_FALSE(info._Item_Id.isValid());
}

TEST(PanelListControllerTest, RowsAndColumnsFollowTheLargestIndices)
{
    CPanelListController list;
    list.AddItem(Cell(3, 1));
    EXPECT_EQ(list.GetNumRow(), 4);
    EXPECT_EQ(list.GetNumCol(), 2);
    list.AddItem(Cell(0, 0));
    list.AddItem(Cell(4, 2));
    EXPECT_EQ(list.GetNumRow(), 5);
    EXPECT_EQ(list.GetNumCol(), 3);

    list.AddColumnWidth(40);
    list.AddRowHeight(1, 30);
    list.SetAllRowsHeight(0);
    list.SetStretchLastHColumn(true);
    list.ClearItems();
    EXPECT_EQ(list.GetNumRow(), 0);
    EXPECT_EQ(list.GetItemCount(), 0);
    EXPECT_EQ(list.GetColumnWidth(0), 40);
    EXPECT_EQ(list.GetRowsHeight().value(1), 30);
    EXPECT_EQ(list.GetAllRowsHeight(), 0);
    EXPECT_TRUE(list.GetStretchLastHColumn());

    vktest::CExpectAssert row("item_info._Item_Row >= 0");
    vktest::CExpectAssert column("item_info._Item_Col >= 0");
    list.AddItem(CPanelListItemInfo());
    vktest::CExpectAssert index("index < _Item_List.count()");
    EXPECT_EQ(list.GetItem(7)._Item_Row, -1);
    vktest::CExpectAssert width("index < _Column_Width.count()");
    EXPECT_EQ(list.GetColumnWidth(3), 0);
}

TEST(PanelListControllerTest, IndicesOfTheLastRunOfARow)
{
    CPanelListController list;
    for (const int row : {0, 0, 1, 1, 0})
        list.AddItem(Cell(row, 0));
    QList<int> indices{99};
    list.GetItemsIndexByRow(0, indices);
    EXPECT_EQ(indices, QList<int>({4}));
    list.GetItemsIndexByRow(1, indices);
    EXPECT_EQ(indices, QList<int>({3, 2}));
    list.GetItemsIndexByRow(5, indices);
    EXPECT_TRUE(indices.isEmpty());
}

TEST(PanelListControllerTest, AcceptedDragValues)
{
    CPanelListController list;
    EXPECT_TRUE(list.CheckDragAndDropValue(5)) << "no list set";
    list.SetDragAndDropAcceptedValue({});
    EXPECT_FALSE(list.CheckDragAndDropValue(5)) << "an empty list";
    list.SetDragAndDropAcceptedValue({3, 5});
    EXPECT_TRUE(list.CheckDragAndDropValue(5));
    EXPECT_FALSE(list.CheckDragAndDropValue(4));
}

TEST(PanelListControllerTest, SignalsAndDividers)
{
    CPanelListController list;
    QSignalSpy enabled(&list, &CPanelListController::EnableStatusChanged);
    list.SetEnabledStatus(true);
    EXPECT_EQ(enabled.count(), 0);
    list.SetEnabledStatus(false);
    ASSERT_EQ(enabled.count(), 1);
    EXPECT_FALSE(enabled.at(0).at(0).toBool());
    QSignalSpy row(&list, &CPanelListController::RowSelectionChanged);
    list.SelectSpecificRow(2);
    ASSERT_EQ(row.count(), 1);
    EXPECT_EQ(row.at(0).at(0).toInt(), 2);

    list.EnableRowsDividerLine(true);
    EXPECT_EQ(list.GetDividerRowPen().style(), Qt::SolidLine);
    EXPECT_EQ(list.GetDividerRowPen().color(), QColor(Qt::white));
    EXPECT_DOUBLE_EQ(list.GetDividerRowPen().widthF(), 0.5);
    list.EnableRowsDividerLine(false);
    EXPECT_EQ(list.GetDividerRowPen().style(), Qt::NoPen);
    EXPECT_EQ(CPanelListController::GetItemIdPropertyName(), "ITEM_ID");
    EXPECT_EQ(CPanelListController::GetItemChannelPropertyName(), "ITEM_CHANNEL");
}

TEST(PanelListControllerTest, AnIconIsNeverGreyed)
{
    const QIcon icon = CPanelListController::GetIconFromName(":/icons/info.png");
    ASSERT_FALSE(icon.isNull());
    const QImage normal = icon.pixmap(24, QIcon::Normal).toImage();
    EXPECT_EQ(icon.pixmap(24, QIcon::Disabled).toImage(), normal);
    EXPECT_EQ(icon.pixmap(24, QIcon::Selected, QIcon::On).toImage(), normal);
    // A plain icon of the same file is greyed when disabled.
    const QIcon plain(":/icons/info.png");
    EXPECT_NE(plain.pixmap(24, QIcon::Disabled).toImage(), normal);
}
