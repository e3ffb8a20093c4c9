#pragma once

#include "synoptic_items/controller/LogicalGroupageController.h"
#include "synoptic_items/controller/SynopticItemController.h"

// The base of every item that stands for a physical device: its group memberships and a device
// identity with the product name.
class CDeviceSynopticItemController : public CSynopticItemController
{
public:
    explicit CDeviceSynopticItemController(QSharedPointer<CDeviceSynopticItemModel> model);
    ~CDeviceSynopticItemController() override;

    CLogicalGroupageController& GetLogicalGroupageController() { return _Logical_Groupage_Controller; }
    // Empty while the item has no identity.
    QSharedPointer<CDeviceSynopticItemIdentityController> GetDeviceIdentityController() const;

    SYNOPTIC_ITEM_TYPE DefineSynopticItemType() override;
    void InitializeDevice(int uid, SYNOPTIC_ITEM_CATEGORY category) override;
    QSharedPointer<CSynopticItemIdentityController> CreateIdentityController() override;

private:
    QSharedPointer<CDeviceSynopticItemModel> _Device_Model;
    CLogicalGroupageController _Logical_Groupage_Controller;
};
