#include "main/src/view/PanelListView.h"

#include "common/res/src/DragSource.h"
#include "common/res/src/ItemViewActivation.h"
#include "common/utils/ApplicationAppearanceHelper.h"
#include "common/utils/DbgAssert.h"
#include "constants/FileNames.h"
#include "main/src/controller/PanelListController.h"
#include "main/src/view/CustomControl/PanelListCellWidgetBase.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QHeaderView>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QWheelEvent>

#include <exception>

namespace
{
const char* const ITEM_ID = "ITEM_ID";
const char* const ITEM_CHANNEL = "ITEM_CHANNEL";

QByteArray DragDataPropertyName()
{
    return CPanelListCellWidgetBase::Drag_And_Drop_Data_Property.toLatin1();
}
}

CCustomTableWidgetItem::CCustomTableWidgetItem(const QIcon& icon, const QString& text, int type)
    : QObject(nullptr), QTableWidgetItem(icon, text, type)
{
}

CCustomItemDelegate::CCustomItemDelegate(int column_count, QTableWidget* table, bool row_selection)
    : QItemDelegate(nullptr), _Column_Count(column_count),
      _Round_Radius(CApplicationAppearanceHelper::GetInstance()->GetRoundSelectionRect()),
      _Selection_Brush(
          CApplicationAppearanceHelper::GetInstance()->GetStyleSheetColor(QStringLiteral("var(selection)")),
          Qt::SolidPattern),
      _Row_Selection(row_selection), _Table(table)
{
}

void CCustomItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    CASSERT(painter != NULL);
    CASSERT(_Table != NULL);
    if (painter == nullptr || _Table == nullptr)
        return;
    if (_Table->item(index.row(), index.column()) == nullptr)
    {
        QItemDelegate::paint(painter, option, index);
        return;
    }
    const bool selected = (option.state & QStyle::State_Selected) != 0;
    if (auto* cell = qobject_cast<CPanelListCellWidgetBase*>(_Table->cellWidget(index.row(), index.column())))
    {
        cell->Select(selected);
        return;
    }
    QStyleOptionViewItem standard(option);
    if (selected)
    {
        const int x1 = option.rect.left();
        const int y1 = option.rect.top();
        const int x2 = option.rect.right();
        const int y2 = option.rect.bottom();
        const double r = _Round_Radius;
        QPainterPath path;
        path.setFillRule(Qt::WindingFill);
        if (_Column_Count <= 1 || !_Row_Selection)
        {
            path.addRoundedRect(QRectF(x1, y1 + 1, x2 - x1 + 1, y2 - y1 - 1), r, r);
        }
        else if (index.column() == 0)
        {
            path.addRoundedRect(QRectF(x1, y1 + 1, y2 - y1 - 1, y2 - y1 - 1), r, r);
            path.addRect(QRectF(x1 + r, y1 + 1, x2 - x1 - r + 1, y2 - y1 - 1));
        }
        else if (index.column() == _Column_Count - 1)
        {
            path.addRoundedRect(QRectF(x2 - (y2 - y1 - 1), y1 + 1, y2 - y1, y2 - y1 - 1), r, r);
            path.addRect(QRectF(x1, y1 + 1, x2 - x1 - r + 1, y2 - y1 - 1));
        }
        else
        {
            path.addRect(QRectF(x1, y1 + 1, x2 - x1 + 1, y2 - y1 - 1));
        }
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(_Selection_Brush);
        painter->drawPath(path);
        painter->restore();
        // The standard painting keeps the selected text colour but must not square the bar off.
        standard.palette.setBrush(QPalette::Highlight, Qt::transparent);
    }
    QItemDelegate::paint(painter, standard, index);
}

CPanelListView::CPanelListView(QWidget* parent) : QTableWidget(parent), _Animation(this, QByteArrayLiteral("geometry"))
{
    setFocusPolicy(Qt::StrongFocus);
    _Animation.setEasingCurve(QEasingCurve::Linear);
    // The cells' slots may be reached through queued connections.
    qRegisterMetaType<CPanelListCellWidgetBase*>();
}

