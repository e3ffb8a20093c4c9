#pragma once

#include "common/utils/DbgAssert.h"
#include "communication_data/DeviceInfoBase.h"
#include "items/model/ProjectChangeTypes.h"
#include "main/src/controller/LogicalGroupagesDeviceController.h"
#include "main/src/controller/OscHelper.h"
#include "main/src/controller/ProductItemCreators.h"
#include "main/src/controller/ProjectRegistryServices.h"
#include "main/src/controller/RecoveryProjectController.h"
#include "main/src/controller/SynopticItemsSoloManagementController.h"
#include "main/src/model/GlobalSettingsModel.h"
#include "synoptic_items/controller/CommDeviceItemsDirectory.h"
#include "synoptic_items/controller/CommDeviceSynopticItemController.h"
#include "synoptic_items/controller/ItemServices.h"
#include "synoptic_items/controller/SynopticItemController.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QSet>
#include <QSharedPointer>
#include <QString>

#include <exception>
#include <functional>

// The project registry: every scene item of the open project under its item uid. Every change
// to the set of items goes through it, so the communication tasks, the logical groups and the
// views learn of each change in the same order; every other subsystem finds items through it.
// It owns the logical groups, the two solo controllers, the recovery worker and the venue name,
// writes and reads project files of every version, creates items per product, wires and places
// them, and applies the global mute, the multi mute and the solo.
//
// The item map is read by the event-loop thread, by the refresh task when it starts (through the
// item directory) and by the OSC worker; one mutex guards it, signals go out with it released.
// Everything else runs on the event-loop thread.
class CSynopticItemsController : public QObject, public CSynopticItemsRegistryInterface
{
    Q_OBJECT

public:
    using ITEM = QSharedPointer<CSynopticItemController>;
    using ITEM_LIST = QList<ITEM>;
    using ITEM_GROUPING = QMap<unsigned long, ITEM_LIST>;

    static constexpr int FILE_VERSION = 3;
    static constexpr double SCENE_CENTRE = 4000.0;
    static constexpr double SCENE_LIMIT = 8000.0;

    // What the last project read set aside, each reported to the user with its count.
    struct READ_REPORT
    {
        int unknown_products = 0;  // items of products the catalogue does not offer
        int not_created = 0;       // items whose product has no item yet in this build
        int duplicate_uids = 0;    // items whose uid an earlier item of the file holds
        int invalid_uids = 0;      // uids out of range, given a fresh one
        int replaced_values = 0;   // values out of range or names over their limit, given defaults
        int malformed_entries = 0; // "items" entries that are not objects
    };

    struct ITEM_GEOMETRY
    {
        QSharedPointer<CCommDeviceSynopticItemController> item_comm;
        QRectF item_geometry_th;
    };

    static CSynopticItemsController* GetInstance();
    // A separate registry (tests); the application uses GetInstance.
    CSynopticItemsController();
    ~CSynopticItemsController() override;

    // ---- lifecycle
    int Initialize();
    // At shut-down, after communication ended: ends the recovery worker (a normal end deletes the
    // ring) and withdraws the registry from the services it registered with.
    void Terminate();
    CLogicalGroupagesDeviceController& GetGroupagesController() { return _Groupages_Controller; }
    CSynopticItemsSoloManagementController& GetSynopticItemsSoloManagementController()
    {
        return _Items_Solo_Controller;
    }
    CDeviceSynopticItemsSoloManagementController& GetDeviceSoloController() { return _Device_Solo_Controller; }
    CRecoveryWorkerThread& GetRecoveryWorker() { return _Recovery_Worker; }
    CCommDeviceItemsDirectory& GetItemsDirectory() { return _Items_Directory; }
    // The shell's services; null restores the headless ones.
    void SetSceneController(CProjectSceneInterface* scene);
    CProjectSceneInterface* GetSceneController() const { return _Scene; }
    void SetShell(CProjectShellInterface* shell) { _Shell = shell; }
    void SetSignalReceivers(const PROJECT_SIGNAL_RECEIVERS& receivers) { _Receivers = receivers; }

