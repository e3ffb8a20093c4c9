// What a loudspeaker tells about itself: the short names of its parameters, the diagnostics line
// of every command result and the few user messages, remote-control paths, cloud parameters,
// device log events and the model's tables.
#include "synoptic_items/controller/AudioCommDeviceSynopticItemController.h"

#include "QsLogging/QsLog.h"
#include "common/utils/DbgAssert.h"
#include "device_data_object/controller/StatusDataObjectController.h"
#include "main/src/controller/OscHelper.h"
#include "synoptic_items/controller/SynopticItemIdentityController.h"
#include "utility/MathConversionUtility.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QTimeZone>

#include <limits>

namespace
{
struct NAME_ROW
{
    int object_type;
    int block_type; // -1: any block
    const char* name;
    int argument; // -1: none; 0: an empty argument
};

// Rows of one object type are tried top to bottom; the first whose block type is the block wins.
const NAME_ROW NAME_TABLE[] = {
    {0, -1, "fw details", -1},
    {34, -1, "fw details", -1},
    {35, -1, "fw details", -1},
    {1, 0, "name", -1},
    {2, 61, "coupling", -1},
    {2, 62, "hf compensation", -1},
    {2, 63, "coverage", -1},
    {2, 69, "hpf", -1},
    {2, 70, "lpf", -1},
    {2, 71, "xover lpf", -1},
    {2, 65, "cardioid", -1},
    {2, 66, "cardioid", -1},
    {2, 67, "xover hpf", -1},
    {2, 107, "Input source", -1},
    {2, 158, "Input source", -1},
    {2, 68, "xover bypass", -1},
    {2, 72, "beam", -1},
    {2, 6, "delay", -1},
    {2, 84, "spk mode", -1},
    {2, 138, "fall back", -1},
    {2, 175, "steering", -1},
    {2, 174, "emulation mode", -1},
    {2, 180, "coupled", -1},
    {3, -1, "input attenuation", -1},
    {4, -1, "delay", -1},
    {5, -1, "polarity", -1},
    {6, 2, "main mute", -1},
    {6, 56, "hf mute", -1},
    {6, 57, "hf mute slave", -1},
    {6, 46, "lf %1 mute", 0},
    {6, 47, "lf mute slave", -1},
    {6, 9, "amp %1 mute", 1},
    {6, 16, "amp %1 mute", 2},
    {6, 23, "amp %1 mute", 3},
    {6, 3, "xover mute", -1},
    {6, 181, "lf %1 mute", 1},
    {6, 187, "lf %1 mute", 2},
    {6, 193, "lf %1 mute", 3},
    {7, 30, "system", -1},
    {7, 45, "dsp", -1},
    {7, 37, "psu", -1},
    {7, 33, "hf chn", -1},
    {7, 32, "mf chn", -1},
    {7, 31, "lf chn", -1},
    {7, 34, "amp %1", 1},
    {7, 35, "amp %1", 2},
    {7, 36, "amp %1", 3},
    {10, -1, "group", -1},
    {15, -1, "acceleromoter init", -1},
    {17, -1, "verbose", -1},
    {18, -1, "date time", -1},
    {19, -1, "user reset", -1},
    {20, -1, "user store", -1},
    {22, -1, "queue", -1},
    {23, 96, "nfc %1 uid", 1},
    {23, 97, "nfc %1 uid", 2},
    {23, 98, "trx nfc uid", -1},
    {24, -1, "speaker test", -1},
    {25, -1, "flash led", -1},
    {26, 42, "psu amp %1", 1},
    {26, 43, "psu amp %1", 2},
    {26, 44, "psu amp %1", 3},
    {26, 41, "psu hf ch", -1},
    {26, 40, "psu mf ch", -1},
    {26, 39, "psu lf ch", -1},
    {27, -1, "group sync", -1},
    {37, 110, "logic id", -1},
    {48, 176, "ir up", -1},
    {48, 177, "ir left", -1},
    {48, 178, "ir right", -1},
    {48, 179, "ir down", -1},
};

const int PRESET_LABEL_PRODUCTS[] = {0x1,  0x7,  0xD,  0xE,  0x13, 0x14,     0x15,    0x16,
                                     0x17, 0x1E, 0x1F, 0x21, 0x26, 0x510007, 0x510008};

QString FailureText(KivonDeviceCommunication::RESULT result)
{
    switch (result)
    {
    case KivonDeviceCommunication::TIMEOUT: return QStringLiteral("Network issue");
    case KivonDeviceCommunication::DEVICE_ERROR: return QStringLiteral("Wrong Result");
    case KivonDeviceCommunication::WRONG_LENGTH: return QStringLiteral("Wrong Length");
    default: return QString();
    }
}
}

