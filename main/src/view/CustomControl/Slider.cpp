#include "main/src/view/CustomControl/Slider.h"

#include "common/res/src/ItemViewActivation.h"
#include "common/utils/DbgAssert.h"
#include "main/src/view/CustomControl/WidgetShowModeManager.h"

#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionSlider>

#include <exception>

CSlider::CSlider(QWidget* parent) : QSlider(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    try
    {
        _ShowMode_Manager.reset(new CWidgetShowModeManager(this));
        CASSERT(_ShowMode_Manager != NULL);
        _ShowMode_Manager->Initialize();
    }
    catch (const std::exception& e)
    {
        CASSERT_EXCEPTION(e);
    }
}

int CSlider::GetSliderLenght() const
{
    CASSERT(style() != NULL);
    if (style() == nullptr)
        return 0;
    CASSERT(style()->proxy() != NULL);
    QStyleOptionSlider option;
    initStyleOption(&option);
    return style()->proxy()->pixelMetric(QStyle::PM_SliderLength, &option, this);
}

void CSlider::wheelEvent(QWheelEvent* event)
{
    // Neither the slider nor an enclosing scroll area moves.
    if (event != nullptr)
        event->accept();
}

void CSlider::mousePressEvent(QMouseEvent* ev)
{
    CASSERT(ev != NULL);
    CASSERT(style() != NULL);
    if (ev == nullptr || style() == nullptr)
        return;
    const Qt::MouseButton button = ev->button();
    const bool absolute = (style()->styleHint(QStyle::SH_Slider_AbsoluteSetButtons, nullptr, this) & button) != 0;
    const bool paging = (style()->styleHint(QStyle::SH_Slider_PageSetButtons, nullptr, this) & button) != 0;
    if (absolute || paging)
    {
        QStyleOptionSlider option;
        initStyleOption(&option);
        const QStyle::SubControl hit = style()->hitTestComplexControl(QStyle::CC_Slider, &option, ev->pos(), this);
        // Only a press on the handle starts a drag.
        if (hit != QStyle::SC_SliderHandle)
        {
            ev->accept();
            return;
        }
    }
    QSlider::mousePressEvent(ev);
}

void CSlider::changeEvent(QEvent* event)
{
    CASSERT(event != NULL);
    CASSERT(_ShowMode_Manager != NULL);
    QSlider::changeEvent(event);
    if (event != nullptr && _ShowMode_Manager)
        _ShowMode_Manager->ManageWidgetChangeEvent(event);
}

bool CSlider::event(QEvent* event)
{
    CASSERT(event != NULL);
    if (event != nullptr && event->type() == QEvent::FocusIn)
        IActivatableItemView::ActivateHostOf(this);
    return QSlider::event(event);
}
