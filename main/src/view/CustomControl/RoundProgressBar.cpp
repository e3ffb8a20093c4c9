#include "main/src/view/CustomControl/RoundProgressBar.h"

#include <QConicalGradient>
#include <QPainter>
#include <QPainterPath>

QRoundProgressBar::QRoundProgressBar(QWidget* parent) : QWidget(parent) {}

void QRoundProgressBar::setRange(double min, double max)
{
    _Min = qMin(min, max);
    _Max = qMax(min, max);
    _Value = qBound(_Min, _Value, _Max);
    if (!_Data_Colors.isEmpty())
        _Rebuild_Brush = true;
    update();
}

void QRoundProgressBar::setValue(double val)
{
    if (val == _Value)
        return;
    _Value = qBound(_Min, val, _Max);
    update();
}

void QRoundProgressBar::setNullPosition(double position)
{
    if (position == _Null_Position)
        return;
    _Null_Position = position;
    if (!_Data_Colors.isEmpty())
        _Rebuild_Brush = true;
    update();
}

void QRoundProgressBar::setBarStyle(BarStyle style)
{
    if (style == _Bar_Style)
        return;
    _Bar_Style = style;
    update();
}

void QRoundProgressBar::setOutlinePenWidth(double width)
{
    if (width == _Outline_Pen_Width)
        return;
    _Outline_Pen_Width = width;
    update();
}

void QRoundProgressBar::setDataPenWidth(double width)
{
    if (width == _Data_Pen_Width)
        return;
    _Data_Pen_Width = width;
    update();
}

void QRoundProgressBar::setinnerPenWidth(double width)
{
    if (width == _Inner_Pen_Width)
        return;
    _Inner_Pen_Width = width;
    update();
}

void QRoundProgressBar::setDataColors(const QVector<QPair<double, QColor>>& stops)
{
    if (stops == _Data_Colors)
        return;
    _Data_Colors = stops;
    _Rebuild_Brush = true;
    update();
}

void QRoundProgressBar::setFormat(const QString& format)
{
    if (format == _Format)
        return;
    _Format = format;
    valueFormatChanged();
}

void QRoundProgressBar::resetFormat()
{
    _Format = QString();
    valueFormatChanged();
}

void QRoundProgressBar::setDecimals(int count)
{
    if (count < 0 || count == _Decimals)
        return;
    _Decimals = count;
    valueFormatChanged();
}

double QRoundProgressBar::ArcLength(double value) const
{
    const double span = _Max - _Min;
    if (span <= 0)
        return 0;
    return _Scale_Angle / span * (value - _Min);
}