CPanelListView::~CPanelListView()
{
    ClearAll();
    _Icon_Cache.clear();
    _Delegates.clear();
    _Controller.reset();
}

void CPanelListView::Initialize(QSharedPointer<CPanelListController> controller)
{
    CASSERT(controller != NULL);
    if (_Controller)
        disconnect(_Controller.data(), nullptr, this, nullptr);
    _Controller = controller;
    if (_Controller)
        connect(_Controller.data(), &CPanelListController::RowSelectionChanged, this, &QTableWidget::selectRow);
}

int CPanelListView::ManageAscendingMode(int row) const
{
    if (!_Controller || _Controller->GetFillListAscendingMode())
        return row;
    return _Controller->GetNumRow() - 1 - row;
}

void CPanelListView::AddRowDelegate(int row)
{
    try
    {
        QSharedPointer<CCustomItemDelegate> custom_delegate(
            new CCustomItemDelegate(columnCount(), this, selectionBehavior() != QAbstractItemView::SelectItems));
        CASSERT(custom_delegate != NULL);
        _Delegates.append(custom_delegate);
        setItemDelegateForRow(row, custom_delegate.data());
    }
    catch (const std::exception& e)
    {
        CASSERT_EXCEPTION(e);
    }
}

void CPanelListView::FillList(bool full)
{
    CASSERT(_Controller != NULL);
    if (!_Controller)
        return;
    if (full || _First_Fill_Pending)
    {
        FillFullList();
        _First_Fill_Pending = false;
    }
    else
    {
        if (!_Controller->GetFillListAscendingMode())
            insertRow(0);
        const int count = _Controller->GetItemCount();
        const int columns = _Controller->GetNumCol();
        if (columns > 0)
        {
            for (int idx = count - columns; idx < count; ++idx)
            {
                // Fewer cells than columns: nothing is read before the first cell.
                if (idx < 0)
                {
                    CASSERT_REPORT(__FILE__, __LINE__, "idx >= 0");
                    continue;
                }
                FillItemList(idx);
                const CPanelListItemInfo info = _Controller->GetItem(idx);
                if (info._Selected && info._Enabled)
                {
                    if (QTableWidgetItem* added = item(ManageAscendingMode(info._Item_Row), info._Item_Col))
                        added->setSelected(true);
                }
                AddRowDelegate(info._Item_Row);
            }
        }
    }
    viewport()->update();
}

