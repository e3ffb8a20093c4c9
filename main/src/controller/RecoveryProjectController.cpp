#include "main/src/controller/RecoveryProjectController.h"

#include "QsLogging/QsLog.h"
#include "common/utils/DbgAssert.h"
#include "constants/FileNames.h"
#include "utility/JSonHelper.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace
{
const QString RECOVERY_NAME = QStringLiteral("prj_file_tmp_");
}

CRecoveryWorkerThread::CRecoveryWorkerThread()
{
    connect(&_Timer, &QTimer::timeout, this, &CRecoveryWorkerThread::ManageTimeOut);
}

CRecoveryWorkerThread::~CRecoveryWorkerThread()
{
    if (!CloseTask())
    {
        // A write that hangs: the thread's state must outlive it.
        QLOG_ERROR() << "The recovery worker did not end in time; waiting for it";
        wait();
    }
}

void CRecoveryWorkerThread::Initialize(const QString& dir)
{
    CASSERT(!dir.isEmpty());
    _Dir = dir;
}

QString CRecoveryWorkerThread::RecoveryFilePath(int index) const
{
    return QStringLiteral("%1/%2%3").arg(_Dir, RECOVERY_NAME + QString::number(index), PROJECT_EXTENSION);
}

void CRecoveryWorkerThread::StartTask(int period_ms)
{
    _Timer.start(period_ms);
    start(QThread::InheritPriority);
}

void CRecoveryWorkerThread::ManageTimeOut()
{
    QJsonObject project;
    if (!_Snapshot_Source || !_Snapshot_Source(project))
        return;
    SetData(project);
}

bool CRecoveryWorkerThread::SetData(const QJsonObject& project)
{
    std::unique_lock<std::mutex> lock(_Mutex, std::try_to_lock);
    if (!lock.owns_lock())
        return false;
    _Pending_Snapshot = project;
    _New_Data = true;
    _Wait_Condition.notify_one();
    return true;
}

void CRecoveryWorkerThread::run()
{
    int last_written = 0;
    int next = 0;
    CJSonHelper json;
    std::unique_lock<std::mutex> lock(_Mutex);
    // The flags are tested under the mutex, so a hand-over or the stop between the test and the
    // wait is never lost.
    while (true)
    {
        while (!_Stop && !_New_Data)
            _Wait_Condition.wait(lock);
        if (_New_Data && !_Pending_Snapshot.isEmpty())
        {
            _New_Data = false;
            if (json.CheckDataIsDifferent(RecoveryFilePath(last_written), _Pending_Snapshot))
            {
                if (json.SaveJsonToFile(RecoveryFilePath(next), _Pending_Snapshot) != CJSonHelper::JSON_OPERATION_OK)
                {
                    QLOG_WARN() << "A recovery snapshot could not be written:" << RecoveryFilePath(next);
                }
                last_written = next;
                next = (next + 1) % RING_SIZE;
            }
            ++_Handled;
        }
        _New_Data = false;
        if (_Stop)
            break;
    }
    lock.unlock();
    ClearTemporaryFiles();
}

QStringList CRecoveryWorkerThread::GetRecoveyFiles() const
{
    QStringList files;
    if (_Dir.isEmpty())
        return files;
    const QDir dir(_Dir);
    const QStringList entries = dir.entryList(QStringList() << QStringLiteral("*") + PROJECT_EXTENSION, QDir::Files,
                                              QDir::Name | QDir::IgnoreCase);
    for (const QString& entry : entries)
    {
        if (entry.contains(RECOVERY_NAME, Qt::CaseSensitive))
            files.append(QStringLiteral("%1/%2").arg(_Dir, entry));
    }
    return files;
}

QString CRecoveryWorkerThread::GetRecoveryFile() const
{
    QString answer;
    QDateTime newest;
    CJSonHelper json;
    for (const QString& file : GetRecoveyFiles())
    {
        const QDateTime modified = QFileInfo(file).lastModified();
        if (!newest.isValid() || modified > newest)
        {
            if (json.CheckJsonFileIntegrity(file) == CJSonHelper::JSON_OPERATION_OK)
            {
                newest = modified;
                answer = file;
            }
            else
            {
                QLOG_WARN() << "A recovery file that does not read back is not offered:" << file;
            }
        }
    }
    return answer;
}

void CRecoveryWorkerThread::ClearTemporaryFiles()
{
    if (_Abnormal_End)
        return;
    for (const QString& file : GetRecoveyFiles())
        QFile::remove(file);
}

bool CRecoveryWorkerThread::CloseTask()
{
    _Timer.stop();
    {
        std::lock_guard<std::mutex> lock(_Mutex);
        _Abnormal_End = CAssert::GetInstance()->IsClousureAbnormally();
        _Stop = true;
        _Wait_Condition.notify_one();
    }
    if (!isRunning())
        return true;
    return wait(CLOSE_WAIT_MS);
}
