#include "device_data_object/controller/StorageMemoryBayObjController.h"

CStorageMemoryBayObjController::CStorageMemoryBayObjController(int block_id, bool store, bool command,
                                                               SYSTEM_LOCK_CONTEXT lock_context)
    : CDataObjectController(STORAGE_MEMORY_BAY_DATA_TYPE, STORAGE_MEMORY_BAY_OBJ_TYPE_ID, block_id, store, command,
                            lock_context),
      _Flag(MAX_OBJ_TYPE_ID, 0, false, false, NO_LOCK_CONTEXT), _Name(MAX_OBJ_TYPE_ID, 0, false, false, NO_LOCK_CONTEXT)
{
}

CStorageMemoryBayObjController::CStorageMemoryBayObjController(int block_id, bool store, bool command,
                                                               SYSTEM_LOCK_CONTEXT lock_context,
                                                               const CStatusDataObjModel& flag,
                                                               const CStringDataObjModel& name)
    : CDataObjectController(STORAGE_MEMORY_BAY_DATA_TYPE, STORAGE_MEMORY_BAY_OBJ_TYPE_ID, block_id, store, command,
                            lock_context),
      _Flag(MAX_OBJ_TYPE_ID, 0, false, false, NO_LOCK_CONTEXT, flag),
      _Name(MAX_OBJ_TYPE_ID, 0, false, false, NO_LOCK_CONTEXT, name)
{
}

void CStorageMemoryBayObjController::InitializeStorageMemoryBayDetail(int flag, int min, int max,
                                                                      uint64_t name_max_char, const QString& name)
{
    _Flag.SetAcceptableValueRange(min, max);
    _Flag.InitializeStatus(flag);
    _Name.SetMaxChar(name_max_char);
    _Name.SetObjectString(name);
}

void CStorageMemoryBayObjController::ResetValueToDefault()
{
    _Flag.ResetValueToDefault();
    _Name.ResetValueToDefault();
}
