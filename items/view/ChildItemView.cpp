#include "items/view/ChildItemView.h"

#include "common/utils/DbgAssert.h"
#include "common/utils/WidgetUtility.h"
#include "items/view/ItemViewUtilities.h"
#include "utility/EventFilterApplication.h"

#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLayout>

CChildItemView::CChildItemView(QSharedPointer<CItemController> controller, QWidget* parent)
    : CCustomWidget(parent), _Item_Controller(std::move(controller))
{
}

void CChildItemView::ActivateWidget()
{
    CASSERT_OR(_Item_Controller != nullptr)
    {
        return;
    }
    _Item_Controller->ActivateWidget();
}

void CChildItemView::ManageSignalsToSlotsConnections()
{
    CASSERT_OR(_Item_Controller != nullptr)
    {
        return;
    }
    connect(_Item_Controller.data(), &CItemController::IsSelectedChanged, this,
            &CChildItemView::ManageIsSelectedChange);
    CEventFilterApplication* filter = CEventFilterApplication::GetInstance();
    connect(filter, &CEventFilterApplication::KeyPressedOnApplicationChanged, this,
            qOverload<int>(&CChildItemView::CloseFullScreenOperation));
    connect(filter, &CEventFilterApplication::MouseButtonPressedOnApplicationChanged, this,
            [this](QPoint point, Qt::MouseButtons) { CloseFullScreenOperation(point); });
}

void CChildItemView::Initialize()
{
    setAttribute(Qt::WA_TranslucentBackground);
    ManageSignalsToSlotsConnections();
    ManageDetailViewChange();
    AddDynamicProperties();
    UpdateDynamicProperties();
}

void CChildItemView::ManageIsSelectedChange()
{
    UpdateDynamicProperties();
}

void CChildItemView::ManageRefreshRealTimeData()
{
    UpdateDynamicProperties();
}

void CChildItemView::ManageRefreshEventTimeData()
{
    UpdateDynamicProperties();
}

void CChildItemView::CloseFullScreenOperation(int key)
{
    CASSERT_OR(_Item_Controller != nullptr)
    {
        return;
    }
    if (key == Qt::Key_Escape && _Item_Controller->IsFullScreenActived() &&
        _Item_Controller->IsFullScreenChangingAllowed())
        ManageFullScreenOperation();
}

void CChildItemView::CloseFullScreenOperation(QPoint point)
{
    CASSERT_OR(_Item_Controller != nullptr)
    {
        return;
    }
    if (_Item_Controller->IsFullScreenActived() && _Top_Most_Full_Screen && IsPointOutsideMe(point))
        ManageFullScreenOperation();
}

double CChildItemView::ScaleValueWithCurrentZoom(double value, bool vertical) const
{
    const QGraphicsProxyWidget* proxy = graphicsProxyWidget();
    if (proxy == nullptr)
        return value;
    const QTransform transform = proxy->sceneTransform();
    return value * (vertical ? transform.m22() : transform.m11());
}

bool CChildItemView::IsPointOutsideMe(const QPoint& point) const
{
    const QGraphicsProxyWidget* proxy = graphicsProxyWidget();
    CASSERT_OR(proxy != NULL)
    {
        return false;
    }
    const QGraphicsScene* proxy_scene = proxy->scene();
    if (proxy_scene == nullptr)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "graphicsProxyWidget()->scene() != NULL");
        return false;
    }
    const QGraphicsView* first_view = proxy_scene->views().isEmpty() ? nullptr : proxy_scene->views().first();
    if (first_view == nullptr)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "graphicsProxyWidget()->scene()->views().first() != NULL");
        return false;
    }
    const QPoint top_left = mapToGlobal(QPoint(0, 0)) - first_view->pos();
    const int width = static_cast<int>(ScaleValueWithCurrentZoom(this->width(), false));
    const int height = static_cast<int>(ScaleValueWithCurrentZoom(this->height(), true));
    // The border counts as inside.
    const QRect inside(top_left, QSize(width + 1, height + 1));
    return !inside.contains(point);
}

void CChildItemView::resizeEvent(QResizeEvent* event)
{
    CCustomWidget::resizeEvent(event);
    emit GeometryChanged();
}

bool CChildItemView::CreateDetailView(int detail_kind, QScopedPointer<QWidget>& detail_view,
                                      CItemViewInterface** detail_view_interface)
{
    CreateSpecificDetailView(detail_view, detail_kind);
    if (detail_view == nullptr)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "detail_view != NULL");
        return false;
    }
    return CItemViewUtilities::GetInstance()->InitializeItemView(detail_view.data(), detail_view_interface);
}

bool CChildItemView::ChangeDetailView(QLayout* layout, int detail_kind)
{
    CItemViewInterface* discarded = nullptr;
    return ChangeDetailView(layout, &discarded, detail_kind);
}

bool CChildItemView::ChangeDetailView(QLayout* layout, CItemViewInterface** detail_view_interface, int detail_kind)
{
    CASSERT_OR(layout != NULL)
    {
        return false;
    }
    CASSERT_OR(detail_view_interface != NULL)
    {
        return false;
    }
    RemoveCurrentDetailView(layout, detail_view_interface);
    // A view left in the pointer (not taken by the layout) is deleted with it.
    QScopedPointer<QWidget> detail_view;
    CItemViewInterface* found = nullptr;
    if (!CreateDetailView(detail_kind, detail_view, &found) || !AddDetailView(detail_view, layout))
        return false;
    *detail_view_interface = found;
    layout->setAlignment(Qt::AlignVCenter);
    return true;
}

bool CChildItemView::AddDetailView(QScopedPointer<QWidget>& detail_view, QLayout* layout)
{
    CASSERT_OR(detail_view != NULL)
    {
        return false;
    }
    CASSERT_OR(layout != NULL)
    {
        return false;
    }
    CASSERT_OR(layout->count() == 0)
    {
        return false;
    }
    layout->addWidget(detail_view.take());
    if (layout->count() == 0)
        CASSERT_REPORT(__FILE__, __LINE__, "layout->count() != 0");
    return true;
}

void CChildItemView::RemoveCurrentDetailView(QLayout* layout, CItemViewInterface** detail_view_interface)
{
    if (detail_view_interface != nullptr)
        *detail_view_interface = nullptr;
    if (layout != nullptr)
        CWidgetUtility::GetInstance()->ClearLayout(layout);
}
