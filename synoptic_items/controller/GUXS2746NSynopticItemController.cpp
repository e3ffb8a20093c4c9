#include "synoptic_items/controller/GUXS2746NSynopticItemController.h"

const QVector<ConfigurationRecord>& CGUXS2746NSynopticItemController::Table()
{
    static const QVector<ConfigurationRecord> table =
        BuildTable({"60", "65", "70", "75", "80", "85", "90", "95", "100", "105"});
    return table;
}

CGUXS2746NSynopticItemController::CGUXS2746NSynopticItemController(QSharedPointer<CGUXS2746NSynopticItemModel> model,
                                                                   int uid)
    : CGUXS27SynopticItemController(model, Table())
{
    Initialize(uid, GUX_S2746N, SYNOPTIC_ITEM_CATEGORY_DEVICE);
}
