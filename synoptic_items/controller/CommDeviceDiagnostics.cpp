// Diagnostics, alarms, cloud reporting and verbose status of a communicating device item.
#include "synoptic_items/controller/CommDeviceSynopticItemController.h"

#include "QsLogging/QsLog.h"
#include "common/utils/DbgAssert.h"
#include "common/utils/MessageService.h"
#include "iot/TelemetryFeatures.h"
#include "synoptic_items/controller/ItemServices.h"

#include <QMutexLocker>

#include <cmath>

namespace
{
// Texts from devices go into log lines without control characters.
QString Printable(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text)
    {
        if (c.category() != QChar::Other_Control)
            out.append(c);
    }
    return out;
}

// The cloud index of a diagnostics record: the device's own bits under their number, every other
// source 200 further.
int DiagnosticCloudIndex(const CDiagRecordModel& record)
{
    return record.GetContext() == CDiagRecordModel::DIAG_CONTEXT::DIAG_CNTX_HARDWARE ? record.GetGenericUid()
                                                                                     : record.GetGenericUid() + 200;
}

constexpr int DISCONNECTED_GENERIC_UID = 6;
const char* const DISCONNECTED_LABEL = "disconnected";
const char* const NO_IR_UID = "000000000000000000000000";
}

// ---- diagnostics

void CCommDeviceSynopticItemController::ManageDiagnosticChanged(DIAG_UID diag_uid, CDiagRecordModel::DIAG_TYPE type)
{
    const CDiagRecordModel record = _Diagnostics_Controller.GetDiagActivity(diag_uid);
    UpdateSynopticItemStatus();
    const QString mcu_uid = GetMcuUidValue();
    const QString text = !mcu_uid.isEmpty()
                             ? QStringLiteral("%1 %2 MCU [%3]").arg(record.GetDescription(), GetCustomName(), mcu_uid)
                             : QStringLiteral("%1 %2").arg(record.GetDescription(), GetCustomName());
    if (QsLogging::Logger::instance().loggingLevel() <= QsLogging::LevelInfo)
    {
        const qint64 stamp = record.GetTimeStamp().isValid() ? record.GetTimeStamp().toMSecsSinceEpoch()
                                                             : QDateTime::currentMSecsSinceEpoch();
        QsLogging::Logger::Helper(QsLogging::LevelInfo, stamp).stream() << QLOG_MODULE_NAME() << Printable(text);
    }
    emit DiagnosticItemChanged(record.GetSynopticItemUid(), diag_uid, type, record.GetCriticalLevel());
}

void CCommDeviceSynopticItemController::ManageDiagnosticsAwakeStatusChanged()
{
    UpdateSynopticItemStatus();
    emit DiagnosticsItemAwakeStatusChanged();
}

// ---- cloud

void CCommDeviceSynopticItemController::SetIotSessionId(int session_id)
{
    CCommDeviceSynopticItemModel* model = CommModel();
    if (model == nullptr || model->GetIotSessionId() == session_id)
        return;
    model->SetIotSessionId(session_id);
    ManageSetVerboseStatus();
}

int CCommDeviceSynopticItemController::GetIotSessionId() const
{
    const CCommDeviceSynopticItemModel* model = CommModel();
    return model != nullptr ? model->GetIotSessionId() : IotConstValues::IOT_INVALID_SESSION_ID;
}

bool CCommDeviceSynopticItemController::IsEnabledCloudSendData() const
{
    switch (_Enable_To_Cloud_Send_Data.load())
    {
    case IOT_SEND_DATA_NOT_CHECKED:
    case IOT_SEND_DATA_ENABLED: return true;
    case IOT_SEND_DATA_DISABLED: return false;
    default: CASSERT_FALSE(); return false;
    }
}

bool CCommDeviceSynopticItemController::IsCloudSendingAllowed()
{
    CIotManagerInterface* iot = ItemServices::GetIotManager();
    return iot != nullptr && iot->GetEnabledStatus() && IsEnabledCloudSendData();
}

