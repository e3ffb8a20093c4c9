#include "main/src/CommandResponseTask.h"

#include "main/src/TaskLoop.h"

CCommandResponseTask* CCommandResponseTask::GetInstance()
{
    static CCommandResponseTask instance;
    return &instance;
}

CCommandResponseTask::CCommandResponseTask() : _Worker(__FILE__) {}

CCommandResponseTask::~CCommandResponseTask()
{
    _Worker.Stop();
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

void CCommandResponseTask::SetResponseSources(const std::vector<ResponseInterface*>& sources)
{
    std::lock_guard<std::mutex> lock(_Sources_Mutex);
    _Sources = sources;
}

void CCommandResponseTask::RegisterMetaTypes()
{
    qRegisterMetaType<ResponseInterface::RESPONSE>("ResponseInterface::RESPONSE");
    qRegisterMetaType<size_t>("size_t");
}

void CCommandResponseTask::Start()
{
    RegisterMetaTypes();
    _Worker.Start([this] { Run(); });
}

void CCommandResponseTask::Stop()
{
    _Worker.Stop();
}

bool CCommandResponseTask::IsRunning() const
{
    return _Worker.IsRunning();
}

void CCommandResponseTask::SetStopLimit(long limit_ms)
{
    _Worker.SetStopLimit(limit_ms);
}

void CCommandResponseTask::Run()
{
    RunDrainLoop(
        _Wake_Up, [this] { DrainPass(); }, __FILE__);
}

void CCommandResponseTask::DrainPass()
{
    std::vector<ResponseInterface*> sources;
    {
        std::lock_guard<std::mutex> lock(_Sources_Mutex);
        sources = _Sources;
    }
    // Each link is emptied before the next is looked at; a response that arrives meanwhile has
    // set the wake-up again and waits for the next pass.
    for (ResponseInterface* source : sources)
    {
        if (source == nullptr)
            continue;
        ResponseInterface::RESPONSE response;
        unsigned long length = 0;
        while (source->PopResponse(&response, &length))
            emit ResponseChanged(response, static_cast<size_t>(length));
    }
}
