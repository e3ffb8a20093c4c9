#pragma once

class CSystemTimer;

// The control-unit family's item builders for the project registry's creators table, and the
// shell's shared timers as the control-unit items' control timers.
namespace ControlItemBuilders
{
// Registers the builders of the five control-unit classes and the timers (the application's
// CSystemTimer when none is given); Withdraw removes both. Event-loop thread, at start-up before
// a project is read.
void Register(CSystemTimer* timers = nullptr);
void Withdraw();
}
