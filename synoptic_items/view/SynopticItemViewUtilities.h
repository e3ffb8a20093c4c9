#pragma once

#include "items/view/ItemViewUtilities.h"
#include "synoptic_items/controller/SynopticItemController.h"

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

    template <class VIEW>
    bool CreateSpecificSynopticItemView(QScopedPointer<QWidget>& view,
                                        const QSharedPointer<CSynopticItemController>& controller)
    {
        return CItemViewUtilities::CreateSpecificItemView<VIEW>(view, controller);
    }

private:
    CSynopticItemViewUtilities() = default;
};