    // ---- membership
    bool AddSynopticItem(const ITEM& item);
    bool InsertInternalElement(const ITEM& item);
    void DeleteSynopticItem(SYNOPTIC_ITEM_UID uid);
    void DeleteSynopticItems(const QList<SYNOPTIC_ITEM_UID>& uids);
    void Clear();
    void ManageDeleteItemsChanging(bool clear_all, QList<SYNOPTIC_ITEM_UID>* items_uid);
    void ManageDeleteItemsChanged(bool clear_all, QList<SYNOPTIC_ITEM_UID>* items_uid);
    void UpdateSynopticItemUIDs();
    int GetSynopticItemNextAvailableKey() const;

    // ---- lookups (null or empty when nothing matches)
    ITEM GetSynopticItemControllerByUid(SYNOPTIC_ITEM_UID uid) const;
    QSharedPointer<CSynopticItemController> GetSynopticItemControllerByType(int uid, SYNOPTIC_ITEM_TYPE type) override;
    ITEM GetSynopticItemControllerByType(SYNOPTIC_ITEM_UID uid, SYNOPTIC_ITEM_TYPE type) const;
    ITEM GetSynopticItemControllerByProduct(SYNOPTIC_ITEM_UID uid, SYNOPTIC_ITEM_PRODUCT product) const;
    void GetSynopticItemsControllerByItemType(ITEM_LIST& list, SYNOPTIC_ITEM_TYPE type) const;
    void GetSynopticItemsControllerByItemTypes(ITEM_LIST& list, const QList<SYNOPTIC_ITEM_TYPE>& types) const;
    void GetSynopticItemsControllerByItemProduct(ITEM_LIST& list, SYNOPTIC_ITEM_PRODUCT product) const;
    QList<SYNOPTIC_ITEM_UID> GetSynopticItemUIDs() const;
    int GetSynopticItemsNumber() const;
    int GetSynopticItemsNumberByItemType(SYNOPTIC_ITEM_TYPE type) const;
    int GetSynopticItemsNumberByItemProduct(SYNOPTIC_ITEM_PRODUCT product) const;
    QSharedPointer<CCommDeviceSynopticItemController>
    GetSynopticItemControlControllerByControlUID(unsigned long control_uid) override;
    QList<QSharedPointer<CCommDeviceSynopticItemController>> GetCommItemsByControlUID(unsigned long control_uid,
                                                                                      SYNOPTIC_ITEM_TYPE type) override;
    bool FindSynopticItem(SYNOPTIC_ITEM_TYPE type) const;
    bool CheckItemsType(const QList<SYNOPTIC_ITEM_UID>& uids, ITEM_TYPE item_type) const;
    void GetSynopticItemProducts(const QList<SYNOPTIC_ITEM_UID>& uids, QList<SYNOPTIC_ITEM_PRODUCT>& products) const;

    // ---- set queries
    bool IsDevicesConnect(const QList<SYNOPTIC_ITEM_UID>& uids) const;
    bool IsDeviceControlCommandInProgress(const QList<SYNOPTIC_ITEM_UID>& uids) const;
    bool IsKivonControlOperationInProgress() const;
    int GetSynopticItemDiscoveryStatus() const;

    // ---- OSC and venue
    const QList<OSC_FEASIBLE_MESSAGES>& GetOscPathList();
    QString GetVenueCloudName() override;
    void SetVenueCloudName(const QString& name);
    void InitializeVenueCloudName(bool ask_for_monitoring, bool ask_for_telemetry) override;

    // ---- project files
    void SaveProjectToJSon(QJsonObject& project);
    void SaveSynopticItems(QJsonObject& project);
    // True when written; a failure is shown and announced by nothing.
    bool SaveProject(const QString& file_name);
    void NewProject(const QString& file_name);
    bool ReadProject(const QString& file_name);
    bool ReloadProjectFromJSon(const QJsonObject& project, QString& err_message);
    void ReadData(const QJsonObject& project);
    void ReadDataFromProjectVersion0(const QJsonObject& project);
    void ReadDataFromProjectVersion1(const QJsonObject& project);
    void ReadDataFromProjectVersion2(const QJsonObject& project);
    bool IsProjectChanged();
    void CheckProjectChanged();
    void ReloadLastSession();
    bool LoadRecoveryFile();
    bool LoadLastProjectFile();
    void GenerateEmptyDocument();
    int GetProjectFileVersion() const { return _Project_File_Version; }
    const READ_REPORT& GetLastReadReport() const { return _Read_Report; }
    // The project object's shape check: a project of a version the registry reads, or an error.
    static bool CheckProjectShape(const QJsonObject& project, int& version, QString& err_message);

