#include "main/src/view/MainSceneGraphicsView.h"

#include "QsLogging/QsLog.h"
#include "common/res/src/GraphicsUtility.h"
#include "common/utils/DbgAssert.h"
#include "items/view/ChildItemView.h"
#include "main/src/controller/GlobalSettingsController.h"
#include "main/src/controller/MainSceneController.h"

#include <QCoreApplication>
#include <QGestureEvent>
#include <QGraphicsSceneWheelEvent>
#include <QLineF>
#include <QMouseEvent>
#include <QPinchGesture>
#include <QScrollBar>
#include <QTouchEvent>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <exception>

namespace
{
constexpr double START_SCALE = 0.75;
// Eighths of a degree per wheel unit.
constexpr double WHEEL_DEGREES_PER_UNIT = 0.125;
}

CMainSceneGraphicsView::CMainSceneGraphicsView(QWidget* parent) : QGraphicsView(parent) {}

bool CMainSceneGraphicsView::AttachController(CMainSceneController* controller)
{
    CASSERT(controller != NULL);
    CASSERT(viewport() != NULL);
    try
    {
        _Controller = controller;
        InitSceneStyles();
        return true;
    }
    catch (const std::exception& e)
    {
        CASSERT_EXCEPTION(e);
        return false;
    }
}

void CMainSceneGraphicsView::InitSceneStyles()
{
    CASSERT_OR(viewport() != NULL)
    {
        return;
    }
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAttribute(Qt::WA_AcceptTouchEvents);
    setRenderHints(renderHints() | QPainter::TextAntialiasing | QPainter::Antialiasing);
    viewport()->grabGesture(Qt::PinchGesture);
    scale(START_SCALE, START_SCALE);
    setDragMode(QGraphicsView::RubberBandDrag);
    setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
    viewport()->installEventFilter(this);
}

bool CMainSceneGraphicsView::eventFilter(QObject* watched, QEvent* event)
{
    return QAbstractScrollArea::eventFilter(watched, event);
}

bool CMainSceneGraphicsView::IsMultiSelection() const
{
    return CGlobalSettingsController::GetInstance()->GetMultiSelectionStatus();
}

bool CMainSceneGraphicsView::IsOperationInProgress() const
{
    return _Panning || _Pinch || _Two_Finger_Pan;
}

void CMainSceneGraphicsView::ResetStatus()
{
    _Panning = false;
    _Panning_X = 0;
    _Panning_Y = 0;
    _Pinch = false;
    _Two_Finger_Pan = false;
    _Pinch_Point = QPoint();
    _Pinch_Point_Valid = false;
    _Touch = false;
}

int CMainSceneGraphicsView::GetDirection(const QPointF& from, const QPointF& to)
{
    const double dx = to.x() - from.x();
    const double dy = to.y() - from.y();
    if (std::abs(dx) > std::abs(dy))
    {
        if (dx > 0)
            return 1;
        if (dx < 0)
            return 2;
    }
    else if (std::abs(dy) > std::abs(dx))
    {
        if (dy > 0)
            return 3;
        if (dy < 0)
            return 4;
    }
    return 0;
}

void CMainSceneGraphicsView::ManagePanning(double dx, double dy)
{
    QScrollBar* horizontal = horizontalScrollBar();
    QScrollBar* vertical = verticalScrollBar();
    CASSERT_OR(horizontal != NULL && vertical != NULL)
    {
        return;
    }
    horizontal->setValue(static_cast<int>(horizontal->value() - dx));
    vertical->setValue(static_cast<int>(vertical->value() - dy));
}

void CMainSceneGraphicsView::ManageZoom(bool zoom_in)
{
    CASSERT_OR(_Controller != NULL)
    {
        return;
    }
    _Controller->ZoomViewOnMouseWheel(zoom_in);
}

