#include "sim/models/SimUnitsRig.h"

#include "QsLogging/QsLog.h"
#include "communication_data/CommunicationLinks.h"
#include "communication_data/KivonLinkDirectory.h"
#include "interface/IPv4.h"
#include "kivon/KivonControlCommands.h"
#include "kivon/KivonControlCommunication.h"
#include "kivon/KivonEthControl.h"
#include "main/src/CommandResponseTask.h"
#include "sim/SimKivonSerialBus.h"

#include <QObject>

#include <boost/make_shared.hpp>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace vksim
{
namespace
{
constexpr unsigned long SENDER = 31;

bool WaitFor(const std::function<bool()>& condition, int timeout_ms)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    for (;;)
    {
        if (condition())
            return true;
        if (std::chrono::steady_clock::now() >= end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

uint16_t FreeUdpPort()
{
    const int probe = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(probe, reinterpret_cast<sockaddr*>(&local), sizeof(local));
    socklen_t length = sizeof(local);
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&local), &length);
    ::close(probe);
    return ntohs(local.sin_port);
}

IP_v4 UnitIp(int index)
{
    IP_v4 ip;
    ip.octet[0] = 127;
    ip.octet[1] = 0;
    ip.octet[2] = 0;
    ip.octet[3] = static_cast<uint8_t>(2 + index);
    return ip;
}

// A unit answers echo requests while its sockets are up.
class CUnitsPing : public PingServiceInterface
{
public:
    void Add(const CSimKivonUnitSocket* unit)
    {
        std::lock_guard<std::mutex> lock(_Mutex);
        _Units.push_back(unit);
    }
    bool Reachable(IP_v4 address, long long, unsigned long) override
    {
        const std::string text = IPv4::GetInstance()->To_String(&address);
        std::lock_guard<std::mutex> lock(_Mutex);
        for (const CSimKivonUnitSocket* unit : _Units)
        {
            if (unit->Address() == text && unit->Running())
                return true;
        }
        return false;
    }

private:
    std::mutex _Mutex;
    std::vector<const CSimKivonUnitSocket*> _Units;
};
}

// The control commands' replies, taken on the response task's thread.
struct CSimUnitsRig::PRIVATE
{
    boost::shared_ptr<CUnitsPing> ping = boost::make_shared<CUnitsPing>();
    KivonControlCommunication sender;
    uint64_t next_packet = 0;
    QObject receiver;
    std::mutex mutex;
    std::condition_variable arrived;
    std::map<std::pair<uint64_t, uint64_t>, int32_t> results; // (uid, packet) -> result
};

CSimUnitsRig::CSimUnitsRig(uint16_t product)
    : _Product(product), _Registry(CommunicationData::GetInstance()), _Private(std::make_unique<PRIVATE>())
{
    static std::once_flag initialized;
    std::call_once(initialized,
                   [] { KivonEthControl::GetInstance()->Initialize([](unsigned long) {}, [](unsigned long) {}); });
    CCommandResponseTask::RegisterMetaTypes();
    PRIVATE* d = _Private.get();
    QObject::connect(
        CCommandResponseTask::GetInstance(), &CCommandResponseTask::ResponseChanged, &d->receiver,
        [d](ResponseInterface::RESPONSE response, size_t)
        {
            if (response.header.sender_id != SENDER)
                return;
            std::lock_guard<std::mutex> lock(d->mutex);
            d->results[{response.header.communication_uid, response.header.packet_unique_id}] = response.header.result;
            d->arrived.notify_all();
        },
        Qt::DirectConnection);
    _Registry->Initialize();
    CommunicationLinks::InstallLinkSingletons();
    KivonEthControl* eth = KivonEthControl::GetInstance();
    KIVON_ETH_LINK_TIMING timing;
    timing.host_timeout_ms = 300;
    timing.reconnect_pause_ms = 20;
    timing.keep_alive_period_ms = 150;
    timing.stop_check_ms = 10;
    timing.ping_count = 1;
    timing.ping_timeout_ms = 10;
    timing.restart_settle_ms = 5;
    timing.registering_poll_ms = 5;
    timing.registering_limit_ms = 200;
    timing.trigger_period_ms = 60;
    eth->SetTiming(timing);
    eth->SetPingService(_Private->ping);
    eth->SetReservedPorts(KivonEthControl::DEFAULT_RESERVED_PORTS);
    eth->Start();
    _Status_Port = FreeUdpPort();
    _Registry->StartCommunicationTaskAtStartUp();
}

CSimUnitsRig::~CSimUnitsRig()
{
    _Registry->StopCommunicationTaskAtShutDown();
    KivonEthControl::GetInstance()->Stop();
    for (auto& unit : _Units)
        unit->socket->Stop();
    _Registry->Reset();
    KivonLinkDirectory::Clear();
}

int32_t CSimUnitsRig::ControlCommand(unsigned long uid, uint16_t cmd_id)
{
    const uint64_t packet = _Private->next_packet++;
    KIVON_CONTROL_COMMANDS commands;
    commands.cmd_id = cmd_id;
    _Private->sender.SendCommand(uid, SENDER, &commands, sizeof(commands.cmd_id));
    std::unique_lock<std::mutex> lock(_Private->mutex);
    const auto key = std::make_pair(static_cast<uint64_t>(uid), packet);
    if (!_Private->arrived.wait_for(lock, std::chrono::milliseconds(WAIT_MS),
                                    [&] { return _Private->results.count(key) > 0; }))
        return -1;
    return _Private->results[key];
}

CSimUnitsRig::UNIT* CSimUnitsRig::AddUnit(int index, const std::vector<std::pair<uint8_t, uint8_t>>& places)
{
    return AddUnit(index, places, 2, true);
}

CSimUnitsRig::UNIT* CSimUnitsRig::AddUnit(int index, const std::vector<std::pair<uint8_t, uint8_t>>& places, int model,
                                          bool bring_online)
{
    UNIT* started = StartUnit(index, places);
    if (started == nullptr)
        return nullptr;
    UNIT& sim = *started;
    const IP_v4 ip = UnitIp(index);
    DeviceInfoKivonEthControl::DESCRIPTOR descriptor;
    descriptor.ip = ip;
    descriptor.mac.octet[0] = 0x02;
    descriptor.mac.octet[5] = ip.octet[3];
    descriptor.tcp_port = sim.socket->TcpPort();
    descriptor.status_port = _Status_Port;
    _Registry->StopCommunicationTask();
    switch (model)
    {
    case 4: sim.control = _Registry->AddKivonEthControl57C(model, &descriptor); break;
    case 6: sim.control = _Registry->AddKivonEthZKavoControl9(model, &descriptor); break;
    default: sim.control = _Registry->AddKivonEthControl(model, &descriptor); break;
    }
    _Registry->StartCommunicationTask();
    if (sim.control && !bring_online)
        return &sim;
    if (!sim.control || !BringOnline(sim))
    {
        QLOG_WARN() << "simulated unit" << index << "did not come on line";
        return nullptr;
    }
    return &sim;
}

CSimUnitsRig::UNIT* CSimUnitsRig::StartUnit(int index, const std::vector<std::pair<uint8_t, uint8_t>>& places)
{
    _Units.push_back(std::make_unique<UNIT>());
    UNIT& sim = *_Units.back();
    // Every subnet registered.
    sim.unit->SetRegisteringStatus(0xAAAA);
    for (const auto& place : places)
    {
        auto device = std::make_shared<CSimKivonDevice>();
        const std::vector<uint8_t> identity = CSimKivonSerialBus::Identity(
            0, _Product, 1, 1,
            "unit " + std::to_string(index) + " " + std::to_string(place.first) + "." + std::to_string(place.second));
        device->SetHandler(0x0006,
                           [identity](uint16_t, const std::vector<uint8_t>&)
                           {
                               SimDeviceReply reply;
                               reply.rsp_id = 0x0006;
                               reply.data = identity;
                               return reply;
                           });
        sim.devices[place] = device;
        sim.unit->AddDevice(place.first, place.second, device);
    }
    const IP_v4 ip = UnitIp(index);
    sim.socket = std::make_unique<CSimKivonUnitSocket>(sim.unit, IPv4::GetInstance()->To_String(&ip));
    if (!sim.socket->Start())
    {
        QLOG_WARN() << "simulated unit" << index << "could not open its sockets";
        return nullptr;
    }
    sim.socket->SetStatusDestination(_Status_Port);
    sim.socket->SetStatusPeriod(10);
    _Private->ping->Add(sim.socket.get());
    return &sim;
}

bool CSimUnitsRig::BringOnline(UNIT& unit)
{
    const auto control = boost::static_pointer_cast<DeviceInfoKivonControlBase>(unit.control);
    const unsigned long uid = control->GetCommunicationUid();
    if (!WaitFor([&] { return control->GetDeviceStatus() == ControlInterface::OFFLINE_STATUS; }, WAIT_MS))
        return false;
    if (ControlCommand(uid, KIVON_CONTROL_DISCOVER_CMD_ID) != KivonControlCommunication::SUCCESS)
        return false;
    std::list<DeviceInfoBase::SERIAL_DEVICE_DESCRIPTOR> found;
    if (!control->GetDeviceDescriptorList(&found))
        return false;
    std::vector<SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD> table;
    _Registry->StopCommunicationTask();
    _Registry->AddKivonSerialDeviceDiscoveredList(control, &found, &table);
    const bool table_set = control->SetDeviceLookupTable(&table);
    _Registry->StartCommunicationTask();
    if (!table_set || ControlCommand(uid, KIVON_CONTROL_ONLINE_CMD_ID) != KivonControlCommunication::SUCCESS)
        return false;
    if (!WaitFor([&] { return control->GetDeviceStatus() == ControlInterface::ONLINE_STATUS; }, WAIT_MS))
        return false;
    for (const SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD& field : table)
        unit.endpoints[{static_cast<uint8_t>(field.address.subnet_id), static_cast<uint8_t>(field.address.slave_id)}] =
            field.device;
    return unit.endpoints.size() == unit.devices.size();
}

void CSimUnitsRig::SetDeviceStatus(UNIT& unit, uint8_t subnet, uint8_t slave, const std::vector<uint8_t>& status,
                                   bool connected, uint8_t status_id)
{
    CSimKivonUnitSocket::DEVICE_STATUS record;
    record.connection = connected ? 0xFF : 0xEE;
    record.status_id = status_id;
    record.status = status;
    unit.socket->SetDeviceStatus(subnet, slave, record);
}
}
