#pragma once

#include "main/src/controller/SelectionEditManagerController.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSharedPointer>
#include <QStringList>

// What the inspector toolbar reads and writes through: a copy of the inspector database (the
// inspected loudspeakers and one aggregated value per offered parameter) and the edits, applied
// to every inspected loudspeaker with the matching device operation. The edits leave the
// aggregated values alone: the devices' updates rebuild the database. Event-loop thread only.
class CInspectorController : public QObject
{
    Q_OBJECT

public:
    // Follows the manager's database; null: the main view controller's manager.
    explicit CInspectorController(CInspectorManagerController* manager = nullptr);

    // The connection of the constructor, offered again; calling them connects nothing twice.
    void Initialize();
    void ManageSignalsToSlotsConnections();

    QSharedPointer<CDataObjectController>
    GetSpecificInspectorObject(InspectorConfiguration::INSPECTOR_OBJECTS specific_inspector_object_type) const;
    bool GetSpecificInspectorObject(InspectorConfiguration::INSPECTOR_OBJECTS specific_inspector_object_type,
                                    QSharedPointer<CDataObjectController>& object) const;
    bool
    IsSpecificInspectorObjectManaged(InspectorConfiguration::INSPECTOR_OBJECTS specific_inspector_object_type) const;
    int GetSpecificInspectorObjectStatusValue(
        InspectorConfiguration::INSPECTOR_OBJECTS specific_inspector_object_type) const;
    double
    GetSpecificInspectorObjectRealValue(InspectorConfiguration::INSPECTOR_OBJECTS specific_inspector_object_type) const;
    bool GetSpecificInspectorObjectAliasList(InspectorConfiguration::INSPECTOR_OBJECTS specific_inspector_object_type,
                                             QStringList& aliases) const;
    void GetSpecificInspectorObjectMinMax(InspectorConfiguration::INSPECTOR_OBJECTS specific_inspector_object_type,
                                          int& min, int& max) const;
    QList<int> GetItemUidList() const { return _Item_Uid_List; }
    int GetManagedInspectorObjectsCount() const { return _Item_Uid_List.size(); }

    // Edits: a status value, a real value, an action.
    void ManageSpecificSetOperation(int value,
                                    InspectorConfiguration::INSPECTOR_OBJECTS specific_inspector_object_type);
    void ManageSpecificSetOperation(double value,
                                    InspectorConfiguration::INSPECTOR_OBJECTS specific_inspector_object_type);
    void ManageSpecificSetOperation(InspectorConfiguration::INSPECTOR_OBJECTS specific_inspector_object_type);

signals:
    void DataBaseChanged();

public slots:
    void ManageInspectorDatabaseChange();

private:
    void Connect();

    QList<int> _Item_Uid_List;
    CInspectorManagerController::INSPECTOR_OBJECT_MAP _Inspector_Objects;
    QPointer<CInspectorManagerController> _Manager;
};
