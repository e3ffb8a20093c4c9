#include "main/src/DanteDeviceDataTask.h"

#include "main/src/TaskLoop.h"

#include "QsLogging/QsLog.h"

DanteDeviceDataTask* DanteDeviceDataTask::GetInstance()
{
    static DanteDeviceDataTask instance;
    return &instance;
}

DanteDeviceDataTask::DanteDeviceDataTask() : _Worker(__FILE__) {}

DanteDeviceDataTask::~DanteDeviceDataTask()
{
    _Worker.Stop();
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

void DanteDeviceDataTask::SetDataSource(DanteDeviceDataSource* source)
{
    _Source.store(source);
}

void DanteDeviceDataTask::RegisterMetaTypes()
{
    qRegisterMetaType<DanteConMonData::DANTE_DEVICE_DATA>("DanteConMonData::DANTE_DEVICE_DATA");
}

void DanteDeviceDataTask::Start()
{
    RegisterMetaTypes();
    _Worker.Start([this] { Run(); });
}

void DanteDeviceDataTask::Stop()
{
    _Worker.Stop();
}

bool DanteDeviceDataTask::IsRunning() const
{
    return _Worker.IsRunning();
}

void DanteDeviceDataTask::SetStopLimit(long limit_ms)
{
    _Worker.SetStopLimit(limit_ms);
}

void DanteDeviceDataTask::Run()
{
    RunDrainLoop(
        _Wake_Up, [this] { DrainPass(); }, __FILE__);
}

void DanteDeviceDataTask::DrainPass()
{
    DanteDeviceDataSource* source = _Source.load();
    if (source == nullptr)
        return;
    DanteConMonData::DANTE_DEVICE_DATA data;
    unsigned long length = 0;
    while (source->PopDanteData(&data, &length))
    {
        // A record of another size is not a device report: handing it on would give the items
        // half a name or another record's bytes.
        if (length != sizeof(data))
        {
            QLOG_WARN() << "Dante device record of" << length << "bytes dropped";
            continue;
        }
        emit DanteDeviceDataChanged(data);
    }
}
