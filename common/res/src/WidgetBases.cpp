#include "common/res/src/WidgetBases.h"

#include "common/utils/ApplicationAppearanceHelper.h"
#include "common/utils/DbgAssert.h"

#include <QGraphicsDropShadowEffect>
#include <QGridLayout>
#include <QPainter>
#include <QStyleOption>

#include <vector>

namespace
{

// The widget owns its effect and deletes it with itself.
void SetUpShadow(QWidget* widget, QPropertyAnimation* animation)
{
    widget->setAttribute(Qt::WA_StyledBackground);
    auto* effect = new QGraphicsDropShadowEffect(widget);
    effect->setBlurRadius(90);
    effect->setOffset(0, 0);
    effect->setColor(
        CApplicationAppearanceHelper::GetInstance()->GetStyleSheetColor(QStringLiteral("var(global_color_1)")));
    widget->setGraphicsEffect(effect);
    animation->setTargetObject(widget);
    animation->setPropertyName("geometry");
    animation->setEasingCurve(QEasingCurve::Linear);
}
}

CCustomWidget::CCustomWidget(QWidget* parent) : QWidget(parent) {}

void CCustomWidget::PaintStyleSheetLook(QWidget* widget, QPainter* painter)
{
    QStyleOption option;
    option.initFrom(widget);
    if (painter != nullptr)
    {
        widget->style()->drawPrimitive(QStyle::PE_Widget, &option, painter, widget);
        return;
    }
    QPainter own(widget);
    widget->style()->drawPrimitive(QStyle::PE_Widget, &option, &own, widget);
}

void CCustomWidget::paintEvent(QPaintEvent*)
{
    PaintStyleSheetLook(this);
}

CImage::CImage(QWidget* parent) : QWidget(parent) {}

void CImage::LoadCustomImage(const QString& fileName, IMAGE_SIZING sizing)
{
    CASSERT(!fileName.isEmpty());
    _Image = QPixmap();
    _Image.load(fileName);
    _Sizing = sizing;
}

void CImage::SetCustomBkColor(const QColor& color)
{
    _Custom_Bk_Color = color;
    update();
}

QPoint CImage::CenteredOffset(const QSize& widget, const QSize& image)
{
    return QPoint((widget.width() - image.width()) / 2, (widget.height() - image.height()) / 2);
}

void CImage::paintEvent(QPaintEvent*)
{
    CCustomWidget::PaintStyleSheetLook(this);
    QPainter painter(this);
    if (_Custom_Bk_Color != QColor(Qt::transparent))
        painter.fillRect(0, 0, width(), height(), _Custom_Bk_Color);
    if (_Image.isNull())
        return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    switch (_Sizing)
    {
    case IMAGE_STRETCHED: painter.drawPixmap(QRect(0, 0, width(), height()), _Image); break;
    case IMAGE_CENTERED:
    {
        const QPoint offset = CenteredOffset(size(), _Image.size());
        const int offset_x = offset.x();
        const int offset_y = offset.y();
        CASSERT(offset_x >= 0);
        CASSERT(offset_y >= 0);
        painter.drawPixmap(offset, _Image);
        break;
    }
    default: CASSERT_FALSE(); break;
    }
}

CStaticLabel::CStaticLabel(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
}

void CStaticLabel::SetRotateAngle(double rotation_degree)
{
    CASSERT(rotation_degree > 0.0 && rotation_degree < 360.0);
    _Rotation_Degree = rotation_degree;
    update();
}

