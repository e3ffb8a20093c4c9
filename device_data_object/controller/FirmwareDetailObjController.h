#pragma once

#include "device_data_object/controller/StringDataObjectController.h"
#include "device_data_object/model/DeviceRecordDataObjModels.h"

// Firmware name and version of the device or of one of its boards.
class CFirmwareDetailObjController : public CDataObjectController
{
public:
    CFirmwareDetailObjController(int block_id, bool store, bool command, SYSTEM_LOCK_CONTEXT lock_context);
    CFirmwareDetailObjController(int block_id, bool store, bool command, SYSTEM_LOCK_CONTEXT lock_context,
                                 const CStringDataObjModel& name, const CStringDataObjModel& version);

    bool SetFirmwareName(const QString& name) { return _Name.SetObjectString(name); }
    bool SetFirmwareVersion(const QString& version) { return _Version.SetObjectString(version); }
    QString GetFirmwareName() { return _Name.GetObjectString(); }
    QString GetFirmwareVersion() { return _Version.GetObjectString(); }
    void InitializeFwDetail(uint64_t name_max_char, const QString& name, uint64_t version_max_char,
                            const QString& version);
    void ResetValueToDefault() override;

private:
    CStringDataObjectController _Name;
    CStringDataObjectController _Version;
};
