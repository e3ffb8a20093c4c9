#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>

// Keeps a ring of ten recovery files of the open project ("prj_file_tmp_0.kvx" to "_9") in the
// temporary folder, so that the next start can offer the last state after an abnormal end. The
// event-loop thread builds a snapshot every period and hands it over only when the worker is
// idle; the worker writes it into the next file of the ring when it differs from the last file
// written. A normal end deletes the ring; an abnormal one keeps it.
class CRecoveryWorkerThread : public QThread
{
    Q_OBJECT

public:
    static constexpr int PERIOD_MS = 30000;
    static constexpr int CLOSE_WAIT_MS = 10000;
    static constexpr int RING_SIZE = 10;

    // Fills the project object; false when there is nothing to keep (an empty project).
    using SNAPSHOT_SOURCE = std::function<bool(QJsonObject& project)>;

    CRecoveryWorkerThread();
    ~CRecoveryWorkerThread() override;

    void Initialize(const QString& dir);
    void SetSnapshotSource(SNAPSHOT_SOURCE source) { _Snapshot_Source = std::move(source); }
    void StartTask(int period_ms = PERIOD_MS);
    // Hands a snapshot over unless the worker is busy writing (then it is dropped). Returns
    // whether it was taken.
    bool SetData(const QJsonObject& project);
    QStringList GetRecoveyFiles() const;
    // The most recently modified recovery file that reads back whole; empty when none does.
    QString GetRecoveryFile() const;
    void ClearTemporaryFiles();
    // Ends the worker; false when it did not end within the bound (it is then waited for again
    // before the object goes).
    bool CloseTask();
    QString RecoveryFilePath(int index) const;
    // Snapshots the worker has looked at (written or found unchanged); any thread.
    int GetHandledCount() const { return _Handled.load(); }

public slots:
    void ManageTimeOut();

protected:
    void run() override;

private:
    // Standard primitives rather than Qt's: the thread sanitizer sees their hand-overs (Qt's wait
    // condition releases the mutex inside the uninstrumented Qt library).
    std::condition_variable _Wait_Condition;
    std::mutex _Mutex;
    QJsonObject _Pending_Snapshot;
    bool _Stop = false;
    bool _New_Data = false;
    QString _Dir;
    QTimer _Timer;
    bool _Abnormal_End = false;
    SNAPSHOT_SOURCE _Snapshot_Source;
    std::atomic<int> _Handled{0};
};
