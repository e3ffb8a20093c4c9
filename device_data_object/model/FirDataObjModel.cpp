#include "device_data_object/model/FirDataObjModel.h"

#include "common/utils/DbgAssert.h"

CFirDataObjModel::CFirDataObjModel(const QVector<double>& default_values, int array_size, bool)
    : _Fir_Default_Values(default_values), _Fir_Values(default_values), _Array_Size(array_size)
{
    if (_Fir_Default_Values.size() != _Array_Size || _Fir_Values.size() != _Array_Size)
        CASSERT_REPORT(__FILE__, __LINE__,
                       "_Fir_Default_Values.size() == _Array_Size && _Fir_Values.size() == _Array_Size");
}

void CFirDataObjModel::SetFirValues(const QVector<double>& fir_values)
{
    if (fir_values.size() != _Array_Size)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "fir_values.size() == _Array_Size");
        return;
    }
    _Fir_Values = fir_values;
}

void CFirDataObjModel::ResetToDefault()
{
    SetFirValues(_Fir_Default_Values);
}
