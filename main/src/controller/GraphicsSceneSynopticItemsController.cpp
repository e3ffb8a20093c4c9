#include "main/src/controller/GraphicsSceneSynopticItemsController.h"

#include "QsLogging/QsLog.h"
#include "common/utils/DbgAssert.h"
#include "main/src/controller/GlobalSettingsController.h"
#include "main/src/controller/MainSceneController.h"

#include <QGraphicsItem>
#include <QGraphicsView>

#include <exception>

CSceneItemViewFactory* CSceneItemViewFactory::GetInstance()
{
    static CSceneItemViewFactory instance;
    return &instance;
}

void CSceneItemViewFactory::Register(int device_kind, qint32 product, Creator creator)
{
    _Rows[{device_kind, product}] = std::move(creator);
}

void CSceneItemViewFactory::Unregister(int device_kind, qint32 product)
{
    _Rows.erase({device_kind, product});
}

const CSceneItemViewFactory::Creator* CSceneItemViewFactory::Find(int device_kind, qint32 product) const
{
    auto row = _Rows.find({device_kind, product});
    if (row == _Rows.end())
        row = _Rows.find({device_kind, ANY_PRODUCT});
    return row == _Rows.end() ? nullptr : &row->second;
}

CGraphicsSceneSynopticItemsController::CGraphicsSceneSynopticItemsController(CMainSceneController* scene_controller)
    : _Scene_Controller(scene_controller)
{
}

bool CGraphicsSceneSynopticItemsController::Initialize()
{
    try
    {
        CGlobalSettingsController* settings = CGlobalSettingsController::GetInstance();
        connect(settings, &CGlobalSettingsController::NotifyEnvironmentModeChanged, this,
                &CGraphicsSceneSynopticItemsController::ManageNotifyEnvironmentModeChanged, Qt::UniqueConnection);
        connect(&_Scene, &QGraphicsScene::selectionChanged, this,
                &CGraphicsSceneSynopticItemsController::ManageSelectionSceneItemChanged, Qt::UniqueConnection);
        connect(_Scene_Controller, &CMainSceneController::NotifySceneZoomChanged, this,
                &CGraphicsSceneSynopticItemsController::ManageSceneZoomChanged, Qt::UniqueConnection);
        InitializeSceneDimension();
        return true;
    }
    catch (const std::exception& e)
    {
        CASSERT_EXCEPTION(e);
        return false;
    }
}

void CGraphicsSceneSynopticItemsController::InitializeSceneDimension()
{
    _Scene.setSceneRect(0, 0, SCENE_SIZE, SCENE_SIZE);
}

void CGraphicsSceneSynopticItemsController::AttachSceneToView(QGraphicsView* view)
{
    CASSERT_OR(view != NULL)
    {
        return;
    }
    view->setScene(&_Scene);
}

void CGraphicsSceneSynopticItemsController::SetCurrentView(CGraphicSceneSynopticItemsModel::ITEMS view, bool update)
{
    if (_Model.GetCurrentView() != CGraphicSceneSynopticItemsModel::VIEW_SYNOPTICS_ITEM_MAX)
        _Model.SetViewInformation(_Model.GetCurrentView(), _Scene_Controller->GetViewInformation());
    _Model.SetCurrentView(view);
    if (update)
        UpdateView();
}

CGraphicSceneSynopticItemsModel::SCENE_VIEW_INFORMATION
CGraphicsSceneSynopticItemsController::GetViewInformation(CGraphicSceneSynopticItemsModel::ITEMS view) const
{
    return _Model.GetViewInformation(view);
}

void CGraphicsSceneSynopticItemsController::SetViewInformation(
    CGraphicSceneSynopticItemsModel::ITEMS view,
    const CGraphicSceneSynopticItemsModel::SCENE_VIEW_INFORMATION& information)
{
    _Model.SetViewInformation(view, information);
}