void CPanelListView::FillFullList()
{
    CASSERT(_Controller != NULL);
    if (!_Controller)
        return;
    try
    {
        QHeaderView* header_v = verticalHeader();
        QHeaderView* header_h = horizontalHeader();
        CASSERT(header_v != NULL);
        CASSERT(header_h != NULL);
        if (header_v == nullptr || header_h == nullptr)
            return;
        header_v->setMinimumSectionSize(0);
        ClearAll();

        const CPanelListController& controller = *_Controller;
        setColumnCount(controller.GetNumCol());
        setGridStyle(controller.GetGridStyle());
        // No room for a grid that is not drawn: a selected row is one bar, without gaps.
        setShowGrid(controller.GetGridStyle() != Qt::NoPen);
        setSelectionBehavior(controller.GetSelectionBehavior());
        setVerticalScrollBarPolicy(controller.GetVerticalScroolbar());
        setHorizontalScrollBarPolicy(controller.GetHorizzontalScroolbar());
        const int icon = CPanelListController::GetDefaultWidthColumnCheck();
        setIconSize(QSize(icon, icon));
        const bool accept_drops = controller.GetDragAndDropManagement() && controller.GetDragAndDropAcceptDrop();
        setAcceptDrops(accept_drops);
        viewport()->setAcceptDrops(accept_drops);

        for (int column = 0; column < controller.GetColumnWidthCount(); ++column)
            setColumnWidth(column, controller.GetColumnWidth(column));
        header_h->setStretchLastSection(controller.GetStretchLastHColumn());
        header_v->setStretchLastSection(controller.GetStretchLastVRow());

        switch (controller.GetSelectionMode())
        {
        case CPanelListModel::SINGLE_SELECTION_MODE: setSelectionMode(QAbstractItemView::SingleSelection); break;
        case CPanelListModel::EXTENDED_SELECTION_MODE: setSelectionMode(QAbstractItemView::ExtendedSelection); break;
        case CPanelListModel::NO_SELECTION_MODE: setSelectionMode(QAbstractItemView::NoSelection); break;
        default: CASSERT_FALSE(); break;
        }

        if (!controller.GetHorizzontalHeaderShowStatus())
        {
            header_h->hide();
        }
        else
        {
            header_h->show();
            if (!controller.GetColumnHeaderLabels().isEmpty())
            {
                setHorizontalHeaderLabels(controller.GetColumnHeaderLabels());
                header_h->setDefaultAlignment(Qt::AlignLeft);
            }
        }
        header_v->setVisible(controller.GetVerticalHeaderShowStatus());

        for (int index = 0; index < controller.GetItemCount(); ++index)
        {
            FillItemList(index);
            const CPanelListItemInfo info = controller.GetItem(index);
            if (info._Selected && info._Enabled)
            {
                if (QTableWidgetItem* filled = item(ManageAscendingMode(info._Item_Row), info._Item_Col))
                    filled->setSelected(true);
            }
            AddRowDelegate(info._Item_Row);
        }

        if (controller.GetAutoResizeContentToAllRowsStatus())
        {
            header_v->setSectionResizeMode(QHeaderView::ResizeToContents);
        }
        else
        {
            for (const int row : controller.GetResizeToContentRow())
                resizeRowToContents(row);
        }
        if (controller.GetStretchToAllColumnStatus())
        {
            header_h->setSectionResizeMode(QHeaderView::Stretch);
        }
        else
        {
            for (const int column : controller.GetResizeToContentCol())
                resizeColumnToContents(column);
        }
        if (controller.GetHideSelectionStatus())
            setStyleSheet(QStringLiteral("CPanelListView::item:selected {background: transparent;}"));

        for (int row = 0; row < rowCount(); ++row)
        {
            for (int column = 0; column < columnCount(); ++column)
            {
                if (item(row, column) != nullptr)
                    continue;
                auto* empty = new QTableWidgetItem();
                empty->setFlags(Qt::NoItemFlags);
                setItem(row, column, empty);
            }
        }
    }
    catch (const std::exception& e)
    {
        CASSERT_EXCEPTION(e);
    }
}

