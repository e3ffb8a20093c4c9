#include "main/src/view/PanelListView.h"
#include "common/res/src/DragSource.h"
#include "common/res/src/ItemViewActivation.h"
#include "common/utils/ApplicationAppearanceHelper.h"
#include "constants/FileNames.h"
#include "main/src/controller/PanelListController.h"
#include "main/src/view/CollapsableWidgetPanelListBox.h"
#include "main/src/view/CustomControl/PanelListCellSynopticItem.h"
#include "tests/support/AssertExpectation.h"

#include <QHeaderView>
#include <QMimeData>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace
{
CPanelListItemInfo Text(int row, int column, const QString& text)
{
    CPanelListItemInfo info;
    info._Item_Row = row;
    info._Item_Col = column;
    info._Text = text;
    return info;
}

CPanelListItemInfo Widget(int row, int column, CPanelListCellWidgetBase* cell)
{
    CPanelListItemInfo info = Text(row, column, QString());
    info._Cell_Widget = cell;
    return info;
}

struct CList
{
    CList() : _Controller(new CPanelListController()) { _View.Initialize(_Controller); }
    void Show(QSize size = QSize(300, 200))
    {
        _View.resize(size);
        _View.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&_View, 5000));
    }
    QString TextAt(int row, int column) const
    {
        const QTableWidgetItem* item = _View.item(row, column);
        return item ? item->text() : QStringLiteral("<none>");
    }
    QSharedPointer<CPanelListController> _Controller;
    CPanelListView _View;
};

