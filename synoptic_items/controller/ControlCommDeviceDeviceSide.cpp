// The unit's own device side: switches ("presets"), verbose mode, firmware details, their
// replies and diagnostics, the typed values the models' status steps write, queued data, and the
// cloud session of the devices behind the unit.
#include "synoptic_items/controller/ControlCommDeviceSynopticItemController.h"

#include "QsLogging/QsLog.h"
#include "common/utils/DbgAssert.h"
#include "device_data_object/controller/StatusDataObjectController.h"
#include "global/SynopticItemsInformations.h"
#include "synoptic_items/controller/ControlItemServices.h"
#include "synoptic_items/controller/SynopticItemIdentityController.h"

#include <QDateTime>
#include <QRegularExpression>

namespace
{
using SwitchContext = CCommandContext<int>;

// The item files switch and verbose contexts only, each holding the value sent; anything else
// (or nothing) under the packet id is not one of them.
QSharedPointer<SwitchContext> ValueContext(const QSharedPointer<CBaseCommandContext>& context, OBJECT_TYPE_ID type)
{
    if (context.isNull() || context->GetCommandObjType() != type)
        return QSharedPointer<SwitchContext>();
    return context.staticCast<SwitchContext>();
}

bool BlockValid(int block_id)
{
    if (block_id == INVALID_BLOCK_ID)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "block_id != INVALID_BLOCK_ID");
        return false;
    }
    return true;
}

ObjectBlockType::OBJ_BLOCK_TYPE_ID BlockType(int value)
{
    return static_cast<ObjectBlockType::OBJ_BLOCK_TYPE_ID>(value);
}
}

bool CControlCommDeviceSynopticItemController::IsDeviceCommandUsable(COMMAND_TYPE command_type)
{
    if (GetCommunicationUID() == UNDEFINED_COMMUNICATION_UID)
        return false;
    switch (command_type)
    {
    case SET_DEVICE_COMMAND:
    case GET_DEVICE_COMMAND:
    case SERVICE_DEVICE_COMMAND: return IsDeviceConnected() && IsDeviceStatusCompliance();
    default: CASSERT_FALSE(); return false;
    }
}

// ---- switches

void CControlCommDeviceSynopticItemController::ManageSetPreset(int block_id, int value, INTERACTION_TYPE interaction,
                                                               bool forced,
                                                               ObjectBlockType::OBJ_BLOCK_TYPE_ID block_type)
{
    if (!BlockValid(block_id))
        return;
    CASSERT_OR(interaction != INTERACTION_TYPE::UNDEF)
    {
        return;
    }
    if (!forced && GetPresetValue(block_id) == value)
        return;
    if (!IsDeviceCommandUsable(SET_DEVICE_COMMAND))
    {
        SetPresetValue(static_cast<unsigned long>(value), block_id);
        return;
    }
    const unsigned long packet_id = ManageSetPresetCommand(GetCommunicationUID(), block_id, value, block_type);
    SetCommandContextIntoMap(
        QSharedPointer<SwitchContext>::create(SWITCH_OBJ_TYPE_ID, block_id, CBaseCommandContext::STATUS_COMMAND_CONTEXT,
                                              interaction, -1, CBaseCommandContext::UNDEF_COMMAND, value),
        packet_id);
}

unsigned long CControlCommDeviceSynopticItemController::ManageSetPresetCommand(unsigned long uid, int block_id,
                                                                               int value,
                                                                               ObjectBlockType::OBJ_BLOCK_TYPE_ID)
{
    CASSERT_OR(uid != UNDEFINED_COMMUNICATION_UID)
    {
        return 0;
    }
    if (!BlockValid(block_id))
        return 0;
    return static_cast<unsigned long>(_Device_Communication.SetSwitchCommand(uid, SenderId(), block_id, value));
}

void CControlCommDeviceSynopticItemController::ManageGetPresetCommand(int block_id)
{
    if (!BlockValid(block_id) || !IsDeviceCommandUsable(GET_DEVICE_COMMAND))
        return;
    _Device_Communication.GetSwitchCommand(GetCommunicationUID(), SenderId(), block_id);
}

