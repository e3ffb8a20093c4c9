#include "main/src/view/CustomControl/SliderView.h"

#include "common/utils/DbgAssert.h"
#include "main/src/controller/SliderController.h"
#include "main/src/view/CustomControl/ScaleView.h"
#include "main/src/view/CustomControl/Slider.h"

#include <QGridLayout>

#include <climits>
#include <cmath>
#include <exception>

CSliderView::CSliderView(QWidget* parent) : QWidget(parent), _Grid_Layout(new QGridLayout(this))
{
    _Grid_Layout->setContentsMargins(0, 0, 0, 0);
}

int CSliderView::ValueToPosition(double value, double decimals)
{
    const double position = std::round(value * std::pow(10.0, decimals));
    // A range or value that is not a number, or beyond an int, has no position of its own.
    if (std::isnan(position))
        return 0;
    return static_cast<int>(qBound(double(INT_MIN), position, double(INT_MAX)));
}

void CSliderView::Initialize(QSharedPointer<CSliderController> controller)
{
    CASSERT(controller != NULL);
    if (_Slider_Controller)
    {
        disconnect(_Slider_Controller.data(), nullptr, this, nullptr);
        if (_Slider_Controller->GetScaleController())
            disconnect(_Slider_Controller->GetScaleController().data(), nullptr, this, nullptr);
    }
    _Slider_Controller = controller;
    CASSERT(_Slider_Controller != NULL);
    if (!_Slider_Controller)
        return;
    CreateView();
    CSliderController* slider = _Slider_Controller.data();
    connect(slider, &CSliderController::LayoutChanged, this, &CSliderView::CreateView);
    const QSharedPointer<CScaleController> scale = slider->GetScaleController();
    if (scale)
    {
        connect(scale.data(), &CScaleController::ScaleValueChanged, this, &CSliderView::CreateView);
        connect(scale.data(), &CScaleController::ScaleShowStatusChanged, this, &CSliderView::CreateView);
    }
    connect(slider, &CSliderController::SliderValueChanged, this, &CSliderView::UpdateSliderValue);
    connect(slider, &CSliderController::UpdateSlider, this, &CSliderView::UpdateSliderValue);
}

void CSliderView::InitializeGraphicObject()
{
    CASSERT(_Slider_Controller != NULL);
    CreateView();
}

void CSliderView::ClearView()
{
    try
    {
        if (_Slider_View != nullptr)
        {
            _Grid_Layout->removeWidget(_Slider_View);
            delete _Slider_View;
            _Slider_View = nullptr;
        }
        if (_Scale_Element != nullptr)
        {
            _Grid_Layout->removeWidget(_Scale_Element);
            delete _Scale_Element;
            _Scale_Element = nullptr;
        }
    }
    catch (const std::exception& e)
    {
        CASSERT_EXCEPTION(e);
    }
}

void CSliderView::CreateView()
{
    CASSERT(_Slider_Controller != NULL);
    if (!_Slider_Controller)
        return;
    ClearView();
    _Slider_Controller->AutoDetectLayout(this);
    const QSharedPointer<CScaleController> scale = _Slider_Controller->GetScaleController();
    const bool show_scale = scale && scale->GetShowScaleStatus();
    const CSliderModel::SCALE_PLACEMENT placement = _Slider_Controller->GetScalePlacement();
    switch (_Slider_Controller->GetLayout())
    {
    case CSliderModel::VERTICAL:
        if (!show_scale)
        {
            CreateSliderElementView(0, 0);
            break;
        }
        _Grid_Layout->setVerticalSpacing(0);
        _Grid_Layout->setHorizontalSpacing(_Slider_Controller->GetLayoutSpacing().width());
        if (placement == CSliderModel::SCALE_LEFT)
        {
            CreateScaleElementView(0, 0);
            CreateSliderElementView(0, 1);
        }
        else if (placement == CSliderModel::SCALE_RIGHT)
        {
            CreateSliderElementView(0, 0);
            CreateScaleElementView(0, 1);
        }
        else
        {
            CASSERT_FALSE();
            CreateScaleElementView(0, 0);
            CreateSliderElementView(0, 0);
        }
        break;
    case CSliderModel::HORIZONTAL:
        if (!show_scale)
        {
            CreateSliderElementView(0, 0);
            break;
        }
        _Grid_Layout->setVerticalSpacing(_Slider_Controller->GetLayoutSpacing().height());
        _Grid_Layout->setHorizontalSpacing(0);
        if (placement == CSliderModel::SCALE_ABOVE)
        {
            CreateScaleElementView(0, 0);
            CreateSliderElementView(1, 0);
        }
        else if (placement == CSliderModel::SCALE_BELOW)
        {
            CreateSliderElementView(0, 0);
            CreateScaleElementView(1, 0);
        }
        else
        {
            CASSERT_FALSE();
            CreateScaleElementView(0, 0);
            CreateSliderElementView(0, 0);
        }
        break;
    default: CASSERT_FALSE(); break;
    }
    _Slider_Controller->Initialize();
}

