// The communication registry with fake links: uids, creation and removal of endpoints, lookups,
// the Dante control on demand, and the routing of the send paths.
#include "communication_data/CommunicationData.h"
#include "kivon/KivonControlCommunication.h"
#include "kivon/KivonDeviceCommunication.h"
#include "tests/communication_data/FakeLink.h"
#include "tests/ethernet/LogCapture.h"
#include "tests/support/AssertExpectation.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <future>
#include <set>
#include <thread>

using commtest::CFakeLinks;

namespace
{
IP_v4 Ip(uint8_t last)
{
    IP_v4 ip;
    ip.octet[0] = 10;
    ip.octet[3] = last;
    return ip;
}

DeviceInfoBase::SERIAL_DEVICE_DESCRIPTOR SerialDescriptor(uint64_t subnet, uint64_t slave, uint8_t brand,
                                                          uint16_t product, const char* name = "Dev")
{
    DeviceInfoBase::SERIAL_DEVICE_DESCRIPTOR descriptor;
    descriptor.address.subnet_id = subnet;
    descriptor.address.slave_id = slave;
    descriptor.identity.brand = brand;
    descriptor.identity.product = product;
    descriptor.identity.max_status_level = 1;
    std::strncpy(descriptor.identity.name, name, sizeof(descriptor.identity.name));
    return descriptor;
}

DeviceInfoBase::ETHERNET_DEVICE_DESCRIPTOR DanteDescriptor(uint8_t ip_last, uint16_t port, uint8_t brand,
                                                           uint16_t product, const char* name = "Dante")
{
    DeviceInfoBase::ETHERNET_DEVICE_DESCRIPTOR descriptor;
    descriptor.address.ip = Ip(ip_last);
    descriptor.address.port = port;
    descriptor.identity.brand = brand;
    descriptor.identity.product = product;
    descriptor.identity.max_status_level = 1;
    std::strncpy(descriptor.identity.name, name, sizeof(descriptor.identity.name));
    return descriptor;
}

constexpr uint16_t PRODUCT_0x22 = 0x22; // a device with a 200 ms time-out and status blocks 6, 17

class Registry : public ::testing::Test
{
protected:
    void SetUp() override { _Registry->Initialize(); }
    void TearDown() override { _Registry->Reset(); }

    boost::shared_ptr<DeviceInfoKivonEthControl> Eth(uint8_t ip_last = 2)
    {
        DeviceInfoKivonEthControl::DESCRIPTOR descriptor;
        descriptor.ip = Ip(ip_last);
        return _Registry->AddKivonEthControl(2, &descriptor);
    }
    boost::shared_ptr<DeviceInfoKivonUsbDevice> Usb(uint16_t product = PRODUCT_0x22)
    {
        DeviceInfoBase::SERIAL_DEVICE_DESCRIPTOR descriptor = SerialDescriptor(0, 0, 0, product);
        std::string number = "SN";
        return _Registry->AddKivonUsbDevice(&number, &descriptor);
    }
    std::vector<SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD>
    Discover(const boost::shared_ptr<DeviceInfoKivonControlBase>& control,
             const std::list<DeviceInfoBase::SERIAL_DEVICE_DESCRIPTOR>& discovered)
    {
        std::vector<SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD> table;
        _Registry->AddKivonSerialDeviceDiscoveredList(control, &discovered, &table);
        return table;
    }

    CFakeLinks _Links;
    CommunicationData* _Registry = CommunicationData::GetInstance();
};
}