bool CControlCommDeviceSynopticItemController::SetPresetValue(unsigned long value, int block_id)
{
    if (!BlockValid(block_id))
        return false;
    const bool changed =
        GetGeneralDataObjectListController().SetStatus(SWITCH_OBJ_TYPE_ID, block_id, static_cast<int>(value));
    emit UpdateData(SWITCH_OBJ_TYPE_ID, block_id);
    return changed;
}

int CControlCommDeviceSynopticItemController::GetPresetValue(int block_id) const
{
    if (!BlockValid(block_id))
        return 0;
    return GetGeneralDataObjectListController().GetStatus(SWITCH_OBJ_TYPE_ID, block_id);
}

// ---- verbose and firmware details

void CControlCommDeviceSynopticItemController::ManageSetVerboseStatus()
{
    const int block_id = GetBlockID(static_cast<ObjectBlockType::OBJ_BLOCK_TYPE_ID>(VERBOSE_BLOCK_TYPE));
    if (block_id != INVALID_BLOCK_ID)
        ManageSetVerbose(block_id, EvaluateVerboseStatus() ? 1 : 0);
}

void CControlCommDeviceSynopticItemController::ManageSetVerbose(int block_id, int value)
{
    if (!IsDeviceCommandUsable(SERVICE_DEVICE_COMMAND))
        return;
    const unsigned long packet_id =
        static_cast<unsigned long>(_Device_Communication.SetVerboseCommand(GetCommunicationUID(), SenderId(), value));
    SetCommandContextIntoMap(QSharedPointer<SwitchContext>::create(
                                 VERBOSE_OBJ_TYPE_ID, block_id, CBaseCommandContext::STATUS_COMMAND_CONTEXT,
                                 INTERACTION_TYPE::UNDEF, -1, CBaseCommandContext::UNDEF_COMMAND, value),
                             packet_id);
}

void CControlCommDeviceSynopticItemController::ManageGetVersionFirmwareCommand(int block_id)
{
    if (!BlockValid(block_id) || !IsDeviceCommandUsable(GET_DEVICE_COMMAND))
        return;
    _Device_Communication.GetVersionCommand(GetCommunicationUID(), SenderId(), block_id);
}

// ---- set results and contexts

void CControlCommDeviceSynopticItemController::ManageSetCmd(KivonDeviceCommunication::RESULT result,
                                                            OBJECT_TYPE_ID type_id, int block_id,
                                                            unsigned long packet_id)
{
    if (result != KivonDeviceCommunication::SUCCESS)
        emit UpdateData(type_id, block_id);
    else
        ManageDataSaving(type_id, block_id, packet_id);
    UpdateDiagnosticNearCommandResponse(result, type_id, block_id, packet_id, true);
    ManageCommandResultNotification(result, type_id, block_id, packet_id);
    _Command_Context_Map.remove(packet_id);
}

void CControlCommDeviceSynopticItemController::ManageDataSaving(OBJECT_TYPE_ID type_id, int block_id,
                                                                unsigned long packet_id)
{
    CASSERT_OR(type_id != MAX_OBJ_TYPE_ID)
    {
        return;
    }
    if (!BlockValid(block_id))
        return;
    if (type_id == NAME_OBJ_TYPE_ID)
    {
        // The item sends no device-side name command: such a reply has no context here.
        QLOG_WARN() << "Control unit item" << GetUID() << ": name reply without its command, packet" << packet_id;
    }
    else if (type_id == SWITCH_OBJ_TYPE_ID)
    {
        const auto context = ValueContext(GetCommandContextFromMap(packet_id), SWITCH_OBJ_TYPE_ID);
        if (context.isNull())
        {
            // A reply whose command this item did not send (or sent before a restart).
            QLOG_WARN() << "Control unit item" << GetUID() << ": switch reply without its command, packet" << packet_id;
            return;
        }
        SetPresetValue(static_cast<unsigned long>(context->_Payload), block_id);
    }
}

void CControlCommDeviceSynopticItemController::SetCommandContextIntoMap(QSharedPointer<CBaseCommandContext> context,
                                                                        unsigned long packet_id)
{
    CASSERT_OR(context != NULL)
    {
        return;
    }
    _Command_Context_Map.insert(packet_id, context);
}

