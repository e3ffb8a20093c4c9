// Connection, compliance and status of a communicating device item: the link status from the
// refresh task, the transitions on the event loop, whether a command may be sent now, and the
// table of commands that await their answer.
#include "synoptic_items/controller/CommDeviceSynopticItemController.h"

#include "QsLogging/QsLog.h"
#include "common/utils/DbgAssert.h"
#include "communication_data/DeviceInfoKivonControlBase.h"
#include "communication_data/DeviceInfoKivonDanteDevice.h"
#include "communication_data/DeviceInfoKivonSerialDevice.h"
#include "communication_data/DeviceInfoKivonUsbDevice.h"
#include "main/src/controller/GlobalSettingsController.h"

#include <QMutexLocker>

#include <exception>

// ---- model state

bool CCommDeviceSynopticItemController::IsDeviceConnected() const
{
    const CCommDeviceSynopticItemModel* model = CommModel();
    return model != nullptr && model->IsDeviceConnected();
}

bool CCommDeviceSynopticItemController::IsDeviceStatusCompliance() const
{
    const CCommDeviceSynopticItemModel* model = CommModel();
    return model != nullptr && model->IsDeviceStatusCompliance();
}

ControlInterface::CONTROL_DEVICE_KIVON_SYNOPTIC_ITEM_STATUS
CCommDeviceSynopticItemController::GetKivonControlStatus() const
{
    const CCommDeviceSynopticItemModel* model = CommModel();
    return model != nullptr ? model->GetKivonControlStatus() : ControlInterface::CONTROL_ITEM_DISCONNECTED;
}

SYNOPTIC_ITEM_STATUS CCommDeviceSynopticItemController::GetSynopticItemStatus() const
{
    const CCommDeviceSynopticItemModel* model = CommModel();
    return model != nullptr ? model->GetSynopticItemStatus() : SYNOPTIC_ITEM_UNDEF;
}

DIAGNOSTIC_STATUS CCommDeviceSynopticItemController::GetDiagnosticItemStatus() const
{
    const CCommDeviceSynopticItemModel* model = CommModel();
    return model != nullptr ? model->GetDiagnosticItemStatus() : DIAGNOSTIC_UNDEF;
}

bool CCommDeviceSynopticItemController::IsDeviceOnLine() const
{
    return IsDeviceConnected() && GetKivonControlStatus() == ControlInterface::CONTROL_ITEM_ONLINE;
}

bool CCommDeviceSynopticItemController::IsDeviceOffLine() const
{
    return IsDeviceConnected() && GetKivonControlStatus() == ControlInterface::CONTROL_ITEM_OFFLINE;
}

bool CCommDeviceSynopticItemController::IsDeviceKivonControlOnLine() const
{
    return GetKivonControlStatus() == ControlInterface::CONTROL_ITEM_ONLINE;
}

bool CCommDeviceSynopticItemController::IsDeviceKivonControlOffLine() const
{
    return GetKivonControlStatus() == ControlInterface::CONTROL_ITEM_OFFLINE;
}

bool CCommDeviceSynopticItemController::IsDeviceKivonControlDisconnected() const
{
    return GetKivonControlStatus() == ControlInterface::CONTROL_ITEM_DISCONNECTED;
}

bool CCommDeviceSynopticItemController::SetDeviceFlag(bool value, bool (CCommDeviceSynopticItemModel::*get)() const,
                                                      void (CCommDeviceSynopticItemModel::*set)(bool),
                                                      void (CCommDeviceSynopticItemController::*notify)(bool))
{
    CCommDeviceSynopticItemModel* model = CommModel();
    if (model == nullptr)
        return false;
    const bool old_value = (model->*get)();
    if (old_value == value)
        return false;
    (model->*set)(value);
    emit(this->*notify)(old_value);
    return true;
}

bool CCommDeviceSynopticItemController::SetDeviceConnected(bool connected)
{
    return SetDeviceFlag(connected, &CCommDeviceSynopticItemModel::IsDeviceConnected,
                         &CCommDeviceSynopticItemModel::SetDeviceConnected,
                         &CCommDeviceSynopticItemController::DeviceStatusChanged);
}

bool CCommDeviceSynopticItemController::SetDeviceStatusCompliance(bool compliance)
{
    return SetDeviceFlag(compliance, &CCommDeviceSynopticItemModel::IsDeviceStatusCompliance,
                         &CCommDeviceSynopticItemModel::SetDeviceStatusCompliance,
                         &CCommDeviceSynopticItemController::DeviceComplianceStatusChanged);
}