TEST_F(Registry, UidsCountUpAndAreNeverHandedOutAgain)
{
    const COMMUNICATION_UID base = _Registry->GetCommunicationUid();
    const auto first = Eth();
    const auto second = Usb();
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->GetCommunicationUid(), base + 1);
    EXPECT_EQ(second->GetCommunicationUid(), base + 2);

    _Registry->RemoveDevice(base + 1);
    EXPECT_EQ(Usb()->GetCommunicationUid(), base + 3) << "a freed uid is not taken again";

    // A refused link consumes its uid and leaves nothing behind.
    _Links.eth_control.accept_add = false;
    EXPECT_FALSE(Eth());
    EXPECT_FALSE(_Registry->DeviceExist(base + 4));
    _Links.eth_control.accept_add = true;
    EXPECT_EQ(Eth()->GetCommunicationUid(), base + 5);

    _Registry->Reset();
    EXPECT_TRUE(_Registry->GetCommunicationUIDKeys().empty());
    EXPECT_EQ(Eth()->GetCommunicationUid(), base + 6) << "a reset does not rewind";
}

TEST_F(Registry, UidsStayUniqueUnderConcurrentRegistrationAndLookups)
{
    constexpr int THREADS = 4, PER_THREAD = 50;
    std::vector<std::vector<COMMUNICATION_UID>> uids(THREADS);
    std::atomic<bool> stop{false};
    std::thread reader(
        [&]
        {
            while (!stop.load())
            {
                for (COMMUNICATION_UID uid : _Registry->GetCommunicationUIDKeys())
                    _Registry->GetDeviceInfoBase(uid);
            }
        });
    std::vector<std::thread> writers;
    for (int t = 0; t < THREADS; ++t)
    {
        writers.emplace_back(
            [&, t]
            {
                for (int i = 0; i < PER_THREAD; ++i)
                {
                    const auto device = Usb();
                    uids[t].push_back(device->GetCommunicationUid());
                    if (i % 2 == 0)
                        _Registry->RemoveDevice(device->GetCommunicationUid());
                }
            });
    }
    for (auto& writer : writers)
        writer.join();
    stop = true;
    reader.join();

    std::set<COMMUNICATION_UID> all;
    for (const auto& list : uids)
    {
        for (size_t i = 1; i < list.size(); ++i)
            EXPECT_LT(list[i - 1], list[i]) << "each thread sees its uids go up";
        all.insert(list.begin(), list.end());
    }
    EXPECT_EQ(all.size(), static_cast<size_t>(THREADS * PER_THREAD));
    EXPECT_EQ(_Registry->GetCommunicationUIDKeys().size(), static_cast<size_t>(THREADS * PER_THREAD / 2));
}

TEST_F(Registry, SerialDiscoveryMakesOneEndpointPerDescriptorWithItsProductParameters)
{
    const auto control = Eth();
    std::vector<SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD> table(1);
    const std::list<DeviceInfoBase::SERIAL_DEVICE_DESCRIPTOR> nothing;
    _Registry->AddKivonSerialDeviceDiscoveredList(control, &nothing, &table);
    EXPECT_EQ(table.size(), 1u) << "an empty list changes nothing";

    vktest::CLogCapture log;
    std::list<DeviceInfoBase::SERIAL_DEVICE_DESCRIPTOR> found{SerialDescriptor(0, 1, 0, PRODUCT_0x22, "Left\x1b[2J"),
                                                              SerialDescriptor(0, 1, 0, PRODUCT_0x22, "Twin"),
                                                              SerialDescriptor(1, 3, 0x7E, 0x9999, "Unknown")};
    const CommunicationData::INTAKE_COUNTS before = _Registry->GetIntakeCounts();
    table = Discover(control, found);
    // The second device at one address is skipped, not registered: the first keeps the address.
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[1].unique_id, table[0].unique_id + 1) << "the skipped one took no uid";
    EXPECT_EQ(table[1].address.subnet_id, 1u);
    EXPECT_EQ(control->GetDevice(0ul, 1ul), table[0].device);
    const CommunicationData::INTAKE_COUNTS after = _Registry->GetIntakeCounts();
    EXPECT_EQ(after.duplicate_addresses - before.duplicate_addresses, 1u);
    EXPECT_EQ(after.without_status_block - before.without_status_block, 1u);
    EXPECT_TRUE(log.Contains("Discovered device info skipped due to duplicate address Twin SubNet 0 Dev ID 1"));
    EXPECT_TRUE(log.Contains("Discovered device info without parameters Unknown product 7e9999"));

    const auto known = _Registry->GetKivonSerialDevice(table[0].unique_id);
    ASSERT_TRUE(known);
    EXPECT_EQ(known, table[0].device);
    EXPECT_EQ(known->GetTimeout(), 200);
    EXPECT_EQ(known->GetStatusSizes(), (std::vector<unsigned long>{6, 17}));
    EXPECT_EQ(known->GetControlInfo(), control);
    EXPECT_EQ(table[1].device->GetTimeout(), 0) << "a product without parameters";
    EXPECT_EQ(table[1].device->GetStatusNumber(), 0u);

    EXPECT_TRUE(log.Contains("Discovered device info Left[2J SubNet 0 Dev ID 1"))
        << log.Lines().join("\n").toStdString();
}

