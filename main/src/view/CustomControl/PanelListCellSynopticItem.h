#pragma once

#include "main/src/model/ItemDataTypes.h"
#include "main/src/view/CustomControl/PanelListCellWidgetBase.h"

class CPanelListView;

// The cell of a list whose rows stand for scene items that can be matched to other items: it
// selects its table item when its item is selected elsewhere, without the list signalling.
class CPanelListCellSynopticItem : public CPanelListCellWidgetBase
{
    Q_OBJECT

public:
    explicit CPanelListCellSynopticItem(QWidget* parent = nullptr);

    void SetItemData(ITEM_DATA_UID uid, ITEM_DATA_UID matched_uid, CPanelListView* list);
    ITEM_DATA_UID GetItemUid() const { return _Item_Uid; }
    ITEM_DATA_UID GetMatchedItemUid() const { return _Matched_Item_Uid; }

public slots:
    void ManageSelectMatchedItem(bool selected_status, ITEM_DATA_UID matched_uid);

private:
    ITEM_DATA_UID _Item_Uid = UNDEFINED_ITEM_DATA_UID;
    ITEM_DATA_UID _Matched_Item_Uid = UNDEFINED_ITEM_DATA_UID;
    CPanelListView* _List = nullptr;
};
