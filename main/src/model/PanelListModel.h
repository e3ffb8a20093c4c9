#pragma once

#include <QAbstractItemView>
#include <QBrush>
#include <QColor>
#include <QList>
#include <QMap>
#include <QPen>
#include <QRect>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

class CPanelListCellWidgetBase;

// One cell of a list panel: a text with an icon, or a cell widget. The record does not own its
// cell widget; the table takes it when the view places it.
class CPanelListItemInfo
{
public:
    CPanelListItemInfo() { Clear(); }
    CPanelListItemInfo(const CPanelListItemInfo&) = default;
    CPanelListItemInfo& operator=(const CPanelListItemInfo&) = default;
    virtual ~CPanelListItemInfo() = default;

    // The defaults; the text colour is the skin's general font colour of the moment.
    virtual void Clear();

    QString _Icon_Name;
    QString _Text;
    CPanelListCellWidgetBase* _Cell_Widget = nullptr;
    int _Item_Row = -1;
    int _Item_Col = -1;
    QVariant _Item_Id;
    QVariant _Item_Channel;
    bool _Selected = false;
    bool _Enabled = true;
    bool _Upper_Case = false;
    QBrush _Text_Brush;
    int _Text_Alignment = 0;
    QColor _Background_Color = Qt::transparent;
    int _Row_Height = -1;
};

// The settings and cells of a list panel; only its controller creates and calls it.
class CPanelListModel
{
public:
    enum SELECTION_MODE
    {
        SINGLE_SELECTION_MODE = 0,
        EXTENDED_SELECTION_MODE = 1,
        NO_SELECTION_MODE = 2
    };

    enum HIGHT_LIGHT_SELECTION
    {
        HIGHT_LIGHT_FIXED_POSITION = 0,
        HIGHT_LIGHT_FIRST_COLUMN_AVAILABLE = 1,
        HIGHT_LIGHT_BY_POSITION = 2
    };

    void AddItem(const CPanelListItemInfo& item_info);
    void ClearItems();
    int GetItemCount() const { return _Item_List.count(); }
    // A copy; an index out of range is a failed precondition and gives a cleared record.
    CPanelListItemInfo GetItem(int index) const;
    int GetNumRow() const { return _Max_Row_Index + 1; }
    int GetNumCol() const { return _Max_Col_Index + 1; }
    void GetItemsIndexByRow(int row, QList<int>& indices) const;

    void SetVerticalHeaderShowStatus(bool status) { _Vertical_Header_Show = status; }
    bool GetVerticalHeaderShowStatus() const { return _Vertical_Header_Show; }
    void SetHorizzontalHeaderShowStatus(bool status) { _Horizontal_Header_Show = status; }
    bool GetHorizzontalHeaderShowStatus() const { return _Horizontal_Header_Show; }
    void SetSelectionMode(SELECTION_MODE mode) { _Selection_Mode = mode; }
    SELECTION_MODE GetSelectionMode() const { return _Selection_Mode; }
    void SetItemEditableStatus(bool status) { _Items_Editable = status; }
    bool GetItemEditableStatus() const { return _Items_Editable; }
    void SetGridStyle(Qt::PenStyle style) { _Grid_Style = style; }
    Qt::PenStyle GetGridStyle() const { return _Grid_Style; }

    void AddColumnWidth(int width) { _Column_Width.append(width); }
    // An index out of range is a failed precondition and gives 0.
    int GetColumnWidth(int index) const;
    int GetColumnWidthCount() const { return _Column_Width.count(); }
    void ClearColumnWidth() { _Column_Width.clear(); }

