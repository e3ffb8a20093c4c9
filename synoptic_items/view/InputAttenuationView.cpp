#include "synoptic_items/view/InputAttenuationView.h"

#include "common/utils/WidgetUtility.h"
#include "synoptic_items/view/SynopticItemForms.h"

CInputAttenuationView::CInputAttenuationView(const QSharedPointer<CInputAttenuationController>& controller,
                                             QWidget* parent)
    : CCustomWidget(parent), _Input_Attenuation_Controller(controller)
{
    _Ui = CWidgetUtility::GetInstance()->CreateUi<Ui::CInputAttenuationView>(this);
}

void CInputAttenuationView::Initialize()
{
    ManageSignalsToSlotsConnections();
    ManageSliderInitialization();
    ManageInputAttenuationDataUpdating();
}

void CInputAttenuationView::ManageSignalsToSlotsConnections()
{
    if (_Input_Attenuation_Controller.isNull())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "_Input_Attenuation_Controller != NULL");
        return;
    }
    connect(_Input_Attenuation_Controller.data(), &CInputAttenuationController::UpdateData, this,
            [this](OBJECT_TYPE_ID object_id, OBJECT_BLOCK_ID block_id) { ManageDataUpdating(object_id, block_id); });
}

void CInputAttenuationView::ManageSliderInitialization()
{
    if (_Ui.isNull() || _Input_Attenuation_Controller.isNull() ||
        _Input_Attenuation_Controller->GetSliderController().isNull())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "_Input_Attenuation_Controller->GetSliderController() != NULL");
        return;
    }
    _Ui->_Input_Attenuation_Slider->Initialize(_Input_Attenuation_Controller->GetSliderController());
}

void CInputAttenuationView::ManageDataUpdating(OBJECT_TYPE_ID object_id, int block_id)
{
    if (object_id == MAX_OBJ_TYPE_ID || block_id == INVALID_BLOCK_ID || _Input_Attenuation_Controller.isNull())
    {
        CASSERT_REPORT(__FILE__, __LINE__,
                       object_id == MAX_OBJ_TYPE_ID ? "object_id != MAX_OBJ_TYPE_ID" : "block_id != INVALID_BLOCK_ID");
        return;
    }
    if (object_id == GAIN_OBJ_TYPE_ID && block_id == _Input_Attenuation_Controller->GetInputAttenuationBlockID())
        ManageInputAttenuationDataUpdating();
}

void CInputAttenuationView::ManageInputAttenuationDataUpdating()
{
    if (_Ui.isNull() || _Input_Attenuation_Controller.isNull())
        return;
    const QSharedPointer<CSliderController> slider = _Input_Attenuation_Controller->GetSliderController();
    if (slider.isNull())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "slider != NULL");
        return;
    }
    // The device's value moves the fader without announcing a user edit: no echo to the device.
    slider->UpdateValue(_Input_Attenuation_Controller->GetInputAttenuationValue());
}

void CInputAttenuationView::SetCaption(const QString& text)
{
    if (_Ui.isNull() || _Ui->_Caption_Text == nullptr)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "_Ui->_Caption_Text != NULL");
        return;
    }
    _Ui->_Caption_Text->setText(text);
}

QString CInputAttenuationView::GetCaption() const
{
    return _Ui.isNull() ? QString() : _Ui->_Caption_Text->text();
}
