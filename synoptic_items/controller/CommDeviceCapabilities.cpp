// Capability queries and typed value accessors of a communicating device item.
#include "synoptic_items/controller/CommDeviceSynopticItemController.h"

#include "QsLogging/QsLog.h"
#include "common/utils/DbgAssert.h"
#include "communication_data/DeviceInfoKivonDanteDevice.h"
#include "device_data_object/controller/EqDataObjectController.h"
#include "device_data_object/controller/FirmwareDetailObjController.h"
#include "device_data_object/controller/StatusDataObjectController.h"
#include "device_data_object/controller/SystemLockDataObjController.h"
#include "synoptic_items/controller/ItemServices.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace
{
using BlockType = ObjectBlockType::OBJ_BLOCK_TYPE_ID;

constexpr BlockType B(int block_type)
{
    return static_cast<BlockType>(block_type);
}

// The amplifier temperature blocks, in the order a group lists them.
const QList<BlockType>& AmpTemperatureBlockTypes()
{
    static const QList<BlockType> types = {B(11),  B(18),  B(25),  B(156), B(49),  B(54),  B(59),
                                           B(184), B(190), B(196), B(159), B(171), B(207), B(208)};
    return types;
}
}

// ---- block types

bool CCommDeviceSynopticItemController::IsObjectBlockIdSupported(ObjectBlockType::OBJ_BLOCK_TYPE_ID block_type)
{
    int block_id = INVALID_BLOCK_ID;
    return IsObjectBlockIdSupported(block_type, block_id);
}

bool CCommDeviceSynopticItemController::IsObjectBlockIdSupported(ObjectBlockType::OBJ_BLOCK_TYPE_ID block_type,
                                                                 int& block_id)
{
    block_id = GetBlockID(block_type);
    return block_id != INVALID_BLOCK_ID;
}

bool CCommDeviceSynopticItemController::IsAnyObjectBlockIdSupported(
    const QList<ObjectBlockType::OBJ_BLOCK_TYPE_ID>& block_types)
{
    for (BlockType block_type : block_types)
    {
        if (IsObjectBlockIdSupported(block_type))
            return true;
    }
    return false;
}

int CCommDeviceSynopticItemController::GetBlockID(ObjectBlockType::OBJ_BLOCK_TYPE_ID block_type) const
{
    return _General_DataObject_List_Controller.GetBlockID(block_type);
}

QVector<int> CCommDeviceSynopticItemController::GetBlockIDs(ObjectBlockType::OBJ_BLOCK_TYPE_ID block_type) const
{
    return _General_DataObject_List_Controller.GetBlockIDs(block_type);
}

int CCommDeviceSynopticItemController::GetBlockIDCommandSupport(ObjectBlockType::OBJ_BLOCK_TYPE_ID block_type) const
{
    return _General_DataObject_List_Controller.GetBlockIDCommandSupport(block_type);
}

QSharedPointer<CDataObjectController> CCommDeviceSynopticItemController::GetDataObject(OBJECT_TYPE_ID type_id,
                                                                                       int block_id) const
{
    return _General_DataObject_List_Controller.GetDataObject<CDataObjectController>(type_id, block_id);
}

void CCommDeviceSynopticItemController::ResetObjectToDefault()
{
    _General_DataObject_List_Controller.ResetObjectToDefault();
}

int CCommDeviceSynopticItemController::GetAliasConfiguration(OBJECT_TYPE_ID type_id, int block_id, QStringList& aliases,
                                                             int& status) const
{
    if (type_id == MAX_OBJ_TYPE_ID)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "type_id != OBJECT_TYPE_ID::MAX_OBJ_TYPE_ID");
        return 0;
    }
    if (block_id == INVALID_BLOCK_ID)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "block_id != INVALID_BLOCK_ID");
        return 0;
    }
    return _General_DataObject_List_Controller.GetAliasConfiguration(type_id, block_id, aliases, status);
}

