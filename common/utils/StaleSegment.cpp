#include "common/utils/StaleSegment.h"

#include <QFile>
#include <QtGlobal>

#if defined(Q_OS_UNIX) && !defined(QT_POSIX_IPC)
#include <cerrno>
#include <csignal>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <unistd.h>
#define VK_SYSV_SEGMENTS 1
#endif

namespace StaleSegment
{
#ifdef VK_SYSV_SEGMENTS
namespace
{
// Qt derives the System V key from its key file with this project id.
constexpr int QT_FTOK_PROJECT_ID = 'Q';

bool ProcessHasEnded(pid_t pid)
{
    if (pid <= 0 || pid == getpid())
        return false;
    return kill(pid, 0) != 0 && errno == ESRCH;
}
}

int FindId(const QString& native_key)
{
    if (native_key.isEmpty())
        return -1;
    const key_t key = ftok(QFile::encodeName(native_key).constData(), QT_FTOK_PROJECT_ID);
    if (key == -1)
        return -1;
    return shmget(key, 0, 0);
}

bool IsStale(int id)
{
    if (id < 0)
        return false;
    shmid_ds status{};
    if (shmctl(id, IPC_STAT, &status) != 0)
        return errno == EINVAL || errno == EIDRM; // already gone
    if (status.shm_perm.mode & SHM_DEST)
        return true;
    return status.shm_nattch <= 1 || ProcessHasEnded(status.shm_cpid);
}

bool Remove(int id)
{
    if (id < 0)
        return false;
    shmid_ds status{};
    if (shmctl(id, IPC_STAT, &status) != 0 || (status.shm_perm.mode & SHM_DEST))
        return true; // someone else removed it first
    if (!IsStale(id))
        return false;
    return shmctl(id, IPC_RMID, nullptr) == 0;
}
#else
int FindId(const QString&)
{
    return -1;
}
bool IsStale(int)
{
    return false;
}
bool Remove(int)
{
    return false;
}
#endif
}
