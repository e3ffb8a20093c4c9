#include "main/src/view/CustomControl/ScaleView.h"

#include "common/res/src/GraphicsUtility.h"
#include "common/utils/DbgAssert.h"
#include "main/src/controller/ScaleController.h"

#include <QApplication>
#include <QPainter>

#include <exception>

CScaleElementView::CScaleElementView(QWidget* parent) : QWidget(parent), _Custom_Font(QApplication::font()) {}

void CScaleElementView::Initialize(QSharedPointer<CScaleController> controller)
{
    CASSERT(controller != NULL);
    if (_Scale_Controller)
        disconnect(_Scale_Controller.data(), nullptr, this, nullptr);
    _Scale_Controller = controller;
    if (!_Scale_Controller)
        return;
    connect(_Scale_Controller.data(), &CScaleController::LogicWidthChanged, this,
            &CScaleElementView::ManageLogicWidthChanged);
    connect(_Scale_Controller.data(), &CScaleController::LogicHeightChanged, this,
            &CScaleElementView::ManageLogicHeightChanged);
}

void CScaleElementView::ManageLogicWidthChanged()
{
    CASSERT(_Scale_Controller != NULL);
    PrepareScale();
}

void CScaleElementView::ManageLogicHeightChanged()
{
    CASSERT(_Scale_Controller != NULL);
    PrepareScale();
}

void CScaleElementView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    PrepareScale();
}

QRectF CScaleElementView::GetScaleRect() const
{
    const int width = this->width();
    const int height = this->height();
    if (!_Scale_Controller)
        return QRectF(0, 0, width, height);
    switch (_Scale_Controller->GetLayout())
    {
    case CScaleModel::HORIZONTAL:
    {
        const int logic_width = _Scale_Controller->GetLogicWidth();
        // A window made narrower than the logical length keeps the whole width.
        if (logic_width < 0 || logic_width >= width)
            return QRectF(0, 0, width, height);
        const int diff = width - logic_width;
        return QRectF(int(diff * 0.5), 0, logic_width, height);
    }
    case CScaleModel::VERTICAL:
    {
        const int logic_height = _Scale_Controller->GetLogicHeight();
        if (logic_height >= 0 && logic_height < height)
        {
            const int diff = height - logic_height;
            return QRectF(0, int(diff * 0.5), width, logic_height);
        }
        return QRectF(0, 0, width, height);
    }
    default: CASSERT_FALSE(); return QRectF();
    }
}

QString CScaleElementView::LabelText(double value, const QString& text) const
{
    if (!text.isEmpty())
        return text;
    return CScaleController::FormatValue(QStringLiteral("%1"), value, _Scale_Controller->GetScaleSign());
}

void CScaleElementView::PrepareScale()
{
    CASSERT(_Scale_Controller != NULL);
    _Labels.clear();
    if (!_Scale_Controller)
        return;
    try
    {
        const double min = _Scale_Controller->GetMinScaleValue();
        const double max = _Scale_Controller->GetMaxScaleValue();
        const double span = _Scale_Controller->GetScaleSpan();
        const QRectF scale_rect = GetScaleRect();
        switch (_Scale_Controller->GetLayout())
        {
        case CScaleModel::VERTICAL: PrepareVerticalScale(scale_rect, min, max, span); break;
        case CScaleModel::HORIZONTAL: PrepareHorizontalScale(scale_rect, min, max, span); break;
        default: CASSERT_FALSE(); break;
        }
    }
    catch (const std::exception& e)
    {
        CASSERT_EXCEPTION(e);
    }
}

