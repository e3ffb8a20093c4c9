#pragma once

#include "common/utils/RealCoordinateConversion.h"

#include <QColor>
#include <QPainterPath>
#include <QPixmap>
#include <QSharedPointer>
#include <QWidget>

class CMeterController;
class QPainter;

// Strokes a meter bar's rounded outline and its 0 marker onto the bar's painter. A child of the
// bar with the bar's geometry; it paints nothing by itself.
class CMeterElementBorderView : public QWidget
{
    Q_OBJECT

public:
    explicit CMeterElementBorderView(QWidget* parent = nullptr);

    void Initialize(QSharedPointer<CMeterController> controller);
    void DrawBorder(QPainter* painter);
    // The stroked outline for the widget's size and state at that pixel ratio; null without a
    // controller or a size.
    const QPixmap* GetOutline(qreal pixel_ratio);
    // The rectangle inside the outline where it has no pixel (empty when unknown).
    QRect GetOutlineHole() const { return _Outline_Hole; }
    void SetHasZeroMarker(bool status) { _Has_Zero_Marker = status; }
    bool GetHasZeroMarker() const { return _Has_Zero_Marker; }
    void SetZeroPositionCoordinateConverted(double position) { _Zero_Position = position; }
    double GetZeroPositionCoordinateConverted() const { return _Zero_Position; }
    QColor GetBorderColor() const { return _Border_Color; }

public slots:
    void changeEvent(QEvent* event) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void ReadColors();
    void BuildPath();
    // Renders the stroked outline once for its size, marker, colour and pixel ratio, so that the
    // 30 ms repaints blit it instead of stroking an antialiased path each time.
    const QPixmap& Outline(const QColor& color, qreal pixel_ratio);

    QSharedPointer<CMeterController> _Meter_Controller;
    bool _Has_Zero_Marker = false;
    double _Zero_Position = 0.0;
    QColor _Border_Color;
    QColor _Disabled_Border_Color;
    // Built at each resize or marker change, so that a repaint allocates no path.
    QPainterPath _Path;
    double _Path_Zero_Position = -1.0;
    bool _Path_Zero_Marker = false;
    // A hidden widget gets its resize event only when shown: the size is checked at each paint.
    QSize _Path_Size;
    QPixmap _Outline;
    QColor _Outline_Color;
    QRect _Outline_Hole;
};

// The bar of a meter: a gradient image of the bar's size drawn up to the current value. Moves on
// the shared 30 ms timer and repaints only when the value's pixel changed.
class CMeterElementBarView : public QWidget
{
    Q_OBJECT

public:
    explicit CMeterElementBarView(QWidget* parent = nullptr);

    void Initialize(QSharedPointer<CMeterController> controller);
    void PrepareMeter();
    void UpdateValue();
    void DrawBar(QPixmap* bar_view);
    void DrawAudioMeter(QPixmap* bar_view);
    void DrawAudioMeterCompressor(QPixmap* bar_view);
    void DrawTemperatureMeter(QPixmap* bar_view);
    void GetBarPath(QPainterPath& path) const;
    // The outline of a bar of that size in that layout; an unknown layout adds nothing.
    static bool AddBarOutline(QPainterPath& path, int layout, const QSizeF& size);

    int GetBarPosition() const { return _Bar_Position; }
    QSharedPointer<QPixmap> GetBarImage() const { return _Bar_View; }
    const CMeterElementBorderView& GetBorderView() const { return _Border_View; }

public slots:
    void ManageMeterMoveDownTask();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void ReadColors();
    // The part of the bar from the value to its end, and the rest, whose pixels do not depend
    // on the value.
    QRect GetDrawnPart() const;
    // The bar image with the outline over it, rebuilt when either changes.
    const QPixmap& LitImage(const QPixmap& outline);

    CMeterElementBorderView _Border_View;
    int _Bar_Position = -1;
    QSharedPointer<QPixmap> _Bar_View;
    CRealCoordinateConversion _Coordinate_Conversion;
    QSharedPointer<CMeterController> _Meter_Controller;
    QColor _Low_Color;
    QColor _Mid_Color;
    QColor _High_Color;
    double _First_Threshold = -20.0;
    double _Second_Threshold = -10.0;
    QColor _Temperature_Color;
    QPixmap _Lit_View;
    qint64 _Lit_Bar_Key = 0;
    qint64 _Lit_Outline_Key = 0;
};
