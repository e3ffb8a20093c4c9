#include "synoptic_items/controller/QueueManagementController.h"

#include <QMutexLocker>
#include <QTimer>

void CQueueManagementController::AddBlockId(int block_id)
{
    QMutexLocker lock(&_Mutex);
    _Pending.append(block_id);
}

bool CQueueManagementController::FindBlockId(int block_id)
{
    QMutexLocker lock(&_Mutex);
    return _Pending.contains(block_id);
}

void CQueueManagementController::RemoveBlockId(int block_id)
{
    // The timer's context is this object: a destroyed controller cancels it.
    QTimer::singleShot(REMOVE_DELAY_MS, this, [this, block_id] { RemoveBlockIdDelayed(block_id); });
}

void CQueueManagementController::RemoveBlockIdDelayed(OBJECT_BLOCK_ID block_id)
{
    QMutexLocker lock(&_Mutex);
    _Pending.removeOne(block_id);
}

void CQueueManagementController::Clear()
{
    QMutexLocker lock(&_Mutex);
    _Pending.clear();
}
