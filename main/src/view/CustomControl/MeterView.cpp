#include "main/src/view/CustomControl/MeterView.h"

#include "common/utils/DbgAssert.h"
#include "common/utils/WidgetUtility.h"
#include "main/src/controller/MeterController.h"
#include "main/src/controller/SystemTimer.h"
#include "main/src/view/CustomControl/MeterElemetsView.h"
#include "main/src/view/CustomControl/ScaleView.h"

#include <QEvent>
#include <QGridLayout>

#include <exception>

CMeterView::CMeterView(QWidget* parent) : QWidget(parent), _Grid_Layout(new QGridLayout(this)) {}

CMeterView::~CMeterView()
{
    if (_Bar_Element != nullptr)
        CSystemTimer::GetInstance()->ConnectToMeterMoveDownTask(_Bar_Element, false);
    Unbind();
    _Meter_Controller.reset();
}

void CMeterView::Unbind()
{
    for (const QMetaObject::Connection& connection : _Connections)
        disconnect(connection);
    _Connections.clear();
}

void CMeterView::Initialize(QSharedPointer<CMeterController> controller)
{
    CASSERT(controller != NULL);
    if (!controller)
        return;
    // The strips that rebind at each change of source would otherwise rebuild once more per
    // signal for every earlier call.
    Unbind();
    _Meter_Controller = controller;
    CreateView();
    CMeterController* meter = _Meter_Controller.data();
    _Connections.append(connect(meter, &CMeterController::LayoutChanged, this, &CMeterView::CreateView));
    _Connections.append(connect(meter, &CMeterController::EnabledStatusChanged, this, &CMeterView::CreateView));
    _Connections.append(connect(meter, &CMeterController::MeterTypeChanged, this, &CMeterView::CreateView));
    _Connections.append(connect(meter, &CMeterController::InvertedStatusChanged, this, &CMeterView::CreateView));
    const QSharedPointer<CScaleController> scale = _Meter_Controller->GetScaleController();
    if (scale)
    {
        _Connections.append(connect(scale.data(), &CScaleController::ScaleValueChanged, this, &CMeterView::CreateView));
        _Connections.append(
            connect(scale.data(), &CScaleController::ScaleShowStatusChanged, this, &CMeterView::CreateView));
    }
    _Grid_Layout->setContentsMargins(_Meter_Controller->GetMargins());
    _Grid_Layout->setHorizontalSpacing(0);
    _Grid_Layout->setVerticalSpacing(0);
}

void CMeterView::InitializeGraphicObject()
{
    CASSERT(_Meter_Controller != NULL);
    CreateView();
}

void CMeterView::ClearView()
{
    try
    {
        if (_Bar_Element != nullptr)
        {
            CSystemTimer::GetInstance()->ConnectToMeterMoveDownTask(_Bar_Element, false);
            _Grid_Layout->removeWidget(_Bar_Element);
            delete _Bar_Element;
            _Bar_Element = nullptr;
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

void CMeterView::CreateMeterBarElementView(int row, int column)
{
    try
    {
        _Bar_Element = new CMeterElementBarView(this);
        _Bar_Element->Initialize(_Meter_Controller);
        _Grid_Layout->addWidget(_Bar_Element, row, column);
    }
    catch (const std::exception& e)
    {
        CASSERT_EXCEPTION(e);
    }
}

void CMeterView::CreateScaleElementView(int row, int column)
{
    try
    {
        _Scale_Element = new CScaleElementView(this);
        _Scale_Element->setObjectName(QStringLiteral("_Scale_View"));
        _Scale_Element->Initialize(_Meter_Controller->GetScaleController());
        _Grid_Layout->addWidget(_Scale_Element, row, column);
    }
    catch (const std::exception& e)
    {
        CASSERT_EXCEPTION(e);
    }
}

void CMeterView::CreateView()
{
    CASSERT(_Meter_Controller != NULL);
    if (!_Meter_Controller)
        return;
    ClearView();
    _Meter_Controller->AutoDetectLayout(this);
    const QSharedPointer<CScaleController> scale = _Meter_Controller->GetScaleController();
    const bool show_scale = scale && scale->GetShowScaleStatus();
    const CMeterModel::LAYOUT layout = _Meter_Controller->GetLayout();
    switch (layout)
    {
    case CMeterModel::VERTICAL:
        CreateMeterBarElementView(0, 0);
        if (show_scale)
        {
            _Grid_Layout->setVerticalSpacing(0);
            _Grid_Layout->setHorizontalSpacing(_Meter_Controller->GetLayoutSpacing().width());
            CreateScaleElementView(0, 1);
        }
        break;
    case CMeterModel::HORIZONTAL:
        CreateMeterBarElementView(0, 0);
        if (show_scale)
        {
            _Grid_Layout->setVerticalSpacing(_Meter_Controller->GetLayoutSpacing().height());
            _Grid_Layout->setHorizontalSpacing(0);
            CreateScaleElementView(1, 0);
        }
        break;
    default: CASSERT_FALSE(); break;
    }
    _Meter_Controller->Initialize();
    if (_Bar_Element == nullptr)
        return;
    CSystemTimer::GetInstance()->ConnectToMeterMoveDownTask(_Bar_Element, true);
    CWidgetUtility::GetInstance()->UpdateSpecificDynamicProperty(_Bar_Element, "_Layout", static_cast<int>(layout),
                                                                 false);
}

void CMeterView::changeEvent(QEvent* event)
{
    CASSERT(event != NULL);
    if (event != nullptr && event->type() == QEvent::FontChange && _Scale_Element != nullptr)
    {
        QWidget* parent = parentWidget();
        CASSERT(parent != NULL);
        if (parent != nullptr)
            _Scale_Element->SetCustomFont(parent->font());
    }
    QWidget::changeEvent(event);
}
