#pragma once

#include "main/src/TaskWakeUp.h"

#include <boost/function.hpp>

// The loop of a queue-draining task: wait for a wake-up, then one pass, until interrupted. The
// wait is made of bounded slices, each an interruption point. Any other exception of a pass is
// reported as "false" with the task's source file and the loop goes on.
void RunDrainLoop(CTaskWakeUp& wake_up, const boost::function<void()>& pass, const char* source_file);

inline constexpr long TASK_WAIT_SLICE_MS = 500;
