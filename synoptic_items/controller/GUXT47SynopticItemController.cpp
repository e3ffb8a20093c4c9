#include "synoptic_items/controller/GUXT47SynopticItemController.h"

namespace
{
const GUX_T_MODEL T47{GUX_T47, GUX_T47_FIR, &CGUXT47SynopticItemController::FirHpfTexts, 15, 0};
}

const QStringList& CGUXT47SynopticItemController::FirHpfTexts()
{
    static const QStringList texts{"55", "60",  "65",  "70",  "75",  "80",  "85",  "90",
                                   "95", "100", "105", "110", "115", "120", "125", "130"};
    return texts;
}

CGUXT47SynopticItemController::CGUXT47SynopticItemController(QSharedPointer<CGUXT47SynopticItemModel> model, int uid,
                                                             SYNOPTIC_ITEM_PRODUCT product)
    : CGUXTSynopticItemController(model, T47)
{
    Initialize(uid, product, SYNOPTIC_ITEM_CATEGORY_DEVICE);
}