void CCommDeviceSynopticItemController::ManageDiagnosticChangedForCloud(DIAG_UID diag_uid,
                                                                        CDiagRecordModel::DIAG_TYPE type)
{
    if (!IsCloudSendingAllowed())
        return;
    const CDiagRecordModel record = _Diagnostics_Controller.GetDiagActivity(diag_uid);
    if (record.GetGenericUid() < 0)
        return;
    CIotManagerInterface* iot = ItemServices::GetIotManager();
    const int index = DiagnosticCloudIndex(record);
    const bool alarm = record.GetDiagnosticsAlarmStatus();
    switch (type)
    {
    case CDiagRecordModel::DIAG_TYPE_INFO:
        iot->WarningEventBufferIn(this, IOT_WARNING_PARAMETER_TYPE, index, alarm);
        break;
    case CDiagRecordModel::DIAG_TYPE_WARNING:
        iot->WarningEventBufferIn(this, IOT_WARNING_PARAMETER_TYPE, index, alarm);
        ManageAlarmActions(diag_uid, type);
        break;
    case CDiagRecordModel::DIAG_TYPE_ERROR:
        iot->ErrorEventBufferIn(this, IOT_ERROR_PARAMETER_TYPE, index, alarm);
        ManageAlarmActions(diag_uid, type);
        break;
    default: break;
    }
}

void CCommDeviceSynopticItemController::ManageAlarmActions(unsigned long diag_uid, CDiagRecordModel::DIAG_TYPE type)
{
    const CDiagRecordModel record = _Diagnostics_Controller.GetDiagActivity(diag_uid);
    CSynopticItemsRegistryInterface* registry = ItemServices::GetItemsRegistry();
    const auto device_controller =
        registry != nullptr
            ? registry
                  ->GetSynopticItemControllerByType(record.GetSynopticItemUid(), SYNOPTIC_ITEM_TYPE::COMM_DEVICE_ITEM)
                  .objectCast<CCommDeviceSynopticItemController>()
            : QSharedPointer<CCommDeviceSynopticItemController>();
    if (device_controller.isNull())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "device_controller != nullptr");
        return;
    }
    const QString mcu_uid = device_controller->GetMcuUidValue();
    switch (type)
    {
    case CDiagRecordModel::DIAG_TYPE_ERROR: break;
    case CDiagRecordModel::DIAG_TYPE_WARNING:
        if (record.GetGenericUid() == DISCONNECTED_GENERIC_UID &&
            record.GetContext() == CDiagRecordModel::DIAG_CONTEXT::DIAG_CNTX_DEVICE_CONNECTION_STATUS &&
            !mcu_uid.isEmpty())
        {
            if (CIotManagerInterface* iot = ItemServices::GetIotManager())
                iot->SetDeviceStatus(QList<std::string>{mcu_uid.toUtf8().toStdString()}, false);
        }
        break;
    default: CASSERT_FALSE(); break;
    }
}

void CCommDeviceSynopticItemController::ManageUpdateItemDataForCloud(OBJECT_TYPE_ID object_id, OBJECT_BLOCK_ID block_id)
{
    if (!IsCloudSendingAllowed() || object_id == FIRMWARE_DETAILS_OBJ_TYPE_ID)
        return;
    CIotManagerInterface* iot = ItemServices::GetIotManager();
    if (object_id == NAME_OBJ_TYPE_ID && block_id == GetBlockID(ObjectBlockType::NAME_BLOCK_TYPE_ID))
    {
        const int session_id = GetIotSessionId();
        const QString mcu_uid = GetMcuUidValue();
        const QString name = GetCustomName();
        if (session_id != IotConstValues::IOT_INVALID_SESSION_ID && !mcu_uid.isEmpty() && !name.isEmpty())
            iot->SaveRenameDeviceOnPersistentData(session_id, mcu_uid, name);
        iot->SingleEventBufferIn(this, object_id, block_id, -1, IOT_EVENT_PARAMETER_VALUE, true);
        return;
    }
    if (object_id == MUTE_OBJ_TYPE_ID && block_id == GetBlockID(ObjectBlockType::MAIN_MUTE_BLOCK_TYPE_ID))
        return; // reported through UpdateRealMuteValue
    iot->SingleEventBufferIn(this, object_id, block_id, -1, IOT_EVENT_PARAMETER_VALUE, true);
}

