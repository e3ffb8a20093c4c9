#include "items/view/ItemView.h"

#include "common/utils/DbgAssert.h"
#include "items/view/ChildItemView.h"
#include "items/view/ItemViewUtilities.h"

#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>

#include <exception>

double CItemView::_ZOrder_Max_Value = 0.0;

CItemView::CItemView(QSharedPointer<CItemController> controller, QGraphicsItem* parent)
    : QGraphicsWidget(parent), _Controller(std::move(controller)), _Proxy(new CItemViewProxyWidget(this))
{
}

CItemViewProxyWidget* CItemView::Proxy()
{
    if (_Proxy.isNull())
        _Proxy = new CItemViewProxyWidget(this);
    return _Proxy;
}

CItemView::~CItemView() = default;

ITEM_TYPE CItemView::GetItemType() const
{
    CASSERT_OR(_Controller != nullptr)
    {
        return ITEM_TYPE::UNDEF;
    }
    return _Controller->GetItemType();
}

void CItemView::SetEdgePen(const QPen& pen, ITEM_STYLE style)
{
    switch (style)
    {
    case ITEM_STYLE::UNDEF: return;
    case ITEM_STYLE::BACKGROUND: _Background_Edge_Pen = pen; return;
    case ITEM_STYLE::SELECTION: _Selection_Edge_Pen = pen; return;
    }
    CASSERT_FALSE();
}

void CItemView::SetFillingBrush(const QBrush& brush, ITEM_STYLE style)
{
    switch (style)
    {
    case ITEM_STYLE::UNDEF: return;
    case ITEM_STYLE::BACKGROUND: _Background_Filling_Brush = brush; return;
    case ITEM_STYLE::SELECTION: _Selection_Filling_Brush = brush; return;
    }
    CASSERT_FALSE();
}

QPen CItemView::GetEdgePen(ITEM_STYLE style) const
{
    return style == ITEM_STYLE::SELECTION ? _Selection_Edge_Pen : _Background_Edge_Pen;
}

QBrush CItemView::GetFillingBrush(ITEM_STYLE style) const
{
    return style == ITEM_STYLE::SELECTION ? _Selection_Filling_Brush : _Background_Filling_Brush;
}

QSharedPointer<CStyleController> CItemView::FindStyleController(ITEM_STYLE item_style) const
{
    CASSERT_OR(_Controller != nullptr)
    {
        return {};
    }
    auto style_controller = _Controller->GetGeometryController().GetSingleStyleControllerFromContainer(item_style);
    if (style_controller == nullptr)
        CASSERT_REPORT(
            __FILE__, __LINE__,
            "_Controller->GetGeometryController().GetSingleStyleControllerFromContainer(item_style) != NULL");
    return style_controller;
}

void CItemView::ForEachStyle(void (CItemView::*manage)(ITEM_STYLE))
{
    CASSERT_OR(_Controller != nullptr)
    {
        return;
    }
    const auto& styles = _Controller->GetGeometryController().GetStyleControllerContainer();
    for (auto it = styles.cbegin(); it != styles.cend(); ++it)
    {
        CASSERT_OR(it.value() != nullptr)
        {
            continue;
        }
        (this->*manage)(it.key());
    }
}

void CItemView::ManageEdgePen(ITEM_STYLE item_style)
{
    if (const auto style_controller = FindStyleController(item_style))
        SetEdgePen(QPen(QBrush(style_controller->GetEdgeColor()), style_controller->GetEdgeWidth(), Qt::SolidLine,
                        Qt::SquareCap, Qt::BevelJoin),
                   item_style);
}

void CItemView::ManageFillingBrush(ITEM_STYLE item_style)
{
    if (const auto style_controller = FindStyleController(item_style))
        SetFillingBrush(QBrush(style_controller->GetFillingColor(), Qt::SolidPattern), item_style);
}

void CItemView::ManageEdgePens()
{
    ForEachStyle(&CItemView::ManageEdgePen);
}

void CItemView::ManageFillingBrushes()
{
    ForEachStyle(&CItemView::ManageFillingBrush);
}

void CItemView::ManageGeometry()
{
    CASSERT_OR(_Controller != nullptr)
    {
        return;
    }
    const QRectF rect = _Controller->GetGeometryController().GetGeometry();
    prepareGeometryChange();
    setGeometry(rect);
    CItemViewProxyWidget* proxy = Proxy();
    proxy->setMinimumWidth(rect.width());
    proxy->setMaximumWidth(rect.width());
    proxy->setMinimumHeight(rect.height());
    proxy->setMaximumHeight(rect.height());
}

void CItemView::ManageIsSelected()
{
    CASSERT_OR(_Controller != nullptr)
    {
        return;
    }
    setSelected(_Controller->GetIsSelected());
}