void CCommDeviceSynopticItemController::SetSynopticItemStatus(SYNOPTIC_ITEM_STATUS status)
{
    CCommDeviceSynopticItemModel* model = CommModel();
    if (model == nullptr || model->GetSynopticItemStatus() == status)
        return;
    model->SetSynopticItemStatus(status);
    emit SynopticItemStatusChanged(GetUID());
}

void CCommDeviceSynopticItemController::SetDiagnosticItemStatus(DIAGNOSTIC_STATUS status)
{
    if (CCommDeviceSynopticItemModel* model = CommModel())
        model->SetDiagnosticItemStatus(status);
}

void CCommDeviceSynopticItemController::ResetKivonControlStatus()
{
    if (CCommDeviceSynopticItemModel* model = CommModel())
        model->SetKivonControlStatus(ControlInterface::CONTROL_ITEM_DISCONNECTED);
}

void CCommDeviceSynopticItemController::ResetDeviceConnection()
{
    if (CCommDeviceSynopticItemModel* model = CommModel())
        model->SetDeviceConnected(false);
}

// ---- the refresh task's side

void CCommDeviceSynopticItemController::UpdateRealTimeData()
{
    const boost::shared_ptr<DeviceInfoBase> endpoint = GetDeviceInfoInterface();
    if (!endpoint || endpoint->GetCommunicationUid() == UNDEFINED_COMMUNICATION_UID)
        return;
    UpdateRealTimeDeviceData();
    emit RefreshRealTimeData();
}

void CCommDeviceSynopticItemController::ReadEndpointStatus(
    const boost::shared_ptr<DeviceInfoBase>& endpoint, long* link_status,
    ControlInterface::CONTROL_DEVICE_KIVON_SYNOPTIC_ITEM_STATUS* control_status)
{
    *link_status = 0;
    *control_status = ControlInterface::CONTROL_ITEM_DISCONNECTED;
    const auto from_control = [&](DeviceInfoBase* control)
    {
        // Only control endpoints report a link state; anything else counts as down.
        auto* unit = dynamic_cast<DeviceInfoKivonControlBase*>(control);
        if (unit == nullptr)
            return;
        *link_status = unit->GetDeviceStatus();
        *control_status = unit->GetKivonControlStatus();
    };
    switch (endpoint->GetType())
    {
    case DeviceInfoBase::KIVON_USB_DEVICE:
        if (auto* usb = dynamic_cast<DeviceInfoKivonUsbDevice*>(endpoint.get()))
            *link_status = usb->GetDeviceStatus();
        *control_status = ControlInterface::CONTROL_ITEM_ONLINE;
        break;
    case DeviceInfoBase::KIVON_SERIAL_DEVICE:
        if (auto* serial = dynamic_cast<DeviceInfoKivonSerialDevice*>(endpoint.get()))
            from_control(serial->GetControlInfo().get());
        break;
    case DeviceInfoBase::KIVON_DANTE_DEVICE:
        if (auto* dante = dynamic_cast<DeviceInfoKivonDanteDevice*>(endpoint.get()))
            from_control(dante->GetControlInfo().get());
        break;
    case DeviceInfoBase::KIVON_USB_CONTROL:
    case DeviceInfoBase::KIVON_ETH_CONTROL:
    case DeviceInfoBase::KIVON_DANTE_CONTROL: from_control(endpoint.get()); break;
    default: CASSERT_FALSE(); break;
    }
}

void CCommDeviceSynopticItemController::UpdateRealTimeDeviceData()
{
    const boost::shared_ptr<DeviceInfoBase> endpoint = GetDeviceInfoInterface();
    if (!endpoint)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "_Device_Info_Interface != NULL");
        return;
    }
    CCommDeviceSynopticItemModel* model = CommModel();
    if (model == nullptr)
        return;
    long link_status = 0;
    ControlInterface::CONTROL_DEVICE_KIVON_SYNOPTIC_ITEM_STATUS control_status;
    ReadEndpointStatus(endpoint, &link_status, &control_status);
    const ControlInterface::CONTROL_DEVICE_KIVON_SYNOPTIC_ITEM_STATUS new_status =
        link_status != 0 ? control_status : ControlInterface::CONTROL_ITEM_DISCONNECTED;
    const ControlInterface::CONTROL_DEVICE_KIVON_SYNOPTIC_ITEM_STATUS old_status = model->GetKivonControlStatus();
    if (new_status == old_status)
        return;
    model->SetKivonControlStatus(new_status);
    emit AnalyzeKivonControlStatusChanged(old_status, new_status);
}

