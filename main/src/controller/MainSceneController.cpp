#include "main/src/controller/MainSceneController.h"

#include "common/utils/DbgAssert.h"
#include "main/src/controller/GlobalSettingsController.h"
#include "main/src/view/MainSceneGraphicsView.h"
#include "main/src/view/MainWindowView.h"

#include <QScrollBar>

#include <algorithm>
#include <exception>

namespace
{
// Lower bounds of the zoom bands (the automatic visualisation thresholds of the scene items).
constexpr double INTERMEDIATE_BAND = 2.0;
constexpr double EXTENDED_BAND = 6.0;
}

bool CMainSceneController::Initialize(CMainWindowView* main_window)
{
    try
    {
        CASSERT_OR(main_window != NULL)
        {
            return false;
        }
        _View = new CMainSceneGraphicsView(main_window);
        _View->setObjectName(QStringLiteral("CMainSceneGraphicsView"));
        main_window->AddWidgetToLayout(_View, 1, 0, 1, 3);
        connect(CGlobalSettingsController::GetInstance(),
                &CGlobalSettingsController::NotifyItemVisualizationStatusModality, this,
                &CMainSceneController::ManageNotifyItemVisualizationStatusModality, Qt::UniqueConnection);
        connect(&_Scene_Items_Controller,
                &CGraphicsSceneSynopticItemsController::NotifySceneSynopticItemsSelectionChanged, this,
                &CMainSceneController::NotifySceneSynopticItemsSelectionChanged, Qt::UniqueConnection);
        const bool attached = _View->AttachController(this);
        _Scene_Items_Controller.Initialize();
        _Scene_Items_Controller.AttachSceneToView(_View);
        return attached;
    }
    catch (const std::exception& e)
    {
        CASSERT_EXCEPTION(e);
        return false;
    }
}

void CMainSceneController::ZoomViewOnMouseWheel(bool zoom_in)
{
    const double zoom = GetTotalZomFactor();
    double next = zoom;
    if (zoom_in)
    {
        if (zoom >= MAX_ZOOM_FACTOR)
            return;
        next = zoom + ZOOM_STEP;
    }
    else
    {
        next = zoom <= MIN_ZOOM_FACTOR ? MIN_ZOOM_FACTOR : zoom - ZOOM_STEP;
    }
    if (next != zoom)
        SetTotalZomFactor(next);
}

double CMainSceneController::GetTotalZomFactor() const
{
    CASSERT_OR(_View != NULL)
    {
        return 1.0;
    }
    return _View->transform().m11();
}

void CMainSceneController::SetTotalZomFactor(double factor)
{
    CASSERT_OR(_View != NULL)
    {
        return;
    }
    factor = std::max(MIN_ZOOM_FACTOR, std::min(MAX_ZOOM_FACTOR, factor));
    _View->setTransform(QTransform::fromScale(factor, factor));
    EmitZoomChanged();
}

void CMainSceneController::EmitZoomChanged()
{
    emit NotifySceneZoomChanged(GetTotalZomFactor(),
                                CGlobalSettingsController::GetInstance()->GetItemVisualizationStatusModality());
}

void CMainSceneController::FullZoom()
{
    CASSERT_OR(_View != NULL)
    {
        return;
    }
    _View->FitItemsInView();
}

double CMainSceneController::ScaleValueWithCurrentZoom(double value, bool) const
{
    const double zoom = GetTotalZomFactor();
    const double band = zoom >= EXTENDED_BAND ? EXTENDED_BAND : zoom >= INTERMEDIATE_BAND ? INTERMEDIATE_BAND : 0.0;
    return band == 0.0 ? value : value / band;
}

void CMainSceneController::ScaleRectWithCurrentZoom(QRectF& rect) const
{
    rect.setWidth(ScaleValueWithCurrentZoom(rect.width(), true));
    rect.setHeight(ScaleValueWithCurrentZoom(rect.height(), false));
}

