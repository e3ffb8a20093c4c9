#include "synoptic_items/controller/ControlCommDeviceSynopticItemController.h"

#include "QsLogging/QsLog.h"
#include "common/utils/DbgAssert.h"
#include "communication_data/DeviceInfoKivonControlBase.h"
#include "communication_data/DeviceInfoKivonSerialDevice.h"
#include "global/SynopticItemsInformations.h"
#include "main/src/CommandResponseTask.h"
#include "synoptic_items/controller/ControlItemServices.h"
#include "synoptic_items/controller/SynopticItemIdentityController.h"

#include <QDateTime>

#include <algorithm>
#include <cstring>

namespace
{
bool IsControlKind(DeviceInfoBase::TYPE type)
{
    return type == DeviceInfoBase::KIVON_USB_CONTROL || type == DeviceInfoBase::KIVON_ETH_CONTROL ||
           type == DeviceInfoBase::KIVON_DANTE_CONTROL;
}
}

CControlCommDeviceSynopticItemController::CControlCommDeviceSynopticItemController(
    QSharedPointer<CControlCommDeviceSynopticItemModel> model)
    : CCommDeviceSynopticItemController(model), _Model(model)
{
    _Command_Pending_Timer.setInterval(COMMAND_PENDING_PERIOD_MS);
}

CControlCommDeviceSynopticItemController::~CControlCommDeviceSynopticItemController()
{
    // A unit item leaving the scene leaves the shared timers too.
    if (CControlTimersInterface* timers = ControlItemServices::GetTimers())
    {
        timers->ConnectToControlRefreshControlTask(this, false);
        timers->ConnectToControlDiscoveryAnimation(this, false);
    }
}

QString CControlCommDeviceSynopticItemController::ContextLabel(COMMAND_CONTEXT_TYPE context)
{
    switch (context)
    {
    case CONTROL_ETH_PARAMETERS_CONTEXT: return QStringLiteral("eth parameters");
    case CONTROL_NAME_CONTEXT: return QStringLiteral("name");
    case CONTROL_VERSION_CONTEXT: return QStringLiteral("version");
    case CONTROL_OFF_LINE_CONTEXT: return QStringLiteral("off line");
    case CONTROL_ON_LINE_CONTEXT: return QStringLiteral("on line");
    case CONTROL_IDENTITY_CONTEXT: return QStringLiteral("identity");
    case CONTROL_DISCOVERY_CONTEXT: return QStringLiteral("discovery - no items found");
    }
    return QString();
}

// ---- set-up

void CControlCommDeviceSynopticItemController::Initialize(int uid, SYNOPTIC_ITEM_PRODUCT product,
                                                          SYNOPTIC_ITEM_CATEGORY category)
{
    CCommDeviceSynopticItemController::Initialize(uid, product, category);
    ManageControlSignalsToSlotsConnections();
    SetSynopticItemDiscoveryStatus(MODEL::DISCOVERY_IDLE);
    SetSynopticItemConnectionStatus(MODEL::CONNECTION_IDLE);
    AllocateChnsInfo();
}

void CControlCommDeviceSynopticItemController::ManageControlSignalsToSlotsConnections()
{
    using Self = CControlCommDeviceSynopticItemController;
    qRegisterMetaType<COMMAND_CONTEXT_TYPE>("CControlCommDeviceSynopticItemController::COMMAND_CONTEXT_TYPE");
    qRegisterMetaType<OBJECT_BLOCK_ID>("OBJECT_BLOCK_ID");
    CVisualizationController& visualization = GetVisualizationController();
    connect(&visualization, &CVisualizationController::VisualizationStatusChanged, this,
            [this] { ManageSetVerboseStatus(); });
    connect(&visualization, &CVisualizationController::DetailVisualizationStatusChanged, this,
            [this] { ManageSetVerboseStatus(); });
    connect(this, &CItemController::FullScreenStatusChanged, this, [this] { ManageSetVerboseStatus(); });
    CCommandResponseTask::RegisterMetaTypes();
    connect(
        CCommandResponseTask::GetInstance(), &CCommandResponseTask::ResponseChanged, this,
        [this](ResponseInterface::RESPONSE response, size_t length) { ManageResponseChanged(response, length); },
        Qt::QueuedConnection);
    connect(&_Command_Pending_Timer, &QTimer::timeout, this, &Self::ManageCommandPendingProcedure);
    connect(this, &Self::GetQueuedDataChanged, this, &Self::ManageGetQueuedDataChanged, Qt::QueuedConnection);
}