QSharedPointer<CBaseCommandContext>
CControlCommDeviceSynopticItemController::GetCommandContextFromMap(unsigned long packet_id) const
{
    // An empty map is a reply without its context: not ours to report, the caller logs it.
    return _Command_Context_Map.value(packet_id);
}

void CControlCommDeviceSynopticItemController::ManageCommandResultNotification(KivonDeviceCommunication::RESULT result,
                                                                               OBJECT_TYPE_ID type_id, int block_id,
                                                                               unsigned long packet_id)
{
    if (result == KivonDeviceCommunication::MAX_RESULT_NUMBER || type_id == MAX_OBJ_TYPE_ID ||
        block_id == INVALID_BLOCK_ID)
        return;
    if (type_id != STORAGE_MEMORY_BAY_OBJ_TYPE_ID && type_id != USER_RESET_OBJ_TYPE_ID &&
        type_id != USER_STORE_OBJ_TYPE_ID)
        return;
    const QSharedPointer<CBaseCommandContext> context = GetCommandContextFromMap(packet_id);
    if (context.isNull() || context->GetInteractionType() == INTERACTION_TYPE::UNDEF)
        return;
    OBJECT_TYPE_ID shown = type_id;
    if (type_id == STORAGE_MEMORY_BAY_OBJ_TYPE_ID)
        shown = context->GetCommandObjType();
    if (shown == MAX_OBJ_TYPE_ID)
        return;
    ShowMessageResult(result == KivonDeviceCommunication::SUCCESS, shown, block_id, context->GetInteractionType());
}

void CControlCommDeviceSynopticItemController::ShowMessageResult(bool success, OBJECT_TYPE_ID type_id, int,
                                                                 INTERACTION_TYPE interaction)
{
    ShowCommandResultMessage(success, type_id, interaction);
}

void CControlCommDeviceSynopticItemController::UpdateDiagnosticNearCommandResponse(
    KivonDeviceCommunication::RESULT result, OBJECT_TYPE_ID type_id, int block_id, unsigned long packet_id, bool set)
{
    const QString text =
        (set ? QStringLiteral("set ") : QStringLiteral("get ")) + GetObjectHumanName(type_id, block_id, packet_id);
    QString value;
    if (type_id == FIRMWARE_DETAILS_OBJ_TYPE_ID && result == KivonDeviceCommunication::SUCCESS &&
        block_id != INVALID_BLOCK_ID)
    {
        value = GetFirmwareVersionValue(block_id);
    }
    else if (type_id == SWITCH_OBJ_TYPE_ID && block_id != INVALID_BLOCK_ID &&
             (set || result == KivonDeviceCommunication::SUCCESS))
    {
        int raw = 0;
        bool known = true;
        if (set)
        {
            const auto context = ValueContext(GetCommandContextFromMap(packet_id), SWITCH_OBJ_TYPE_ID);
            known = !context.isNull();
            raw = known ? context->_Payload : 0;
        }
        else
        {
            raw = GetPresetValue(block_id);
        }
        const auto object = GetDataObject<CStatusDataObjectController>(SWITCH_OBJ_TYPE_ID, block_id);
        if (known && !object.isNull())
        {
            value = object->GetAliasName(raw);
            bool number = false;
            const int numeric = value.toInt(&number, 10);
            if (!object->GetMeasureUnits().isEmpty() && number && numeric != 0)
            {
                value += QStringLiteral(" ") + object->GetMeasureUnits();
            }
            else if (block_id == GetBlockID(BlockType(69)) || block_id == GetBlockID(BlockType(67)))
            {
                static const QRegularExpression frequency(QStringLiteral("[0-9]+[kK]?|[0-9]+[.,]{1}[0-9]+[kK]?"));
                if (frequency.match(value).hasMatch())
                    value += QStringLiteral(" Hz");
            }
        }
    }
    else if (type_id == VERBOSE_OBJ_TYPE_ID && set)
    {
        const auto context = ValueContext(GetCommandContextFromMap(packet_id), VERBOSE_OBJ_TYPE_ID);
        if (!context.isNull())
            value = QStringLiteral("%1").arg(context->_Payload);
    }

    CDiagRecordModel::DIAG_TYPE type = CDiagRecordModel::DIAG_TYPE_INFO;
    QString detail = value;
    if (result != KivonDeviceCommunication::SUCCESS)
    {
        type = CDiagRecordModel::DIAG_TYPE_WARNING;
        switch (result)
        {
        case KivonDeviceCommunication::TIMEOUT: detail = QStringLiteral("Network issue"); break;
        case KivonDeviceCommunication::DEVICE_ERROR: detail = QStringLiteral("Wrong Result"); break;
        case KivonDeviceCommunication::WRONG_LENGTH: detail = QStringLiteral("Wrong Length"); break;
        default: detail.clear(); break;
        }
    }
    GetDiagnosticsController().AddDiagActivity(text, detail, type, CDiagRecordModel::DIAG_CONTEXT::DIAG_CNTX_COMMAND,
                                               GetUID(), QDateTime::currentDateTime(),
                                               CDiagRecordModel::DIAG_LEVEL_CRITICAL, type_id, block_id, -1, false);
}