void CItemView::ManageSelectableFlag()
{
    CASSERT_OR(_Controller != nullptr)
    {
        return;
    }
    setFlag(QGraphicsItem::ItemIsSelectable, _Controller->GetSelectable());
}

void CItemView::ManageMovableFlag()
{
    CASSERT_OR(_Controller != nullptr)
    {
        return;
    }
    setFlag(QGraphicsItem::ItemIsMovable, _Controller->GetMovable());
}

void CItemView::ManageFocusableFlag()
{
    CASSERT_OR(_Controller != nullptr)
    {
        return;
    }
    setFlag(QGraphicsItem::ItemIsFocusable, _Controller->GetFocusable());
}

void CItemView::ManageIgnoreTransformationFlag()
{
    CASSERT_OR(_Controller != nullptr)
    {
        return;
    }
    setFlag(QGraphicsItem::ItemIgnoresTransformations, _Controller->GetIgnoreTransformation());
}

void CItemView::ManageFeautureFlags()
{
    ManageSelectableFlag();
    ManageMovableFlag();
    ManageFocusableFlag();
    ManageIgnoreTransformationFlag();
}

void CItemView::ManageScaleFactorChanged()
{
    CASSERT_OR(_Controller != nullptr)
    {
        return;
    }
    const double factor = _Controller->GetScaleFactor();
    setTransform(QTransform::fromScale(factor, factor));
}

void CItemView::Raise()
{
    _ZOrder_Max_Value += _ZOrder_Step;
    setZValue(_ZOrder_Max_Value);
}

void CItemView::ManageZOrder()
{
    Raise();
}

void CItemView::ManageNotifyActivationRequest()
{
    Raise();
}

void CItemView::SizeItemView()
{
    if (_Proxy.isNull() || _Proxy->widget() == nullptr)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "_Proxy.widget() != NULL");
        return;
    }
    CASSERT_OR(_Controller != nullptr)
    {
        return;
    }
    // Both read first: the width's geometry update fixes the proxy to the old height.
    const QSize size = _Proxy->widget()->size();
    _Controller->GetGeometryController().SetWidth(size.width());
    _Controller->GetGeometryController().SetHeight(size.height());
}

QPointF CItemView::GetPointSnapped(const QPointF& point) const
{
    const QPointF step = _Controller != nullptr ? _Controller->GetSnapStep() : QPointF(3.0, 4.0);
    const CGraphicsUtility* utility = CGraphicsUtility::GetInstance();
    double x = utility->SnapValue(point.x(), step.x());
    double y = utility->SnapValue(point.y(), step.y());
    if (const QGraphicsScene* current_scene = scene())
    {
        const QRectF scene_rect = current_scene->sceneRect();
        const QRectF bounds = boundingRect();
        if (x < 0.0)
            x = 0.0;
        else if (x + bounds.left() + bounds.width() > scene_rect.width())
            x = scene_rect.width() - bounds.width();
        if (y < 0.0)
            y = 0.0;
        else if (y + bounds.top() + bounds.height() > scene_rect.height())
            y = scene_rect.height() - bounds.height();
    }
    return QPointF(x, y);
}

QVariant CItemView::itemChange(GraphicsItemChange change, const QVariant& value)
{
    // The graphics widget's own handling is bypassed: the geometry follows the controller.
    switch (change)
    {
    case ItemSelectedHasChanged:
        if (_Controller != nullptr)
            _Controller->SetIsSelected(value.toBool());
        Raise();
        break;
    case ItemPositionHasChanged:
        if (parentItem() == nullptr && _Controller != nullptr)
            _Controller->SetPosition(value.toPointF());
        break;
    case ItemPositionChange: return GetPointSnapped(value.toPointF());
    default: break;
    }
    return QGraphicsItem::itemChange(change, value);
}

void CItemView::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event)
{
    CASSERT_OR(_Controller != nullptr)
    {
        return;
    }
    _Controller->ManageDoubleClickOnItem();
    QGraphicsItem::mouseDoubleClickEvent(event);
}

void CItemView::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const QPen pen = painter->pen();
    const QBrush brush = painter->brush();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(_Background_Edge_Pen);
    painter->setBrush(isSelected() ? _Selection_Filling_Brush : _Background_Filling_Brush);
    painter->setPen(pen);
    painter->setBrush(brush);
}

void CItemView::Initialize()
{
    try
    {
        ConnectSignalsToSlots();
        ManageGeometry();
        ManageEdgePens();
        ManageFillingBrushes();
        ManageFeautureFlags();
        ManageIsSelected();
        ManageScaleFactorChanged();
        setAcceptHoverEvents(true);
    }
    catch (const std::exception& exception)
    {
        CASSERT_EXCEPTION(exception);
    }
}