SYNOPTIC_ITEM_TYPE CControlCommDeviceSynopticItemController::DefineSynopticItemType()
{
    return SYNOPTIC_ITEM_TYPE::CONTROL_COMM_DEVICE_ITEM;
}

void CControlCommDeviceSynopticItemController::SaveData(QJsonObject& json, bool full)
{
    GetGeneralDataObjectListController().SaveDataObject(json);
    CCommDeviceSynopticItemController::SaveData(json, full);
}

void CControlCommDeviceSynopticItemController::ReadData(QJsonObject& json)
{
    // Older files lack "data_base_array": the objects keep their defaults.
    GetGeneralDataObjectListController().ReadDataObject(json, GetCustomName());
    CCommDeviceSynopticItemController::ReadData(json);
}

// ---- model access

CControlCommDeviceSynopticItemController::MODEL* CControlCommDeviceSynopticItemController::ControlModel() const
{
    if (_Model.isNull())
        CASSERT_REPORT(__FILE__, __LINE__, "_Model != NULL");
    return _Model.data();
}

int CControlCommDeviceSynopticItemController::GetSynopticItemDiscoveryStatus() const
{
    const MODEL* model = ControlModel();
    return model != nullptr ? model->GetSynopticItemDiscoveryStatus() : MODEL::DISCOVERY_STATUS_UNDEF;
}

CControlCommDeviceSynopticItemController::MODEL::SYNOPTIC_ITEM_CONNECTION_STATUS
CControlCommDeviceSynopticItemController::GetSynopticItemConnectionStatus() const
{
    const MODEL* model = ControlModel();
    return model != nullptr ? model->GetSynopticItemConnectionStatus() : MODEL::CONNECTION_STATUS_UNDEF;
}

QString CControlCommDeviceSynopticItemController::GetFirmwareVersion() const
{
    const MODEL* model = ControlModel();
    return model != nullptr ? model->GetFirmwareVersion() : QString();
}

QString CControlCommDeviceSynopticItemController::GetSpecificIdentificationInfo() const
{
    const MODEL* model = ControlModel();
    return model != nullptr ? model->GetSpecificIdentificationInfo() : QString();
}

void CControlCommDeviceSynopticItemController::SetSpecificIdentificationInfo(const QString& info)
{
    if (MODEL* model = ControlModel())
        model->SetSpecificIdentificationInfo(info);
}

double CControlCommDeviceSynopticItemController::GetSampleFrequency() const
{
    const MODEL* model = ControlModel();
    return model != nullptr ? model->GetSampleFrequency() : 0.0;
}

void CControlCommDeviceSynopticItemController::SetSampleFrequency(double frequency)
{
    if (MODEL* model = ControlModel())
        model->SetSampleFrequency(frequency);
}

int CControlCommDeviceSynopticItemController::GetChannelsNumber() const
{
    const MODEL* model = ControlModel();
    return model != nullptr ? model->GetChannelsNumber() : 0;
}

CControlCommDeviceSynopticItemController::CHANNEL_INFO
CControlCommDeviceSynopticItemController::GetChannelInfo(int channel_index) const
{
    const MODEL* model = ControlModel();
    return model != nullptr ? model->GetChannelInfo(channel_index) : CHANNEL_INFO();
}

void CControlCommDeviceSynopticItemController::SetChannelInfo(const CHANNEL_INFO& info, int channel_index)
{
    if (MODEL* model = ControlModel())
        model->SetChannelInfo(info, channel_index);
}