// Devices of the legacy series have no parameters row: each is registered without a status block,
// said once, and what it reports is counted as a report without data, never stored.
TEST_F(Registry, DevicesWithoutParametersAreKeptWithoutStatus)
{
    const auto control = Eth();
    const uint32_t legacy[] = {0x800000, 0x800001, 0x800002, 0x800003, 0x800006, 0x800007, 0x800008, 0x800009};
    std::list<DeviceInfoBase::SERIAL_DEVICE_DESCRIPTOR> found;
    uint64_t slave = 1;
    for (uint32_t product : legacy)
        found.push_back(SerialDescriptor(0, slave++, static_cast<uint8_t>(product >> 16),
                                         static_cast<uint16_t>(product & 0xFFFF), "Legacy"));
    vktest::CLogCapture log;
    const CommunicationData::INTAKE_COUNTS before = _Registry->GetIntakeCounts();
    const auto table = Discover(control, found);
    ASSERT_EQ(table.size(), 8u);
    EXPECT_EQ(_Registry->GetIntakeCounts().without_status_block - before.without_status_block, 8u);
    int said = 0;
    for (const QString& line : log.Lines())
        said += line.contains("Discovered device info without parameters Legacy") ? 1 : 0;
    EXPECT_EQ(said, 8);

    const auto& device = table[0].device;
    EXPECT_EQ(device->GetStatusNumber(), 0u);
    const uint8_t status[6] = {1, 2, 3, 4, 5, 6};
    device->SetStatus(0, status, sizeof(status), true);
    uint8_t read[6] = {};
    unsigned long level = 9;
    bool size_error = true;
    EXPECT_FALSE(device->GetStatus(&level, read, sizeof(read), &size_error, nullptr));
    EXPECT_EQ(read[0], 0);
}

TEST_F(Registry, DanteDiscoverySkipsAnAddressAlreadyKnown)
{
    const auto dante = _Registry->CreateDanteControlIfNotExist();
    ASSERT_TRUE(dante);
    std::vector<ETHERNET_DEVICE_ADDRESS_LOOKUP_FIELD> table;
    const std::list<DeviceInfoBase::ETHERNET_DEVICE_DESCRIPTOR> first{DanteDescriptor(5, 4000, 0x51, 0x37, "A")};
    _Registry->AddKivonDanteDeviceDiscoveredList(dante, &first, &table);
    ASSERT_EQ(table.size(), 1u);
    const auto device = _Registry->GetKivonDanteDevice(table[0].unique_id);
    ASSERT_TRUE(device);
    EXPECT_EQ(device->GetTimeout(), 1000) << "a Dante device is looked up by its product number alone";

    vktest::CLogCapture log;
    const std::list<DeviceInfoBase::ETHERNET_DEVICE_DESCRIPTOR> second{
        DanteDescriptor(5, 4001, 0, PRODUCT_0x22, "Again"), DanteDescriptor(6, 4000, 0, PRODUCT_0x22, "B"),
        DanteDescriptor(6, 4002, 0, PRODUCT_0x22, "B twin")};
    _Registry->AddKivonDanteDeviceDiscoveredList(dante, &second, &table);
    ASSERT_EQ(table.size(), 1u);
    EXPECT_EQ(table[0].address.ip, Ip(6));
    EXPECT_TRUE(log.Contains("Discovered device info skipped due to duplicate ip Again SubNet 10.0.0.5 Dev ID 4001"));
    EXPECT_TRUE(log.Contains("Discovered device info skipped due to duplicate ip B twin SubNet 10.0.0.6 Dev ID 4002"));
    std::vector<unsigned long> behind;
    dante->GetDevicesCommunicationUid(&behind);
    EXPECT_EQ(behind.size(), 2u);
}

