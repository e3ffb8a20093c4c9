#include "device_data_object/controller/MCUIdDataObjectController.h"

CMCUIdDataObjectController::CMCUIdDataObjectController(OBJECT_TYPE_ID type_id, int block_id, bool store, bool command,
                                                       SYSTEM_LOCK_CONTEXT lock_context)
    : CDataObjectController(MCU_ID_DATA_TYPE, type_id, block_id, store, command, lock_context)
{
}

CMCUIdDataObjectController::CMCUIdDataObjectController(OBJECT_TYPE_ID type_id, int block_id, bool store, bool command,
                                                       SYSTEM_LOCK_CONTEXT lock_context,
                                                       const CMCUIdDataObjModel& prototype)
    : CDataObjectController(MCU_ID_DATA_TYPE, type_id, block_id, store, command, lock_context),
      _Text(prototype.GetString()), _Default(prototype.GetString())
{
}

bool CMCUIdDataObjectController::SetObjectString(QString text)
{
    QMutexLocker lock(&_Mutex);
    if (text == _Text)
        return false;
    _Text = text;
    return true;
}

QString CMCUIdDataObjectController::GetObjectString()
{
    QMutexLocker lock(&_Mutex);
    return _Text;
}

void CMCUIdDataObjectController::InitializeString(const QString& text)
{
    QMutexLocker lock(&_Mutex);
    _Default = text;
    _Text = text;
}

void CMCUIdDataObjectController::ResetValueToDefault()
{
    QMutexLocker lock(&_Mutex);
    _Text = _Default;
}