QPen QRoundProgressBar::PenOf(const QColor& color, double width) const
{
    if (width <= 0)
        return Qt::NoPen;
    return QPen(color, width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

void QRoundProgressBar::paintEvent(QPaintEvent*)
{
    const double arc_length = ArcLength(_Value);
    const double side = qMin(width(), height()) - _Outline_Pen_Width;
    const QRectF base_rect((width() - side) * 0.5, (height() - side) * 0.5, side, side);
    QRectF inner_rect;
    double inner_radius = 0;
    calculateInnerRect(base_rect, side, inner_rect, inner_radius);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    rebuildDataBrushIfNeeded();
    drawBackground(painter, QRectF(0, 0, width(), height()));
    drawBase(painter, base_rect, inner_rect);
    drawInner(painter, inner_rect);
    drawValue(painter, base_rect, inner_rect, _Value, arc_length);
    drawText(painter, inner_rect, inner_radius, _Value);
}

void QRoundProgressBar::drawBackground(QPainter& painter, const QRectF& base_rect)
{
    painter.fillRect(base_rect, palette().window());
}

void QRoundProgressBar::drawBase(QPainter& painter, const QRectF& base_rect, const QRectF& inner_rect)
{
    const QPalette& colors = palette();
    switch (_Bar_Style)
    {
    case RingStyle:
    {
        painter.setPen(PenOf(colors.shadow().color(), _Outline_Pen_Width));
        QPainterPath path;
        path.moveTo(base_rect.center());
        path.arcTo(base_rect, _Null_Position, -_Scale_Angle);
        path.lineTo(base_rect.center());
        QPainterPath inner;
        inner.addEllipse(inner_rect);
        painter.setBrush(_Scale_Bk_Color);
        painter.drawPath(path.subtracted(inner));
        break;
    }
    case PieStyle:
        painter.setPen(PenOf(colors.base().color(), _Outline_Pen_Width));
        painter.setBrush(colors.base());
        painter.drawEllipse(base_rect);
        break;
    case LineStyle:
        painter.setPen(PenOf(colors.base().color(), _Outline_Pen_Width));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(base_rect.adjusted(_Outline_Pen_Width / 2, _Outline_Pen_Width / 2, -_Outline_Pen_Width / 2,
                                               -_Outline_Pen_Width / 2));
        break;
    }
}

void QRoundProgressBar::drawInner(QPainter& painter, const QRectF& inner_rect)
{
    const QPalette& colors = palette();
    switch (_Bar_Style)
    {
    case RingStyle:
        painter.setPen(PenOf(colors.shadow().color(), _Inner_Pen_Width));
        painter.setBrush(colors.base());
        painter.drawEllipse(inner_rect);
        break;
    case PieStyle:
        painter.setPen(PenOf(colors.base().color(), _Inner_Pen_Width));
        painter.setBrush(colors.base());
        painter.drawEllipse(inner_rect);
        break;
    case LineStyle:
        painter.setPen(PenOf(colors.base().color(), _Inner_Pen_Width));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(inner_rect.adjusted(_Inner_Pen_Width / 2, _Inner_Pen_Width / 2, -_Inner_Pen_Width / 2,
                                                -_Inner_Pen_Width / 2));
        break;
    }
}

void QRoundProgressBar::drawValue(QPainter& painter, const QRectF& base_rect, const QRectF& inner_rect, double value,
                                  double arc_length)
{
    // Nothing to draw at the minimum, or for a range of no width (no arc can be measured).
    if (value == _Min || arc_length == 0)
        return;
    const QPalette& colors = palette();
    if (_Bar_Style == LineStyle)
    {
        painter.setPen(PenOf(colors.highlight().color(), _Data_Pen_Width));
        painter.setBrush(Qt::NoBrush);
        const double half = _Outline_Pen_Width / 2;
        painter.drawArc(base_rect.adjusted(half, half, -half, -half), static_cast<int>(_Null_Position * 16),
                        static_cast<int>(-arc_length * 16));
        return;
    }
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    path.moveTo(base_rect.center());
    path.arcTo(base_rect, _Null_Position, -arc_length);
    path.lineTo(base_rect.center());
    QPainterPath inner;
    inner.addEllipse(inner_rect);
    painter.setBrush(colors.highlight());
    painter.setPen(PenOf(colors.shadow().color(), _Data_Pen_Width));
    painter.drawPath(path.subtracted(inner));
}

void QRoundProgressBar::calculateInnerRect(const QRectF& base_rect, double outer_radius, QRectF& inner_rect,
                                           double& inner_radius)
{
    const double inner_side = _Bar_Style == LineStyle ? outer_radius - _Outline_Pen_Width : outer_radius * 0.75;
    const double offset = (outer_radius - inner_side) * 0.5;
    inner_rect = QRectF(base_rect.left() + offset, base_rect.top() + offset, inner_side, inner_side);
    inner_radius = inner_side;
}

void QRoundProgressBar::drawText(QPainter& painter, const QRectF& inner_rect, double, double value)
{
    if (_Format.isEmpty())
        return;
    painter.setPen(palette().text().color());
    painter.setFont(font());
    painter.drawText(inner_rect, Qt::AlignCenter, valueToText(value));
}

QString QRoundProgressBar::valueToText(double value) const
{
    QString text = _Format;
    if (_Update_Flags & UF_VALUE)
        text.replace(QLatin1String("%v"), QString::number(value, 'f', _Decimals));
    if (_Update_Flags & UF_PERCENT)
    {
        const double span = _Max - _Min;
        // A range of no width has no percentage: 0 rather than NaN.
        const double percent = span > 0 ? (value - _Min) / span * 100 : 0;
        text.replace(QLatin1String("%p"), QString::number(percent, 'f', _Decimals));
    }
    if (_Update_Flags & UF_RANGE)
        text.replace(QLatin1String("%m"), QString::number(_Max - _Min + 1, 'f', _Decimals));
    if (_Update_Flags & UF_MAX)
        text.replace(QLatin1String("%r"), QStringLiteral("%1/%2")
                                              .arg(QString::number(value, 'f', _Decimals))
                                              .arg(QString::number(_Max, 'f', _Decimals)));
    return text;
}

void QRoundProgressBar::valueFormatChanged()
{
    _Update_Flags = 0;
    if (_Format.contains(QLatin1String("%v")))
        _Update_Flags |= UF_VALUE;
    if (_Format.contains(QLatin1String("%p")))
        _Update_Flags |= UF_PERCENT;
    if (_Format.contains(QLatin1String("%m")))
        _Update_Flags |= UF_RANGE;
    if (_Format.contains(QLatin1String("%r")))
        _Update_Flags |= UF_MAX;
    update();
}

void QRoundProgressBar::rebuildDataBrushIfNeeded()
{
    if (!_Rebuild_Brush)
        return;
    _Rebuild_Brush = false;
    QConicalGradient gradient(0.5, 0.5, _Null_Position);
    gradient.setCoordinateMode(QGradient::StretchToDeviceMode);
    for (const auto& stop : _Data_Colors)
        gradient.setColorAt(1.0 - stop.first, stop.second);
    QPalette colors = palette();
    colors.setBrush(QPalette::All, QPalette::Highlight, QBrush(gradient));
    setPalette(colors);
}
