#pragma once

#include <QItemDelegate>
#include <QList>
#include <QPair>
#include <QPropertyAnimation>
#include <QSharedPointer>
#include <QTableWidget>
#include <QTableWidgetItem>

class CPanelListCellWidgetBase;
class CPanelListController;
class CPanelListItemInfo;

// A table item that can carry dynamic properties ("ITEM_ID", "ITEM_CHANNEL").
class CCustomTableWidgetItem : public QObject, public QTableWidgetItem
{
    Q_OBJECT

public:
    CCustomTableWidgetItem(const QIcon& icon, const QString& text, int type);
};

// Paints a selected row as one bar with rounded ends (or each selected cell rounded), and tells
// widget cells whether they are selected.
class CCustomItemDelegate : public QItemDelegate
{
    Q_OBJECT

public:
    CCustomItemDelegate(int column_count, QTableWidget* table, bool row_selection);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    int _Column_Count;
    int _Round_Radius;
    QBrush _Selection_Brush;
    bool _Row_Selection;
    QTableWidget* _Table;
};

// The table of a list panel, filled from its controller: text cells with cached icons or widget
// cells, rounded selection bars, a slide-in animation, drags started from widget cells, drop
// targets highlighted while something is dragged over it, and drops reported. Event-loop thread
// only.
class CPanelListView : public QTableWidget
{
    Q_OBJECT

public:
    explicit CPanelListView(QWidget* parent = nullptr);
    ~CPanelListView() override;

    void Initialize(QSharedPointer<CPanelListController> controller);
    void FillList(bool full);
    void FillFullList();
    void FillItemList(int index);
    void FillEntireRow(int row);
    int ManageAscendingMode(int row) const;
    void ClearAll();
    void ShowPanelList();
    void HidePanelList(bool immediate);
    QPropertyAnimation* GetAnimation() { return &_Animation; }
    int GetEstimedHeight() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    QVariant GetCurrentSelectedItemId() const;
    QList<int> GetRowSelected() const;
    QList<int> GetColSelected() const;
    void ClearSelectedItems(bool block_signals);
    void SetCustomFontHeight(double height);
    int GetItemCount() const;
    void GetItemInfo(int index, CPanelListItemInfo* info) const;
    QIcon GetIconCachedFromName(const CPanelListItemInfo& info);
    int GetIconCacheCount() const { return _Icon_Cache.count(); }
    bool HighlightItemByPosition(const QPoint& pos);
    void HighlightItemByFirstColumnAvailable(const QPoint& pos);
    bool HighlightItemByFixedPosition();
    QRect GetColumnRect(int column, int* last_row) const;
    QSharedPointer<CPanelListController> GetController() const { return _Controller; }

signals:
    void DropEventFinished(int row, int column, int data, QVariant from_drop_data, QVariant to_drop_data);
    void HighlightDuringDropOperation(CPanelListCellWidgetBase* item, bool reset_status = true);
    void DragAndDropAction(CPanelListCellWidgetBase* item);

public slots:
    void ManageDragDestroyed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
    void wheelEvent(QWheelEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool event(QEvent* event) override;

private:
    CPanelListCellWidgetBase* CellWidgetAt(int row, int column) const;
    CPanelListCellWidgetBase* CellWidgetOf(QWidget* child) const;
    void AddRowDelegate(int row);
    void ApplyRowHeight(const CPanelListItemInfo& info);
    void AcceptDrag(QDropEvent* event);
    bool StartDrag(QMouseEvent* event);

    QSharedPointer<CPanelListController> _Controller;
    QPropertyAnimation _Animation;
    QList<QSharedPointer<CCustomItemDelegate>> _Delegates;
    double _Custom_Font_Height = 0.0;
    bool _First_Fill_Pending = true;
    QList<QPair<QIcon, QString>> _Icon_Cache;
};
