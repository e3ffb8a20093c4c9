#pragma once

#include <QVector>

// FIR filter: a fixed number of coefficients and their defaults.
class CFirDataObjModel
{
public:
    CFirDataObjModel() = default;
    CFirDataObjModel(const QVector<double>& default_values, int array_size, bool unused = false);
    virtual ~CFirDataObjModel() = default;

    int GetArraySize() const { return _Array_Size; }
    QVector<double> GetFirValues() const { return _Fir_Values; }
    QVector<double> GetFirDefaultValues() const { return _Fir_Default_Values; }
    bool CheckDataIntegrity(const QVector<double>& values) const { return values.size() == _Array_Size; }
    // Callers pass exactly GetArraySize() coefficients; another size is reported and ignored.
    void SetFirValues(const QVector<double>& fir_values);
    void ResetToDefault();

private:
    QVector<double> _Fir_Default_Values;
    QVector<double> _Fir_Values;
    int _Array_Size = -1;
};