void CPanelListView::FillItemList(int index)
{
    CASSERT(_Controller != NULL);
    if (!_Controller)
        return;
    setRowCount(_Controller->GetNumRow());
    const CPanelListItemInfo info = _Controller->GetItem(index);
    const QString text = info._Upper_Case ? info._Text.toUpper() : info._Text;
    const int row = ManageAscendingMode(info._Item_Row);
    const int column = info._Item_Col;
    QFont custom_font;
    if (_Custom_Font_Height > 0)
    {
        custom_font = QApplication::font();
        custom_font.setPointSize(static_cast<int>(_Custom_Font_Height));
    }

    CPanelListCellWidgetBase* cell = info._Cell_Widget;
    CCustomTableWidgetItem* table_item = nullptr;
    if (cell != nullptr)
    {
        table_item = new CCustomTableWidgetItem(QIcon(info._Icon_Name), text, index);
        if (!info._Enabled)
            table_item->setFlags(table_item->flags() & ~(Qt::ItemIsSelectable | Qt::ItemIsEnabled));
        if (info._Item_Id.isValid())
        {
            table_item->setProperty(ITEM_ID, info._Item_Id);
            cell->setProperty(ITEM_ID, info._Item_Id);
        }
        if (info._Item_Channel.isValid())
        {
            table_item->setProperty(ITEM_CHANNEL, info._Item_Channel);
            cell->setProperty(ITEM_CHANNEL, info._Item_Channel);
        }
        setItem(row, column, table_item);
        cell->SetRowCol(row, column);
        if (_Custom_Font_Height > 0)
            table_item->setFont(custom_font);
        if (cell->GetHighLightStatus())
            connect(this, &CPanelListView::HighlightDuringDropOperation, cell,
                    &CPanelListCellWidgetBase::ManageHighlightDuringDropOperation, Qt::UniqueConnection);
        if (cell->IsEnabledDragAndDrop())
            connect(this, &CPanelListView::DragAndDropAction, cell, &CPanelListCellWidgetBase::ManageDragAndDropAction,
                    Qt::UniqueConnection);
        setCellWidget(row, column, cell);
    }
    else
    {
        table_item = new CCustomTableWidgetItem(GetIconCachedFromName(info), text, index);
        if (!_Controller->GetItemEditableStatus())
            table_item->setFlags(table_item->flags() & ~Qt::ItemIsEditable);
        if (info._Item_Id.isValid())
            table_item->setProperty(ITEM_ID, info._Item_Id);
        if (info._Item_Channel.isValid())
            table_item->setProperty(ITEM_CHANNEL, info._Item_Channel);
        if (!info._Enabled)
            table_item->setFlags(table_item->flags() & ~(Qt::ItemIsSelectable | Qt::ItemIsEnabled));
        if (info._Text_Brush.style() != Qt::NoBrush)
            table_item->setForeground(info._Text_Brush);
        else
            table_item->setData(Qt::ForegroundRole, QVariant());
        table_item->setBackground(QBrush(info._Background_Color, Qt::SolidPattern));
        if (info._Text_Alignment > 0)
            table_item->setTextAlignment(info._Text_Alignment);
        if (_Custom_Font_Height > 0)
            table_item->setFont(custom_font);
        setItem(row, column, table_item);
    }
    ApplyRowHeight(info);
}

void CPanelListView::ApplyRowHeight(const CPanelListItemInfo& info)
{
    const int row = ManageAscendingMode(info._Item_Row);
    if (info._Row_Height != -1)
    {
        setRowHeight(row, info._Row_Height);
        return;
    }
    const int all_rows = _Controller->GetAllRowsHeight();
    if (all_rows != 0)
    {
        setRowHeight(row, all_rows);
        return;
    }
    const QMap<int, int> heights = _Controller->GetRowsHeight();
    for (auto it = heights.constBegin(); it != heights.constEnd(); ++it)
        setRowHeight(it.key(), it.value());
}

void CPanelListView::FillEntireRow(int row)
{
    CASSERT(_Controller != NULL);
    if (!_Controller)
        return;
    QList<int> indices;
    _Controller->GetItemsIndexByRow(row, indices);
    for (const int index : indices)
        FillItemList(index);
    AddRowDelegate(row);
    viewport()->update();
}

void CPanelListView::ClearAll()
{
    const bool blocked = blockSignals(true);
    for (int row = 0; row < rowCount(); ++row)
        setItemDelegateForRow(row, nullptr);
    clear();
    _Delegates.clear();
    blockSignals(blocked);
}

void CPanelListView::ShowPanelList()
{
    CASSERT(_Controller != NULL);
    if (!_Controller)
        return;
    QRect start;
    QRect end;
    _Controller->GetAnimationRect(start, end);
    show();
    _Animation.stop();
    _Animation.setStartValue(start);
    _Animation.setEndValue(end);
    _Animation.setDuration(_Controller->GetAnimationDuration());
    _Animation.setDirection(QAbstractAnimation::Forward);
    _Animation.start();
}

