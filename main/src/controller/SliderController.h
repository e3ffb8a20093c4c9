#pragma once

#include "main/src/controller/ScaleController.h"
#include "main/src/model/SliderModel.h"

#include <QObject>
#include <QSharedPointer>
#include <QSize>
#include <QTimer>

class QWidget;

// The value behind a slider and its scale. The stream of positions that a drag produces becomes
// SliderValueChanging for each and one SliderValueChanged after a quiet period (300 ms). Works in
// scale units; the view converts to the slider's integer positions. Event-loop thread only.
class CSliderController : public QObject
{
    Q_OBJECT

public:
    static constexpr int DEFAULT_NOTIFY_DELAY_MS = 300;

    explicit CSliderController(QObject* parent = nullptr);

    // Arms the delayed commit and resets its delay to 300 ms.
    void Initialize();
    void SetTimeOutNotifyValueChangedDelayed(int ms) { _Model.SetTimeOutNotifyValueChangedDelayed(ms); }
    int GetTimeOutNotifyValueChangedDelayed() const { return _Model.GetTimeOutNotifyValueChangedDelayed(); }
    void AutoDetectLayout(QWidget* widget);
    void SetLayout(CSliderModel::LAYOUT layout);
    CSliderModel::LAYOUT GetLayout() const { return _Model.GetLayout(); }
    void SetScalePlacement(CSliderModel::SCALE_PLACEMENT placement);
    CSliderModel::SCALE_PLACEMENT GetScalePlacement() const { return _Model.GetScalePlacement(); }
    // A user or device value: emits SliderValueChanged when it differs.
    void SetValue(double value);
    // A programmatic refresh: emits UpdateSlider only.
    void UpdateValue(double value);
    double GetValue() const { return _Model.GetValue(); }
    double GetTemporaryValue() const { return _Temporary_Value; }
    // Every position the slider passes through while the user moves it.
    void ManageSliderViewValueChanged(double value);
    QSharedPointer<CScaleController> GetScaleController() const { return _Scale_Controller; }
    void SetLayoutSpacing(const QSize& spacing) { _Model.SetLayoutSpacing(spacing); }
    QSize GetLayoutSpacing() const { return _Model.GetLayoutSpacing(); }

signals:
    void LayoutChanged();
    void SliderValueChanged();
    void SliderValueChanging();
    void UpdateSlider();

public slots:
    void ManageNotifyValueChangedDelayed();

private:
    void CommitTemporaryValue();

    QSharedPointer<CScaleController> _Scale_Controller;
    CSliderModel _Model;
    QTimer _Notify_Timer;
    double _Temporary_Value = 0.0;
};
