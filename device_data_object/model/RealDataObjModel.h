#pragma once

#include <QString>

// Prototype of a real-valued parameter: engineering value, the engineering values at the two ends
// of the device's raw range, and the raw-to-engineering scaling.
class CRealDataObjModel
{
public:
    CRealDataObjModel() = default;
    CRealDataObjModel(double value, double min_th, double max_th, double multiplier, double offset,
                      const QString& unit = QString())
        : _Value(value), _Min_Th(min_th), _Max_Th(max_th), _Multiplier(multiplier), _Offset(offset), _Unit(unit)
    {
    }
    virtual ~CRealDataObjModel() = default;

    double GetValue() const { return _Value; }
    void SetValue(double v) { _Value = v; }
    double GetMinTh() const { return _Min_Th; }
    void SetMinTh(double v) { _Min_Th = v; }
    double GetMaxTh() const { return _Max_Th; }
    void SetMaxTh(double v) { _Max_Th = v; }
    double GetMultiplier() const { return _Multiplier; }
    void SetMultiplier(double v) { _Multiplier = v; }
    double GetOffset() const { return _Offset; }
    void SetOffset(double v) { _Offset = v; }
    QString GetUnit() const { return _Unit; }
    void SetUnit(const QString& unit) { _Unit = unit; }

private:
    double _Value = 0.0;
    double _Min_Th = 0.0;
    double _Max_Th = 0.0;
    double _Multiplier = 0.0;
    double _Offset = 0.0;
    QString _Unit;
};
