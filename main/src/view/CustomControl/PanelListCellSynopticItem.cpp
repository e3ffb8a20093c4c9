#include "main/src/view/CustomControl/PanelListCellSynopticItem.h"

#include "common/utils/DbgAssert.h"
#include "main/src/view/PanelListView.h"

CPanelListCellSynopticItem::CPanelListCellSynopticItem(QWidget* parent) : CPanelListCellWidgetBase(parent) {}

void CPanelListCellSynopticItem::SetItemData(ITEM_DATA_UID uid, ITEM_DATA_UID matched_uid, CPanelListView* list)
{
    CASSERT(uid != UNDEFINED_ITEM_DATA_UID);
    CASSERT(list != NULL);
    _Item_Uid = uid;
    _Matched_Item_Uid = matched_uid;
    _List = list;
}

void CPanelListCellSynopticItem::ManageSelectMatchedItem(bool selected_status, ITEM_DATA_UID matched_uid)
{
    CASSERT(matched_uid != UNDEFINED_ITEM_DATA_UID);
    CASSERT(_List != NULL);
    if (_List == nullptr || matched_uid != _Item_Uid)
        return;
    QTableWidgetItem* item = _List->item(GetRow(), GetCol());
    CASSERT(item != NULL);
    if (item == nullptr)
        return;
    const bool blocked = _List->blockSignals(true);
    item->setSelected(selected_status);
    _List->blockSignals(blocked);
}
