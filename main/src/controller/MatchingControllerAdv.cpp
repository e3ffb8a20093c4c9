// The matching controller: start, link events and their evaluation, the panel decision, and the
// live connection refresh of an open matching run.
#include "main/src/controller/MatchingControllerAdv.h"

#include "common/utils/DbgAssert.h"
#include "communication_data/CommunicationData.h"
#include "kivon/KivonControlCommands.h"
#include "kivon/KivonControlCommunication.h"
#include "kivon/KivonDeviceCommandIds.h"
#include "kivon/KivonEthControlUdpDiscover.h"
#include "main/src/CommandResponseTask.h"
#include "main/src/controller/CommunicationDriverNotifier.h"
#include "main/src/controller/GlobalSettingsController.h"
#include "main/src/controller/SynopticItemsController.h"

#include "QsLogging/QsLog.h"

#include <QEventLoop>
#include <QMetaObject>

#include <exception>

CMatchingControllerAdv::CMatchingControllerAdv(CSynopticItemsController* registry, CommunicationData* communication)
    : _Registry(registry != nullptr ? registry : CSynopticItemsController::GetInstance()),
      _Communication(communication != nullptr ? communication : CommunicationData::GetInstance())
{
    qRegisterMetaType<MATCHING_EVENT>("MATCHING_EVENT");
    qRegisterMetaType<QList<COMMUNICATION_UID>>("QList<COMMUNICATION_UID>");
    qRegisterMetaType<QList<unsigned long>>("QList<unsigned long>");
    qRegisterMetaType<COMMUNICATION_UID>("COMMUNICATION_UID");
    qRegisterMetaType<ITEM_DATA_UID>("ITEM_DATA_UID");
    qRegisterMetaType<QList<ITEM_DATA_UID>>("QList<ITEM_DATA_UID>");
    qRegisterMetaType<KIVON_CONTROL_MODEL>("KIVON_CONTROL_MODEL");
    qRegisterMetaType<KivonUsbControl::CONTROL_EVENT>("KivonUsbControl::CONTROL_EVENT");
    qRegisterMetaType<ControlInterface::DEVICE_CONFIGURATION>("ControlInterface::DEVICE_CONFIGURATION");
    CCommandResponseTask::RegisterMetaTypes();
    _Refresh_Timer.setSingleShot(false);
    _Command_Pending_Timer.setSingleShot(false);
    CItemBlockIdCache::GetInstance().SetRegistry(_Registry);
}

CMatchingControllerAdv::~CMatchingControllerAdv()
{
    CCommunicationDriverNotifier::GetInstance()->SetDeviceUsbConnectedHandler(nullptr, {});
    // The prototypes are items: they go with the controller, before the application object.
    CItemBlockIdCache::GetInstance().Clear();
    CItemBlockIdCache::GetInstance().SetRegistry(nullptr);
}

