#pragma once

// The periods and bounds of the Ethernet control links. The defaults are what the units expect;
// tests shorten them so that a connection, a loss or a discovery takes milliseconds.
struct KIVON_ETH_LINK_TIMING
{
    long host_timeout_ms = 6000;           // one exchange with the unit
    int host_retries = 1;                  // attempts per exchange
    long reconnect_pause_ms = 500;         // between two connection set-ups
    long keep_alive_period_ms = 2000;      // keep-alive and queue poll cadence
    long stop_check_ms = 100;              // longest queue wait between two stop checks
    unsigned long ping_count = 8;          // echo requests per reachability test
    long ping_timeout_ms = 100;            // wait for each echo reply
    long restart_settle_ms = 1000;         // discovery: pause after the unit's restart
    long registering_poll_ms = 1000;       // discovery: between two registering-status reads
    long registering_limit_ms = 60000;     // discovery: longest wait for the subnets to register
    long discover_bridge_timeout_ms = 200; // discovery: each slave's identify
    int trigger_period_ms = 1000;          // status stream check
};
