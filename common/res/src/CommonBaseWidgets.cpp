#include "common/res/src/CommonBaseWidgets.h"

#include "common/utils/ApplicationAppearanceHelper.h"
#include "common/utils/DbgAssert.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QStyleOptionFrame>

#include <exception>

namespace
{
QColor SkinColor(const char* variable)
{
    return CApplicationAppearanceHelper::GetInstance()->GetStyleSheetColor(QLatin1String(variable));
}

QPen MarkPen()
{
    return QPen(SkinColor("var(global_color_14)"), 3.0, Qt::SolidLine);
}
}

CCommonBaseButton::CCommonBaseButton(QWidget* parent) : QPushButton(parent)
{
    setAttribute(Qt::WA_LayoutUsesWidgetRect);
    setFocusPolicy(Qt::StrongFocus);
}

bool CCommonBaseButton::LoadPixmap(const QString& fileName)
{
    CASSERT(!fileName.isEmpty());
    QPixmap image;
    if (!image.load(fileName))
    {
        _Custom_Image = QPixmap();
        return false;
    }
    _Custom_Image = image;
    return true;
}

QRect CCommonBaseButton::CustomImageRect() const
{
    const int w = iconSize().width();
    const int h = iconSize().height();
    int cx = 0;
    int cy = (height() - 1) / 2;
    switch (_Alignment)
    {
    case ALIGNMENT_RIGHT: cx = (width() - 1) - w; break;
    case ALIGNMENT_CENTER: cx = (width() - 1) / 2; break;
    default: return QRect();
    }
    return QRect(cx - (w - 1) / 2, cy - (h - 1) / 2, w, h);
}

