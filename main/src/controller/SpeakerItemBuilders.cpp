#include "main/src/controller/SpeakerItemBuilders.h"

#include "main/src/controller/ProductItemCreators.h"
#include "main/src/controller/SynopticItemsController.h"
#include "synoptic_items/controller/GUXS2739NSynopticItemController.h"
#include "synoptic_items/controller/GUXS2746NSynopticItemController.h"
#include "synoptic_items/controller/GUXS4163NSynopticItemController.h"
#include "synoptic_items/controller/GUXS67SynopticItemController.h"
#include "synoptic_items/controller/GUXT47SynopticItemController.h"
#include "synoptic_items/controller/GUXT5SynopticItemController.h"

namespace
{
// A plain row: the class fixes the product and initialises itself with the uid.
template <class CONTROLLER, class MODEL>
ProductItemCreators::BUILDER PlainBuilder()
{
    return [](int uid, SYNOPTIC_ITEM_PRODUCT)
    {
        return CSynopticItemsController::CreateSpecificSynopticItem<CONTROLLER, MODEL>(uid, QSharedPointer<MODEL>())
            .template staticCast<CSynopticItemController>();
    };
}

// A class that serves several products takes the product with the uid.
template <class CONTROLLER, class MODEL>
ProductItemCreators::BUILDER ProductBuilder()
{
    return [](int uid, SYNOPTIC_ITEM_PRODUCT product)
    {
        return CSynopticItemsController::CreateSpecificSynopticItem<CONTROLLER, MODEL>(uid, QSharedPointer<MODEL>(),
                                                                                       product)
            .template staticCast<CSynopticItemController>();
    };
}

constexpr const char* GUX_S2739N_CLASS = "CGUXS2739NSynopticItemController";
constexpr const char* GUX_S2746N_CLASS = "CGUXS2746NSynopticItemController";
constexpr const char* GUX_S4163N_CLASS = "CGUXS4163NSynopticItemController";
constexpr const char* GUX_S67_CLASS = "CGUXS67SynopticItemController";
constexpr const char* GUX_T47_CLASS = "CGUXT47SynopticItemController";
constexpr const char* GUX_T5_CLASS = "CGUXT5SynopticItemController";
}

void SpeakerItemBuilders::Register()
{
    ProductItemCreators::RegisterBuilder(GUX_S2739N_CLASS,
                                         PlainBuilder<CGUXS2739NSynopticItemController, CGUXS2739NSynopticItemModel>());
    ProductItemCreators::RegisterBuilder(GUX_S2746N_CLASS,
                                         PlainBuilder<CGUXS2746NSynopticItemController, CGUXS2746NSynopticItemModel>());
    ProductItemCreators::RegisterBuilder(GUX_S4163N_CLASS,
                                         PlainBuilder<CGUXS4163NSynopticItemController, CGUXS4163NSynopticItemModel>());
    ProductItemCreators::RegisterBuilder(GUX_S67_CLASS,
                                         PlainBuilder<CGUXS67SynopticItemController, CGUXS67SynopticItemModel>());
    ProductItemCreators::RegisterBuilder(GUX_T47_CLASS,
                                         ProductBuilder<CGUXT47SynopticItemController, CGUXT47SynopticItemModel>());
    ProductItemCreators::RegisterBuilder(GUX_T5_CLASS,
                                         ProductBuilder<CGUXT5SynopticItemController, CGUXT5SynopticItemModel>());
}

void SpeakerItemBuilders::Withdraw()
{
    for (const char* name :
         {GUX_S2739N_CLASS, GUX_S2746N_CLASS, GUX_S4163N_CLASS, GUX_S67_CLASS, GUX_T47_CLASS, GUX_T5_CLASS})
        ProductItemCreators::RegisterBuilder(name, ProductItemCreators::BUILDER());
}
