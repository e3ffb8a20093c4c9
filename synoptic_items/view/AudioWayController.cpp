#include "synoptic_items/view/AudioWayController.h"

#include "QsLogging/QsLog.h"
#include "common/utils/DbgAssert.h"
#include "global/SynopticItemsInformations.h"
#include "main/src/controller/ScaleController.h"
#include "synoptic_items/controller/SynopticItemIdentityController.h"

#include <limits>

namespace
{
constexpr auto INPUT_METER_BLOCK = ObjectBlockType::OBJ_BLOCK_TYPE_ID(7);
constexpr auto INPUT_SELECTOR_BLOCK = ObjectBlockType::OBJ_BLOCK_TYPE_ID(123);
constexpr auto DIGITAL_INPUT_METER_BLOCK = ObjectBlockType::OBJ_BLOCK_TYPE_ID(206);
constexpr double NO_SPECIAL_MARK = std::numeric_limits<double>::max();
}

CAudioWayController::CAudioWayController(const QSharedPointer<CAudioCommDeviceSynopticItemController>& controller)
    : _Audio_Controller(controller)
{
}

void CAudioWayController::Initialize(int meter_block_id, int comp_block_id, int mute_block_id, bool input,
                                     ObjectBlockType::OBJ_BLOCK_TYPE_ID state_block_type)
{
    if (_Audio_Controller.isNull())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "_Audio_Controller != NULL");
        return;
    }
    if (state_block_type != ObjectBlockType::MAX_BLOCK_TYPE_ID)
    {
        _State_Block_Type = state_block_type;
        _State_Managed = _Audio_Controller->IsObjectBlockIdSupported(state_block_type, _State_Block_Id);
    }
    QList<int> meters;
    QList<int> comps;
    if (meter_block_id != INVALID_BLOCK_ID)
        meters.append(meter_block_id);
    if (comp_block_id != INVALID_BLOCK_ID)
        comps.append(comp_block_id);
    Initialize(meters, comps, mute_block_id, input);
}

void CAudioWayController::Initialize(int meter_block_id, bool input,
                                     ObjectBlockType::OBJ_BLOCK_TYPE_ID state_block_type)
{
    Initialize(meter_block_id, INVALID_BLOCK_ID, INVALID_BLOCK_ID, input, state_block_type);
}

void CAudioWayController::Initialize(const QList<int>& meter_block_ids, const QList<int>& comp_block_ids,
                                     int mute_block_id, bool input)
{
    _Input = input;
    if (!meter_block_ids.isEmpty())
    {
        _Signal_Meter_Managed = true;
        _Meter_Block_Id_List = meter_block_ids;
        ManageSignalMeterCreation();
    }
    if (!comp_block_ids.isEmpty())
    {
        _Comp_Meter_Managed = true;
        _Comp_Block_Id_List = comp_block_ids;
        ManageCompMeterCreation();
    }
    if (mute_block_id != INVALID_BLOCK_ID)
    {
        _Mute_Managed = true;
        _Solo_Managed = true;
        _Mute_Block_Id = mute_block_id;
        _Solo_Block_Id = mute_block_id;
    }
    AfterInitialization();
}

void CAudioWayController::Initialize(const QHash<int, int>& meter_hash, const QHash<int, int>& comp_hash)
{
    _Hash = true;
    if (!meter_hash.isEmpty())
    {
        _Signal_Meter_Managed = true;
        _Meter_Block_Id_Hash = meter_hash;
        ManageSignalMeterCreation();
    }
    if (!comp_hash.isEmpty())
    {
        _Comp_Meter_Managed = true;
        _Comp_Block_Id_Hash = comp_hash;
        ManageCompMeterCreation();
    }
    AfterInitialization();
}

void CAudioWayController::AfterInitialization()
{
    ManageSignalsToSlotsConnections();
    ManageMetersEnabling();
    ManageMetersValuesSetting();
}