void CMatchingControllerAdv::Initialize(QObject* main_view_controller)
{
    _Main_View_Controller = main_view_controller;
    CCommunicationDriverNotifier* notifier = CCommunicationDriverNotifier::GetInstance();
    connect(this, &CMatchingControllerAdv::MatchingPolicyChanged, this,
            &CMatchingControllerAdv::ManageMatchingPolicyChanged, Qt::QueuedConnection);
    if (main_view_controller != nullptr &&
        main_view_controller->metaObject()->indexOfSlot("ManageActionFullZoom()") >= 0)
        connect(this, SIGNAL(MatchingPolicyFinished(COMMUNICATION_UID)), main_view_controller,
                SLOT(ManageActionFullZoom()), Qt::QueuedConnection);
    connect(CCommandResponseTask::GetInstance(), &CCommandResponseTask::ResponseChanged, this,
            &CMatchingControllerAdv::ManageResponseChanged, Qt::QueuedConnection);
    connect(&_Refresh_Timer, &QTimer::timeout, this, &CMatchingControllerAdv::ManageRefreshTask);
    connect(notifier, &CCommunicationDriverNotifier::NotifyKivonControlEthernetDiscoveryCallback, this,
            &CMatchingControllerAdv::ManageKivonControlEthernetDiscoveryCallback, Qt::QueuedConnection);
    // A blocking queued call would hang the watcher at shut-down: the hand-off is bounded.
    notifier->SetDeviceUsbConnectedHandler(
        this, [this](std::string* port, std::string* serial_number, boost::shared_ptr<KivonSerial> control_software,
                     DeviceInfoBase::SERIAL_DEVICE_DESCRIPTOR* descriptor)
        { return ManageDeviceUsbConnectedCallback(port, serial_number, control_software, descriptor); });
    connect(notifier, &CCommunicationDriverNotifier::NotifyDeviceUsbDisconnectedCallback, this,
            &CMatchingControllerAdv::ManageDeviceUsbDisconnectedCallback, Qt::DirectConnection);
    connect(notifier, &CCommunicationDriverNotifier::NotifyManageKivonControlUsbConnectionCallback, this,
            &CMatchingControllerAdv::ManageKivonControlUsbConnectionCallback, Qt::QueuedConnection);
    connect(&_Command_Pending_Timer, &QTimer::timeout, this, &CMatchingControllerAdv::ManageCommandPendingTask);
}

// ---- events and evaluation

void CMatchingControllerAdv::RunOrDefer(std::function<void()> handler)
{
    if (_Busy)
    {
        _Deferred.append(std::move(handler));
        return;
    }
    handler();
}

void CMatchingControllerAdv::ReplayDeferred()
{
    if (_Deferred.isEmpty())
        return;
    // One at a time, each from the event loop, so a replayed event that starts a load defers the rest.
    QTimer::singleShot(0, this,
                       [this]
                       {
                           if (_Busy || _Deferred.isEmpty())
                               return;
                           const std::function<void()> handler = _Deferred.takeFirst();
                           handler();
                           ReplayDeferred();
                       });
}

void CMatchingControllerAdv::FillDatabase(const QList<COMMUNICATION_UID>& comm_uids)
{
    const bool was_busy = _Busy;
    _Busy = true;
    _Data_Base_Tracker.Clear();
    LoadKivonControDetectedItems(comm_uids);
    LoadDanteControDetectedItems(comm_uids);
    LoadUSBDeviceDetetcedItems(comm_uids);
    LoadKivonControSoftwarelItems(comm_uids);
    LoadDanteControSoftwareItems(comm_uids);
    LoadUSBDeviceSoftwareItems(comm_uids);
    DataBase()->StoreCrc(SOFTWARE_TOPOLOGY);
    _Busy = was_busy;
}

void CMatchingControllerAdv::ManageMatchingPolicyChanged(MATCHING_EVENT event_type, QList<COMMUNICATION_UID> comm_uids)
{
    if (_Busy)
    {
        // A load, merge or validation is walking the database: this event comes after it.
        _Deferred.append([this, event_type, comm_uids] { ManageMatchingPolicyChanged(event_type, comm_uids); });
        return;
    }
    if (DataBase()->IsCrcNotInitialized())
    {
        FillDatabase(comm_uids);
        const MATCHING_OPERATION operation = EvaluateMatchingPanelOperation();
        if (operation != AUTOMATIC_MATCHING_OPERATION)
        {
            _Refresh_Timer.start(_Timing.refresh_period_ms);
            if (event_type == CONTROL_DISCOVERY_DONE_EVENT && !comm_uids.isEmpty() &&
                _Communication->DeviceExist(comm_uids.first()))
            {
                const auto control = _Communication->GetKivonControlBase(comm_uids.first());
                if (control && control->GetKivonControlStatus() == ControlInterface::CONTROL_ITEM_OFFLINE)
                {
                    KivonControlCommunication sender;
                    sender.OnlineCommand(comm_uids.first(), 1);
                }
            }
        }
        MatchingEnvironmentAnalisys(operation);
        return;
    }
    QList<unsigned long> touched;
    _Busy = true;
    MergeDatabase(event_type, comm_uids, touched);
    _Busy = false;
    _Refresh_Timer.start(_Timing.refresh_period_ms);
    emit RefreshPanelMatchingView(event_type, touched);
    ReplayDeferred();
}