void CPanelListView::HidePanelList(bool immediate)
{
    CASSERT(_Controller != NULL);
    if (!_Controller)
        return;
    QRect start;
    QRect end;
    _Controller->GetAnimationRect(start, end);
    _Animation.stop();
    _Animation.setStartValue(start);
    _Animation.setEndValue(end);
    _Animation.setDuration(immediate ? 0 : _Controller->GetAnimationDuration());
    _Animation.setDirection(QAbstractAnimation::Backward);
    _Animation.start();
}

int CPanelListView::GetEstimedHeight() const
{
    int height = 0;
    for (int row = 0; row < rowCount(); ++row)
        height += rowHeight(row);
    height += 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this);
    if (horizontalScrollBar() != nullptr && horizontalScrollBar()->isVisible())
        height += QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    return height;
}

QSize CPanelListView::sizeHint() const
{
    int width = 0;
    for (int column = 0; column < columnCount(); ++column)
        width += columnWidth(column);
    int height = 0;
    for (int row = 0; row < rowCount(); ++row)
        height += rowHeight(row);
    return QSize(width, height);
}

QSize CPanelListView::minimumSizeHint() const
{
    return sizeHint();
}

QVariant CPanelListView::GetCurrentSelectedItemId() const
{
    const QList<QTableWidgetItem*> selected = selectedItems();
    if (selected.isEmpty())
        return QVariant();
    if (auto* custom = dynamic_cast<CCustomTableWidgetItem*>(selected.first()))
        return custom->property(ITEM_ID);
    return QVariant();
}

QList<int> CPanelListView::GetRowSelected() const
{
    QList<int> rows;
    for (const QModelIndex& index : selectedIndexes())
    {
        CASSERT(index.row() != -1);
        rows.append(index.row());
    }
    return rows;
}

QList<int> CPanelListView::GetColSelected() const
{
    QList<int> columns;
    for (const QModelIndex& index : selectedIndexes())
    {
        CASSERT(index.column() != -1);
        columns.append(index.column());
    }
    return columns;
}

void CPanelListView::ClearSelectedItems(bool block_signals)
{
    const bool blocked = block_signals ? blockSignals(true) : signalsBlocked();
    clearSelection();
    if (block_signals)
        blockSignals(blocked);
}

void CPanelListView::SetCustomFontHeight(double height)
{
    CASSERT(height > 0);
    _Custom_Font_Height = height;
}

int CPanelListView::GetItemCount() const
{
    CASSERT(_Controller != NULL);
    return _Controller ? _Controller->GetItemCount() : 0;
}

void CPanelListView::GetItemInfo(int index, CPanelListItemInfo* info) const
{
    CASSERT(_Controller != NULL);
    if (!_Controller || info == nullptr)
        return;
    *info = _Controller->GetItem(index);
}

QIcon CPanelListView::GetIconCachedFromName(const CPanelListItemInfo& info)
{
    for (const QPair<QIcon, QString>& cached : qAsConst(_Icon_Cache))
    {
        if (cached.second == info._Icon_Name && !cached.first.isNull())
            return cached.first;
    }
    const QIcon icon = CPanelListController::GetIconFromName(info._Icon_Name);
    _Icon_Cache.append(qMakePair(icon, info._Icon_Name));
    return icon;
}

void CPanelListView::paintEvent(QPaintEvent* event)
{
    QTableWidget::paintEvent(event);
    if (!_Controller)
        return;
    const QPen& pen = _Controller->GetDividerRowPen();
    if (pen.style() == Qt::NoPen)
        return;
    QPainter painter(viewport());
    painter.setPen(pen);
    const QHeaderView* header = verticalHeader();
    for (int row = 0; row < rowCount(); ++row)
    {
        if (header->isSectionHidden(row))
            continue;
        const int y = header->sectionViewportPosition(row) + header->sectionSize(row);
        painter.drawLine(0, y, viewport()->width() - 1, y);
    }
}

