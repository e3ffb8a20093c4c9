#pragma once

#include <QString>

// A System V segment outlives a process that crashed while attached to it. These checks tell
// whether anyone but the caller still uses the segment behind a QSharedMemory native key.
namespace StaleSegment
{
// Id of the segment behind the key, or -1 (also where segments are not System V ones).
int FindId(const QString& native_key);
// True when the segment is removed, or nobody but this process is attached, or the process
// that created it has ended. False when that cannot be told.
bool IsStale(int id);
// Marks a stale segment for removal so that its key can be created afresh; the memory goes
// away once the last process detaches. Call it under the segment's lock.
bool Remove(int id);
}
