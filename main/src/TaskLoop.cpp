#include "main/src/TaskLoop.h"

#include "main/src/TaskWorker.h"

#include <boost/thread/thread.hpp>

#include <exception>

void RunDrainLoop(CTaskWakeUp& wake_up, const boost::function<void()>& pass, const char* source_file)
{
    for (;;)
    {
        try
        {
            while (!wake_up.Wait(TASK_WAIT_SLICE_MS))
                boost::this_thread::interruption_point();
            pass();
            boost::this_thread::interruption_point();
        }
        catch (const boost::thread_interrupted&)
        {
            return;
        }
        catch (const std::exception&)
        {
            TaskReport::LoopFailure(source_file, __LINE__);
        }
    }
}
