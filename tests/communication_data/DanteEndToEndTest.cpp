// The Dante link end to end through the application's wiring: the link installed and initialised
// as at communication start (port 4471, 50 ms, 64 hosts), the registry's Dante control endpoint,
// the control and device send paths, and the command-response and Dante device-data tasks, whose
// signals arrive on this thread's event loop. The Dante network is the loopback one with
// simulated devices on their Dante port; without it, the shipped Linux layer.
#include "communication_data/CommunicationData.h"
#include "communication_data/CommunicationLinks.h"
#include "communication_data/KivonLinkDirectory.h"
#include "dante/DanteConMonHost.h"
#include "kivon/DanteDeviceCommunication.h"
#include "kivon/KivonControlCommunication.h"
#include "kivon/KivonDanteControl.h"
#include "kivon/KivonDeviceCommandIds.h"
#include "kivon/KivonEthControl.h"
#include "main/src/CommandResponseTask.h"
#include "main/src/DanteDeviceDataTask.h"
#include "sim/SimDanteDevice.h"
#include "sim/SimDanteNetwork.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <arpa/inet.h>

#include <chrono>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <tuple>

namespace
{
using Bytes = std::vector<uint8_t>;
typedef std::chrono::steady_clock CLOCK;

constexpr unsigned long SENDER = 31;
constexpr uint16_t PRODUCT = 0x0022; // status blocks of 6 and 17 bytes, 200 ms time-out

bool Serve(const std::function<bool()>& condition, int timeout_ms)
{
    const auto end = CLOCK::now() + std::chrono::milliseconds(timeout_ms);
    for (;;)
    {
        QCoreApplication::processEvents();
        if (condition())
            return true;
        if (CLOCK::now() >= end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

long long MsSince(CLOCK::time_point start)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(CLOCK::now() - start).count();
}

Bytes Identity(const std::string& name)
{
    Bytes identity(45, 0);
    identity[0] = 1;
    identity[1] = static_cast<uint8_t>(PRODUCT);
    identity[2] = static_cast<uint8_t>(PRODUCT >> 8);
    identity[3] = 2;
    identity[4] = 1;
    std::memcpy(identity.data() + 5, name.data(), name.size());
    return identity;
}

// Every response the command-response task hands to the event loop, by (uid, sender, packet).
class CResponses : public QObject
{
public:
    CResponses()
    {
        connect(CCommandResponseTask::GetInstance(), &CCommandResponseTask::ResponseChanged, this,
                [this](ResponseInterface::RESPONSE response, size_t length)
                {
                    _Received[std::make_tuple(response.header.communication_uid, response.header.sender_id,
                                              response.header.packet_unique_id)] = {response, length};
                });
    }
    bool Await(unsigned long uid, uint64_t packet, ResponseInterface::RESPONSE* response, unsigned long* length,
               int timeout_ms = 20000)
    {
        const auto key = std::make_tuple(static_cast<uint64_t>(uid), static_cast<uint64_t>(SENDER), packet);
        if (!Serve([&] { return _Received.count(key) > 0; }, timeout_ms))
            return false;
        *response = _Received[key].first;
        *length = static_cast<unsigned long>(_Received[key].second);
        _Received.erase(key);
        return true;
    }

private:
    std::map<std::tuple<uint64_t, uint64_t, uint64_t>, std::pair<ResponseInterface::RESPONSE, size_t>> _Received;
};

class CControlSender : public KivonControlCommunication
{
public:
    uint64_t Send(unsigned long uid, uint16_t cmd_id)
    {
        const uint64_t packet = _Next++;
        KIVON_CONTROL_COMMANDS commands;
        commands.cmd_id = cmd_id;
        SendCommand(uid, SENDER, &commands, sizeof(commands.cmd_id));
        return packet;
    }

private:
    uint64_t _Next = 0;
};

// The link's state callbacks, as the shell installs them; they record what the devices do then.
std::mutex g_calls_mutex;
std::vector<std::string> g_calls;
std::function<void(std::vector<std::string>*)> g_on_offline;

void Record(const char* what)
{
    std::lock_guard<std::mutex> lock(g_calls_mutex);
    g_calls.push_back(what);
    if (std::string(what) == "offline" && g_on_offline)
        g_on_offline(&g_calls);
}

class DanteEndToEnd : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        static bool initialised = false;
        if (!initialised)
        {
            // The registry's tasks drain every link; the Ethernet one must be set up for that.
            KivonEthControl::GetInstance()->Initialize([](unsigned long) {}, [](unsigned long) {});
            CommunicationLinks::InitializeDanteControl([](unsigned long) { Record("offline"); },
                                                       [](unsigned long) { Record("online"); });
        }
        initialised = true;
    }

    void SetUp() override
    {
        {
            std::lock_guard<std::mutex> lock(g_calls_mutex);
            g_calls.clear();
            g_on_offline = nullptr;
        }
        _Registry->Initialize();
        CommunicationLinks::InstallLinkSingletons();
        _Link->Start();
        _Registry->StartCommunicationTaskAtStartUp();
    }

    void TearDown() override
    {
        _Registry->StopCommunicationTaskAtShutDown();
        _Link->Stop();
        _Link->StopBrowserMonitoring();
        // The link forgets the control endpoint as when the item goes.
        if (const auto control = _Registry->FindKivonDanteControl())
            _Registry->RemoveDevice(control->GetCommunicationUid());
        _Registry->Reset();
        KivonLinkDirectory::Clear();
        vksim::CSimDanteNetwork::Deselect();
        std::lock_guard<std::mutex> lock(g_calls_mutex);
        g_on_offline = nullptr;
    }

    int32_t Control(unsigned long uid, uint16_t cmd_id, int timeout_ms = 30000)
    {
        const uint64_t packet = _Control_Sender.Send(uid, cmd_id);
        ResponseInterface::RESPONSE response;
        unsigned long length = 0;
        if (!_Responses.Await(uid, packet, &response, &length, timeout_ms))
            return -1;
        EXPECT_EQ(response.payload.rsp_id, cmd_id);
        return response.header.result;
    }

    KivonDeviceCommunication::RESULT SetGain(unsigned long uid, int block_id)
    {
        const uint64_t packet = _Device_Sender.SetGainCommand(uid, SENDER, block_id, 0.5);
        ResponseInterface::RESPONSE response;
        unsigned long length = 0;
        if (!_Responses.Await(uid, packet, &response, &length))
            return KivonDeviceCommunication::MAX_RESULT_NUMBER;
        int echoed_block = -1;
        unsigned long echoed_packet = 0;
        const KivonDeviceCommunication::RESULT result =
            _Device_Sender.SetGainResponse(&response, length, &echoed_block, &echoed_packet);
        EXPECT_EQ(echoed_block, block_id);
        EXPECT_EQ(echoed_packet, packet);
        return result;
    }

    static bool Streaming(const boost::shared_ptr<DeviceInfoKivonDanteDevice>& device)
    {
        Bytes data(64, 0);
        unsigned long status_id = 9;
        bool size_error = false;
        return device->GetStatus(&status_id, data.data(), data.size(), &size_error, nullptr) && status_id == 0 &&
               data[0] == 0x5A;
    }

    std::vector<ETHERNET_DEVICE_ADDRESS_LOOKUP_FIELD>
    Register(const boost::shared_ptr<DeviceInfoKivonDanteControl>& control,
             const std::list<DeviceInfoBase::ETHERNET_DEVICE_DESCRIPTOR>& found)
    {
        std::vector<ETHERNET_DEVICE_ADDRESS_LOOKUP_FIELD> table;
        _Registry->StopCommunicationTask();
        _Registry->AddKivonDanteDeviceDiscoveredList(control, &found, &table);
        EXPECT_TRUE(control->SetDeviceLookupTable(&table));
        _Registry->StartCommunicationTask();
        return table;
    }

    CommunicationData* _Registry = CommunicationData::GetInstance();
    KivonDanteControl* _Link = KivonDanteControl::GetInstance();
    CResponses _Responses;
    CControlSender _Control_Sender;
    DanteDeviceCommunication _Device_Sender;
};

TEST_F(DanteEndToEnd, DiscoversStreamsCommandsAndGoesOffLineWithThreeDevicesOneSilent)
{
    vksim::CSimDanteNetwork network;
    std::vector<std::unique_ptr<vksim::CSimDanteDevice>> sims;
    const char* names[] = {"Amp one", "Amp two", "Amp three"};
    for (unsigned i = 0; i < 3; ++i)
    {
        sims.push_back(std::make_unique<vksim::CSimDanteDevice>(vksim::SimDanteAddress(1 + i), nullptr,
                                                                Identity(std::string("amp ") + names[i])));
        ASSERT_TRUE(sims.back()->Start()) << sims.back()->Address();
        sims.back()->SetStatus(0, Bytes(6, 0x5A));
        vksim::SimDanteNetworkDevice device;
        device.name = names[i];
        device.address = sims.back()->Address();
        network.AddDevice(device);
    }
    sims[2]->SetSilent(true);
    network.Select();

    std::vector<DanteConMonData::DANTE_DEVICE_DATA> reports;
    QObject receiver;
    QObject::connect(DanteDeviceDataTask::GetInstance(), &DanteDeviceDataTask::DanteDeviceDataChanged, &receiver,
                     [&](DanteConMonData::DANTE_DEVICE_DATA data) { reports.push_back(data); });

    const boost::shared_ptr<DeviceInfoKivonDanteControl> control = _Registry->CreateDanteControlIfNotExist();
    ASSERT_TRUE(control);
    EXPECT_TRUE(control->BrowserMonitoringActive());
    const unsigned long control_uid = control->GetCommunicationUid();
    ASSERT_TRUE(Serve([&] { return control->GetDeviceStatus() == ControlInterface::OFFLINE_STATUS; }, 5000));

    // Discover: the silent device gives no identity.
    EXPECT_EQ(Control(control_uid, KIVON_CONTROL_DISCOVER_CMD_ID), KivonControlCommunication::SUCCESS);
    std::list<DeviceInfoBase::ETHERNET_DEVICE_DESCRIPTOR> found;
    ASSERT_TRUE(control->GetDeviceDescriptorList(&found));
    ASSERT_EQ(found.size(), 2u);
    for (const auto& descriptor : found)
    {
        EXPECT_EQ(descriptor.address.port, 39030);
        EXPECT_EQ(descriptor.identity.product, PRODUCT);
    }
    const auto table = Register(control, found);
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[0].device->GetStatusSizes(), (std::vector<unsigned long>{6, 17}));

