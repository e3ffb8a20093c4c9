// The control unit's own commands (off line, on line, discover, identify, version, network
// settings, name), the dispatch of every reply the unit's item receives, and the default
// parameter exchange after matching.
#include "synoptic_items/controller/ControlCommDeviceSynopticItemController.h"

#include "QsLogging/QsLog.h"
#include "common/utils/DbgAssert.h"
#include "communication_data/DeviceInfoKivonControlBase.h"
#include "device_data_object/controller/FirmwareDetailObjController.h"
#include "synoptic_items/controller/SynopticItemIdentityController.h"

#include <QDateTime>

namespace
{
constexpr uint16_t SET_VERBOSE_ID = 0x0007;
constexpr uint16_t SET_SWITCH_ID = 0xA002;
constexpr uint16_t SET_NAME_ID = 0xA026;
constexpr uint16_t GET_VERSION_ID = 0xB000;
constexpr uint16_t GET_SWITCH_ID = 0xB002;
constexpr uint16_t GET_NAME_ID = 0xB026;

constexpr int GROUND_BLOCK_TYPE = 164;
constexpr int LINK_1_2_BLOCK_TYPE = 165;
constexpr int LINK_3_4_BLOCK_TYPE = 166;
constexpr int POWER_OUTPUT_1_BLOCK_TYPE = 199;
constexpr int POWER_OUTPUT_2_BLOCK_TYPE = 200;

ObjectBlockType::OBJ_BLOCK_TYPE_ID BlockType(int value)
{
    return static_cast<ObjectBlockType::OBJ_BLOCK_TYPE_ID>(value);
}

// A name read from a unit: printable text only, no longer than the name object holds.
QString PlainName(const QString& name, int max_length)
{
    QString plain;
    for (const QChar c : name)
    {
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            continue;
        plain.append(c);
    }
    plain = plain.trimmed();
    if (max_length > 0 && plain.size() > max_length)
        plain.truncate(max_length);
    return plain;
}
}

unsigned long CControlCommDeviceSynopticItemController::SenderId() const
{
    return static_cast<unsigned long>(GetUID());
}

bool CControlCommDeviceSynopticItemController::HasCommunicationUid(unsigned long* uid) const
{
    *uid = GetCommunicationUID();
    if (*uid == UNDEFINED_COMMUNICATION_UID)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "communication_uid != UNDEFINED_COMMUNICATION_UID");
        return false;
    }
    return true;
}

// ---- commands

void CControlCommDeviceSynopticItemController::ManageDiscoverCommand()
{
    if (!IsDeviceKivonControlOffLine())
        return;
    unsigned long uid = 0;
    if (!HasCommunicationUid(&uid))
        return;
    _Discovery_Command_Request = true;
    _Channel_Synoptic_Items_Map.clear();
    OfflineCommand(uid, SenderId());
}

void CControlCommDeviceSynopticItemController::ManageRealDiscoveryCommand()
{
    unsigned long uid = 0;
    if (!HasCommunicationUid(&uid))
        return;
    DetachItemsFromCommunicationDriver();
    DiscoverCommand(uid, SenderId());
    SetSynopticItemDiscoveryStatus(MODEL::DISCOVERY_IN_PROGRESS);
    JoinRefresh(false);
    StartDiscoveryAnimation();
    _Discovery_Command_Request = false;
}

void CControlCommDeviceSynopticItemController::ManageRealOfflineCommand()
{
    unsigned long uid = 0;
    if (HasCommunicationUid(&uid))
        OfflineCommand(uid, SenderId());
}

void CControlCommDeviceSynopticItemController::ManageOnlineCommand()
{
    // Only an off-line unit can be brought on line: on any other the operation would wait for a
    // reply that never comes and block every control operation.
    if (!IsDeviceKivonControlOffLine())
    {
        QLOG_INFO() << "Control unit item" << GetUID() << "is not off line: go on line ignored";
        return;
    }
    _Online_Command_Pending = true;
    ManageDiscoverCommand();
    SetSynopticItemConnectionStatus(MODEL::CONNECTION_IN_PROGRESS);
}

