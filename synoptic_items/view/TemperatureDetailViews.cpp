#include "synoptic_items/view/TemperatureDetailViews.h"

#include "common/utils/WidgetUtility.h"
#include "main/src/controller/ScaleController.h"
#include "main/src/view/CustomControl/ScaleView.h"
#include "synoptic_items/view/SynopticItemForms.h"

CTemperatureDetailSynopticItemView::CTemperatureDetailSynopticItemView(
    QWidget* parent, const QSharedPointer<CMeterController>& meter_controller)
    : CCustomWidget(parent), _Meter_Controller(meter_controller)
{
    _Ui = CWidgetUtility::GetInstance()->CreateUi<Ui::CTemperatureDetailSynopticItemView>(this);
    if (_Ui.isNull() || _Ui->_Temperature_Meter == nullptr || _Meter_Controller.isNull())
    {
        CASSERT_REPORT(__FILE__, __LINE__, _Meter_Controller.isNull() ? "_Meter_Controller != NULL" : "_Ui != NULL");
        return;
    }
    _Ui->_Temperature_Meter->Initialize(_Meter_Controller);
    if (_Meter_Controller->GetScaleController()->GetShowScaleStatus() &&
        _Ui->_Temperature_Meter->GetElementScaleView() != nullptr)
        _Ui->_Temperature_Meter->GetElementScaleView()->setMinimumHeight(12);
    UpdateView();
}

void CTemperatureDetailSynopticItemView::SetTemperatureMeterValue(double value)
{
    if (!_Meter_Controller.isNull())
        _Meter_Controller->SetValue(value);
}

void CTemperatureDetailSynopticItemView::SetTemperatureLabel(const QString& text)
{
    if (_Ui.isNull())
        return;
    _Ui->_Label_Name->setText(text);
    UpdateView();
}

void CTemperatureDetailSynopticItemView::UpdateView()
{
    if (!_Ui.isNull())
        _Ui->_Label_Name->setMaximumHeight(_Ui->_Label_Name->text().isEmpty() ? 0 : 15);
}

template <class FORM>
CDeviceTemperatureStrip<FORM>::CDeviceTemperatureStrip(const QSharedPointer<CSynopticItemController>& controller,
                                                       QWidget* parent)
    : CCustomWidget(parent), _Controller(controller.dynamicCast<CCommDeviceSynopticItemController>())
{
    _Ui = CWidgetUtility::GetInstance()->CreateUi<FORM>(this);
    CreateSpecificTemperatureMeters();
}

template <class FORM>
void CDeviceTemperatureStrip<FORM>::CreateSpecificTemperatureMeters()
{
    if (_Controller.isNull() || _Ui.isNull() || _Ui->_Grid_Layout == nullptr)
    {
        CASSERT_REPORT(__FILE__, __LINE__, _Controller.isNull() ? "_Control_Controller != NULL" : "_Ui != NULL");
        return;
    }
    const ITEM_VISUALIZATION_STATUS status = _Controller->GetVisualizationStatusByEnvironmentMode();
    if (status == ITEM_VISUALIZATION_STATUS_UNDEF)
        CASSERT_REPORT(__FILE__, __LINE__, "vis_status != ITEM_VISUALIZATION_STATUS::UNDEF");
    const bool compact = status == ITEM_VISUALIZATION_STATUS_COMPACT;
    _Ui->_Grid_Layout->setHorizontalSpacing(5);
    _Ui->_Grid_Layout->addItem(new QSpacerItem(10, 1, QSizePolicy::Minimum, QSizePolicy::Fixed), 0, 0);
    _Meter_Controller = QSharedPointer<CMeterController>::create();
    _Meter_Controller->SetMeterType(CMeterModel::TEMPERATURE_METER);
    _Meter_Controller->SetLayout(CMeterModel::HORIZONTAL);
    _Meter_Controller->SetEnabled(true);
    _Meter_Controller->SetLayoutSpacing(QSize(0, 0));
    _Meter_Controller->GetScaleController()->SetScaleValues(
        {CScaleConfiguration(_Controller->GetPercentAmpTempMinTh(), 0,
                             compact ? QStringLiteral("C") : QStringLiteral("COLD")),
         CScaleConfiguration(_Controller->GetPercentAmpTempMaxTh(), 0,
                             compact ? QStringLiteral("H") : QStringLiteral("HOT"))});
    _Temperature_View = new CTemperatureDetailSynopticItemView(this, _Meter_Controller);
    _Temperature_View->Initialize();
    _Ui->_Grid_Layout->addWidget(_Temperature_View, 1, 0);
    _Ui->_Grid_Layout->addItem(new QSpacerItem(10, 1, QSizePolicy::Minimum, QSizePolicy::Fixed), 2, 0);
}

template <class FORM>
void CDeviceTemperatureStrip<FORM>::ManageRefreshRealTimeData()
{
    if (_Controller.isNull() || _Temperature_View == nullptr)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "_Temperature_View != NULL");
        return;
    }
    // A percentage above the limit is shown as it is.
    _Temperature_View->SetTemperatureMeterValue(_Controller->GetPercentAmpTempMaxValue());
}

template class CDeviceTemperatureStrip<Ui::CControlTemperatureDetailSynopticItemView>;
template class CDeviceTemperatureStrip<Ui::CAudioTemperatureDetailSynopticItemView>;
