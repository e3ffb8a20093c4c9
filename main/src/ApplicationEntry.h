#pragma once

#include <functional>

// The process entry of Varkel Net: the start-up and shut-down order of the whole application.
// Hooks let a test program or a benchmark watch the real start-up; the application itself passes
// none.
struct CApplicationHooks
{
    // Right after the application object exists (the first instance only).
    std::function<void()> application_created;
    // At the first turn of the event loop.
    std::function<void()> event_loop_started;
};

// Returns the process exit code.
int RunApplication(int argc, char** argv, const CApplicationHooks& hooks = CApplicationHooks());