// ---- transitions, on the event-loop thread

void CCommDeviceSynopticItemController::ManageAnalyzeKivonControlStatusChanged(
    ControlInterface::CONTROL_DEVICE_KIVON_SYNOPTIC_ITEM_STATUS old_status,
    ControlInterface::CONTROL_DEVICE_KIVON_SYNOPTIC_ITEM_STATUS)
{
    // Decided on the model's current status: a later change may have come before this slot ran.
    const ControlInterface::CONTROL_DEVICE_KIVON_SYNOPTIC_ITEM_STATUS current = GetKivonControlStatus();
    if (current == ControlInterface::CONTROL_ITEM_DISCONNECTED)
        KivonControlGoToDisconnected();
    else if (old_status == ControlInterface::CONTROL_ITEM_DISCONNECTED &&
             current == ControlInterface::CONTROL_ITEM_OFFLINE)
        KivonControlGoToConnected();
    else if (old_status == ControlInterface::CONTROL_ITEM_OFFLINE && current == ControlInterface::CONTROL_ITEM_ONLINE)
        KivonControlGoToOnLine();
    else if (old_status == ControlInterface::CONTROL_ITEM_ONLINE && current == ControlInterface::CONTROL_ITEM_OFFLINE)
        KivonControlGoToOffLine();
    UpdateSynopticItemStatus();
    emit KivonControlStatusChanged();
}

void CCommDeviceSynopticItemController::ManageDeviceStatusChanged(bool old_communication_status)
{
    const bool connected = IsDeviceConnected();
    if (!old_communication_status && connected)
    {
        DeviceItemGoToConnected();
        if (IsDeviceOnLine())
            DeviceItemGoToOnLine();
    }
    else if (old_communication_status && !connected)
    {
        DeviceItemGoToDisconnected();
        SetIotSessionId(IotConstValues::IOT_INVALID_SESSION_ID);
    }
    UpdateSynopticItemStatus();
}

void CCommDeviceSynopticItemController::ManageDeviceComplianceStatusChanged(bool old_status_compliance)
{
    if (!old_status_compliance || IsDeviceStatusCompliance())
        return;
    _Diagnostics_Controller.AddDiagActivity(
        QStringLiteral("firmware upgrade needed"), QString(), CDiagRecordModel::DIAG_TYPE_WARNING,
        CDiagRecordModel::DIAG_CONTEXT::DIAG_CNTX_GENERIC, GetUID(), QDateTime::currentDateTime(),
        CDiagRecordModel::DIAG_LEVEL_CRITICAL, MAX_OBJ_TYPE_ID, INVALID_BLOCK_ID, 1, false);
    UpdateSynopticItemStatus();
}

void CCommDeviceSynopticItemController::KivonControlGoToOnLine()
{
    ClearCommandPending();
    _Diagnostics_Controller.SetAllDiagnosticsAsOld();
    if (IsDeviceConnected())
        DeviceItemGoToOnLine();
}

void CCommDeviceSynopticItemController::DeviceItemGoToConnected()
{
    if (!IsKivonUsbDevice())
        return;
    ClearCommandPending();
    _Diagnostics_Controller.SetAllDiagnosticsAsOld();
}

void CCommDeviceSynopticItemController::DeviceItemGoToDisconnected() {}

void CCommDeviceSynopticItemController::DeviceItemGoToOnLine() {}

void CCommDeviceSynopticItemController::KivonControlGoToConnected() {}

void CCommDeviceSynopticItemController::KivonControlGoToOffLine() {}

void CCommDeviceSynopticItemController::KivonControlGoToDisconnected() {}

void CCommDeviceSynopticItemController::UpdateSynopticItemStatus()
{
    const CDiagRecordModel::DIAG_TYPE level = _Diagnostics_Controller.GetDiagnosticCriticalAlarmIssues();
    switch (level)
    {
    case CDiagRecordModel::DIAG_TYPE_NONE:
    case CDiagRecordModel::DIAG_TYPE_INFO:
        SetDiagnosticItemStatus(IsDeviceOnLine()      ? DIAGNOSTIC_OK
                                : IsDeviceConnected() ? DIAGNOSTIC_CONNECTED
                                                      : DIAGNOSTIC_DISCONNECTED);
        break;
    case CDiagRecordModel::DIAG_TYPE_WARNING: SetDiagnosticItemStatus(DIAGNOSTIC_WARNING); break;
    case CDiagRecordModel::DIAG_TYPE_ERROR: SetDiagnosticItemStatus(DIAGNOSTIC_ERROR); break;
    default: CASSERT_FALSE(); break;
    }
    SetSynopticItemStatus(IsDeviceOnLine()    ? SYNOPTIC_ITEM_ONLINE
                          : IsDeviceOffLine() ? SYNOPTIC_ITEM_OFFLINE
                                              : SYNOPTIC_ITEM_DISCONNECTED);
}

