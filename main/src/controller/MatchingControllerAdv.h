#pragma once

// Matching: every link event loads the project's devices and the detected devices into the
// matching database, pairs them by identity and routing, and binds the project items to their
// endpoints, automatically or after the user's matching panel. Event-loop thread, but for the
// removal of a USB-serial device, which reaches it on the watcher's thread.

#include "communication_data/CommunicationIdentifiers.h"
#include "communication_data/DeviceInfoKivonControlBase.h"
#include "communication_data/DeviceInfoKivonDanteControl.h"
#include "communication_data/DeviceInfoKivonEthControl.h"
#include "communication_data/DeviceInfoKivonUsbControl.h"
#include "communication_data/DeviceInfoKivonUsbDevice.h"
#include "kivon/KivonUsbControl.h"
#include "main/src/controller/MatchingItemData.h"
#include "main/src/controller/ShellServices.h"

#include <QElapsedTimer>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QTimer>

#include <boost/shared_ptr.hpp>

#include <functional>
#include <list>
#include <string>
#include <vector>

class CommunicationData;
class CSynopticItemsController;
class KivonUsbSerialDevice;
class CMatchingControllerAdv;

enum MATCHING_EVENT : int32_t
{
    USB_CONTROL_ATTACHED_EVENT = 0,
    USB_CONTROL_DETACHED_EVENT = 1,
    ETHERNET_DISCOVERY_DONE_EVENT = 2,
    USB_DEVICE_ATTACHED_EVENT = 3,
    USB_DEVICE_DETACHED_EVENT = 4,
    CONTROL_DISCOVERY_DONE_EVENT = 5,
    DANTE_DISCOVERY_DONE_EVENT = 6
};
Q_DECLARE_METATYPE(MATCHING_EVENT)

enum MATCHING_OPERATION : int32_t
{
    MANUAL_MATCHING_OPERATION = 0,
    ABORT_MATCHING_OPERATION = 1,
    AUTOMATIC_MATCHING_OPERATION = 2,
    OPEN_PANEL_OPERATION = 3,
    UNDEFINED_OPERATION = 4
};

// The matching panel, shown modally by the matching UI: 1 when the user applied, 0 when closed.
class CMatchingPanelOpenerInterface
{
public:
    virtual ~CMatchingPanelOpenerInterface() = default;
    virtual int ShowMatchingPanel(CMatchingControllerAdv* controller) = 0;
};

// What validation asks of a network-control item beyond the communicating core: whether its
// go-on-line command waits for the end of matching, and arming it.
class CKivonControlOnlineCommandInterface
{
public:
    virtual ~CKivonControlOnlineCommandInterface() = default;
    virtual bool IsOnlineCommandPending() const = 0;
    virtual void SetOnlineCommandPending(bool pending) = 0;
};

class CMatchingControllerAdv : public QObject, public CMatchingControllerInterface
{
    Q_OBJECT

public:
    // Bounds and periods; tests shorten them.
    struct TIMING
    {
        int refresh_period_ms = 1000;
        int command_pending_period_ms = 30;
        // The identification wait gives up on replies after this long without one arriving.
        int identification_idle_ms = 30000;
    };

    explicit CMatchingControllerAdv(CSynopticItemsController* registry = nullptr,
                                    CommunicationData* communication = nullptr);
    ~CMatchingControllerAdv() override;

    // ---- the shell's seam
    void Initialize(QObject* main_view_controller) override;
    void ManageActionDiscovery() override;
    void ManageActionDanteDiscovery() override;
    void OpenPanelMatchingManually() override;

    void SetTiming(const TIMING& timing) { _Timing = timing; }
    void SetPanelOpener(CMatchingPanelOpenerInterface* opener) { _Panel_Opener = opener; }
    void SetUsbSerialWatcher(KivonUsbSerialDevice* watcher) { _Usb_Serial_Watcher = watcher; }
    CMatchignItemDataBaseInstanceTracker* Data() { return &_Data_Base_Tracker; }
    void SetGoOnlineToAllStatus(bool status) { _Go_Online_To_All_Status = status; }
    void StartRefreshTask();
    // Nothing loading, merging or validating, and no event waiting to be replayed.
    bool IsIdle() const { return !_Busy && _Deferred.isEmpty(); }