void CPanelListView::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    if (_Controller && _Controller->GetAlwaysSelectionStatus() && !deselected.isEmpty() &&
        selectionModel() != nullptr && selectionModel()->selectedIndexes().isEmpty())
        selectionModel()->select(deselected, QItemSelectionModel::Select | QItemSelectionModel::Current);
    QTableWidget::selectionChanged(selected, deselected);
}

void CPanelListView::wheelEvent(QWheelEvent* event)
{
    QTableWidget::wheelEvent(event);
    // The wheel never scrolls an enclosing widget.
    if (event != nullptr)
        event->accept();
}

void CPanelListView::mousePressEvent(QMouseEvent* event)
{
    CASSERT(event != NULL);
    if (event == nullptr)
        return;
    if (_Controller && _Controller->GetDisableSelectionKeyStatus())
    {
        QMouseEvent plain(event->type(), event->localPos(), event->windowPos(), event->screenPos(), event->button(),
                          event->buttons(), Qt::NoModifier, event->source());
        QTableWidget::mousePressEvent(&plain);
        return;
    }
    QTableWidget::mousePressEvent(event);
}

void CPanelListView::keyPressEvent(QKeyEvent* event)
{
    CASSERT(event != NULL);
    if (event == nullptr)
        return;
    if (_Controller && _Controller->GetDisableSelectionKeyStatus())
    {
        QKeyEvent plain(event->type(), event->key(), Qt::NoModifier, event->text(), event->isAutoRepeat(),
                        static_cast<ushort>(event->count()));
        QTableWidget::keyPressEvent(&plain);
        event->setAccepted(plain.isAccepted());
        return;
    }
    QTableWidget::keyPressEvent(event);
}

CPanelListCellWidgetBase* CPanelListView::CellWidgetAt(int row, int column) const
{
    return qobject_cast<CPanelListCellWidgetBase*>(cellWidget(row, column));
}

bool CPanelListView::StartDrag(QMouseEvent* event)
{
    QTableWidgetItem* pressed = itemAt(event->pos());
    if (pressed == nullptr || !pressed->isSelected())
        return false;
    QWidget* child_widget = cellWidget(pressed->row(), pressed->column());
    if (child_widget == nullptr)
        return false;
    auto* child = qobject_cast<CPanelListCellWidgetBase*>(child_widget);
    CASSERT(child != NULL);
    if (child == nullptr || !child->IsEnabledDragAndDrop())
        return false;
    QPixmap pixmap(child->size());
    child->DrawOnImage(pixmap, true, 0.5);
    auto* mime = new QMimeData();
    mime->setProperty(DragDataPropertyName().constData(), child->property(DragDataPropertyName().constData()));
    mime->setData(DRAG_DROP_LIST_MIME_TYPE, QByteArray());
    auto* drag = new QDrag(this);
    drag->setMimeData(mime);
    drag->setPixmap(pixmap);
    drag->setHotSpot(event->pos() - child->pos());
    emit DragAndDropAction(child);
    connect(drag, &QObject::destroyed, this, &CPanelListView::ManageDragDestroyed);
    drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
    return true;
}

void CPanelListView::mouseMoveEvent(QMouseEvent* event)
{
    CASSERT(event != NULL);
    if (event == nullptr)
        return;
    QMouseEvent plain(event->type(), event->localPos(), event->windowPos(), event->screenPos(), event->button(),
                      event->buttons(),
                      _Controller && _Controller->GetDisableSelectionKeyStatus() ? Qt::NoModifier : event->modifiers(),
                      event->source());
    if (_Controller && _Controller->GetDragAndDropManagement() && plain.buttons() == Qt::LeftButton)
    {
        try
        {
            if (StartDrag(&plain))
                return;
        }
        catch (const std::exception& e)
        {
            CASSERT_EXCEPTION(e);
        }
    }
    QTableWidget::mouseMoveEvent(&plain);
}

void CPanelListView::ManageDragDestroyed()
{
    emit HighlightDuringDropOperation(nullptr, true);
    emit DragAndDropAction(nullptr);
}

