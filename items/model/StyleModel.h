#pragma once

#include "items/model/ItemModel.h"

#include <QColor>

// Edge and filling of one style of an item.
class CStyleModel
{
public:
    virtual ~CStyleModel() = default;

    QColor GetEdgeColor() const { return _Edge_Color; }
    void SetEdgeColor(const QColor& color) { _Edge_Color = color; }
    double GetEdgeWidth() const { return _Edge_Width; }
    void SetEdgeWidth(double width) { _Edge_Width = width; }
    QColor GetFillingColor() const { return _Filling_Color; }
    void SetFillingColor(const QColor& color) { _Filling_Color = color; }
    ITEM_STYLE GetStyle() const { return _Style; }
    void SetStyle(ITEM_STYLE style) { _Style = style; }

private:
    QColor _Edge_Color{Qt::transparent};
    double _Edge_Width = 0.0;
    QColor _Filling_Color{Qt::transparent};
    ITEM_STYLE _Style = ITEM_STYLE::UNDEF;
};