CControlCommDeviceSynopticItemController::CONTROL_CONFIGURATION
CControlCommDeviceSynopticItemController::GetControlConfiguration() const
{
    const MODEL* model = ControlModel();
    return model != nullptr ? model->GetControlConfiguration() : CONTROL_CONFIGURATION();
}

int CControlCommDeviceSynopticItemController::GetConnectionType() const
{
    const auto identity = GetCommDeviceIdentityController();
    CASSERT_OR(identity != NULL)
    {
        return 1;
    }
    switch (identity->GetDeviceInfoType())
    {
    case DeviceInfoBase::KIVON_USB_CONTROL: return 1;
    case DeviceInfoBase::KIVON_ETH_CONTROL: return 2;
    case DeviceInfoBase::KIVON_DANTE_CONTROL: return 3;
    default: return 1;
    }
}

// ---- status

void CControlCommDeviceSynopticItemController::SetSynopticItemDiscoveryStatus(
    MODEL::SYNOPTIC_ITEM_DISCOVERY_STATUS status)
{
    MODEL* model = ControlModel();
    if (model == nullptr || model->GetSynopticItemDiscoveryStatus() == status)
        return;
    model->SetSynopticItemDiscoveryStatus(status);
    emit RefreshEventTimeData(GetUID());
}

void CControlCommDeviceSynopticItemController::SetSynopticItemConnectionStatus(
    MODEL::SYNOPTIC_ITEM_CONNECTION_STATUS status)
{
    MODEL* model = ControlModel();
    if (model == nullptr || model->GetSynopticItemConnectionStatus() == status)
        return;
    model->SetSynopticItemConnectionStatus(status);
    emit RefreshEventTimeData(GetUID());
}

DeviceInfoKivonControlBase* CControlCommDeviceSynopticItemController::ControlEndpoint() const
{
    const boost::shared_ptr<DeviceInfoBase> endpoint = GetDeviceInfoInterface();
    if (!endpoint)
        return nullptr;
    if (!IsControlKind(endpoint->GetType()))
    {
        CASSERT_FALSE();
        return nullptr;
    }
    return dynamic_cast<DeviceInfoKivonControlBase*>(endpoint.get());
}

void CControlCommDeviceSynopticItemController::SetKivonControlDeviceSynopticItemStatus(
    ControlInterface::CONTROL_DEVICE_KIVON_SYNOPTIC_ITEM_STATUS status)
{
    const boost::shared_ptr<DeviceInfoBase> endpoint = GetDeviceInfoInterface();
    CASSERT_OR(endpoint != NULL)
    {
        return;
    }
    if (DeviceInfoKivonControlBase* control = ControlEndpoint())
        control->SetKivonControlStatus(status);
}

bool CControlCommDeviceSynopticItemController::IsKivonControlOperationInProgress() const
{
    return GetSynopticItemDiscoveryStatus() == MODEL::DISCOVERY_IN_PROGRESS ||
           GetSynopticItemConnectionStatus() == MODEL::CONNECTION_IN_PROGRESS;
}

void CControlCommDeviceSynopticItemController::ResetControlOperations()
{
    _Online_Command_Pending = false;
    if (GetSynopticItemConnectionStatus() == MODEL::CONNECTION_IN_PROGRESS)
        SetSynopticItemConnectionStatus(MODEL::CONNECTION_IDLE);
    if (GetSynopticItemDiscoveryStatus() == MODEL::DISCOVERY_IN_PROGRESS)
        SetSynopticItemDiscoveryStatus(MODEL::DISCOVERY_IDLE);
}

void CControlCommDeviceSynopticItemController::ResetLedStatus()
{
    ClearChnsInfo();
    emit ControlRefreshTask();
}

void CControlCommDeviceSynopticItemController::JoinRefresh(bool join)
{
    if (CControlTimersInterface* timers = ControlItemServices::GetTimers())
        timers->ConnectToControlRefreshControlTask(this, join);
    else
        LogOnce(_Timers_Missing_Logged, QStringLiteral("No control timers for control unit item %1").arg(GetUID()));
}

