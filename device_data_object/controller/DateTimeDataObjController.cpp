#include "device_data_object/controller/DateTimeDataObjController.h"

#include <QDateTime>

CDateTimeDataObjController::CDateTimeDataObjController(OBJECT_TYPE_ID type_id, int block_id, bool store, bool command,
                                                       SYSTEM_LOCK_CONTEXT lock_context)
    : CDataObjectController(DATE_TIME_DATA_TYPE, type_id, block_id, store, command, lock_context)
{
}

CDateTimeDataObjController::CDateTimeDataObjController(OBJECT_TYPE_ID type_id, int block_id, bool store, bool command,
                                                       SYSTEM_LOCK_CONTEXT lock_context,
                                                       const CDateTimeDataObjModel& prototype)
    : CDataObjectController(DATE_TIME_DATA_TYPE, type_id, block_id, store, command, lock_context),
      _Date_Time(prototype.GetDateTime()), _Default(prototype.GetDateTime())
{
}

void CDateTimeDataObjController::InitializeDateTime(uint32_t date_time)
{
    _Default.store(date_time);
    _Date_Time.store(date_time);
}

bool CDateTimeDataObjController::SetObjectDateTime(uint32_t date_time)
{
    return _Date_Time.exchange(date_time) != date_time;
}

uint32_t CDateTimeDataObjController::GetObjectDateTime()
{
    const uint32_t stored = _Date_Time.load();
    return stored != 0 ? stored : CurrentLocalDeviceTime();
}

void CDateTimeDataObjController::ResetValueToDefault()
{
    _Date_Time.store(_Default.load());
}

uint32_t CDateTimeDataObjController::CurrentLocalDeviceTime()
{
    static const QDateTime epoch(QDate(2000, 1, 1), QTime(0, 0, 0), Qt::UTC);
    const QDateTime now = QDateTime::currentDateTime();
    const qint64 seconds = epoch.secsTo(now.toUTC()) + now.offsetFromUtc();
    return static_cast<uint32_t>(seconds);
}
