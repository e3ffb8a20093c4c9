#include "synoptic_items/view/ItemViewBases.h"

#include "common/utils/WidgetUtility.h"

#include <QGraphicsSceneMouseEvent>

CItemViewUtilities& CItemViewUtilities::GetInstance()
{
    static CItemViewUtilities instance;
    return instance;
}

bool CItemViewUtilities::GetItemViewInterface(CItemViewInterface** view_interface, QWidget* view)
{
    *view_interface = nullptr;
    if (view == nullptr)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "view != NULL");
        return false;
    }
    *view_interface = dynamic_cast<CItemViewInterface*>(view);
    return *view_interface != nullptr;
}

CItemView::CItemView(const QSharedPointer<CItemController>& controller, QGraphicsItem* parent)
    : QGraphicsWidget(parent), _Item_Controller(controller), _Proxy(new CItemViewProxyWidget(this))
{
}

CItemView::~CItemView()
{
    _Child_Interface = nullptr;
}

void CItemView::Initialize()
{
    try
    {
        ConnectSignalsToSlots();
        if (_Item_Controller.isNull())
        {
            CASSERT_REPORT(__FILE__, __LINE__, "_Controller != NULL");
            return;
        }
        const CGeometryController& geometry = _Item_Controller->GetGeometryController();
        if (!geometry.GetInvalidPosition())
            setPos(geometry.GetX(), geometry.GetY());
        ManageFlagsChange();
        ManageSelectionChange();
        ManageScaleFactorChange();
        setAcceptHoverEvents(true);
    }
    catch (const std::exception& e)
    {
        CASSERT_EXCEPTION(e);
    }
}

void CItemView::ConnectSignalsToSlots()
{
    if (_Item_Controller.isNull())
        return;
    CItemController* controller = _Item_Controller.data();
    connect(controller, &CItemController::SelectableChanged, this, &CItemView::ManageFlagsChange);
    connect(controller, &CItemController::MovableChanged, this, &CItemView::ManageFlagsChange);
    connect(controller, &CItemController::FocusableChanged, this, &CItemView::ManageFlagsChange);
    connect(controller, &CItemController::IgnoreTransformationChanged, this, &CItemView::ManageFlagsChange);
    connect(controller, &CItemController::IsSelectedChanged, this, &CItemView::ManageSelectionChange);
    connect(controller, &CItemController::ScaleFactorChanged, this, &CItemView::ManageScaleFactorChange);
}

void CItemView::ManageFlagsChange()
{
    setFlag(QGraphicsItem::ItemIsSelectable, _Item_Controller->GetSelectable());
    setFlag(QGraphicsItem::ItemIsMovable, _Item_Controller->GetMovable());
    setFlag(QGraphicsItem::ItemIsFocusable, _Item_Controller->GetFocusable());
    setFlag(QGraphicsItem::ItemIgnoresTransformations, _Item_Controller->GetIgnoreTransformation());
    setFlag(QGraphicsItem::ItemSendsGeometryChanges, true);
}

void CItemView::ManageSelectionChange()
{
    const bool selected = _Item_Controller->GetIsSelected();
    if (isSelected() != selected)
        setSelected(selected);
}

void CItemView::ManageScaleFactorChange()
{
    const double scale = _Item_Controller->GetScaleFactor();
    if (scale > 0.0)
        setScale(scale);
}

void CItemView::ChangeChildView(CItemViewInterface** child_interface)
{
    if (child_interface != nullptr)
        *child_interface = nullptr;
    // The old child goes before the new one is built: both would hold the same controller's
    // connections for a moment otherwise.
    QWidget* old_child = _Proxy->widget();
    if (old_child != nullptr)
    {
        _Proxy->setWidget(nullptr);
        delete old_child;
    }
    QScopedPointer<QWidget> child_view;
    CreateSpecificChildView(child_view);
    if (child_view.isNull())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "child_view != NULL");
        return;
    }
    CItemViewInterface* view_interface = nullptr;
    if (CItemViewUtilities::GetInstance().GetItemViewInterface(&view_interface, child_view.data()))
    {
        view_interface->Initialize();
        if (child_interface != nullptr)
            *child_interface = view_interface;
    }
    if (auto* child = qobject_cast<CChildItemView*>(child_view.data()))
        connect(child, &CChildItemView::GeometryChanged, this, &CItemView::SizeItemView);
    if (!AddChildView(child_view))
    {
        CASSERT_REPORT(__FILE__, __LINE__, "AddChildView(child_view)");
        return;
    }
    SizeItemView();
    ManageBorderRadiusValue();
}

