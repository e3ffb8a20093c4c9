#include "synoptic_items/controller/GUXS2739NSynopticItemController.h"

const QVector<ConfigurationRecord>& CGUXS2739NSynopticItemController::Table()
{
    static const QVector<ConfigurationRecord> table =
        BuildTable({"75", "80", "85", "90", "95", "100", "105", "110", "115", "120"});
    return table;
}

CGUXS2739NSynopticItemController::CGUXS2739NSynopticItemController(QSharedPointer<CGUXS2739NSynopticItemModel> model,
                                                                   int uid)
    : CGUXS27SynopticItemController(model, Table())
{
    Initialize(uid, GUX_S2739N, SYNOPTIC_ITEM_CATEGORY_DEVICE);
}
