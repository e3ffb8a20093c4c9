#pragma once

#include "synoptic_items/controller/GUXTSynopticItemController.h"

// The controller of the GUX T5 and GUX T5 FIR loudspeakers.
class CGUXT5SynopticItemController : public CGUXTSynopticItemController
{
public:
    CGUXT5SynopticItemController(QSharedPointer<CGUXT5SynopticItemModel> model, int uid, SYNOPTIC_ITEM_PRODUCT product);
    // The high-pass texts of the FIR variant.
    static const QStringList& FirHpfTexts();
};