QString CControlCommDeviceSynopticItemController::GetObjectHumanName(OBJECT_TYPE_ID type_id, int block_id,
                                                                     unsigned long packet_id)
{
    switch (type_id)
    {
    case FIRMWARE_DETAILS_OBJ_TYPE_ID:
    case FIRMWARE_UPGRADE_OBJ_TYPE_ID:
    case SYSTEM_RESET_OBJ_TYPE_ID: return QStringLiteral("fw details");
    case NAME_OBJ_TYPE_ID:
        return block_id == GetBlockID(ObjectBlockType::NAME_BLOCK_TYPE_ID) ? QStringLiteral("name") : QString();
    case SWITCH_OBJ_TYPE_ID:
    {
        if (block_id == INVALID_BLOCK_ID)
            return QString();
        if (block_id == GetBlockID(BlockType(164)))
            return QStringLiteral("ground");
        if (block_id == GetBlockID(BlockType(165)))
            return QStringLiteral("link 1-2");
        if (block_id == GetBlockID(BlockType(166)))
            return QStringLiteral("link 3-4");
        if (block_id == GetBlockID(BlockType(199)))
            return QStringLiteral("power output %1").arg(1);
        if (block_id == GetBlockID(BlockType(200)))
            return QStringLiteral("power output %1").arg(2);
        for (int channel = 1; channel <= 4; ++channel)
        {
            if (block_id == GetBlockID(BlockType(166 + channel)))
                return QStringLiteral("Input source ch. %1").arg(channel);
        }
        return QString();
    }
    case STORAGE_MEMORY_BAY_OBJ_TYPE_ID:
    {
        const QSharedPointer<CBaseCommandContext> context = GetCommandContextFromMap(packet_id);
        if (!context.isNull() && context->GetCommandObjType() == USER_STORE_OBJ_TYPE_ID)
            return QStringLiteral("user store");
        if (!context.isNull() && context->GetCommandObjType() == USER_RESET_OBJ_TYPE_ID)
            return QStringLiteral("user reset");
        CASSERT_FALSE();
        return QString();
    }
    case VERBOSE_OBJ_TYPE_ID: return QStringLiteral("verbose");
    case DATE_TIME_OBJ_TYPE_ID: return QStringLiteral("date time");
    case USER_RESET_OBJ_TYPE_ID: return QStringLiteral("user reset");
    case QUEUE_OBJ_TYPE_ID: return QStringLiteral("queue");
    case FLASH_LED_OBJ_TYPE_ID: return QStringLiteral("flash led");
    default: CASSERT_FALSE(); return QString();
    }
}

// ---- values of the status steps

bool CControlCommDeviceSynopticItemController::SetMeterSignal(double value, int block_id)
{
    return BlockValid(block_id) &&
           GetGeneralDataObjectListController().SetValue(METER_SIGNAL_OBJ_TYPE_ID, block_id, value);
}

void CControlCommDeviceSynopticItemController::SetOutMetersSignal(double value)
{
    for (const auto& object : GetGeneralDataObjectListController().GetObjectListByObjectId(METER_SIGNAL_OBJ_TYPE_ID))
    {
        if (!object.isNull())
            object->SetObjectValue(value);
    }
}

