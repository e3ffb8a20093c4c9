#include "main/src/view/CustomControl/MeterElemetsView.h"

#include "common/utils/ApplicationAppearanceHelper.h"
#include "common/utils/DbgAssert.h"
#include "main/src/controller/MeterController.h"

#include <QEvent>
#include <QLinearGradient>
#include <QPainter>

#include <cmath>
#include <exception>

namespace
{
constexpr double PIXEL_LIMIT = 1.0e6;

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
}

void CMeterElementBorderView::BuildPath()
{
    _Path = QPainterPath();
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

void CMeterElementBorderView::DrawBorder(QPainter* painter)
{
    CASSERT(painter != NULL);
    CASSERT(_Meter_Controller != NULL);
    if (painter == nullptr || !_Meter_Controller)
        return;
    CASSERT(_Meter_Controller->GetScaleController() != NULL);
    if (_Path.isEmpty() || _Path_Zero_Marker != _Has_Zero_Marker || _Path_Zero_Position != _Zero_Position)
        BuildPath();
    QPen pen(_Meter_Controller->GetEnabled() ? _Border_Color : _Disabled_Border_Color);
    pen.setWidthF(1.0);
    painter->strokePath(_Path, pen);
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

void CMeterElementBarView::paintEvent(QPaintEvent*)
{
    CASSERT(_Meter_Controller != NULL);
    CASSERT(_Bar_View != NULL);
    if (!_Meter_Controller || !_Bar_View)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int p = _Bar_Position;
    const int image_width = _Bar_View->width();
    const int image_height = _Bar_View->height();
    const bool gain_reduction = _Meter_Controller->GetMeterType() == CMeterModel::GAIN_REDUCTION_METER;
    if (p != -1)
    {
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
        part = part.intersected(_Bar_View->rect());
        if (!part.isEmpty())
            painter.drawPixmap(part, *_Bar_View, part);
    }
    _Border_View.DrawBorder(&painter);
}
