#include "main/src/controller/SelectionEditController.h"

#include "common/utils/DbgAssert.h"
#include "device_data_object/controller/StatusDataObjectController.h"
#include "main/src/controller/MainControllerInterfaces.h"
#include "main/src/controller/MainViewController.h"
#include "synoptic_items/controller/AudioCommDeviceSynopticItemController.h"
#include "utility/MathConversionUtility.h"

#include <functional>

using namespace InspectorConfiguration;

namespace
{
using BlockType = ObjectBlockType::OBJ_BLOCK_TYPE_ID;
using Speaker = CAudioCommDeviceSynopticItemController;

constexpr BlockType Bt(int value)
{
    return static_cast<BlockType>(value);
}

constexpr BlockType NO_BLOCK_TYPE = ObjectBlockType::MAX_BLOCK_TYPE_ID;

// Runs the edit on every inspected loudspeaker; one without a loudspeaker controller is a
// failed precondition and is skipped.
void ForEachSpeaker(const QList<int>& uids, const std::function<void(Speaker&)>& edit)
{
    for (const int item_uid : uids)
    {
        CASSERT_OR(item_uid != UNDEFINED_SYNOPTIC_ITEM_UID)
        {
            continue;
        }
        const auto audio_comm_controller = CInspectorManagerController::GetLoudspeaker(item_uid);
        if (audio_comm_controller == nullptr)
        {
            CASSERT_REPORT(__FILE__, __LINE__, "audio_comm_controller != NULL");
            continue;
        }
        edit(*audio_comm_controller);
    }
}

// The block of that type, or -1 when the device has none.
int Block(const Speaker& speaker, int block_type)
{
    return speaker.GetBlockID(Bt(block_type));
}

void SetPreset(Speaker& speaker, int block_type, int value, BlockType preset_type)
{
    const int block = Block(speaker, block_type);
    if (block != INVALID_BLOCK_ID)
        speaker.ManageSetPreset(block, value, INTERACTION_TYPE::USER, false, preset_type);
}

void SetStatus(Speaker& speaker, INSPECTOR_OBJECTS object, int value)
{
    const bool on = value != 0;
    switch (object)
    {
    case MAIN_MUTE_INSPECTOR_OBJECT:
        if (const int block = Block(speaker, 2); block != INVALID_BLOCK_ID)
            speaker.ManageSetMute(block, on, INTERACTION_TYPE::MULTIPLE, false);
        return;
    case MAIN_SOLO_INSPECTOR_OBJECT:
        if (const int block = Block(speaker, 2); block != INVALID_BLOCK_ID)
            speaker.ManageSetSolo(block, on, INTERACTION_TYPE::USER);
        return;
    case INVERT_PHASE_INSPECTOR_OBJECT:
        if (const int block = Block(speaker, 64); block != INVALID_BLOCK_ID)
            speaker.ManageSetInvertPhase(block, on, INTERACTION_TYPE::USER);
        return;
    case HPF_INSPECTOR_OBJECT: SetPreset(speaker, 69, value, Bt(69)); return;
    case COUPLING_INSPECTOR_OBJECT: SetPreset(speaker, 61, value, NO_BLOCK_TYPE); return;
    case HIGH_COMP_INSPECTOR_OBJECT: SetPreset(speaker, 62, value, Bt(62)); return;
    case PRESET_DELAY_INSPECTOR_OBJECT:
        if (const int block = Block(speaker, 6); block != INVALID_BLOCK_ID)
            speaker.ManageSetDelay(block, value, INTERACTION_TYPE::USER, false);
        return;
    case CARDIOID_INSPECTOR_OBJECT: SetPreset(speaker, 65, value, NO_BLOCK_TYPE); return;
    case XOUT_HPF_INSPECTOR_OBJECT: speaker.ManageSetXoutHpfPreset(value, INTERACTION_TYPE::USER, false); return;
    case XOUT_BYPASS_INSPECTOR_OBJECT: SetPreset(speaker, 68, value, NO_BLOCK_TYPE); return;
    case XOUT_MUTE_INSPECTOR_OBJECT:
        if (const int block = Block(speaker, 3); block != INVALID_BLOCK_ID)
            speaker.ManageSetMute(block, on, INTERACTION_TYPE::USER, false);
        return;
    case DIGITAL_STEERING_INSPECTOR_OBJECT: SetPreset(speaker, 72, value, NO_BLOCK_TYPE); return;
    case POLAR_PATTERNS_INSPECTOR_OBJECT: SetPreset(speaker, 66, value, Bt(66)); return;
    case INPUT_SOURCE_INSPECTOR_OBJECT:
        if (Block(speaker, 107) != INVALID_BLOCK_ID)
            speaker.ManageSetDanteInputSource(value, INTERACTION_TYPE::USER, false);
        else if (Block(speaker, 158) != INVALID_BLOCK_ID)
            speaker.ManageSetY4LorInputSource(value, INTERACTION_TYPE::USER, false);
        return;
    case COVERAGE_INSPECTOR_OBJECT: SetPreset(speaker, 63, value, Bt(63)); return;
    case AUTO_FALL_BACK_INSPECTOR_OBJECT: SetPreset(speaker, 138, value, NO_BLOCK_TYPE); return;
    case STEERING_INSPECTOR_OBJECT: SetPreset(speaker, 175, value, NO_BLOCK_TYPE); return;
    default: CASSERT_FALSE(); return;
    }
}

void SetReal(Speaker& speaker, INSPECTOR_OBJECTS object, double value)
{
    int block = INVALID_BLOCK_ID;
    switch (object)
    {
    case INPUT_ATTENUATION_INSPECTOR_OBJECT:
        if ((block = Block(speaker, 4)) != INVALID_BLOCK_ID)
            speaker.ManageSetGain(block, CMathConversionUtility::GetInstance().DecibelToVoltageRatio(value),
                                  INTERACTION_TYPE::USER, false);
        return;
    case DELAY_INSPECTOR_OBJECT:
        if ((block = Block(speaker, 5)) != INVALID_BLOCK_ID)
            speaker.ManageSetDelay(block, value, INTERACTION_TYPE::USER, false);
        return;
    case DIGITAL_INPUT_DELAY_INSPECTOR_OBJECT:
        if ((block = Block(speaker, 139)) != INVALID_BLOCK_ID)
            speaker.ManageSetDelay(block, value, INTERACTION_TYPE::USER, false);
        return;
    default: CASSERT_FALSE(); return;
    }
}

void RunAction(Speaker& speaker, INSPECTOR_OBJECTS object)
{
    switch (object)
    {
    case RESET_USER_PRESET_INSPECTOR_OBJECT: speaker.ManageRestoreFactorySettings(INTERACTION_TYPE::SYSTEM); return;
    case STORE_USER_PRESET_INSPECTOR_OBJECT: speaker.ManageUserEqSave(INTERACTION_TYPE::SYSTEM); return;
    case TEST_INSPECTOR_OBJECT: speaker.ManageTestCommand(); return;
    default: CASSERT_FALSE(); return;
    }
}
}