void CControlCommDeviceSynopticItemController::JoinAnimation(bool join)
{
    if (CControlTimersInterface* timers = ControlItemServices::GetTimers())
        timers->ConnectToControlDiscoveryAnimation(this, join);
    else
        LogOnce(_Timers_Missing_Logged, QStringLiteral("No control timers for control unit item %1").arg(GetUID()));
}

void CControlCommDeviceSynopticItemController::LogOnce(std::atomic<bool>& flag, const QString& text) const
{
    if (!flag.exchange(true))
    {
        QLOG_WARN() << text;
    }
}

void CControlCommDeviceSynopticItemController::StartDiscoveryAnimation()
{
    _Led_Index = 0;
    _Previous_Led_Index = 0;
    _Led_Step = 0;
    JoinAnimation(true);
}

void CControlCommDeviceSynopticItemController::StopDiscoveryAnimation()
{
    ResetLedStatus();
    JoinAnimation(false);
}

void CControlCommDeviceSynopticItemController::FlushAllCommands()
{
    unsigned long uid = 0;
    if (HasCommunicationUid(&uid))
        FlushCommands(uid);
}

bool CControlCommDeviceSynopticItemController::DetachCommunicationDriver(bool remove)
{
    const bool changed = CCommDeviceSynopticItemController::DetachCommunicationDriver(remove);
    if (changed && IsDeviceKivonControlDisconnected())
        ManageKivonControlDetached();
    return changed;
}

void CControlCommDeviceSynopticItemController::ManageKivonControlDetached()
{
    if (!IsDeviceKivonControlDisconnected())
        return;
    KivonControlGoToDisconnected();
    UpdateSynopticItemStatus();
    emit KivonControlStatusChanged();
}

bool CControlCommDeviceSynopticItemController::IsTestManagementSupported()
{
    return false;
}

bool CControlCommDeviceSynopticItemController::IsIdentifyManagementSupported()
{
    const boost::shared_ptr<DeviceInfoBase> endpoint = GetDeviceInfoInterface();
    return endpoint && endpoint->GetType() != DeviceInfoBase::KIVON_DANTE_CONTROL;
}

bool CControlCommDeviceSynopticItemController::IsFlashLedManagementSupported()
{
    return IsIdentifyManagementSupported();
}

// ---- the refresh task's side

void CControlCommDeviceSynopticItemController::UpdateRealTimeDeviceData()
{
    const boost::shared_ptr<DeviceInfoBase> endpoint = GetDeviceInfoInterface();
    if (!endpoint || !IsControlKind(endpoint->GetType()))
    {
        CASSERT_FALSE();
        return;
    }
    auto* control = dynamic_cast<DeviceInfoKivonControlBase*>(endpoint.get());
    if (control == nullptr)
        return;
    const ControlInterface::STATUS link_status = control->GetDeviceStatus();
    // A unit that comes back starts off line.
    if (link_status == ControlInterface::DISCONNECTED_STATUS)
        control->SetKivonControlStatus(ControlInterface::CONTROL_ITEM_OFFLINE);
    SetDeviceConnected(link_status != ControlInterface::DISCONNECTED_STATUS);
    CCommDeviceSynopticItemController::UpdateRealTimeDeviceData();
}

// ---- transitions, on the event-loop thread

void CControlCommDeviceSynopticItemController::RecordActivity(const QString& text, CDiagRecordModel::DIAG_TYPE type)
{
    CDiagRecordModel::DIAG_CONTEXT context = CDiagRecordModel::DIAG_CONTEXT::DIAG_CNTX_USB_CONNECTION_STATUS;
    switch (GetConnectionType())
    {
    case 2: context = CDiagRecordModel::DIAG_CONTEXT::DIAG_CNTX_ETH_CONNECTION_STATUS; break;
    case 3: context = CDiagRecordModel::DIAG_CONTEXT::DIAG_CNTX_DANTE_CONNECTION_STATUS; break;
    default: break;
    }
    GetDiagnosticsController().AddDiagActivity(text, QString(), type, context, GetUID(), QDateTime::currentDateTime(),
                                               CDiagRecordModel::DIAG_LEVEL_CRITICAL, MAX_OBJ_TYPE_ID, -1,
                                               static_cast<int>(context), false);
}

