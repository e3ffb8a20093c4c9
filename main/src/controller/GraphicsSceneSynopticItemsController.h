#pragma once

#include "items/model/ItemModel.h"
#include "items/model/SynopticItemTypes.h"
#include "main/src/model/GlobalSettingsModel.h"
#include "main/src/model/GraphicSceneSynopticItemsModel.h"

#include <QGraphicsScene>
#include <QList>
#include <QObject>
#include <QPainterPath>
#include <QSet>

#include <functional>
#include <map>
#include <utility>

class CMainSceneController;
class QGraphicsView;

// What every top-level view on the scene tells about itself; the item views implement it.
class CSceneItemViewInterface
{
public:
    virtual ~CSceneItemViewInterface() = default;
    // SYNOPTIC: a device item view; GROUPAGE: a group view.
    virtual ITEM_TYPE GetItemType() const = 0;
    virtual SYNOPTIC_ITEM_UID GetUID() const = 0;
    virtual GROUPAGE_ITEM_TYPE GetGroupageType() const = 0;
    virtual GROUPAGE_ITEM_UID GetGroupageUid() const = 0;
};

// What the scene asks of the project: its items and their identity, and the views of the groups.
// The project registry implements it and connects its additions and deletions to the scene items
// controller's slots; until one is set the project is empty.
class CSceneItemsSourceInterface
{
public:
    virtual ~CSceneItemsSourceInterface() = default;
    // Every item of the project, ascending.
    virtual QList<SYNOPTIC_ITEM_UID> GetSynopticItemUIDs() const = 0;
    // The communicating device kind (1 to 7) and product of an item; false for an unknown uid.
    virtual bool GetCommDeviceIdentity(SYNOPTIC_ITEM_UID uid, int& device_kind, qint32& product) const = 0;
    // The views of the groups of one type shown in the groups view, in their order.
    virtual QList<QGraphicsItem*> CreateGroupageViews(GROUPAGE_ITEM_TYPE type) = 0;
};

// The table of device item views: which view a device kind and product gets. Each item-view
// family registers its rows; a row with ANY_PRODUCT serves the products of its kind that have no
// row of their own.
class CSceneItemViewFactory
{
public:
    static constexpr qint32 ANY_PRODUCT = -2;
    using Creator = std::function<QGraphicsItem*(SYNOPTIC_ITEM_UID uid)>;

    static CSceneItemViewFactory* GetInstance();
    void Register(int device_kind, qint32 product, Creator creator);
    void Unregister(int device_kind, qint32 product);
    // Null when neither the product nor its kind has a row.
    const Creator* Find(int device_kind, qint32 product) const;

private:
    std::map<std::pair<int, qint32>, Creator> _Rows;
};

// Owns the scene on which the project is drawn and decides which item views are on it: the four
// views (devices, groups, zones, map) with the scroll position and zoom the user last had in each,
// the selection queries, and the automatic visualisation status from the zoom.
class CGraphicsSceneSynopticItemsController : public QObject
{
    Q_OBJECT

public:
    static constexpr double SCENE_SIZE = 8000.0;
    static constexpr double INTERMEDIATE_ZOOM = 2.0;
    static constexpr double EXTENDED_ZOOM = 6.0;

    explicit CGraphicsSceneSynopticItemsController(CMainSceneController* scene_controller);

    bool Initialize();
    void InitializeSceneDimension();
    void AttachSceneToView(QGraphicsView* view);
    // The project registry's side; null withdraws it.
    void SetItemsSource(CSceneItemsSourceInterface* source) { _Source = source; }

    CGraphicSceneSynopticItemsModel::ITEMS GetCurrentView() const { return _Model.GetCurrentView(); }
    void SetCurrentView(CGraphicSceneSynopticItemsModel::ITEMS view, bool update);
    CGraphicSceneSynopticItemsModel::SCENE_VIEW_INFORMATION
    GetViewInformation(CGraphicSceneSynopticItemsModel::ITEMS view) const;
    void SetViewInformation(CGraphicSceneSynopticItemsModel::ITEMS view,
                            const CGraphicSceneSynopticItemsModel::SCENE_VIEW_INFORMATION& information);
    CGraphicSceneSynopticItemsModel::SCENE_VIEW_INFORMATION GetCurrentViewInformation() const;
    void InitializeViewInformation();
    void ManageApplicationStartUpFinished();

    void UpdateView();
    void UpdateSynopticItemsView();
    void UpdateGroupageView(GROUPAGE_ITEM_TYPE type);
    void UpdateMapView();
    void ClearAllSynopticItems();

    QList<QGraphicsItem*> GetItems() const;
    QList<QGraphicsItem*> GetSelectedItems() const;
    void GetSelectedUIDItems(QList<int>& uids) const;
    void GetSelectedUIDGroupage(QList<int>& uids, GROUPAGE_ITEM_TYPE type) const;
    void SetSelectionArea(const QPainterPath& path, Qt::ItemSelectionOperation operation, Qt::ItemSelectionMode mode,
                          const QTransform& transform);
    void ClearSelections();
    QGraphicsItem* FindSynopticView(int uid) const;
    QGraphicsItem* FindGroupageView(GROUPAGE_ITEM_TYPE type, int uid) const;
    QGraphicsScene* GetScene() { return &_Scene; }

signals:
    void NotifySceneSynopticItemsSelectionChanged();

public slots:
    void CreateSynopticItemView(SYNOPTIC_ITEM_UID item_uid);
    void CreateSynopticItemsView(QList<SYNOPTIC_ITEM_UID> uid_list);
    // The registry passes its own list and deletes the items after the call: connect directly.
    void ManageDeleteSynpticItemsChanging(bool clear_all, QList<SYNOPTIC_ITEM_UID>* items_uid);
    void ManageRemoveGroupageChanging(GROUPAGE_ITEM_TYPE type, GROUPAGE_ITEM_UID groupage_uid);
    void ManageNotifyEnvironmentModeChanged(CGlobalSettingsModel::ENVIRONMENT_MODE view_items);
    void ManageSelectionSceneItemChanged();
    void ManageSceneZoomChanged(double zoom_factor, CGlobalSettingsModel::ITEM_VISUALIZATION_STATUS_MODALITY modality);

private:
    static const CSceneItemViewInterface* AsItemView(const QGraphicsItem* item);
    void RemoveAndDelete(QGraphicsItem* item);
    void HandCurrentRecordToView();

    CMainSceneController* _Scene_Controller;
    CGraphicSceneSynopticItemsModel _Model;
    QGraphicsScene _Scene;
    CSceneItemsSourceInterface* _Source = nullptr;
    // Kind and product pairs already reported as having no view row.
    QSet<QPair<int, qint32>> _Reported_Missing_Rows;
};
