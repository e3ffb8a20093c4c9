// OSC messages and device-log export of a communicating device item.
#include "synoptic_items/controller/CommDeviceSynopticItemController.h"

#include "QsLogging/QsLog.h"
#include "common/utils/AtomicFile.h"
#include "common/utils/DbgAssert.h"
#include "common/utils/HelperPathDir.h"
#include "synoptic_items/controller/ItemServices.h"
#include "utility/ApplicationPathDir.h"
#include "utility/LogExportUtils.h"
#include "utility/SafeFileName.h"

#include <QDateTime>
#include <QDir>
#include <QMutexLocker>

#include <cmath>
#include <cstring>

namespace
{
// The record's text, to its end marker or the end of its field.
QString RecordText(const LOG_RECORD& record)
{
    const size_t length = strnlen(record.text, sizeof(record.text));
    return QString::fromUtf8(record.text, static_cast<int>(length));
}

// A level of 0 to 9 as a percentage, rounded half away from zero.
double LevelPercent(int level)
{
    return std::round(static_cast<double>(level) / 9.0 * 100.0);
}

bool SameValue(double a, double b)
{
    return a == b; // a NaN never equals anything, so it is always sent
}
}

// ---- OSC

QList<OSC_FEASIBLE_MESSAGES> CCommDeviceSynopticItemController::GetOscPathList()
{
    QMutexLocker lock(&_Osc_Path_List_Mutex);
    if (_Osc_Path_List.isEmpty())
    {
        QList<OSC_FEASIBLE_MESSAGES> filled;
        FillOscPathList(filled);
        _Osc_Path_List.append(filled);
    }
    return _Osc_Path_List;
}

void CCommDeviceSynopticItemController::ResetOscPathList(OBJECT_TYPE_ID type_id, int block_id)
{
    if (type_id == NAME_OBJ_TYPE_ID && block_id == GetBlockID(ObjectBlockType::NAME_BLOCK_TYPE_ID))
        DoResetOscPathList();
}

void CCommDeviceSynopticItemController::DoResetOscPathList()
{
    QMutexLocker lock(&_Osc_Path_List_Mutex);
    _Osc_Path_List.clear();
}

void CCommDeviceSynopticItemController::FillOscPathList(QList<OSC_FEASIBLE_MESSAGES>& list)
{
    const QString name = GetCustomName();
    QString path;
    OscHelper::GetItemPath(path, name);
    const SYNOPTIC_ITEM_TYPE item_type = GetSynopticItemType();
    const auto add = [&](const char* method)
    {
        OSC_FEASIBLE_MESSAGES::SetAndAddOscCommandToList(
            list, OSC_FEASIBLE_MESSAGES::OSC_ITEM_CONTEXT, -1, GROUPAGE_UNDEF, GetUID(), item_type, -1, path, name,
            QString::fromLatin1(method), OSC_FEASIBLE_MESSAGES::OSC_INPUT_COMMAND_MESSAGE);
    };
    const auto has = [this](int block_type)
    { return IsObjectBlockIdSupported(static_cast<ObjectBlockType::OBJ_BLOCK_TYPE_ID>(block_type)); };

    if (has(ObjectBlockType::MAIN_MUTE_BLOCK_TYPE_ID))
        add("mute");
    if (has(62))
    {
        add("shiftHfComp");
        add("hfComp");
    }
    if (has(63))
        add("coverage");
    if (has(72) && GetCoupledStatus())
        add("digitalSteering");
    if (has(61))
        add("coupling");
    if (has(69))
        add("hpf");
    if (has(67))
        add("xover");
    if (has(ObjectBlockType::GAIN_BLOCK_TYPE_ID))
        add("gain");
    if (has(ObjectBlockType::DELAY_BLOCK_TYPE_ID) || has(ObjectBlockType::DELAY_ALTERNATE_BLOCK_TYPE_ID))
    {
        add("delayMs");
        add("delayMeters");
        add("delayFeet");
    }
    if (IsTestManagementSupported())
        add("audioTest");
    if ((item_type == SYNOPTIC_ITEM_TYPE::AUDIO_COMM_DEVICE_ITEM ||
         item_type == SYNOPTIC_ITEM_TYPE::PROCESSOR_COMM_DEVICE_ITEM) &&
        (IsIdentifyManagementSupported() || IsFlashLedManagementSupported()))
        add("identify");
}

