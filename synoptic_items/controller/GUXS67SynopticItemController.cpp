#include "synoptic_items/controller/GUXS67SynopticItemController.h"

namespace
{
CGUXS27SynopticItemController::MODEL_EXTRAS Extras()
{
    CGUXS27SynopticItemController::MODEL_EXTRAS extras;
    extras.second_amplifier_state = true;
    extras.second_amplifier = true;
    return extras;
}
}

const QVector<ConfigurationRecord>& CGUXS67SynopticItemController::Table()
{
    static const QVector<ConfigurationRecord> table =
        BuildTable({"75", "80", "85", "90", "95", "100", "105", "110", "115", "120"}, Extras());
    return table;
}

CGUXS67SynopticItemController::CGUXS67SynopticItemController(QSharedPointer<CGUXS67SynopticItemModel> model, int uid)
    : CGUXS27SynopticItemController(model, Table(), Extras())
{
    Initialize(uid, GUX_S67, SYNOPTIC_ITEM_CATEGORY_DEVICE);
}
