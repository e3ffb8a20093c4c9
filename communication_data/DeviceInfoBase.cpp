#include "communication_data/DeviceInfoBase.h"

#include "common/utils/DbgAssert.h"

DeviceInfoBase::DeviceInfoBase(unsigned long uid, TYPE type) : _Communication_Uid(uid), _Type(type)
{
    CASSERT(uid != UNDEFINED_COMMUNICATION_UID);
    CASSERT(type < TYPE::TYPE_NUMBER);
}

DeviceInfoBase::~DeviceInfoBase() = default;

void DeviceInfoBase::AttachSynopticItemUid(int uid)
{
    CASSERT(_Synoptic_Item_Uid == UNDEFINED_SYNOPTIC_ITEM_UID);
    CASSERT(uid != UNDEFINED_SYNOPTIC_ITEM_UID);
    _Synoptic_Item_Uid.store(uid);
}

void DeviceInfoBase::DetachSynopticItemUid()
{
    CASSERT(_Synoptic_Item_Uid != UNDEFINED_SYNOPTIC_ITEM_UID);
    _Synoptic_Item_Uid.store(UNDEFINED_SYNOPTIC_ITEM_UID);
}