void CControlCommDeviceSynopticItemController::ManageRealOnlineCommand()
{
    unsigned long uid = 0;
    if (!HasCommunicationUid(&uid))
        return;
    ++_Online_Replies_Expected;
    OnlineCommand(uid, SenderId());
}

void CControlCommDeviceSynopticItemController::ManageOfflineCommand()
{
    _Online_Command_Pending = false;
    SetKivonControlDeviceSynopticItemStatus(ControlInterface::CONTROL_ITEM_OFFLINE);
}

void CControlCommDeviceSynopticItemController::ManageConnectionCommand(bool online)
{
    if (online)
        ManageOnlineCommand();
    else
        ManageOfflineCommand();
}

void CControlCommDeviceSynopticItemController::ManageIdentifyCommand()
{
    unsigned long uid = 0;
    if (!IsDeviceKivonControlDisconnected() && HasCommunicationUid(&uid))
        IdentifyCommand(uid, SenderId());
}

void CControlCommDeviceSynopticItemController::ManageGetVersionCommand()
{
    unsigned long uid = 0;
    if (!IsDeviceKivonControlDisconnected() && HasCommunicationUid(&uid))
        GetVersionCommand(uid, SenderId());
}

void CControlCommDeviceSynopticItemController::ManageGetParameterCommand()
{
    unsigned long uid = 0;
    if (!IsDeviceKivonControlDisconnected() && HasCommunicationUid(&uid))
        GetParametersCommand(uid, SenderId());
}

void CControlCommDeviceSynopticItemController::ManageSetControlConfigurationCommand(
    const CONTROL_CONFIGURATION& configuration)
{
    if (IsDeviceKivonControlDisconnected())
    {
        SetConfigurationValue(configuration);
        return;
    }
    unsigned long uid = 0;
    if (!HasCommunicationUid(&uid))
        return;
    SetParametersCommand(uid, SenderId(), &configuration.mac, &configuration.ip, &configuration.subnet_mask,
                         &configuration.default_gateway, static_cast<unsigned short>(configuration.tcp_commands_port),
                         static_cast<unsigned short>(configuration.udp_stream_port),
                         static_cast<unsigned short>(configuration.udp_discover_port), configuration.dhcp_enable);
}

void CControlCommDeviceSynopticItemController::ManageGetNameCommand()
{
    unsigned long uid = 0;
    if (IsDeviceKivonControlDisconnected() || GetBlockIDCommandSupport(ObjectBlockType::NAME_BLOCK_TYPE_ID) < 0)
        return;
    if (HasCommunicationUid(&uid))
        GetNameCommand(uid, SenderId());
}

void CControlCommDeviceSynopticItemController::ManageSetNameCommand()
{
    unsigned long uid = 0;
    if (IsDeviceKivonControlDisconnected() || GetBlockIDCommandSupport(ObjectBlockType::NAME_BLOCK_TYPE_ID) < 0)
        return;
    if (!HasCommunicationUid(&uid))
        return;
    const QString name = GetCustomName();
    SetNameCommand(uid, SenderId(), &name);
}

void CControlCommDeviceSynopticItemController::ManageSetControlNameCommand(const QString& name)
{
    const auto identity = GetCommDeviceIdentityController();
    const SYNOPTIC_ITEM_PRODUCT product = identity ? identity->GetProduct() : UNDEF_PRODUCT;
    if (product == CONTROL_3 || product == CONTROL_DANTE || IsDeviceKivonControlDisconnected())
    {
        SetCustomName(name);
        emit UpdateControlData(CONTROL_NAME_CONTEXT);
        return;
    }
    unsigned long uid = 0;
    if (HasCommunicationUid(&uid))
        SetNameCommand(uid, SenderId(), &name);
}