MATCHING_OPERATION CMatchingControllerAdv::EvaluateMatchingPanelOperation()
{
    CMatchignItemDataBase* data_base = DataBase();
    if (data_base->NumDevice(DETECTED_TOPOLOGY) < 1)
        return UNDEFINED_OPERATION;
    MATCHING_OPERATION ret_value = UNDEFINED_OPERATION;
    const auto open_panel = [&ret_value] { ret_value = OPEN_PANEL_OPERATION; };
    const auto automatic = [&ret_value]
    {
        if (ret_value == UNDEFINED_OPERATION)
            ret_value = AUTOMATIC_MATCHING_OPERATION;
    };

    // Network controls, then Dante controls: a matched project control takes the devices of its
    // detected control when it has none yet.
    for (ITEM_DATA_TYPE type :
         {ITEM_DATA_TYPE::KIVON_CONTROL_ITEM, ITEM_DATA_TYPE::USB_DEVICE_ITEM, ITEM_DATA_TYPE::DANTE_CONTROL_ITEM})
    {
        if (data_base->NumDeviceByType(DETECTED_TOPOLOGY, type) < 1)
            continue;
        const int software_count = data_base->NumDeviceByType(SOFTWARE_TOPOLOGY, type);
        if (software_count == 0)
        {
            data_base->CopyData(DETECTED_TOPOLOGY, SOFTWARE_TOPOLOGY, type);
            automatic();
            continue;
        }
        if (software_count != data_base->NumDeviceByType(DETECTED_TOPOLOGY, type))
        {
            open_panel();
            continue;
        }
        bool panel = false;
        for (const ITEM_DATA& item : data_base->GetDevicesByType(SOFTWARE_TOPOLOGY, type))
        {
            if (!item->IsMatched(true))
            {
                panel = true;
                break;
            }
            if (type == ITEM_DATA_TYPE::USB_DEVICE_ITEM)
                continue;
            const ITEM_DATA detected = data_base->GetDeviceByUid(DETECTED_TOPOLOGY, item->GetMatchedItemUid());
            if (detected == nullptr || !detected->IsMatchingInProgress(false))
                continue;
            const auto detected_control = detected.staticCast<CItemDataBaseControlController>();
            const auto software_control = item.staticCast<CItemDataBaseControlController>();
            if (detected_control->GetKivonDevices().isEmpty())
                continue;
            if (software_control->GetKivonDevices().isEmpty())
            {
                if (type == ITEM_DATA_TYPE::KIVON_CONTROL_ITEM)
                    item.staticCast<CItemDataKivonControlController>()->CopyKivonDevices(detected);
                else
                    item.staticCast<CItemDataDanteControlController>()->CopyKivonDevices(detected);
            }
            else if (software_control->GetKivonDevices().size() != detected_control->GetKivonDevices().size())
            {
                panel = true;
                break;
            }
        }
        if (panel)
            open_panel();
        else
            automatic();
    }
    if (ret_value == UNDEFINED_OPERATION)
    {
        QLOG_DEBUG() << "Matching Phase - detected nodes of no kind matching takes";
    }
    return ret_value;
}

