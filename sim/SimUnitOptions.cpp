#include "sim/SimUnitOptions.h"

#include <arpa/inet.h>

#include <cstdlib>
#include <sstream>

namespace vksim
{
namespace
{
bool Address(const std::string& text, std::string* address)
{
    in_addr parsed{};
    if (::inet_pton(AF_INET, text.c_str(), &parsed) != 1)
        return false;
    *address = text;
    return true;
}

bool Number(const std::string& text, long minimum, long maximum, long* value)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    const long parsed = std::strtol(text.c_str(), &end, 0);
    if (*end != '\0' || parsed < minimum || parsed > maximum)
        return false;
    *value = parsed;
    return true;
}

bool Seconds(const std::string& text, double* value)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    const double parsed = std::strtod(text.c_str(), &end);
    if (*end != '\0' || !(parsed > 0.0) || parsed > 1e6)
        return false;
    *value = parsed;
    return true;
}
}

std::string SimProgramHelp()
{
    return R"(usage: vk-sim-unit [options] --unit ADDRESS [unit options] [--unit ADDRESS [unit options]] ...

Simulated control units of the device network, each with devices on its subnets, speaking the
real wire protocol with the simulator's own codec: a TCP command service at the unit's address,
the UDP status stream of its devices, and answers to discovery requests. For demos and manual
runs; the tests use the same simulator as a library.

Addresses: loopback addresses (127.0.0.0/8) on this machine, or the address of an interface in a
network namespace, by starting the program inside it:
    ip netns exec NAME vk-sim-unit --unit 10.0.0.2 --discovery-address 0.0.0.0 --discovery-port 30303
Never run it on the machine's real interfaces: the units answer every discovery request they hear.

Units (the unit options apply to the --unit before them):
  --unit ADDRESS          a control unit at this IPv4 address (repeatable)
  --tcp-port PORT         its command port (default: any free port, printed)
  --name TEXT             its name in discovery replies (default SIM-UNIT-<n>, at most 21 bytes)
  --subnets N             subnets with devices, 1 to 8 (default 1)
  --devices N             devices on each subnet, slaves 1 to N, 1 to 32 (default 2)
  --product ID            the devices' product id (default 0x0022)

Faults of a unit:
  --silent-slave S.N      the device at subnet S, slave N never answers (repeatable)
  --busy-every N          every Nth answer of the unit is "busy"
  --bad-crc-every N       every Nth answer of the unit carries a damaged CRC
  --vanish-after SECONDS  the unit goes away after that time: its command service and stream
                          close and it answers no discovery request

Discovery:
  --discovery-address A   where discovery requests are heard (default 127.0.0.254; 0.0.0.0 in a
                          namespace, to hear broadcasts)
  --discovery-port PORT   the port they are heard at (default: any free port, printed)
  --reply-port PORT       the port on the requester's address the replies go to (default: the
                          discovery port, as real units do)
  --no-discovery          answer no discovery request

Status stream (sent while the application has a unit's stream switched on):
  --status-address A      where the streams go (default 127.0.0.1)
  --status-port PORT      the application's status port, also named in the discovery replies
  --status-period MS      the period of the stream, 1 to 10000 ms (default 20)

Other:
  --run-for SECONDS       end after that time (default: at SIGINT or SIGTERM)
  --help                  this text

Output, one line each: "unit ADDRESS tcp PORT devices S.N ...", "discovery ADDRESS:PORT reply-port
PORT" (unless --no-discovery), then "ready"; later "vanished ADDRESS" for each unit that goes away.
Exit status: 0 when ended, 2 for arguments not understood, 1 when a socket could not be opened.
)";
}