// ---- values and notifications

void CControlCommDeviceSynopticItemController::SetConfigurationValue(const CONTROL_CONFIGURATION& configuration)
{
    if (MODEL* model = ControlModel())
        model->SetControlConfiguration(configuration);
    emit UpdateControlData(CONTROL_ETH_PARAMETERS_CONTEXT);
}

void CControlCommDeviceSynopticItemController::SetNameValue(const QString& name)
{
    SetCustomName(name);
    emit UpdateControlData(CONTROL_NAME_CONTEXT);
}

bool CControlCommDeviceSynopticItemController::SetFirmwareVersionValue(const QString& version, int block_id)
{
    if (block_id == INVALID_BLOCK_ID)
    {
        if (MODEL* model = ControlModel())
            model->SetFirmwareVersion(version);
        emit UpdateControlData(CONTROL_VERSION_CONTEXT);
        CCommDeviceSynopticItemController::SetFirmwareVersionValue(version, block_id);
        return true;
    }
    const auto object = GetDataObject<CFirmwareDetailObjController>(FIRMWARE_DETAILS_OBJ_TYPE_ID, block_id);
    CASSERT_OR(object != NULL)
    {
        return false;
    }
    const bool changed = object->SetFirmwareVersion(version);
    CCommDeviceSynopticItemController::SetFirmwareVersionValue(version, block_id);
    emit UpdateData(FIRMWARE_DETAILS_OBJ_TYPE_ID, block_id);
    return changed;
}

bool CControlCommDeviceSynopticItemController::SetFirmwareNameValue(const QString& name, int block_id)
{
    CASSERT_OR(block_id != INVALID_BLOCK_ID)
    {
        return false;
    }
    const auto object = GetDataObject<CFirmwareDetailObjController>(FIRMWARE_DETAILS_OBJ_TYPE_ID, block_id);
    CASSERT_OR(object != NULL)
    {
        return false;
    }
    return object->SetFirmwareName(name);
}

QString CControlCommDeviceSynopticItemController::GetSystemFirmware()
{
    if (GetBlockID(ObjectBlockType::SYSTEM_FIRMWARE_BLOCK_TYPE_ID) == INVALID_BLOCK_ID)
    {
        const QString version = GetFirmwareVersion();
        return version.isEmpty() ? QStringLiteral("Unknown") : version;
    }
    return CCommDeviceSynopticItemController::GetSystemFirmware();
}

void CControlCommDeviceSynopticItemController::UpdateDiagnosticNearCommandResponse(
    KivonControlCommunication::RESULT result, COMMAND_CONTEXT_TYPE context, bool set)
{
    CASSERT_OR(GetCommDeviceIdentityController() != NULL)
    {
        return;
    }
    QString text = set ? QStringLiteral("set ") : QStringLiteral("get ");
    const QString label = ContextLabel(context);
    if (label.isEmpty())
        CASSERT_FALSE();
    text += label;
    const bool success =
        result == KivonControlCommunication::SUCCESS || result == KivonControlCommunication::NO_DEVICES_FOUND;
    GetDiagnosticsController().AddDiagActivity(
        text, QString(), success ? CDiagRecordModel::DIAG_TYPE_INFO : CDiagRecordModel::DIAG_TYPE_WARNING,
        CDiagRecordModel::DIAG_CONTEXT::DIAG_CNTX_COMMAND, GetUID(), QDateTime::currentDateTime(),
        CDiagRecordModel::DIAG_LEVEL_CRITICAL, MAX_OBJ_TYPE_ID, -1, static_cast<int>(context), false);
}

void CControlCommDeviceSynopticItemController::ManageSetCmd(KivonControlCommunication::RESULT result,
                                                            COMMAND_CONTEXT_TYPE context)
{
    if (result != KivonControlCommunication::SUCCESS)
        emit UpdateControlData(context, result);
    else
        ManageDataSaving(context);
    UpdateDiagnosticNearCommandResponse(result, context, true);
}