void CMainSceneGraphicsView::mousePressEvent(QMouseEvent* event)
{
    CASSERT_OR(_Controller != NULL && event != NULL)
    {
        return;
    }
    if (_Touch)
    {
        event->accept();
        return;
    }
    if (event->button() == Qt::LeftButton)
    {
        _Double_Click = false;
        if (IsMultiSelection())
            event->setModifiers(Qt::ControlModifier);
        QGraphicsView::mousePressEvent(event);
        return;
    }
    if (event->button() == Qt::RightButton && !IsOperationInProgress())
    {
        _Panning = true;
        _Panning_X = qRound(event->localPos().x());
        _Panning_Y = qRound(event->localPos().y());
        event->accept();
        return;
    }
    QGraphicsView::mousePressEvent(event);
}

void CMainSceneGraphicsView::mouseMoveEvent(QMouseEvent* event)
{
    CASSERT_OR(_Controller != NULL && event != NULL)
    {
        return;
    }
    if (_Panning)
    {
        const int x = qRound(event->localPos().x());
        const int y = qRound(event->localPos().y());
        ManagePanning(x - _Panning_X, y - _Panning_Y);
        _Panning_X = x;
        _Panning_Y = y;
        event->accept();
        return;
    }
    QGraphicsView::mouseMoveEvent(event);
}

void CMainSceneGraphicsView::mouseReleaseEvent(QMouseEvent* event)
{
    CASSERT_OR(_Controller != NULL && event != NULL)
    {
        return;
    }
    if (event->button() == Qt::LeftButton && !IsOperationInProgress())
    {
        const bool on_item = itemAt(event->pos()) != nullptr;
        if (!on_item && !rubberBandRect().isValid())
            _Controller->ClearSelections();
        else if (on_item && IsMultiSelection() && !_Double_Click)
            event->setModifiers(Qt::ControlModifier);
        QGraphicsView::mouseReleaseEvent(event);
        return;
    }
    if (event->button() == Qt::RightButton)
    {
        ResetStatus();
        event->accept();
        return;
    }
    QGraphicsView::mouseReleaseEvent(event);
}

void CMainSceneGraphicsView::mouseDoubleClickEvent(QMouseEvent* event)
{
    CASSERT_OR(_Controller != NULL && event != NULL)
    {
        return;
    }
    if (event->button() == Qt::LeftButton)
        _Double_Click = true;
    QGraphicsView::mouseDoubleClickEvent(event);
}

void CMainSceneGraphicsView::wheelEvent(QWheelEvent* event)
{
    CASSERT_OR(_Controller != NULL && event != NULL)
    {
        return;
    }
    event->ignore();
    if (QGraphicsScene* current_scene = scene())
    {
        QGraphicsSceneWheelEvent scene_event(QEvent::GraphicsSceneWheel);
        scene_event.setWidget(viewport());
        scene_event.setScenePos(mapToScene(event->position().toPoint()));
        scene_event.setScreenPos(event->globalPosition().toPoint());
        scene_event.setButtons(event->buttons());
        scene_event.setModifiers(event->modifiers());
        scene_event.setDelta(event->angleDelta().y());
        scene_event.setOrientation(Qt::Vertical);
        scene_event.setAccepted(false);
        QCoreApplication::sendEvent(current_scene, &scene_event);
        if (scene_event.isAccepted())
        {
            event->setAccepted(true);
            return;
        }
    }
    if (event->modifiers() == Qt::ControlModifier)
    {
        ManageZoom(event->angleDelta().y() > 0);
    }
    else
    {
        const double dx = qRound(event->angleDelta().x() * WHEEL_DEGREES_PER_UNIT) * WHEEL_PAN_FACTOR;
        const double dy = qRound(event->angleDelta().y() * WHEEL_DEGREES_PER_UNIT) * WHEEL_PAN_FACTOR;
        ManagePanning(dx, dy);
    }
    event->accept();
}

bool CMainSceneGraphicsView::viewportEvent(QEvent* event)
{
    switch (event->type())
    {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        ManageTouchEvent(static_cast<QTouchEvent*>(event));
        event->accept();
        return true;
    case QEvent::Gesture:
        if (ManageGestureEvent(static_cast<QGestureEvent*>(event)))
        {
            event->accept();
            return true;
        }
        break;
    default: break;
    }
    return QGraphicsView::viewportEvent(event);
}