double CControlCommDeviceSynopticItemController::GetInputMeterValue(const int& block_id) const
{
    if (block_id == INVALID_BLOCK_ID)
        return -90.0;
    return GetGeneralDataObjectListController().GetValue(METER_SIGNAL_OBJ_TYPE_ID, block_id);
}

double CControlCommDeviceSynopticItemController::GetOutMeterValue(const QList<int>& block_ids)
{
    CASSERT_OR(!block_ids.isEmpty())
    {
        return 0.0;
    }
    return GetDataObjectsMaxValue(METER_SIGNAL_OBJ_TYPE_ID, block_ids);
}

bool CControlCommDeviceSynopticItemController::SetCurrentSignal(double value, int block_id)
{
    return BlockValid(block_id) && GetGeneralDataObjectListController().SetValue(CURRENT_OBJ_TYPE_ID, block_id, value);
}

double CControlCommDeviceSynopticItemController::GetVoltageValue(int block_id) const
{
    return BlockValid(block_id) ? GetGeneralDataObjectListController().GetValue(CURRENT_OBJ_TYPE_ID, block_id) : 0.0;
}

bool CControlCommDeviceSynopticItemController::SetTemperature(double value, int block_id)
{
    return BlockValid(block_id) &&
           GetGeneralDataObjectListController().SetValue(TEMPERATURE_OBJ_TYPE_ID, block_id, value);
}

void CControlCommDeviceSynopticItemController::SetOutTemperature(double value)
{
    for (const auto& object : GetGeneralDataObjectListController().GetObjectListByObjectId(TEMPERATURE_OBJ_TYPE_ID))
    {
        if (!object.isNull())
            object->SetObjectValue(value);
    }
}

double CControlCommDeviceSynopticItemController::GetTemperatureValue(int block_id) const
{
    return BlockValid(block_id) ? GetGeneralDataObjectListController().GetValue(TEMPERATURE_OBJ_TYPE_ID, block_id)
                                : 0.0;
}

bool CControlCommDeviceSynopticItemController::SetSignalDetected(int value, int block_id)
{
    return BlockValid(block_id) && GetGeneralDataObjectListController().SetStatus(SWITCH_OBJ_TYPE_ID, block_id, value);
}

int CControlCommDeviceSynopticItemController::GetSignalDetected(int block_id) const
{
    return BlockValid(block_id) ? GetGeneralDataObjectListController().GetStatus(SWITCH_OBJ_TYPE_ID, block_id) : 0;
}

bool CControlCommDeviceSynopticItemController::SetActiveChannelType(int value, int block_id)
{
    return SetSignalDetected(value, block_id);
}

int CControlCommDeviceSynopticItemController::GetActiveChannelType(int block_id) const
{
    return GetSignalDetected(block_id);
}

QString CControlCommDeviceSynopticItemController::GetActiveChannelAliasType(int block_id) const
{
    if (!BlockValid(block_id))
        return QString();
    QStringList aliases;
    int status = 0;
    GetAliasConfiguration(SWITCH_OBJ_TYPE_ID, block_id, aliases, status);
    const int value = GetActiveChannelType(block_id);
    return value >= 0 && value < aliases.size() ? aliases.at(value) : QString();
}

bool CControlCommDeviceSynopticItemController::SetOutputStatus(int value, int block_id)
{
    return SetSignalDetected(value, block_id);
}

int CControlCommDeviceSynopticItemController::GetOutputStatus(int block_id) const
{
    return GetSignalDetected(block_id);
}

// ---- queued data

void CControlCommDeviceSynopticItemController::SetQueuedData(unsigned long kind, int block_id)
{
    if (kind != 1 || _Queue_Management_Controller.FindBlockId(block_id))
        return;
    _Queue_Management_Controller.AddBlockId(block_id);
    emit GetQueuedDataChanged(block_id);
}

void CControlCommDeviceSynopticItemController::ManageGetQueuedDataChanged(OBJECT_BLOCK_ID block_id)
{
    if (!BlockValid(block_id))
        return;
    // A control unit's queued data is announced only; nothing fetches it yet.
    if (IsDeviceCommandUsable(GET_DEVICE_COMMAND))
        CASSERT(GetCommunicationUID() != UNDEFINED_COMMUNICATION_UID);
}

