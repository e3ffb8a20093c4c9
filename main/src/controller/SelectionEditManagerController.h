#pragma once

#include "constants/QuickControlsTable.h"
#include "device_data_object/controller/DataObjectController.h"
#include "device_data_object/model/DataObjectTypes.h"

#include <QList>
#include <QMap>
#include <QMetaObject>
#include <QObject>
#include <QSharedPointer>

class CAudioCommDeviceSynopticItemController;
class CMainSceneController;
class CRealDataObjectController;
class CStatusDataObjectController;

// While the inspector toolbar is open, builds for the selected loudspeakers one aggregated value
// per parameter they all offer (the common value, or the mark that they differ) and rebuilds it on
// every selection change and every relevant value change of an inspected device. The inspector
// controller of the toolbar copies it. Event-loop thread only.
class CInspectorManagerController : public QObject
{
    Q_OBJECT

public:
    using INSPECTOR_OBJECT_MAP = QMap<InspectorConfiguration::INSPECTOR_OBJECTS, QSharedPointer<CDataObjectController>>;

    struct Database_Info
    {
        INSPECTOR_OBJECT_MAP objects;
        QList<int> item_uids;
    };

    CInspectorManagerController();
    ~CInspectorManagerController() override;

    // Follows the settings' inspector toolbar status.
    void Initialize();
    // The scene whose selection is inspected; null: the main view controller's.
    void SetSceneController(CMainSceneController* scene) { _Scene_Controller = scene; }

    void CreateDatabase(const QList<int>& uids, const InspectorConfiguration::RECORD& record, Database_Info& database);
    void StoreDatabase(Database_Info& database);
    bool ValidateDigitalSteeringInsertion(const QList<int>& selected_items);
    QSharedPointer<CStatusDataObjectController> CreateStatusObject(const QList<int>& uids,
                                                                   InspectorConfiguration::INSPECTOR_OBJECTS object);
    QSharedPointer<CRealDataObjectController> CreateRealObject(const QList<int>& uids,
                                                               InspectorConfiguration::INSPECTOR_OBJECTS object);
    bool GetDatabase(QList<int>& uids, INSPECTOR_OBJECT_MAP& objects) const;
    void ClearDatabase();
    void SynopticItemChangingValueListeningManagement(const QList<int>& uids, bool on);

    // The loudspeaker controller of an item of the project; null for anything else.
    static QSharedPointer<CAudioCommDeviceSynopticItemController> GetLoudspeaker(int uid);
    // How many rebuilds ran (the benchmark and the tests read it).
    int GetRebuildCount() const { return _Rebuild_Count; }

signals:
    void InspectorDatabaseChanged();

public slots:
    void ManageNotifyInspectorToolbarStatusChanged(bool status);
    void ManageDatabaseCreation();
    void ManageUpdateDataChanged(OBJECT_TYPE_ID object_id, OBJECT_BLOCK_ID block_id);

private:
    CMainSceneController* SceneController() const;
    void ManagePendingRebuild();

    Database_Info _Database;
    CMainSceneController* _Scene_Controller = nullptr;
    QMetaObject::Connection _Selection_Connection;
    bool _Rebuild_Pending = false;
    int _Rebuild_Count = 0;
};