CGraphicSceneSynopticItemsModel::SCENE_VIEW_INFORMATION
CGraphicsSceneSynopticItemsController::GetCurrentViewInformation() const
{
    return _Model.GetCurrentViewInformation();
}

void CGraphicsSceneSynopticItemsController::InitializeViewInformation()
{
    CGraphicSceneSynopticItemsModel::SCENE_VIEW_INFORMATION centred;
    centred._Horizontal_Position =
        static_cast<int>(static_cast<double>(_Scene_Controller->GetMaximumHScrollBar()) * 0.5);
    centred._Vertical_Position = static_cast<int>(static_cast<double>(_Scene_Controller->GetMaximumVScrollBar()) * 0.5);
    for (int view = 0; view < CGraphicSceneSynopticItemsModel::VIEW_SYNOPTICS_ITEM_MAX; ++view)
        _Model.SetViewInformation(static_cast<CGraphicSceneSynopticItemsModel::ITEMS>(view), centred);
    _Scene_Controller->SetViewInformation(GetCurrentViewInformation());
}

void CGraphicsSceneSynopticItemsController::ManageApplicationStartUpFinished()
{
    InitializeViewInformation();
}

void CGraphicsSceneSynopticItemsController::HandCurrentRecordToView()
{
    _Scene_Controller->SetViewInformation(GetCurrentViewInformation());
}

void CGraphicsSceneSynopticItemsController::UpdateView()
{
    try
    {
        switch (_Model.GetCurrentView())
        {
        case CGraphicSceneSynopticItemsModel::VIEW_SYNOPTICS_ITEM_0: UpdateSynopticItemsView(); break;
        case CGraphicSceneSynopticItemsModel::VIEW_SYNOPTICS_ITEM_1:
            UpdateGroupageView(AUDIO_SPEAKER_GROUPAGE);
            UpdateGroupageView(AUDIO_AMPLIFIER_GROUPAGE);
            break;
        case CGraphicSceneSynopticItemsModel::VIEW_SYNOPTICS_ITEM_3: UpdateMapView(); break;
        default: CASSERT_FALSE(); break;
        }
    }
    catch (const std::exception& e)
    {
        CASSERT_EXCEPTION(e);
    }
}

void CGraphicsSceneSynopticItemsController::UpdateSynopticItemsView()
{
    ClearAllSynopticItems();
    if (_Source != nullptr)
    {
        for (SYNOPTIC_ITEM_UID uid : _Source->GetSynopticItemUIDs())
            CreateSynopticItemView(uid);
    }
    HandCurrentRecordToView();
}

void CGraphicsSceneSynopticItemsController::UpdateGroupageView(GROUPAGE_ITEM_TYPE type)
{
    // Each call rebuilds the whole groups view: speaker groups, arc arrays, amplifier groups.
    ClearAllSynopticItems();
    if (type != AUDIO_SPEAKER_GROUPAGE && type != AUDIO_AMPLIFIER_GROUPAGE)
    {
        CASSERT_FALSE();
    }
    else if (_Source != nullptr)
    {
        for (GROUPAGE_ITEM_TYPE kind :
             {AUDIO_SPEAKER_GROUPAGE, ARC_SUB_AUDIO_SPEAKER_GROUPAGE, AUDIO_AMPLIFIER_GROUPAGE})
        {
            for (QGraphicsItem* view : _Source->CreateGroupageViews(kind))
            {
                if (view != nullptr)
                    _Scene.addItem(view);
            }
        }
    }
    HandCurrentRecordToView();
}

void CGraphicsSceneSynopticItemsController::UpdateMapView()
{
    ClearAllSynopticItems();
    HandCurrentRecordToView();
}

void CGraphicsSceneSynopticItemsController::ClearAllSynopticItems()
{
    _Scene.clear();
}