bool CCommDeviceSynopticItemController::IsDeviceCommandUsable(COMMAND_TYPE command_type)
{
    const boost::shared_ptr<DeviceInfoBase> endpoint = GetDeviceInfoInterface();
    if (!endpoint || endpoint->GetCommunicationUid() == UNDEFINED_COMMUNICATION_UID)
        return false;
    switch (command_type)
    {
    case GET_DEVICE_COMMAND:
    case SERVICE_DEVICE_COMMAND: return IsDeviceConnected() && IsDeviceStatusCompliance();
    case SET_DEVICE_COMMAND:
        return IsDeviceOnLine() && IsDeviceStatusCompliance() &&
               !CGlobalSettingsController::GetInstance()->GetShowModeStatus();
    default: CASSERT_FALSE(); return false;
    }
}

// ---- pending commands

void CCommDeviceSynopticItemController::InsertCommandPending(unsigned short command_id, int block_id,
                                                             const QVariant* value)
{
    QMutexLocker lock(&_Command_Pending_Mutex);
    try
    {
        QSharedPointer<CCommandPending> pending = QSharedPointer<CCommandPending>::create(block_id);
        if (value != nullptr)
            pending->SetValue(*value);
        _Command_Pending_Map.insert(command_id, pending);
    }
    catch (const std::exception& e)
    {
        CASSERT_EXCEPTION(e);
    }
}

uint64_t CCommDeviceSynopticItemController::SendAndInsertCommandPending(unsigned short command_id, int block_id,
                                                                        const QVariant* value,
                                                                        const std::function<uint64_t()>& send)
{
    QMutexLocker lock(&_Command_Pending_Mutex);
    const uint64_t packet = send();
    try
    {
        QSharedPointer<CCommandPending> pending = QSharedPointer<CCommandPending>::create(block_id);
        if (value != nullptr)
            pending->SetValue(*value);
        _Command_Pending_Map.insert(command_id, pending);
    }
    catch (const std::exception& e)
    {
        CASSERT_EXCEPTION(e);
    }
    return packet;
}

bool CCommDeviceSynopticItemController::IsCommandPending(unsigned short command_id, int block_id)
{
    QMutexLocker lock(&_Command_Pending_Mutex);
    for (auto it = _Command_Pending_Map.constFind(command_id);
         it != _Command_Pending_Map.constEnd() && it.key() == command_id; ++it)
    {
        if (it.value().isNull())
        {
            CASSERT_REPORT(__FILE__, __LINE__, "curr_command != NULL");
            continue;
        }
        if (it.value()->GetBlockId() == block_id)
            return true;
    }
    return false;
}

void CCommDeviceSynopticItemController::RemoveCommandPending(unsigned short command_id, int block_id)
{
    QMutexLocker lock(&_Command_Pending_Mutex);
    for (auto it = _Command_Pending_Map.find(command_id); it != _Command_Pending_Map.end() && it.key() == command_id;
         ++it)
    {
        if (!it.value().isNull() && it.value()->GetBlockId() == block_id)
        {
            _Command_Pending_Map.erase(it);
            return;
        }
    }
    // Called on a device's answer: a repeated or late answer finds nothing, which is no
    // programming error.
    QLOG_WARN() << "No pending command" << command_id << "for block" << block_id << "of item" << GetUID();
}

QSharedPointer<CCommandPending> CCommDeviceSynopticItemController::GetCommandPending(unsigned short command_id)
{
    QMutexLocker lock(&_Command_Pending_Mutex);
    const auto it = _Command_Pending_Map.constFind(command_id);
    if (it == _Command_Pending_Map.constEnd() || it.value().isNull())
        return QSharedPointer<CCommandPending>();
    // A copy, so the caller reads it without the table's lock.
    return QSharedPointer<CCommandPending>::create(*it.value());
}

void CCommDeviceSynopticItemController::ClearCommandPending()
{
    QMutexLocker lock(&_Command_Pending_Mutex);
    _Command_Pending_Map.clear();
}