void CControlCommDeviceSynopticItemController::ManageDataSaving(COMMAND_CONTEXT_TYPE context)
{
    switch (context)
    {
    case CONTROL_ETH_PARAMETERS_CONTEXT: ManageGetParameterCommand(); break;
    case CONTROL_NAME_CONTEXT: ManageGetNameCommand(); break;
    default: CASSERT_FALSE(); break;
    }
}

// ---- reply dispatch

void CControlCommDeviceSynopticItemController::ManageResponseChanged(ResponseInterface::RESPONSE response,
                                                                     unsigned long length)
{
    const unsigned long uid = GetCommunicationUID();
    if (uid == UNDEFINED_COMMUNICATION_UID)
        return;
    const boost::shared_ptr<DeviceInfoBase> endpoint = GetDeviceInfoInterface();
    CASSERT_OR(endpoint != NULL)
    {
        return;
    }
    if (length == 0)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "response_length != 0");
        return;
    }
    if (response.header.communication_uid == uid)
    {
        HandleControlReply(response, length);
        return;
    }
    auto* control = dynamic_cast<DeviceInfoKivonControlBase*>(endpoint.get());
    const boost::shared_ptr<DeviceInfoKivonSerialDevice> channel =
        control != nullptr ? control->GetDeviceSubnetCommChannel() : boost::shared_ptr<DeviceInfoKivonSerialDevice>();
    if (channel && channel->GetCommunicationUid() == response.header.communication_uid)
        HandleDeviceReply(response, length);
}

