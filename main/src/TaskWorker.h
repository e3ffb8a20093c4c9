#pragma once

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/thread/thread.hpp>

#include <mutex>

// How the communication tasks report what goes wrong, with the task's source file.
namespace TaskReport
{
// An exception met while starting or stopping a task's thread: reported with its text.
void Exception(const char* source_file, int line, const char* text);
// An exception inside a task's loop: reported as the precondition "false"; the loop goes on.
void LoopFailure(const char* source_file, int line);
}

// The one worker thread of a communication task. Start always stops the previous worker first,
// so a task never has two; Stop interrupts the worker and waits for it, for a bounded time.
class CTaskWorker
{
public:
    static constexpr long DEFAULT_STOP_LIMIT_MS = 5000;

    // source_file names the task in the reports.
    explicit CTaskWorker(const char* source_file);
    ~CTaskWorker();
    CTaskWorker(const CTaskWorker&) = delete;
    CTaskWorker& operator=(const CTaskWorker&) = delete;

    // False when the previous worker could not be stopped or no thread could be made.
    bool Start(boost::function<void()> loop);
    // False when the worker did not end within the limit (it is kept, and reported) or when
    // called from the worker itself.
    bool Stop();
    bool IsRunning() const;
    bool IsWorkerThread() const;

    void SetStopLimit(long limit_ms);

private:
    bool StopLocked();

    const char* const _Source_File;
    mutable std::mutex _Mutex; // serialises Start and Stop
    boost::shared_ptr<boost::thread> _Worker_Thread;
    long _Stop_Limit_Ms = DEFAULT_STOP_LIMIT_MS;
};