void CStaticLabel::paintEvent(QPaintEvent* event)
{
    if (_Rotation_Degree <= 0.0)
    {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.rotate(_Rotation_Degree);
    painter.drawText(QPoint(0, 0), text());
}

CSeparatorLine::CSeparatorLine(QWidget* parent) : CCustomWidget(parent)
{
    Initialize();
}

CSeparatorLine::CSeparatorLine(QSizePolicy::Policy horizontal, QSizePolicy::Policy vertical, QSize minimum,
                               QWidget* parent)
    : CCustomWidget(parent), _Horizontal_Policy(horizontal), _Vertical_Policy(vertical), _Minimum_Size(minimum)
{
    Initialize();
}

void CSeparatorLine::Initialize()
{
    QSizePolicy policy(_Horizontal_Policy, _Vertical_Policy);
    policy.setRetainSizeWhenHidden(sizePolicy().retainSizeWhenHidden());
    setSizePolicy(policy);
    setMinimumSize(_Minimum_Size);
}

CMenuBaseView::CMenuBaseView(QWidget* parent) : QWidget(parent)
{
    SetUpShadow(this, &_Animation);
    connect(&_Animation, &QPropertyAnimation::finished, this, &CMenuBaseView::ManuStatusEnded);
}

void CMenuBaseView::ShowMenu()
{
    show();
    _Animation.stop();
    _Animation.setStartValue(_Start_Rect);
    _Animation.setEndValue(_End_Rect);
    _Animation.setDirection(QAbstractAnimation::Forward);
    _Animation.setDuration(ANIMATION_MS);
    _Animation.start();
}

void CMenuBaseView::CloseMenu(bool animated)
{
    _Animation.stop();
    _Animation.setStartValue(_Start_Rect);
    _Animation.setEndValue(_End_Rect);
    _Animation.setDuration(animated ? ANIMATION_MS : 0);
    _Animation.setDirection(QAbstractAnimation::Backward);
    _Animation.start();
}

CToolbarBaseView::CToolbarBaseView(QWidget* parent) : QWidget(parent)
{
    SetUpShadow(this, &_Animation);
}

void CToolbarBaseView::ShowToolbar(const QRect& area)
{
    AdjustLayoutIfExceeded(area);
    show();
    _Animation.stop();
    _Animation.setStartValue(_Start_Rect);
    _Animation.setEndValue(_End_Rect);
    _Animation.setDirection(QAbstractAnimation::Forward);
    _Animation.setDuration(_Animation_Duration);
    _Animation.start();
}

void CToolbarBaseView::CloseToolbar(bool animated)
{
    _Animation.stop();
    _Animation.setStartValue(_Start_Rect);
    _Animation.setEndValue(_End_Rect);
    _Animation.setDuration(animated ? _Animation_Duration : 0);
    _Animation.setDirection(QAbstractAnimation::Backward);
    _Animation.start();
}

QRect CToolbarBaseView::GlobalRect(const QRect& rect) const
{
    const QWidget* reference = parentWidget();
    if (reference == nullptr)
        return rect;
    return QRect(reference->mapToGlobal(rect.topLeft()), reference->mapToGlobal(rect.bottomRight()));
}

void CToolbarBaseView::AdjustLayoutIfExceeded(const QRect& area)
{
    auto* grid = qobject_cast<QGridLayout*>(GetToolbarLayout());
    if (grid == nullptr)
        return;
    if (!area.contains(GlobalRect(_End_Rect)))
    {
        const bool horizontal = _End_Rect.width() > _End_Rect.height();
        const int columns = grid->columnCount();
        const int rows = grid->rowCount();
        std::vector<QLayoutItem*> items;
        while (grid->count() > 0)
            items.push_back(grid->takeAt(0));
        const int per_line = horizontal ? (columns + 1) / 2 : (rows + 1) / 2;
        for (int i = 0; i < static_cast<int>(items.size()); ++i)
        {
            const int line = i / qMax(1, per_line);
            const int place = i % qMax(1, per_line);
            if (horizontal)
                grid->addItem(items[static_cast<size_t>(i)], line, place);
            else
                grid->addItem(items[static_cast<size_t>(i)], place, line);
        }
        adjustSize();
        updateGeometry();
        const QSize new_size = size();
        if (horizontal && _End_Rect.left() >= _Start_Rect.right())
        {
            const int centre = _Start_Rect.center().y();
            _End_Rect = QRect(QPoint(_Start_Rect.left(), centre - new_size.height() / 2),
                              QPoint(_Start_Rect.left() + new_size.width() - 1, centre + new_size.height() / 2));
        }
        else if (!horizontal && _End_Rect.top() <= _Start_Rect.top())
        {
            const int centre = _End_Rect.center().x();
            const int bottom = _End_Rect.bottom();
            _End_Rect = QRect(QPoint(centre - new_size.width() / 2, bottom - new_size.height()),
                              QPoint(centre + new_size.width() / 2, bottom));
        }
    }
    const QRect inner = area.adjusted(5, 5, -5, -5);
    const QRect global = GlobalRect(_End_Rect);
    int dx = 0;
    int dy = 0;
    if (global.left() < inner.left())
        dx = inner.left() - global.left();
    else if (global.right() > inner.right())
        dx = inner.right() - global.right();
    if (global.top() < inner.top())
        dy = inner.top() - global.top();
    else if (global.bottom() > inner.bottom())
        dy = inner.bottom() - global.bottom();
    _End_Rect.translate(dx, dy);
}
