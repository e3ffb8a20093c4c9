#pragma once

// The loudspeaker rows of the scene's view table: a loudspeaker item of the project gets a
// CSynopticItemView. The shell registers them at start-up; Withdraw removes them.
namespace SynopticItemViewRows
{
void Register();
void Withdraw();
}