void CCommDeviceSynopticItemController::ManageUpdateMuteItemDataForCloud(OBJECT_TYPE_ID object_id, OBJECT_BLOCK_ID,
                                                                         bool mute_value)
{
    if (object_id != MUTE_OBJ_TYPE_ID)
        CASSERT_REPORT(__FILE__, __LINE__, "object_id == OBJECT_TYPE_ID::MUTE_OBJ_TYPE_ID");
    if (!IsCloudSendingAllowed())
        return;
    ItemServices::GetIotManager()->SingleEventBufferIn(this, FIRMWARE_DETAILS_OBJ_TYPE_ID, 8, -1, IOT_EVENT_STATE_VALUE,
                                                       mute_value);
}

QMap<int, PRESENTATION_PARAMETER> CCommDeviceSynopticItemController::GetIotDeviceParameterMap()
{
    QMutexLocker lock(&_Iot_Device_Parameter_Map_Mutex);
    if (_Iot_Device_Parameter_Map.isEmpty())
    {
        QMap<int, PRESENTATION_PARAMETER> filled;
        FillIotDeviceParameterMap(filled);
        _Iot_Device_Parameter_Map = filled;
    }
    return _Iot_Device_Parameter_Map;
}

void CCommDeviceSynopticItemController::FillIotDeviceParameterMap(QMap<int, PRESENTATION_PARAMETER>& map)
{
    const auto add_device = [&map](int type, int block_type, int block_id, bool is_info, const QString& label)
    {
        if (!PRESENTATION_PARAMETER::SetAndAddDeviceParameterToMap(
                map, type, block_type, block_id, -1, false, is_info, label.toUtf8().toStdString(), std::string(),
                std::vector<PRESENTATION_PARAMETER_STATUS>(), nullptr))
            CASSERT_FALSE(); // a parameter uid added twice
    };

    QList<QMap<unsigned long, CWarningErrorLogConfigurationRecord>> tables;
    GetWarningErrorTable(tables);
    if (tables.size() > 0)
        for (auto it = tables.at(0).constBegin(); it != tables.at(0).constEnd(); ++it)
            add_device(IOT_WARNING_PARAMETER_TYPE, IOT_WARNING_BLOCK_TYPE, static_cast<int>(it.key()), false,
                       it.value().GetText());
    if (tables.size() > 1)
        for (auto it = tables.at(1).constBegin(); it != tables.at(1).constEnd(); ++it)
            add_device(IOT_ERROR_PARAMETER_TYPE, IOT_ERROR_BLOCK_TYPE, static_cast<int>(it.key()), false,
                       it.value().GetText());
    const int disconnected_index = DISCONNECTED_GENERIC_UID + 200;
    add_device(IOT_WARNING_PARAMETER_TYPE, IOT_WARNING_BLOCK_TYPE, disconnected_index, false,
               QString::fromLatin1(DISCONNECTED_LABEL));
    add_device(IOT_ERROR_PARAMETER_TYPE, IOT_ERROR_BLOCK_TYPE, disconnected_index, false,
               QString::fromLatin1(DISCONNECTED_LABEL));

    int firmware_block = INVALID_BLOCK_ID;
    if (IsObjectBlockIdSupported(ObjectBlockType::SYSTEM_FIRMWARE_BLOCK_TYPE_ID, firmware_block))
        add_device(FIRMWARE_DETAILS_OBJ_TYPE_ID, ObjectBlockType::SYSTEM_FIRMWARE_BLOCK_TYPE_ID, firmware_block, true,
                   QString());

    AddTelemetryFlagParameters(map);

    if (IsSysLogTelemetrySupported())
    {
        const auto add_telemetry = [&map](int index, const char* label, const QString& unit)
        {
            if (!PRESENTATION_PARAMETER::SetAndAddTelemetryParameterToMap(map, IOT_TELEMETRY_VALUE_TYPE, index, label,
                                                                          unit.toUtf8().toStdString()))
                CASSERT_FALSE();
        };
        add_telemetry(_Audio_Level_Telemetry_Index, "Audio Level", QStringLiteral("dB"));
        add_telemetry(_Compression_Level_Telemetry_Index, "Audio Compression Level", QStringLiteral("dB"));
        add_telemetry(_Temperature_Telemetry_Index, "Temperature", QString::fromUtf8("\u00B0C"));
    }
}

