// vk-sim-unit: simulated control units with devices on given addresses, for demos and manual
// runs (see --help, sim/SimUnitOptions.cpp).
#include "sim/SimKivonControlUnit.h"
#include "sim/SimKivonDevice.h"
#include "sim/SimKivonSerialBus.h"
#include "sim/SimKivonUnitSocket.h"
#include "sim/SimUnitOptions.h"
#include "sim/SimulatedDiscoveryUnits.h"

#include <csignal>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace
{
using Bytes = std::vector<uint8_t>;

// Every subnet of the unit registered (two bits per subnet, 10 each).
constexpr uint16_t ALL_SUBNETS_REGISTERED = 0xAAAA;
constexpr size_t STATUS_SIZE = 6;

struct RUNNING_UNIT
{
    vksim::SIM_UNIT_OPTIONS options;
    std::shared_ptr<vksim::CSimKivonControlUnit> unit = std::make_shared<vksim::CSimKivonControlUnit>();
    std::unique_ptr<vksim::CSimKivonUnitSocket> socket;
    std::vector<std::shared_ptr<vksim::CSimKivonDevice>> devices;
    bool vanished = false;
};

void Say(const std::string& line)
{
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

// A device that names itself like a real one when asked for its identity.
std::shared_ptr<vksim::CSimKivonDevice> MakeDevice(uint16_t product, const std::string& name)
{
    auto device = std::make_shared<vksim::CSimKivonDevice>();
    const Bytes identity = vksim::CSimKivonSerialBus::Identity(0, product, 1, 1, name);
    device->SetHandler(0x0006,
                       [identity](uint16_t cmd_id, const Bytes&)
                       {
                           vksim::SimDeviceReply reply;
                           reply.rsp_id = cmd_id;
                           reply.data = identity;
                           return reply;
                       });
    return device;
}

bool StartUnit(RUNNING_UNIT& running, const vksim::SIM_PROGRAM_OPTIONS& options)
{
    const vksim::SIM_UNIT_OPTIONS& unit_options = running.options;
    running.unit->SetRegisteringStatus(ALL_SUBNETS_REGISTERED);
    running.unit->SetRouterName(unit_options.name);
    if (unit_options.busy_every > 0)
        running.unit->SetPeriodicFault(vksim::CSimKivonControlUnit::BUSY, unit_options.busy_every);
    if (unit_options.bad_crc_every > 0)
        running.unit->SetPeriodicFault(vksim::CSimKivonControlUnit::BAD_CRC, unit_options.bad_crc_every);
    running.socket = std::make_unique<vksim::CSimKivonUnitSocket>(running.unit, unit_options.address);
    running.socket->SetTcpPort(unit_options.tcp_port);
    std::string places;
    for (int subnet = 0; subnet < unit_options.subnets; ++subnet)
        for (int slave = 1; slave <= unit_options.devices; ++slave)
        {
            const std::string place = std::to_string(subnet) + "." + std::to_string(slave);
            auto device = MakeDevice(unit_options.product, unit_options.name + " " + place);
            for (const auto& silent : unit_options.silent_slaves)
                if (silent.first == subnet && silent.second == slave)
                    device->SetSilent(true);
            running.unit->AddDevice(static_cast<uint8_t>(subnet), static_cast<uint8_t>(slave), device);
            running.devices.push_back(device);
            vksim::CSimKivonUnitSocket::DEVICE_STATUS status;
            status.connection = 0xFF;
            status.status = Bytes(STATUS_SIZE, static_cast<uint8_t>(slave));
            running.socket->SetDeviceStatus(static_cast<uint8_t>(subnet), static_cast<uint8_t>(slave), status);
            places += " " + place;
        }
    if (options.status_port != 0)
        running.socket->SetStatusDestination(options.status_port, options.status_address);
    running.socket->SetStatusPeriod(options.status_period_ms);
    if (!running.socket->Start())
    {
        std::fprintf(stderr, "vk-sim-unit: cannot open the command service of %s\n", unit_options.address.c_str());
        return false;
    }
    Say("unit " + unit_options.address + " tcp " + std::to_string(running.socket->TcpPort()) + " devices" + places);
    return true;
}

double Now()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}
}

int main(int argc, char** argv)
{
    std::vector<std::string> arguments(argv + 1, argv + argc);
    vksim::SIM_PROGRAM_OPTIONS options;
    std::string error;
    if (!vksim::ParseSimProgramOptions(arguments, &options, &error))
    {
        std::fprintf(stderr, "vk-sim-unit: %s (see --help)\n", error.c_str());
        return 2;
    }
    if (options.help)
    {
        std::fputs(vksim::SimProgramHelp().c_str(), stdout);
        return 0;
    }

    // The signals that end the program are taken by this thread alone, waiting for them below;
    // the threads started from here on inherit the mask.
    sigset_t ending;
    sigemptyset(&ending);
    sigaddset(&ending, SIGINT);
    sigaddset(&ending, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &ending, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    std::vector<RUNNING_UNIT> units(options.units.size());
    for (size_t i = 0; i < units.size(); ++i)
    {
        units[i].options = options.units[i];
        if (!StartUnit(units[i], options))
            return 1;
    }

    std::unique_ptr<vktest::SimulatedDiscoveryUnits> discovery;
    if (options.discovery)
    {
        // Real units answer on the port they are asked at.
        const uint16_t listen_port = options.discovery_port != 0 ? options.discovery_port : vktest::FreeUdpPort();
        const uint16_t reply_port = options.reply_port != 0 ? options.reply_port : listen_port;
        discovery =
            std::make_unique<vktest::SimulatedDiscoveryUnits>(options.discovery_address, reply_port, listen_port);
        if (!discovery->Ok())
        {
            std::fprintf(stderr, "vk-sim-unit: cannot hear discovery requests at %s:%u\n",
                         options.discovery_address.c_str(), listen_port);
            return 1;
        }
        for (const RUNNING_UNIT& running : units)
        {
            vktest::SimulatedDiscoveryUnits::UNIT unit;
            unit.address = running.options.address;
            unit.brand = 1;
            unit.product = 0x0301;
            unit.tcp_port = running.socket->TcpPort();
            unit.status_port = options.status_port;
            unit.name = running.options.name;
            if (discovery->AddUnit(unit) == 0)
            {
                std::fprintf(stderr, "vk-sim-unit: cannot answer discovery from %s\n", unit.address.c_str());
                return 1;
            }
        }
        Say("discovery " + options.discovery_address + ":" + std::to_string(listen_port) + " reply-port " +
            std::to_string(reply_port));
    }
    Say("ready");

    const double started = Now();
    for (;;)
    {
        const double elapsed = Now() - started;
        for (RUNNING_UNIT& running : units)
        {
            if (running.vanished || running.options.vanish_after_s <= 0.0 || elapsed < running.options.vanish_after_s)
                continue;
            running.socket->Stop();
            if (discovery)
                discovery->RemoveUnit(running.options.address);
            running.vanished = true;
            Say("vanished " + running.options.address);
        }
        if (options.run_for_s > 0.0 && elapsed >= options.run_for_s)
            break;
        // Wakes for a signal, or every 10 ms for the timers above.
        const timespec step{0, 10 * 1000 * 1000};
        if (sigtimedwait(&ending, nullptr, &step) > 0)
            break;
    }
    discovery.reset();
    for (RUNNING_UNIT& running : units)
        running.socket->Stop();
    return 0;
}