TEST_F(Registry, RemovingAControlTellsItsLinkAndLeavesItsDevices)
{
    const auto control = Eth();
    const auto table = Discover(control, {SerialDescriptor(0, 1, 0, PRODUCT_0x22)});
    const COMMUNICATION_UID control_uid = control->GetCommunicationUid();
    _Registry->RemoveDevice(control_uid);
    EXPECT_EQ(_Links.eth_control.Uids("Remove"), std::vector<unsigned long>{control_uid});
    EXPECT_FALSE(_Registry->DeviceExist(control_uid));
    EXPECT_TRUE(_Registry->DeviceExist(table[0].unique_id));
    _Registry->RemoveDevice(control_uid); // unknown now: nothing happens
    EXPECT_EQ(_Links.eth_control.Count("Remove"), 1);

    // The control's own Remove takes its devices first, then itself.
    const auto other = Eth(3);
    const auto other_table = Discover(other, {SerialDescriptor(0, 2, 0, PRODUCT_0x22)});
    other->Remove();
    EXPECT_FALSE(_Registry->DeviceExist(other_table[0].unique_id));
    EXPECT_FALSE(_Registry->DeviceExist(other->GetCommunicationUid()));
}

// The link is told after the entry has left the registry and outside its lock, so the workers it
// stops meanwhile can still look entries up. The control then lets go of its devices: once they
// are removed too, nothing keeps either alive.
TEST_F(Registry, AControlsLinkIsToldOutsideTheLockAndNothingIsLeftBehind)
{
    auto control = Eth();
    auto table = Discover(control, {SerialDescriptor(0, 1, 0, PRODUCT_0x22)});
    ASSERT_EQ(table.size(), 1u);
    const COMMUNICATION_UID control_uid = control->GetCommunicationUid();
    const COMMUNICATION_UID device_uid = table[0].unique_id;
    const boost::weak_ptr<DeviceInfoBase> weak_control = control;
    const boost::weak_ptr<DeviceInfoBase> weak_device = table[0].device;
    control.reset();
    table.clear();

    std::thread worker;
    std::promise<bool> looked_up;
    bool in_time = false;
    _Links.eth_control.on_remove = [&](DeviceInfoBase*)
    {
        std::future<bool> answer = looked_up.get_future();
        worker = std::thread([&] { looked_up.set_value(_Registry->DeviceExist(device_uid)); });
        in_time = answer.wait_for(std::chrono::seconds(2)) == std::future_status::ready && answer.get();
    };
    _Registry->RemoveDevice(control_uid);
    worker.join();
    _Links.eth_control.on_remove = nullptr;
    EXPECT_TRUE(in_time) << "a lookup during the link's removal waited for the registry's lock";
    EXPECT_FALSE(_Registry->DeviceExist(control_uid));
    EXPECT_FALSE(weak_control.expired()) << "its device, still registered, keeps it";

    _Registry->RemoveDevice(device_uid);
    EXPECT_TRUE(weak_device.expired());
    EXPECT_TRUE(weak_control.expired());
}

