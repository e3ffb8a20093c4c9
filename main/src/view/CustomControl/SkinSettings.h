#pragma once

// Connects the skin loader to the settings store: the skin of the settings is the one loaded,
// and a skin change in the settings loads the new skin at once. Event-loop thread.
class CSkinSettings
{
public:
    // Registers the settings as the skin provider and applies the current skin.
    static void Install();
    // Withdraws the provider and the connection.
    static void Uninstall();
};