void CMatchingControllerAdv::MatchingEnvironmentAnalisys(MATCHING_OPERATION operation)
{
    switch (operation)
    {
    case MANUAL_MATCHING_OPERATION:
    case AUTOMATIC_MATCHING_OPERATION:
        ValidateMatching();
        InitializeCoupledStatus();
        _Registry->ManageNewItemsPosition();
        break;
    case ABORT_MATCHING_OPERATION:
        _Communication->StopCommunicationTask();
        RemoveKivonControlCommunicationInterface();
        _Communication->StartCommunicationTask();
        emit MatchingPolicyAborted();
        break;
    case OPEN_PANEL_OPERATION: MatchingEnvironmentAnalisys(OpenMatchingPanel()); break;
    case UNDEFINED_OPERATION: break;
    default: CASSERT_FALSE(); break;
    }
    _Refresh_Timer.stop();
    _Data_Base_Tracker.Clear();
    ReplayDeferred();
}

MATCHING_OPERATION CMatchingControllerAdv::OpenMatchingPanel()
{
    if (_Panel_Opener == nullptr)
    {
        QLOG_WARN() << "Matching Phase - the matching panel cannot be shown in this build: matching aborted";
        return ABORT_MATCHING_OPERATION;
    }
    try
    {
        switch (_Panel_Opener->ShowMatchingPanel(this))
        {
        case 1: return MANUAL_MATCHING_OPERATION;
        case 0: return ABORT_MATCHING_OPERATION;
        default: CASSERT_FALSE(); return ABORT_MATCHING_OPERATION;
        }
    }
    catch (const std::exception& exception)
    {
        CASSERT_EXCEPTION(exception);
        return ABORT_MATCHING_OPERATION;
    }
}

void CMatchingControllerAdv::OpenPanelMatchingManually()
{
    if (_Busy)
    {
        QLOG_INFO() << "Matching Phase - matching already running";
        return;
    }
    FillDatabase({});
    StartRefreshTask();
    MatchingEnvironmentAnalisys(OPEN_PANEL_OPERATION);
}

void CMatchingControllerAdv::StartRefreshTask()
{
    _Refresh_Timer.start(_Timing.refresh_period_ms);
}

void CMatchingControllerAdv::ManageActionDiscovery()
{
    CGlobalSettingsController* settings = CGlobalSettingsController::GetInstance();
    const bool started = KivonEthControlUdpDiscover::GetInstance()->Start(
        static_cast<unsigned short>(settings->GetDiscoveryUdpPort()), settings->GetDiscoveryTimeOut(),
        [] { CCommunicationDriverNotifier::GetInstance()->ManageKivonControlEthernetDiscoveryCallback(); });
    if (!started)
    {
        QLOG_WARN() << "Matching Phase - the discovery port could not be opened";
    }
}

void CMatchingControllerAdv::ManageActionDanteDiscovery()
{
    const auto dante_control = _Communication->CreateDanteControlIfNotExist();
    if (!dante_control)
    {
        // No Dante network on this machine: nothing to discover.
        QLOG_INFO() << "Matching Phase - no Dante control: Dante discovery not started";
        return;
    }
    emit MatchingPolicyChanged(DANTE_DISCOVERY_DONE_EVENT,
                               QList<COMMUNICATION_UID>{dante_control->GetCommunicationUid()});
}

// ---- replies and the two timers

void CMatchingControllerAdv::ManageResponseChanged(ResponseInterface::RESPONSE response, size_t response_length)
{
    if (response_length == 0)
        return;
    switch (response.payload.rsp_id)
    {
    case KIVON_CONTROL_DISCOVER_CMD_ID: ManageControlDiscoveryDone(response.header.communication_uid); return;
    case KIVON_GET_LOGIC_ID_CMD_ID:
    case KIVON_SET_FLASH_LED_CMD_ID:
    case KIVON_SET_QUEUE_CMD_ID:
    case KIVON_GET_VERSION_CMD_ID:
    case KIVON_GET_SWITCH_CMD_ID:
    case KIVON_GET_NFC_UNIQUE_ID_CMD_ID:
    case KIVON_GET_FLASH_LED_CMD_ID:
    case KIVON_GET_QUEUE_CMD_ID:
    case KIVON_GET_DEVICE_UNIQUE_ID_CMD_ID:
    case KIVON_GET_IR_UNIQUE_ID_CMD_ID:
    case KIVON_GET_CUSTOM_LABEL_CMD_ID:
    case KIVON_GET_IDENTIFY_CMD_ID:
    case KIVON_GET_SYSTEM_LOCK_CMD_ID:
    case DANTE_GET_CUSTOM_NAME_CMD_ID:
        for (const ITEM_DATA& node : DataBase()->GetDevicesByTopology(DETECTED_TOPOLOGY))
            node->ManageResponseChanged(response, static_cast<unsigned long>(response_length));
        return;
    default: return;
    }
}

