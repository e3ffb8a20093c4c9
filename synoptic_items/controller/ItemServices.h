#pragma once

// Services of later layers that the device items call, reached through small interfaces with
// those layers' own operations. Each owner registers its implementation at start-up (null to
// withdraw); until one does, the item logs that the service is missing and goes on.

#include "device_data_object/controller/ChannelServices.h"
#include "iot/IotDefinitionTypes.h"
#include "items/model/ItemModel.h"
#include "items/model/SynopticItemTypes.h"

#include <QList>
#include <QSharedPointer>
#include <QString>

#include <string>

class CCommDeviceSynopticItemController;
class CSynopticItemController;

// The main window: shows one item in the fit-to-view panel.
class CMainWindowFitToViewInterface
{
public:
    virtual ~CMainWindowFitToViewInterface() = default;
    virtual void RequestItemToFitToView(int uid, ITEM_TYPE item_type) = 0;
};

// The cloud manager's intake of device events and its state.
class CIotManagerInterface : public CIotEventSinkInterface
{
public:
    virtual bool IsDataCollectingActive() = 0;
    // The answers are valid only when the call returns true.
    virtual bool GetUserHasMonitoring(bool& has_monitoring) = 0;
    virtual bool GetUserHasTelemetry(bool& has_telemetry) = 0;
    virtual void SaveRenameDeviceOnPersistentData(int session_id, const QString& mcu_uid, const QString& name) = 0;
    virtual void SetDeviceStatus(const QList<std::string>& mcu_uids, bool on_line) = 0;
    virtual void TelemetryValueBufferIn(CCommDeviceSynopticItemController* device,
                                        TELEMETRY_LOG_EXPORT_PARAMETER& parameter) = 0;
    // code: 5000 (warnings) or 6000 (errors) in place of an object type.
    virtual void WarningEventBufferIn(CCommDeviceSynopticItemController* device, int code, int index, bool alarm) = 0;
    virtual void ErrorEventBufferIn(CCommDeviceSynopticItemController* device, int code, int index, bool alarm) = 0;
};

// The project's item registry, as the device items look items up.
class CSynopticItemsRegistryInterface
{
public:
    virtual ~CSynopticItemsRegistryInterface() = default;
    // The item of that uid when its type matches: a type below 5 matches every item whose own
    // type is that value or higher, a type of 5 or more only exactly.
    virtual QSharedPointer<CSynopticItemController> GetSynopticItemControllerByType(int uid,
                                                                                    SYNOPTIC_ITEM_TYPE type) = 0;
    // The control-unit item of that control uid.
    virtual QSharedPointer<CCommDeviceSynopticItemController>
    GetSynopticItemControlControllerByControlUID(unsigned long control_uid) = 0;
    // The communicating device items whose identity names the control uid (the control-unit item
    // itself among them), in ascending uid order; the type matches as above.
    virtual QList<QSharedPointer<CCommDeviceSynopticItemController>>
    GetCommItemsByControlUID(unsigned long control_uid, SYNOPTIC_ITEM_TYPE type) = 0;
    virtual QString GetVenueCloudName() = 0;
    virtual void InitializeVenueCloudName(bool ask_for_monitoring, bool ask_for_telemetry) = 0;
};

// The OSC controller: told when an item's real-time export flag changed.
class COscRealtimeExportInterface
{
public:
    virtual ~COscRealtimeExportInterface() = default;
    virtual void ManageExportRealtimeValuesChanged(int uid) = 0;
};

// A control-unit item, told by a device behind it that its parameter push or pull ended.
class CControlDeviceParametersEndedInterface
{
public:
    virtual ~CControlDeviceParametersEndedInterface() = default;
    virtual void ManageSetGetDeviceParametersEnded() = 0;
};

// The Dante control: the period of its status broadcast, from which a Dante device's network
// quality is worked out.
class CDanteBroadcasterTimeInterface
{
public:
    virtual ~CDanteBroadcasterTimeInterface() = default;
    virtual int GetBroadcasterTime() = 0;
};

namespace ItemServices
{
// Event-loop thread registers; any thread reads.
void RegisterFitToView(CMainWindowFitToViewInterface* service);
CMainWindowFitToViewInterface* GetFitToView();
// Also the cloud event intake of the channels.
void RegisterIotManager(CIotManagerInterface* service);
CIotManagerInterface* GetIotManager();
void RegisterItemsRegistry(CSynopticItemsRegistryInterface* service);
CSynopticItemsRegistryInterface* GetItemsRegistry();
void RegisterOscRealtimeExport(COscRealtimeExportInterface* service);
COscRealtimeExportInterface* GetOscRealtimeExport();
void RegisterDanteBroadcasterTime(CDanteBroadcasterTimeInterface* service);
CDanteBroadcasterTimeInterface* GetDanteBroadcasterTime();
}