CInspectorController::CInspectorController(CInspectorManagerController* manager) : _Manager(manager)
{
    if (_Manager.isNull() && CMainControllerInterfaces::IsInitialized())
        _Manager = CMainControllerInterfaces::GetControllerInterface()->GetInspectorManagerController();
    Connect();
}

void CInspectorController::Initialize()
{
    Connect();
}

void CInspectorController::ManageSignalsToSlotsConnections()
{
    Connect();
}

void CInspectorController::Connect()
{
    if (_Manager == nullptr)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "_Manager != NULL");
        return;
    }
    connect(_Manager.data(), &CInspectorManagerController::InspectorDatabaseChanged, this,
            &CInspectorController::ManageInspectorDatabaseChange, Qt::UniqueConnection);
}

void CInspectorController::ManageInspectorDatabaseChange()
{
    if (_Manager == nullptr)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "_Manager != NULL");
        return;
    }
    _Manager->GetDatabase(_Item_Uid_List, _Inspector_Objects);
    emit DataBaseChanged();
}

QSharedPointer<CDataObjectController>
CInspectorController::GetSpecificInspectorObject(INSPECTOR_OBJECTS specific_inspector_object_type) const
{
    CASSERT_OR(specific_inspector_object_type != InspectorConfiguration::INSPECTOR_OBJECTS::MAX_INSPECTOR_OBJECT)
    {
        return {};
    }
    return _Inspector_Objects.value(specific_inspector_object_type);
}