    // The Dante names of all three devices reach the device-data task.
    ASSERT_TRUE(Serve([&] { return reports.size() >= 3; }, 20000));
    std::set<std::string> reported;
    for (const auto& report : reports)
        reported.insert(std::string(report.name, strnlen(report.name, sizeof(report.name))));
    EXPECT_EQ(reported, (std::set<std::string>{"Amp one", "Amp two", "Amp three"}));

    // On line: every device streams its status every 50 ms.
    EXPECT_EQ(Control(control_uid, KIVON_CONTROL_ONLINE_CMD_ID), KivonControlCommunication::SUCCESS);
    for (const auto& field : table)
        ASSERT_TRUE(Serve([&] { return Streaming(field.device); }, 5000));
    for (const auto& field : table)
    {
        ASSERT_TRUE(Serve([&] { return field.device->GetSampligFrequency() > 0.0f; }, 5000));
        EXPECT_NEAR(field.device->GetSampligFrequency(), 20.0f, 10.0f);
    }

    // Device commands: answered, answered late never, and a Dante name through the monitoring host.
    const unsigned long first = table[0].unique_id;
    const unsigned long second = table[1].unique_id;
    vksim::CSimDanteDevice* second_sim = nullptr;
    for (const auto& sim : sims)
        if (sim->Address() ==
            std::to_string(table[1].address.ip.octet[0]) + "." + std::to_string(table[1].address.ip.octet[1]) + "." +
                std::to_string(table[1].address.ip.octet[2]) + "." + std::to_string(table[1].address.ip.octet[3]))
            second_sim = sim.get();
    ASSERT_NE(second_sim, nullptr);
    EXPECT_EQ(SetGain(first, 2), KivonDeviceCommunication::SUCCESS);
    second_sim->Device()->SetHandler(KIVON_SET_GAIN_CMD_ID,
                                     [](uint16_t, const Bytes&)
                                     {
                                         vksim::SimDeviceReply reply;
                                         reply.answered = false;
                                         return reply;
                                     });
    EXPECT_EQ(SetGain(second, 1), KivonDeviceCommunication::TIMEOUT);
    second_sim->Device()->SetHandler(KIVON_SET_GAIN_CMD_ID, nullptr);
    {
        const uint64_t packet = _Device_Sender.GetCustomNameCommand(first, SENDER, 4);
        ResponseInterface::RESPONSE response;
        unsigned long length = 0;
        ASSERT_TRUE(_Responses.Await(first, packet, &response, &length));
        int block = -1;
        unsigned long echoed = 0;
        QString name;
        EXPECT_EQ(_Device_Sender.GetCustomNameCommandResponse(&response, length, &block, &name, &echoed),
                  KivonDeviceCommunication::SUCCESS);
        EXPECT_EQ(block, 4);
        EXPECT_EQ(echoed, packet);
        EXPECT_TRUE(name == "Amp one" || name == "Amp two") << name.toStdString();
    }