    // ---- evaluation (21.101)
    void FillDatabase(const QList<COMMUNICATION_UID>& comm_uids);
    MATCHING_OPERATION EvaluateMatchingPanelOperation();
    void MatchingEnvironmentAnalisys(MATCHING_OPERATION operation);
    MATCHING_OPERATION OpenMatchingPanel();

    // ---- detected topology (21.104)
    void LoadKivonControDetectedItems(const QList<unsigned long>& comm_uids);
    void LoadDanteControDetectedItems(const QList<unsigned long>& comm_uids);
    void LoadUSBDeviceDetetcedItems(const QList<unsigned long>& comm_uids);
    void LoadKivonDetectedItems(boost::shared_ptr<DeviceInfoKivonControlBase> control,
                                QSharedPointer<CItemDataKivonControlController> node);
    void LoadDanteDetectedItems(boost::shared_ptr<DeviceInfoKivonControlBase> control,
                                QSharedPointer<CItemDataDanteControlController> node);
    QSharedPointer<CItemDataKivonControlController>
    AddKivonControlUsb(boost::shared_ptr<DeviceInfoKivonUsbControl> control, const QList<unsigned long>& comm_uids);
    QSharedPointer<CItemDataDanteControlController>
    AddDanteControlDevice(boost::shared_ptr<DeviceInfoKivonDanteControl> control,
                          const QList<unsigned long>& comm_uids);
    QSharedPointer<CItemDataUSBDeviceController>
    AddDetectedUsbDevice(boost::shared_ptr<DeviceInfoKivonUsbDevice> device, const QList<unsigned long>& comm_uids);
    static SYNOPTIC_ITEM_PRODUCT GetKivonControlProduct(KIVON_CONTROL_MODEL model);
    void WaitingCommandActivityPending();

    // ---- project topology (21.105)
    void LoadKivonControSoftwarelItems(const QList<unsigned long>& comm_uids);
    void LoadDanteControSoftwareItems(const QList<unsigned long>& comm_uids);
    void LoadUSBDeviceSoftwareItems(const QList<unsigned long>& comm_uids);

    // ---- merging link events into an open run (21.106)
    void MergeDatabase(MATCHING_EVENT event, QList<unsigned long> comm_uids, QList<unsigned long>& touched);
    void InitializeCoupledStatus();

    // ---- validation (21.107, 21.108)
    void ValidateMatching();
    void ValidateMatchingKivonControl(QList<COMMUNICATION_UID>& uids);
    void ValidateMatchingDanteControl(QList<COMMUNICATION_UID>& uids);
    void ValidateMatchingUsbDevice(QList<COMMUNICATION_UID>& uids);
    void ValidatedMatchingKivonItems(QSharedPointer<CItemDataKivonControlController> project,
                                     QSharedPointer<CItemDataKivonControlController> detected);
    void ValidatedMatchingDanteItems(QSharedPointer<CItemDataDanteControlController> project,
                                     QSharedPointer<CItemDataDanteControlController> detected);
    void RemoveKivonControlCommunicationInterface();
    void RemoveAllUnusedCommunicationInterface() { RemoveKivonControlCommunicationInterface(); }

