#include "common/utils/RealCoordinateConversion.h"

#include "common/utils/DbgAssert.h"

#include <QtGlobal>

namespace
{
bool BothExtentsZero(const QRectF& rect)
{
    return rect.width() == 0.0 && rect.height() == 0.0;
}

bool FuzzyEqual(const QRectF& a, const QRectF& b)
{
    return qFuzzyCompare(a.x(), b.x()) && qFuzzyCompare(a.y(), b.y()) && qFuzzyCompare(a.width(), b.width()) &&
           qFuzzyCompare(a.height(), b.height());
}
}

bool CRealCoordinateConversion::MapWorldCoordinateToScreenCoordinate(const QRectF& world_rect,
                                                                     const QRectF& screen_rect)
{
    _Initialized = false;
    if (BothExtentsZero(world_rect) || BothExtentsZero(screen_rect))
        return false;

    _World_Rect = world_rect;
    _Screen_Rect = screen_rect;
    // A zero extent keeps the ratio of the previous mapping along that axis.
    if (world_rect.width() != 0.0)
        _Ratio_Width = screen_rect.width() / world_rect.width();
    if (world_rect.height() != 0.0)
        _Ratio_Height = screen_rect.height() / world_rect.height();

    _Offset_X = screen_rect.x() - _Ratio_Width * world_rect.x();
    _Offset_Y = screen_rect.y() + screen_rect.height() + _Ratio_Height * world_rect.y();
    _Initialized = _Ratio_Width != 0.0 || _Ratio_Height != 0.0;
    return _Initialized;
}

double CRealCoordinateConversion::GetXPixelCoordinate(double world_x) const
{
    return world_x * _Ratio_Width + _Offset_X;
}

double CRealCoordinateConversion::GetYPixelCoordinate(double world_y) const
{
    return _Offset_Y - world_y * _Ratio_Height;
}

double CRealCoordinateConversion::GetXWorldCoordinate(double pixel_x) const
{
    CASSERT(_Ratio_Width != 0);
    return (pixel_x - _Screen_Rect.x()) / _Ratio_Width + _World_Rect.x();
}

double CRealCoordinateConversion::GetYWorldCoordinate(double pixel_y) const
{
    CASSERT(_Ratio_Height != 0);
    return (_Screen_Rect.y() + _Screen_Rect.height() - pixel_y) / _Ratio_Height + _World_Rect.y();
}

double CRealCoordinateConversion::GetPixelLengthXAxis(double world_length) const
{
    return world_length * _Ratio_Width;
}

double CRealCoordinateConversion::GetPixelLengthYAxis(double world_length) const
{
    return world_length * _Ratio_Height;
}

double CRealCoordinateConversion::GetWorldLengthXAxis(double pixel_length) const
{
    CASSERT(_Ratio_Width != 0);
    return pixel_length / _Ratio_Width;
}

double CRealCoordinateConversion::GetWorldLengthYAxis(double pixel_length) const
{
    CASSERT(_Ratio_Height != 0);
    return pixel_length / _Ratio_Height;
}

double CRealCoordinateConversion::GetRatioWidth() const
{
    CASSERT(_Initialized);
    return _Ratio_Width;
}

double CRealCoordinateConversion::GetRatioHeight() const
{
    CASSERT(_Initialized);
    return _Ratio_Height;
}

bool CRealCoordinateConversion::operator==(const CRealCoordinateConversion& other) const
{
    return _Initialized == other._Initialized && FuzzyEqual(_World_Rect, other._World_Rect) &&
           FuzzyEqual(_Screen_Rect, other._Screen_Rect);
}