bool ParseSimProgramOptions(const std::vector<std::string>& arguments, SIM_PROGRAM_OPTIONS* options, std::string* error)
{
    *options = SIM_PROGRAM_OPTIONS();
    const auto fail = [error](const std::string& text)
    {
        *error = text;
        return false;
    };
    for (size_t i = 0; i < arguments.size(); ++i)
    {
        const std::string& option = arguments[i];
        if (option == "--help")
        {
            options->help = true;
            return true;
        }
        if (option == "--no-discovery")
        {
            options->discovery = false;
            continue;
        }
        if (i + 1 >= arguments.size())
            return fail(option + " needs a value (or is unknown)");
        const std::string& value = arguments[++i];
        SIM_UNIT_OPTIONS* unit = options->units.empty() ? nullptr : &options->units.back();
        const auto unit_option = [&](const char* name)
        {
            if (unit == nullptr)
                *error = std::string(name) + " comes after the --unit it belongs to";
            return unit != nullptr;
        };
        long number = 0;
        if (option == "--unit")
        {
            SIM_UNIT_OPTIONS next;
            if (!Address(value, &next.address))
                return fail("--unit: not an IPv4 address: " + value);
            next.name = "SIM-UNIT-" + std::to_string(options->units.size() + 1);
            options->units.push_back(next);
        }
        else if (option == "--tcp-port" || option == "--name" || option == "--subnets" || option == "--devices" ||
                 option == "--product" || option == "--silent-slave" || option == "--busy-every" ||
                 option == "--bad-crc-every" || option == "--vanish-after")
        {
            if (!unit_option(option.c_str()))
                return false;
            if (option == "--tcp-port")
            {
                if (!Number(value, 1, 65535, &number))
                    return fail("--tcp-port: not a port: " + value);
                unit->tcp_port = static_cast<uint16_t>(number);
            }
            else if (option == "--name")
            {
                if (value.empty() || value.size() > 21)
                    return fail("--name: 1 to 21 bytes");
                unit->name = value;
            }
            else if (option == "--subnets")
            {
                if (!Number(value, 1, 8, &number))
                    return fail("--subnets: 1 to 8");
                unit->subnets = static_cast<int>(number);
            }
            else if (option == "--devices")
            {
                if (!Number(value, 1, 32, &number))
                    return fail("--devices: 1 to 32");
                unit->devices = static_cast<int>(number);
            }
            else if (option == "--product")
            {
                if (!Number(value, 0, 0xFFFF, &number))
                    return fail("--product: 0 to 0xFFFF");
                unit->product = static_cast<uint16_t>(number);
            }
            else if (option == "--silent-slave")
            {
                const size_t dot = value.find('.');
                long subnet = 0, slave = 0;
                if (dot == std::string::npos || !Number(value.substr(0, dot), 0, 7, &subnet) ||
                    !Number(value.substr(dot + 1), 1, 32, &slave))
                    return fail("--silent-slave: SUBNET.SLAVE, subnet 0 to 7, slave 1 to 32: " + value);
                unit->silent_slaves.emplace_back(static_cast<int>(subnet), static_cast<int>(slave));
            }
            else if (option == "--busy-every" || option == "--bad-crc-every")
            {
                if (!Number(value, 1, 1000000, &number))
                    return fail(option + ": a count from 1");
                (option == "--busy-every" ? unit->busy_every : unit->bad_crc_every) = static_cast<int>(number);
            }
            else if (!Seconds(value, &unit->vanish_after_s))
            {
                return fail("--vanish-after: seconds above 0");
            }
        }
        else if (option == "--discovery-address" || option == "--status-address")
        {
            if (!Address(value,
                         option == "--discovery-address" ? &options->discovery_address : &options->status_address))
                return fail(option + ": not an IPv4 address: " + value);
        }
        else if (option == "--discovery-port" || option == "--reply-port" || option == "--status-port")
        {
            if (!Number(value, 1, 65535, &number))
                return fail(option + ": not a port: " + value);
            (option == "--discovery-port" ? options->discovery_port
             : option == "--reply-port"   ? options->reply_port
                                          : options->status_port) = static_cast<uint16_t>(number);
        }
        else if (option == "--status-period")
        {
            if (!Number(value, 1, 10000, &number))
                return fail("--status-period: 1 to 10000 ms");
            options->status_period_ms = static_cast<int>(number);
        }
        else if (option == "--run-for")
        {
            if (!Seconds(value, &options->run_for_s))
                return fail("--run-for: seconds above 0");
        }
        else
        {
            return fail("unknown option: " + option);
        }
    }
    if (options->units.empty())
        return fail("no unit: give at least one --unit ADDRESS");
    for (const SIM_UNIT_OPTIONS& unit : options->units)
        for (const auto& slave : unit.silent_slaves)
            if (slave.first >= unit.subnets || slave.second > unit.devices)
                return fail("--silent-slave " + std::to_string(slave.first) + "." + std::to_string(slave.second) +
                            ": no such device on unit " + unit.address);
    return true;
}
}
