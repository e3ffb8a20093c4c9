#pragma once

#include <QJsonObject>
#include <QList>

// Input mixer: one level per mixed input, with the limits the views offer (not applied here).
class CMixerDataObjModel
{
public:
    CMixerDataObjModel() = default;
    CMixerDataObjModel(double min, double max, const QList<double>& values) : _Min(min), _Max(max), _Values(values) {}
    virtual ~CMixerDataObjModel() = default;

    int GetMixerSize() const { return _Values.count(); }
    QList<double> GetMixerValues() const { return _Values; }
    void SetMixerValues(const QList<double>& values) { _Values = values; }
    double GetMixerMinThreashold() const { return _Min; }
    double GetMixerMaxThreashold() const { return _Max; }

    void SaveData(QJsonObject& object) const;
    void ReadData(const QJsonObject& object);

private:
    double _Min = 0.0;
    double _Max = 0.0;
    QList<double> _Values;
};
