#include "communication_data/CommunicationTaskSwitch.h"

CCommunicationTaskSwitch::CCommunicationTaskSwitch(std::vector<TASK> tasks)
    : _Tasks(std::move(tasks)), _Resume(_Tasks.size(), false)
{
}

void CCommunicationTaskSwitch::StartTasks(const std::vector<bool>& which)
{
    for (size_t i = 0; i < _Tasks.size(); ++i)
    {
        if (which[i])
            _Tasks[i].start();
    }
}

void CCommunicationTaskSwitch::StopTasks()
{
    for (const TASK& task : _Tasks)
        task.stop();
}

void CCommunicationTaskSwitch::StartAtStartUp()
{
    std::lock_guard<std::mutex> lock(_Mutex);
    _Active = true;
    const std::vector<bool> all(_Tasks.size(), true);
    if (_Open_Brackets > 0)
    {
        // A change is under way: the tasks start when it ends.
        _Resume = all;
        return;
    }
    StartTasks(all);
}

void CCommunicationTaskSwitch::StopAtShutDown()
{
    std::lock_guard<std::mutex> lock(_Mutex);
    _Active = false;
    _Resume.assign(_Tasks.size(), false);
    StopTasks();
}

void CCommunicationTaskSwitch::Stop()
{
    std::lock_guard<std::mutex> lock(_Mutex);
    if (_Open_Brackets++ > 0)
        return;
    for (size_t i = 0; i < _Tasks.size(); ++i)
        _Resume[i] = _Tasks[i].running();
    StopTasks();
}

void CCommunicationTaskSwitch::Start()
{
    std::lock_guard<std::mutex> lock(_Mutex);
    if (_Open_Brackets == 0)
    {
        // No stop to close: the plain start of all the tasks (a running one starts afresh and
        // the refresh takes the current items). Communication is under way from here.
        _Active = true;
        StartTasks(std::vector<bool>(_Tasks.size(), true));
        return;
    }
    if (--_Open_Brackets > 0)
        return;
    if (_Active)
        StartTasks(_Resume);
    _Resume.assign(_Tasks.size(), false);
}

bool CCommunicationTaskSwitch::Active() const
{
    std::lock_guard<std::mutex> lock(_Mutex);
    return _Active;
}

unsigned long CCommunicationTaskSwitch::OpenBrackets() const
{
    std::lock_guard<std::mutex> lock(_Mutex);
    return _Open_Brackets;
}