void CCommDeviceSynopticItemController::SetOscExportRealtimeValues(bool status)
{
    CCommDeviceSynopticItemModel* model = CommModel();
    if (model == nullptr || model->GetOscExportRealtimeValues() == status)
        return;
    model->SetOscExportRealtimeValues(status);
    emit OscExportRealtimeValuesChanged(GetUID());
}

bool CCommDeviceSynopticItemController::GetOscExportRealtimeValues() const
{
    const CCommDeviceSynopticItemModel* model = CommModel();
    return model != nullptr && model->GetOscExportRealtimeValues();
}

// ---- device-log export

void CCommDeviceSynopticItemController::InitializeLogExportHelper(CTelemetryExportHelper::StartingPoint starting_point)
{
    _Telemetry_Export_Helper.SetStartingPoint(starting_point);
    _Telemetry_Export_Helper.CleanLogVector();
    _Telemetry_Export_Helper.SetRequestStopAction(false);
}

void CCommDeviceSynopticItemController::LogExportSetManualInterruption()
{
    _Telemetry_Export_Helper.SetRequestStopAction(true);
}

QString CCommDeviceSynopticItemController::GetDeviceLogExportFullPath() const
{
    const QString path_dir = CApplicationPathDir::GetInstance()->GetDeviceDirPath();
    if (path_dir.isEmpty())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "path_dir.isEmpty() == false");
        return QString();
    }
    // The custom name comes from devices and project files: it only names the file.
    const QString name = SafeFileName::FromText(GetCustomName(), QStringLiteral("device"));
    const QString file_name =
        QStringLiteral("%1_%2.txt")
            .arg(name, QDateTime::currentDateTime().toString(QStringLiteral("yyyy.MM.dd-hh.mm.ss.zzz")));
    const QString full_path = QStringLiteral("%1/%2").arg(path_dir, file_name);
    if (!SafeFileName::IsInsideFolder(full_path, path_dir))
    {
        QLOG_WARN() << "Device log export name leaves the device folder; refused";
        return QString();
    }
    return full_path;
}

bool CCommDeviceSynopticItemController::LogExportWriteOnFile(QString& message)
{
    message.clear();
    const QString full_export_path = GetDeviceLogExportFullPath();
    if (full_export_path.isEmpty())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "full_export_path.isEmpty() == false");
        message = QStringLiteral("WARNING:\nUnable to create log file");
        return false;
    }
    CAtomicFile file(full_export_path);
    if (!file.Open())
    {
        message = QStringLiteral("WARNING:\nUnable to create log file");
        return false;
    }
    const std::vector<LOG_RECORD>& records = _Telemetry_Export_Helper.GetRecordVector();
    char buffer[1024];
    bool written = true;
    for (auto it = records.rbegin(); it != records.rend() && written; ++it)
    {
        CLogExportUtils::GetInstance()->format_log(&*it, buffer, sizeof(buffer));
        const qint64 length = static_cast<qint64>(strnlen(buffer, sizeof(buffer)));
        written = file.Device().write(buffer, length) == length && file.Device().write("\n", 1) == 1;
    }
    if (!written || !file.Commit())
    {
        file.Discard();
        message = QStringLiteral("WARNING:\nUnable to create log file");
        return false;
    }
    message = QStringLiteral("export log operation ends successful");
    return true;
}

bool CCommDeviceSynopticItemController::LogExportSendOnCloud(QString& message)
{
    message.clear();
    CIotManagerInterface* iot = ItemServices::GetIotManager();
    if (iot == nullptr)
    {
        QLOG_INFO() << "No cloud manager: the telemetry of item" << GetUID() << "is not sent";
        return true;
    }
    QMap<int, TELEMETRY_LOG_EXPORT_PARAMETER> sent;
    const std::vector<LOG_RECORD>& records = _Telemetry_Export_Helper.GetRecordVector();
    for (auto it = records.rbegin(); it != records.rend(); ++it)
    {
        QList<TELEMETRY_LOG_EXPORT_PARAMETER> params;
        if (!LogExportAnalyzeLogString(*it, params))
            continue;
        for (TELEMETRY_LOG_EXPORT_PARAMETER& parameter : params)
        {
            const int uid =
                PRESENTATION_PARAMETER::GenerateParameterUid(parameter.parameter_type, parameter.telemetry_param_id);
            const auto previous = sent.constFind(uid);
            if (previous == sent.constEnd() || !SameValue(previous->value, parameter.value))
                iot->TelemetryValueBufferIn(this, parameter);
            sent.insert(uid, parameter);
        }
    }
    return true;
}

