#include "main/src/model/ScaleModel.h"

void CScaleModel::SetScaleValue(const QList<CScaleConfiguration>& values)
{
    // The same shared list (a list handed back from GetScaleValue) needs no copy.
    if (&values == &_Scale_Values || values.isSharedWith(_Scale_Values))
        return;
    _Scale_Values = values;
}
