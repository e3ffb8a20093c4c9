#include "synoptic_items/view/InputAttenuationController.h"

#include "common/utils/DbgAssert.h"
#include "main/src/controller/ScaleController.h"
#include "utility/MathConversionUtility.h"

#include <limits>

namespace
{
constexpr auto INPUT_ATTENUATION_BLOCK = ObjectBlockType::OBJ_BLOCK_TYPE_ID(4);
}

CInputAttenuationController::CInputAttenuationController(
    const QSharedPointer<CAudioCommDeviceSynopticItemController>& controller)
    : _Audio_Controller(controller)
{
}

void CInputAttenuationController::Initialize()
{
    if (_Audio_Controller.isNull())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "_Audio_Controller != NULL");
        return;
    }
    connect(_Audio_Controller.data(), &CCommDeviceSynopticItemController::UpdateData, this,
            &CInputAttenuationController::UpdateData);
    ManageInputAttenuationControllerCreation();
}

void CInputAttenuationController::ManageInputAttenuationControllerCreation()
{
    const double minimum = _Audio_Controller->GetMinLocalGainDb();
    const double maximum = _Audio_Controller->GetMaxLocalGainDb();
    _Slider_Controller = QSharedPointer<CSliderController>::create();
    // Arms the delayed commit of a drag (300 ms after the last move).
    _Slider_Controller->Initialize();
    const QSharedPointer<CScaleController> scale = _Slider_Controller->GetScaleController();
    scale->SetScaleValues(minimum, maximum, 20.0, std::numeric_limits<double>::max(), 0.0);
    scale->SetCustomScaleText(minimum, QStringLiteral("-") + QChar(0x221E));
    scale->SetScaleTextAlignment(CScaleModel::LEFT_ALIGNMENT);
    _Slider_Controller->SetLayout(CSliderModel::VERTICAL);
    _Slider_Controller->SetScalePlacement(CSliderModel::SCALE_RIGHT);
    // Only the user's moves raise SliderValueChanged: the device's values come in through
    // UpdateValue, so a received gain never goes back to the device.
    connect(_Slider_Controller.data(), &CSliderController::SliderValueChanged, this,
            &CInputAttenuationController::ManageSetInputAttenuation);
}

int CInputAttenuationController::GetInputAttenuationBlockID() const
{
    return _Audio_Controller.isNull() ? INVALID_BLOCK_ID : _Audio_Controller->GetBlockID(INPUT_ATTENUATION_BLOCK);
}

double CInputAttenuationController::GetInputAttenuationValue() const
{
    if (_Audio_Controller.isNull())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "_Audio_Controller != NULL");
        return 0.0;
    }
    return CMathConversionUtility::GetInstance().VoltageRatioToDecibel(
        _Audio_Controller->GetLinearGainValue(GetInputAttenuationBlockID()));
}

void CInputAttenuationController::ManageSetInputAttenuation()
{
    if (_Audio_Controller.isNull() || _Slider_Controller.isNull())
    {
        CASSERT_REPORT(__FILE__, __LINE__,
                       _Audio_Controller.isNull() ? "_Audio_Controller != NULL" : "_Slider_Controller != NULL");
        return;
    }
    _Audio_Controller->ManageSetGain(
        GetInputAttenuationBlockID(),
        CMathConversionUtility::GetInstance().DecibelToVoltageRatio(_Slider_Controller->GetValue()),
        INTERACTION_TYPE::USER, false);
}
