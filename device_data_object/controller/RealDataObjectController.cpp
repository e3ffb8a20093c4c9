#include "device_data_object/controller/RealDataObjectController.h"

CRealDataObjectController::CRealDataObjectController(OBJECT_TYPE_ID type_id, int block_id, bool store, bool command,
                                                     SYSTEM_LOCK_CONTEXT lock_context)
    : CDataObjectController(REAL_DATA_TYPE, type_id, block_id, store, command, lock_context)
{
}

CRealDataObjectController::CRealDataObjectController(OBJECT_TYPE_ID type_id, int block_id, bool store, bool command,
                                                     SYSTEM_LOCK_CONTEXT lock_context,
                                                     const CRealDataObjModel& prototype)
    : CDataObjectController(REAL_DATA_TYPE, type_id, block_id, store, command, lock_context),
      _Value(prototype.GetValue()), _Min_Th(prototype.GetMinTh()), _Max_Th(prototype.GetMaxTh()),
      _Multiplier(prototype.GetMultiplier()), _Offset(prototype.GetOffset()), _Default(prototype.GetValue()),
      _Unit(prototype.GetUnit())
{
}

void CRealDataObjectController::InitializeValue(double value)
{
    _Default.store(value);
    _Value.store(value);
}

bool CRealDataObjectController::CheckDataIntegrity(double value) const
{
    const double min_th = _Min_Th.load();
    const double max_th = _Max_Th.load();
    if (_Multiplier.load() >= 0.0)
        return min_th <= value && value <= max_th;
    // A negative scaling maps the raw range backwards: the minimum threshold is the larger end.
    return max_th <= value && value <= min_th;
}

bool CRealDataObjectController::StoreCandidate(double candidate)
{
    double current = _Value.load();
    for (;;)
    {
        if (candidate == current)
            return false;
        if (!CheckDataIntegrity(candidate))
            return false;
        if (_Value.compare_exchange_weak(current, candidate))
            return true;
    }
}

bool CRealDataObjectController::SetObjectValue(double raw)
{
    return StoreCandidate(_Multiplier.load() * raw + _Offset.load());
}

bool CRealDataObjectController::SetObjectValue(double raw, double multiplier, double offset)
{
    return StoreCandidate(multiplier * raw + offset);
}

double CRealDataObjectController::GetObjectValue()
{
    return _Value.load();
}

void CRealDataObjectController::ResetValueToDefault()
{
    _Value.store(_Default.load());
}

void CRealDataObjectController::SetUnit(const QString& unit)
{
    QMutexLocker lock(&_Unit_Mutex);
    _Unit = unit;
}

QString CRealDataObjectController::GetUnit() const
{
    QMutexLocker lock(&_Unit_Mutex);
    return _Unit;
}

CRealDataObjModel CRealDataObjectController::GetModel() const
{
    return CRealDataObjModel(_Value.load(), _Min_Th.load(), _Max_Th.load(), _Multiplier.load(), _Offset.load(),
                             GetUnit());
}
