#include "device_data_object/controller/SystemLockDataObjController.h"

#include "constants/ProjectFileKeys.h"

CSystemLockDataObjController::CSystemLockDataObjController(OBJECT_TYPE_ID type_id, int block_id, bool store,
                                                           bool command, SYSTEM_LOCK_CONTEXT lock_context)
    : CDataObjectController(SYSTEM_LOCK_DATA_TYPE, type_id, block_id, store, command, lock_context)
{
}

CSystemLockDataObjController::CSystemLockDataObjController(OBJECT_TYPE_ID type_id, int block_id, bool store,
                                                           bool command, SYSTEM_LOCK_CONTEXT lock_context,
                                                           const CSystemLockDataObjModel& prototype)
    : CDataObjectController(SYSTEM_LOCK_DATA_TYPE, type_id, block_id, store, command, lock_context),
      _Lock_Status(prototype.GetLockStatus()), _Configuration_Version(prototype.GetConfigurationVersion()),
      _Lock_Configuration(prototype.GetLockConfiguration()), _Password(prototype.GetPassword())
{
}

bool CSystemLockDataObjController::SetLockPassword(const QString& password)
{
    QMutexLocker lock(&_Password_Mutex);
    _Password = password;
    return true;
}

QString CSystemLockDataObjController::GetLockPassword() const
{
    QMutexLocker lock(&_Password_Mutex);
    return _Password;
}

void CSystemLockDataObjController::SaveData(QJsonObject& object) const
{
    QJsonObject lock;
    lock.insert(SYSTEM_LOCK_STATUS_KEY, GetLockStatus());
    lock.insert(SYSTEM_LOCK_CONF_KEY, GetConfiguration(GetConfigurationVersion(), GetLockConfiguration()));
    object.insert(SYSTEM_LOCK_MAIN_KEY, lock);
}

void CSystemLockDataObjController::ReadData(const QJsonObject& object)
{
    const QJsonObject lock = object.value(SYSTEM_LOCK_MAIN_KEY).toObject();
    SetLockStatus(lock.value(SYSTEM_LOCK_STATUS_KEY).toInt(0));
    const int packed = lock.value(SYSTEM_LOCK_CONF_KEY).toInt(0);
    SetConfigurationVersion(GetConfigurationVersionByConfiguration(packed));
    SetLockConfiguration(GetConfigurationLockByConfiguration(packed));
    // Older files may carry the password in clear; the application never writes it.
    SetLockPassword(lock.value(SYSTEM_LOCK_PWD_KEY).toString());
}