void CAudioWayController::ManageSignalsToSlotsConnections()
{
    if (_Audio_Controller.isNull())
        return;
    CAudioCommDeviceSynopticItemController* item = _Audio_Controller.data();
    connect(item, &CCommDeviceSynopticItemController::RefreshRealTimeData, this,
            &CAudioWayController::ManageRefreshRealTimeData, Qt::QueuedConnection);
    connect(item, &CCommDeviceSynopticItemController::UpdateData, this, &CAudioWayController::ManageDataUpdating,
            Qt::UniqueConnection);
    if (_Mute_Managed)
        connect(item, &CCommDeviceSynopticItemController::UpdateData, this, &CAudioWayController::UpdateData);
    if (_Solo_Managed)
        connect(item, &CAudioCommDeviceSynopticItemController::SoloValueChanged, this,
                &CAudioWayController::SoloValueChanged);
    connect(item, &CCommDeviceSynopticItemController::RefreshRealTimeData, this,
            &CAudioWayController::RefreshRealTimeData, Qt::QueuedConnection);
}

void CAudioWayController::ManageSignalMeterCreation()
{
    const auto identity = _Audio_Controller.isNull() ? nullptr : _Audio_Controller->GetIdentityController();
    if (identity.isNull())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "identity != NULL");
        return;
    }
    const SYNOPTIC_ITEM_PRODUCT product = identity->GetProduct();
    const CSynopticItemsInformations* catalogue = CSynopticItemsInformations::GetInstance();
    const double minimum = _Input ? _Audio_Controller->GetVisualizationInputMeterMinTh()
                                  : _Audio_Controller->GetVisualizationOutputMeterMinTh();
    double maximum = _Input ? _Audio_Controller->GetVisualizationInputMeterMaxTh()
                            : _Audio_Controller->GetVisualizationOutputMeterMaxTh();
    const bool dante = catalogue->IsProductDanteDevice(product);
    const bool y4lor = catalogue->IsProductY4LorDevice(product);
    if (dante || y4lor)
    {
        const int selector = _Audio_Controller->GetBlockID(INPUT_SELECTOR_BLOCK);
        if (selector == INVALID_BLOCK_ID)
            CASSERT_REPORT(__FILE__, __LINE__, "block_id != INVALID_BLOCK_ID");
        const int source =
            selector == INVALID_BLOCK_ID
                ? 0
                : _Audio_Controller->GetGeneralDataObjectListController().GetStatus(SWITCH_OBJ_TYPE_ID, selector);
        if (dante)
        {
            if (_Input && source != 0)
                maximum = _Audio_Controller->GetVisualizationInputMeterMaxThDigital();
        }
        else if (source < 2)
        {
            if (_Input)
                _Meter_Block_Id_List = {_Audio_Controller->GetBlockID(INPUT_METER_BLOCK)};
        }
        else
        {
            if (_Input)
            {
                maximum = _Audio_Controller->GetVisualizationInputMeterMaxThDigital();
                const int digital = _Audio_Controller->GetBlockID(DIGITAL_INPUT_METER_BLOCK);
                if (digital != INVALID_BLOCK_ID)
                    _Meter_Block_Id_List = {digital};
            }
        }
    }
    ManageSpecificMeterControllerCreation(minimum, maximum, 20.0);
}

void CAudioWayController::ManageSpecificMeterControllerCreation(double minimum, double maximum, double step)
{
    _Signal_Meter_Controller = QSharedPointer<CMeterController>::create();
    _Signal_Meter_Controller->SetMeterType(CMeterModel::AUDIO_LEVEL_METER);
    const QSharedPointer<CScaleController> scale = _Signal_Meter_Controller->GetScaleController();
    scale->SetScaleValues(minimum, maximum, step, NO_SPECIAL_MARK, 0.0);
    _Signal_Meter_Controller->SetLayout(CMeterModel::VERTICAL);
    if (!_Input)
        scale->SetCustomScaleText(minimum, QStringLiteral("-") + QChar(0x221E));
}

void CAudioWayController::ManageCompMeterCreation()
{
    _Comp_Meter_Controller = QSharedPointer<CMeterController>::create();
    _Comp_Meter_Controller->SetMeterType(CMeterModel::GAIN_REDUCTION_METER);
    _Comp_Meter_Controller->GetScaleController()->SetScaleValues(0.0, -20.0, 0.0, NO_SPECIAL_MARK, 0.0);
    _Comp_Meter_Controller->SetLayout(CMeterModel::VERTICAL);
}

void CAudioWayController::ManageMetersEnabling()
{
    if (!_Mute_Managed)
        return;
    const bool enabled = !GetMuteValue();
    if (_Signal_Meter_Managed && !_Signal_Meter_Controller.isNull())
        _Signal_Meter_Controller->SetEnabled(enabled);
    if (_Comp_Meter_Managed && !_Comp_Meter_Controller.isNull())
        _Comp_Meter_Controller->SetEnabled(enabled);
}

