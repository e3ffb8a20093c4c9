#pragma once

class QMutex;

// A scoped guard for a QMutex that locks only when asked, with a time-out, and can let go early.
// One object holds at most one lock; the destructor releases it if still held.
class CMutexTryLocker
{
public:
    explicit CMutexTryLocker(QMutex* mutex);
    ~CMutexTryLocker();
    CMutexTryLocker(const CMutexTryLocker&) = delete;
    CMutexTryLocker& operator=(const CMutexTryLocker&) = delete;

    // timeout in ms: 0 one attempt, negative waits until the lock is had.
    bool TryToLock(int timeout);
    bool IsLocked() const { return _Locked; }
    void Unlock();

private:
    QMutex* _Mutex;
    bool _Locked = false;
};
