#pragma once

#include "main/src/model/PanelListModel.h"

#include <QIcon>
#include <QObject>

// The settings and cells of one list panel, shared by the panel that fills it and the view that
// shows it; the view reads every setting at each fill. Event-loop thread only.
class CPanelListController : public QObject
{
    Q_OBJECT

public:
    explicit CPanelListController(QObject* parent = nullptr);

    void AddItem(const CPanelListItemInfo& item_info) { _Model.AddItem(item_info); }
    // Drops the cells; the settings, widths, heights, maps and lists stay.
    void ClearItems() { _Model.ClearItems(); }
    int GetItemCount() const { return _Model.GetItemCount(); }
    CPanelListItemInfo GetItem(int index) const { return _Model.GetItem(index); }
    int GetNumRow() const { return _Model.GetNumRow(); }
    int GetNumCol() const { return _Model.GetNumCol(); }
    // The indices, newest first, of the run of cells of the row nearest the end of the list.
    void GetItemsIndexByRow(int row, QList<int>& indices) const { _Model.GetItemsIndexByRow(row, indices); }
    // True before any accepted list was set; false for an empty list.
    bool CheckDragAndDropValue(int value) const { return _Model.CheckDragAndDropValue(value); }
    void SelectSpecificRow(int row) { emit RowSelectionChanged(row); }
    void SetEnabledStatus(bool status);
    // A solid white half-pixel line under every row, or none.
    void EnableRowsDividerLine(bool enable);

