#pragma once

#include "device_data_object/controller/DataObjectController.h"
#include "device_data_object/model/DeviceRecordDataObjModels.h"

// Marks that the device keeps an extended command queue under this block id.
class CQueueDataObjController : public CDataObjectController
{
public:
    CQueueDataObjController(OBJECT_TYPE_ID type_id, int block_id, bool store, bool command,
                            SYSTEM_LOCK_CONTEXT lock_context)
        : CDataObjectController(QUEUE_DATA_TYPE, type_id, block_id, store, command, lock_context)
    {
    }
    CQueueDataObjController(OBJECT_TYPE_ID type_id, int block_id, bool store, bool command,
                            SYSTEM_LOCK_CONTEXT lock_context, const CQueueDataObjModel&)
        : CQueueDataObjController(type_id, block_id, store, command, lock_context)
    {
    }
};
