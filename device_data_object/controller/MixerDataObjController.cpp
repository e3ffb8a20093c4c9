#include "device_data_object/controller/MixerDataObjController.h"

bool CMixerDataObjController::CompareValues(const QList<double>& values) const
{
    const QList<double> stored = _Model.GetMixerValues();
    if (stored.count() != values.count())
        return false;
    for (int i = 0; i < stored.count(); ++i)
    {
        if (!(stored.at(i) == values.at(i)))
            return false;
    }
    return true;
}

bool CMixerDataObjController::SetMixerValues(const QList<double>& values)
{
    if (CompareValues(values))
        return false;
    _Model.SetMixerValues(values);
    return true;
}
