#include "main/src/view/CustomControl/MeterElemetsView.h"

#include "common/utils/ApplicationAppearanceHelper.h"
#include "common/utils/DbgAssert.h"
#include "main/src/controller/MeterController.h"

#include <QEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QtMath>

#include <cmath>
#include <exception>

namespace
{
constexpr double PIXEL_LIMIT = 1.0e6;

// The rectangle around the centre of the image where every pixel is fully transparent: the
// inside of an outline, which a blit can skip.
QRect FindClearInterior(const QImage& image)
{
    if (image.isNull())
        return QRect();
    const int cx = image.width() / 2;
    const int cy = image.height() / 2;
    if (qAlpha(image.pixel(cx, cy)) != 0)
        return QRect();
    int left = cx;
    int right = cx;
    int top = cy;
    int bottom = cy;
    while (left > 0 && qAlpha(image.pixel(left - 1, cy)) == 0)
        --left;
    while (right < image.width() - 1 && qAlpha(image.pixel(right + 1, cy)) == 0)
        ++right;
    while (top > 0 && qAlpha(image.pixel(cx, top - 1)) == 0)
        --top;
    while (bottom < image.height() - 1 && qAlpha(image.pixel(cx, bottom + 1)) == 0)
        ++bottom;
    for (int y = top; y <= bottom; ++y)
    {
        for (int x = left; x <= right; ++x)
        {
            if (qAlpha(image.pixel(x, y)) != 0)
                return QRect();
        }
    }
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

QColor SkinColor(const char* variable)
{
    return CApplicationAppearanceHelper::GetInstance()->GetStyleSheetColor(QString::fromLatin1(variable));
}
}

CMeterElementBorderView::CMeterElementBorderView(QWidget* parent) : QWidget(parent)
{
    // Only the bar paints; this element lends it its colours and outline.
    // It stays hidden: an invisible child costs the bar's repaints nothing.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
    ReadColors();
}

void CMeterElementBorderView::Initialize(QSharedPointer<CMeterController> controller)
{
    CASSERT(controller != NULL);
    _Meter_Controller = controller;
}

void CMeterElementBorderView::ReadColors()
{
    _Border_Color = SkinColor("var(meter_border)");
    _Disabled_Border_Color = SkinColor("var(global_color_34)");
}

void CMeterElementBorderView::changeEvent(QEvent* event)
{
    if (event != nullptr && event->type() == QEvent::StyleChange)
        ReadColors();
    QWidget::changeEvent(event);
}

void CMeterElementBorderView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    _Path = QPainterPath();
    _Outline = QPixmap();
}

const QPixmap& CMeterElementBorderView::Outline(const QColor& color, qreal pixel_ratio)
{
    if (!_Outline.isNull() && _Outline_Color == color && _Outline.devicePixelRatio() == pixel_ratio)
        return _Outline;
    _Outline = QPixmap(QSize(qCeil(width() * pixel_ratio), qCeil(height() * pixel_ratio)));
    _Outline.setDevicePixelRatio(pixel_ratio);
    _Outline.fill(Qt::transparent);
    _Outline_Color = color;
    QPainter painter(&_Outline);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(color);
    pen.setWidthF(1.0);
    painter.strokePath(_Path, pen);
    painter.end();
    _Outline_Hole = pixel_ratio == 1.0 ? FindClearInterior(_Outline.toImage()) : QRect();
    return _Outline;
}

void CMeterElementBorderView::BuildPath()
{
    _Path = QPainterPath();
    _Outline = QPixmap();
    _Path_Size = size();
    _Path_Zero_Marker = _Has_Zero_Marker;
    _Path_Zero_Position = _Zero_Position;
    const int layout = _Meter_Controller->GetLayout();
    if (!CMeterElementBarView::AddBarOutline(_Path, layout, size()))
    {
        CASSERT_FALSE();
        return;
    }
    if (!_Has_Zero_Marker)
        return;
    const double w = width();
    const double h = height();
    if (layout == CMeterModel::VERTICAL)
    {
        _Path.moveTo(w - 5, _Zero_Position);
        _Path.lineTo(w - 1, _Zero_Position);
    }
    else
    {
        _Path.moveTo(_Zero_Position, h - 5);
        _Path.lineTo(_Zero_Position, h - 1);
    }
}