    void SetSelectionBehavior(QAbstractItemView::SelectionBehavior behavior) { _Selection_Behavior = behavior; }
    QAbstractItemView::SelectionBehavior GetSelectionBehavior() const { return _Selection_Behavior; }
    void SetAlwaysSelectionStatus(bool status) { _Always_Selection = status; }
    bool GetAlwaysSelectionStatus() const { return _Always_Selection; }
    void SetStretchLastHColumn(bool status) { _Stretch_Last_Column = status; }
    bool GetStretchLastHColumn() const { return _Stretch_Last_Column; }
    void SetStretchLastVRow(bool status) { _Stretch_Last_Row = status; }
    bool GetStretchLastVRow() const { return _Stretch_Last_Row; }
    void SetEnabledStatus(bool status) { _Enabled = status; }
    bool GetEnabledStatus() const { return _Enabled; }
    void SetResizeToContentRow(const QList<int>& rows) { _Resize_To_Content_Rows = rows; }
    const QList<int>& GetResizeToContentRow() const { return _Resize_To_Content_Rows; }
    void SetResizeToContentCol(const QList<int>& columns) { _Resize_To_Content_Cols = columns; }
    const QList<int>& GetResizeToContentCol() const { return _Resize_To_Content_Cols; }
    void SetHideSelectionStatus(bool status) { _Hide_Selection = status; }
    bool GetHideSelectionStatus() const { return _Hide_Selection; }
    void SetAutoResizeContentToAllRowsStatus(bool status) { _All_Rows_Fit_Contents = status; }
    bool GetAutoResizeContentToAllRowsStatus() const { return _All_Rows_Fit_Contents; }
    void SetDividerRowPen(const QPen& pen) { _Divider_Row_Pen = pen; }
    const QPen& GetDividerRowPen() const { return _Divider_Row_Pen; }
    void SetColumnHeaderLabels(const QStringList& labels) { _Column_Header_Labels = labels; }
    const QStringList& GetColumnHeaderLabels() const { return _Column_Header_Labels; }
    void SetAnimation(const QRect& start, const QRect& end, int duration);
    void GetAnimationRect(QRect& start, QRect& end) const;
    int GetAnimationDuration() const { return _Animation_Duration; }
    void SetAllRowsHeight(int height) { _All_Rows_Height = height; }
    int GetAllRowsHeight() const { return _All_Rows_Height; }
    void SetVerticalScroolbar(Qt::ScrollBarPolicy policy) { _Vertical_Scroll_Bar = policy; }
    Qt::ScrollBarPolicy GetVerticalScroolbar() const { return _Vertical_Scroll_Bar; }
    void SetHorizzontalScroolbar(Qt::ScrollBarPolicy policy) { _Horizontal_Scroll_Bar = policy; }
    Qt::ScrollBarPolicy GetHorizzontalScroolbar() const { return _Horizontal_Scroll_Bar; }
    void SetFillListAscendingMode(bool status) { _Ascending_Fill = status; }
    bool GetFillListAscendingMode() const { return _Ascending_Fill; }
    void SetStretchToAllColumnStatus(bool status) { _Stretch_All_Columns = status; }
    bool GetStretchToAllColumnStatus() const { return _Stretch_All_Columns; }
    void SetDragAndDropManagement(bool enable, bool only_over_highlight);
    bool GetDragAndDropManagement() const { return _Drag_And_Drop; }
    bool GetDragAndDropManagementOnlyOverHightLight() const { return _Drop_Only_Over_Highlight; }
    void SetDragAndDropAcceptDrop(bool status) { _Accept_Drops = status; }
    bool GetDragAndDropAcceptDrop() const { return _Accept_Drops; }
    void SetDisableSelectionKeyStatus(bool status) { _Disable_Selection_Keys = status; }
    bool GetDisableSelectionKeyStatus() const { return _Disable_Selection_Keys; }
    void SetDragAndDropAcceptedValue(const QList<int>& values);
    bool CheckDragAndDropValue(int value) const;
    void SetDragAndDropCustomHighLight(const QMap<int, int>& map) { _Custom_Highlight = map; }
    QMap<int, int> GetDragAndDropCustomHighLight() const { return _Custom_Highlight; }
    void ClearDragAndDropCustomHighLight() { _Custom_Highlight.clear(); }
    void SetDragAndDropCustomHighLightMode(HIGHT_LIGHT_SELECTION mode) { _Highlight_Mode = mode; }
    HIGHT_LIGHT_SELECTION GetDragAndDropCustomHighLightMode() const { return _Highlight_Mode; }
    void AddRowHeight(int row, int height) { _Rows_Height.insert(row, height); }
    QMap<int, int> GetRowsHeight() const { return _Rows_Height; }
    void ClearRowHeight() { _Rows_Height.clear(); }

private:
    QList<CPanelListItemInfo> _Item_List;
    int _Max_Row_Index = -1;
    int _Max_Col_Index = -1;
    bool _Vertical_Header_Show = false;
    bool _Horizontal_Header_Show = false;
    SELECTION_MODE _Selection_Mode = SINGLE_SELECTION_MODE;
    bool _Items_Editable = false;
    Qt::PenStyle _Grid_Style = Qt::NoPen;
    QList<int> _Column_Width;
    QAbstractItemView::SelectionBehavior _Selection_Behavior = QAbstractItemView::SelectRows;
    bool _Always_Selection = true;
    bool _Stretch_Last_Column = false;
    bool _Stretch_Last_Row = false;
    bool _Enabled = true;
    QList<int> _Resize_To_Content_Rows;
    QList<int> _Resize_To_Content_Cols;
    bool _Hide_Selection = false;
    bool _All_Rows_Fit_Contents = false;
    QPen _Divider_Row_Pen{Qt::NoPen};
    QStringList _Column_Header_Labels;
    QRect _Animation_Start;
    QRect _Animation_End;
    int _Animation_Duration = 0;
    int _All_Rows_Height = 22;
    Qt::ScrollBarPolicy _Vertical_Scroll_Bar = Qt::ScrollBarAsNeeded;
    Qt::ScrollBarPolicy _Horizontal_Scroll_Bar = Qt::ScrollBarAlwaysOff;
    bool _Ascending_Fill = true;
    bool _Stretch_All_Columns = false;
    bool _Drag_And_Drop = false;
    bool _Accept_Drops = true;
    bool _Disable_Selection_Keys = false;
    QSharedPointer<QList<int>> _Accepted_Dropping_Type;
    bool _Drop_Only_Over_Highlight = true;
    QMap<int, int> _Custom_Highlight;
    HIGHT_LIGHT_SELECTION _Highlight_Mode = HIGHT_LIGHT_BY_POSITION;
    QMap<int, int> _Rows_Height;
};
