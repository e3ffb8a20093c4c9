#pragma once

#include "device_data_object/controller/DataObjectController.h"
#include "device_data_object/model/DateTimeDataObjModel.h"

#include <atomic>

// The device clock. Unset (0), it reports the computer's local wall-clock time.
class CDateTimeDataObjController : public CDataObjectController
{
public:
    CDateTimeDataObjController(OBJECT_TYPE_ID type_id, int block_id, bool store, bool command,
                               SYSTEM_LOCK_CONTEXT lock_context);
    CDateTimeDataObjController(OBJECT_TYPE_ID type_id, int block_id, bool store, bool command,
                               SYSTEM_LOCK_CONTEXT lock_context, const CDateTimeDataObjModel& prototype);

    void InitializeDateTime(uint32_t date_time);
    bool SetObjectDateTime(uint32_t date_time) override;
    uint32_t GetObjectDateTime() override;
    void ResetValueToDefault() override;

    // Local wall-clock time as seconds since 2000-01-01 00:00:00.
    static uint32_t CurrentLocalDeviceTime();

private:
    std::atomic<uint32_t> _Date_Time{0};
    std::atomic<uint32_t> _Default{0};
};