void CItemView::ConnectSignalsToSlots()
{
    ConnectStyleControllerSignalsToSlots();
    ConnectFrameControllerSignalsToSlots();
    ConnectItemControllerSignalsToSlots();
}

void CItemView::ConnectStyleControllerSignalsToSlots()
{
    CASSERT_OR(_Controller != nullptr)
    {
        return;
    }
    for (const auto& style_controller : _Controller->GetGeometryController().GetStyleControllerContainer())
    {
        if (style_controller == nullptr)
            continue;
        connect(style_controller.data(), &CStyleController::EdgeColorChanged, this, &CItemView::ManageEdgePen);
        connect(style_controller.data(), &CStyleController::EdgeWidthChanged, this, &CItemView::ManageEdgePen);
        connect(style_controller.data(), &CStyleController::FillingColorChanged, this, &CItemView::ManageFillingBrush);
    }
}

void CItemView::ConnectFrameControllerSignalsToSlots()
{
    CASSERT_OR(_Controller != nullptr)
    {
        return;
    }
    CGeometryController* geometry = &_Controller->GetGeometryController();
    connect(geometry, &CGeometryController::WidthChanged, this, &CItemView::ManageGeometry);
    connect(geometry, &CGeometryController::HeightChanged, this, &CItemView::ManageGeometry);
    connect(geometry, &CGeometryController::PositionChanged, this, &CItemView::ManageGeometry);
}

void CItemView::ConnectItemControllerSignalsToSlots()
{
    CASSERT_OR(_Controller != nullptr)
    {
        return;
    }
    CItemController* controller = _Controller.data();
    connect(controller, &CItemController::SelectableChanged, this, &CItemView::ManageSelectableFlag);
    connect(controller, &CItemController::MovableChanged, this, &CItemView::ManageMovableFlag);
    connect(controller, &CItemController::FocusableChanged, this, &CItemView::ManageFocusableFlag);
    connect(controller, &CItemController::IsSelectedChanged, this, &CItemView::ManageIsSelected);
    connect(controller, &CItemController::ScaleFactorChanged, this, &CItemView::ManageScaleFactorChanged);
    connect(controller, &CItemController::IgnoreTransformationChanged, this,
            &CItemView::ManageIgnoreTransformationFlag);
    connect(controller, &CItemController::NotifyActivationRequest, this, &CItemView::ManageNotifyActivationRequest);
}

CItemViewInterface* CItemView::GetChildViewInterface() const
{
    return _Child_View.isNull() ? nullptr : _Child_View_Interface;
}

bool CItemView::CreateChildView(QScopedPointer<QWidget>& child_view, CItemViewInterface** child_view_interface)
{
    CreateSpecificChildView(child_view);
    if (child_view == nullptr)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "child_view != NULL");
        return false;
    }
    return CItemViewUtilities::GetInstance()->InitializeItemView(child_view.data(), child_view_interface);
}

void CItemView::RemoveCurrentChildView(CItemViewInterface** child_view_interface)
{
    if (child_view_interface != nullptr)
        *child_view_interface = nullptr;
    _Child_View_Interface = nullptr;
    _Child_View.clear();
    QWidget* old_view = _Proxy.isNull() ? nullptr : _Proxy->widget();
    if (old_view == nullptr)
        return;
    try
    {
        _Proxy->setWidget(nullptr);
    }
    catch (const std::exception& exception)
    {
        CASSERT_EXCEPTION(exception);
        return;
    }
    delete old_view;
}

bool CItemView::AddChildView(QScopedPointer<QWidget>& child_view)
{
    CItemViewProxyWidget* proxy = Proxy();
    proxy->setWidget(child_view.take());
    if (proxy->widget() == nullptr)
        CASSERT_REPORT(__FILE__, __LINE__, "_Proxy.widget() != NULL");
    return true;
}

bool CItemView::ChangeChildView(CItemViewInterface** child_view_interface)
{
    RemoveCurrentChildView(child_view_interface);
    QScopedPointer<QWidget> child_view;
    CItemViewInterface* found = nullptr;
    if (!CreateChildView(child_view, &found))
        return false;
    if (auto* child_item_view = qobject_cast<CChildItemView*>(child_view.data()))
        connect(child_item_view, &CChildItemView::GeometryChanged, this, &CItemView::SizeItemView);
    QWidget* widget = child_view.data();
    if (!AddChildView(child_view))
    {
        CASSERT_REPORT(__FILE__, __LINE__, "AddChildView(child_view)");
        return false;
    }
    _Child_View = widget;
    _Child_View_Interface = found;
    if (child_view_interface != nullptr)
        *child_view_interface = found;
    SizeItemView();
    ManageBorderRadiusValue();
    return true;
}
