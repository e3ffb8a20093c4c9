#pragma once

#include <QRectF>

// Maps a rectangle of world values (a meter's level range, a chart's frequency and gain axes)
// onto a rectangle of pixels and back. World y grows upward, pixel y downward: the bottom edge
// of the world lands on the bottom edge of the screen.
class CRealCoordinateConversion
{
public:
    bool MapWorldCoordinateToScreenCoordinate(const QRectF& world_rect, const QRectF& screen_rect);
    bool IsInitialized() const { return _Initialized; }
    QRectF GetWorldRect() const { return _World_Rect; }
    QRectF GetScreenRect() const { return _Screen_Rect; }

    double GetXPixelCoordinate(double world_x) const;
    double GetYPixelCoordinate(double world_y) const;
    double GetXWorldCoordinate(double pixel_x) const;
    double GetYWorldCoordinate(double pixel_y) const;
    double GetPixelLengthXAxis(double world_length) const;
    double GetPixelLengthYAxis(double world_length) const;
    double GetWorldLengthXAxis(double pixel_length) const;
    double GetWorldLengthYAxis(double pixel_length) const;
    double GetRatioWidth() const;
    double GetRatioHeight() const;

    // Compares the flags and both rectangles, each coordinate fuzzily; not the ratios.
    bool operator==(const CRealCoordinateConversion& other) const;
    bool operator!=(const CRealCoordinateConversion& other) const { return !(*this == other); }

private:
    QRectF _World_Rect{0.0, 0.0, 0.0, 0.0};
    QRectF _Screen_Rect{0.0, 0.0, 0.0, 0.0};
    double _Ratio_Width = 0.0;
    double _Ratio_Height = 0.0;
    double _Offset_X = 0.0;
    double _Offset_Y = 0.0;
    bool _Initialized = false;
};