bool CCommDeviceSynopticItemController::LogExportAnalyzeLogString(const LOG_RECORD& record,
                                                                  QList<TELEMETRY_LOG_EXPORT_PARAMETER>& params)
{
    const QString text = RecordText(record);
    if (text.left(_Sys_Log_Marker_Length) != _Sys_Log_Marker)
        return false;
    QString rest = text.mid(_Sys_Log_Marker_Length);
    return LogExportAnalyzeSysLogMarker(record, rest, params);
}

bool CCommDeviceSynopticItemController::LogExportAnalyzeSysLogMarker(const LOG_RECORD& record, QString& text,
                                                                     QList<TELEMETRY_LOG_EXPORT_PARAMETER>& params)
{
    if (!IsSysLogTelemetrySupported())
        return false;
    const QStringList parts = text.split(QLatin1Char(','), Qt::KeepEmptyParts);
    if (parts.size() != 6)
        return false;
    const unsigned int time = CLogExportUtils::GetInstance()->SecondsFrom2000ToEpoch(record.time);
    QList<TELEMETRY_LOG_EXPORT_PARAMETER> local;
    bool ok = false;

    const int audio_level = parts.at(0).trimmed().toInt(&ok, 10);
    if (!ok)
        return false;
    TELEMETRY_LOG_EXPORT_PARAMETER::SetAndAddTelemetryParamToList(local, record.record_number, IOT_TELEMETRY_VALUE_TYPE,
                                                                  _Audio_Level_Telemetry_Index, record.operating_time,
                                                                  time, LevelPercent(audio_level));
    const int compression_level = parts.at(1).trimmed().toInt(&ok, 10);
    if (!ok)
        return false;
    TELEMETRY_LOG_EXPORT_PARAMETER::SetAndAddTelemetryParamToList(
        local, record.record_number, IOT_TELEMETRY_VALUE_TYPE, _Compression_Level_Telemetry_Index,
        record.operating_time, time, LevelPercent(compression_level));
    const int codes[] = {IOT_TELEMETRY_STATUS_TYPE, IOT_TELEMETRY_WARNING_TYPE, IOT_TELEMETRY_ERROR_TYPE};
    for (int i = 0; i < 3; ++i)
    {
        const unsigned int flags = parts.at(2 + i).trimmed().toUInt(&ok, 16);
        if (!ok)
            return false;
        ExportTelemetryFlag(record, codes[i], flags, local);
    }
    const int temperature = parts.at(5).trimmed().toInt(&ok, 10);
    if (!ok)
        return false;
    TELEMETRY_LOG_EXPORT_PARAMETER::SetAndAddTelemetryParamToList(local, record.record_number, IOT_TELEMETRY_VALUE_TYPE,
                                                                  _Temperature_Telemetry_Index, record.operating_time,
                                                                  time, temperature);
    params.append(local);
    return true;
}

bool CCommDeviceSynopticItemController::ExportTelemetryFlag(const LOG_RECORD& record, int code, unsigned int flags,
                                                            QList<TELEMETRY_LOG_EXPORT_PARAMETER>& params)
{
    const unsigned int time = CLogExportUtils::GetInstance()->SecondsFrom2000ToEpoch(record.time);
    for (unsigned int bit = 0; bit < 32; ++bit)
    {
        const unsigned int mask = 1u << bit;
        TELEMETRY_LOG_EXPORT_PARAMETER::SetAndAddTelemetryParamToList(params, record.record_number, code,
                                                                      static_cast<int>(mask), record.operating_time,
                                                                      time, (flags & mask) != 0 ? 1.0 : 0.0);
    }
    return true;
}

bool CCommDeviceSynopticItemController::IsSysLogTelemetrySupported()
{
    return true;
}
