#include "device_data_object/controller/StatusDataObjectController.h"

#include "common/utils/DbgAssert.h"

CStatusDataObjectController::CStatusDataObjectController(OBJECT_TYPE_ID type_id, int block_id, bool store, bool command,
                                                         SYSTEM_LOCK_CONTEXT lock_context)
    : CDataObjectController(STATUS_DATA_TYPE, type_id, block_id, store, command, lock_context)
{
}

CStatusDataObjectController::CStatusDataObjectController(OBJECT_TYPE_ID type_id, int block_id, bool store, bool command,
                                                         SYSTEM_LOCK_CONTEXT lock_context,
                                                         const CStatusDataObjModel& prototype)
    : CDataObjectController(STATUS_DATA_TYPE, type_id, block_id, store, command, lock_context),
      _Status(prototype.GetStatus()), _Min(prototype.GetMin()), _Max(prototype.GetMax()), _Records(prototype.GetData()),
      _Unit(prototype.GetMeasureUnits())
{
    InitializeStatus(prototype.GetStatus());
}

void CStatusDataObjectController::InitializeStatus(int status)
{
    _Default.store(status);
    _Status.store(status);
    const int min = _Min.load();
    const int max = _Max.load();
    QMutexLocker lock(&_Records_Mutex);
    if (!_Records.isEmpty() && (max - min) != _Records.count() - 1)
        CASSERT_REPORT(__FILE__, __LINE__, "(max - min) == GetAliasList().count() - 1");
}

bool CStatusDataObjectController::CheckDataIntegrity(int value) const
{
    return _Min.load() <= value && value <= _Max.load();
}

bool CStatusDataObjectController::SetObjectStatus(int value)
{
    int current = _Status.load();
    for (;;)
    {
        if (value == current)
            return false;
        if (!CheckDataIntegrity(value))
            return false;
        if (_Status.compare_exchange_weak(current, value))
            return true;
    }
}

int CStatusDataObjectController::GetObjectStatus()
{
    return _Status.load();
}

void CStatusDataObjectController::ResetValueToDefault()
{
    InitializeStatus(_Default.load());
}

void CStatusDataObjectController::SetAcceptableValueRange(int min, int max)
{
    _Min.store(min);
    _Max.store(max);
}

void CStatusDataObjectController::GetAcceptableValueRange(int& min, int& max) const
{
    min = _Min.load();
    max = _Max.load();
}

void CStatusDataObjectController::SetAliasList(const QStringList& aliases)
{
    QMutexLocker lock(&_Records_Mutex);
    _Records.clear();
    int value = _Min.load();
    for (const QString& alias : aliases)
        _Records.append(CStatusDataObjModel::RECORD{value++, alias});
}

QStringList CStatusDataObjectController::GetAliasList() const
{
    QMutexLocker lock(&_Records_Mutex);
    QStringList ret;
    for (const auto& r : _Records)
        ret.append(r.alias);
    return ret;
}

QString CStatusDataObjectController::GetMeasureUnits() const
{
    QMutexLocker lock(&_Records_Mutex);
    return _Unit;
}

QString CStatusDataObjectController::GetAliasName(int value) const
{
    {
        QMutexLocker lock(&_Records_Mutex);
        for (const auto& r : _Records)
        {
            if (r.value == value)
            {
                if (!r.alias.isEmpty())
                    return r.alias;
                break;
            }
        }
    }
    return QString::number(value);
}
