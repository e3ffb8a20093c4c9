#include "main/src/controller/SystemTimer.h"

#include "common/utils/DbgAssert.h"

#include <QMetaMethod>

namespace
{
const char* const METER_MOVE_DOWN_SLOT = "ManageMeterMoveDownTask()";
const char* const CONTROL_REFRESH_SLOT = "ManageControlRefreshTask()";
const char* const CONTROL_DISCOVERY_SLOT = "ManageControlDiscoveryTask()";
}

CSystemTimer* CSystemTimer::GetInstance()
{
    static CSystemTimer instance;
    return &instance;
}

CSystemTimer::CSystemTimer(int meter_period_ms, int refresh_period_ms, int discovery_period_ms)
    : _Periods{meter_period_ms, refresh_period_ms, discovery_period_ms}
{
    for (CSharedTimer& timer : _Timers)
        timer.setSingleShot(false);
}

void CSystemTimer::ConnectToMeterMoveDownTask(QObject* object, bool connect)
{
    if (connect)
        Subscribe(METER_MOVE_DOWN_TIMER, object, METER_MOVE_DOWN_SLOT);
    else
        Unsubscribe(METER_MOVE_DOWN_TIMER, object, METER_MOVE_DOWN_SLOT);
}

void CSystemTimer::ConnectToControlRefreshControlTask(QObject* object, bool connect)
{
    if (connect)
        Subscribe(CONTROL_REFRESH_TIMER, object, CONTROL_REFRESH_SLOT);
    else
        Unsubscribe(CONTROL_REFRESH_TIMER, object, CONTROL_REFRESH_SLOT);
}

void CSystemTimer::ConnectToControlDiscoveryAnimation(QObject* object, bool connect)
{
    if (connect)
    {
        Subscribe(CONTROL_DISCOVERY_TIMER, object, CONTROL_DISCOVERY_SLOT);
        return;
    }
    Unsubscribe(CONTROL_DISCOVERY_TIMER, object, CONTROL_DISCOVERY_SLOT);
    // Another unit may still be animating its discovery: only the last one stops the clock.
    if (_Timers[CONTROL_DISCOVERY_TIMER].TimeoutReceivers() == 0)
        _Timers[CONTROL_DISCOVERY_TIMER].stop();
}

void CSystemTimer::Subscribe(TIMERS timer, QObject* object, const char* slot_signature)
{
    CSharedTimer& shared = _Timers[timer];
    if (!shared.isActive())
        shared.start(_Periods[timer]);
    CASSERT(object != NULL);
    if (object == nullptr)
        return;
    const QMetaObject* meta = object->metaObject();
    const int slot_index = meta->indexOfSlot(slot_signature);
    CASSERT(slot_index >= 0);
    if (slot_index < 0)
        return;
    QObject::connect(&shared, QMetaMethod::fromSignal(&QTimer::timeout), object, meta->method(slot_index),
                     static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::UniqueConnection));
}

void CSystemTimer::Unsubscribe(TIMERS timer, QObject* object, const char* slot_signature)
{
    CASSERT(object != NULL);
    if (object == nullptr)
        return;
    const QMetaObject* meta = object->metaObject();
    const int slot_index = meta->indexOfSlot(slot_signature);
    if (slot_index < 0)
        return;
    QObject::disconnect(&_Timers[timer], QMetaMethod::fromSignal(&QTimer::timeout), object, meta->method(slot_index));
}

void CSystemTimer::StopTasks()
{
    for (CSharedTimer& timer : _Timers)
        timer.stop();
}

bool CSystemTimer::GetTimerActiveStatus(TIMERS timer) const
{
    if (timer < METER_MOVE_DOWN_TIMER || timer >= MAX_TIMERS)
    {
        CASSERT_FALSE();
        return false;
    }
    return _Timers[timer].isActive();
}

void CSystemTimer::SetTimerPeriod(TIMERS timer, int period_ms)
{
    if (timer < METER_MOVE_DOWN_TIMER || timer >= MAX_TIMERS || period_ms < 0)
    {
        CASSERT_FALSE();
        return;
    }
    _Periods[timer] = period_ms;
}

int CSystemTimer::GetTimerPeriod(TIMERS timer) const
{
    if (timer < METER_MOVE_DOWN_TIMER || timer >= MAX_TIMERS)
    {
        CASSERT_FALSE();
        return 0;
    }
    return _Periods[timer];
}

int CSystemTimer::GetSubscriberCount(TIMERS timer) const
{
    if (timer < METER_MOVE_DOWN_TIMER || timer >= MAX_TIMERS)
    {
        CASSERT_FALSE();
        return 0;
    }
    return _Timers[timer].TimeoutReceivers();
}