bool CInspectorController::GetSpecificInspectorObject(INSPECTOR_OBJECTS specific_inspector_object_type,
                                                      QSharedPointer<CDataObjectController>& object) const
{
    object = GetSpecificInspectorObject(specific_inspector_object_type);
    return !object.isNull();
}

bool CInspectorController::IsSpecificInspectorObjectManaged(INSPECTOR_OBJECTS specific_inspector_object_type) const
{
    return !GetSpecificInspectorObject(specific_inspector_object_type).isNull();
}

int CInspectorController::GetSpecificInspectorObjectStatusValue(INSPECTOR_OBJECTS specific_inspector_object_type) const
{
    const auto object = GetSpecificInspectorObject(specific_inspector_object_type);
    return object.isNull() ? UNDEFINED_STATUS_DATA_OBJECT : object->GetObjectStatus();
}

double CInspectorController::GetSpecificInspectorObjectRealValue(INSPECTOR_OBJECTS specific_inspector_object_type) const
{
    const auto object = GetSpecificInspectorObject(specific_inspector_object_type);
    return object.isNull() ? UNDEFINED_REAL_DATA_OBJECT : object->GetObjectValue();
}

bool CInspectorController::GetSpecificInspectorObjectAliasList(INSPECTOR_OBJECTS specific_inspector_object_type,
                                                               QStringList& aliases) const
{
    const auto object = GetSpecificInspectorObject(specific_inspector_object_type);
    if (object.isNull())
        return false;
    const auto status_data_object_controller = object.dynamicCast<CStatusDataObjectController>();
    if (status_data_object_controller == nullptr)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "status_data_object_controller != NULL");
        return false;
    }
    aliases = status_data_object_controller->GetAliasList();
    return true;
}

void CInspectorController::GetSpecificInspectorObjectMinMax(INSPECTOR_OBJECTS specific_inspector_object_type, int& min,
                                                            int& max) const
{
    const auto object = GetSpecificInspectorObject(specific_inspector_object_type);
    if (object.isNull())
        return;
    const auto status_data_object_controller = object.dynamicCast<CStatusDataObjectController>();
    if (status_data_object_controller == nullptr)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "status_data_object_controller != NULL");
        return;
    }
    status_data_object_controller->GetAcceptableValueRange(min, max);
}

void CInspectorController::ManageSpecificSetOperation(int value, INSPECTOR_OBJECTS specific_inspector_object_type)
{
    CASSERT_OR(value != UNDEFINED_STATUS_DATA_OBJECT)
    {
        return;
    }
    CASSERT_OR(specific_inspector_object_type != InspectorConfiguration::INSPECTOR_OBJECTS::MAX_INSPECTOR_OBJECT)
    {
        return;
    }
    CASSERT_OR(!_Item_Uid_List.isEmpty())
    {
        return;
    }
    ForEachSpeaker(_Item_Uid_List,
                   [&](Speaker& speaker) { SetStatus(speaker, specific_inspector_object_type, value); });
}

void CInspectorController::ManageSpecificSetOperation(double value, INSPECTOR_OBJECTS specific_inspector_object_type)
{
    if (_Item_Uid_List.isEmpty())
        return;
    CASSERT_OR(value != UNDEFINED_REAL_DATA_OBJECT)
    {
        return;
    }
    CASSERT_OR(specific_inspector_object_type != InspectorConfiguration::INSPECTOR_OBJECTS::MAX_INSPECTOR_OBJECT)
    {
        return;
    }
    ForEachSpeaker(_Item_Uid_List, [&](Speaker& speaker) { SetReal(speaker, specific_inspector_object_type, value); });
}

void CInspectorController::ManageSpecificSetOperation(INSPECTOR_OBJECTS specific_inspector_object_type)
{
    CASSERT_OR(specific_inspector_object_type != InspectorConfiguration::INSPECTOR_OBJECTS::MAX_INSPECTOR_OBJECT)
    {
        return;
    }
    CASSERT_OR(!_Item_Uid_List.isEmpty())
    {
        return;
    }
    ForEachSpeaker(_Item_Uid_List, [&](Speaker& speaker) { RunAction(speaker, specific_inspector_object_type); });
}
