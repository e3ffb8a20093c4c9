#pragma once

#include "main/src/controller/GraphicsSceneSynopticItemsController.h"
#include "main/src/model/GlobalSettingsModel.h"
#include "main/src/model/GraphicSceneSynopticItemsModel.h"

#include <QObject>
#include <QPainterPath>

class CMainSceneGraphicsView;
class CMainWindowView;

// Puts the project scene into the main window and owns its zoom: one entry point for the scene
// (selection, rebuilding the current view, finding an item's view, scaling sizes by the zoom
// band). Event-loop thread only.
class CMainSceneController : public QObject
{
    Q_OBJECT

public:
    static constexpr double MIN_ZOOM_FACTOR = 0.75;
    static constexpr double MAX_ZOOM_FACTOR = 8.0;
    static constexpr double ZOOM_STEP = 0.15;

    CMainSceneController() = default;

    // Creates the view in the main window (row 1, three columns) and attaches the scene.
    bool Initialize(CMainWindowView* main_window);

    void ZoomViewOnMouseWheel(bool zoom_in);
    double GetTotalZomFactor() const;
    void SetTotalZomFactor(double factor);
    void FullZoom();
    double ScaleValueWithCurrentZoom(double value, bool width) const;
    void ScaleRectWithCurrentZoom(QRectF& rect) const;

    CGraphicSceneSynopticItemsModel::SCENE_VIEW_INFORMATION GetViewInformation() const;
    void SetViewInformation(const CGraphicSceneSynopticItemsModel::SCENE_VIEW_INFORMATION& information);
    int GetMaximumHScrollBar() const;
    int GetMaximumVScrollBar() const;
    CGraphicSceneSynopticItemsModel::SCENE_VIEW_INFORMATION
    GetViewInformation(CGraphicSceneSynopticItemsModel::ITEMS view) const;
    void SetViewInformation(CGraphicSceneSynopticItemsModel::ITEMS view,
                            const CGraphicSceneSynopticItemsModel::SCENE_VIEW_INFORMATION& information);
    void StoreCurrentViewData();
    void UpdateView();

    bool GetSelectedSynopticItems(QList<int>& uids) const;
    bool GetSelectedSynopticGroupage(QList<int>& uids, GROUPAGE_ITEM_TYPE type) const;
    void SetSelectionArea(const QPainterPath& path, Qt::ItemSelectionOperation operation);
    void ClearSelections();
    QGraphicsItem* FindSynopticView(int uid) const;
    void ManageApplicationStartUpFinished();

    CMainSceneGraphicsView* GetView() const { return _View; }
    CGraphicsSceneSynopticItemsController* GetSceneItemsController() { return &_Scene_Items_Controller; }

signals:
    void NotifySceneSynopticItemsSelectionChanged();
    void NotifySceneZoomChanged(double zoom_factor, CGlobalSettingsModel::ITEM_VISUALIZATION_STATUS_MODALITY modality);

public slots:
    void ManageNotifyItemVisualizationStatusModality(CGlobalSettingsModel::ITEM_VISUALIZATION_STATUS_MODALITY status);

private:
    void EmitZoomChanged();

    CMainSceneGraphicsView* _View = nullptr;
    CGraphicsSceneSynopticItemsController _Scene_Items_Controller{this};
};
