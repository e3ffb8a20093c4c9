#pragma once

#include "device_data_object/model/DataObjectTypes.h"

// What every item view widget offers the container that holds it: set-up, the refreshes and the
// look properties, and a pinch on the view (true when the view used it). A secondary base; the
// defaults do nothing.
class CItemViewInterface
{
public:
    virtual void Initialize() {}
    virtual void ManageRefreshRealTimeData() {}
    virtual void ManageRefreshEventTimeData() {}
    virtual void ManageDataUpdating(OBJECT_TYPE_ID, int) {}
    virtual void AddDynamicProperties() {}
    virtual void UpdateDynamicProperties() {}
    virtual bool ManagePinchGesture(double) { return false; }

protected:
    // Views are deleted as widgets, never through this interface.
    ~CItemViewInterface() = default;
};
