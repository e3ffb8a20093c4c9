#include "utility/MutexTryLocker.h"

#include "common/utils/DbgAssert.h"

#include <QMutex>

CMutexTryLocker::CMutexTryLocker(QMutex* mutex) : _Mutex(mutex)
{
    CASSERT(mutex != NULL);
}

CMutexTryLocker::~CMutexTryLocker()
{
    if (_Locked && _Mutex)
    {
        _Mutex->unlock();
        _Locked = false;
    }
}

bool CMutexTryLocker::TryToLock(int timeout)
{
    CASSERT(_Mutex != NULL);
    if (!_Mutex)
        return false;
    // A second lock on the same non-recursive mutex from this thread would wait forever.
    CASSERT(!_Locked);
    if (_Locked)
        return true;
    _Locked = timeout < 0 ? (_Mutex->lock(), true) : _Mutex->tryLock(timeout);
    return _Locked;
}

void CMutexTryLocker::Unlock()
{
    CASSERT(_Mutex != NULL);
    if (_Locked && _Mutex)
    {
        _Mutex->unlock();
        _Locked = false;
    }
}