    void SetVerticalHeaderShowStatus(bool status) { _Model.SetVerticalHeaderShowStatus(status); }
    bool GetVerticalHeaderShowStatus() const { return _Model.GetVerticalHeaderShowStatus(); }
    void SetHorizzontalHeaderShowStatus(bool status) { _Model.SetHorizzontalHeaderShowStatus(status); }
    bool GetHorizzontalHeaderShowStatus() const { return _Model.GetHorizzontalHeaderShowStatus(); }
    void SetSelectionMode(CPanelListModel::SELECTION_MODE mode) { _Model.SetSelectionMode(mode); }
    CPanelListModel::SELECTION_MODE GetSelectionMode() const { return _Model.GetSelectionMode(); }
    void SetItemEditableStatus(bool status) { _Model.SetItemEditableStatus(status); }
    bool GetItemEditableStatus() const { return _Model.GetItemEditableStatus(); }
    void SetGridStyle(Qt::PenStyle style) { _Model.SetGridStyle(style); }
    Qt::PenStyle GetGridStyle() const { return _Model.GetGridStyle(); }
    void AddColumnWidth(int width) { _Model.AddColumnWidth(width); }
    int GetColumnWidth(int index) const { return _Model.GetColumnWidth(index); }
    int GetColumnWidthCount() const { return _Model.GetColumnWidthCount(); }
    void ClearColumnWidth() { _Model.ClearColumnWidth(); }
    void SetSelectionBehavior(QAbstractItemView::SelectionBehavior behavior) { _Model.SetSelectionBehavior(behavior); }
    QAbstractItemView::SelectionBehavior GetSelectionBehavior() const { return _Model.GetSelectionBehavior(); }
    void SetAlwaysSelectionStatus(bool status) { _Model.SetAlwaysSelectionStatus(status); }
    bool GetAlwaysSelectionStatus() const { return _Model.GetAlwaysSelectionStatus(); }
    void SetStretchLastHColumn(bool status) { _Model.SetStretchLastHColumn(status); }
    bool GetStretchLastHColumn() const { return _Model.GetStretchLastHColumn(); }
    void SetStretchLastVRow(bool status) { _Model.SetStretchLastVRow(status); }
    bool GetStretchLastVRow() const { return _Model.GetStretchLastVRow(); }
    bool GetEnabledStatus() const { return _Model.GetEnabledStatus(); }
    void SetResizeToContentRow(const QList<int>& rows) { _Model.SetResizeToContentRow(rows); }
    const QList<int>& GetResizeToContentRow() const { return _Model.GetResizeToContentRow(); }
    void SetResizeToContentCol(const QList<int>& columns) { _Model.SetResizeToContentCol(columns); }
    const QList<int>& GetResizeToContentCol() const { return _Model.GetResizeToContentCol(); }
    void SetHideSelectionStatus(bool status) { _Model.SetHideSelectionStatus(status); }
    bool GetHideSelectionStatus() const { return _Model.GetHideSelectionStatus(); }
    void SetAutoResizeContentToAllRowsStatus(bool status) { _Model.SetAutoResizeContentToAllRowsStatus(status); }
    bool GetAutoResizeContentToAllRowsStatus() const { return _Model.GetAutoResizeContentToAllRowsStatus(); }
    void SetDividerRowPen(const QPen& pen) { _Model.SetDividerRowPen(pen); }
    const QPen& GetDividerRowPen() const { return _Model.GetDividerRowPen(); }
    void SetColumnHeaderLabels(const QStringList& labels) { _Model.SetColumnHeaderLabels(labels); }
    const QStringList& GetColumnHeaderLabels() const { return _Model.GetColumnHeaderLabels(); }
    void SetAnimation(const QRect& start, const QRect& end, int duration) { _Model.SetAnimation(start, end, duration); }
    void GetAnimationRect(QRect& start, QRect& end) const { _Model.GetAnimationRect(start, end); }
    int GetAnimationDuration() const { return _Model.GetAnimationDuration(); }
    void SetAllRowsHeight(int height) { _Model.SetAllRowsHeight(height); }
    int GetAllRowsHeight() const { return _Model.GetAllRowsHeight(); }
    void SetVerticalScroolbar(Qt::ScrollBarPolicy policy) { _Model.SetVerticalScroolbar(policy); }
    Qt::ScrollBarPolicy GetVerticalScroolbar() const { return _Model.GetVerticalScroolbar(); }
    void SetHorizzontalScroolbar(Qt::ScrollBarPolicy policy) { _Model.SetHorizzontalScroolbar(policy); }
    Qt::ScrollBarPolicy GetHorizzontalScroolbar() const { return _Model.GetHorizzontalScroolbar(); }
    void SetFillListAscendingMode(bool status) { _Model.SetFillListAscendingMode(status); }
    bool GetFillListAscendingMode() const { return _Model.GetFillListAscendingMode(); }
    void SetStretchToAllColumnStatus(bool status) { _Model.SetStretchToAllColumnStatus(status); }
    bool GetStretchToAllColumnStatus() const { return _Model.GetStretchToAllColumnStatus(); }
    void SetDragAndDropManagement(bool enable, bool only_over_highlight)
    {
        _Model.SetDragAndDropManagement(enable, only_over_highlight);
    }
    bool GetDragAndDropManagement() const { return _Model.GetDragAndDropManagement(); }
    bool GetDragAndDropManagementOnlyOverHightLight() const
    {
        return _Model.GetDragAndDropManagementOnlyOverHightLight();
    }
    void SetDragAndDropAcceptDrop(bool status) { _Model.SetDragAndDropAcceptDrop(status); }
    bool GetDragAndDropAcceptDrop() const { return _Model.GetDragAndDropAcceptDrop(); }
    void SetDisableSelectionKeyStatus(bool status) { _Model.SetDisableSelectionKeyStatus(status); }
    bool GetDisableSelectionKeyStatus() const { return _Model.GetDisableSelectionKeyStatus(); }
    void SetDragAndDropAcceptedValue(const QList<int>& values) { _Model.SetDragAndDropAcceptedValue(values); }
    void SetDragAndDropCustomHighLight(const QMap<int, int>& map) { _Model.SetDragAndDropCustomHighLight(map); }
    QMap<int, int> GetDragAndDropCustomHighLight() const { return _Model.GetDragAndDropCustomHighLight(); }
    void ClearDragAndDropCustomHighLight() { _Model.ClearDragAndDropCustomHighLight(); }
    void SetDragAndDropCustomHighLightMode(CPanelListModel::HIGHT_LIGHT_SELECTION mode)
    {
        _Model.SetDragAndDropCustomHighLightMode(mode);
    }
    CPanelListModel::HIGHT_LIGHT_SELECTION GetDragAndDropCustomHighLightMode() const
    {
        return _Model.GetDragAndDropCustomHighLightMode();
    }
    void AddRowHeight(int row, int height) { _Model.AddRowHeight(row, height); }
    QMap<int, int> GetRowsHeight() const { return _Model.GetRowsHeight(); }
    void ClearRowHeight() { _Model.ClearRowHeight(); }

    // An icon that shows the same image in every mode and state, never greyed or tinted.
    static QIcon GetIconFromName(const QString& file);
    static int GetDefaultWidthColumnCheck() { return 24; }
    static QString GetItemIdPropertyName() { return _Item_Id_Property_Name; }
    static QString GetItemChannelPropertyName() { return _Item_Channel_Property_Name; }

signals:
    void EnableStatusChanged(bool status);
    void RowSelectionChanged(int row_index);

private:
    static const QString _Item_Id_Property_Name;
    static const QString _Item_Channel_Property_Name;

    CPanelListModel _Model;
};