// ---- names

QString CAudioCommDeviceSynopticItemController::GetObjectHumanName(OBJECT_TYPE_ID type_id, int block_id,
                                                                   unsigned long packet_id)
{
    if (type_id == STORAGE_MEMORY_BAY_OBJ_TYPE_ID)
    {
        const auto context = GetCommandContextFromMap(packet_id);
        if (context.isNull())
        {
            CASSERT_REPORT(__FILE__, __LINE__, "storage_memory_bay != NULL");
            return QString();
        }
        if (context->GetCommandObjType() == USER_RESET_OBJ_TYPE_ID)
            return QStringLiteral("user reset");
        if (context->GetCommandObjType() == USER_STORE_OBJ_TYPE_ID)
            return QStringLiteral("user store");
        CASSERT_FALSE();
        return QString();
    }
    bool known_type = false;
    for (const NAME_ROW& row : NAME_TABLE)
    {
        if (row.object_type != type_id)
            continue;
        known_type = true;
        if (row.block_type >= 0 && (block_id == INVALID_BLOCK_ID || GetBlockID(Bt(row.block_type)) != block_id))
            continue;
        const QString name = QString::fromLatin1(row.name);
        if (row.argument < 0)
            return name;
        return name.arg(row.argument == 0 ? QString() : QString::number(row.argument));
    }
    if (!known_type)
        CASSERT_FALSE();
    return QString();
}

QString CAudioCommDeviceSynopticItemController::GetSwitchObjHumanName(int block_id)
{
    return GetObjectHumanName(SWITCH_OBJ_TYPE_ID, block_id, static_cast<unsigned long>(-1));
}

QString CAudioCommDeviceSynopticItemController::GetHighCompPresetNameSpecificValue()
{
    const auto identity = GetIdentityController();
    if (identity.isNull())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "GetIdentityController() != NULL");
        return QStringLiteral("HF Comp : ");
    }
    const SYNOPTIC_ITEM_PRODUCT product = identity->GetProduct();
    for (int p : PRESET_LABEL_PRODUCTS)
        if (p == static_cast<int>(product))
            return QStringLiteral("Preset : ");
    return QStringLiteral("HF Comp : ");
}

// ---- command diagnostics

QString CAudioCommDeviceSynopticItemController::SwitchValueText(int value, int block_id)
{
    const auto database = GetDataObject<CStatusDataObjectController>(SWITCH_OBJ_TYPE_ID, block_id);
    if (database.isNull())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "database != NULL");
        return QString();
    }
    const QString alias = database->GetAliasName(value);
    bool is_number = false;
    const int number = alias.toInt(&is_number, 10);
    if (!database->GetMeasureUnits().isEmpty() && is_number && number != 0)
        return alias + QStringLiteral(" ") + database->GetMeasureUnits();
    if (block_id == GetBlockID(Bt(69)) || block_id == GetBlockID(Bt(67)))
    {
        static const QRegularExpression integer(QStringLiteral("[0-9]+[kK]?"));
        static const QRegularExpression decimal(QStringLiteral("[0-9]+[.,]{1}[0-9]+[kK]?"));
        if (integer.match(alias).hasMatch() || decimal.match(alias).hasMatch())
            return alias + QStringLiteral(" Hz");
    }
    return alias;
}