    // A device that falls silent is disconnected after five checks without status.
    sims[0]->SetSilent(true);
    sims[1]->SetSilent(true);
    for (const auto& field : table)
        ASSERT_TRUE(Serve([&] { return !field.device->GetConnected(); }, 12000));
    sims[0]->SetSilent(false);
    sims[1]->SetSilent(false);

    // Off line with commands queued: all answered, streams switched off, then the callback.
    {
        std::lock_guard<std::mutex> lock(g_calls_mutex);
        g_on_offline = [&](std::vector<std::string>* calls)
        {
            for (const auto& sim : sims)
                if (sim->Streaming())
                    calls->push_back("still streaming");
        };
    }
    std::vector<std::pair<unsigned long, uint64_t>> queued;
    for (int i = 0; i < 4; ++i)
    {
        const unsigned long uid = i % 2 == 0 ? first : second;
        queued.emplace_back(uid, _Device_Sender.SetGainCommand(uid, SENDER, i, 0.25));
    }
    const uint64_t offline_packet = _Control_Sender.Send(control_uid, KIVON_CONTROL_OFFLINE_CMD_ID);
    for (const auto& command : queued)
    {
        ResponseInterface::RESPONSE response;
        unsigned long length = 0;
        ASSERT_TRUE(_Responses.Await(command.first, command.second, &response, &length));
        EXPECT_EQ(response.header.result, 0);
    }
    ResponseInterface::RESPONSE offline_response;
    unsigned long offline_length = 0;
    ASSERT_TRUE(_Responses.Await(control_uid, offline_packet, &offline_response, &offline_length));
    ASSERT_TRUE(Serve(
        [&]
        {
            std::lock_guard<std::mutex> lock(g_calls_mutex);
            return std::count(g_calls.begin(), g_calls.end(), "offline") >= 1;
        },
        20000));
    {
        std::lock_guard<std::mutex> lock(g_calls_mutex);
        EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "still streaming"), 0);
        EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "online"), 1);
    }
    for (const auto& sim : sims)
        EXPECT_FALSE(sim->Streaming()) << sim->Address() << " " << sim->Requests(0xA015);

    // Stop while on line: the on-line phase ends first, streams off.
    EXPECT_EQ(Control(control_uid, KIVON_CONTROL_ONLINE_CMD_ID), KivonControlCommunication::SUCCESS);
    ASSERT_TRUE(Serve([&] { return sims[0]->Streaming() && sims[1]->Streaming(); }, 5000));
    const CLOCK::time_point stop = CLOCK::now();
    _Link->Stop();
    EXPECT_LT(MsSince(stop), 15000);
    EXPECT_FALSE(sims[0]->Streaming());
    EXPECT_FALSE(sims[1]->Streaming());
    {
        std::lock_guard<std::mutex> lock(g_calls_mutex);
        g_on_offline = nullptr;
    }
    _Link->Start();
}