    // ---- per-product creation
    ITEM CreateSynopticItem(SYNOPTIC_ITEM_PRODUCT product, int uid);
    QSharedPointer<CCommDeviceSynopticItemController> CreateControlSynopticItem(int control_model, int uid,
                                                                                unsigned long control_uid);
    QSharedPointer<CCommDeviceSynopticItemController> CreateDanteControlSynopticItem(int uid,
                                                                                     unsigned long control_uid);
    unsigned long GetNextControlIDAvailable() const;
    COMM_DEVICE_SYNOPTIC_ITEM_TYPE GetCommDeviceTypeByProduct(SYNOPTIC_ITEM_PRODUCT product);
    // The creator of every plain product row: the model (made when none is given), then the
    // controller with the model, the uid and what else its constructor takes (the product of a
    // class that serves several).
    template <class CONTROLLER, class MODEL, class... MORE>
    static QSharedPointer<CONTROLLER> CreateSpecificSynopticItem(int uid, QSharedPointer<MODEL> model, MORE... more);

    // ---- wiring
    void ManageSynopticItemSignalsToSlotsConnections(ITEM controller);

    // ---- network-control topology
    void GetSynopticItemsControllerByKivonControlUID(unsigned long control_uid, QList<SYNOPTIC_ITEM_TYPE> types,
                                                     ITEM_LIST& list) const;
    void GetSynopticItemsControllerBySubnetByKivonControlUID(unsigned long control_uid, QList<SYNOPTIC_ITEM_TYPE> types,
                                                             ITEM_GROUPING& grouping) const;
    bool
    GetSynopticItemsControllerByPositioningByKivonControlUID(CGlobalSettingsModel::SYNOPTIC_ITEM_POSITIONING_MODE mode,
                                                             unsigned long control_uid, QList<SYNOPTIC_ITEM_TYPE> types,
                                                             ITEM_GROUPING& grouping) const;
    void GetSynopticItemsControllerByNfcGroupByKivonControlUID(unsigned long control_uid,
                                                               QList<SYNOPTIC_ITEM_TYPE> types,
                                                               ITEM_GROUPING& grouping) const;
    void GetSynopticItemsControllerByIRGroupByKivonControlUID(unsigned long control_uid,
                                                              QList<SYNOPTIC_ITEM_TYPE> types,
                                                              ITEM_GROUPING& grouping) const;
    void GetSynopticItemsControllerByDeviceInfoType(QList<SYNOPTIC_ITEM_TYPE> types, DeviceInfoBase::TYPE type,
                                                    ITEM_LIST& list) const;
    void RefreshRoutingId(const QList<unsigned long>* items_control_uid);
    QSharedPointer<CCommDeviceSynopticItemController> GetItemByMCU(const QString& mcu_uid) const;
    QSharedPointer<CCommDeviceSynopticItemController>
    GetNfcPairedDevice(QHash<QString, QSharedPointer<CCommDeviceSynopticItemController>>& devices,
                       const QSharedPointer<CCommDeviceSynopticItemController>& device, int block_id) const;
    void GetFindDownIRValid(const QString& mcu_uid, QList<QString>& column) const;
    QList<QString> GetRightColumn(const QString& mcu_uid, const QMap<int, QList<QString>>& columns) const;