QString CAudioCommDeviceSynopticItemController::SetValueText(OBJECT_TYPE_ID type_id, int block_id,
                                                             unsigned long packet_id, bool set)
{
    const QSharedPointer<CBaseCommandContext> context =
        set ? GetCommandContextFromMap(packet_id) : QSharedPointer<CBaseCommandContext>();
    const auto int_payload = [&](const char* expression, bool* found) -> int
    {
        auto* c = AudioContextAs<int>(context).data();
        *found = c != nullptr;
        if (c == nullptr)
            CASSERT_REPORT(__FILE__, __LINE__, expression);
        return c != nullptr ? c->_Payload : 0;
    };
    const auto real_payload = [&](const char* expression, bool* found) -> double
    {
        auto* c = AudioContextAs<double>(context).data();
        *found = c != nullptr;
        if (c == nullptr)
            CASSERT_REPORT(__FILE__, __LINE__, expression);
        return c != nullptr ? c->_Payload : 0.0;
    };
    bool found = true;
    switch (type_id)
    {
    case FIRMWARE_DETAILS_OBJ_TYPE_ID: return QStringLiteral("%1").arg(GetFirmwareVersionValue(block_id));
    case SWITCH_OBJ_TYPE_ID:
    {
        if (block_id == INVALID_BLOCK_ID)
        {
            CASSERT_REPORT(__FILE__, __LINE__, "block_id != INVALID_BLOCK_ID");
            return QString();
        }
        const int value = set ? int_payload("switch_command_context != NULL", &found) : GetPresetValue(block_id);
        return found ? SwitchValueText(value, block_id) : QString();
    }
    case GAIN_OBJ_TYPE_ID:
    {
        const double linear = set ? real_payload("gain_command_context != NULL", &found) : GetLinearGainValue(block_id);
        return found ? QStringLiteral("%1 dB").arg(GetFormattedGainValueDb(linear)) : QString();
    }
    case DELAY_OBJ_TYPE_ID:
    {
        const double ms = set ? CMathConversionUtility::GetInstance().MicrosecondsToMilliseconds(
                                    real_payload("delay_command_context != NULL", &found))
                              : GetMsDelayValue(block_id);
        return found ? QStringLiteral("%1 ms").arg(QString::number(ms, 'f', 2)) : QString();
    }
    case POLARITY_OBJ_TYPE_ID:
    {
        const bool inverted =
            set ? int_payload("polarity_command_context != NULL", &found) != 0 : GetPolarityValue(block_id);
        return found ? (inverted ? QStringLiteral("inverted") : QStringLiteral("not inverted")) : QString();
    }
    case MUTE_OBJ_TYPE_ID:
    {
        bool mute = false;
        if (set)
        {
            auto* c = AudioContextAs<Mute_Command::MUTE_COMMAND>(context).data();
            if (c == nullptr)
            {
                CASSERT_REPORT(__FILE__, __LINE__, "mute_command_context != NULL");
                return QString();
            }
            mute = c->_Payload.mute_value == 1;
        }
        else
        {
            mute = GetMuteValue(block_id);
        }
        return mute ? QStringLiteral("mute") : QStringLiteral("unmuted");
    }
    case VERBOSE_OBJ_TYPE_ID:
    {
        const int value = int_payload("verbose_command_context != NULL", &found);
        return found ? QStringLiteral("%1").arg(value) : QString();
    }
    case FLASH_LED_OBJ_TYPE_ID:
    {
        const bool on =
            set ? int_payload("flash_led_command_context != NULL", &found) == 1 : GetFlashLedValue(block_id);
        return found ? (on ? QStringLiteral("on") : QStringLiteral("off")) : QString();
    }
    case LOGIC_ID_OBJ_TYPE_ID: return QStringLiteral("%1").arg(GetLogicId());
    default: return QString();
    }
}