void CControlCommDeviceSynopticItemController::KivonControlGoToConnected()
{
    RecordActivity(QStringLiteral("connected"), CDiagRecordModel::DIAG_TYPE_INFO);
    if (!_Command_Pending_Timer.isActive())
        _Command_Pending_Timer.start(COMMAND_PENDING_PERIOD_MS);
    JoinRefresh(true);
}

void CControlCommDeviceSynopticItemController::KivonControlGoToDisconnected()
{
    const int discovery = GetSynopticItemDiscoveryStatus();
    SetSynopticItemDiscoveryStatus(MODEL::DISCOVERY_IDLE);
    SetSynopticItemConnectionStatus(MODEL::CONNECTION_IDLE);
    RecordActivity(QStringLiteral("disconnected"), CDiagRecordModel::DIAG_TYPE_WARNING);
    if (discovery == MODEL::DISCOVERY_IN_PROGRESS)
    {
        ResetLedStatus();
        JoinAnimation(false);
    }
}

void CControlCommDeviceSynopticItemController::KivonControlGoToOnLine()
{
    _Queue_Management_Controller.Clear();
    CCommDeviceSynopticItemController::KivonControlGoToOnLine();
}

void CControlCommDeviceSynopticItemController::KivonControlGoToOffLine()
{
    CIotManagerInterface* iot = ItemServices::GetIotManager();
    if (iot != nullptr && iot->GetEnabledStatus())
        TerminateIotSession();
}

void CControlCommDeviceSynopticItemController::DeviceItemGoToConnected()
{
    CCommDeviceSynopticItemController::DeviceItemGoToConnected();
    ManageSetVerboseStatus();
}

void CControlCommDeviceSynopticItemController::UpdateSynopticItemStatus()
{
    const ControlInterface::CONTROL_DEVICE_KIVON_SYNOPTIC_ITEM_STATUS status = GetKivonControlStatus();
    const CDiagRecordModel::DIAG_TYPE level = GetDiagnosticsController().GetDiagnosticCriticalAlarmIssues();
    switch (level)
    {
    case CDiagRecordModel::DIAG_TYPE_NONE:
    case CDiagRecordModel::DIAG_TYPE_INFO:
        SetDiagnosticItemStatus(status == ControlInterface::CONTROL_ITEM_ONLINE    ? DIAGNOSTIC_OK
                                : status == ControlInterface::CONTROL_ITEM_OFFLINE ? DIAGNOSTIC_CONNECTED
                                                                                   : DIAGNOSTIC_DISCONNECTED);
        break;
    case CDiagRecordModel::DIAG_TYPE_WARNING: SetDiagnosticItemStatus(DIAGNOSTIC_WARNING); break;
    case CDiagRecordModel::DIAG_TYPE_ERROR: SetDiagnosticItemStatus(DIAGNOSTIC_ERROR); break;
    default: CASSERT_FALSE(); break;
    }
    switch (status)
    {
    case ControlInterface::CONTROL_ITEM_DISCONNECTED: SetSynopticItemStatus(SYNOPTIC_ITEM_DISCONNECTED); break;
    case ControlInterface::CONTROL_ITEM_OFFLINE: SetSynopticItemStatus(SYNOPTIC_ITEM_OFFLINE); break;
    case ControlInterface::CONTROL_ITEM_ONLINE: SetSynopticItemStatus(SYNOPTIC_ITEM_ONLINE); break;
    default: CASSERT_FALSE(); break;
    }
}

void CControlCommDeviceSynopticItemController::ManageSetGetDeviceParametersEnded()
{
    if (!_Command_Pending_Timer.isActive())
        _Command_Pending_Timer.start(COMMAND_PENDING_PERIOD_MS);
}

// ---- periodic work

