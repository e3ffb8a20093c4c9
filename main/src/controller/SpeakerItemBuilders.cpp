#include "main/src/controller/SpeakerItemBuilders.h"

#include "main/src/controller/ProductItemCreators.h"
#include "main/src/controller/SynopticItemsController.h"
#include "synoptic_items/controller/GUXS2739NSynopticItemController.h"
#include "synoptic_items/controller/GUXS2746NSynopticItemController.h"

namespace
{
// Both are plain rows: the class fixes the product and initialises itself with the uid.
template <class CONTROLLER, class MODEL>
ProductItemCreators::BUILDER PlainBuilder()
{
    return [](int uid, SYNOPTIC_ITEM_PRODUCT)
    {
        return CSynopticItemsController::CreateSpecificSynopticItem<CONTROLLER, MODEL>(uid, QSharedPointer<MODEL>())
            .template staticCast<CSynopticItemController>();
    };
}

constexpr const char* GUX_S2739N_CLASS = "CGUXS2739NSynopticItemController";
constexpr const char* GUX_S2746N_CLASS = "CGUXS2746NSynopticItemController";
}

void SpeakerItemBuilders::Register()
{
    ProductItemCreators::RegisterBuilder(GUX_S2739N_CLASS,
                                         PlainBuilder<CGUXS2739NSynopticItemController, CGUXS2739NSynopticItemModel>());
    ProductItemCreators::RegisterBuilder(GUX_S2746N_CLASS,
                                         PlainBuilder<CGUXS2746NSynopticItemController, CGUXS2746NSynopticItemModel>());
}

void SpeakerItemBuilders::Withdraw()
{
    for (const char* name : {GUX_S2739N_CLASS, GUX_S2746N_CLASS})
        ProductItemCreators::RegisterBuilder(name, ProductItemCreators::BUILDER());
}
