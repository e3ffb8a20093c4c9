#pragma once

#include "synoptic_items/controller/GUXTSynopticItemController.h"

// The controller of the GUX T47 and GUX T47 FIR loudspeakers.
class CGUXT47SynopticItemController : public CGUXTSynopticItemController
{
public:
    CGUXT47SynopticItemController(QSharedPointer<CGUXT47SynopticItemModel> model, int uid,
                                  SYNOPTIC_ITEM_PRODUCT product);
    // The high-pass texts of the FIR variant.
    static const QStringList& FirHpfTexts();
};
