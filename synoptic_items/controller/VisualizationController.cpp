#include "synoptic_items/controller/VisualizationController.h"

void CVisualizationController::SetVisualizationStatus(ITEM_VISUALIZATION_STATUS visualization_status, bool force_status)
{
    if (visualization_status == ITEM_VISUALIZATION_STATUS_UNDEF)
        visualization_status = ITEM_VISUALIZATION_STATUS_COMPACT;
    const ITEM_VISUALIZATION_STATUS current = _Model.GetVisualizationStatus();
    if (!force_status && visualization_status == current)
        return;
    _Model.SetOldVisualizationStatus(current == ITEM_VISUALIZATION_STATUS_UNDEF ? ITEM_VISUALIZATION_STATUS_COMPACT
                                                                                : current);
    _Model.SetVisualizationStatus(visualization_status);
    emit VisualizationStatusChanged(visualization_status);
}

void CVisualizationController::SetRawVisualizationStatus(ITEM_VISUALIZATION_STATUS status)
{
    _Model.SetVisualizationStatus(status);
    emit VisualizationStatusChanged(status);
}

void CVisualizationController::SetOldRawVisualizationStatus(ITEM_VISUALIZATION_STATUS status)
{
    _Model.SetOldVisualizationStatus(status);
}

void CVisualizationController::SetDetailVisualizationStatus(
    SYNOPTIC_ITEM_DETAIL_VISUALIZATION_STATUS detail_visualization_status, bool force_status)
{
    if (detail_visualization_status == DETAIL_VISUALIZATION_UNDEF)
        detail_visualization_status = DETAIL_VISUALIZATION_MODEL_ROUTING;
    if (!force_status && detail_visualization_status == _Model.GetDetailVisualizationStatus())
        return;
    _Model.SetDetailVisualizationStatus(detail_visualization_status);
    emit DetailVisualizationStatusChanged();
}

void CVisualizationController::SetShrinkedStatus(bool status)
{
    if (status == _Model.GetShrinkedStatus())
        return;
    _Model.SetShrinkedStatus(status);
    emit ShrinkedStatusChanged(status);
}

void CVisualizationController::UpdateVisualization()
{
    emit VisualizationStatusChanged(_Model.GetVisualizationStatus());
}

void CVisualizationController::UpdateDetailVisualization()
{
    emit DetailVisualizationStatusChanged();
}

CGeneralVisualizationController::CGeneralVisualizationController(int init_status, int default_status)
{
    _Model.SetInitVisualizationStatus(init_status);
    _Model.SetDefaultVisualizationStatus(default_status);
}

void CGeneralVisualizationController::SetVisualizationStatus(int visualization_status)
{
    if (visualization_status == _Model.GetInitVisualizationStatus())
        visualization_status = _Model.GetDefaultVisualizationStatus();
    const int current = _Model.GetVisualizationStatus();
    if (visualization_status == current)
        return;
    _Model.SetOldVisualizationStatus(
        current == _Model.GetInitVisualizationStatus() ? _Model.GetDefaultVisualizationStatus() : current);
    _Model.SetVisualizationStatus(visualization_status);
    emit VisualizationStatusChanged(visualization_status);
}

void CGeneralVisualizationController::UpdateVisualizationStatus()
{
    if (_Model.GetVisualizationStatus() != _Model.GetInitVisualizationStatus())
        emit VisualizationStatusChanged(_Model.GetVisualizationStatus());
}