void CMainSceneGraphicsView::ManageTouchEvent(QTouchEvent* event)
{
    switch (event->type())
    {
    case QEvent::TouchBegin: ResetStatus(); break;
    case QEvent::TouchUpdate:
    {
        const QList<QTouchEvent::TouchPoint>& points = event->touchPoints();
        if (points.size() != 2)
            break;
        setDragMode(QGraphicsView::NoDrag);
        if (IsOperationInProgress())
            break;
        _Touch = true;
        const QTouchEvent::TouchPoint& first = points.at(0);
        const QTouchEvent::TouchPoint& second = points.at(1);
        if (QLineF(first.startPos(), first.pos()).length() < TOUCH_RECOGNITION_DISTANCE ||
            QLineF(second.startPos(), second.pos()).length() < TOUCH_RECOGNITION_DISTANCE)
            break;
        if (GetDirection(first.startPos(), first.pos()) == GetDirection(second.startPos(), second.pos()))
            _Two_Finger_Pan = true;
        else
            _Pinch = true;
        _Pinch_Point = first.pos().toPoint();
        _Pinch_Point_Valid = true;
        break;
    }
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        setDragMode(QGraphicsView::RubberBandDrag);
        ResetStatus();
        break;
    default: break;
    }
}

bool CMainSceneGraphicsView::ManageGestureEvent(QGestureEvent* event)
{
    if (_Two_Finger_Pan)
    {
        if (auto* pan = static_cast<QPanGesture*>(event->gesture(Qt::PanGesture)))
        {
            ManagePanning(pan->delta().x(), pan->delta().y());
            return true;
        }
        return false;
    }
    if (!_Pinch)
        return false;
    auto* pinch = static_cast<QPinchGesture*>(event->gesture(Qt::PinchGesture));
    if (pinch == nullptr)
        return false;
    if ((pinch->changeFlags() & QPinchGesture::ScaleFactorChanged) && pinch->state() == Qt::GestureUpdated)
    {
        // A child item view under the fingers may use the pinch itself (a chart zooms its axis).
        if (!_Pinch_Point_Valid || !OfferPinchToChildItemView(_Pinch_Point, pinch->scaleFactor()))
            ManageZoom(pinch->scaleFactor() > 1.0);
    }
    return true;
}

bool CMainSceneGraphicsView::OfferPinchToChildItemView(const QPoint& point, double scale_factor)
{
    auto* proxy = dynamic_cast<CItemViewProxyWidget*>(itemAt(point));
    if (proxy == nullptr)
        return false;
    // Null once another item's container deleted the widget.
    auto* child_view = qobject_cast<CChildItemView*>(proxy->widget());
    return child_view != nullptr && child_view->ManagePinchGesture(scale_factor);
}

void CMainSceneGraphicsView::FitItemsInView()
{
    QGraphicsScene* current_scene = scene();
    if (current_scene == nullptr || items().isEmpty())
        return;
    QWidget* view_port = viewport();
    CASSERT_OR(view_port != NULL && _Controller != NULL)
    {
        return;
    }
    const double old_zoom_factor = _Controller->GetTotalZomFactor();
    CASSERT_OR(old_zoom_factor > 0)
    {
        return;
    }
    _Controller->SetTotalZomFactor(1.0);
    const QRectF bounds = current_scene->itemsBoundingRect();
    if (bounds.width() == 0 && bounds.height() == 0)
        return;
    const QSize visible_rect(std::max(0, view_port->width() - 4), std::max(0, view_port->height() - 4));
    CASSERT_OR(!visible_rect.isNull())
    {
        return;
    }
    double zoom = std::min(visible_rect.width() / bounds.width(), visible_rect.height() / bounds.height());
    if (zoom < CMainSceneController::MIN_ZOOM_FACTOR)
        zoom = old_zoom_factor;
    _Controller->SetTotalZomFactor(zoom);
    centerOn(bounds.center());
}
