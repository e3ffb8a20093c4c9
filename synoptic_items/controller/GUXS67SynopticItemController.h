#pragma once

#include "synoptic_items/controller/GUXS27SynopticItemController.h"

// The controller of the GUX S67 loudspeaker.
class CGUXS67SynopticItemController : public CGUXS27SynopticItemController
{
public:
    CGUXS67SynopticItemController(QSharedPointer<CGUXS67SynopticItemModel> model, int uid);
    static const QVector<ConfigurationRecord>& Table();
};
