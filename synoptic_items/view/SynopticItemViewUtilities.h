#pragma once

#include "synoptic_items/controller/SynopticItemController.h"
#include "synoptic_items/view/ItemViewBases.h"

// The creation template of the device item views: children and strips are built with the item
// controller and no parent; the caller initialises them and hands them to a proxy or a layout.
class CSynopticItemViewUtilities
{
public:
    static CSynopticItemViewUtilities& GetInstance()
    {
        static CSynopticItemViewUtilities instance;
        return instance;
    }

    template <class VIEW, class POINTED>
    bool CreateSpecificSynopticItemView(QScopedPointer<POINTED>& view,
                                        const QSharedPointer<CSynopticItemController>& controller)
    {
        const QSharedPointer<CSynopticItemController> item_controller = controller;
        return CItemViewUtilities::GetInstance().CreateSpecificItemView<VIEW>(view, item_controller);
    }

private:
    CSynopticItemViewUtilities() = default;
};
