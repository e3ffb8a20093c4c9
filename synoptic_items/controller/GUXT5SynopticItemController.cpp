#include "synoptic_items/controller/GUXT5SynopticItemController.h"

namespace
{
const GUX_T_MODEL T5{GUX_T5, GUX_T5_FIR, &CGUXT5SynopticItemController::FirHpfTexts, 13, 4};
}

const QStringList& CGUXT5SynopticItemController::FirHpfTexts()
{
    static const QStringList texts{"65",  "70",  "75",  "80",  "85",  "90",  "95",
                                   "100", "105", "110", "115", "120", "125", "130"};
    return texts;
}

CGUXT5SynopticItemController::CGUXT5SynopticItemController(QSharedPointer<CGUXT5SynopticItemModel> model, int uid,
                                                           SYNOPTIC_ITEM_PRODUCT product)
    : CGUXTSynopticItemController(model, T5)
{
    Initialize(uid, product, SYNOPTIC_ITEM_CATEGORY_DEVICE);
}
