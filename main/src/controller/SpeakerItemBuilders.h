#pragma once

// The loudspeaker family's item builders for the project registry's creators table.
namespace SpeakerItemBuilders
{
// Registers the builder of every loudspeaker controller class built so far; Withdraw removes
// them. Event-loop thread, at start-up before a project is read.
void Register();
void Withdraw();
}