QSharedPointer<CDataObjectController>
CCommDeviceSynopticItemController::GetFinalDataObject(OBJECT_TYPE_ID type_id, ObjectBlockType::OBJ_BLOCK_TYPE_ID,
                                                      int block_id, int sub_item_block_id)
{
    if (sub_item_block_id != INVALID_BLOCK_ID)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "sub_item_block_id == INVALID_BLOCK_ID");
        return QSharedPointer<CDataObjectController>();
    }
    return GetDataObject(type_id, block_id);
}

// ---- capabilities

bool CCommDeviceSynopticItemController::IsTestManagementSupported()
{
    return IsAnyObjectBlockIdSupported({B(85), B(86), B(87), B(88)});
}

bool CCommDeviceSynopticItemController::IsIdentifyManagementSupported()
{
    return IsObjectBlockIdSupported(ObjectBlockType::IDENTIFY_BLOCK_TYPE_ID);
}

bool CCommDeviceSynopticItemController::IsFlashLedManagementSupported()
{
    return IsObjectBlockIdSupported(ObjectBlockType::FLASH_LED_BLOCK_TYPE_ID);
}

bool CCommDeviceSynopticItemController::IsTemperatureManagementSupported()
{
    return IsAnyObjectBlockIdSupported(
        {B(11), B(14), B(18), B(21), B(25), B(28), B(38), B(49), B(54), B(59), B(114), B(159), B(171), B(207), B(208)});
}

bool CCommDeviceSynopticItemController::IsInputMeterManagementSupported()
{
    const COMM_DEVICE_SYNOPTIC_ITEM_TYPE type = GetCommDeviceType();
    return type != KIVON_CONTROL && type != DANTE_CONTROL;
}

bool CCommDeviceSynopticItemController::IsOutputMeterManagementSupported()
{
    const COMM_DEVICE_SYNOPTIC_ITEM_TYPE type = GetCommDeviceType();
    return type != KIVON_CONTROL && type != DANTE_CONTROL && type != Y4LOR_CONTROL;
}

bool CCommDeviceSynopticItemController::IsButtonsManagementSupported()
{
    const COMM_DEVICE_SYNOPTIC_ITEM_TYPE type = GetCommDeviceType();
    const ITEM_VISUALIZATION_STATUS view = GetVisualizationStatusByEnvironmentMode();
    if (view == ITEM_VISUALIZATION_STATUS_UNDEF)
        CASSERT_REPORT(__FILE__, __LINE__, "item_vis_status != ITEM_VISUALIZATION_STATUS::UNDEF");
    if (view == ITEM_VISUALIZATION_STATUS_COMPACT)
        return type != KIVON_CONTROL && type != DANTE_CONTROL && type != Y4LOR_CONTROL;
    if (view == ITEM_VISUALIZATION_STATUS_INTERMEDIATE)
        return type == PROCESSOR_COMM_DEVICE || type == AMPLIFIER_COMM_DEVICE;
    return false;
}

bool CCommDeviceSynopticItemController::IsChecksManagementSupported()
{
    const bool any = IsTestManagementSupported() || IsIdentifyManagementSupported() || IsFlashLedManagementSupported();
    if (!any)
        return false;
    const ITEM_VISUALIZATION_STATUS view = GetVisualizationStatusByEnvironmentMode();
    if (view == ITEM_VISUALIZATION_STATUS_UNDEF)
        CASSERT_REPORT(__FILE__, __LINE__, "item_vis_status != ITEM_VISUALIZATION_STATUS::UNDEF");
    return !(GetCommDeviceType() == KIVON_CONTROL && view == ITEM_VISUALIZATION_STATUS_INTERMEDIATE);
}

bool CCommDeviceSynopticItemController::IsPresetManagementSupported()
{
    switch (GetCommDeviceType())
    {
    case SPEAKER_COMM_DEVICE:
    case SUBWOOFER_COMM_DEVICE: return IsAnyObjectBlockIdSupported({B(69), B(67), B(70), B(71)});
    case AMPLIFIER_COMM_DEVICE: return true;
    default: return false;
    }
}