void CControlCommDeviceSynopticItemController::HandleControlReply(const ResponseInterface::RESPONSE& response,
                                                                  unsigned long length)
{
    const ResponseInterface::RESPONSE* reply = &response;
    switch (response.payload.rsp_id)
    {
    case KIVON_CONTROL_OFFLINE_CMD_ID:
    {
        const RESULT result = OfflineResponse(reply, length);
        SetSynopticItemConnectionStatus(MODEL::CONNECTION_IDLE);
        UpdateDiagnosticNearCommandResponse(result, CONTROL_OFF_LINE_CONTEXT, true);
        ResetLedStatus();
        if (_Discovery_Command_Request)
            ManageRealDiscoveryCommand();
        break;
    }
    case KIVON_CONTROL_ONLINE_CMD_ID:
    {
        // Only the answer to an on-line command of this item counts.
        if (_Online_Replies_Expected <= 0)
        {
            QLOG_WARN() << "Control unit item" << GetUID() << ": on-line reply without an on-line command ignored";
            break;
        }
        --_Online_Replies_Expected;
        const RESULT result = OnlineResponse(reply, length);
        SetSynopticItemConnectionStatus(MODEL::CONNECTION_IDLE);
        if (result == SUCCESS)
            SetKivonControlDeviceSynopticItemStatus(ControlInterface::CONTROL_ITEM_ONLINE);
        UpdateDiagnosticNearCommandResponse(result, CONTROL_ON_LINE_CONTEXT, true);
        ResetLedStatus();
        JoinAnimation(false);
        CIotManagerInterface* iot = ItemServices::GetIotManager();
        if (iot != nullptr && iot->GetEnabledStatus())
            InitializeIotSession();
        break;
    }
    case KIVON_CONTROL_DISCOVER_CMD_ID:
    {
        const RESULT result = DiscoverResponse(reply, length);
        if (result != SUCCESS)
        {
            // No device, or the discovery failed: the operation ends here (a failure left it
            // running with the animation on).
            if (result == NO_DEVICES_FOUND)
            {
                QLOG_INFO() << "No devices found!";
            }
            else
            {
                QLOG_WARN() << "Control unit item" << GetUID() << ": discovery failed with result" << result;
            }
            ResetControlOperations();
            StopDiscoveryAnimation();
            JoinRefresh(true);
        }
        UpdateDiagnosticNearCommandResponse(result, CONTROL_DISCOVERY_CONTEXT, true);
        break;
    }
    case KIVON_CONTROL_IDENTIFY_CMD_ID:
        UpdateDiagnosticNearCommandResponse(IdentifyResponse(reply, length), CONTROL_IDENTITY_CONTEXT, true);
        break;
    case KIVON_CONTROL_GET_VERSION_CMD_ID:
    {
        unsigned short version = 0;
        const RESULT result = GetVersionResponse(reply, length, &version);
        if (result == SUCCESS)
            SetFirmwareVersionValue(QStringLiteral("%1.%2").arg((version >> 4) & 0xF).arg(version & 0xF),
                                    INVALID_BLOCK_ID);
        UpdateDiagnosticNearCommandResponse(result, CONTROL_VERSION_CONTEXT, false);
        break;
    }
    case KIVON_CONTROL_GET_PARAMETERS_CMD_ID:
    {
        CONTROL_CONFIGURATION configuration;
        unsigned short tcp = 0;
        unsigned short stream = 0;
        unsigned short discover = 0;
        const RESULT result =
            GetParametersResponse(reply, length, &configuration.mac, &configuration.ip, &configuration.subnet_mask,
                                  &configuration.default_gateway, &tcp, &stream, &discover, &configuration.dhcp_enable);
        if (result == SUCCESS)
        {
            configuration.tcp_commands_port = tcp;
            configuration.udp_stream_port = stream;
            configuration.udp_discover_port = discover;
            SetConfigurationValue(configuration);
        }
        UpdateDiagnosticNearCommandResponse(result, CONTROL_ETH_PARAMETERS_CONTEXT, false);
        break;
    }
    case KIVON_CONTROL_SET_PARAMETERS_CMD_ID:
        ManageSetCmd(SetParametersResponse(reply, length), CONTROL_ETH_PARAMETERS_CONTEXT);
        break;
    case KIVON_CONTROL_GET_NAME_CMD_ID:
    {
        QString name;
        const RESULT result = GetNameResponse(reply, length, &name);
        if (result == SUCCESS)
            SetNameValue(PlainName(name, GetCustomNameMaxLength()));
        UpdateDiagnosticNearCommandResponse(result, CONTROL_NAME_CONTEXT, false);
        break;
    }
    case KIVON_CONTROL_SET_NAME_CMD_ID: ManageSetCmd(SetNameResponse(reply, length), CONTROL_NAME_CONTEXT); break;
    case SET_SWITCH_ID:
    case GET_SWITCH_ID: HandleDeviceReply(response, length); break;
    default:
        QLOG_WARN() << "Control unit item" << GetUID() << ": reply with unknown id" << response.payload.rsp_id
                    << "ignored";
        break;
    }
}

