#include "main/src/controller/MeterController.h"

#include "common/utils/DbgAssert.h"

#include <QWidget>

#include <exception>

CMeterController::CMeterController(QObject* parent) : QObject(parent)
{
    try
    {
        _Scale_Controller.reset(new CScaleController());
        _Scale_Controller->SetScaleTextAlignment(CScaleModel::RIGHT_ALIGNMENT);
        _Scale_Controller->SetShowScaleStatus(true);
    }
    catch (const std::exception& e)
    {
        CASSERT_EXCEPTION(e);
    }
    _Model.SetLayoutSpacing(QSize(2, 2));
    SetEnabled(true);
}

void CMeterController::Initialize()
{
    CASSERT(_Scale_Controller != NULL);
    if (_Scale_Controller)
        ResetMeterToMin();
}

double CMeterController::RestValue() const
{
    if (!_Scale_Controller)
        return 0.0;
    if (_Model.GetMeterType() == CMeterModel::GAIN_REDUCTION_METER)
        return _Scale_Controller->GetMaxScaleValue();
    return _Scale_Controller->GetMinScaleValue();
}

void CMeterController::ResetMeterToMin()
{
    _Value = RestValue();
}

void CMeterController::SetValue(double value)
{
    switch (_Model.GetMeterType())
    {
    case CMeterModel::AUDIO_LEVEL_METER:
        if (value < _Value)
            return;
        break;
    case CMeterModel::GAIN_REDUCTION_METER:
        if (value > _Value)
            return;
        break;
    case CMeterModel::TEMPERATURE_METER: break;
    default: CASSERT_FALSE(); return;
    }
    _Value = value;
    _Move_Down_Armed = false;
}

void CMeterController::ManageMeterMoveDownTask()
{
    if (!_Model.GetEnabled())
    {
        ResetMeterToMin();
        return;
    }
    const CMeterModel::METER_TYPE type = _Model.GetMeterType();
    if (type == CMeterModel::TEMPERATURE_METER)
        return;
    if (type != CMeterModel::AUDIO_LEVEL_METER && type != CMeterModel::GAIN_REDUCTION_METER)
    {
        CASSERT_FALSE();
        return;
    }
    // A newly accepted value holds for one tick.
    if (!_Move_Down_Armed)
    {
        _Move_Down_Armed = true;
        return;
    }
    if (!_Scale_Controller)
        return;
    if (type == CMeterModel::AUDIO_LEVEL_METER)
    {
        const double min = _Scale_Controller->GetMinScaleValue();
        _Value -= LEVEL_FALL_PER_TICK;
        if (_Value < min)
            _Value = min;
    }
    else
    {
        const double max = _Scale_Controller->GetMaxScaleValue();
        _Value += GAIN_REDUCTION_RISE_PER_TICK;
        if (_Value > max)
            _Value = max;
    }
}

void CMeterController::SetMeterType(CMeterModel::METER_TYPE type)
{
    if (type == _Model.GetMeterType())
        return;
    _Model.SetMeterType(type);
    emit MeterTypeChanged();
}

void CMeterController::SetLayout(CMeterModel::LAYOUT layout)
{
    if (layout == _Model.GetLayout())
        return;
    _Model.SetLayout(layout);
    if (_Scale_Controller)
        _Scale_Controller->SetLayout(layout == CMeterModel::HORIZONTAL ? CScaleModel::HORIZONTAL
                                                                       : CScaleModel::VERTICAL);
    emit LayoutChanged();
}

void CMeterController::AutoDetectLayout(QWidget* widget)
{
    CASSERT(widget != NULL);
    if (widget == nullptr || _Model.GetLayout() != CMeterModel::UNDEF_LAY)
        return;
    SetLayout(widget->height() < widget->width() ? CMeterModel::HORIZONTAL : CMeterModel::VERTICAL);
}

void CMeterController::SetEnabled(bool enabled)
{
    if (enabled == _Model.GetEnabled())
        return;
    _Model.SetEnabled(enabled);
    emit EnabledStatusChanged();
}

void CMeterController::SetScaleTextAlignment(CScaleModel::SCALE_TEXT_ALIGNMENT alignment)
{
    CASSERT(_Scale_Controller != NULL);
    if (_Scale_Controller)
        _Scale_Controller->SetScaleTextAlignment(alignment);
}

bool CMeterController::GetZeroMarkerVisible() const
{
    CASSERT(_Scale_Controller != NULL);
    if (!_Scale_Controller)
        return false;
    const double min = _Scale_Controller->GetMinScaleValue();
    const double max = _Scale_Controller->GetMaxScaleValue();
    return min != 0.0 && max != 0.0;
}
