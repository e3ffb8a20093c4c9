#include "items/controller/GeometryController.h"

#include "common/utils/DbgAssert.h"

namespace
{
bool Differs(double a, double b)
{
    return !(a == b); // NaN compares unequal to everything
}
}

void CGeometryController::Initialize()
{
    AddSingleStyleControllerToContainer(ITEM_STYLE::BACKGROUND, 0.0, QColor(Qt::transparent), QColor(Qt::transparent));
    AddSingleStyleControllerToContainer(ITEM_STYLE::SELECTION, 1.0, QColor(38, 160, 218), QColor(Qt::transparent));
}

bool CGeometryController::AddSingleStyleControllerToContainer(ITEM_STYLE style, double edge_width,
                                                              const QColor& edge_color, const QColor& filling_color)
{
    QSharedPointer<CStyleModel> model = QSharedPointer<CStyleModel>::create();
    if (!_Geometry_Model.AddSingleStyleModelToContainer(style, model))
        return false;
    QSharedPointer<CStyleController> controller =
        QSharedPointer<CStyleController>::create(model, style, edge_width, edge_color, filling_color);
    return AddSingleStyleControllerToContainer(style, controller);
}

bool CGeometryController::AddSingleStyleControllerToContainer(ITEM_STYLE style,
                                                              QSharedPointer<CStyleController> controller)
{
    if (_Style_Controller_Container.contains(style))
    {
        CASSERT_FALSE();
        return false;
    }
    _Style_Controller_Container.insert(style, controller);
    return true;
}

QSharedPointer<CStyleController> CGeometryController::GetSingleStyleControllerFromContainer(ITEM_STYLE style) const
{
    return _Style_Controller_Container.value(style);
}

void CGeometryController::SetWidth(double width)
{
    _Geometry_Model.SetWidth(width);
    emit WidthChanged();
}

void CGeometryController::SetHeight(double height)
{
    _Geometry_Model.SetHeight(height);
    emit HeightChanged();
}

void CGeometryController::SetXCornerRadius(double radius)
{
    if (!Differs(radius, _Geometry_Model.GetXCornerRadius()))
        return;
    _Geometry_Model.SetXCornerRadius(radius);
    emit XCornerRadiusChanged();
}

void CGeometryController::SetYCornerRadius(double radius)
{
    if (!Differs(radius, _Geometry_Model.GetYCornerRadius()))
        return;
    _Geometry_Model.SetYCornerRadius(radius);
    emit YCornerRadiusChanged();
}

void CGeometryController::SetPosition(const QPointF& position)
{
    _Geometry_Model.SetX(position.x());
    _Geometry_Model.SetY(position.y());
    emit PositionChanged();
}

void CGeometryController::SetGeometry(const QRectF& geometry)
{
    _Geometry_Model.SetX(geometry.x());
    _Geometry_Model.SetY(geometry.y());
    emit PositionChanged();
    _Geometry_Model.SetWidth(geometry.width());
    emit WidthChanged();
    _Geometry_Model.SetHeight(geometry.height());
    emit HeightChanged();
}

QRectF CGeometryController::GetGeometry() const
{
    return QRectF(_Geometry_Model.GetX(), _Geometry_Model.GetY(), _Geometry_Model.GetWidth(),
                  _Geometry_Model.GetHeight());
}

bool CGeometryController::GetInvalidPosition() const
{
    return _Geometry_Model.GetX() == -1.0 || _Geometry_Model.GetY() == -1.0;
}