TEST_F(Registry, LookupsCheckTheKindOfTheEntry)
{
    const auto usb = Usb();
    const auto control = Eth(9);
    const COMMUNICATION_UID missing = _Registry->GetCommunicationUid();
    EXPECT_EQ(_Registry->GetKivonUsbDevice(usb->GetCommunicationUid()), usb);
    EXPECT_EQ(_Registry->GetKivonEthControl(control->GetCommunicationUid()), control);
    EXPECT_EQ(_Registry->GetKivonControlBase(control->GetCommunicationUid()), control);
    EXPECT_FALSE(_Registry->GetDeviceInfoBase(missing));
    EXPECT_FALSE(_Registry->DeviceExist(missing));
    {
        vktest::CExpectAssert expect("it->second->GetType() == DeviceInfoBase::TYPE::KIVON_SERIAL_DEVICE");
        EXPECT_FALSE(_Registry->GetKivonSerialDevice(usb->GetCommunicationUid()));
    }
    {
        vktest::CExpectAssert expect("it != _Device_Database.end()");
        EXPECT_FALSE(_Registry->GetKivonUsbControl(missing));
    }
    {
        vktest::CExpectAssert expect("(type == DeviceInfoBase::TYPE::KIVON_ETH_CONTROL) || (type == "
                                     "DeviceInfoBase::TYPE::KIVON_USB_CONTROL) || (type == "
                                     "DeviceInfoBase::TYPE::KIVON_DANTE_CONTROL)");
        EXPECT_FALSE(_Registry->GetKivonControlBase(usb->GetCommunicationUid()));
    }

    const IP_v4 ip = Ip(9), other = Ip(10);
    const auto twin = Eth(9);
    EXPECT_EQ(_Registry->FindKivonEthControl(&ip), control) << "the lowest uid of that address";
    EXPECT_FALSE(_Registry->FindKivonEthControl(&other));
    const auto controls = _Registry->GetKivonEthControls();
    ASSERT_EQ(controls.size(), 2u);
    EXPECT_EQ(controls[1], twin);
}

TEST_F(Registry, TheDanteControlIsMadeOnceAndBrowsesWhenItCan)
{
    QSignalSpy not_initialized(_Registry, &CommunicationData::DanteConfigurationNotInitialized);
    EXPECT_FALSE(_Registry->FindKivonDanteControl());
    const auto dante = _Registry->CreateDanteControlIfNotExist();
    ASSERT_TRUE(dante);
    EXPECT_EQ(dante->GetDescriptor().discover_time, 5000);
    EXPECT_EQ(_Registry->CreateDanteControlIfNotExist(), dante);
    EXPECT_EQ(_Links.dante.Count("Add"), 1);
    EXPECT_EQ(_Links.dante.Count("StartBrowserMonitoring"), 1) << "the second call finds it browsing";
    EXPECT_EQ(not_initialized.count(), 0);

    _Links.dante.monitoring = false;
    _Links.dante.con_mon_ok = false;
    EXPECT_EQ(_Registry->CreateDanteControlIfNotExist(), dante);
    EXPECT_EQ(not_initialized.count(), 1);
    EXPECT_EQ(_Links.dante.Count("StartBrowserMonitoring"), 1);

    DeviceInfoKivonDanteControl::DESCRIPTOR descriptor;
    const auto second = _Registry->AddKivonDanteControl(&descriptor);
    ASSERT_TRUE(second);
    EXPECT_EQ(_Registry->FindKivonDanteControl(), dante) << "the lower uid";

    // Without a Dante link no Dante control is made; the user hears that Dante is not set up.
    _Registry->Reset();
    KivonLinkDirectory::InstallDanteControl(nullptr);
    EXPECT_FALSE(_Registry->CreateDanteControlIfNotExist());
    EXPECT_EQ(not_initialized.count(), 2);
    EXPECT_TRUE(_Registry->GetCommunicationUIDKeys().empty());
}