bool CCommDeviceSynopticItemController::IsGroupSummaryManagementSupported()
{
    switch (GetCommDeviceType())
    {
    case SPEAKER_COMM_DEVICE:
    case SUBWOOFER_COMM_DEVICE: return IsObjectBlockIdSupported(ObjectBlockType::EQUALIZER_BLOCK_TYPE_ID);
    case AMPLIFIER_COMM_DEVICE: return true;
    default: return false;
    }
}

void CCommDeviceSynopticItemController::EvaluateManagedDetailVisualizationStatusList(
    QList<SYNOPTIC_ITEM_DETAIL_VISUALIZATION_STATUS>& list)
{
    list.append(DETAIL_VISUALIZATION_MODEL_ROUTING);
    list.append(DETAIL_VISUALIZATION_NAME);
    list.append(DETAIL_VISUALIZATION_THIRD);
    if (IsTemperatureManagementSupported())
        list.append(DETAIL_VISUALIZATION_TEMPERATURE);
    if (IsInputMeterManagementSupported())
        list.append(DETAIL_VISUALIZATION_INPUT_METER);
    if (IsOutputMeterManagementSupported())
        list.append(DETAIL_VISUALIZATION_OUTPUT_METER);
    if (IsButtonsManagementSupported())
        list.append(DETAIL_VISUALIZATION_BUTTONS);
    if (IsChecksManagementSupported())
        list.append(DETAIL_VISUALIZATION_CHECKS);
    if (IsPresetManagementSupported())
        list.append(DETAIL_VISUALIZATION_PRESET);
    if (IsGroupSummaryManagementSupported())
        list.append(DETAIL_VISUALIZATION_GROUP_SUMMARY);
}

// ---- groups and extremes

bool CCommDeviceSynopticItemController::GetBlockIDGroup(BLOCK_IDS_GROUP_TYPE group, QList<int>& block_ids)
{
    block_ids.clear();
    if (group != AMP_TEMP_BLOCK_ID_GROUP)
    {
        CASSERT_FALSE(); // the families answer the other groups
        return false;
    }
    for (BlockType block_type : AmpTemperatureBlockTypes())
    {
        int block_id = INVALID_BLOCK_ID;
        if (IsObjectBlockIdSupported(block_type, block_id))
            block_ids.append(block_id);
    }
    return !block_ids.isEmpty();
}

double CCommDeviceSynopticItemController::ExtremeValue(OBJECT_TYPE_ID type_id, const QList<int>& block_ids,
                                                       bool maximum, int* block_of_extreme)
{
    *block_of_extreme = INVALID_BLOCK_ID;
    if (block_ids.isEmpty())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "count > 0");
        return 0.0;
    }
    double extreme = maximum ? -DBL_MAX : DBL_MAX;
    for (int block_id : block_ids)
    {
        if (block_id == INVALID_BLOCK_ID)
        {
            CASSERT_REPORT(__FILE__, __LINE__, "tmp_block_id != INVALID_BLOCK_ID");
            continue;
        }
        const double value = _General_DataObject_List_Controller.GetValue(type_id, block_id);
        if (maximum ? value > extreme : value < extreme)
        {
            extreme = value;
            *block_of_extreme = block_id;
        }
    }
    return extreme;
}

double CCommDeviceSynopticItemController::GetDataObjectsMaxValue(OBJECT_TYPE_ID type_id, const QList<int>& block_ids)
{
    int block = INVALID_BLOCK_ID;
    const double value = ExtremeValue(type_id, block_ids, true, &block);
    return block_ids.isEmpty() ? 0.0 : value;
}

double CCommDeviceSynopticItemController::GetDataObjectsMinValue(OBJECT_TYPE_ID type_id, const QList<int>& block_ids)
{
    int block = INVALID_BLOCK_ID;
    const double value = ExtremeValue(type_id, block_ids, false, &block);
    return block_ids.isEmpty() ? 0.0 : value;
}

int CCommDeviceSynopticItemController::GetDataObjectsMaxValueBlockId(OBJECT_TYPE_ID type_id,
                                                                     const QList<int>& block_ids)
{
    int block = INVALID_BLOCK_ID;
    ExtremeValue(type_id, block_ids, true, &block);
    return block;
}

