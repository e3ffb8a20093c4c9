#pragma once

#include "common/res/src/WidgetBases.h"

#include <QBrush>
#include <QSharedPointer>

class QBoxLayout;
class QGridLayout;

// The base of every widget cell of a list panel: a label that can hold child widgets in a grid,
// paints its selection and its drop-target highlight as rounded rectangles, knows its row and
// column, and draws itself into a drag image. Event-loop thread only.
class CPanelListCellWidgetBase : public CStaticLabel
{
    Q_OBJECT

public:
    static const QString Drag_And_Drop_Data_Property;

    explicit CPanelListCellWidgetBase(QWidget* parent = nullptr);

    void Select(bool status);
    bool GetSelectionStatus() const { return _Selection_Status; }
    void EnableDragAndDrop(bool status) { _Drag_And_Drop_Enabled = status; }
    bool IsEnabledDragAndDrop() const { return _Drag_And_Drop_Enabled; }
    void SetHighLightStatus(bool status) { _Highlight_During_Drop_Enabled = status; }
    bool GetHighLightStatus() const { return _Highlight_During_Drop_Enabled; }
    bool GetHighLightActivationStatus() const { return _Highlight_Active; }
    bool IsDragTarget() const { return _Drag_Target; }
    void SetRowCol(int row, int column);
    int GetRow() const { return _Row; }
    int GetCol() const { return _Col; }
    void SetBorderSize(int size) { _Border_Size = size; }
    void AddWidgetItem(QWidget* item, int row, int column, Qt::Alignment alignment);
    void AddLayout(QBoxLayout* layout, int row, int column, Qt::Alignment alignment);
    void DrawOnImage(QPixmap& pixmap, bool with_selection, double opacity);

public slots:
    void ManageHighlightDuringDropOperation(CPanelListCellWidgetBase* item, bool reset_status = true);
    void ManageDragAndDropAction(CPanelListCellWidgetBase* item);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool CreateLayout();

    bool _Selection_Status = false;
    QBrush _Selection_Brush;
    int _Round_Radius = 0;
    bool _Drag_And_Drop_Enabled = true;
    bool _Highlight_During_Drop_Enabled = false;
    bool _Highlight_Active = false;
    QBrush _Highlight_Brush;
    bool _Drag_Target = false;
    int _Row = -1;
    int _Col = -1;
    QSharedPointer<QGridLayout> _Layout;
    int _Border_Size = 0;
};
