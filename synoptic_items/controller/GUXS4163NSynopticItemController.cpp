#include "synoptic_items/controller/GUXS4163NSynopticItemController.h"

namespace
{
CGUXS27SynopticItemController::MODEL_EXTRAS Extras()
{
    CGUXS27SynopticItemController::MODEL_EXTRAS extras;
    extras.polar_pattern = true;
    extras.second_amplifier_state = true;
    return extras;
}
}

const QVector<ConfigurationRecord>& CGUXS4163NSynopticItemController::Table()
{
    static const QVector<ConfigurationRecord> table =
        BuildTable({"75", "80", "85", "90", "95", "100", "105", "110", "115", "120"}, Extras());
    return table;
}

CGUXS4163NSynopticItemController::CGUXS4163NSynopticItemController(QSharedPointer<CGUXS4163NSynopticItemModel> model,
                                                                   int uid)
    : CGUXS27SynopticItemController(model, Table(), Extras())
{
    Initialize(uid, GUX_S4163N, SYNOPTIC_ITEM_CATEGORY_DEVICE);
}