    // ---- adding devices
    ITEM_LIST AddDevices(SYNOPTIC_ITEM_PRODUCT product, unsigned long devices_number, const QString& name,
                         QPointF* position, int uid);
    // As AddDevices with new uids, then the coupled status of each added item of the family.
    ITEM_LIST AddHalvoriDevices(SYNOPTIC_ITEM_PRODUCT product, unsigned long devices_number, const QString& name,
                                bool coupled_status, QPointF* position);
    ITEM_LIST AddHV9TDevices(SYNOPTIC_ITEM_PRODUCT product, unsigned long devices_number, const QString& name,
                             bool coupled_status, QPointF* position);
    ITEM_LIST AddKivonControlDevices(int control_model, SYNOPTIC_ITEM_PRODUCT product, unsigned long devices_number,
                                     const QString& name, const QString& ip_address, const QString& mac_address,
                                     unsigned long control_uid, QPointF* position);
    ITEM_LIST AddDanteControlDevices(SYNOPTIC_ITEM_PRODUCT product, unsigned long devices_number, const QString& name,
                                     unsigned long control_uid, QPointF* position);
    ITEM_LIST AddUsbDevices(SYNOPTIC_ITEM_PRODUCT product, unsigned long devices_number, const QString& name,
                            QPointF* position, int uid);
    void ManageSynopticItemSettings(ITEM controller, const QString& name, int counter, QPointF* position);
    int GetDeviceUserCounterAvailable(SYNOPTIC_ITEM_PRODUCT product) const;

    // ---- scene layout
    QPointF GetSynopticItemAvailablePosition(ITEM record);
    void ManageNewItemsPosition();
    void DisposeItemsGeometrically(CGlobalSettingsModel::SYNOPTIC_ITEM_POSITIONING_MODE mode);
    int NumItemsWithInvalidPosition() const;
    void GetItemsTeoricalGeometry(QList<ITEM_GEOMETRY>& list,
                                  CGlobalSettingsModel::SYNOPTIC_ITEM_POSITIONING_MODE mode);
    void DisposeEntireKivonControlItemsWithNewPostion(const ITEM_GEOMETRY& item,
                                                      CGlobalSettingsModel::SYNOPTIC_ITEM_POSITIONING_MODE mode);
    void DisposeEntireKivonControlItemsWithCurrentPostion(ITEM_GEOMETRY& item,
                                                          CGlobalSettingsModel::SYNOPTIC_ITEM_POSITIONING_MODE mode);
    void DisposeUSBDevice(const ITEM_GEOMETRY& item);
    bool KivonControlHaveChildWithInvalidPosition(QSharedPointer<CCommDeviceSynopticItemController> kivon_control,
                                                  CGlobalSettingsModel::SYNOPTIC_ITEM_POSITIONING_MODE mode);
    bool KivonControlHaveAllChildWithInvalidPosition(QSharedPointer<CCommDeviceSynopticItemController> kivon_control,
                                                     CGlobalSettingsModel::SYNOPTIC_ITEM_POSITIONING_MODE mode);
    static int CountItemsHaveInvalidPosition(const ITEM_LIST& items);
    static bool ItemsHaveAllInvalidPosition(const ITEM_LIST& items);
    static QRectF GetItemsDimension(const ITEM_LIST& items);
    QRectF GetItemsBoundingRect(const ITEM_LIST* excluded) const;
    void FindNewAvailablePosition(const QRectF& bounding, QRectF& rect) const;
    bool RectCollide(const QRectF& rect) const;
    double GetKivonControlSpacerX() const { return 12.0; }
    double GetKivonControlSpacerY() const { return 16.0; }

