#include "device_data_object/controller/LogicIdDataObjectController.h"

CLogicIdDataObjectController::CLogicIdDataObjectController(OBJECT_TYPE_ID type_id, int block_id, bool store,
                                                           bool command, SYSTEM_LOCK_CONTEXT lock_context)
    : CDataObjectController(LOGIC_ID_DATA_TYPE, type_id, block_id, store, command, lock_context)
{
}

CLogicIdDataObjectController::CLogicIdDataObjectController(OBJECT_TYPE_ID type_id, int block_id, bool store,
                                                           bool command, SYSTEM_LOCK_CONTEXT lock_context,
                                                           const CLogicIdDataObjModel& prototype)
    : CDataObjectController(LOGIC_ID_DATA_TYPE, type_id, block_id, store, command, lock_context),
      _Status(prototype.GetStatus()), _Min(prototype.GetMin()), _Max(prototype.GetMax()),
      _Default(prototype.GetStatus())
{
}

bool CLogicIdDataObjectController::SetObjectStatus(int value)
{
    int current = _Status.load();
    for (;;)
    {
        if (value == current || !CheckDataIntegrity(value))
            return false;
        if (_Status.compare_exchange_weak(current, value))
            return true;
    }
}