bool SendEnter(QWidget* target, QPoint pos, const QVariant& drag_value = QVariant())
{
    QMimeData mime;
    mime.setData(DRAG_DROP_LIST_MIME_TYPE, QByteArray());
    mime.setProperty("Drag_And_Drop_Data_Property", drag_value);
    QDragEnterEvent event(pos, Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
    return event.isAccepted();
}

bool SendDrop(QWidget* target, QPoint pos, const QVariant& drag_value)
{
    QMimeData mime;
    mime.setData(DRAG_DROP_LIST_MIME_TYPE, QByteArray());
    mime.setProperty("Drag_And_Drop_Data_Property", drag_value);
    QDropEvent event(pos, Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
    return event.isAccepted();
}
}

TEST(PanelListViewTest, FillingInDescendingAndAscendingOrder)
{
    for (const bool ascending : {false, true})
    {
        CList list;
        list._Controller->SetFillListAscendingMode(ascending);
        for (int row = 0; row < 3; ++row)
            list._Controller->AddItem(Text(row, 0, QStringLiteral("row %1").arg(row)));
        list._View.FillList(false);
        ASSERT_EQ(list._View.rowCount(), 3);
        EXPECT_EQ(list.TextAt(ascending ? 0 : 2, 0), "row 0");
        EXPECT_EQ(list.TextAt(ascending ? 2 : 0, 0), "row 2");
        // The newest row comes on top when not ascending, at the end otherwise.
        list._Controller->AddItem(Text(3, 0, "row 3"));
        list._View.FillList(false);
        ASSERT_EQ(list._View.rowCount(), 4);
        EXPECT_EQ(list.TextAt(ascending ? 3 : 0, 0), "row 3");
        EXPECT_EQ(list.TextAt(ascending ? 0 : 3, 0), "row 0");
    }
}

TEST(PanelListViewTest, TextCellsRowHeightsAndSelections)
{
    CList list;
    CPanelListItemInfo tall = Text(0, 0, "tall");
    tall._Row_Height = 40;
    tall._Upper_Case = true;
    tall._Item_Id = 17;
    list._Controller->AddItem(tall);
    CPanelListItemInfo disabled = Text(1, 0, "disabled");
    disabled._Enabled = false;
    disabled._Selected = true;
    list._Controller->AddItem(disabled);
    CPanelListItemInfo chosen = Text(2, 0, "chosen");
    chosen._Selected = true;
    chosen._Text_Alignment = Qt::AlignRight;
    list._Controller->AddItem(chosen);
    list._Controller->AddItem(Text(3, 1, "second column"));
    list._View.FillList(true);
    EXPECT_EQ(list._View.rowHeight(0), 40);
    EXPECT_EQ(list._View.rowHeight(1), 22);
    EXPECT_EQ(list.TextAt(0, 0), "TALL");
    EXPECT_FALSE(list._View.item(1, 0)->flags() & Qt::ItemIsSelectable);
    EXPECT_FALSE(list._View.item(1, 0)->isSelected());
    EXPECT_TRUE(list._View.item(2, 0)->isSelected());
    EXPECT_EQ(list._View.item(2, 0)->textAlignment(), int(Qt::AlignRight));
    EXPECT_FALSE(list._View.item(0, 0)->flags() & Qt::ItemIsEditable);
    EXPECT_EQ(list._View.item(0, 1)->flags(), Qt::NoItemFlags) << "an empty cell";
    EXPECT_EQ(list._View.item(2, 0)->type(), 2) << "the record's index";
    list._View.item(0, 0)->setSelected(true);
    list._View.item(2, 0)->setSelected(false);
    EXPECT_EQ(list._View.GetCurrentSelectedItemId().toInt(), 17);

    // Without an all-rows height the per-row heights apply.
    list._Controller->ClearItems();
    list._Controller->SetAllRowsHeight(0);
    list._Controller->AddRowHeight(1, 30);
    for (int row = 0; row < 3; ++row)
        list._Controller->AddItem(Text(row, 0, "x"));
    list._View.FillList(true);
    EXPECT_EQ(list._View.rowHeight(1), 30);
}

TEST(PanelListViewTest, AlwaysASelection)
{
    CList list;
    for (int row = 0; row < 3; ++row)
        list._Controller->AddItem(Text(row, 0, QStringLiteral("row %1").arg(row)));
    list._View.FillList(true);
    list.Show();
    const QRect second = list._View.visualItemRect(list._View.item(1, 0));
    QTest::mouseClick(list._View.viewport(), Qt::LeftButton, Qt::NoModifier, second.center());
    ASSERT_EQ(list._View.GetRowSelected(), QList<int>({1}));
    QTest::mouseClick(list._View.viewport(), Qt::LeftButton, Qt::ControlModifier, second.center());
    EXPECT_EQ(list._View.GetRowSelected(), QList<int>({1})) << "the only selected row stays";

    list._Controller->SetAlwaysSelectionStatus(false);
    QTest::mouseClick(list._View.viewport(), Qt::LeftButton, Qt::ControlModifier, second.center());
    EXPECT_TRUE(list._View.GetRowSelected().isEmpty());

    // The controller selects a row through the view.
    list._Controller->SelectSpecificRow(2);
    EXPECT_EQ(list._View.GetRowSelected(), QList<int>({2}));
    list._View.ClearSelectedItems(true);
    EXPECT_TRUE(list._View.GetRowSelected().isEmpty());
}

TEST(PanelListViewTest, RoundedSelectionBars)
{
    const QColor selection =
        CApplicationAppearanceHelper::GetInstance()->GetStyleSheetColor(QStringLiteral("var(selection)"));
    QTableWidget table(1, 3);
    for (int column = 0; column < 3; ++column)
        table.setItem(0, column, new QTableWidgetItem());
    struct CASE
    {
        int columns;
        bool row_selection;
        int column;
        bool left_round, right_round;
    };
    const std::vector<CASE> cases{
        {3, true, 0, true, false}, {3, true, 1, false, false}, {3, true, 2, false, true},
        {1, true, 0, true, true},  {3, false, 1, true, true},
    };
    for (const CASE& c : cases)
    {
        CCustomItemDelegate delegate(c.columns, &table, c.row_selection);
        QImage image(80, 22, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QStyleOptionViewItem option;
        option.rect = QRect(0, 0, 80, 22);
        option.state = QStyle::State_Selected | QStyle::State_Enabled;
        QPainter painter(&image);
        delegate.paint(&painter, option, table.model()->index(0, c.column));
        painter.end();
        EXPECT_EQ(QColor(image.pixel(40, 11)).rgb(), selection.rgb()) << c.column;
        EXPECT_EQ(qAlpha(image.pixel(0, 1)) < 128, c.left_round) << c.columns << " " << c.column;
        EXPECT_EQ(qAlpha(image.pixel(79, 1)) < 128, c.right_round) << c.columns << " " << c.column;
        EXPECT_EQ(qAlpha(image.pixel(40, 0)), 0) << "one pixel above the bar";
    }
}

TEST(PanelListViewTest, DraggingACellSignalsTheDragAndItsEnd)
{
    CList list;
    list._Controller->SetDragAndDropManagement(true, false);
    auto* first = new CPanelListCellWidgetBase();
    first->setProperty("Drag_And_Drop_Data_Property", 4);
    auto* second = new CPanelListCellWidgetBase();
    second->EnableDragAndDrop(false);
    list._Controller->AddItem(Widget(0, 0, first));
    list._Controller->AddItem(Widget(1, 0, second));
    list._View.FillList(true);
    list.Show();
    EXPECT_EQ(list._View.cellWidget(0, 0), first);
    EXPECT_EQ(first->GetRow(), 0);
    QSignalSpy dragged(&list._View, &CPanelListView::DragAndDropAction);
    QSignalSpy highlighted(&list._View, &CPanelListView::HighlightDuringDropOperation);
    const QPoint on_first = first->geometry().center();
    QTest::mousePress(list._View.viewport(), Qt::LeftButton, Qt::NoModifier, on_first);
    ASSERT_TRUE(list._View.item(0, 0)->isSelected());
    QMouseEvent move(QEvent::MouseMove, on_first + QPoint(5, 5), list._View.viewport()->mapToGlobal(on_first),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(list._View.viewport(), &move);
    ASSERT_GE(dragged.count(), 1);
    EXPECT_EQ(dragged.at(0).at(0).value<CPanelListCellWidgetBase*>(), first);
    EXPECT_TRUE(first->IsDragTarget());
    // The drag ends (the offscreen platform drops nothing): every cell hears it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return dragged.count() == 2; }, 5000));
    EXPECT_EQ(dragged.at(1).at(0).value<CPanelListCellWidgetBase*>(), nullptr);
    EXPECT_FALSE(first->IsDragTarget());
    ASSERT_GE(highlighted.count(), 1);
    EXPECT_EQ(highlighted.last().at(0).value<CPanelListCellWidgetBase*>(), nullptr);
    QTest::mouseRelease(list._View.viewport(), Qt::LeftButton, Qt::NoModifier, on_first);

    // A cell that cannot be dragged starts nothing.
    QTest::mousePress(list._View.viewport(), Qt::LeftButton, Qt::NoModifier, second->geometry().center());
    QMouseEvent still(QEvent::MouseMove, second->geometry().center() + QPoint(5, 5), QPoint(), Qt::NoButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(list._View.viewport(), &still);
    QTest::mouseRelease(list._View.viewport(), Qt::LeftButton, Qt::NoModifier, second->geometry().center());
    EXPECT_EQ(dragged.count(), 2);
}

TEST(PanelListViewTest, AcceptedDragValues)
{
    CList source;
    for (int row = 0; row < 2; ++row)
    {
        auto* cell = new CPanelListCellWidgetBase();
        cell->setProperty("Drag_And_Drop_Data_Property", row + 1);
        source._Controller->AddItem(Widget(row, 0, cell));
    }
    source._Controller->SetSelectionMode(CPanelListModel::EXTENDED_SELECTION_MODE);
    source._View.FillList(true);

    CList target;
    target._Controller->SetDragAndDropManagement(true, false);
    target._Controller->AddItem(Text(0, 0, "target"));
    target._View.FillList(true);
    const CDragSource::CStandIn from(&source._View);
    EXPECT_FALSE(SendEnter(target._View.viewport(), QPoint(5, 5))) << "nothing selected in the source";
    source._View.item(0, 0)->setSelected(true);
    source._View.item(1, 0)->setSelected(true);
    EXPECT_TRUE(SendEnter(target._View.viewport(), QPoint(5, 5))) << "no accepted values set";
    target._Controller->SetDragAndDropAcceptedValue({1});
    EXPECT_FALSE(SendEnter(target._View.viewport(), QPoint(5, 5))) << "value 2 is refused";
    target._Controller->SetDragAndDropAcceptedValue({1, 2});
    EXPECT_TRUE(SendEnter(target._View.viewport(), QPoint(5, 5)));
    {
        const CDragSource::CStandIn itself(&target._View);
        target._Controller->SetDragAndDropAcceptedValue({});
        QMimeData mime;
        mime.setData(DRAG_DROP_LIST_MIME_TYPE, QByteArray());
        QDragEnterEvent event(QPoint(5, 5), Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target._View.viewport(), &event);
        EXPECT_TRUE(event.isAccepted()) << "a move within the list";
        EXPECT_EQ(event.dropAction(), Qt::MoveAction);
    }
    QMimeData other;
    other.setData(DRAG_DROP_COLLAPSABLE_MIME_TYPE, QByteArray());
    QDragEnterEvent header(QPoint(5, 5), Qt::CopyAction, &other, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target._View.viewport(), &header);
    EXPECT_FALSE(header.isAccepted());
}

namespace
{
// Two cells one above the other, 40 px each; only the lower one can be a drop target.
struct CTargets : CList
{
    CTargets()
    {
        _Controller->SetDragAndDropManagement(true, true);
        _Controller->SetAllRowsHeight(40);
        _Upper = new CPanelListCellWidgetBase();
        _Lower = new CPanelListCellWidgetBase();
        _Lower->SetHighLightStatus(true);
        _Lower->setProperty("ITEM_ID", 0);
        CPanelListItemInfo lower = Widget(1, 0, _Lower);
        lower._Item_Id = 55;
        _Controller->AddItem(Widget(0, 0, _Upper));
        _Controller->AddItem(lower);
        _Controller->AddColumnWidth(200);
        _View.FillList(true);
        Show(QSize(220, 120));
    }
    CPanelListCellWidgetBase* _Upper;
    CPanelListCellWidgetBase* _Lower;
};
}

TEST(PanelListViewTest, HighlightNearThePointerAndDropOverIt)
{
    CTargets list;
    ASSERT_EQ(list._Lower->geometry().top(), 40);
    QSignalSpy highlighted(&list._View, &CPanelListView::HighlightDuringDropOperation);
    // The pointer on the upper cell, 8 px above the lower one: the lower one is the target.
    EXPECT_TRUE(list._View.HighlightItemByPosition(QPoint(20, 32)));
    EXPECT_EQ(highlighted.last().at(0).value<CPanelListCellWidgetBase*>(), list._Lower);
    EXPECT_TRUE(list._Lower->GetHighLightActivationStatus());
    // 12 px above: none.
    EXPECT_FALSE(list._View.HighlightItemByPosition(QPoint(20, 28)));
    EXPECT_EQ(highlighted.last().at(0).value<CPanelListCellWidgetBase*>(), nullptr);
    EXPECT_FALSE(list._Lower->GetHighLightActivationStatus());

    // Dropped with no active highlight: nothing. Over the highlighted cell: its id and data.
    QSignalSpy dropped(&list._View, &CPanelListView::DropEventFinished);
    const CDragSource::CStandIn itself(&list._View);
    ASSERT_TRUE(SendEnter(list._View.viewport(), QPoint(20, 10)));
    EXPECT_TRUE(SendDrop(list._View.viewport(), QPoint(20, 10), 3));
    EXPECT_EQ(dropped.count(), 0);
    list._Lower->setProperty("Drag_And_Drop_Data_Property", "slot");
    ASSERT_TRUE(SendEnter(list._View.viewport(), QPoint(20, 50)));
    list._View.HighlightItemByPosition(QPoint(20, 50));
    SendDrop(list._View.viewport(), QPoint(20, 10), 3);
    ASSERT_EQ(dropped.count(), 1);
    EXPECT_EQ(dropped.at(0).at(0).toInt(), 1);
    EXPECT_EQ(dropped.at(0).at(1).toInt(), 0);
    EXPECT_EQ(dropped.at(0).at(2).toInt(), 55);
    EXPECT_EQ(dropped.at(0).at(3).toInt(), 3);
    EXPECT_EQ(dropped.at(0).at(4).toString(), "slot");

    // Anywhere: the item under the pointer, without a cell's data.
    list._Controller->SetDragAndDropManagement(true, false);
    ASSERT_TRUE(SendEnter(list._View.viewport(), QPoint(20, 10)));
    SendDrop(list._View.viewport(), QPoint(20, 10), 3);
    ASSERT_EQ(dropped.count(), 2);
    EXPECT_EQ(dropped.at(1).at(0).toInt(), 0);
    EXPECT_EQ(dropped.at(1).at(2).toInt(), -1);
    EXPECT_FALSE(dropped.at(1).at(4).isValid());
}

TEST(PanelListViewTest, TheLastFreeSlotOfAColumn)
{
    CList list;
    list._Controller->SetDragAndDropManagement(true, false);
    list._Controller->SetAllRowsHeight(30);
    list._Controller->AddColumnWidth(100);
    list._Controller->AddColumnWidth(100);
    std::vector<CPanelListCellWidgetBase*> cells;
    for (int row = 0; row < 3; ++row)
    {
        for (int column = 0; column < 2; ++column)
        {
            auto* cell = new CPanelListCellWidgetBase();
            cell->SetHighLightStatus(column == 1 || row < 2);
            cells.push_back(cell);
            list._Controller->AddItem(Widget(row, column, cell));
        }
    }
    list._View.FillList(true);
    list.Show(QSize(220, 200));
    int last = -1;
    const QRect first = cells[0]->geometry();
    EXPECT_EQ(list._View.GetColumnRect(0, &last), QRect(first.topLeft(), QSize(first.width(), 2 * first.height())));
    EXPECT_EQ(last, 1);
    // Below the used cells of column 1: the last one of it is the target.
    list._View.HighlightItemByFirstColumnAvailable(QPoint(150, 150));
    EXPECT_EQ(list._Controller->GetDragAndDropCustomHighLight(), (QMap<int, int>{{1, 2}}));
    EXPECT_TRUE(cells[5]->GetHighLightActivationStatus());
    // Over the cells: no fixed target.
    list._View.HighlightItemByFirstColumnAvailable(QPoint(150, 40));
    EXPECT_TRUE(list._Controller->GetDragAndDropCustomHighLight().isEmpty());
    EXPECT_FALSE(cells[5]->GetHighLightActivationStatus());
}

TEST(PanelListViewTest, SizesIconsAndAnimation)
{
    CList list;
    for (int row = 0; row < 3; ++row)
    {
        CPanelListItemInfo info = Text(row, 0, "x");
        info._Icon_Name = row < 2 ? QStringLiteral(":/icons/info.png") : QStringLiteral(":/icons/alert.png");
        list._Controller->AddItem(info);
    }
    list._View.FillList(true);
    EXPECT_EQ(list._View.GetEstimedHeight(),
              66 + 2 * list._View.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &list._View));
    EXPECT_EQ(list._View.sizeHint().height(), 66);
    EXPECT_EQ(list._View.GetIconCacheCount(), 2) << "one icon per file";
    list._View.FillList(true);
    EXPECT_EQ(list._View.GetIconCacheCount(), 2);

    list._Controller->SetAnimation(QRect(0, 0, 200, 0), QRect(0, 0, 200, 90), 150);
    list._View.ShowPanelList();
    QPropertyAnimation* animation = list._View.GetAnimation();
    EXPECT_TRUE(list._View.isVisible());
    EXPECT_EQ(animation->duration(), 150);
    EXPECT_EQ(animation->direction(), QAbstractAnimation::Forward);
    ASSERT_TRUE(QTest::qWaitFor([&] { return animation->state() == QAbstractAnimation::Stopped; }, 5000));
    EXPECT_EQ(list._View.geometry(), QRect(0, 0, 200, 90));
    list._View.HidePanelList(true);
    EXPECT_EQ(animation->duration(), 0);
    EXPECT_EQ(animation->direction(), QAbstractAnimation::Backward);

    list._Controller->SetHideSelectionStatus(true);
    list._View.FillList(true);
    EXPECT_EQ(list._View.styleSheet(), "CPanelListView::item:selected {background: transparent;}");
    vktest::CExpectAssert height("height > 0");
    list._View.SetCustomFontHeight(0);
}

TEST(PanelListViewTest, MatchedItemSelectsItsRowSilently)
{
    CList list;
    auto* mine = new CPanelListCellSynopticItem();
    auto* other = new CPanelListCellSynopticItem();
    list._Controller->AddItem(Widget(0, 0, mine));
    list._Controller->AddItem(Widget(1, 0, other));
    list._View.FillList(true);
    mine->SetItemData(11, UNDEFINED_ITEM_DATA_UID, &list._View);
    other->SetItemData(12, 11, &list._View);
    EXPECT_EQ(other->GetMatchedItemUid(), 11u);
    QSignalSpy changed(&list._View, &QTableWidget::itemSelectionChanged);
    mine->ManageSelectMatchedItem(true, 12);
    EXPECT_FALSE(list._View.item(0, 0)->isSelected()) << "another item's uid";
    mine->ManageSelectMatchedItem(true, 11);
    EXPECT_TRUE(list._View.item(0, 0)->isSelected());
    EXPECT_EQ(changed.count(), 0);
    vktest::CExpectAssert undefined("matched_uid != UNDEFINED_ITEM_DATA_UID");
    mine->ManageSelectMatchedItem(false, UNDEFINED_ITEM_DATA_UID);
}

TEST(PanelListViewTest, ListBoxOfACollapsableWidget)
{
    auto* list = new CPanelListView();
    QSharedPointer<CPanelListController> controller(new CPanelListController());
    list->Initialize(controller);
    for (int row = 0; row < 4; ++row)
        controller->AddItem(Text(row, 0, "x"));
    list->FillList(true);
    CCollapsableWidgetPanelListBox box(list, controller);
    EXPECT_EQ(box.GetPanelList(), list);
    EXPECT_EQ(box.GetController(), controller);
    EXPECT_EQ(box.GetWidgetEstimedHeight(), list->GetEstimedHeight());
    box.SetCustomWidgetEstimedHeight(10);
    EXPECT_EQ(box.GetWidgetEstimedHeight(), 10);
    delete list;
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

TEST(PanelListViewTest, FocusInsideAnItemViewActivatesItAndTheWheelStaysInside)
{
    CHostWindow host;
    auto* list = new CPanelListView(&host);
    QSharedPointer<CPanelListController> controller(new CPanelListController());
    list->Initialize(controller);
    list->resize(100, 60);
    host.show();
    QApplication::setActiveWindow(&host);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host, 5000));
    list->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&] { return host._Activations == 1; }, 5000));
    QWheelEvent wheel(QPointF(5, 5), list->mapToGlobal(QPoint(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(list->viewport(), &wheel);
    EXPECT_TRUE(wheel.isAccepted());
}