int CCommDeviceSynopticItemController::GetDataObjectsMinValueBlockId(OBJECT_TYPE_ID type_id,
                                                                     const QList<int>& block_ids)
{
    int block = INVALID_BLOCK_ID;
    ExtremeValue(type_id, block_ids, false, &block);
    return block;
}

double CCommDeviceSynopticItemController::ExtremeThreshold(OBJECT_TYPE_ID type_id, const QList<int>& block_ids,
                                                           bool maximum)
{
    if (block_ids.isEmpty())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "!block_id_list.isEmpty()");
        return 0.0;
    }
    double extreme = maximum ? -DBL_MAX : DBL_MAX;
    for (int block_id : block_ids)
    {
        if (block_id == INVALID_BLOCK_ID)
        {
            CASSERT_REPORT(__FILE__, __LINE__, "tmp_block_id != INVALID_BLOCK_ID");
            continue;
        }
        extreme = maximum ? std::max(extreme, _General_DataObject_List_Controller.GetMaxTh(type_id, block_id))
                          : std::min(extreme, _General_DataObject_List_Controller.GetMinTh(type_id, block_id));
    }
    return extreme;
}

double CCommDeviceSynopticItemController::GetDataObjectsGetMaxTh(OBJECT_TYPE_ID type_id, const QList<int>& block_ids)
{
    return ExtremeThreshold(type_id, block_ids, true);
}

double CCommDeviceSynopticItemController::GetDataObjectsGetMinTh(OBJECT_TYPE_ID type_id, const QList<int>& block_ids)
{
    return ExtremeThreshold(type_id, block_ids, false);
}

double CCommDeviceSynopticItemController::GetAmpTempMaxValue(const QList<int>& block_ids)
{
    return GetDataObjectsMaxValue(TEMPERATURE_OBJ_TYPE_ID, block_ids);
}

double CCommDeviceSynopticItemController::GetAmpTempMaxTh(const QList<int>& block_ids)
{
    return GetDataObjectsGetMaxTh(TEMPERATURE_OBJ_TYPE_ID, block_ids);
}

double CCommDeviceSynopticItemController::GetAmpTempMinTh(const QList<int>& block_ids)
{
    return GetDataObjectsGetMinTh(TEMPERATURE_OBJ_TYPE_ID, block_ids);
}

#define VK_AMP_TEMP_OVER_GROUP(Name)                                                                                   \
    double CCommDeviceSynopticItemController::Name()                                                                   \
    {                                                                                                                  \
        QList<int> block_ids;                                                                                          \
        if (!GetBlockIDGroup(AMP_TEMP_BLOCK_ID_GROUP, block_ids))                                                      \
        {                                                                                                              \
            CASSERT_REPORT(__FILE__, __LINE__, "GetBlockIDGroup(AMP_TEMP_BLOCK_ID_GROUP, block_id_list)");             \
            return 0.0;                                                                                                \
        }                                                                                                              \
        return Name(block_ids);                                                                                        \
    }
VK_AMP_TEMP_OVER_GROUP(GetAmpTempMaxValue)
VK_AMP_TEMP_OVER_GROUP(GetAmpTempMaxTh)
VK_AMP_TEMP_OVER_GROUP(GetAmpTempMinTh)
#undef VK_AMP_TEMP_OVER_GROUP

double CCommDeviceSynopticItemController::GetPercentAmpTempMaxValue()
{
    const double threshold = GetAmpTempMaxTh();
    if (threshold == 0.0)
        return 0.0; // a model without a threshold gives no percentage
    return GetAmpTempMaxValue() * 100.0 / threshold;
}

// ---- typed accessors

QString CCommDeviceSynopticItemController::GetSystemFirmwareName()
{
    return GetFirmwareNameValue(GetBlockID(ObjectBlockType::SYSTEM_FIRMWARE_BLOCK_TYPE_ID));
}

QString CCommDeviceSynopticItemController::GetSystemFirmware()
{
    return GetFirmwareVersionValue(GetBlockID(ObjectBlockType::SYSTEM_FIRMWARE_BLOCK_TYPE_ID));
}

