#pragma once

#include "synoptic_items/model/VisualizationModel.h"

#include <QObject>

// How large and with which detail strip an item's views draw it; the views rebuild on a change.
// Event-loop thread only.
class CVisualizationController : public QObject
{
    Q_OBJECT

public:
    ITEM_VISUALIZATION_STATUS GetVisualizationStatus() const { return _Model.GetVisualizationStatus(); }
    ITEM_VISUALIZATION_STATUS GetOldVisualizationStatus() const { return _Model.GetOldVisualizationStatus(); }
    SYNOPTIC_ITEM_DETAIL_VISUALIZATION_STATUS GetDetailVisualizationStatus() const
    {
        return _Model.GetDetailVisualizationStatus();
    }
    bool GetShrinkedStatus() const { return _Model.GetShrinkedStatus(); }

    // Stores the status as given (0 too) and always signals; the previous size is kept.
    void SetRawVisualizationStatus(ITEM_VISUALIZATION_STATUS status);
    // Stores only the previous size.
    void SetOldRawVisualizationStatus(ITEM_VISUALIZATION_STATUS status);
    void SetShrinkedStatus(bool status);
    void UpdateVisualization();
    void UpdateDetailVisualization();

public slots:
    // 0 is taken as compact; nothing happens for the current status unless forced.
    void SetVisualizationStatus(ITEM_VISUALIZATION_STATUS visualization_status, bool force_status = false);
    void SetDetailVisualizationStatus(SYNOPTIC_ITEM_DETAIL_VISUALIZATION_STATUS detail_visualization_status,
                                      bool force_status = false);

signals:
    void VisualizationStatusChanged(ITEM_VISUALIZATION_STATUS visualization_status);
    void DetailVisualizationStatusChanged();
    void ShrinkedStatusChanged(bool status);

private:
    CVisualizationModel _Model;
};

// One integer status with an initial value that means "nothing chosen" and a default that
// asking for the initial value selects.
class CGeneralVisualizationController : public QObject
{
    Q_OBJECT

public:
    CGeneralVisualizationController(int init_status, int default_status);

    int GetVisualizationStatus() const { return _Model.GetVisualizationStatus(); }
    int GetOldVisualizationStatus() const { return _Model.GetOldVisualizationStatus(); }
    int GetDefaultVisualizationStatus() const { return _Model.GetDefaultVisualizationStatus(); }
    int GetInitVisualizationStatus() const { return _Model.GetInitVisualizationStatus(); }
    void SetInitVisualizationStatus(int status) { _Model.SetInitVisualizationStatus(status); }
    void SetDefaultVisualizationStatus(int status) { _Model.SetDefaultVisualizationStatus(status); }
    // Signals the current status unless it is still the initial one.
    void UpdateVisualizationStatus();

public slots:
    void SetVisualizationStatus(int visualization_status);

signals:
    void VisualizationStatusChanged(int visualization_status);

private:
    CGeneralVisualizationModel _Model;
};
