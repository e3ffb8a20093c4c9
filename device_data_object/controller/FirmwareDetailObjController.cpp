#include "device_data_object/controller/FirmwareDetailObjController.h"

CFirmwareDetailObjController::CFirmwareDetailObjController(int block_id, bool store, bool command,
                                                           SYSTEM_LOCK_CONTEXT lock_context)
    : CDataObjectController(FIRMWARE_DETAIL_DATA_TYPE, FIRMWARE_DETAILS_OBJ_TYPE_ID, block_id, store, command,
                            lock_context),
      _Name(MAX_OBJ_TYPE_ID, 0, false, false, NO_LOCK_CONTEXT),
      _Version(MAX_OBJ_TYPE_ID, 0, false, false, NO_LOCK_CONTEXT)
{
}

CFirmwareDetailObjController::CFirmwareDetailObjController(int block_id, bool store, bool command,
                                                           SYSTEM_LOCK_CONTEXT lock_context,
                                                           const CStringDataObjModel& name,
                                                           const CStringDataObjModel& version)
    : CDataObjectController(FIRMWARE_DETAIL_DATA_TYPE, FIRMWARE_DETAILS_OBJ_TYPE_ID, block_id, store, command,
                            lock_context),
      _Name(MAX_OBJ_TYPE_ID, 0, false, false, NO_LOCK_CONTEXT, name),
      _Version(MAX_OBJ_TYPE_ID, 0, false, false, NO_LOCK_CONTEXT, version)
{
}

void CFirmwareDetailObjController::InitializeFwDetail(uint64_t name_max_char, const QString& name,
                                                      uint64_t version_max_char, const QString& version)
{
    _Name.SetMaxChar(name_max_char);
    _Version.SetMaxChar(version_max_char);
    _Name.InitializeString(name);
    _Version.InitializeString(version);
}

void CFirmwareDetailObjController::ResetValueToDefault()
{
    _Name.ResetValueToDefault();
    _Version.ResetValueToDefault();
}
