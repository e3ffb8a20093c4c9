#pragma once

#include <boost/function.hpp>

#include <mutex>
#include <vector>

// Starts and stops the communication tasks as one unit, one caller at a time.
//
// Communication begins with StartAtStartUp and ends with StopAtShutDown. In between, every change
// of the item set is bracketed by Stop and Start; brackets may nest (also from several threads),
// and the closing of the outermost one resumes exactly the tasks that were running when it
// opened. Outside communication (before start-up, after shut-down) a bracket starts nothing.
// A Start with no Stop outstanding is the plain start: it starts every task, and communication
// is under way from then on.
class CCommunicationTaskSwitch
{
public:
    struct TASK
    {
        boost::function<void()> start;
        boost::function<void()> stop;
        boost::function<bool()> running;
    };

    // Started in list order, stopped in the same order.
    explicit CCommunicationTaskSwitch(std::vector<TASK> tasks);

    void StartAtStartUp();
    void StopAtShutDown();
    void Stop();
    void Start();

    bool Active() const;
    unsigned long OpenBrackets() const;

private:
    void StartTasks(const std::vector<bool>& which);
    void StopTasks();

    mutable std::mutex _Mutex;
    const std::vector<TASK> _Tasks;
    bool _Active = false;
    unsigned long _Open_Brackets = 0;
    std::vector<bool> _Resume; // the tasks running when the outermost bracket opened
};