void CGraphicsSceneSynopticItemsController::CreateSynopticItemView(SYNOPTIC_ITEM_UID item_uid)
{
    try
    {
        if (CGlobalSettingsController::GetInstance()->GetEnvironmentMode() != CGlobalSettingsModel::ITEMS_ENVIRONMENT)
            return;
        int kind = 0;
        qint32 product = -1;
        if (_Source == nullptr || !_Source->GetCommDeviceIdentity(item_uid, kind, product))
        {
            QLOG_WARN() << "Scene: no device item" << item_uid << "in the project; no view";
            return;
        }
        const CSceneItemViewFactory::Creator* creator = CSceneItemViewFactory::GetInstance()->Find(kind, product);
        if (creator == nullptr)
        {
            // Project data: logged once per kind and product, never a failed check.
            if (!_Reported_Missing_Rows.contains(qMakePair(kind, product)))
            {
                _Reported_Missing_Rows.insert(qMakePair(kind, product));
                QLOG_WARN() << "Scene: no item view for device kind" << kind << "product" << product;
            }
            return;
        }
        if (QGraphicsItem* view = (*creator)(item_uid))
            _Scene.addItem(view);
    }
    catch (const std::exception& e)
    {
        CASSERT_EXCEPTION(e);
    }
}

void CGraphicsSceneSynopticItemsController::CreateSynopticItemsView(QList<SYNOPTIC_ITEM_UID> uid_list)
{
    for (SYNOPTIC_ITEM_UID uid : uid_list)
        CreateSynopticItemView(uid);
}

const CSceneItemViewInterface* CGraphicsSceneSynopticItemsController::AsItemView(const QGraphicsItem* item)
{
    return dynamic_cast<const CSceneItemViewInterface*>(item);
}

void CGraphicsSceneSynopticItemsController::RemoveAndDelete(QGraphicsItem* item)
{
    _Scene.removeItem(item);
    delete item;
}

void CGraphicsSceneSynopticItemsController::ManageDeleteSynpticItemsChanging(bool clear_all,
                                                                             QList<SYNOPTIC_ITEM_UID>* items_uid)
{
    if (clear_all)
    {
        ClearAllSynopticItems();
        return;
    }
    CASSERT_OR(items_uid != NULL)
    {
        return;
    }
    QList<QGraphicsItem*> items = GetItems();
    for (SYNOPTIC_ITEM_UID uid : *items_uid)
    {
        for (int index = 0; index < items.size(); ++index)
        {
            const CSceneItemViewInterface* view = AsItemView(items.at(index));
            if (view != nullptr && view->GetItemType() == ITEM_TYPE::SYNOPTIC && view->GetUID() == uid)
            {
                RemoveAndDelete(items.takeAt(index));
                break;
            }
        }
    }
}

void CGraphicsSceneSynopticItemsController::ManageRemoveGroupageChanging(GROUPAGE_ITEM_TYPE type,
                                                                         GROUPAGE_ITEM_UID groupage_uid)
{
    if (CGlobalSettingsController::GetInstance()->GetEnvironmentMode() != CGlobalSettingsModel::GROUPS_ENVIRONMENT)
        return;
    ClearSelections();
    if (QGraphicsItem* view = FindGroupageView(type, groupage_uid))
        RemoveAndDelete(view);
}

void CGraphicsSceneSynopticItemsController::ManageNotifyEnvironmentModeChanged(
    CGlobalSettingsModel::ENVIRONMENT_MODE view_items)
{
    if (view_items < CGlobalSettingsModel::ITEMS_ENVIRONMENT || view_items > CGlobalSettingsModel::MAP_ENVIRONMENT)
    {
        CASSERT_FALSE();
        return;
    }
    const auto view = static_cast<CGraphicSceneSynopticItemsModel::ITEMS>(static_cast<int>(view_items) - 1);
    if (view != _Model.GetCurrentView())
        SetCurrentView(view, true);
}

void CGraphicsSceneSynopticItemsController::ManageSelectionSceneItemChanged()
{
    emit NotifySceneSynopticItemsSelectionChanged();
}

