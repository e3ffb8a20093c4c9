#include "device_data_object/controller/StringDataObjectController.h"

CStringDataObjectController::CStringDataObjectController(OBJECT_TYPE_ID type_id, int block_id, bool store, bool command,
                                                         SYSTEM_LOCK_CONTEXT lock_context)
    : CDataObjectController(STRING_DATA_TYPE, type_id, block_id, store, command, lock_context)
{
}

CStringDataObjectController::CStringDataObjectController(OBJECT_TYPE_ID type_id, int block_id, bool store, bool command,
                                                         SYSTEM_LOCK_CONTEXT lock_context,
                                                         const CStringDataObjModel& prototype)
    : CDataObjectController(STRING_DATA_TYPE, type_id, block_id, store, command, lock_context), _Model(prototype),
      _Default(prototype.GetString())
{
}

void CStringDataObjectController::InitializeString(const QString& text)
{
    QMutexLocker lock(&_Mutex);
    _Default = text;
    _Model.SetString(text);
}

bool CStringDataObjectController::CheckDataIntegrity(const QString& text) const
{
    QMutexLocker lock(&_Mutex);
    return static_cast<uint64_t>(text.length()) <= _Model.GetMaxChar();
}

bool CStringDataObjectController::SetObjectString(QString text)
{
    QMutexLocker lock(&_Mutex);
    if (text == _Model.GetString())
        return false;
    if (static_cast<uint64_t>(text.length()) > _Model.GetMaxChar())
        return false;
    _Model.SetString(text);
    return true;
}

QString CStringDataObjectController::GetObjectString()
{
    QMutexLocker lock(&_Mutex);
    return _Model.GetString();
}

void CStringDataObjectController::ResetValueToDefault()
{
    QMutexLocker lock(&_Mutex);
    _Model.SetString(_Default);
}

void CStringDataObjectController::SetMaxChar(uint64_t max_char)
{
    QMutexLocker lock(&_Mutex);
    _Model.SetMaxChar(max_char);
}

uint64_t CStringDataObjectController::GetMaxChar() const
{
    QMutexLocker lock(&_Mutex);
    return _Model.GetMaxChar();
}