QString CCommDeviceSynopticItemController::GetFirmwareNameValue(int block_id) const
{
    if (block_id == INVALID_BLOCK_ID)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "block_id != INVALID_BLOCK_ID");
        return QString();
    }
    const auto object = GetDataObject<CFirmwareDetailObjController>(FIRMWARE_DETAILS_OBJ_TYPE_ID, block_id);
    if (object.isNull())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "obj != NULL");
        return QString();
    }
    return object->GetFirmwareName();
}

QString CCommDeviceSynopticItemController::GetFirmwareVersionValue(int block_id) const
{
    if (block_id == INVALID_BLOCK_ID)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "block_id != INVALID_BLOCK_ID");
        return QString();
    }
    const auto object = GetDataObject<CFirmwareDetailObjController>(FIRMWARE_DETAILS_OBJ_TYPE_ID, block_id);
    if (object.isNull())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "obj != NULL");
        return QString();
    }
    return object->GetFirmwareVersion();
}

QString CCommDeviceSynopticItemController::GetUidText(OBJECT_TYPE_ID type_id, int block_id) const
{
    if (block_id == INVALID_BLOCK_ID)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "obj_block_id != INVALID_BLOCK_ID");
        return QString();
    }
    return _General_DataObject_List_Controller.GetString(type_id, block_id);
}

bool CCommDeviceSynopticItemController::SetUidText(OBJECT_TYPE_ID type_id, const QString& value, int block_id)
{
    if (block_id == INVALID_BLOCK_ID)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "block_id != INVALID_BLOCK_ID");
        return false;
    }
    const bool changed = _General_DataObject_List_Controller.SetString(type_id, block_id, value);
    emit UpdateData(type_id, block_id);
    return changed;
}

QString CCommDeviceSynopticItemController::GetNfcUidValue(int block_id) const
{
    return GetUidText(NFC_UID_OBJ_TYPE_ID, block_id);
}

bool CCommDeviceSynopticItemController::SetNfcUidValue(const QString& value, int block_id)
{
    return SetUidText(NFC_UID_OBJ_TYPE_ID, value, block_id);
}

QString CCommDeviceSynopticItemController::GetIRUidValue(int block_id) const
{
    return GetUidText(IR_UID_OBJ_TYPE_ID, block_id);
}

bool CCommDeviceSynopticItemController::SetIRUidValue(const QString& value, int block_id)
{
    return SetUidText(IR_UID_OBJ_TYPE_ID, value, block_id);
}

int CCommDeviceSynopticItemController::GetState(int block_id) const
{
    return _General_DataObject_List_Controller.GetStatus(STATE_OBJ_TYPE_ID, block_id);
}

bool CCommDeviceSynopticItemController::SetState(unsigned long value, int block_id)
{
    if (block_id == INVALID_BLOCK_ID)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "block_id != INVALID_BLOCK_ID");
        return false;
    }
    const int state = static_cast<int>(value);
    if (state == GetState(block_id))
        return false;
    const bool accepted = _General_DataObject_List_Controller.SetStatus(STATE_OBJ_TYPE_ID, block_id, state);
    if (accepted)
    {
        CDiagRecordModel::DIAG_TYPE kind = CDiagRecordModel::DIAG_TYPE_NONE;
        switch (state)
        {
        case 0: kind = CDiagRecordModel::DIAG_TYPE_INFO; break;
        case 1: kind = CDiagRecordModel::DIAG_TYPE_ERROR; break;
        case 2: kind = CDiagRecordModel::DIAG_TYPE_WARNING; break;
        default: break;
        }
        emit DiagnosticStatusChanged(kind, STATE_OBJ_TYPE_ID, block_id);
    }
    return accepted;
}

bool CCommDeviceSynopticItemController::GetFlashLedValue(int block_id) const
{
    return _General_DataObject_List_Controller.GetStatus(FLASH_LED_OBJ_TYPE_ID, block_id) != 0;
}

bool CCommDeviceSynopticItemController::GetIdentifyValue(int block_id) const
{
    return _General_DataObject_List_Controller.GetStatus(IDENTIFY_OBJ_TYPE_ID, block_id) != 0;
}