const QPixmap* CMeterElementBorderView::GetOutline(qreal pixel_ratio)
{
    CASSERT(_Meter_Controller != NULL);
    if (!_Meter_Controller || width() <= 0 || height() <= 0)
        return nullptr;
    CASSERT(_Meter_Controller->GetScaleController() != NULL);
    if (_Path.isEmpty() || _Path_Size != size() || _Path_Zero_Marker != _Has_Zero_Marker ||
        _Path_Zero_Position != _Zero_Position)
        BuildPath();
    return &Outline(_Meter_Controller->GetEnabled() ? _Border_Color : _Disabled_Border_Color, pixel_ratio);
}

void CMeterElementBorderView::DrawBorder(QPainter* painter)
{
    CASSERT(painter != NULL);
    if (painter == nullptr || painter->device() == nullptr)
        return;
    if (const QPixmap* outline = GetOutline(painter->device()->devicePixelRatioF()))
        painter->drawPixmap(0, 0, *outline);
}

CMeterElementBarView::CMeterElementBarView(QWidget* parent) : QWidget(parent), _Border_View(this)
{
    ReadColors();
}

void CMeterElementBarView::Initialize(QSharedPointer<CMeterController> controller)
{
    CASSERT(controller != NULL);
    _Meter_Controller = controller;
    _Border_View.Initialize(controller);
}

void CMeterElementBarView::ReadColors()
{
    _Low_Color = SkinColor("var(global_color_14)");
    _Mid_Color = SkinColor("var(global_color_35)");
    _High_Color = SkinColor("var(global_color_34)");
    _Temperature_Color = SkinColor("var(global_color_36)");
}

void CMeterElementBarView::changeEvent(QEvent* event)
{
    if (event != nullptr && event->type() == QEvent::StyleChange)
        ReadColors();
    QWidget::changeEvent(event);
}

void CMeterElementBarView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    PrepareMeter();
    UpdateValue();
}

void CMeterElementBarView::PrepareMeter()
{
    CASSERT(_Meter_Controller != NULL);
    _Bar_View.reset();
    if (!_Meter_Controller)
        return;
    try
    {
        const QSharedPointer<CScaleController> scale = _Meter_Controller->GetScaleController();
        const double min = scale->GetMinScaleValue();
        const double max = scale->GetMaxScaleValue();
        const double span = scale->GetScaleSpan();
        const double w = width();
        const double h = height();
        _Bar_View.reset(new QPixmap(width(), height()));
        CASSERT(_Bar_View != NULL);
        _Bar_View->fill(Qt::transparent);

        // A range without length maps nothing: the bar keeps its outline only.
        _Coordinate_Conversion = CRealCoordinateConversion();
        double zero_position = 0.0;
        const CMeterModel::LAYOUT layout = _Meter_Controller->GetLayout();
        if (layout == CMeterModel::VERTICAL)
        {
            if (span > 0.0)
            {
                _Coordinate_Conversion.MapWorldCoordinateToScreenCoordinate(QRectF(0, min, 0, span),
                                                                            QRectF(0, 0, w, h));
                zero_position = std::fabs(max * h / span);
            }
        }
        else if (layout == CMeterModel::HORIZONTAL)
        {
            if (span > 0.0)
            {
                _Coordinate_Conversion.MapWorldCoordinateToScreenCoordinate(QRectF(min, 0, span, 0),
                                                                            QRectF(0, 0, w, h));
                zero_position = std::fabs(min * w / span);
            }
        }
        else
        {
            CASSERT_FALSE();
        }
        DrawBar(_Bar_View.data());

        _Border_View.setGeometry(0, 0, width(), height());
        // A 0 outside the range has no pixel on the bar.
        const bool zero_inside = span > 0.0 && qMin(min, max) < 0.0 && qMax(min, max) > 0.0;
        _Border_View.SetHasZeroMarker(_Meter_Controller->GetZeroMarkerVisible() && zero_inside);
        _Border_View.SetZeroPositionCoordinateConverted(zero_position);
    }
    catch (const std::exception& e)
    {
        CASSERT_EXCEPTION(e);
    }
}

bool CMeterElementBarView::AddBarOutline(QPainterPath& path, int layout, const QSizeF& size)
{
    const double w = size.width();
    const double h = size.height();
    if (layout == CMeterModel::VERTICAL)
        path.addRoundedRect(QRectF(1, 2, w - 8, h - 4), 2, 2, Qt::AbsoluteSize);
    else if (layout == CMeterModel::HORIZONTAL)
        path.addRoundedRect(QRectF(2, 1, w - 4, h - 8), 2, 2, Qt::AbsoluteSize);
    else
        return false;
    return true;
}