void CAudioCommDeviceSynopticItemController::UpdateDiagnosticNearCommandResponse(
    KivonDeviceCommunication::RESULT result, OBJECT_TYPE_ID type_id, int block_id, unsigned long packet_id, bool set)
{
    const QString title = (set ? QStringLiteral("set") : QStringLiteral("get")) + QStringLiteral(" ") +
                          GetObjectHumanName(type_id, block_id, packet_id);
    CDiagnosticsController& diagnostics = GetDiagnosticsController();
    const auto add = [&](const QString& subject, const QString& value, CDiagRecordModel::DIAG_TYPE type,
                         CDiagRecordModel::DIAG_CONTEXT context)
    {
        diagnostics.AddDiagActivity(subject, value, type, context, GetUID(), QDateTime::currentDateTime(),
                                    CDiagRecordModel::DIAG_LEVEL_CRITICAL, type_id, block_id, -1, false);
    };
    if (result == KivonDeviceCommunication::SUCCESS)
    {
        add(title, SetValueText(type_id, block_id, packet_id, set), CDiagRecordModel::DIAG_TYPE_INFO,
            CDiagRecordModel::DIAG_CONTEXT::DIAG_CNTX_COMMAND);
        if (!set && type_id == SPEAKER_TEST_OBJ_TYPE_ID)
        {
            const QString test = QStringLiteral("speaker test");
            switch (GetSpeakerTestResult(block_id))
            {
            case 1:
                add(test, QStringLiteral("ok"), CDiagRecordModel::DIAG_TYPE_INFO,
                    CDiagRecordModel::DIAG_CONTEXT::DIAG_CNTX_COMMAND);
                break;
            case 2:
                add(test, QStringLiteral("low impedence"), CDiagRecordModel::DIAG_TYPE_WARNING,
                    CDiagRecordModel::DIAG_CONTEXT::DIAG_CNTX_HARDWARE);
                break;
            case 3:
                add(test, QStringLiteral("high impedence"), CDiagRecordModel::DIAG_TYPE_WARNING,
                    CDiagRecordModel::DIAG_CONTEXT::DIAG_CNTX_HARDWARE);
                break;
            default: CASSERT_FALSE(); break;
            }
        }
        return;
    }
    if (result > KivonDeviceCommunication::WRONG_LENGTH)
        CASSERT_FALSE();
    add(title, FailureText(result), CDiagRecordModel::DIAG_TYPE_WARNING,
        CDiagRecordModel::DIAG_CONTEXT::DIAG_CNTX_COMMAND);
}

void CAudioCommDeviceSynopticItemController::ManageCommandResultNotification(KivonDeviceCommunication::RESULT result,
                                                                             OBJECT_TYPE_ID type_id, int block_id,
                                                                             unsigned long packet_id)
{
    if (result == KivonDeviceCommunication::MAX_RESULT_NUMBER)
        CASSERT_REPORT(__FILE__, __LINE__, "result != KivonDeviceCommunication::RESULT::MAX_RESULT_NUMBER");
    if (type_id == MAX_OBJ_TYPE_ID)
        CASSERT_REPORT(__FILE__, __LINE__, "type_id != OBJECT_TYPE_ID::MAX_OBJ_TYPE_ID");
    if (block_id == INVALID_BLOCK_ID)
        CASSERT_REPORT(__FILE__, __LINE__, "block_id != INVALID_BLOCK_ID");
    OBJECT_TYPE_ID shown = type_id;
    INTERACTION_TYPE interaction = INTERACTION_TYPE::UNDEF;
    if (type_id == STORAGE_MEMORY_BAY_OBJ_TYPE_ID || type_id == USER_RESET_OBJ_TYPE_ID ||
        type_id == USER_STORE_OBJ_TYPE_ID || type_id == ACCELEROMETER_OBJ_TYPE_ID)
    {
        const auto context = GetCommandContextFromMap(packet_id);
        if (context.isNull())
        {
            CASSERT_REPORT(__FILE__, __LINE__,
                           type_id == ACCELEROMETER_OBJ_TYPE_ID ? "accelerometer_cmd_cnt != NULL"
                                                                : "storage_memory_bay != NULL");
            return;
        }
        interaction = context->GetInteractionType();
        if (type_id == STORAGE_MEMORY_BAY_OBJ_TYPE_ID)
            shown = context->GetCommandObjType();
    }
    else
    {
        return;
    }
    if (interaction == INTERACTION_TYPE::UNDEF || shown == MAX_OBJ_TYPE_ID)
        return;
    ShowMessageResult(result == KivonDeviceCommunication::SUCCESS, shown, block_id, interaction);
}