void CAudioWayController::ReportEmpty(const char* what)
{
    if (_Empty_Reported)
        return;
    _Empty_Reported = true;
    QLOG_WARN() << "Item" << (_Audio_Controller.isNull() ? -1 : _Audio_Controller->GetUID()) << "audio way:" << what
                << "is empty in the model; the meter stays at rest";
}

void CAudioWayController::ManageMetersValuesSetting()
{
    if (_Audio_Controller.isNull())
        return;
    if (_Comp_Meter_Managed && !_Comp_Meter_Controller.isNull())
    {
        if (_Hash ? _Comp_Block_Id_Hash.isEmpty() : _Comp_Block_Id_List.isEmpty())
            ReportEmpty("the gain-reduction block list");
        else
            _Comp_Meter_Controller->SetValue(_Hash ? _Audio_Controller->EvaluateHashCompValue(_Comp_Block_Id_Hash, 0.0)
                                                   : _Audio_Controller->GetDataObjectsMinValue(
                                                         METER_GAIN_REDUCTION_OBJ_TYPE_ID, _Comp_Block_Id_List));
    }
    if (_Signal_Meter_Managed && !_Signal_Meter_Controller.isNull())
    {
        if (_Hash ? _Meter_Block_Id_Hash.isEmpty() : _Meter_Block_Id_List.isEmpty())
            ReportEmpty("the meter block list");
        else
            _Signal_Meter_Controller->SetValue(
                _Hash ? _Audio_Controller->EvaluateHashMeterValue(_Meter_Block_Id_Hash, METER_FLOOR_DB)
                      : _Audio_Controller->GetDataObjectsMaxValue(METER_SIGNAL_OBJ_TYPE_ID, _Meter_Block_Id_List));
    }
}

void CAudioWayController::ManageRefreshRealTimeData()
{
    ManageMetersValuesSetting();
}

void CAudioWayController::ManageDataUpdating(OBJECT_TYPE_ID object_id, int block_id)
{
    if (object_id == MAX_OBJ_TYPE_ID || block_id == INVALID_BLOCK_ID)
    {
        CASSERT_REPORT(__FILE__, __LINE__,
                       object_id == MAX_OBJ_TYPE_ID ? "object_id != MAX_OBJ_TYPE_ID" : "block_id != INVALID_BLOCK_ID");
        return;
    }
    if (object_id == SWITCH_OBJ_TYPE_ID && block_id == _Audio_Controller->GetBlockID(INPUT_SELECTOR_BLOCK))
    {
        if (_Signal_Meter_Managed)
            ManageSignalMeterCreation();
        emit RefreshScaleMeter();
    }
    else if (object_id == MUTE_OBJ_TYPE_ID && block_id == _Mute_Block_Id)
        ManageMetersEnabling();
}

bool CAudioWayController::GetMuteValue() const
{
    if (_Audio_Controller.isNull() || _Mute_Block_Id == INVALID_BLOCK_ID)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "_Mute_Block_Id != INVALID_BLOCK_ID");
        return false;
    }
    return _Audio_Controller->GetMuteValue(_Mute_Block_Id);
}

bool CAudioWayController::GetSoloValue() const
{
    if (_Audio_Controller.isNull() || _Solo_Block_Id == INVALID_BLOCK_ID)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "_Solo_Block_Id != INVALID_BLOCK_ID");
        return false;
    }
    return _Audio_Controller->GetSoloValue(_Solo_Block_Id);
}

DIAGNOSTIC_STATUS CAudioWayController::GetDiagnosticStatus()
{
    return _Audio_Controller->GetDiagnosticStatus(_State_Block_Type, _State_Block_Id);
}

void CAudioWayController::ManageSetMute(bool value)
{
    if (_Mute_Block_Id == INVALID_BLOCK_ID)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "_Mute_Block_Id != INVALID_BLOCK_ID");
        return;
    }
    _Audio_Controller->ManageSetMute(_Mute_Block_Id, value, INTERACTION_TYPE::USER, false);
}

void CAudioWayController::ManageSetSolo(bool value)
{
    if (_Solo_Block_Id == INVALID_BLOCK_ID)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "_Solo_Block_Id != INVALID_BLOCK_ID");
        return;
    }
    _Audio_Controller->ManageSetSolo(_Solo_Block_Id, value, INTERACTION_TYPE::USER);
}