void CCommDeviceSynopticItemController::AddTelemetryFlagParameters(QMap<int, PRESENTATION_PARAMETER>& map)
{
    if (!IsTelemetryLogFlagTableFilled())
        return;
    QList<QMap<unsigned int, CTelemetryFlagRecord>> tables;
    GetTelemetryLogFlagTable(tables);
    for (int category = 0; category < tables.size() && category < TELEMETRY_FEATURES::CATEGORY_COUNT; ++category)
    {
        const QMap<int, TELEMETRY_FEATURES>* features = TELEMETRY_FEATURES::Telemetry_Features_Maps[category];
        if (features == nullptr)
        {
            CASSERT_REPORT(__FILE__, __LINE__, "telemetry_features_map_p != nullptr");
            continue;
        }
        const int code = IOT_TELEMETRY_STATUS_TYPE + 1000 * category;
        const QMap<unsigned int, CTelemetryFlagRecord>& flags = tables.at(category);
        for (auto it = flags.constBegin(); it != flags.constEnd(); ++it)
        {
            const auto feature = features->constFind(it.value().GetFeatureId());
            if (feature == features->constEnd() || !feature->Enabled)
                continue;
            if (feature->Description.isEmpty())
            {
                CASSERT_REPORT(__FILE__, __LINE__, "item_features.Description.isEmpty() == false");
                continue;
            }
            if (!PRESENTATION_PARAMETER::SetAndAddTelemetryParameterToMap(map, code, static_cast<int>(it.key()),
                                                                          feature->Description.toUtf8().toStdString(),
                                                                          feature->Udm.toUtf8().toStdString()))
                CASSERT_FALSE();
        }
    }
}

void CCommDeviceSynopticItemController::InitializeIotSession() {}

void CCommDeviceSynopticItemController::TerminateIotSession() {}

QString CCommDeviceSynopticItemController::ObtainVenueName()
{
    CSynopticItemsRegistryInterface* registry = ItemServices::GetItemsRegistry();
    if (registry == nullptr)
    {
        QLOG_INFO() << "No item registry to give the venue name of item" << GetUID();
        return QString();
    }
    QString venue = registry->GetVenueCloudName();
    CIotManagerInterface* iot = ItemServices::GetIotManager();
    if (venue.isEmpty() && iot != nullptr && !iot->IsDataCollectingActive())
    {
        bool monitoring = false;
        bool telemetry = false;
        const bool ask_monitoring = iot->GetUserHasMonitoring(monitoring) && monitoring;
        const bool ask_telemetry = iot->GetUserHasTelemetry(telemetry) && telemetry;
        registry->InitializeVenueCloudName(ask_monitoring, ask_telemetry);
        venue = registry->GetVenueCloudName();
    }
    if (venue.isEmpty())
        CASSERT_REPORT(__FILE__, __LINE__, "ret_value.isEmpty() == false");
    return venue;
}

