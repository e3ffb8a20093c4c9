#include "main/src/CommandResponseTask.h"

CCommandResponseTask* CCommandResponseTask::GetInstance()
{
    static CCommandResponseTask instance;
    return &instance;
}

void CCommandResponseTask::WakeUpTask()
{
    _Wake_Up.WakeUp();
}

void CCommandResponseTask::WaitActivity()
{
    _Wake_Up.Wait();
}

bool CCommandResponseTask::WaitActivity(long timeout_ms)
{
    return _Wake_Up.Wait(timeout_ms);
}
