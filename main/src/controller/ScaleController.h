#pragma once

#include "main/src/model/ScaleModel.h"

#include <QObject>

// The marks of a meter or slider scale: built from a range and a step or given as a list,
// normalised on demand into the two end marks and the marks between them. Meter and slider
// controllers own one each and hand it to their views. Event-loop thread only.
class CScaleController : public QObject
{
    Q_OBJECT

public:
    // The special value that stands for "no special mark".
    static constexpr double NO_SPECIAL_VALUE = 1.7976931348623157e308;

    explicit CScaleController(QObject* parent = nullptr);

    // Marks min, min + step, ... up to max, then max itself and the special value when the steps
    // missed it. Ignored when the normalised ends already are min and max. A step of 0, below 0
    // or not a number gives the two end marks only.
    void SetScaleValues(double min, double max, double step, double special, double decimals);
    void SetScaleValues(const QList<CScaleConfiguration>& list);
    void SetCustomScaleText(double value, const QString& text);

    const double& GetMinScaleValue();
    const double& GetMaxScaleValue();
    const CScaleConfiguration& GetMinScaleConfiguration();
    const CScaleConfiguration& GetMaxScaleConfiguration();
    // The marks between the two ends, in list order.
    const QList<CScaleConfiguration>& GetScaleValue();
    // Every mark as set, ends and repeats included.
    const QList<CScaleConfiguration>& GetScaleEntries() const { return _Model.GetScaleValue(); }
    // |max - min| when both ends are finite and differ, else 0: the length that value
    // conversions divide by, so that a degenerate range never divides by zero.
    double GetScaleSpan();

    void NormalizeScale();
    void ResetScaleInformation();
    void ResetMinMax();

    static QString FormatValue(const QString& format, double value, bool sign);

    void SetShowScaleStatus(bool status);
    bool GetShowScaleStatus() const { return _Model.GetShowScaleStatus(); }
    void SetLayout(CScaleModel::LAYOUT layout);
    CScaleModel::LAYOUT GetLayout() const { return _Model.GetLayout(); }
    void SetScaleTextAlignment(CScaleModel::SCALE_TEXT_ALIGNMENT alignment) { _Model.SetScaleTextAlignment(alignment); }
    CScaleModel::SCALE_TEXT_ALIGNMENT GetScaleTextAlignment() const { return _Model.GetScaleTextAlignment(); }
    void SetScaleSign(bool sign) { _Model.SetScaleSign(sign); }
    bool GetScaleSign() const { return _Model.GetScaleSign(); }
    void SetLogicWidth(int width);
    int GetLogicWidth() const { return _Model.GetLogicWidth(); }
    void SetLogicHeight(int height);
    int GetLogicHeight() const { return _Model.GetLogicHeight(); }

signals:
    void ScaleShowStatusChanged();
    void ScaleValueChanged();
    void LogicWidthChanged();
    void LogicHeightChanged();

private:
    void NormalizeWhenNeeded();

    CScaleModel _Model;
    CScaleConfiguration _Min_Scale;
    CScaleConfiguration _Max_Scale;
    QList<CScaleConfiguration> _Scale_Values;
};