    // ---- global and multi mute
    void ManageMultiMainMute(bool value, const QList<int>& mute_management_item_uid_list);
    void ManageMultiMainMute(bool value, const QMap<int, QList<int>>& mute_management_item_uid_map);

public slots:
    void ManageNotifyGlobalMuteChanged(bool all_mute_value);
    void ManageMultiMute(OBJECT_BLOCK_ID block_id, bool value, SYNOPTIC_ITEM_UID uid,
                         INTERACTION_TYPE interaction_type);

signals:
    void AddSynpticItemChanged(SYNOPTIC_ITEM_UID items_uid);
    void DeleteSynopticItemsChanging(bool clear_all, QList<SYNOPTIC_ITEM_UID>* items_uid);
    void DeleteSynopticItemsChanged(bool clear_all, QList<SYNOPTIC_ITEM_UID>* items_uid);
    void RefreshEventTimeDataChanged(SYNOPTIC_ITEM_UID item_uid);
    void KivonControlStatusChanged();
    void CurrentProjectChanged(PROJECT_CHANGED change, QString file_name);
    void CoupledStatusChanged(SYNOPTIC_ITEM_UID uid);
    // What a project read set aside, for the user (also logged).
    void ProjectReadReported(QString text);

private:
    // A copy of the map under the lock, in ascending uid.
    QMap<SYNOPTIC_ITEM_UID, ITEM> Snapshot() const;
    static bool TypeAccepted(const ITEM& item, SYNOPTIC_ITEM_TYPE type);
    void EmptyProject();
    ITEM ReadItemObject(const QJsonObject& object, SYNOPTIC_ITEM_UID uid);
    void ReadItemsArray(const QJsonArray& items);
    void FixUpEndpointsOfVersion1();
    void ShowError(const QString& text) const;
    bool AskQuestion(const QString& text) const;
    void ReportRead();
    void ApplyDefaultSceneView();
    ITEM BuildItem(SYNOPTIC_ITEM_PRODUCT product, int uid);
    QSharedPointer<CCommDeviceSynopticItemController> CreateControlItem(SYNOPTIC_ITEM_PRODUCT product, int uid,
                                                                        unsigned long control_uid);
    // Creates, sets up and registers devices_number items; the registered ones, in order. The
    // counters start at first_counter, or at the product's next free one when it is 0.
    ITEM_LIST AddCreatedDevices(SYNOPTIC_ITEM_PRODUCT product, unsigned long devices_number, const QString& name,
                                QPointF* position, const std::function<ITEM()>& create, int first_counter = 0);
    void ConnectMuteAndSolo(const QSharedPointer<CCommDeviceSynopticItemController>& item);
    void LayOutBlockColumns(const QSharedPointer<CCommDeviceSynopticItemController>& control,
                            CGlobalSettingsModel::SYNOPTIC_ITEM_POSITIONING_MODE mode, ITEM_GROUPING& columns);

    int _Project_File_Version = 0;
    mutable QMutex _Map_Mutex;
    QMap<SYNOPTIC_ITEM_UID, ITEM> _Items;
    CLogicalGroupagesDeviceController _Groupages_Controller;
    CDeviceSynopticItemsSoloManagementController _Device_Solo_Controller;
    CSynopticItemsSoloManagementController _Items_Solo_Controller;
    CRecoveryWorkerThread _Recovery_Worker;
    QList<OSC_FEASIBLE_MESSAGES> _Osc_Path_List;
    QString _Venue_Cloud_Name;
    // The refresh task's view of the communicating items, kept in step with the map.
    CCommDeviceItemsDirectory _Items_Directory;
    // Item objects of the last file read that could not become items: written back on save, so a
    // file opened in a build that lacks a product never loses those items.
    QJsonArray _Unloaded_Items;
    CHeadlessProjectScene _Headless_Scene;
    CProjectSceneInterface* _Scene = &_Headless_Scene;
    CProjectShellInterface* _Shell = nullptr;
    PROJECT_SIGNAL_RECEIVERS _Receivers;
    READ_REPORT _Read_Report;
    bool _Provider_Registered = false;
    // Control units of the version 0/1 file being read whose endpoint kind was the old 7.
    QSet<SYNOPTIC_ITEM_UID> _Old_Endpoint_Controls;
};

Q_DECLARE_METATYPE(QList<SYNOPTIC_ITEM_UID>*)

template <class CONTROLLER, class MODEL, class... MORE>
QSharedPointer<CONTROLLER> CSynopticItemsController::CreateSpecificSynopticItem(int uid, QSharedPointer<MODEL> model,
                                                                                MORE... more)
{
    QSharedPointer<CONTROLLER> result;
    CASSERT(uid != UNDEFINED_SYNOPTIC_ITEM_UID);
    try
    {
        QSharedPointer<MODEL> used = model.isNull() ? QSharedPointer<MODEL>::create() : model;
        CASSERT_OR(used != nullptr)
        {
            return result;
        }
        result = QSharedPointer<CONTROLLER>(new CONTROLLER(used, uid, more...));
    }
    catch (const std::exception& exception)
    {
        CASSERT_EXCEPTION(exception);
        result.reset();
    }
    return result;
}