TEST_F(Registry, ControlUnitsWithAChannelDeviceRegisterBothOrNeither)
{
    DeviceInfoKivonEthControl::DESCRIPTOR eth_descriptor;
    const auto control = _Registry->AddKivonEthZKavoControl9(6, &eth_descriptor);
    ASSERT_TRUE(control);
    const COMMUNICATION_UID uid = control->GetCommunicationUid();
    const auto channel = _Registry->GetKivonSerialDevice(uid + 1);
    ASSERT_TRUE(channel);
    EXPECT_EQ(control->GetDeviceSubnetCommChannel(), channel);
    EXPECT_EQ(_Links.eth_control.Uids("SetDeviceSubnetCommChannel"), std::vector<unsigned long>{uid});
    const DeviceInfoBase::SERIAL_DEVICE_DESCRIPTOR descriptor = channel->GetDescriptor();
    EXPECT_EQ(descriptor.address.subnet_id, 6u);
    EXPECT_EQ(descriptor.address.slave_id, 1u);
    EXPECT_EQ(descriptor.identity.product, 0x58);
    EXPECT_EQ(descriptor.identity.brand, 0);
    EXPECT_EQ(descriptor.identity.max_status_level, 2);
    EXPECT_EQ(channel->GetStatusNumber(), 2u);
    EXPECT_EQ(channel->GetStatusSizes(), (std::vector<unsigned long>{2, 3}));
    EXPECT_EQ(channel->GetTimeout(), 200);
    EXPECT_EQ(channel->GetControlInfo(), control);

    DeviceInfoKivonUsbControl::DESCRIPTOR usb_descriptor;
    const auto usb = _Registry->AddKivonUsbControl57C(3, &usb_descriptor);
    ASSERT_TRUE(usb);
    const auto usb_channel = usb->GetDeviceSubnetCommChannel();
    ASSERT_TRUE(usb_channel);
    EXPECT_EQ(usb_channel->GetDescriptor().address.subnet_id, 2u);
    EXPECT_EQ(usb_channel->GetDescriptor().identity.product, 0x42);
    EXPECT_EQ(usb_channel->GetStatusSizes(), (std::vector<unsigned long>{12, 23}));

    _Links.eth_control.accept_add = false;
    const size_t before = _Registry->GetCommunicationUIDKeys().size();
    EXPECT_FALSE(_Registry->AddKivonEthControl57C(4, &eth_descriptor));
    EXPECT_EQ(_Registry->GetCommunicationUIDKeys().size(), before);
}

TEST_F(Registry, ResetEmptiesTheRegistryThroughTheControlsWithoutTellingTheLinks)
{
    const auto a = Eth(2);
    const auto b = Eth(3);
    Discover(a, {SerialDescriptor(0, 1, 0, PRODUCT_0x22), SerialDescriptor(0, 2, 0, PRODUCT_0x22)});
    Discover(b, {SerialDescriptor(1, 1, 0, PRODUCT_0x22)});
    boost::weak_ptr<DeviceInfoBase> device = a->GetDevice(0ul, 1ul);
    Usb();
    ASSERT_EQ(_Registry->GetCommunicationUIDKeys().size(), 6u);

    _Registry->Reset();
    EXPECT_TRUE(_Registry->GetCommunicationUIDKeys().empty());
    EXPECT_EQ(_Links.eth_control.Count("Remove"), 0);
    std::vector<unsigned long> left;
    a->GetDevicesCommunicationUid(&left);
    EXPECT_TRUE(left.empty());
    EXPECT_TRUE(device.expired());
}