// ---- the cloud session of the devices behind the unit

void CControlCommDeviceSynopticItemController::InitializeIotSession()
{
    CIotManagerInterface* iot = ItemServices::GetIotManager();
    CASSERT_OR(iot != NULL && iot->GetEnabledStatus())
    {
        return;
    }
    _Last_Iot_Result.clear();
    int session_id = IotConstValues::IOT_INVALID_SESSION_ID;
    QList<PRESENTATION_DEVICE> devices;
    QList<QSharedPointer<CCommDeviceSynopticItemController>> enabled;
    QList<QSharedPointer<CCommDeviceSynopticItemController>> behind;
    GetUnderConnectionDeviceList(behind, false);
    CSynopticItemsInformations* catalogue = CSynopticItemsInformations::GetInstance();
    for (const auto& item : behind)
    {
        const QString mcu_uid = item->GetMcuUidValue();
        if (mcu_uid.isEmpty())
            continue;
        const QString name = item->GetCustomName();
        CASSERT(name.isEmpty() == false);
        const auto identity = item->GetCommDeviceIdentityController();
        const SYNOPTIC_ITEM_PRODUCT product = identity ? identity->GetProduct() : UNDEF_PRODUCT;
        const unsigned product_code = static_cast<unsigned>(product);
        PRESENTATION_DEVICE device(
            mcu_uid.toStdString(), name.toStdString(), (product_code >> 16) & 0xFFFFu, product_code & 0xFFFFu,
            catalogue->GetBrandName(product).toStdString(),
            catalogue->GetTextByItemProduct(product, static_cast<ItemsInformations::DEVICE_IDENTIFIERS_KEYS>(0))
                .toStdString(),
            item->GetSystemFirmware().toStdString(), false);
        const QMap<int, PRESENTATION_PARAMETER> parameters = item->GetIotDeviceParameterMap();
        if (parameters.isEmpty())
            continue;
        for (const PRESENTATION_PARAMETER& parameter : parameters)
            device.parameter_list.push_back(parameter);
        devices.append(device);
        enabled.append(item);
    }
    if (devices.isEmpty())
    {
        _Last_Iot_Result = QStringLiteral("no devices enabled for IOT features initialization");
        return;
    }
    for (const auto& item : enabled)
    {
        if (item->GetIotSessionId() != IotConstValues::IOT_INVALID_SESSION_ID)
        {
            _Last_Iot_Result = QStringLiteral("PATCH");
            return;
        }
    }
    CControlCloudSiteInterface* site = ControlItemServices::GetCloudSite();
    if (site == nullptr)
    {
        QLOG_INFO() << "No cloud site service for control unit item" << GetUID();
        return;
    }
    if (!site->InitSite(session_id, QStringLiteral("Earth"), ObtainVenueName(), devices, _Last_Iot_Result))
    {
        CASSERT(_Last_Iot_Result.isEmpty() == false);
        return;
    }
    CASSERT(session_id != IotConstValues::IOT_INVALID_SESSION_ID);
    for (const auto& item : enabled)
        item->SetIotSessionId(session_id);
}

void CControlCommDeviceSynopticItemController::TerminateIotSession()
{
    QList<QSharedPointer<CCommDeviceSynopticItemController>> behind;
    GetUnderConnectionDeviceList(behind, false);
    QList<std::string> mcu_uids;
    for (const auto& item : behind)
    {
        item->SetIotSessionId(IotConstValues::IOT_INVALID_SESSION_ID);
        const QString mcu_uid = item->GetMcuUidValue();
        if (!mcu_uid.isEmpty())
            mcu_uids.append(mcu_uid.toStdString());
    }
    if (mcu_uids.isEmpty())
        return;
    if (CIotManagerInterface* iot = ItemServices::GetIotManager())
        iot->SetDeviceStatus(mcu_uids, false);
}

void CControlCommDeviceSynopticItemController::ManageIOTEnablingChanged(bool enabling)
{
    if (!IsDeviceKivonControlOnLine())
        return;
    if (enabling)
        InitializeIotSession();
    else
        TerminateIotSession();
}