void CAudioCommDeviceSynopticItemController::ShowMessageResult(bool success, OBJECT_TYPE_ID type_id, int block_id,
                                                               INTERACTION_TYPE interaction)
{
    if (type_id == MAX_OBJ_TYPE_ID)
        CASSERT_REPORT(__FILE__, __LINE__, "type_id != OBJECT_TYPE_ID::MAX_OBJ_TYPE_ID");
    Q_UNUSED(block_id);
    ShowCommandResultMessage(success, type_id, interaction);
}

// ---- remote control and cloud

void CAudioCommDeviceSynopticItemController::FillOscPathList(QList<OSC_FEASIBLE_MESSAGES>& list)
{
    CCommDeviceSynopticItemController::FillOscPathList(list);
    const QString name = GetCustomName();
    QString path;
    OscHelper::GetItemPath(path, name);
    const SYNOPTIC_ITEM_TYPE item_type = GetSynopticItemType();
    const auto add = [&](const char* method, OSC_FEASIBLE_MESSAGES::OSC_MESSAGE_TYPE type)
    {
        OSC_FEASIBLE_MESSAGES::SetAndAddOscCommandToList(list, OSC_FEASIBLE_MESSAGES::OSC_ITEM_CONTEXT, -1,
                                                         GROUPAGE_UNDEF, GetUID(), item_type, -1, path, name,
                                                         QString::fromLatin1(method), type);
    };
    if (IsObjectBlockIdSupported(ObjectBlockType::MAIN_MUTE_BLOCK_TYPE_ID))
        add("solo", OSC_FEASIBLE_MESSAGES::OSC_INPUT_COMMAND_MESSAGE);
    if (IsObjectBlockIdSupported(Bt(64)))
        add("invertPhase", OSC_FEASIBLE_MESSAGES::OSC_INPUT_COMMAND_MESSAGE);
    if (IsObjectBlockIdSupported(Bt(107)))
        add("inputSource", OSC_FEASIBLE_MESSAGES::OSC_INPUT_COMMAND_MESSAGE);
    add("exportRtValues", OSC_FEASIBLE_MESSAGES::OSC_EXPORT_SWITCH_MESSAGE);
    add("meter", OSC_FEASIBLE_MESSAGES::OSC_REALTIME_OUTPUT_MESSAGE);
    add("compressor", OSC_FEASIBLE_MESSAGES::OSC_REALTIME_OUTPUT_MESSAGE);
    if (IsObjectBlockIdSupported(Bt(123)))
        add("activeSource", OSC_FEASIBLE_MESSAGES::OSC_REALTIME_OUTPUT_MESSAGE);
}

