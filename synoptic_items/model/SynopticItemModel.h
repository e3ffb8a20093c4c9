#pragma once

#include "items/model/ItemModel.h"
#include "items/model/SynopticItemTypes.h"

// The model of every device item: its uid and synoptic item type.
class CSynopticItemModel : public CItemModel
{
public:
    SYNOPTIC_ITEM_UID GetUID() const { return _Uid; }
    void SetUID(SYNOPTIC_ITEM_UID uid) { _Uid = uid; }
    SYNOPTIC_ITEM_TYPE GetSynopticItemType() const { return _Synoptic_Item_Type; }
    void SetSynopticType(SYNOPTIC_ITEM_TYPE type) { _Synoptic_Item_Type = type; }

private:
    SYNOPTIC_ITEM_UID _Uid = UNDEFINED_SYNOPTIC_ITEM_UID;
    SYNOPTIC_ITEM_TYPE _Synoptic_Item_Type = SYNOPTIC_ITEM_TYPE::UNDEF;
};

// Base of the communicating item models.
class CDeviceSynopticItemModel : public CSynopticItemModel
{
};
