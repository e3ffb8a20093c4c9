#pragma once

#include "items/controller/StyleController.h"
#include "items/model/GeometryModel.h"

#include <QMap>
#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QSharedPointer>

// Position, size, corner radii and styles of one item. The styles keep their defaults for the
// item's whole life, so views build their pens and brushes once.
class CGeometryController : public QObject
{
    Q_OBJECT

public:
    using STYLE_CONTROLLERS = QMap<ITEM_STYLE, QSharedPointer<CStyleController>>;

    // The two default styles, background first.
    void Initialize();

    bool AddSingleStyleControllerToContainer(ITEM_STYLE style, double edge_width, const QColor& edge_color,
                                             const QColor& filling_color);
    bool AddSingleStyleControllerToContainer(ITEM_STYLE style, QSharedPointer<CStyleController> controller);
    QSharedPointer<CStyleController> GetSingleStyleControllerFromContainer(ITEM_STYLE style) const;
    const STYLE_CONTROLLERS& GetStyleControllerContainer() const { return _Style_Controller_Container; }

    double GetX() const { return _Geometry_Model.GetX(); }
    double GetY() const { return _Geometry_Model.GetY(); }
    double GetWidth() const { return _Geometry_Model.GetWidth(); }
    double GetHeight() const { return _Geometry_Model.GetHeight(); }
    double GetXCornerRadius() const { return _Geometry_Model.GetXCornerRadius(); }
    double GetYCornerRadius() const { return _Geometry_Model.GetYCornerRadius(); }

    void SetWidth(double width);
    void SetHeight(double height);
    // Signal only on a change (a NaN always counts as one).
    void SetXCornerRadius(double radius);
    void SetYCornerRadius(double radius);
    void SetPosition(const QPointF& position);
    void SetGeometry(const QRectF& geometry);
    QRectF GetGeometry() const;
    // The marker of an item not placed yet: x or y is exactly -1.
    bool GetInvalidPosition() const;

signals:
    void WidthChanged();
    void HeightChanged();
    void XCornerRadiusChanged();
    void YCornerRadiusChanged();
    void PositionChanged();

private:
    CGeometryModel _Geometry_Model;
    STYLE_CONTROLLERS _Style_Controller_Container;
};
