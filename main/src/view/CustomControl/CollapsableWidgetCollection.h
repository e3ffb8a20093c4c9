#pragma once

#include <QList>
#include <QScrollArea>
#include <QVariant>
#include <QWidget>

class CCollapsableWidget;
class QDropEvent;
class QVBoxLayout;

// The scrollable column of collapsable widgets of a list panel: one selection among them, a
// content as tall as they are, and headers dropped from another collection reported to the
// owner once the drag is over (CheckDragAndDropAction). Event-loop thread only.
class CCollapsableWidgetCollection : public QWidget
{
    Q_OBJECT

public:
    // Narrower than the collection by the room of its scroll bar.
    static constexpr int SCROLL_BAR_ROOM = 15;

    // The parent is not used: the owner places the collection in its layout.
    explicit CCollapsableWidgetCollection(QWidget* parent = nullptr);
    ~CCollapsableWidgetCollection() override;

    void AddWidget(CCollapsableWidget* widget);
    void FillCollection();
    QList<CCollapsableWidget*> GetWidgets() const;
    void CheckDragAndDropAction();
    QWidget* GetBox() const { return _Box; }
    bool IsDropPending() const { return _Drop_Pending; }

signals:
    void NotifyDropEventFinished(size_t uid, QVariant property_value);

public slots:
    void UpdateGeometry();
    void ManageNotifySelectionChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    virtual bool CheckDropAction(QDropEvent* event);
    virtual void DropEventFinished(QDropEvent* event);

private:
    QVBoxLayout* _Layout = nullptr;
    QWidget* _Box = nullptr;
    QScrollArea _Scroll_Area;
    bool _Drop_Pending = false;
    size_t _Drop_Uid = 0;
    QVariant _Drop_Property_Value;
};