// ---- verbose status

bool CCommDeviceSynopticItemController::EvaluateVerboseStatus()
{
    if (IsFullScreenActived())
        return true;
    if (GetIotSessionId() != IotConstValues::IOT_INVALID_SESSION_ID && !GetMcuUidValue().isEmpty())
        return true;
    return EvaluateVerboseStatusChangeByVisualization();
}

bool CCommDeviceSynopticItemController::EvaluateVerboseStatusChangeByVisualization()
{
    return GetVisualizationController().GetVisualizationStatus() == ITEM_VISUALIZATION_STATUS_EXTENDED;
}

bool CCommDeviceSynopticItemController::SetVerbose(unsigned long value, int block_id)
{
    if (block_id == INVALID_BLOCK_ID)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "block_id != INVALID_BLOCK_ID");
        return false;
    }
    return _General_DataObject_List_Controller.SetStatus(VERBOSE_OBJ_TYPE_ID, block_id, static_cast<int>(value));
}

void CCommDeviceSynopticItemController::ManageSetVerboseStatus() {}

// ---- identification records after a parameter push or pull

void CCommDeviceSynopticItemController::LogExtraData()
{
    const auto add = [this](OBJECT_TYPE_ID type_id, int block_id, const QString& value)
    {
        _Diagnostics_Controller.AddDiagActivity(
            GetObjectHumanName(type_id, block_id, ULONG_MAX), value, CDiagRecordModel::DIAG_TYPE_INFO,
            CDiagRecordModel::DIAG_CONTEXT::DIAG_CNTX_COMMAND, GetUID(), QDateTime::currentDateTime(),
            CDiagRecordModel::DIAG_LEVEL_CRITICAL, type_id, block_id, -1, false);
    };
    for (int block_type : {96, 97, 98})
    {
        int block_id = INVALID_BLOCK_ID;
        if (IsObjectBlockIdSupported(static_cast<ObjectBlockType::OBJ_BLOCK_TYPE_ID>(block_type), block_id))
            add(NFC_UID_OBJ_TYPE_ID, block_id, GetNfcUidValue(block_id));
    }
    for (int block_type : {176, 177, 178, 179})
    {
        int block_id = INVALID_BLOCK_ID;
        if (!IsObjectBlockIdSupported(static_cast<ObjectBlockType::OBJ_BLOCK_TYPE_ID>(block_type), block_id))
            continue;
        const QString value = GetIRUidValue(block_id);
        if (value != QLatin1String(NO_IR_UID))
            add(IR_UID_OBJ_TYPE_ID, block_id, value);
    }
}

void CCommDeviceSynopticItemController::ShowCommandResultMessage(bool success, OBJECT_TYPE_ID type_id,
                                                                 INTERACTION_TYPE interaction)
{
    if (interaction != INTERACTION_TYPE::USER)
        return;
    QString text;
    switch (type_id)
    {
    case USER_RESET_OBJ_TYPE_ID:
        text = success ? QStringLiteral("Reset task successful") : QStringLiteral("Reset task failure");
        break;
    case USER_STORE_OBJ_TYPE_ID:
        text = success ? QStringLiteral("Store task succesful") : QStringLiteral("Store task failure");
        break;
    case ACCELEROMETER_OBJ_TYPE_ID:
        text = success ? QStringLiteral("Factory angle calibration successful")
                       : QStringLiteral("Factory angle calibration failure");
        break;
    default: return;
    }
    CMessageServiceInterface* service = CMessageServiceInterface::Registered();
    if (service == nullptr)
    {
        QLOG_INFO() << "Command result:" << text;
        return;
    }
    service->ShowPredefinitedMessage(
        success ? CMessageServiceInterface::MESSAGE_INFORMATION : CMessageServiceInterface::MESSAGE_ERROR, text, false);
}
