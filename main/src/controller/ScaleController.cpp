#include "main/src/controller/ScaleController.h"

#include "common/utils/DbgAssert.h"

#include <cmath>

namespace
{
constexpr int MAX_GENERATED_MARKS = 10000;
}

CScaleController::CScaleController(QObject* parent) : QObject(parent) {}

void CScaleController::SetScaleValues(double min, double max, double step, double special, double decimals)
{
    if (!_Scale_Values.isEmpty() && min == _Min_Scale.GetValue() && max == _Max_Scale.GetValue())
        return;

    QList<CScaleConfiguration> list;
    // A step that does not move forward would append marks without end; it gives the two ends.
    if (!(step > 0.0) || std::isnan(min) || std::isnan(max))
    {
        list.append(CScaleConfiguration(min, decimals));
        list.append(CScaleConfiguration(max, decimals));
    }
    else
    {
        bool special_found = false;
        double value = min;
        do
        {
            // A step far too small for the range would fill the memory with marks nobody can read.
            if (list.count() >= MAX_GENERATED_MARKS)
                break;
            list.append(CScaleConfiguration(value, decimals));
            if (value == special)
                special_found = true;
            const double next = value + step;
            // Past the resolution of doubles the value no longer grows.
            if (!(next > value))
            {
                value = next;
                break;
            }
            value = next;
        } while (value <= max);
        if (value > max || list.count() < 2 || list.count() >= MAX_GENERATED_MARKS)
            list.append(CScaleConfiguration(max, decimals));
        if (special != NO_SPECIAL_VALUE && !special_found)
            list.append(CScaleConfiguration(special, decimals));
    }
    _Model.SetScaleValue(list);
    ResetScaleInformation();
    emit ScaleValueChanged();
}

void CScaleController::SetScaleValues(const QList<CScaleConfiguration>& list)
{
    CASSERT(list.count() >= 2);
    _Model.SetScaleValue(list);
    ResetScaleInformation();
    emit ScaleValueChanged();
}

void CScaleController::SetCustomScaleText(double value, const QString& text)
{
    QList<CScaleConfiguration> list = _Model.GetScaleValue();
    CASSERT(list.count() > 0);
    for (CScaleConfiguration& entry : list)
    {
        if (entry.GetValue() == value)
        {
            entry.SetText(text);
            break;
        }
    }
    SetScaleValues(list);
}

void CScaleController::NormalizeWhenNeeded()
{
    if (_Scale_Values.isEmpty())
        NormalizeScale();
}

const double& CScaleController::GetMinScaleValue()
{
    NormalizeWhenNeeded();
    return _Min_Scale.GetValueRef();
}

const double& CScaleController::GetMaxScaleValue()
{
    NormalizeWhenNeeded();
    return _Max_Scale.GetValueRef();
}

const CScaleConfiguration& CScaleController::GetMinScaleConfiguration()
{
    NormalizeWhenNeeded();
    return _Min_Scale;
}

const CScaleConfiguration& CScaleController::GetMaxScaleConfiguration()
{
    NormalizeWhenNeeded();
    return _Max_Scale;
}

const QList<CScaleConfiguration>& CScaleController::GetScaleValue()
{
    NormalizeWhenNeeded();
    return _Scale_Values;
}

double CScaleController::GetScaleSpan()
{
    const double min = GetMinScaleValue();
    const double max = GetMaxScaleValue();
    const double span = std::fabs(max - min);
    return std::isfinite(span) && span > 0.0 ? span : 0.0;
}

void CScaleController::NormalizeScale()
{
    const QList<CScaleConfiguration>& scale_value = _Model.GetScaleValue();
    CASSERT(scale_value.count() >= 2);
    if (scale_value.isEmpty())
        return;
    int min_index = 0;
    int max_index = 0;
    for (int index = 1; index < scale_value.count(); ++index)
    {
        if (scale_value.at(index).GetValue() < scale_value.at(min_index).GetValue())
            min_index = index;
        if (scale_value.at(index).GetValue() > scale_value.at(max_index).GetValue())
            max_index = index;
    }
    _Min_Scale = scale_value.at(min_index);
    _Max_Scale = scale_value.at(max_index);
    _Scale_Values.clear();
    for (const CScaleConfiguration& entry : scale_value)
    {
        if (entry.GetValue() != _Min_Scale.GetValue() && entry.GetValue() != _Max_Scale.GetValue())
            _Scale_Values.append(entry);
    }
}

void CScaleController::ResetScaleInformation()
{
    _Scale_Values.clear();
    ResetMinMax();
}

void CScaleController::ResetMinMax()
{
    _Min_Scale = CScaleConfiguration(0.0, 0.0);
    _Max_Scale = CScaleConfiguration(0.0, 0.0);
}

QString CScaleController::FormatValue(const QString& format, double value, bool sign)
{
    QString text = format.arg(value);
    if (sign && value > 0.0)
        text.prepend(QLatin1Char('+'));
    return text;
}

void CScaleController::SetShowScaleStatus(bool status)
{
    if (status == _Model.GetShowScaleStatus())
        return;
    _Model.SetShowScaleStatus(status);
    emit ScaleShowStatusChanged();
}

void CScaleController::SetLayout(CScaleModel::LAYOUT layout)
{
    if (layout != _Model.GetLayout())
        _Model.SetLayout(layout);
}

void CScaleController::SetLogicWidth(int width)
{
    if (width == _Model.GetLogicWidth())
        return;
    _Model.SetLogicWidth(width);
    emit LogicWidthChanged();
}

void CScaleController::SetLogicHeight(int height)
{
    if (height == _Model.GetLogicHeight())
        return;
    _Model.SetLogicHeight(height);
    emit LogicHeightChanged();
}