void CMeterElementBarView::GetBarPath(QPainterPath& path) const
{
    if (!_Meter_Controller || !AddBarOutline(path, _Meter_Controller->GetLayout(), size()))
        CASSERT_FALSE();
}

void CMeterElementBarView::DrawBar(QPixmap* bar_view)
{
    switch (_Meter_Controller->GetMeterType())
    {
    case CMeterModel::AUDIO_LEVEL_METER: DrawAudioMeter(bar_view); break;
    case CMeterModel::GAIN_REDUCTION_METER: DrawAudioMeterCompressor(bar_view); break;
    case CMeterModel::TEMPERATURE_METER: DrawTemperatureMeter(bar_view); break;
    default: CASSERT_FALSE(); break;
    }
}

void CMeterElementBarView::DrawAudioMeter(QPixmap* bar_view)
{
    CASSERT(bar_view != NULL);
    if (bar_view == nullptr)
        return;
    const QSharedPointer<CScaleController> scale = _Meter_Controller->GetScaleController();
    const double min = scale->GetMinScaleValue();
    const double max = scale->GetMaxScaleValue();
    const double span = scale->GetScaleSpan();
    const bool horizontal = _Meter_Controller->GetLayout() == CMeterModel::HORIZONTAL;
    const double w = bar_view->width();
    const double h = bar_view->height();

    QLinearGradient gradient = horizontal ? QLinearGradient(0, 0, w, 0) : QLinearGradient(0, 0, 0, h);
    const auto position = [&](double value)
    {
        const double unit = (value - min) / span;
        return horizontal ? unit : 1.0 - unit;
    };
    const auto add_stop = [&](double at, const QColor& color)
    {
        if (at >= 0.0 && at <= 1.0)
            gradient.setColorAt(at, color);
    };
    add_stop(horizontal ? 0.0 : 1.0, _Low_Color);
    if (span > 0.0)
    {
        add_stop(position(_First_Threshold), _Low_Color);
        add_stop(position(_Second_Threshold), _Mid_Color);
    }
    add_stop(horizontal ? 1.0 : 0.0, max > 0.0 ? _High_Color : _Mid_Color);

    QPainterPath path;
    GetBarPath(path);
    QPainter painter(bar_view);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(path, QBrush(gradient));
}

void CMeterElementBarView::DrawAudioMeterCompressor(QPixmap* bar_view)
{
    CASSERT(bar_view != NULL);
    if (bar_view == nullptr)
        return;
    const bool horizontal = _Meter_Controller->GetLayout() == CMeterModel::HORIZONTAL;
    QLinearGradient gradient =
        horizontal ? QLinearGradient(0, 0, bar_view->width(), 0) : QLinearGradient(0, 0, 0, bar_view->height());
    gradient.setColorAt(0.0, horizontal ? _High_Color : _Mid_Color);
    gradient.setColorAt(1.0, horizontal ? _Mid_Color : _High_Color);
    QPainterPath path;
    GetBarPath(path);
    QPainter painter(bar_view);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(path, QBrush(gradient));
}

void CMeterElementBarView::DrawTemperatureMeter(QPixmap* bar_view)
{
    CASSERT(bar_view != NULL);
    if (bar_view == nullptr)
        return;
    QPainterPath path;
    GetBarPath(path);
    QPainter painter(bar_view);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(path, QBrush(_Temperature_Color));
}

void CMeterElementBarView::UpdateValue()
{
    CASSERT(_Meter_Controller != NULL);
    if (!_Meter_Controller || !_Coordinate_Conversion.IsInitialized())
        return;
    const double value = _Meter_Controller->GetValue();
    double pixel = 0.0;
    switch (_Meter_Controller->GetLayout())
    {
    case CMeterModel::HORIZONTAL: pixel = _Coordinate_Conversion.GetXPixelCoordinate(value); break;
    case CMeterModel::VERTICAL: pixel = _Coordinate_Conversion.GetYPixelCoordinate(value); break;
    default: CASSERT_FALSE(); break;
    }
    // A value that is not a number has no pixel; one far off the bar is drawn as the bar's end.
    if (std::isnan(pixel))
        return;
    const int position = static_cast<int>(qBound(-PIXEL_LIMIT, pixel, PIXEL_LIMIT));
    if (position == _Bar_Position)
        return;
    _Bar_Position = position;
    update();
}

