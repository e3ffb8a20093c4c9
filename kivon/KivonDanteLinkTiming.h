#pragma once

#include <chrono>
#include <functional>

// The periods and bounds of the Dante link. The defaults are what the devices expect; tests
// shorten them and bring their own clock so that a keep-alive rhythm or a silent device takes
// milliseconds.
struct KIVON_DANTE_UDP_HOST_TIMING
{
    long ack_timeout_ms = 1000; // sending the pages of one attempt
    long retry_pause_ms = 1000; // between two attempts
    long attempt_cap_ms = 1000; // how far valid non-data pages may stretch one attempt past its time-out
    unsigned attempts = 3;      // per transaction
};

struct KIVON_DANTE_LINK_TIMING
{
    KIVON_DANTE_UDP_HOST_TIMING host;
    long keep_alive_period_ms = 10000;       // a device's switch-on, repeated
    long broadcaster_timeout_ms = 1000;      // switch-on and switch-off exchanges
    long default_command_timeout_ms = 1000;  // a queued command without its own time-out
    long identify_timeout_ms = 200;          // the identity request of a discovery
    long device_mark_ms = 10000;             // the device thread's idle wake-up
    long trigger_period_ms = 1000;           // the status-rate checks
    long drain_limit_ms = 20000;             // off line: serving the commands queued before it
    long switch_off_limit_ms = 20000;        // off line: the devices' switch-off
    long discover_margin_ms = 15000;         // Discover: bound past the browse time for the resolution
    long identify_limit_ms = 30000;          // Discover: the identification of every device
    unsigned short transaction_port = 39030; // the devices' UDP port
    // The clock of the keep-alive schedule; empty: the steady clock.
    std::function<std::chrono::steady_clock::time_point()> clock;
};
