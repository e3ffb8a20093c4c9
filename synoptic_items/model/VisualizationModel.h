#pragma once

#include "items/model/ItemVisualizationTypes.h"

// Size, previous size, detail strip and shrinked flag of an item's views.
class CVisualizationModel
{
public:
    virtual ~CVisualizationModel() = default;

    ITEM_VISUALIZATION_STATUS GetVisualizationStatus() const { return _Visualization_Status; }
    void SetVisualizationStatus(ITEM_VISUALIZATION_STATUS status) { _Visualization_Status = status; }
    ITEM_VISUALIZATION_STATUS GetOldVisualizationStatus() const { return _Old_Visualization_Status; }
    void SetOldVisualizationStatus(ITEM_VISUALIZATION_STATUS status) { _Old_Visualization_Status = status; }
    SYNOPTIC_ITEM_DETAIL_VISUALIZATION_STATUS GetDetailVisualizationStatus() const
    {
        return _Detail_Visualization_Status;
    }
    void SetDetailVisualizationStatus(SYNOPTIC_ITEM_DETAIL_VISUALIZATION_STATUS status)
    {
        _Detail_Visualization_Status = status;
    }
    bool GetShrinkedStatus() const { return _Shrinked_Status; }
    void SetShrinkedStatus(bool status) { _Shrinked_Status = status; }

private:
    ITEM_VISUALIZATION_STATUS _Visualization_Status = ITEM_VISUALIZATION_STATUS_UNDEF;
    ITEM_VISUALIZATION_STATUS _Old_Visualization_Status = ITEM_VISUALIZATION_STATUS_UNDEF;
    SYNOPTIC_ITEM_DETAIL_VISUALIZATION_STATUS _Detail_Visualization_Status = DETAIL_VISUALIZATION_UNDEF;
    bool _Shrinked_Status = false;
};

// One integer status with the value that means "nothing chosen" (init) and its default.
class CGeneralVisualizationModel
{
public:
    virtual ~CGeneralVisualizationModel() = default;

    int GetVisualizationStatus() const { return _Visualization_Status; }
    void SetVisualizationStatus(int status) { _Visualization_Status = status; }
    int GetOldVisualizationStatus() const { return _Old_Visualization_Status; }
    void SetOldVisualizationStatus(int status) { _Old_Visualization_Status = status; }
    int GetDefaultVisualizationStatus() const { return _Default_Visualization_Status; }
    void SetDefaultVisualizationStatus(int status) { _Default_Visualization_Status = status; }
    int GetInitVisualizationStatus() const { return _Init_Visualization_Status; }
    void SetInitVisualizationStatus(int status) { _Init_Visualization_Status = status; }

private:
    int _Visualization_Status = 0;
    int _Old_Visualization_Status = 0;
    int _Default_Visualization_Status = 0;
    int _Init_Visualization_Status = 0;
};
