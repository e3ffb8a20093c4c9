#pragma once

#include "items/model/StyleModel.h"

#include <QMap>
#include <QSharedPointer>

// Position, size and corner radii of an item in scene units, and its style models.
class CGeometryModel
{
public:
    virtual ~CGeometryModel() = default;

    double GetX() const { return _X; }
    void SetX(double value) { _X = value; }
    double GetY() const { return _Y; }
    void SetY(double value) { _Y = value; }
    double GetWidth() const { return _Width; }
    void SetWidth(double value) { _Width = value; }
    double GetHeight() const { return _Height; }
    void SetHeight(double value) { _Height = value; }
    double GetXCornerRadius() const { return _X_Corner_Radius; }
    void SetXCornerRadius(double value) { _X_Corner_Radius = value; }
    double GetYCornerRadius() const { return _Y_Corner_Radius; }
    void SetYCornerRadius(double value) { _Y_Corner_Radius = value; }

    // False, leaving the map as it is, when the style is there already.
    bool AddSingleStyleModelToContainer(ITEM_STYLE style, QSharedPointer<CStyleModel> model);
    QSharedPointer<CStyleModel> GetSingleStyleModelFromContainer(ITEM_STYLE style) const;

private:
    double _X = 0.0;
    double _Y = 0.0;
    double _Width = 0.0;
    double _Height = 0.0;
    double _X_Corner_Radius = 0.0;
    double _Y_Corner_Radius = 0.0;
    QMap<ITEM_STYLE, QSharedPointer<CStyleModel>> _Style_Model_Container;
};