void CControlCommDeviceSynopticItemController::ManageControlRefreshTask()
{
    if (GetCommunicationUID() == UNDEFINED_COMMUNICATION_UID)
        return;
    DeviceInfoKivonControlBase* control = ControlEndpoint();
    if (control == nullptr)
        return;
    std::string info;
    if (control->GetConnectionInfo(&info))
        SetSpecificIdentificationInfo(QString::fromStdString(info));
    SetSampleFrequency(control->GetSampligFrequency());
    if (IsDeviceKivonControlDisconnected())
    {
        ClearChnsInfo();
    }
    else
    {
        const std::list<uint32_t> statuses = control->GetChannelStatusList();
        int line = 0;
        for (const uint32_t status : statuses)
        {
            if (line >= GetChannelsNumber())
                break;
            CHANNEL_INFO info_of_line;
            const int connected = GetConnectedSynoptiItemToChannel(line);
            info_of_line._Connected_Items = static_cast<uint16_t>(connected);
            if (connected == 0)
                info_of_line._Channel_State = 2;
            else if (status <= 1)
                info_of_line._Channel_State = 2;
            else if (status == 2)
                info_of_line._Channel_State = 1;
            else if (status == 3)
                info_of_line._Channel_State = 3;
            else
            {
                // The unit's own data: logged, the line shows nothing lit.
                LogOnce(_Line_Status_Logged, QStringLiteral("Control unit item %1: line %2 reports status %3")
                                                 .arg(GetUID())
                                                 .arg(line)
                                                 .arg(status));
                info_of_line._Channel_State = 2;
            }
            SetChannelInfo(info_of_line, line);
            ++line;
        }
    }
    emit ControlRefreshTask();
}

void CControlCommDeviceSynopticItemController::ManageControlDiscoveryTask()
{
    const int lines = GetChannelsNumber();
    if (lines <= 0)
        return;
    // Kept inside the line count whatever the count is.
    if (_Led_Index < 0 || _Led_Index >= lines)
        _Led_Index = 0;
    if (_Previous_Led_Index < 0 || _Previous_Led_Index >= lines)
        _Previous_Led_Index = 0;
    if (lines == 1)
        _Led_Step = 0;
    else if (_Led_Index == 0)
        _Led_Step = 1;
    else if (_Led_Index == lines - 1)
        _Led_Step = -1;
    CHANNEL_INFO unlit;
    unlit._Connected_Items = 0;
    unlit._Channel_State = 2;
    SetChannelInfo(unlit, _Previous_Led_Index);
    CHANNEL_INFO lit;
    lit._Connected_Items = 0;
    lit._Channel_State = 1;
    SetChannelInfo(lit, _Led_Index);
    _Previous_Led_Index = _Led_Index;
    _Led_Index += _Led_Step;
    emit ControlRefreshTask();
}

void CControlCommDeviceSynopticItemController::ManageCommandPendingProcedure()
{
    const unsigned long uid = GetCommunicationUID();
    if (uid == UNDEFINED_COMMUNICATION_UID || CommandsPending(uid))
        return;
    _Command_Pending_Timer.stop();
    QTimer::singleShot(COMMAND_PENDING_PERIOD_MS, this, [this] { ManageDeviceSetGetParameters(); });
}

// ---- the status records of the unit models

boost::shared_ptr<DeviceInfoKivonSerialDevice> CControlCommDeviceSynopticItemController::DeviceChannel() const
{
    const boost::shared_ptr<DeviceInfoBase> endpoint = GetDeviceInfoInterface();
    auto* control = dynamic_cast<DeviceInfoKivonControlBase*>(endpoint.get());
    const boost::shared_ptr<DeviceInfoKivonSerialDevice> channel =
        control != nullptr ? control->GetDeviceSubnetCommChannel() : boost::shared_ptr<DeviceInfoKivonSerialDevice>();
    if (!channel)
        LogOnce(_Channel_Missing_Logged,
                QStringLiteral("Control unit item %1: the link has no device channel of the unit").arg(GetUID()));
    return channel;
}