void CMatchingControllerAdv::ManageCommandPendingTask()
{
    int pending = 0;
    for (ITEM_DATA_TYPE type :
         {ITEM_DATA_TYPE::KIVON_CONTROL_ITEM, ITEM_DATA_TYPE::DANTE_CONTROL_ITEM, ITEM_DATA_TYPE::USB_DEVICE_ITEM})
    {
        for (const ITEM_DATA& node : DataBase()->GetDevicesByType(DETECTED_TOPOLOGY, type))
        {
            if (node->IsCommandPending())
                ++pending;
        }
    }
    if (pending > 0)
    {
        // A reply that arrived restarts the idle bound; a link that went silent ends the wait.
        if (pending != _Pending_Seen)
        {
            _Pending_Seen = pending;
            _Idle_Clock.restart();
            return;
        }
        if (_Idle_Clock.elapsed() < _Timing.identification_idle_ms)
            return;
        int abandoned = 0;
        for (const ITEM_DATA& node : DataBase()->GetDevicesByTopology(DETECTED_TOPOLOGY))
            abandoned += node->AbandonPendingCommands();
        QLOG_WARN() << "Matching Phase - identification requests without reply given up:" << abandoned;
    }
    _Command_Pending_Timer.stop();
    emit NotCommandToManage();
}

void CMatchingControllerAdv::WaitingCommandActivityPending()
{
    QEventLoop loop;
    connect(this, &CMatchingControllerAdv::NotCommandToManage, &loop, &QEventLoop::quit);
    _Pending_Seen = -1;
    _Idle_Clock.start();
    _Command_Pending_Timer.start(_Timing.command_pending_period_ms);
    loop.exec();
}

ITEM_DATA_CONNECTION_STATUS CMatchingControllerAdv::EndpointStatus(unsigned long uid)
{
    if (uid == UNDEFINED_COMMUNICATION_UID)
        return ITEM_DATA_DISCONNECTED;
    const auto endpoint = _Communication->GetDeviceInfoBase(uid);
    if (!endpoint)
        return ITEM_DATA_DISCONNECTED;
    return endpoint->GetConnected() ? ITEM_DATA_CONNECTED : ITEM_DATA_DISCONNECTED;
}

void CMatchingControllerAdv::ManageRefreshTask()
{
    if (_Busy || !_Mutex.tryLock())
        return;
    for (const ITEM_DATA& item_detected : DataBase()->GetDevicesByTopology(DETECTED_TOPOLOGY))
    {
        RefreshUsbDeviceConnectionChanged(item_detected);
        RefreshKivonControlConnectionChanged(item_detected);
        RefreshDanteControlConnectionChanged(item_detected);
    }
    _Mutex.unlock();
}