void CGraphicsSceneSynopticItemsController::ManageSceneZoomChanged(
    double zoom_factor, CGlobalSettingsModel::ITEM_VISUALIZATION_STATUS_MODALITY modality)
{
    CGlobalSettingsController* settings = CGlobalSettingsController::GetInstance();
    if (modality != CGlobalSettingsModel::MODALITY_AUTOMATIC ||
        settings->GetEnvironmentMode() != CGlobalSettingsModel::ITEMS_ENVIRONMENT)
        return;
    if (zoom_factor >= EXTENDED_ZOOM)
        settings->SetItemVisualizationStatus(ITEM_VISUALIZATION_STATUS_EXTENDED);
    else if (zoom_factor >= INTERMEDIATE_ZOOM)
        settings->SetItemVisualizationStatus(ITEM_VISUALIZATION_STATUS_INTERMEDIATE);
    else
        settings->SetItemVisualizationStatus(ITEM_VISUALIZATION_STATUS_COMPACT);
}

QList<QGraphicsItem*> CGraphicsSceneSynopticItemsController::GetItems() const
{
    QList<QGraphicsItem*> top_level;
    for (QGraphicsItem* item : _Scene.items(Qt::AscendingOrder))
    {
        if (item != nullptr && item->parentItem() == nullptr)
            top_level.append(item);
    }
    return top_level;
}

QList<QGraphicsItem*> CGraphicsSceneSynopticItemsController::GetSelectedItems() const
{
    return _Scene.selectedItems();
}

void CGraphicsSceneSynopticItemsController::GetSelectedUIDItems(QList<int>& uids) const
{
    uids.clear();
    for (const QGraphicsItem* item : _Scene.selectedItems())
    {
        const CSceneItemViewInterface* view = AsItemView(item);
        if (view != nullptr && view->GetItemType() == ITEM_TYPE::SYNOPTIC && !uids.contains(view->GetUID()))
            uids.append(view->GetUID());
    }
}

void CGraphicsSceneSynopticItemsController::GetSelectedUIDGroupage(QList<int>& uids, GROUPAGE_ITEM_TYPE type) const
{
    uids.clear();
    for (const QGraphicsItem* item : _Scene.selectedItems())
    {
        const CSceneItemViewInterface* view = AsItemView(item);
        if (view != nullptr && view->GetItemType() == ITEM_TYPE::GROUPAGE && view->GetGroupageType() == type &&
            !uids.contains(view->GetGroupageUid()))
            uids.append(view->GetGroupageUid());
    }
}

void CGraphicsSceneSynopticItemsController::SetSelectionArea(const QPainterPath& path,
                                                             Qt::ItemSelectionOperation operation,
                                                             Qt::ItemSelectionMode mode, const QTransform& transform)
{
    _Scene.setSelectionArea(path, operation, mode, transform);
}

void CGraphicsSceneSynopticItemsController::ClearSelections()
{
    _Scene.clearSelection();
}

QGraphicsItem* CGraphicsSceneSynopticItemsController::FindSynopticView(int uid) const
{
    for (QGraphicsItem* item : GetItems())
    {
        const CSceneItemViewInterface* view = AsItemView(item);
        if (view != nullptr && view->GetItemType() == ITEM_TYPE::SYNOPTIC && view->GetUID() == uid)
            return item;
    }
    return nullptr;
}

QGraphicsItem* CGraphicsSceneSynopticItemsController::FindGroupageView(GROUPAGE_ITEM_TYPE type, int uid) const
{
    for (QGraphicsItem* item : GetItems())
    {
        const CSceneItemViewInterface* view = AsItemView(item);
        if (view != nullptr && view->GetItemType() == ITEM_TYPE::GROUPAGE && view->GetGroupageType() == type &&
            view->GetGroupageUid() == uid)
            return item;
    }
    return nullptr;
}