TEST_F(DanteEndToEnd, LinuxLayerAnswersAtOnceDiscoverNothingAndNameCommandsRefused)
{
    vksim::CSimDanteNetwork::Deselect();
    int not_initialised = 0;
    QObject receiver;
    QObject::connect(_Registry, &CommunicationData::DanteConfigurationNotInitialized, &receiver,
                     [&] { ++not_initialised; });
    const boost::shared_ptr<DeviceInfoKivonDanteControl> control = _Registry->CreateDanteControlIfNotExist();
    ASSERT_TRUE(control);
    EXPECT_EQ(_Registry->CreateDanteControlIfNotExist(), control);
    QCoreApplication::processEvents();
    EXPECT_EQ(not_initialised, 1) << "told once per session";
    EXPECT_FALSE(control->BrowserMonitoringActive());
    const unsigned long control_uid = control->GetCommunicationUid();
    ASSERT_TRUE(Serve([&] { return control->GetDeviceStatus() == ControlInterface::OFFLINE_STATUS; }, 5000));

    CLOCK::time_point start = CLOCK::now();
    EXPECT_EQ(Control(control_uid, KIVON_CONTROL_DISCOVER_CMD_ID), 3);
    EXPECT_LT(MsSince(start), 3000) << "no browse time without a Dante network";

    if (DanteConMonHost::GetInstance()->CommandAvailable())
        GTEST_SKIP() << "the monitoring host was prepared on a Dante network earlier in this process";

    // A device found some other way: its name commands are refused at once.
    vksim::CSimDanteDevice sim(vksim::SimDanteAddress(5), nullptr, Identity("amp"));
    ASSERT_TRUE(sim.Start());
    DeviceInfoBase::ETHERNET_DEVICE_DESCRIPTOR descriptor;
    inet_pton(AF_INET, sim.Address().c_str(), descriptor.address.ip.octet);
    descriptor.address.port = sim.Port();
    const Bytes identity = Identity("amp");
    std::memcpy(&descriptor.identity, identity.data(), identity.size());
    const auto table = Register(control, {descriptor});
    ASSERT_EQ(table.size(), 1u);
    EXPECT_EQ(Control(control_uid, KIVON_CONTROL_ONLINE_CMD_ID), KivonControlCommunication::SUCCESS);
    start = CLOCK::now();
    const uint64_t packet = _Device_Sender.GetCustomNameCommand(table[0].unique_id, SENDER, 1);
    ResponseInterface::RESPONSE response;
    unsigned long length = 0;
    ASSERT_TRUE(_Responses.Await(table[0].unique_id, packet, &response, &length));
    EXPECT_EQ(response.header.result, KivonDeviceCommunication::DEVICE_ERROR);
    EXPECT_LT(MsSince(start), 1000);
    EXPECT_EQ(Control(control_uid, KIVON_CONTROL_OFFLINE_CMD_ID), KivonControlCommunication::SUCCESS);
}
}