void CSliderView::CreateScaleElementView(int row, int column)
{
    try
    {
        _Scale_Element = new CScaleElementView(this);
        _Scale_Element->Initialize(_Slider_Controller->GetScaleController());
        _Grid_Layout->addWidget(_Scale_Element, row, column);
    }
    catch (const std::exception& e)
    {
        CASSERT_EXCEPTION(e);
    }
}

void CSliderView::CreateSliderElementView(int row, int column)
{
    try
    {
        _Slider_View = new CSlider(this);
        if (_Slider_Controller->GetLayout() == CSliderModel::HORIZONTAL)
            _Slider_View->setOrientation(Qt::Horizontal);
        connect(_Slider_View, &QSlider::valueChanged, this, &CSliderView::ManageSliderViewValueChanged);
        UpdateSliderPixelCnv();
        UpdateSliderValue();
        _Grid_Layout->addWidget(_Slider_View, row, column);
    }
    catch (const std::exception& e)
    {
        CASSERT_EXCEPTION(e);
    }
}

void CSliderView::UpdateSliderPixelCnv()
{
    if (!isEnabled())
        return;
    CASSERT(_Slider_Controller != NULL);
    if (!_Slider_Controller || _Slider_View == nullptr)
        return;
    const QSharedPointer<CScaleController> scale = _Slider_Controller->GetScaleController();
    CASSERT(scale != NULL);
    if (!scale)
        return;
    const CScaleConfiguration& min = scale->GetMinScaleConfiguration();
    const CScaleConfiguration& max = scale->GetMaxScaleConfiguration();
    const QSignalBlocker blocker(_Slider_View);
    _Slider_View->setMinimum(ValueToPosition(min.GetValue(), min.GetDecimals()));
    _Slider_View->setMaximum(ValueToPosition(max.GetValue(), max.GetDecimals()));
    const int handle = _Slider_View->GetSliderLenght();
    if (_Slider_Controller->GetLayout() == CSliderModel::HORIZONTAL)
        scale->SetLogicWidth(width() - handle);
    else
        scale->SetLogicHeight(height() - handle);
}

void CSliderView::UpdateSliderValue()
{
    if (!isEnabled())
        return;
    CASSERT(_Slider_View != NULL);
    CASSERT(_Slider_Controller != NULL);
    if (_Slider_View == nullptr || !_Slider_Controller)
        return;
    const QSharedPointer<CScaleController> scale = _Slider_Controller->GetScaleController();
    CASSERT(scale != NULL);
    if (!scale)
        return;
    const QSignalBlocker blocker(_Slider_View);
    _Slider_View->setValue(
        ValueToPosition(_Slider_Controller->GetValue(), scale->GetMinScaleConfiguration().GetDecimals()));
}

void CSliderView::ManageSliderViewValueChanged(int value)
{
    CASSERT(_Slider_View != NULL);
    CASSERT(_Slider_Controller != NULL);
    if (_Slider_View == nullptr || !_Slider_Controller)
        return;
    const QSharedPointer<CScaleController> scale = _Slider_Controller->GetScaleController();
    CASSERT(scale != NULL);
    if (!scale)
        return;
    const double factor = std::pow(10.0, scale->GetMinScaleConfiguration().GetDecimals());
    _Slider_Controller->ManageSliderViewValueChanged(value / factor);
}

void CSliderView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    UpdateSliderPixelCnv();
    UpdateSliderValue();
}