bool CItemView::AddChildView(QScopedPointer<QWidget>& child_view)
{
    if (child_view.isNull())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "child_view != NULL");
        return false;
    }
    child_view->adjustSize();
    _Proxy->setWidget(child_view.take());
    return _Proxy->widget() != nullptr;
}

void CItemView::SizeItemView()
{
    QWidget* child = _Proxy->widget();
    if (child == nullptr)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "_Proxy.widget() != NULL");
        return;
    }
    if (_Item_Controller.isNull())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "_Controller != NULL");
        return;
    }
    CGeometryController& geometry = _Item_Controller->GetGeometryController();
    geometry.SetWidth(child->width());
    geometry.SetHeight(child->height());
    resize(child->size());
}

void CItemView::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event)
{
    if (!_Item_Controller.isNull())
        _Item_Controller->ManageDoubleClickOnItem();
    QGraphicsWidget::mouseDoubleClickEvent(event);
}

QVariant CItemView::itemChange(GraphicsItemChange change, const QVariant& value)
{
    if (change == ItemSelectedHasChanged && !_Item_Controller.isNull() &&
        _Item_Controller->GetIsSelected() != value.toBool())
        _Item_Controller->SetIsSelected(value.toBool());
    if (change == ItemPositionHasChanged && !_Item_Controller.isNull())
        _Item_Controller->GetGeometryController().SetPosition(value.toPointF());
    return QGraphicsWidget::itemChange(change, value);
}

CChildItemView::CChildItemView(const QSharedPointer<CItemController>& controller, QWidget* parent)
    : CCustomWidget(parent), _Item_Controller(controller)
{
}

void CChildItemView::Initialize()
{
    setAttribute(Qt::WA_TranslucentBackground);
    ManageSignalsToSlotsConnections();
    ManageDetailViewChange();
    AddDynamicProperties();
    UpdateDynamicProperties();
}

void CChildItemView::ManageSignalsToSlotsConnections()
{
    if (_Item_Controller.isNull())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "_Item_Controller != NULL");
        return;
    }
    connect(_Item_Controller.data(), &CItemController::IsSelectedChanged, this,
            &CChildItemView::ManageIsSelectedChange);
}

bool CChildItemView::CreateDetailView(int status, QScopedPointer<QWidget>& detail_view,
                                      CItemViewInterface** detail_interface)
{
    CreateSpecificDetailView(detail_view, status);
    if (detail_view.isNull())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "detail_view != NULL");
        return false;
    }
    CItemViewInterface* view_interface = nullptr;
    if (!CItemViewUtilities::GetInstance().GetItemViewInterface(&view_interface, detail_view.data()))
        return false;
    if (detail_interface != nullptr)
        *detail_interface = view_interface;
    view_interface->Initialize();
    return true;
}

bool CChildItemView::AddDetailView(QScopedPointer<QWidget>& detail_view, QLayout* layout)
{
    if (detail_view.isNull() || layout == nullptr)
    {
        CASSERT_REPORT(__FILE__, __LINE__, detail_view.isNull() ? "detail_view != NULL" : "layout != NULL");
        return false;
    }
    if (layout->count() != 0)
        CASSERT_REPORT(__FILE__, __LINE__, "layout->count() == 0");
    layout->addWidget(detail_view.take());
    if (layout->count() == 0)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "layout->count() != 0");
        return false;
    }
    return true;
}

bool CChildItemView::ChangeDetailView(QLayout* layout, CItemViewInterface** detail_interface, int status)
{
    if (layout == nullptr || detail_interface == nullptr)
    {
        CASSERT_REPORT(__FILE__, __LINE__, layout == nullptr ? "layout != NULL" : "detail_view_interface != NULL");
        return false;
    }
    *detail_interface = nullptr;
    CWidgetUtility::GetInstance()->ClearLayout(layout);
    QScopedPointer<QWidget> detail_view;
    if (!CreateDetailView(status, detail_view, detail_interface))
        return false;
    if (!AddDetailView(detail_view, layout))
        return false;
    layout->setAlignment(Qt::AlignVCenter);
    return true;
}

void CChildItemView::resizeEvent(QResizeEvent* event)
{
    CCustomWidget::resizeEvent(event);
    emit GeometryChanged();
}
