#include "main/src/controller/SliderController.h"

#include "common/utils/DbgAssert.h"

#include <QWidget>

#include <exception>

CSliderController::CSliderController(QObject* parent) : QObject(parent)
{
    try
    {
        _Scale_Controller.reset(new CScaleController());
        _Scale_Controller->SetShowScaleStatus(true);
    }
    catch (const std::exception& e)
    {
        CASSERT_EXCEPTION(e);
    }
}

void CSliderController::Initialize()
{
    connect(&_Notify_Timer, &QTimer::timeout, this, &CSliderController::ManageNotifyValueChangedDelayed);
    _Model.SetTimeOutNotifyValueChangedDelayed(DEFAULT_NOTIFY_DELAY_MS);
}

void CSliderController::AutoDetectLayout(QWidget* widget)
{
    CASSERT(widget != NULL);
    if (widget == nullptr || _Model.GetLayout() != CSliderModel::UNDEF_LAY)
        return;
    SetLayout(widget->height() < widget->width() ? CSliderModel::HORIZONTAL : CSliderModel::VERTICAL);
}

void CSliderController::SetLayout(CSliderModel::LAYOUT layout)
{
    if (layout == _Model.GetLayout())
        return;
    _Model.SetLayout(layout);
    const bool horizontal = layout == CSliderModel::HORIZONTAL;
    if (_Scale_Controller)
        _Scale_Controller->SetLayout(horizontal ? CScaleModel::HORIZONTAL : CScaleModel::VERTICAL);
    _Model.SetScalePlacement(horizontal ? CSliderModel::SCALE_BELOW : CSliderModel::SCALE_LEFT);
    emit LayoutChanged();
}

void CSliderController::SetScalePlacement(CSliderModel::SCALE_PLACEMENT placement)
{
    if (placement == _Model.GetScalePlacement())
        return;
    CASSERT(GetLayout() != CSliderModel::LAYOUT::UNDEF_LAY);
    switch (placement)
    {
    case CSliderModel::SCALE_ABOVE:
    case CSliderModel::SCALE_BELOW: CASSERT(GetLayout() == CSliderModel::LAYOUT::HORIZONTAL); break;
    case CSliderModel::SCALE_LEFT:
    case CSliderModel::SCALE_RIGHT: CASSERT(GetLayout() == CSliderModel::LAYOUT::VERTICAL); break;
    default: CASSERT_FALSE(); break;
    }
    _Model.SetScalePlacement(placement);
}

void CSliderController::SetValue(double value)
{
    if (value == _Model.GetValue())
        return;
    _Model.SetValue(value);
    emit SliderValueChanged();
}

void CSliderController::UpdateValue(double value)
{
    if (value == _Model.GetValue())
        return;
    _Model.SetValue(value);
    emit UpdateSlider();
}

void CSliderController::ManageSliderViewValueChanged(double value)
{
    _Temporary_Value = value;
    emit SliderValueChanging();
    const int time_out = _Model.GetTimeOutNotifyValueChangedDelayed();
    if (time_out != 0)
    {
        _Notify_Timer.start(time_out);
        return;
    }
    CommitTemporaryValue();
}

void CSliderController::ManageNotifyValueChangedDelayed()
{
    // Each Initialize adds a connection of the timer: only the first of them commits.
    if (!_Notify_Timer.isActive())
        return;
    _Notify_Timer.stop();
    CommitTemporaryValue();
}

void CSliderController::CommitTemporaryValue()
{
    if (_Temporary_Value == _Model.GetValue())
        return;
    _Model.SetValue(_Temporary_Value);
    emit SliderValueChanged();
}
