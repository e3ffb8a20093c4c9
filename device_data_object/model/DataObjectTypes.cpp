#include "device_data_object/model/DataObjectTypes.h"

void RegisterDataObjectMetaTypes()
{
    qRegisterMetaType<OBJECT_TYPE_ID>("OBJECT_TYPE_ID");
    qRegisterMetaType<OBJECT_BLOCK_ID>("OBJECT_BLOCK_ID");
    qRegisterMetaType<INTERACTION_TYPE>("INTERACTION_TYPE");
}
