#include "main/src/view/CustomControl/CollapsableWidgetCollection.h"

#include "common/res/src/DragSource.h"
#include "common/utils/DbgAssert.h"
#include "constants/CollapsableWidgetProperties.h"
#include "constants/FileNames.h"
#include "main/src/view/CustomControl/CollapsableWidget.h"

#include <QDragEnterEvent>
#include <QMimeData>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <exception>

CCollapsableWidgetCollection::CCollapsableWidgetCollection(QWidget*) : QWidget(nullptr), _Scroll_Area(this)
{
    // Owners may take the drop report through a queued connection.
    qRegisterMetaType<size_t>("size_t");
    try
    {
        setStyleSheet(QStringLiteral("background-color: transparent;"));
        // Headers dragged from another collection land here.
        setAcceptDrops(true);
        _Box = new QWidget();
        _Layout = new QVBoxLayout(_Box);
        _Layout->setContentsMargins(0, 0, 0, 0);
        _Layout->setSpacing(10);
    }
    catch (const std::exception& e)
    {
        CASSERT_EXCEPTION(e);
    }
}

CCollapsableWidgetCollection::~CCollapsableWidgetCollection()
{
    // Before FillCollection the box has no parent yet.
    if (_Box != nullptr && _Scroll_Area.widget() != _Box)
        delete _Box;
}

void CCollapsableWidgetCollection::AddWidget(CCollapsableWidget* widget)
{
    CASSERT(widget != NULL);
    CASSERT(_Layout != NULL);
    if (widget == nullptr || _Layout == nullptr)
        return;
    connect(widget, &CCollapsableWidget::NotifyGeometryChanged, this, &CCollapsableWidgetCollection::UpdateGeometry);
    connect(widget, &CCollapsableWidget::NotifySelectionChanged, this,
            &CCollapsableWidgetCollection::ManageNotifySelectionChanged);
    _Layout->addWidget(widget);
}

void CCollapsableWidgetCollection::FillCollection()
{
    CASSERT(_Layout != NULL);
    CASSERT(_Box != NULL);
    if (_Layout == nullptr || _Box == nullptr)
        return;
    try
    {
        _Layout->addItem(new QSpacerItem(1, 1, QSizePolicy::Minimum, QSizePolicy::Expanding));
        _Scroll_Area.setWidget(_Box);
    }
    catch (const std::exception& e)
    {
        CASSERT_EXCEPTION(e);
    }
}

QList<CCollapsableWidget*> CCollapsableWidgetCollection::GetWidgets() const
{
    QList<CCollapsableWidget*> widgets;
    CASSERT(_Layout != NULL);
    if (_Layout == nullptr)
        return widgets;
    for (int index = 0; index < _Layout->count(); ++index)
    {
        QLayoutItem* item = _Layout->itemAt(index);
        CASSERT(item != NULL);
        if (item == nullptr)
            continue;
        if (auto* widget = qobject_cast<CCollapsableWidget*>(item->widget()))
            widgets.append(widget);
    }
    return widgets;
}

void CCollapsableWidgetCollection::UpdateGeometry()
{
    CASSERT(_Box != NULL);
    if (_Box == nullptr || _Layout == nullptr)
        return;
    // Before its first show a widget has no fixed height yet: the sum is bounded.
    qint64 height = 0;
    for (CCollapsableWidget* widget : GetWidgets())
        height += widget->maximumHeight() + _Layout->spacing();
    const int bounded = static_cast<int>(qMin<qint64>(height, QWIDGETSIZE_MAX));
    _Box->setMinimumHeight(bounded);
    _Box->setMaximumHeight(bounded);
}

void CCollapsableWidgetCollection::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // In its own coordinates: a collection placed away from its parent's corner keeps its content in view.
    _Scroll_Area.setGeometry(rect());
    if (_Box != nullptr)
    {
        _Box->setMinimumWidth(width() - SCROLL_BAR_ROOM);
        _Box->setMaximumWidth(width() - SCROLL_BAR_ROOM);
    }
    UpdateGeometry();
}

void CCollapsableWidgetCollection::ManageNotifySelectionChanged()
{
    auto* sender_box = qobject_cast<CCollapsableWidget*>(sender());
    CASSERT(sender_box != NULL);
    if (sender_box == nullptr)
        return;
    for (CCollapsableWidget* widget : GetWidgets())
    {
        if (widget != sender_box)
            widget->SetSelectedStatus(false, false);
    }
}

bool CCollapsableWidgetCollection::CheckDropAction(QDropEvent* event)
{
    CASSERT(event != NULL);
    if (event == nullptr)
        return false;
    CASSERT(event->mimeData() != NULL);
    if (event->mimeData() == nullptr || !event->mimeData()->hasFormat(DRAG_DROP_COLLAPSABLE_MIME_TYPE))
        return false;
    return CDragSource::Of(event) != this;
}

void CCollapsableWidgetCollection::DropEventFinished(QDropEvent* event)
{
    auto* collapsable = qobject_cast<CCollapsableWidget*>(CDragSource::Of(event));
    CASSERT(collapsable != NULL);
    if (collapsable == nullptr)
        return;
    _Drop_Property_Value = collapsable->property(COLLAPSABLE_WIDGET_PROPERTIES.toLatin1().constData());
    _Drop_Uid = collapsable->GetUID();
    _Drop_Pending = true;
}

void CCollapsableWidgetCollection::dragEnterEvent(QDragEnterEvent* event)
{
    if (CheckDropAction(event))
        event->acceptProposedAction();
}

void CCollapsableWidgetCollection::dragMoveEvent(QDragMoveEvent* event)
{
    if (CheckDropAction(event))
        event->acceptProposedAction();
}

void CCollapsableWidgetCollection::dragLeaveEvent(QDragLeaveEvent*) {}

void CCollapsableWidgetCollection::dropEvent(QDropEvent* event)
{
    if (!CheckDropAction(event))
        return;
    event->acceptProposedAction();
    DropEventFinished(event);
}

void CCollapsableWidgetCollection::CheckDragAndDropAction()
{
    if (_Drop_Pending)
        emit NotifyDropEventFinished(_Drop_Uid, _Drop_Property_Value);
    _Drop_Pending = false;
    _Drop_Uid = 0;
    _Drop_Property_Value = QVariant();
}
