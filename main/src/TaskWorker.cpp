#include "main/src/TaskWorker.h"

#include "QsLogging/QsLog.h"
#include "common/utils/DbgAssert.h"

#include <boost/chrono/duration.hpp>

#include <exception>
#include <string>

void TaskReport::Exception(const char* source_file, int line, const char* text)
{
    CAssert::GetInstance()->FatalErrorException(source_file, line, text);
    CAssert::GetInstance()->ShowAssert(source_file, line, text);
}

void TaskReport::LoopFailure(const char* source_file, int line)
{
    CASSERT_REPORT(source_file, line, "false");
}

CTaskWorker::CTaskWorker(const char* source_file) : _Source_File(source_file) {}

CTaskWorker::~CTaskWorker()
{
    std::lock_guard<std::mutex> lock(_Mutex);
    if (_Worker_Thread && _Worker_Thread->get_id() == boost::this_thread::get_id())
    {
        _Worker_Thread->detach();
        return;
    }
    StopLocked();
    // A worker that would not end must not take the process down with it at exit.
    if (_Worker_Thread)
        _Worker_Thread->detach();
}

bool CTaskWorker::Start(boost::function<void()> loop)
{
    std::lock_guard<std::mutex> lock(_Mutex);
    if (!StopLocked())
        return false;
    try
    {
        _Worker_Thread.reset(new boost::thread(loop));
    }
    catch (const std::exception& e)
    {
        TaskReport::Exception(_Source_File, __LINE__, e.what());
        _Worker_Thread.reset();
    }
    if (!_Worker_Thread)
        CASSERT_REPORT(_Source_File, __LINE__, "_Worker_Thread != NULL");
    return _Worker_Thread != nullptr;
}

bool CTaskWorker::Stop()
{
    std::lock_guard<std::mutex> lock(_Mutex);
    return StopLocked();
}

bool CTaskWorker::StopLocked()
{
    if (!_Worker_Thread)
        return true;
    if (_Worker_Thread->get_id() == boost::this_thread::get_id())
    {
        TaskReport::Exception(_Source_File, __LINE__, "a task's worker cannot stop itself");
        return false;
    }
    try
    {
        _Worker_Thread->interrupt();
        if (_Worker_Thread->joinable() && !_Worker_Thread->try_join_for(boost::chrono::milliseconds(_Stop_Limit_Ms)))
        {
            const std::string text = "worker did not end within " + std::to_string(_Stop_Limit_Ms) + " ms";
            QLOG_ERROR() << _Source_File << text.c_str();
            TaskReport::Exception(_Source_File, __LINE__, text.c_str());
            return false;
        }
    }
    catch (const std::exception& e)
    {
        TaskReport::Exception(_Source_File, __LINE__, e.what());
        return false;
    }
    _Worker_Thread.reset();
    return true;
}

bool CTaskWorker::IsRunning() const
{
    std::lock_guard<std::mutex> lock(_Mutex);
    return _Worker_Thread != nullptr;
}

bool CTaskWorker::IsWorkerThread() const
{
    std::lock_guard<std::mutex> lock(_Mutex);
    return _Worker_Thread && _Worker_Thread->get_id() == boost::this_thread::get_id();
}

void CTaskWorker::SetStopLimit(long limit_ms)
{
    std::lock_guard<std::mutex> lock(_Mutex);
    _Stop_Limit_Ms = limit_ms;
}