bool CCommDeviceSynopticItemController::SetLogicId(int logic_id)
{
    const int block_id = GetBlockID(ObjectBlockType::LOGIC_ID_BLOCK_TYPE_ID);
    if (block_id == INVALID_BLOCK_ID)
        return false;
    return _General_DataObject_List_Controller.SetStatus(LOGIC_ID_OBJ_TYPE_ID, block_id, logic_id);
}

int CCommDeviceSynopticItemController::GetLogicId() const
{
    const int block_id = GetBlockID(ObjectBlockType::LOGIC_ID_BLOCK_TYPE_ID);
    if (block_id == INVALID_BLOCK_ID)
        return 0;
    return _General_DataObject_List_Controller.GetStatus(LOGIC_ID_OBJ_TYPE_ID, block_id);
}

bool CCommDeviceSynopticItemController::SetSystemLock(int lock_status, int configuration)
{
    const int block_id = GetBlockID(ObjectBlockType::SYSTEM_LOCK_BLOCK_TYPE_ID);
    if (block_id == INVALID_BLOCK_ID)
        return false;
    const auto data_obj = GetDataObject<CSystemLockDataObjController>(SYSTEM_LOCK_OBJ_TYPE_ID, block_id);
    if (data_obj.isNull())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "data_obj != NULL");
        return false;
    }
    bool changed = data_obj->SetLockStatus(lock_status);
    changed = data_obj->SetConfigurationVersion(
                  CSystemLockDataObjController::GetConfigurationVersionByConfiguration(configuration)) ||
              changed;
    changed = data_obj->SetLockConfiguration(
                  CSystemLockDataObjController::GetConfigurationLockByConfiguration(configuration)) ||
              changed;
    if (changed)
        emit UpdateData(SYSTEM_LOCK_OBJ_TYPE_ID, block_id);
    return changed;
}

bool CCommDeviceSynopticItemController::SetStandby(int value)
{
    const int block_id = GetBlockID(ObjectBlockType::STANDBY_BLOCK_TYPE_ID);
    if (block_id == INVALID_BLOCK_ID)
        return false;
    return _General_DataObject_List_Controller.SetStatus(SWITCH_OBJ_TYPE_ID, block_id, value);
}

void CCommDeviceSynopticItemController::SetSpeakerTestStatus(SYNOPTIC_ITEM_TEST_STATUS status)
{
    if (status == SYNOPTIC_ITEM_TEST_STATUS::UNDEF)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "test_status != SYNOPTIC_ITEM_TEST_STATUS::UNDEF");
        return;
    }
    if (status == _Speaker_Test_Status)
        return;
    _Speaker_Test_Status = status;
    emit SpeakerTestStatusChanged(status);
}

bool CCommDeviceSynopticItemController::SetNetworkQuality(double value, int block_id)
{
    const bool changed = _General_DataObject_List_Controller.SetValue(NETWORK_QUALITY_OBJ_TYPE_ID, block_id, value);
    emit UpdateData(NETWORK_QUALITY_OBJ_TYPE_ID, block_id);
    return changed;
}

bool CCommDeviceSynopticItemController::SetNetworkErrors(double value, int block_id)
{
    const bool changed = _General_DataObject_List_Controller.SetValue(NETWORK_ERRORS_OBJ_TYPE_ID, block_id, value);
    emit UpdateData(NETWORK_ERRORS_OBJ_TYPE_ID, block_id);
    return changed;
}

double CCommDeviceSynopticItemController::GetNetworkQuality(int block_id) const
{
    const double maximum = _General_DataObject_List_Controller.GetMaxTh(NETWORK_QUALITY_OBJ_TYPE_ID, block_id);
    if (maximum == 0.0)
        return 0.0;
    const double value = _General_DataObject_List_Controller.GetValue(NETWORK_QUALITY_OBJ_TYPE_ID, block_id);
    return std::min(100.0, value / maximum * 100.0);
}

