#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace vksim
{
// The command line of vk-sim-unit: simulated control units with their devices and faults.
struct SIM_UNIT_OPTIONS
{
    std::string address;   // the unit's IPv4 address
    uint16_t tcp_port = 0; // 0: any free port
    std::string name;
    int subnets = 1;
    int devices = 2; // per subnet, slaves 1 ..
    uint16_t product = 0x0022;
    std::vector<std::pair<int, int>> silent_slaves; // (subnet, slave)
    int busy_every = 0;
    int bad_crc_every = 0;
    double vanish_after_s = 0.0; // 0: never
};

struct SIM_PROGRAM_OPTIONS
{
    std::vector<SIM_UNIT_OPTIONS> units;
    std::string discovery_address = "127.0.0.254";
    uint16_t discovery_port = 0; // 0: any free port
    uint16_t reply_port = 0;     // 0: the discovery port
    bool discovery = true;
    std::string status_address = "127.0.0.1";
    uint16_t status_port = 0; // 0: no stream destination until a unit is told one
    int status_period_ms = 20;
    double run_for_s = 0.0; // 0: until SIGINT or SIGTERM
    bool help = false;
};

// Reads the arguments (without the program name). False with a message in *error when they are
// not understood.
bool ParseSimProgramOptions(const std::vector<std::string>& arguments, SIM_PROGRAM_OPTIONS* options,
                            std::string* error);

// The --help text.
std::string SimProgramHelp();
}