void CMeterElementBarView::ManageMeterMoveDownTask()
{
    CASSERT(_Meter_Controller != NULL);
    if (!_Meter_Controller)
        return;
    _Meter_Controller->ManageMeterMoveDownTask();
    UpdateValue();
}

QRect CMeterElementBarView::GetDrawnPart() const
{
    const int p = _Bar_Position;
    if (p == -1)
        return QRect();
    const int image_width = _Bar_View->width();
    const int image_height = _Bar_View->height();
    const bool gain_reduction = _Meter_Controller->GetMeterType() == CMeterModel::GAIN_REDUCTION_METER;
    QRect part;
    switch (_Meter_Controller->GetLayout())
    {
    case CMeterModel::HORIZONTAL:
        if (gain_reduction && p < image_width)
            part = QRect(p, 0, image_width - p, image_height);
        else if (!gain_reduction && p > 0)
            part = QRect(0, 0, p, image_height);
        break;
    case CMeterModel::VERTICAL:
        if (gain_reduction && p > 0)
            part = QRect(0, 0, image_width, p);
        else if (!gain_reduction && p < image_height)
            part = QRect(0, p, image_width, image_height - p);
        break;
    default: CASSERT_FALSE(); break;
    }
    return part.intersected(_Bar_View->rect());
}

const QPixmap& CMeterElementBarView::LitImage(const QPixmap& outline)
{
    if (!_Lit_View.isNull() && _Lit_Bar_Key == _Bar_View->cacheKey() && _Lit_Outline_Key == outline.cacheKey())
        return _Lit_View;
    _Lit_View = _Bar_View->copy();
    _Lit_Bar_Key = _Bar_View->cacheKey();
    _Lit_Outline_Key = outline.cacheKey();
    QPainter painter(&_Lit_View);
    painter.drawPixmap(0, 0, outline);
    return _Lit_View;
}

void CMeterElementBarView::paintEvent(QPaintEvent*)
{
    CASSERT(_Meter_Controller != NULL);
    CASSERT(_Bar_View != NULL);
    if (!_Meter_Controller || !_Bar_View)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect part = GetDrawnPart();
    const qreal pixel_ratio = devicePixelRatioF();
    const QPixmap* outline = _Border_View.GetOutline(pixel_ratio);
    if (outline == nullptr || pixel_ratio != 1.0 || _Bar_View->devicePixelRatio() != 1.0 ||
        outline->size() != _Bar_View->size())
    {
        if (!part.isEmpty())
            painter.drawPixmap(part, *_Bar_View, part);
        _Border_View.DrawBorder(&painter);
        return;
    }
    // Two blits that tile the bar: the drawn part from the bar image with its outline, the rest
    // from the outline alone. The pixels are those of the part drawn and then the outline over it.
    const QRect whole = _Bar_View->rect();
    QRect rest = whole;
    if (!part.isEmpty())
    {
        painter.drawPixmap(part, LitImage(*outline), part);
        if (part.width() == whole.width())
            rest = part.top() > 0 ? QRect(0, 0, whole.width(), part.top())
                                  : QRect(0, part.bottom() + 1, whole.width(), whole.height() - part.height());
        else
            rest = part.left() > 0 ? QRect(0, 0, part.left(), whole.height())
                                   : QRect(part.right() + 1, 0, whole.width() - part.width(), whole.height());
    }
    if (rest.isEmpty())
        return;
    // The outline has no pixel inside itself: only the bands around its hole are blitted.
    const QRect hole = _Border_View.GetOutlineHole().intersected(rest);
    if (hole.isEmpty())
    {
        painter.drawPixmap(rest, *outline, rest);
        return;
    }
    const QRect bands[] = {
        QRect(QPoint(rest.left(), rest.top()), QPoint(rest.right(), hole.top() - 1)),
        QRect(QPoint(rest.left(), hole.bottom() + 1), QPoint(rest.right(), rest.bottom())),
        QRect(QPoint(rest.left(), hole.top()), QPoint(hole.left() - 1, hole.bottom())),
        QRect(QPoint(hole.right() + 1, hole.top()), QPoint(rest.right(), hole.bottom())),
    };
    for (const QRect& band : bands)
    {
        if (band.isValid())
            painter.drawPixmap(band, *outline, band);
    }
}