void CCommonBaseButton::paintEvent(QPaintEvent* event)
{
    QPushButton::paintEvent(event);
    if (_Custom_Image.isNull())
        return;
    const QRect target = CustomImageRect();
    if (target.isNull())
    {
        CASSERT_FALSE();
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(target, _Custom_Image);
}

CCommonTabPageButton::CCommonTabPageButton(QWidget* parent) : CCommonBaseButton(parent)
{
    setCheckable(true);
}

void CCommonTabPageButton::paintEvent(QPaintEvent* event)
{
    CCommonBaseButton::paintEvent(event);
    Paint(this);
}

void CCommonTabPageButton::Paint(QWidget* widget)
{
    if (widget == nullptr || !isChecked())
        return;
    const int w = widget->width();
    const int h = widget->height();
    QPainter painter(widget);
    painter.setPen(MarkPen());
    painter.drawLine(4, h - 6, w - 5, h - 6);
}

CCommonBaseToolButton::CCommonBaseToolButton(QWidget* parent) : QToolButton(parent) {}

void CCommonBaseToolButton::paintEvent(QPaintEvent* event)
{
    QToolButton::paintEvent(event);
    if (!_Custom_Draw_Checked || !isChecked())
        return;
    const int r = width() - 7;
    const int b = height() - 7;
    QPainter painter(this);
    painter.setPen(MarkPen());
    painter.drawLine(6, 6, 6, b);
    painter.drawLine(6, 6, 10, 6);
    painter.drawLine(6, b, 10, b);
    painter.drawLine(r, 6, r, b);
    painter.drawLine(r, 6, r - 4, 6);
    painter.drawLine(r, b, r - 4, b);
}

CCommonCheckBox::CCommonCheckBox(QWidget* parent)
    : QCheckBox(parent), _Checked_Image(QStringLiteral(":icons/check_on.png")),
      _Checked_Disabled_Image(QStringLiteral(":icons/check_off.png"))
{
}

int CCommonCheckBox::BoxSide(int width, int height)
{
    const int smaller = qMin(width, height);
    return smaller >= 5 ? smaller - 4 : smaller;
}

QRect CCommonCheckBox::GetCheckBoxRect() const
{
    const int s = BoxSide(width(), height());
    return QRect((width() - 1) / 2 - s / 2, (height() - 1) / 2 - s / 2, s, s);
}

void CCommonCheckBox::paintEvent(QPaintEvent*)
{
    const QRect box = GetCheckBoxRect();
    const QRectF box_f(box.left(), box.top(), box.width(), box.height());
    QPainterPath path;
    path.addRoundedRect(box_f, 1.0, 1.0, Qt::AbsoluteSize);

    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setPen(QPen(SkinColor("var(box_border)"), 1.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    if (!isEnabled())
    {
        painter.fillPath(path, SkinColor("var(box_background_disabled)"));
        painter.setBrush(SkinColor("var(button_disabled)"));
        painter.setPen(Qt::NoPen);
    }
    bool converted = false;
    if (property(VALUE_STATUS_PROPERTY).toInt(&converted) == 1 && converted)
    {
        QLinearGradient gradient(0, 0, 0, box.width());
        gradient.setColorAt(0.2, SkinColor("var(global_color_11)"));
        gradient.setColorAt(1.0, SkinColor("var(button_mute_sw_checked_2)"));
        painter.setBrush(gradient);
        painter.setPen(QPen(SkinColor("var(global_color_18)"), 1.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    }
    painter.drawPath(path);
    if (!isChecked())
        return;
    if (!isEnabled())
    {
        painter.drawPixmap(box, _Checked_Disabled_Image);
        return;
    }
    if (_Check_Color != QColor(Qt::transparent))
    {
        QPainterPath check;
        check.addRoundedRect(box_f, 2.0, 2.0, Qt::AbsoluteSize);
        painter.fillPath(check, _Check_Color);
        painter.drawPath(check);
    }
    painter.drawPixmap(box, _Checked_Image);
}

void CCommonCheckBox::mouseReleaseEvent(QMouseEvent* event)
{
    const bool before = isChecked();
    QAbstractButton::mouseReleaseEvent(event);
    if (isChecked() == before)
        setChecked(!isChecked());
}

void CCommonCheckBox::changeEvent(QEvent* event)
{
    CASSERT(event != NULL);
    QCheckBox::changeEvent(event);
}

CCommonBaseSplitter::CCommonBaseSplitter(QWidget* parent) : QSplitter(parent) {}

void CCommonBaseSplitter::LoadPixmap(const QString& fileName)
{
    CASSERT(!fileName.isEmpty());
}

void CCommonBaseSplitter::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
}

CChildWidgetBaseView::CChildWidgetBaseView(QWidget*) : QWidget(nullptr) {}

void CChildWidgetBaseView::ConfirmPanelOperation()
{
    emit RequestToConfirm();
}

void CChildWidgetBaseView::CancelPanelOperation()
{
    emit RequestToCancel();
}

bool CChildWidgetBaseView::CheckClousure()
{
    return true;
}

bool CChildWidgetBaseView::event(QEvent* event)
{
    if (event != nullptr && event->type() == QEvent::KeyPress)
    {
        try
        {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter)
                ConfirmPanelOperation();
            else if (key == Qt::Key_Escape)
                CancelPanelOperation();
        }
        catch (const std::exception& e)
        {
            CASSERT_EXCEPTION(e);
        }
    }
    return QWidget::event(event);
}

CCommonOverlayWidget::CCommonOverlayWidget(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    NewParent();
}

void CCommonOverlayWidget::NewParent()
{
    if (parentWidget() == nullptr)
        return;
    parentWidget()->installEventFilter(this);
    raise();
}

bool CCommonOverlayWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parent())
    {
        if (event->type() == QEvent::ChildAdded)
            raise();
        else if (event->type() == QEvent::Resize)
            resize(static_cast<QResizeEvent*>(event)->size());
    }
    return QWidget::eventFilter(watched, event);
}

bool CCommonOverlayWidget::event(QEvent* event)
{
    if (event->type() == QEvent::ParentAboutToChange && parentWidget() != nullptr)
        parentWidget()->removeEventFilter(this);
    return QWidget::event(event);
}