void CPanelListView::dragEnterEvent(QDragEnterEvent* event)
{
    CASSERT(event != NULL);
    if (event == nullptr || event->mimeData() == nullptr || !event->mimeData()->hasFormat(DRAG_DROP_LIST_MIME_TYPE))
        return;
    auto* source_view = qobject_cast<QWidget*>(CDragSource::Of(event));
    CASSERT(source_view != NULL);
    if (source_view == nullptr)
        return;
    if (source_view == this)
    {
        event->setDropAction(Qt::MoveAction);
        event->accept();
        return;
    }
    if (auto* source_list = qobject_cast<CPanelListView*>(source_view))
    {
        const QList<QTableWidgetItem*> selected = source_list->selectedItems();
        if (selected.isEmpty())
            return;
        for (QTableWidgetItem* dragged : selected)
        {
            const QWidget* cell = source_list->cellWidget(dragged->row(), dragged->column());
            if (cell == nullptr)
                continue;
            const QVariant value = cell->property(DragDataPropertyName().constData());
            if (value.isValid() && _Controller && !_Controller->CheckDragAndDropValue(value.toInt()))
                return;
        }
    }
    event->acceptProposedAction();
}

void CPanelListView::AcceptDrag(QDropEvent* event)
{
    if (CDragSource::Of(event) == this)
    {
        event->setDropAction(Qt::MoveAction);
        event->accept();
    }
    else
    {
        event->acceptProposedAction();
    }
}

void CPanelListView::dragMoveEvent(QDragMoveEvent* event)
{
    CASSERT(event != NULL);
    if (event == nullptr || event->mimeData() == nullptr || !event->mimeData()->hasFormat(DRAG_DROP_LIST_MIME_TYPE))
    {
        if (event != nullptr)
            event->ignore();
        return;
    }
    AcceptDrag(event);
    if (!_Controller)
        return;
    switch (_Controller->GetDragAndDropCustomHighLightMode())
    {
    case CPanelListModel::HIGHT_LIGHT_BY_POSITION: HighlightItemByPosition(event->pos()); break;
    case CPanelListModel::HIGHT_LIGHT_FIRST_COLUMN_AVAILABLE:
        if (!HighlightItemByPosition(event->pos()))
            HighlightItemByFirstColumnAvailable(event->pos());
        break;
    case CPanelListModel::HIGHT_LIGHT_FIXED_POSITION: HighlightItemByFixedPosition(); break;
    default: break;
    }
}

void CPanelListView::dragLeaveEvent(QDragLeaveEvent*)
{
    emit HighlightDuringDropOperation(nullptr, true);
    emit DragAndDropAction(nullptr);
}

void CPanelListView::dropEvent(QDropEvent* event)
{
    CASSERT(event != NULL);
    if (event == nullptr || event->mimeData() == nullptr || !event->mimeData()->hasFormat(DRAG_DROP_LIST_MIME_TYPE))
    {
        if (event != nullptr)
            event->ignore();
        return;
    }
    const QVariant from_drop_data = event->mimeData()->property(DragDataPropertyName().constData());
    AcceptDrag(event);
    if (_Controller && _Controller->GetDragAndDropManagementOnlyOverHightLight())
    {
        for (int column = 0; column < columnCount(); ++column)
        {
            for (int row = 0; row < rowCount(); ++row)
            {
                CPanelListCellWidgetBase* cell = CellWidgetAt(row, column);
                if (cell == nullptr || !cell->GetHighLightActivationStatus())
                    continue;
                emit DropEventFinished(row, column, cell->property(ITEM_ID).toInt(), from_drop_data,
                                       cell->property(DragDataPropertyName().constData()));
                return;
            }
        }
        return;
    }
    if (QTableWidgetItem* target = itemAt(event->pos()))
        emit DropEventFinished(target->row(), target->column(), -1, from_drop_data, QVariant());
}

