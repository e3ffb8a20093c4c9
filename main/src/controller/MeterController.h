#pragma once

#include "main/src/controller/ScaleController.h"
#include "main/src/model/MeterModel.h"

#include <QMargins>
#include <QObject>
#include <QSharedPointer>
#include <QSize>

class QWidget;

// The value behind a bar meter: a level meter takes rising values at once and falls back
// 1.25 units per tick, a gain-reduction meter takes deeper reductions at once and recovers 0.25
// units per tick, both after a one-tick hold; a temperature meter follows every value. Owns the
// meter's scale. Ticks come from the shared 30 ms timer through the meter's bar element.
// Event-loop thread only.
class CMeterController : public QObject
{
    Q_OBJECT

public:
    static constexpr double LEVEL_FALL_PER_TICK = 1.25;
    static constexpr double GAIN_REDUCTION_RISE_PER_TICK = 0.25;

    explicit CMeterController(QObject* parent = nullptr);

    void Initialize();
    void SetValue(double value);
    double GetValue() const { return _Value; }
    void ResetMeterToMin();
    void ManageMeterMoveDownTask();

    void SetMeterType(CMeterModel::METER_TYPE type);
    CMeterModel::METER_TYPE GetMeterType() const { return _Model.GetMeterType(); }
    void SetLayout(CMeterModel::LAYOUT layout);
    CMeterModel::LAYOUT GetLayout() const { return _Model.GetLayout(); }
    void AutoDetectLayout(QWidget* widget);
    void SetEnabled(bool enabled);
    bool GetEnabled() const { return _Model.GetEnabled(); }
    void SetLayoutSpacing(const QSize& spacing) { _Model.SetLayoutSpacing(spacing); }
    QSize GetLayoutSpacing() const { return _Model.GetLayoutSpacing(); }
    void SetMargins(const QMargins& margins) { _Model.SetMargins(margins); }
    QMargins GetMargins() const { return _Model.GetMargins(); }
    void SetScaleTextAlignment(CScaleModel::SCALE_TEXT_ALIGNMENT alignment);
    QSharedPointer<CScaleController> GetScaleController() const { return _Scale_Controller; }
    // True when neither end of the scale is 0.
    bool GetZeroMarkerVisible() const;

signals:
    void LayoutChanged();
    void EnabledStatusChanged();
    void MeterTypeChanged();
    void InvertedStatusChanged();

private:
    double RestValue() const;

    QSharedPointer<CScaleController> _Scale_Controller;
    double _Value = 0.0;
    bool _Move_Down_Armed = false;
    CMeterModel _Model;
};
