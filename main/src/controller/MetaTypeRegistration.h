#pragma once

// Registers, under the names the queued signals use, the value types that travel between the
// link threads, the communication tasks and the event loop. Called once at start-up, before any
// link starts.
void RegisterApplicationMetaTypes();
