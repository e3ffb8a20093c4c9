#pragma once

#include "synoptic_items/controller/GUXS27SynopticItemController.h"

// The controller of the GUX S2739N loudspeaker.
class CGUXS2739NSynopticItemController : public CGUXS27SynopticItemController
{
public:
    CGUXS2739NSynopticItemController(QSharedPointer<CGUXS2739NSynopticItemModel> model, int uid);
    static const QVector<ConfigurationRecord>& Table();
};
