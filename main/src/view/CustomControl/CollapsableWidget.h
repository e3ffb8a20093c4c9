#pragma once

#include <QColor>
#include <QFrame>
#include <QPropertyAnimation>
#include <QSharedPointer>
#include <QTimer>

class CCollapsableWidgetBoxInterface;
class QDrag;
class QDropEvent;

namespace Ui
{
class CCollapsableWidget;
}

// A one-line header (two labels, an icon, an optional custom widget and a "+"/"-" button) above
// one content box that opens and closes with a 150 ms height animation. The header can be
// selected, dragged to another collection, and opens by itself when a list row hovers over it
// for 750 ms. Event-loop thread only.
class CCollapsableWidget : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(int Collapsed_Changed READ GetCollapsedChangedAnimation WRITE SetCollapsedChangedAnimation)

public:
    static constexpr int ANIMATION_MS = 150;
    static constexpr int EXPAND_ON_DRAG_MS = 750;

    enum EXPAND_MODE
    {
        EXPAND_ON_CLICK = 0,
        EXPAND_ON_DOUBLE_CLICK = 1
    };

    struct BORDERS_STYLE
    {
        QColor Top = Qt::transparent;
        QColor Bottom = Qt::transparent;
        QColor Left = Qt::transparent;
        QColor Right = Qt::transparent;
    };

    explicit CCollapsableWidget(QWidget* parent = nullptr);
    ~CCollapsableWidget() override;

    void SetChildWidget(CCollapsableWidgetBoxInterface* widget);
    CCollapsableWidgetBoxInterface* GetChildWidget() const { return _Child_Widget; }
    void InsertWidget(QWidget* widget, int pos_index);
    void SetHeaderName(const QString* info_1, const QString* info_2);
    void SetIcon(const QString& file);
    void ClearCustomImage();

    virtual void SetCollapsedStatus(bool collapsed, bool immediately);
    bool GetCollapsedStatus() const { return _Collapsed_Status; }
    void UpdateCollaspedStatus(bool immediately);
    void CloseBox(bool immediately);
    void OpenBox(bool immediately);
    void UpdateDimension();
    int GetClosedHeight() const;
    int GetOpenedHeight() const;

    void SetCollapsedChangedAnimation(int height);
    int GetCollapsedChangedAnimation() const { return 0; }
    QPropertyAnimation* GetAnimation() { return &_Collapsed_Animation; }
    bool IsExpandingTimerActive() const { return _Expanding_Timer.isActive(); }

    void SetUID(unsigned long uid) { _UID = uid; }
    unsigned long GetUID() const { return _UID; }
    void SetSelectableStatus(bool status) { _Selectable_Status = status; }
    void SetToggleSelectionStatus(bool status) { _Toggle_Selection_Status = status; }
    void SetExpandMode(EXPAND_MODE mode) { _Expand_Mode = mode; }
    void EnableDragAndDropManagement(bool status) { _Drag_And_Drop_Management = status; }
    bool IsSelected() const { return _Selected_Status; }
    void SetSelectedStatus(bool selected, bool notify);
    void SetBackgroundColor(const QColor& color);
    void SetBorderColor(const BORDERS_STYLE& style);
    void UpdateBkColor();
    void RefreshStyle(const QColor& color, const BORDERS_STYLE& style);
    void RefreshIcon() { UpdateCollaspedStatus(true); }
    // The header's look without drop highlight: its selection look, or its own colours when it
    // cannot be selected.
    void RestoreHeaderStyle();

    // The header's parts, for the owner's layout and for tests.
    QWidget* GetHeaderPart(int index) const;

signals:
    void NotifyGeometryChanged();
    void NotifySelectionChanged();
    void NotifyCollapsedWidgetStatusChanged();
    void NotifyDragAndDropFinished();

public slots:
    void ManageCollapsedStatus();
    void ManageExpandingDragAndDropTO();
    // The timer's own slot: opens only while the pointer is still over the header. A list row
    // that leaves a header sends it no drag leave on every platform (none reaches a widget
    // that did not accept the drag), so the time-out checks where the drag is.
    void ManageExpandingDragAndDropCheckedTO();

public:
    bool IsPointerOverHeader() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void showEvent(QShowEvent* event) override;
    virtual bool CheckDropAction(QDropEvent* event);
    virtual void DropEventFinished(QDropEvent* event);

private:
    void DrawOnImage(QPixmap& pixmap, double opacity);
    void ToggleWhenBoxed();

    bool _Collapsed_Status = true;
    QSharedPointer<Ui::CCollapsableWidget> _Ui;
    CCollapsableWidgetBoxInterface* _Child_Widget = nullptr;
    QPropertyAnimation _Collapsed_Animation;
    unsigned long _UID = ~0UL;
    bool _Selectable_Status = false;
    bool _Selected_Status = false;
    QTimer _Expanding_Timer;
    EXPAND_MODE _Expand_Mode = EXPAND_ON_DOUBLE_CLICK;
    QColor _Background_Color = Qt::transparent;
    bool _Toggle_Selection_Status = false;
    QWidget* _Header_Custom_Widget = nullptr;
    BORDERS_STYLE _Borders_Style;
    bool _Drag_And_Drop_Management = false;
};
