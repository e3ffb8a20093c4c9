#pragma once

#include <QSharedPointer>
#include <QWidget>

class CScaleElementView;
class CSlider;
class CSliderController;
class QGridLayout;

// A slider with its scale beside, above or below it, built from a slider controller and rebuilt
// on every change of the controller's layout or scale. Positions are the scale values times
// 10 to the scale's decimals, rounded to the nearest step. Event-loop thread only.
class CSliderView : public QWidget
{
    Q_OBJECT

public:
    explicit CSliderView(QWidget* parent = nullptr);

    void Initialize(QSharedPointer<CSliderController> controller);
    void InitializeGraphicObject();
    void ClearView();
    void CreateScaleElementView(int row, int column);
    void CreateSliderElementView(int row, int column);
    void UpdateSliderPixelCnv();
    CSlider* GetElementBarView() const { return _Slider_View; }
    CScaleElementView* GetElementScaleView() const { return _Scale_Element; }

    // The slider position of a scale value: value · 10^decimals, rounded to the nearest step.
    static int ValueToPosition(double value, double decimals);

public slots:
    void CreateView();
    void ManageSliderViewValueChanged(int value);
    void UpdateSliderValue();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    CSlider* _Slider_View = nullptr;
    CScaleElementView* _Scale_Element = nullptr;
    QGridLayout* _Grid_Layout = nullptr;
    QSharedPointer<CSliderController> _Slider_Controller;
};
