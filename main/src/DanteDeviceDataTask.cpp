#include "main/src/DanteDeviceDataTask.h"

DanteDeviceDataTask* DanteDeviceDataTask::GetInstance()
{
    static DanteDeviceDataTask instance;
    return &instance;
}

void DanteDeviceDataTask::WakeUpTask()
{
    _Wake_Up.WakeUp();
}

void DanteDeviceDataTask::WaitActivity()
{
    _Wake_Up.Wait();
}

bool DanteDeviceDataTask::WaitActivity(long timeout_ms)
{
    return _Wake_Up.Wait(timeout_ms);
}