CGraphicSceneSynopticItemsModel::SCENE_VIEW_INFORMATION CMainSceneController::GetViewInformation() const
{
    CGraphicSceneSynopticItemsModel::SCENE_VIEW_INFORMATION information;
    CASSERT_OR(_View != NULL)
    {
        return information;
    }
    CASSERT_OR(_View->horizontalScrollBar() != NULL && _View->verticalScrollBar() != NULL)
    {
        return information;
    }
    information._Horizontal_Position = _View->horizontalScrollBar()->value();
    information._Vertical_Position = _View->verticalScrollBar()->value();
    information._Transform = _View->transform();
    return information;
}

void CMainSceneController::SetViewInformation(
    const CGraphicSceneSynopticItemsModel::SCENE_VIEW_INFORMATION& information)
{
    CASSERT_OR(_View != NULL)
    {
        return;
    }
    CASSERT_OR(_View->horizontalScrollBar() != NULL && _View->verticalScrollBar() != NULL)
    {
        return;
    }
    _View->setTransform(information._Transform);
    _View->horizontalScrollBar()->setValue(information._Horizontal_Position);
    _View->verticalScrollBar()->setValue(information._Vertical_Position);
    EmitZoomChanged();
}

int CMainSceneController::GetMaximumHScrollBar() const
{
    CASSERT_OR(_View != NULL && _View->horizontalScrollBar() != NULL)
    {
        return 0;
    }
    return _View->horizontalScrollBar()->maximum();
}

int CMainSceneController::GetMaximumVScrollBar() const
{
    CASSERT_OR(_View != NULL && _View->verticalScrollBar() != NULL)
    {
        return 0;
    }
    return _View->verticalScrollBar()->maximum();
}

CGraphicSceneSynopticItemsModel::SCENE_VIEW_INFORMATION
CMainSceneController::GetViewInformation(CGraphicSceneSynopticItemsModel::ITEMS view) const
{
    return _Scene_Items_Controller.GetViewInformation(view);
}

void CMainSceneController::SetViewInformation(
    CGraphicSceneSynopticItemsModel::ITEMS view,
    const CGraphicSceneSynopticItemsModel::SCENE_VIEW_INFORMATION& information)
{
    _Scene_Items_Controller.SetViewInformation(view, information);
}

void CMainSceneController::StoreCurrentViewData()
{
    _Scene_Items_Controller.SetCurrentView(_Scene_Items_Controller.GetCurrentView(), false);
}

void CMainSceneController::UpdateView()
{
    _Scene_Items_Controller.UpdateView();
}

bool CMainSceneController::GetSelectedSynopticItems(QList<int>& uids) const
{
    _Scene_Items_Controller.GetSelectedUIDItems(uids);
    return !uids.isEmpty();
}

bool CMainSceneController::GetSelectedSynopticGroupage(QList<int>& uids, GROUPAGE_ITEM_TYPE type) const
{
    _Scene_Items_Controller.GetSelectedUIDGroupage(uids, type);
    return !uids.isEmpty();
}

void CMainSceneController::SetSelectionArea(const QPainterPath& path, Qt::ItemSelectionOperation operation)
{
    _Scene_Items_Controller.SetSelectionArea(path, operation, Qt::IntersectsItemShape, QTransform());
}

void CMainSceneController::ClearSelections()
{
    _Scene_Items_Controller.ClearSelections();
}

QGraphicsItem* CMainSceneController::FindSynopticView(int uid) const
{
    return _Scene_Items_Controller.FindSynopticView(uid);
}

void CMainSceneController::ManageApplicationStartUpFinished()
{
    _Scene_Items_Controller.ManageApplicationStartUpFinished();
}

void CMainSceneController::ManageNotifyItemVisualizationStatusModality(
    CGlobalSettingsModel::ITEM_VISUALIZATION_STATUS_MODALITY status)
{
    SetTotalZomFactor(MIN_ZOOM_FACTOR);
    if (status >= CGlobalSettingsModel::MODALITY_COMPACT && status <= CGlobalSettingsModel::MODALITY_EXTENDED)
        CGlobalSettingsController::GetInstance()->SetItemVisualizationStatus(
            static_cast<ITEM_VISUALIZATION_STATUS>(static_cast<int>(status) - 1));
}