void CControlCommDeviceSynopticItemController::HandleDeviceReply(const ResponseInterface::RESPONSE& response,
                                                                 unsigned long length)
{
    const ResponseInterface::RESPONSE* reply = &response;
    unsigned long packet_id = 0;
    int block_id = INVALID_BLOCK_ID;
    switch (response.payload.rsp_id)
    {
    case SET_VERBOSE_ID:
    {
        const KivonDeviceCommunication::RESULT result =
            _Device_Communication.SetVerboseResponse(reply, length, &packet_id);
        ManageSetCmd(result, VERBOSE_OBJ_TYPE_ID, 0, packet_id);
        break;
    }
    case SET_SWITCH_ID:
    {
        const KivonDeviceCommunication::RESULT result =
            _Device_Communication.SetSwitchResponse(reply, length, &block_id, &packet_id);
        ManageSetCmd(result, SWITCH_OBJ_TYPE_ID, block_id, packet_id);
        break;
    }
    case GET_SWITCH_ID:
    {
        int value = 0;
        const KivonDeviceCommunication::RESULT result =
            _Device_Communication.GetSwitchResponse(reply, length, &block_id, &value, &packet_id);
        if (result == KivonDeviceCommunication::SUCCESS)
            SetPresetValue(static_cast<unsigned long>(value), block_id);
        UpdateDiagnosticNearCommandResponse(result, SWITCH_OBJ_TYPE_ID, block_id, packet_id, false);
        break;
    }
    case GET_VERSION_ID:
    {
        QString name;
        QString version;
        const KivonDeviceCommunication::RESULT result =
            _Device_Communication.GetVersionResponse(reply, length, &block_id, &name, &version, &packet_id);
        if (result == KivonDeviceCommunication::SUCCESS && block_id != INVALID_BLOCK_ID)
        {
            SetFirmwareNameValue(name, block_id);
            SetFirmwareVersionValue(version, block_id);
        }
        UpdateDiagnosticNearCommandResponse(result, FIRMWARE_DETAILS_OBJ_TYPE_ID, block_id, packet_id, false);
        break;
    }
    case SET_NAME_ID:
    case GET_NAME_ID:
        // The unit sends no device-side name command; a reply of that kind is not ours.
        QLOG_WARN() << "Control unit item" << GetUID() << ": device-side name reply ignored";
        break;
    default:
        QLOG_WARN() << "Control unit item" << GetUID() << ": device-side reply with unknown id"
                    << response.payload.rsp_id << "ignored";
        break;
    }
}

// ---- parameter exchange

void CControlCommDeviceSynopticItemController::ManageDeviceSetGetParameters()
{
    if (ActionCount() == 0)
        return;
    if (FindAction(SET_PARAMETERS_ACTION))
    {
        QLOG_INFO() << "Set parameters on control device by control" << GetUID() << GetCustomName();
        SetParametersToDevice();
    }
    if (FindAction(GET_PARAMETERS_ACTION))
    {
        QLOG_INFO() << "Get parameters from control device by control" << GetUID() << GetCustomName();
        GetParametersFromDevice();
    }
    ClearActions();
}

void CControlCommDeviceSynopticItemController::SetParametersToDevice()
{
    ServiceParametersToDevice();
    if (GetBlockID(ObjectBlockType::NAME_BLOCK_TYPE_ID) != INVALID_BLOCK_ID)
        ManageSetNameCommand();
    for (const int block_type : {GROUND_BLOCK_TYPE, POWER_OUTPUT_1_BLOCK_TYPE, POWER_OUTPUT_2_BLOCK_TYPE})
    {
        const int block_id = GetBlockID(BlockType(block_type));
        if (block_id != INVALID_BLOCK_ID)
            ManageSetPreset(block_id, GetPresetValue(block_id), INTERACTION_TYPE::SYSTEM, true, BlockType(block_type));
    }
    SetGetParametersEnded();
}

void CControlCommDeviceSynopticItemController::GetParametersFromDevice()
{
    ServiceParametersToDevice();
    if (GetBlockID(ObjectBlockType::NAME_BLOCK_TYPE_ID) != INVALID_BLOCK_ID)
        ManageGetNameCommand();
    for (const int block_type : {LINK_1_2_BLOCK_TYPE, LINK_3_4_BLOCK_TYPE, GROUND_BLOCK_TYPE, POWER_OUTPUT_1_BLOCK_TYPE,
                                 POWER_OUTPUT_2_BLOCK_TYPE})
    {
        const int block_id = GetBlockID(BlockType(block_type));
        if (block_id != INVALID_BLOCK_ID)
            ManageGetPresetCommand(block_id);
    }
    SetGetParametersEnded();
}

void CControlCommDeviceSynopticItemController::ServiceParametersToDevice()
{
    const int block_id = GetBlockID(ObjectBlockType::SYSTEM_FIRMWARE_BLOCK_TYPE_ID);
    if (block_id != INVALID_BLOCK_ID)
        ManageGetVersionFirmwareCommand(block_id);
}