    // ---- link events (21.102)
    COMMUNICATION_UID CreateKivonControlCommunicationDriver(KIVON_CONTROL_MODEL model,
                                                            DeviceInfoKivonUsbControl::DESCRIPTOR* kivon_usb_desc,
                                                            DeviceInfoKivonEthControl::DESCRIPTOR* kivon_eth_desc);
    COMMUNICATION_UID CreateUsbDeviceCommunicationDriver(std::string* port, std::string* usb_serial_number,
                                                         boost::shared_ptr<KivonSerial> control_software,
                                                         DeviceInfoBase::SERIAL_DEVICE_DESCRIPTOR* device_descriptor);
    void CreateControlDeviceCommunicationDriver(COMMUNICATION_UID control_communication_id);
    static void FilterListWithDevicesManaged(std::list<DeviceInfoBase::SERIAL_DEVICE_DESCRIPTOR>& list);
    static void FilterListWithDevicesManaged(std::list<DeviceInfoBase::ETHERNET_DEVICE_DESCRIPTOR>& list);
    void DetachSynopticItemCommunicationInterface(const std::vector<COMMUNICATION_UID>& uids);
    bool ManageDeviceUsbConnected(std::string* port, std::string* serial_number,
                                  boost::shared_ptr<KivonSerial> control_software,
                                  DeviceInfoBase::SERIAL_DEVICE_DESCRIPTOR* device_descriptor);

signals:
    void MatchingPolicyChanged(MATCHING_EVENT event_type, QList<COMMUNICATION_UID> comm_uids);
    void MatchingPolicyFinished(COMMUNICATION_UID control_communication_id);
    void RefreshPanelMatchingView(MATCHING_EVENT event_type, QList<ITEM_DATA_UID> items_uid);
    void ConnectionStatusChanged(ITEM_DATA_UID uid);
    void GenericRefresh(ITEM_DATA_UID uid);
    void NotCommandToManage();
    void MatchingPolicyAborted();

public slots:
    void ManageMatchingPolicyChanged(MATCHING_EVENT event_type, QList<COMMUNICATION_UID> comm_uids);
    void ManageKivonControlEthernetDiscoveryCallback();
    void ManageKivonControlUsbConnectionCallback(unsigned long uid, KivonUsbControl::CONTROL_EVENT connection,
                                                 KIVON_CONTROL_MODEL model,
                                                 ControlInterface::DEVICE_CONFIGURATION configuration);
    bool ManageDeviceUsbConnectedCallback(std::string* port, std::string* serial_number,
                                          boost::shared_ptr<KivonSerial> control_software,
                                          DeviceInfoBase::SERIAL_DEVICE_DESCRIPTOR* device_descriptor);
    void ManageDeviceUsbDisconnectedCallback(const std::string* port, unsigned long unique_id);
    void ManageControlDiscoveryDone(COMMUNICATION_UID control_communication_id);
    void ManageResponseChanged(ResponseInterface::RESPONSE response, size_t response_length);
    void ManageRefreshTask();
    void ManageCommandPendingTask();

private:
    // A link event's registry change, run now or, while a load, merge or validation walks the
    // registry, after it.
    void RunOrDefer(std::function<void()> handler);
    void ReplayDeferred();
    void HandleUsbDeviceRemoved(COMMUNICATION_UID unique_id);
    void RefreshUsbDeviceConnectionChanged(const ITEM_DATA& item_detected);
    void RefreshKivonControlConnectionChanged(const ITEM_DATA& item_detected);
    void RefreshDanteControlConnectionChanged(const ITEM_DATA& item_detected);
    void RefreshControlConnectionChanged(const ITEM_DATA& item_detected);
    ITEM_DATA_CONNECTION_STATUS EndpointStatus(unsigned long uid);
    void AttachUsbKivonControl(const QList<unsigned long>& comm_uids, QList<unsigned long>& touched);
    void AttachUsbDevice(const QList<unsigned long>& comm_uids, QList<unsigned long>& touched);
    void AttachDanteControl(const QList<unsigned long>& comm_uids, QList<unsigned long>& touched);
    void DetachDetectedDevice(const QList<unsigned long>& comm_uids, QList<unsigned long>& touched);
    void ControlDiscoveryDetectedItems(const QList<unsigned long>& comm_uids, QList<unsigned long>& touched);
    void ArmGoOnline(const ITEM_DATA& project, const ITEM_DATA& detected, COMMUNICATION_UID& uid);
    QSharedPointer<class CCommDeviceSynopticItemController> ItemOf(const ITEM_DATA& node) const;
    CMatchignItemDataBase* DataBase() { return _Data_Base_Tracker.DataBase(); }

    QMutex _Mutex;
    CMatchignItemDataBaseInstanceTracker _Data_Base_Tracker;
    QTimer _Refresh_Timer;
    bool _Go_Online_To_All_Status = false;
    QTimer _Command_Pending_Timer;

    CSynopticItemsController* const _Registry;
    CommunicationData* const _Communication;
    KivonUsbSerialDevice* _Usb_Serial_Watcher = nullptr;
    CMatchingPanelOpenerInterface* _Panel_Opener = nullptr;
    QObject* _Main_View_Controller = nullptr;
    TIMING _Timing;
    bool _Busy = false;
    QList<std::function<void()>> _Deferred;
    QElapsedTimer _Idle_Clock;
    int _Pending_Seen = -1;
};
