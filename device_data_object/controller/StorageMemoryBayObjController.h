#pragma once

#include "device_data_object/controller/StatusDataObjectController.h"
#include "device_data_object/controller/StringDataObjectController.h"
#include "device_data_object/model/DeviceRecordDataObjModels.h"

// One snapshot slot of the device (the block id is the slot): its flag and its name.
class CStorageMemoryBayObjController : public CDataObjectController
{
public:
    CStorageMemoryBayObjController(int block_id, bool store, bool command, SYSTEM_LOCK_CONTEXT lock_context);
    CStorageMemoryBayObjController(int block_id, bool store, bool command, SYSTEM_LOCK_CONTEXT lock_context,
                                   const CStatusDataObjModel& flag, const CStringDataObjModel& name);

    bool SetStorageMemoryBayFlag(int flag) { return _Flag.SetObjectStatus(flag); }
    int GetStorageMemoryBayFlag() { return _Flag.GetObjectStatus(); }
    bool SetStorageMemoryBayName(const QString& name) { return _Name.SetObjectString(name); }
    QString GetStorageMemoryBayName() { return _Name.GetObjectString(); }
    uint64_t GetStorageMemoryBayNameMaxChar() const { return _Name.GetMaxChar(); }
    void InitializeStorageMemoryBayDetail(int flag, int min, int max, uint64_t name_max_char, const QString& name);
    void ResetValueToDefault() override;

private:
    CStatusDataObjectController _Flag;
    CStringDataObjectController _Name;
};