void CAudioCommDeviceSynopticItemController::FillIotDeviceParameterMap(QMap<int, PRESENTATION_PARAMETER>& map)
{
    CCommDeviceSynopticItemController::FillIotDeviceParameterMap(map);
    const CGeneralDataObjectListController& list = GetGeneralDataObjectListController();
    const auto add = [&](int block_type, bool info)
    {
        const auto record = list.GetTypeAndBlockID(Bt(block_type), MAX_OBJ_TYPE_ID);
        if (record.block_id == INVALID_BLOCK_ID || record.obj_type_id == MAX_OBJ_TYPE_ID)
            return;
        if (!PRESENTATION_PARAMETER::SetAndAddDeviceParameterToMap(map, record.obj_type_id, block_type, record.block_id,
                                                                   -1, false, info, std::string(), std::string(), {},
                                                                   nullptr))
            CASSERT_FALSE();
    };
    add(4, false);
    add(64, false);
    {
        const auto gain = list.GetTypeAndBlockID(Bt(4), GAIN_OBJ_TYPE_ID);
        if (gain.block_id != INVALID_BLOCK_ID)
        {
            TAG_RECORD tag;
            tag.obj_type_id = GAIN_OBJ_TYPE_ID;
            tag.block_id = gain.block_id;
            PRESENTATION_PARAMETER* parameter = nullptr;
            if (!PRESENTATION_PARAMETER::GetParameterFromMapByObjectBlockType(map, tag, &parameter) ||
                parameter == nullptr)
                CASSERT_REPORT(__FILE__, __LINE__, "pres_param != nullptr");
            else
                parameter->conversion_function = [](double ratio)
                { return CMathConversionUtility::GetInstance().VoltageRatioToDecibel(ratio); };
        }
    }
    for (int type : {7,  206, 8,  10, 11, 12, 13, 14, 15, 17, 18, 19, 20, 21, 22, 24, 25,
                     26, 27,  28, 29, 48, 49, 50, 53, 54, 55, 58, 59, 60, 38, 89, 156})
        add(type, true);
    const double lowest = std::numeric_limits<double>::lowest();
    const double highest = std::numeric_limits<double>::max();
    const auto summary = [&](int id, const char* label, bool info, std::vector<PRESENTATION_PARAMETER_STATUS> states)
    {
        if (!PRESENTATION_PARAMETER::SetAndAddDeviceParameterToMap(map, 0, 10000, id, -1, false, info, label,
                                                                   std::string(), states, nullptr))
            CASSERT_FALSE();
    };
    if (IsObjectBlockIdSupported(ObjectBlockType::MAIN_MUTE_BLOCK_TYPE_ID))
        summary(8, "MUTE", false, {{0, 0, "UNMUTED"}, {1, 1, "MUTED"}});
    QList<int> meters;
    if (GetBlockIDGroup(OUT_METER_BLOCK_ID_GROUP, meters))
        summary(11, "LEVEL", true, {{lowest, -60, "NO SIGNAL"}, {-60, highest, "SIGNAL"}});
    QHash<int, int> comps;
    if (GetBlockIDHashGroup(OUT_COMP_BLOCK_ID_GROUP, comps))
        summary(30, "LIMIT", true,
                {{lowest, -3, "HARD LIMIT"},
                 {-2.999999999999998, -2.220446049250313e-15, "LIMITED"},
                 {0, highest, "NO LIMIT"}});
}

// ---- log events

QString CAudioCommDeviceSynopticItemController::GetLogEventTypeProperties(uint8_t kind, unsigned long bit) const
{
    const QMap<unsigned long, CWarningErrorLogConfigurationRecord>* table = nullptr;
    if (kind <= 1)
        table = &_Warning_Table;
    else if (kind <= 3)
        table = &_Error_Table;
    else
    {
        CASSERT_FALSE();
        return QString();
    }
    const auto it = table->constFind(bit);
    if (it == table->constEnd())
        return QStringLiteral("unrecognized data (check firmware version)");
    return it.value().GetText();
}

QDateTime CAudioCommDeviceSynopticItemController::CreatTimeToLogEventTime(const KIVON_LOG_EVENT_RECORD& record)
{
    const QDateTime origin(QDate(2000, 1, 1), QTime(0, 0, 0), Qt::UTC);
    return origin.addSecs(static_cast<qint64>(record.event_seconds)).addMSecs(record.event_milliseconds);
}