void CMatchingControllerAdv::RefreshUsbDeviceConnectionChanged(const ITEM_DATA& item_detected)
{
    if (item_detected->GetType() != ITEM_DATA_TYPE::USB_DEVICE_ITEM)
        return;
    const ITEM_DATA_CONNECTION_STATUS status = EndpointStatus(item_detected->GetCommunicationUid());
    bool detected_changed = false;
    bool software_changed = false;
    if (item_detected->GetConnectedStatus(false) != status)
    {
        item_detected->SetConnectedStatus(status);
        detected_changed = true;
    }
    ITEM_DATA item_software;
    if (item_detected->IsMatched(false))
    {
        item_software = DataBase()->GetDeviceByUid(SOFTWARE_TOPOLOGY, item_detected->GetMatchedItemUid());
        if (item_software != nullptr && item_software->GetConnectedStatus(false) != status)
        {
            if (status == ITEM_DATA_DISCONNECTED)
            {
                item_software->SetMatchedItemUid(UNDEFINED_ITEM_DATA_UID);
                item_detected->SetMatchedItemUid(UNDEFINED_ITEM_DATA_UID);
            }
            item_software->SetConnectedStatus(status);
            software_changed = true;
        }
    }
    if (detected_changed)
        emit ConnectionStatusChanged(item_detected->GetUid());
    if (software_changed)
        emit ConnectionStatusChanged(item_software->GetUid());
}

void CMatchingControllerAdv::RefreshKivonControlConnectionChanged(const ITEM_DATA& item_detected)
{
    if (item_detected->GetType() == ITEM_DATA_TYPE::KIVON_CONTROL_ITEM)
        RefreshControlConnectionChanged(item_detected);
}

void CMatchingControllerAdv::RefreshDanteControlConnectionChanged(const ITEM_DATA& item_detected)
{
    if (item_detected->GetType() == ITEM_DATA_TYPE::DANTE_CONTROL_ITEM)
        RefreshControlConnectionChanged(item_detected);
}

void CMatchingControllerAdv::RefreshControlConnectionChanged(const ITEM_DATA& item_detected)
{
    // The control's link status, then its devices' endpoints (only while the control is connected).
    const auto control = item_detected.staticCast<CItemDataBaseControlController>();
    ITEM_DATA_CONNECTION_STATUS status = ITEM_DATA_DISCONNECTED;
    const unsigned long uid = item_detected->GetCommunicationUid();
    if (uid != UNDEFINED_COMMUNICATION_UID)
    {
        const auto endpoint = _Communication->GetKivonControlBase(uid);
        if (endpoint)
            status = endpoint->GetDeviceStatus() == ControlInterface::DISCONNECTED_STATUS ? ITEM_DATA_DISCONNECTED
                                                                                          : ITEM_DATA_CONNECTED;
    }
    bool detected_changed = false;
    if (control->GetConnectedStatus(false) != status)
    {
        control->SetConnectedStatus(status);
        detected_changed = true;
    }
    if (status == ITEM_DATA_CONNECTED)
    {
        for (const KIVON_DEVICE_ITEM_DATA& kivon_item : control->GetKivonDevices())
        {
            const ITEM_DATA_CONNECTION_STATUS device_status = EndpointStatus(kivon_item->GetCommunicationUid());
            if (kivon_item->GetConnectedStatus(false) != device_status)
            {
                kivon_item->SetConnectedStatus(device_status);
                detected_changed = true;
            }
        }
    }
    ITEM_DATA item_software;
    bool software_changed = false;
    if (control->IsMatched(false))
    {
        item_software = DataBase()->GetDeviceByUid(SOFTWARE_TOPOLOGY, control->GetMatchedItemUid());
        if (item_software != nullptr)
        {
            if (item_software->GetConnectedStatus(false) != status)
            {
                item_software->SetConnectedStatus(status);
                if (status == ITEM_DATA_DISCONNECTED)
                {
                    item_software->SetMatchedItemUid(UNDEFINED_ITEM_DATA_UID);
                    control->SetMatchedItemUid(UNDEFINED_ITEM_DATA_UID);
                }
                software_changed = true;
            }
            if (item_software->RefreshChildsConnection(item_detected, true))
                software_changed = true;
        }
    }
    if (detected_changed)
        emit ConnectionStatusChanged(item_detected->GetUid());
    if (software_changed)
        emit ConnectionStatusChanged(item_software->GetUid());
}