double CCommDeviceSynopticItemController::GetDanteNetworkQuality() const
{
    const boost::shared_ptr<DeviceInfoBase> endpoint = GetDeviceInfoInterface();
    if (!endpoint)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "_Device_Info_Interface != NULL");
        return 0.0;
    }
    const auto dante = boost::dynamic_pointer_cast<DeviceInfoKivonDanteDevice>(endpoint);
    if (endpoint->GetType() != DeviceInfoBase::KIVON_DANTE_DEVICE || !dante)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "_Device_Info_Interface->GetType() == DeviceInfoBase::KIVON_DANTE_DEVICE");
        return 0.0;
    }
    CDanteBroadcasterTimeInterface* dante_control = ItemServices::GetDanteBroadcasterTime();
    const int broadcaster_time = dante_control != nullptr ? dante_control->GetBroadcasterTime() : 0;
    if (broadcaster_time <= 0)
        return 0.0; // no Dante control, or no broadcast period: no quality to give
    const float period_rate = 1000.0f / static_cast<float>(broadcaster_time);
    const float quality = dante->GetSampligFrequency() * (100.0f / period_rate);
    return std::min(100.0, static_cast<double>(quality));
}

QSharedPointer<CEqDataObjController> CCommDeviceSynopticItemController::UserEqualizer() const
{
    const auto equalizer = GetDataObject<CEqDataObjController>(EQUALIZER_OBJ_TYPE_ID,
                                                               GetBlockID(ObjectBlockType::EQUALIZER_BLOCK_TYPE_ID));
    if (equalizer.isNull())
        CASSERT_REPORT(__FILE__, __LINE__, "equalizer != NULL");
    return equalizer;
}

double CCommDeviceSynopticItemController::GetMaxUserEqDelayMs()
{
    const QSharedPointer<CEqDataObjController> equalizer = UserEqualizer();
    return equalizer.isNull() ? 0.0 : equalizer->GetMaxUserEqDelayMs();
}

double CCommDeviceSynopticItemController::GetMinUserEqGainDb()
{
    const QSharedPointer<CEqDataObjController> equalizer = UserEqualizer();
    return equalizer.isNull() ? 0.0 : equalizer->GetMinUserEqGainDb();
}

double CCommDeviceSynopticItemController::GetMaxUserEqGainDb()
{
    const QSharedPointer<CEqDataObjController> equalizer = UserEqualizer();
    return equalizer.isNull() ? 0.0 : equalizer->GetMaxUserEqGainDb();
}

int CCommDeviceSynopticItemController::GetMaxBQuadResources()
{
    const QSharedPointer<CEqDataObjController> equalizer = UserEqualizer();
    return equalizer.isNull() ? 0 : static_cast<int>(equalizer->GetMaxBQuadResources());
}

double CCommDeviceSynopticItemController::GetInputMeterValue() const
{
    const int block_id = GetBlockID(ObjectBlockType::INPUT_METER_BLOCK_TYPE_ID);
    if (block_id == INVALID_BLOCK_ID)
        return -90.0;
    return _General_DataObject_List_Controller.GetValue(METER_SIGNAL_OBJ_TYPE_ID, block_id);
}

bool CCommDeviceSynopticItemController::GetPresetDisplayAliasList(int block_id, QStringList& alias_list) const
{
    if (!alias_list.isEmpty())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "alias_list.isEmpty()");
        return false;
    }
    const auto database = GetDataObject<CStatusDataObjectController>(SWITCH_OBJ_TYPE_ID, block_id);
    if (database.isNull())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "database != NULL");
        return false;
    }
    alias_list.append(database->GetAliasList());
    return !alias_list.isEmpty();
}

bool CCommDeviceSynopticItemController::IsTelemetryLogFlagTableFilled()
{
    return false;
}

void CCommDeviceSynopticItemController::GetWarningErrorTable(
    QList<QMap<unsigned long, CWarningErrorLogConfigurationRecord>>&)
{
    CASSERT_FALSE(); // every model with warning and error tables overrides it
}

void CCommDeviceSynopticItemController::GetTelemetryLogFlagTable(QList<QMap<unsigned int, CTelemetryFlagRecord>>&)
{
    CASSERT_FALSE(); // every model with telemetry flags overrides it
}