void CAudioCommDeviceSynopticItemController::ManageQueueLogEventType(OBJECT_TYPE_ID type_id, int block_id,
                                                                     const KIVON_LOG_EVENT_RECORD& record)
{
    if (GetIdentityController().isNull())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "identity != NULL");
        return;
    }
    const QDateTime time = CreatTimeToLogEventTime(record);
    const QString text = GetLogEventTypeProperties(record.event_type, record.event_bit);
    QString prefix;
    CDiagRecordModel::DIAG_TYPE type = CDiagRecordModel::DIAG_TYPE_NONE;
    switch (record.event_type)
    {
    case 0:
    case 2:
        prefix = QStringLiteral("ok");
        type = CDiagRecordModel::DIAG_TYPE_INFO;
        break;
    case 1:
        prefix = QStringLiteral("warning");
        type = CDiagRecordModel::DIAG_TYPE_WARNING;
        break;
    case 3:
        prefix = QStringLiteral("error");
        type = CDiagRecordModel::DIAG_TYPE_ERROR;
        break;
    default: CASSERT_FALSE(); break;
    }
    QLOG_INFO() << "AudioCommDeviceNames" << prefix + QStringLiteral(" ") + text << GetCustomName();
    GetDiagnosticsController().AddDiagActivity(
        text, QString(), type, CDiagRecordModel::DIAG_CONTEXT::DIAG_CNTX_HARDWARE, GetUID(), time,
        CDiagRecordModel::DIAG_LEVEL_NOT_CRITICAL, type_id, block_id, record.event_bit, false);
}

// ---- the model's tables

void CAudioCommDeviceSynopticItemController::SetWarningErrorTable(
    const QMap<unsigned long, CWarningErrorLogConfigurationRecord>* warnings,
    const QMap<unsigned long, CWarningErrorLogConfigurationRecord>* errors)
{
    if (warnings != nullptr)
        _Warning_Table = *warnings;
    if (errors != nullptr)
        _Error_Table = *errors;
}

void CAudioCommDeviceSynopticItemController::GetWarningErrorTable(
    QList<QMap<unsigned long, CWarningErrorLogConfigurationRecord>>& tables)
{
    if (!tables.isEmpty())
        CASSERT_REPORT(__FILE__, __LINE__, "warning_error_table_list.isEmpty()");
    tables.append(_Warning_Table);
    tables.append(_Error_Table);
}

void CAudioCommDeviceSynopticItemController::SetTelemetryLogFlagTable(
    const QMap<unsigned int, CTelemetryFlagRecord>* status, const QMap<unsigned int, CTelemetryFlagRecord>* warnings,
    const QMap<unsigned int, CTelemetryFlagRecord>* errors)
{
    if (status != nullptr)
        _Telemetry_Status_Flag_Table = *status;
    if (warnings != nullptr)
        _Telemetry_Warning_Flag_Table = *warnings;
    if (errors != nullptr)
        _Telemetry_Error_Flag_Table = *errors;
}

void CAudioCommDeviceSynopticItemController::GetTelemetryLogFlagTable(
    QList<QMap<unsigned int, CTelemetryFlagRecord>>& tables)
{
    if (!tables.isEmpty())
        CASSERT_REPORT(__FILE__, __LINE__, "telemetry_table_list.isEmpty()");
    tables.append(_Telemetry_Status_Flag_Table);
    tables.append(_Telemetry_Warning_Flag_Table);
    tables.append(_Telemetry_Error_Flag_Table);
}

bool CAudioCommDeviceSynopticItemController::IsTelemetryLogFlagTableFilled()
{
    return !_Telemetry_Status_Flag_Table.isEmpty() || !_Telemetry_Warning_Flag_Table.isEmpty() ||
           !_Telemetry_Error_Flag_Table.isEmpty();
}

QString CAudioCommDeviceSynopticItemController::GetSpkModeLaPs() const
{
    const int block_id = GetBlockID(Bt(84));
    if (block_id == INVALID_BLOCK_ID)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "block_id != INVALID_BLOCK_ID");
        return QString();
    }
    const int status = GetGeneralDataObjectListController().GetStatus(SWITCH_OBJ_TYPE_ID, block_id);
    if (status == -1)
        return QStringLiteral("---");
    const auto database = GetDataObject<CStatusDataObjectController>(SWITCH_OBJ_TYPE_ID, block_id);
    if (database.isNull())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "database != NULL");
        return QString();
    }
    return database->GetAliasName(status);
}
