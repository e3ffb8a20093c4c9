#pragma once

#include "synoptic_items/controller/GUXS27SynopticItemController.h"

// The controller of the GUX S4163N loudspeaker.
class CGUXS4163NSynopticItemController : public CGUXS27SynopticItemController
{
public:
    CGUXS4163NSynopticItemController(QSharedPointer<CGUXS4163NSynopticItemModel> model, int uid);
    static const QVector<ConfigurationRecord>& Table();
};