void CScaleElementView::PrepareVerticalScale(const QRectF& s, double min, double max, double span)
{
    const Qt::Alignment horizontal =
        _Scale_Controller->GetScaleTextAlignment() == CScaleModel::LEFT_ALIGNMENT ? Qt::AlignLeft : Qt::AlignRight;
    const bool logical = s.height() < height();
    CGraphicsUtility* utility = CGraphicsUtility::GetInstance();

    const CScaleConfiguration& min_entry = _Scale_Controller->GetMinScaleConfiguration();
    SCALE_LABEL min_label{LabelText(min, min_entry.GetText()), s, QTextOption(horizontal | Qt::AlignBottom)};
    const int min_th = utility->GetTextDimension(this, min_label._Text).height();
    if (logical)
        min_label._Rect = QRectF(s.x(), s.bottom() - min_th * 0.5, s.width(), min_th + 2);
    QRectF min_exclusion = min_label._Rect;
    min_exclusion.setHeight(min_th + 2);
    _Labels.append(min_label);

    const CScaleConfiguration& max_entry = _Scale_Controller->GetMaxScaleConfiguration();
    SCALE_LABEL max_label{LabelText(max, max_entry.GetText()), s, QTextOption(horizontal | Qt::AlignTop)};
    const int max_th = utility->GetTextDimension(this, max_label._Text).height();
    if (logical)
        max_label._Rect = QRectF(s.x(), s.y() - max_th * 0.5, s.width(), max_th + 2);
    const QRectF max_exclusion(max_label._Rect.x(), max_label._Rect.bottom() - max_th, max_label._Rect.width(), max_th);
    _Labels.append(max_label);

    // Without a span the values have no place between the ends.
    if (span <= 0.0)
        return;
    for (const CScaleConfiguration& entry : _Scale_Controller->GetScaleValue())
    {
        const QString text = LabelText(entry.GetValue(), entry.GetText());
        const int th = utility->GetTextDimension(this, text).height();
        const double y = s.bottom() - (entry.GetValue() - min) * s.height() / span;
        const QRectF rect(s.x(), y - th / 2, s.width(), th + 2);
        if (rect.intersects(min_exclusion) || rect.intersects(max_exclusion))
            continue;
        _Labels.append({text, rect, QTextOption(horizontal | Qt::AlignVCenter)});
    }
}

void CScaleElementView::PrepareHorizontalScale(const QRectF& s, double min, double max, double span)
{
    const bool logical = s.width() < width();
    CGraphicsUtility* utility = CGraphicsUtility::GetInstance();

    const CScaleConfiguration& min_entry = _Scale_Controller->GetMinScaleConfiguration();
    SCALE_LABEL min_label{LabelText(min, min_entry.GetText()), s, QTextOption(Qt::AlignLeft | Qt::AlignBottom)};
    const int min_tw = utility->GetTextDimension(this, min_label._Text).width();
    if (logical)
        min_label._Rect = QRectF(s.x() - min_tw * 0.5, s.y(), min_tw + 2, s.height());
    QRectF min_exclusion = min_label._Rect;
    min_exclusion.setWidth(min_tw + 2);
    _Labels.append(min_label);

    const CScaleConfiguration& max_entry = _Scale_Controller->GetMaxScaleConfiguration();
    SCALE_LABEL max_label{LabelText(max, max_entry.GetText()), s, QTextOption(Qt::AlignRight | Qt::AlignBottom)};
    const int max_tw = utility->GetTextDimension(this, max_label._Text).width();
    if (logical)
        max_label._Rect = QRectF(s.right() - max_tw * 0.5, s.y(), max_tw + 2, s.height());
    const QRectF max_exclusion(max_label._Rect.right() - max_tw, max_label._Rect.y(), max_tw, max_label._Rect.height());
    _Labels.append(max_label);

    if (span <= 0.0)
        return;
    for (const CScaleConfiguration& entry : _Scale_Controller->GetScaleValue())
    {
        const QString text = LabelText(entry.GetValue(), entry.GetText());
        const int tw = utility->GetTextDimension(this, text).width();
        const double x = s.x() + (entry.GetValue() - min) * s.width() / span;
        QRectF rect(x - tw / 2, s.y(), tw + 2, s.height());
        const QRectF over_min = rect.intersected(min_exclusion);
        if (over_min.width() > 0 && over_min.height() > 0)
            rect.translate(over_min.width(), 0);
        const QRectF over_max = rect.intersected(max_exclusion);
        if (over_max.width() > 0 && over_max.height() > 0)
            rect.translate(-over_max.width(), 0);
        if (rect.intersects(min_exclusion) || rect.intersects(max_exclusion))
            continue;
        _Labels.append({text, rect, QTextOption(Qt::AlignHCenter | Qt::AlignBottom)});
    }
}

void CScaleElementView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    DrawScale(&painter);
}

void CScaleElementView::DrawScale(QPainter* painter)
{
    CASSERT(painter != NULL);
    if (painter == nullptr)
        return;
    painter->setPen(palette().color(foregroundRole()));
    for (const SCALE_LABEL& label : _Labels)
    {
        painter->setFont(_Custom_Font);
        painter->drawText(label._Rect, label._Text, label._Option);
    }
}