TEST_F(Registry, SendPathsReachTheLinkThatServesEachEndpoint)
{
    const auto control = Eth();
    const auto table = Discover(control, {SerialDescriptor(0, 1, 0, PRODUCT_0x22)});
    const COMMUNICATION_UID device_uid = table[0].unique_id;
    const auto usb = Usb();
    DeviceInfoKivonEthControl::DESCRIPTOR descriptor;
    const auto unit = _Registry->AddKivonEthControl57C(4, &descriptor);
    const auto dante = _Registry->CreateDanteControlIfNotExist();
    std::vector<ETHERNET_DEVICE_ADDRESS_LOOKUP_FIELD> dante_table;
    const std::list<DeviceInfoBase::ETHERNET_DEVICE_DESCRIPTOR> dante_found{DanteDescriptor(5, 4000, 0, 0x37)};
    _Registry->AddKivonDanteDeviceDiscoveredList(dante, &dante_found, &dante_table);

    KivonDeviceCommunication sender;
    KIVON_COMMANDS_BODY body{};
    body.cmd_id = 0xA003;
    sender.SendCommand(device_uid, 5, &body, 4, UNDEFINED, 2, 0, CommandInterface::DEVICE_COMMAND);
    sender.SendCommand(usb->GetCommunicationUid(), 5, &body, 4, UNDEFINED, 2, 700, CommandInterface::DEVICE_COMMAND);
    sender.SendCommand(unit->GetCommunicationUid(), 5, &body, 4, UNDEFINED, 2, 0, CommandInterface::DEVICE_COMMAND);
    sender.SendCommand(dante_table[0].unique_id, 5, &body, 4, UNDEFINED, 2, 0, CommandInterface::DEVICE_COMMAND);
    {
        vktest::CExpectAssert expect("false", 2);
        sender.SendCommand(dante->GetCommunicationUid(), 5, &body, 4, UNDEFINED, 2, 0,
                           CommandInterface::DEVICE_COMMAND);
    }

    // A subnet device's command goes through its control's link, named by the control, carrying
    // the device's uid and time-out.
    const auto eth_pushed = _Links.eth_control.Pushed();
    ASSERT_EQ(eth_pushed.size(), 2u);
    EXPECT_EQ(_Links.eth_control.Uids("PushCommand"),
              (std::vector<unsigned long>{control->GetCommunicationUid(), unit->GetCommunicationUid()}));
    EXPECT_EQ(eth_pushed[0].header.communication_uid, device_uid);
    EXPECT_EQ(eth_pushed[0].header.timeout, 200u);
    // A control unit's own command goes to its channel device (the USB device's took the id between).
    EXPECT_EQ(eth_pushed[1].header.communication_uid, unit->GetDeviceSubnetCommChannel()->GetCommunicationUid());
    EXPECT_EQ(eth_pushed[1].header.packet_unique_id, eth_pushed[0].header.packet_unique_id + 2);
    // A USB device's command goes to the USB-serial link under the device's own uid.
    const auto usb_pushed = _Links.usb_serial.Pushed();
    ASSERT_EQ(usb_pushed.size(), 1u);
    EXPECT_EQ(_Links.usb_serial.Uids("PushCommand"), std::vector<unsigned long>{usb->GetCommunicationUid()});
    EXPECT_EQ(usb_pushed[0].header.timeout, 700u);
    // A Dante device's command goes to the Dante link through the Dante control.
    const auto dante_pushed = _Links.dante.Pushed();
    ASSERT_EQ(dante_pushed.size(), 1u);
    EXPECT_EQ(_Links.dante.Uids("PushCommand"), std::vector<unsigned long>{dante->GetCommunicationUid()});
    EXPECT_EQ(dante_pushed[0].header.communication_uid, dante_table[0].unique_id);
    EXPECT_EQ(dante_pushed[0].header.timeout, 1000u);

    // Control commands and the link state of a control.
    KivonControlCommunication control_sender;
    control_sender.DiscoverCommand(control->GetCommunicationUid(), 9);
    EXPECT_EQ(_Links.eth_control.Pushed().size(), 3u);
    EXPECT_EQ(_Links.eth_control.Pushed().back().header.command_type, CommandInterface::CONTROL_UNIT_COMMAND);
    _Links.eth_control.pending = true;
    EXPECT_TRUE(control_sender.CommandsPending(control->GetCommunicationUid()));
    EXPECT_EQ(control_sender.GetDeviceStatus(control->GetCommunicationUid()), ControlInterface::ONLINE_STATUS);
    control_sender.FlushCommands(control->GetCommunicationUid());
    EXPECT_EQ(_Links.eth_control.Uids("FlushCommands"), std::vector<unsigned long>{control->GetCommunicationUid()});
    vktest::CExpectAssert expect("control != NULL");
    control_sender.FlushCommands(device_uid);
}