CPanelListCellWidgetBase* CPanelListView::CellWidgetOf(QWidget* child) const
{
    if (child == nullptr)
        return nullptr;
    if (auto* cell = qobject_cast<CPanelListCellWidgetBase*>(child))
        return cell;
    return qobject_cast<CPanelListCellWidgetBase*>(child->parentWidget());
}

bool CPanelListView::HighlightItemByPosition(const QPoint& pos)
{
    CPanelListCellWidgetBase* cell = CellWidgetOf(viewport()->childAt(pos));
    if (cell == nullptr)
    {
        emit HighlightDuringDropOperation(nullptr, true);
        return false;
    }
    if (cell->GetHighLightStatus())
    {
        emit HighlightDuringDropOperation(cell, true);
        return true;
    }
    const QRect around(QPoint(pos.x() - 10, pos.y() - 10), QPoint(pos.x() + 10, pos.y() + 10));
    const int row = cell->GetRow();
    const int column = cell->GetCol();
    for (int c = qMax(column - 1, 0); c <= qMin(column + 1, columnCount() - 1); ++c)
    {
        for (int r = qMax(row - 1, 0); r <= qMin(row + 1, rowCount() - 1); ++r)
        {
            CPanelListCellWidgetBase* neighbour = CellWidgetAt(r, c);
            if (neighbour != nullptr && neighbour->GetHighLightStatus() && neighbour->geometry().intersects(around))
            {
                emit HighlightDuringDropOperation(neighbour, true);
                return true;
            }
        }
    }
    emit HighlightDuringDropOperation(nullptr, true);
    return false;
}

void CPanelListView::HighlightItemByFirstColumnAvailable(const QPoint& pos)
{
    if (!_Controller)
        return;
    _Controller->ClearDragAndDropCustomHighLight();
    for (int column = 0; column < columnCount(); ++column)
    {
        const CPanelListCellWidgetBase* first = CellWidgetAt(0, column);
        if (first == nullptr)
            continue;
        const QRect geometry = first->geometry();
        if (pos.x() < geometry.left() || pos.x() > geometry.right())
            continue;
        int last = -1;
        const QRect column_rect = GetColumnRect(column, &last);
        if (!column_rect.contains(pos))
        {
            const CPanelListCellWidgetBase* slot = last >= 0 ? CellWidgetAt(last, column) : nullptr;
            if (slot != nullptr && slot->GetHighLightStatus())
                _Controller->SetDragAndDropCustomHighLight({{column, last}});
        }
        break;
    }
    HighlightItemByFixedPosition();
}

QRect CPanelListView::GetColumnRect(int column, int* last_row) const
{
    QRect rect;
    if (rowCount() == 0)
        return rect;
    for (int row = 0; row < rowCount(); ++row)
    {
        const CPanelListCellWidgetBase* cell = CellWidgetAt(row, column);
        if (cell == nullptr)
            break;
        if (!cell->GetHighLightStatus())
            continue;
        if (rect.isEmpty())
            rect = cell->geometry();
        else
            rect.setBottom(rect.bottom() + cell->height());
        if (last_row != nullptr)
            *last_row = row;
    }
    return rect;
}

bool CPanelListView::HighlightItemByFixedPosition()
{
    bool emitted = false;
    if (_Controller)
    {
        const QMap<int, int> targets = _Controller->GetDragAndDropCustomHighLight();
        for (auto it = targets.constBegin(); it != targets.constEnd(); ++it)
        {
            if (CPanelListCellWidgetBase* cell = CellWidgetAt(it.value(), it.key()))
            {
                emit HighlightDuringDropOperation(cell, true);
                emitted = true;
            }
        }
    }
    if (!emitted)
        emit HighlightDuringDropOperation(nullptr, true);
    return emitted;
}

bool CPanelListView::event(QEvent* event)
{
    CASSERT(event != NULL);
    if (event != nullptr && event->type() == QEvent::FocusIn)
        IActivatableItemView::ActivateHostOf(this);
    return QTableWidget::event(event);
}
