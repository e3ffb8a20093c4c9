#pragma once

#include "device_data_object/model/DataObjectTypes.h"

#include <QList>
#include <QMutex>
#include <QObject>

// Block ids whose queue read is on its way, so the real-time thread does not ask again for them
// while the read runs nor just after its reply, when the status copy may still say "data". The
// real-time thread adds and finds; the event loop removes (200 ms late) and clears. Each
// operation holds the lock; find-then-add is not atomic, but only the real-time thread adds.
class CQueueManagementController : public QObject
{
    Q_OBJECT

public:
    static constexpr int REMOVE_DELAY_MS = 200;

    void AddBlockId(int block_id);
    bool FindBlockId(int block_id);
    // Removes the block id REMOVE_DELAY_MS later, on this object's thread.
    void RemoveBlockId(int block_id);
    void Clear();

public slots:
    void RemoveBlockIdDelayed(OBJECT_BLOCK_ID block_id);

private:
    QMutex _Mutex;
    QList<int> _Pending;
};