void CControlCommDeviceSynopticItemController::UpdateChannelStatus(const STATUS_LAYOUT& basic,
                                                                   const STATUS_LAYOUT& verbose)
{
    CControlCommDeviceSynopticItemController::UpdateRealTimeDeviceData();
    if (GetCommunicationUID() == UNDEFINED_COMMUNICATION_UID)
        return;
    const boost::shared_ptr<DeviceInfoKivonSerialDevice> channel = DeviceChannel();
    if (!channel)
        return;
    uint8_t buffer[STATUS_BUFFER_SIZE] = {};
    unsigned long kind = 0;
    bool size_error = false;
    channel->GetStatus(&kind, buffer, sizeof(buffer), &size_error, nullptr);
    const unsigned long size = std::min<unsigned long>(channel->GetStatusSize(kind), sizeof(buffer));
    ApplyStatusRecord(kind, buffer, size, size_error, basic, verbose);
}

void CControlCommDeviceSynopticItemController::SetParametersWithUnitSettings()
{
    ManageGetParameterCommand();
    ManageSetNameCommand();
    CControlCommDeviceSynopticItemController::SetParametersToDevice();
}

void CControlCommDeviceSynopticItemController::GetParametersWithUnitSettings()
{
    ManageGetParameterCommand();
    ManageGetNameCommand();
    CControlCommDeviceSynopticItemController::GetParametersFromDevice();
}

void CControlCommDeviceSynopticItemController::ApplyStatusRecord(unsigned long kind, const uint8_t* data,
                                                                 unsigned long size, bool size_error,
                                                                 const STATUS_LAYOUT& basic,
                                                                 const STATUS_LAYOUT& verbose)
{
    SetDeviceStatusCompliance(!size_error);
    if (!IsDeviceConnected() || !IsDeviceStatusCompliance())
    {
        ResetObjectToDefault();
        return;
    }
    if (kind != 0 && kind != 1)
    {
        // The unit's own data: logged once, nothing written.
        LogOnce(_Status_Kind_Logged,
                QStringLiteral("Control unit item %1: status record of kind %2 ignored").arg(GetUID()).arg(kind));
        return;
    }
    _Status_Kind_Logged = false;
    SetVerbose(kind, GetBlockID(static_cast<ObjectBlockType::OBJ_BLOCK_TYPE_ID>(VERBOSE_BLOCK_TYPE)));
    const STATUS_LAYOUT& layout = kind == 0 ? basic : verbose;
    for (int i = 0; i < layout.count; ++i)
    {
        const STATUS_FIELD& field = layout.fields[i];
        const int width = field.kind == STATUS_FIELD::CURRENT ? 4 : 1;
        if (data == nullptr || field.offset < 0 || static_cast<unsigned long>(field.offset + width) > size ||
            field.offset + width > layout.size)
            continue;
        const uint8_t byte = data[field.offset];
        const int block_id = field.kind == STATUS_FIELD::ALL_TEMPERATURES
                                 ? INVALID_BLOCK_ID
                                 : GetBlockID(static_cast<ObjectBlockType::OBJ_BLOCK_TYPE_ID>(field.block_type));
        switch (field.kind)
        {
        case STATUS_FIELD::STATE: SetState(byte & 0x03u, block_id); break;
        case STATUS_FIELD::QUEUE: SetQueuedData((byte >> 2) & 0x01u, block_id); break;
        case STATUS_FIELD::METER: SetMeterSignal(byte, block_id); break;
        case STATUS_FIELD::SIGNAL_DETECTED: SetSignalDetected(byte, block_id); break;
        case STATUS_FIELD::ACTIVE_CHANNEL_TYPE: SetActiveChannelType(byte, block_id); break;
        case STATUS_FIELD::TEMPERATURE: SetTemperature(byte, block_id); break;
        case STATUS_FIELD::ALL_TEMPERATURES: SetOutTemperature(byte); break;
        case STATUS_FIELD::CURRENT:
        {
            float current = 0.0f;
            std::memcpy(&current, data + field.offset, sizeof(current)); // little-endian on every target
            SetCurrentSignal(static_cast<double>(current), block_id);
            break;
        }
        case STATUS_FIELD::OUTPUT_STATUS: SetOutputStatus(byte, block_id); break;
        }
    }
}
