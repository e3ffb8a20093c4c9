#pragma once

#include "synoptic_items/controller/GUXS27SynopticItemController.h"

// The controller of the GUX S2746N loudspeaker.
class CGUXS2746NSynopticItemController : public CGUXS27SynopticItemController
{
public:
    CGUXS2746NSynopticItemController(QSharedPointer<CGUXS2746NSynopticItemModel> model, int uid);
    static const QVector<ConfigurationRecord>& Table();
};
