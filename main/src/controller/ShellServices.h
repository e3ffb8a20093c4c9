#pragma once

// Services of later subsystems that the main view controller starts, stops and calls. Each is an
// interface with that subsystem's own calls; the subsystem registers its implementation at
// start-up (before the main view controller initialises) and withdraws it with null. Until one
// is registered, the step that would call it is skipped with a log line. Event-loop thread.

#include "iot/IotDefinitionTypes.h"
#include "kivon/ControlInterface.h"
#include "kivon/KivonUsbControl.h"

#include <QList>
#include <QObject>
#include <QSharedPointer>
#include <QString>

#include <boost/shared_ptr.hpp>

#include <string>

class KivonSerial;

// The OSC server.
class COscServerInterface
{
public:
    virtual ~COscServerInterface() = default;
    virtual bool Initialize() = 0;
    virtual bool Start() = 0;
    virtual void Stop() = 0;
};

// The cloud manager: its life cycle, its pending user message and its activity.
class CCloudManagerInterface : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    virtual bool Initialize() = 0;
    virtual void Terminate() = 0;
    // The pending message text (taken from the manager).
    virtual QString PopLastMessage() = 0;
    // Whether the cloud function is switched on.
    virtual bool GetEnabledStatus() const = 0;

signals:
    void ErrorMessageToShowGenerated();
    void WarningMessageToShowGenerated();
    void InfoMessageToShowGenerated();
    void ActivityStatusChange(IOT_ACTIVITY_STATUS status);
    // 0 when a download starts, 1 or 2 when it ends.
    void ActiveDownloadSwitch(int value);
};

// One software entry of the auto-updater (application, firmware installer, preset installer).
class CAutoUpdaterInterface
{
public:
    virtual ~CAutoUpdaterInterface() = default;
    // Whether a newer update waits in the entry's folder; with store, it is selected.
    virtual bool UpdateLocalExists(IOT_AUTO_UPDATE& update, bool store) = 0;
    virtual QString GetLabelName() = 0;
    virtual bool CleanFolder(bool keep_first_file) = 0;
    // Opens the selected local update's installer; true when it was started.
    virtual bool LaunchLocalUpdate() = 0;
    virtual bool NeedRestartAfterUpdate() = 0;
    virtual int GetActionToRunUpdate() = 0;

    // The updaters' own ordering: larger run actions first.
    static bool SortByActionToRunUpdateCallback(const QSharedPointer<CAutoUpdaterInterface>& a,
                                                const QSharedPointer<CAutoUpdaterInterface>& b)
    {
        return b->GetActionToRunUpdate() < a->GetActionToRunUpdate();
    }
};

class CAutoUpdaterManagerInterface
{
public:
    virtual ~CAutoUpdaterManagerInterface() = default;
    // Appends new entries to an empty list.
    virtual void GetSoftwareList(QList<QSharedPointer<CAutoUpdaterInterface>>& update_list) = 0;
};

// The callbacks of the links, run on the links' threads; the notifier relays them to the
// event-loop thread. Communication with the links starts only once a notifier is registered.
class CCommunicationDriverNotifierInterface
{
public:
    virtual ~CCommunicationDriverNotifierInterface() = default;
    virtual void ManageKivonControlUsbConnectionOnLineCallback(unsigned long uid) = 0;
    virtual void ManageKivonControlUsbConnectionOffLineCallback(unsigned long uid) = 0;
    virtual void ManageKivonControlUsbConnectionCallback(unsigned long uid, KivonUsbControl::CONTROL_EVENT event,
                                                         KIVON_CONTROL_MODEL model,
                                                         ControlInterface::DEVICE_CONFIGURATION configuration) = 0;
    virtual void ManageKivonControlEthConnectionOnLineCallback(unsigned long uid) = 0;
    virtual void ManageKivonControlEthConnectionOffLineCallback(unsigned long uid) = 0;
    virtual bool ManageDeviceUsbConnectedCallback(std::string* port, std::string* serial_number,
                                                  boost::shared_ptr<KivonSerial> control_software,
                                                  DeviceInfoBase::SERIAL_DEVICE_DESCRIPTOR* descriptor) = 0;
    virtual void ManageDeviceUsbDisconnectedCallback(const std::string* port, unsigned long uid) = 0;
    virtual void ManageKivonControlDanteConnectionOnLineCallback(unsigned long uid) = 0;
    virtual void ManageKivonControlDanteConnectionOffLineCallback(unsigned long uid) = 0;
};

// Matching: discovery and the manual matching panel.
class CMatchingControllerInterface
{
public:
    virtual ~CMatchingControllerInterface() = default;
    // Given the main view controller (as a Qt object).
    virtual void Initialize(QObject* main_view_controller) = 0;
    virtual void ManageActionDiscovery() = 0;
    virtual void ManageActionDanteDiscovery() = 0;
    virtual void OpenPanelMatchingManually() = 0;
};

// The project registry as the shell asks it: its items, whether they may be removed, removing
// them and reloading the last session at start-up. The registry also installs itself as the
// CControlOperationStatus provider and emits its refresh there on every event-time change.
class CProjectRegistryInterface
{
public:
    virtual ~CProjectRegistryInterface() = default;
    // Every item of the project, ascending.
    virtual QList<int> GetSynopticItemUIDs() const = 0;
    // Whether any of the items is a device that is connected now.
    virtual bool IsDevicesConnect(const QList<int>& uids) const = 0;
    // Whether a control command is running for any of the items.
    virtual bool IsDeviceControlCommandInProgress(const QList<int>& uids) const = 0;
    virtual void DeleteSynopticItems(const QList<int>& uids) = 0;
    virtual void Clear() = 0;
    // The recovery file, else the last project.
    virtual void ReloadLastSession() = 0;
    // At shut-down: offers to save a project with unsaved changes.
    virtual void CheckProjectChanged() = 0;
    // After a project was read: binds the project's Dante control item to the Dante control at
    // once (other items wait for discovery and matching). More than one such item: the first.
    virtual void BindDanteControl() = 0;
};

namespace ShellServices
{
void RegisterProjectRegistry(CProjectRegistryInterface* service);
CProjectRegistryInterface* GetProjectRegistry();
void RegisterOscServer(COscServerInterface* service);
COscServerInterface* GetOscServer();
void RegisterCloudManager(CCloudManagerInterface* service);
CCloudManagerInterface* GetCloudManager();
void RegisterAutoUpdaterManager(CAutoUpdaterManagerInterface* service);
CAutoUpdaterManagerInterface* GetAutoUpdaterManager();
void RegisterCommunicationDriverNotifier(CCommunicationDriverNotifierInterface* service);
CCommunicationDriverNotifierInterface* GetCommunicationDriverNotifier();
void RegisterMatchingController(CMatchingControllerInterface* service);
CMatchingControllerInterface* GetMatchingController();
}
