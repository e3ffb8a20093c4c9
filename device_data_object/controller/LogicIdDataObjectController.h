#pragma once

#include "device_data_object/controller/DataObjectController.h"
#include "device_data_object/model/DeviceRecordDataObjModels.h"

#include <atomic>

// Logic id of the device: a number within a range, without aliases.
class CLogicIdDataObjectController : public CDataObjectController
{
public:
    CLogicIdDataObjectController(OBJECT_TYPE_ID type_id, int block_id, bool store, bool command,
                                 SYSTEM_LOCK_CONTEXT lock_context);
    CLogicIdDataObjectController(OBJECT_TYPE_ID type_id, int block_id, bool store, bool command,
                                 SYSTEM_LOCK_CONTEXT lock_context, const CLogicIdDataObjModel& prototype);

    bool SetObjectStatus(int value) override;
    int GetObjectStatus() override { return _Status.load(); }
    bool CheckDataIntegrity(int value) const { return _Min.load() <= value && value <= _Max.load(); }
    void SetAcceptableValueRange(int min, int max)
    {
        _Min.store(min);
        _Max.store(max);
    }
    void GetAcceptableValueRange(int& min, int& max) const
    {
        min = _Min.load();
        max = _Max.load();
    }
    void InitializeStatus(int status)
    {
        _Default.store(status);
        _Status.store(status);
    }
    void ResetValueToDefault() override { _Status.store(_Default.load()); }

private:
    std::atomic<int> _Status{0};
    std::atomic<int> _Min{0};
    std::atomic<int> _Max{0};
    std::atomic<int> _Default{0};
};
