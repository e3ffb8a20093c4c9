// The control endpoints: their device maps, and the link operations they forward with their uid.
#include "communication_data/DeviceInfoKivonDanteControl.h"
#include "communication_data/DeviceInfoKivonDanteDevice.h"
#include "communication_data/DeviceInfoKivonEthControl.h"
#include "communication_data/DeviceInfoKivonUsbControl.h"
#include "communication_data/DeviceInfoKivonUsbDevice.h"
#include "tests/communication_data/FakeLink.h"
#include "tests/support/AssertExpectation.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>
#include <boost/weak_ptr.hpp>

#include <cstring>
#include <functional>

using commtest::CFakeLink;
using commtest::CFakeLinks;

namespace
{
const char SUBNET_KIND[] = "(type == KIVON_USB_CONTROL) || (type == KIVON_ETH_CONTROL)";
const char DANTE_KIND[] = "type == KIVON_DANTE_CONTROL";

IP_v4 Ip(uint8_t last)
{
    IP_v4 ip;
    ip.octet[0] = 10;
    ip.octet[3] = last;
    return ip;
}

struct Endpoints : ::testing::Test
{
    CFakeLinks links;
    std::vector<unsigned long> removed;
    DeviceInfoKivonControlBase::REMOVE_CALLBACK callback = [this](unsigned long uid) { removed.push_back(uid); };
    DeviceInfoKivonEthControl::DESCRIPTOR eth_descriptor;
    DeviceInfoKivonUsbControl::DESCRIPTOR usb_descriptor;
    DeviceInfoKivonDanteControl::DESCRIPTOR dante_descriptor;

    boost::shared_ptr<DeviceInfoKivonEthControl> Eth(unsigned long uid)
    {
        return boost::make_shared<DeviceInfoKivonEthControl>(uid, 4, &eth_descriptor, callback);
    }
    boost::shared_ptr<DeviceInfoKivonDanteControl> Dante(unsigned long uid)
    {
        return boost::make_shared<DeviceInfoKivonDanteControl>(uid, &dante_descriptor, callback);
    }
    boost::shared_ptr<DeviceInfoKivonSerialDevice> Serial(unsigned long uid, boost::shared_ptr<DeviceInfoBase> control,
                                                          uint64_t subnet = 0, uint64_t slave = 1)
    {
        DeviceInfoBase::SERIAL_DEVICE_DESCRIPTOR descriptor;
        descriptor.address.subnet_id = subnet;
        descriptor.address.slave_id = slave;
        DeviceInfoBase::DEVICE_PARAMETERS parameters;
        parameters.timeout = 200;
        parameters.status_sizes = {4};
        return boost::make_shared<DeviceInfoKivonSerialDevice>(uid, &descriptor, &parameters, control,
                                                               DeviceInfoBase::KIVON_SERIAL_DEVICE);
    }
    boost::shared_ptr<DeviceInfoKivonDanteDevice>
    DanteDevice(unsigned long uid, boost::shared_ptr<DeviceInfoBase> control, uint8_t ip_last, uint16_t port)
    {
        DeviceInfoBase::ETHERNET_DEVICE_DESCRIPTOR descriptor;
        descriptor.address.ip = Ip(ip_last);
        descriptor.address.port = port;
        DeviceInfoBase::DEVICE_PARAMETERS parameters;
        parameters.timeout = 300;
        parameters.status_sizes = {4};
        return boost::make_shared<DeviceInfoKivonDanteDevice>(uid, &descriptor, &parameters, control,
                                                              DeviceInfoBase::KIVON_DANTE_DEVICE);
    }
};
}

TEST_F(Endpoints, EachKindServesItsLinkAndKeepsWhatItWasGiven)
{
    eth_descriptor.ip = Ip(7);
    eth_descriptor.tcp_port = 5000;
    usb_descriptor.ip = Ip(8);
    dante_descriptor.domain_name = "dm";
    const auto eth = Eth(1);
    const auto usb = boost::make_shared<DeviceInfoKivonUsbControl>(2, 3, &usb_descriptor, callback);
    const auto dante = Dante(3);

    EXPECT_EQ(eth->GetControlInterface(), &links.eth_control);
    EXPECT_EQ(usb->GetControlInterface(), &links.usb_control);
    EXPECT_EQ(dante->GetControlInterface(), static_cast<ControlInterface*>(&links.dante));
    EXPECT_EQ(eth->GetType(), DeviceInfoBase::KIVON_ETH_CONTROL);
    EXPECT_EQ(eth->GetModel(), 4);
    EXPECT_EQ(eth->GetEthControlDescriptor().tcp_port, 5000);
    EXPECT_EQ(usb->GetModel(), 3);
    EXPECT_EQ(usb->GetDescriptor().ip, Ip(8));
    EXPECT_EQ(dante->GetDescriptor().domain_name, "dm");
    EXPECT_EQ(dante->GetDescriptor().discover_time, 5000);
    EXPECT_EQ(eth->GetKivonControlStatus(), ControlInterface::CONTROL_ITEM_OFFLINE);
    eth->SetKivonControlStatus(ControlInterface::CONTROL_ITEM_ONLINE);
    EXPECT_EQ(eth->GetKivonControlStatus(), ControlInterface::CONTROL_ITEM_ONLINE);

    {
        vktest::CExpectAssert descriptor("descriptor != NULL");
        vktest::CExpectAssert model("model < KIVON_CONTROL_MODELS_NUMBER");
        DeviceInfoKivonEthControl bad(9, KIVON_CONTROL_MODELS_NUMBER, nullptr, callback);
        EXPECT_EQ(bad.GetEthControlDescriptor().tcp_port, 0);
    }
}

TEST_F(Endpoints, SubnetMapsKeepTheFirstOfAnAddressButListEveryDeviceOfTheSubnet)
{
    const auto eth = Eth(1);
    const auto a = Serial(10, eth, 0, 1), b = Serial(11, eth, 0, 2), twin = Serial(12, eth, 0, 1);
    eth->AddDevice(0ul, 1ul, a);
    eth->AddDevice(0ul, 2ul, b);
    {
        vktest::CExpectAssert expect(
            "_Device_Serial_Phisical_Address_Map.find(phisical_address) == _Device_Serial_Phisical_Address_Map.end()");
        eth->AddDevice(0ul, 1ul, twin);
    }
    EXPECT_EQ(eth->GetDevice(0ul, 1ul), a);
    EXPECT_EQ(eth->GetDevice(12ul), twin);
    DeviceInfoKivonControlBase::SUBNET_MAP subnets;
    eth->GetDeviceMap(&subnets);
    ASSERT_EQ(subnets.size(), 1u);
    EXPECT_EQ(subnets[0].size(), 3u);
    {
        vktest::CExpectAssert expect("_Device_Unique_Id_Map.find(uid) == _Device_Unique_Id_Map.end()");
        eth->AddDevice(1ul, 1ul, a);
    }

    std::vector<boost::shared_ptr<DeviceInfoBase>> devices{a};
    const auto empty = Eth(2);
    empty->GetDeviceVector(&devices);
    EXPECT_TRUE(devices.empty());
    eth->GetDeviceVector(&devices);
    ASSERT_EQ(devices.size(), 3u);
    EXPECT_EQ(devices[0], a);
    EXPECT_EQ(devices[2], twin);

    {
        vktest::CExpectAssert expect("it_communication_uid != _Device_Unique_Id_Map.end()");
        EXPECT_FALSE(eth->GetDevice(99ul));
    }
    {
        vktest::CExpectAssert expect("it_phisical_address != _Device_Serial_Phisical_Address_Map.end()");
        EXPECT_FALSE(eth->GetDevice(5ul, 5ul));
    }

    a->AttachSynopticItemUid(40);
    eth->DetachDeviceSynopticItemUid(0ul, 1ul);
    EXPECT_EQ(a->GetSynopticItemUid(), UNDEFINED_SYNOPTIC_ITEM_UID);
    b->AttachSynopticItemUid(41);
    eth->DetachDeviceSynopticItemUid(11ul);
    EXPECT_EQ(b->GetSynopticItemUid(), UNDEFINED_SYNOPTIC_ITEM_UID);
    {
        vktest::CExpectAssert expect("it_phisical_address != _Device_Serial_Phisical_Address_Map.end()");
        eth->DetachDeviceSynopticItemUid(3ul, 3ul);
    }
    eth->RemoveAllDevices();
}

TEST_F(Endpoints, DanteDevicesAreUniqueByAddressWhateverThePort)
{
    const auto dante = Dante(1);
    const auto a = DanteDevice(10, dante, 5, 4000), other_port = DanteDevice(11, dante, 5, 4001);
    const IP_v4 address = Ip(5);
    dante->AddDevice(&address, 4000, a);
    {
        vktest::CExpectAssert expect("_Device_Ethernet_Phisical_Address_Map.find(phisical_address) == "
                                     "_Device_Ethernet_Phisical_Address_Map.end()");
        dante->AddDevice(&address, 4001, other_port);
    }
    DeviceInfoKivonControlBase::ETHERNET_MAP map;
    dante->GetDeviceEthernetMap(&map);
    ASSERT_EQ(map.size(), 1u);
    EXPECT_EQ(map.begin()->second, a);
    EXPECT_EQ(map.begin()->first.port, 4000);

    const IP_v4 same = Ip(5), missing = Ip(6);
    EXPECT_TRUE(dante->FindDevice(&same));
    EXPECT_FALSE(dante->FindDevice(&missing));
    EXPECT_EQ(dante->GetDevice(&same), a);
    a->AttachSynopticItemUid(3);
    dante->DetachDeviceSynopticItemUid(&same, 9999);
    EXPECT_EQ(a->GetSynopticItemUid(), UNDEFINED_SYNOPTIC_ITEM_UID);

    // The wrong kind of address on the wrong kind of endpoint is reported, and still stored.
    const auto eth_device = Serial(12, Eth(2), 0, 1);
    {
        vktest::CExpectAssert expect(SUBNET_KIND);
        dante->AddDevice(0ul, 1ul, eth_device);
    }
    EXPECT_EQ(dante->GetDevice(12ul), eth_device);
    dante->RemoveAllDevices();
}

TEST_F(Endpoints, RemoveTakesTheDevicesInUidOrderThenTheEndpoint)
{
    const auto eth = Eth(5);
    eth->AddDevice(1ul, 1ul, Serial(30, eth, 1, 1));
    eth->AddDevice(0ul, 1ul, Serial(20, eth, 0, 1));
    eth->AddDevice(0ul, 2ul, Serial(25, eth, 0, 2));
    boost::weak_ptr<DeviceInfoBase> device = eth->GetDevice(20ul);
    eth->Remove();
    EXPECT_EQ(removed, (std::vector<unsigned long>{20, 25, 30, 5}));
    EXPECT_TRUE(device.expired()) << "the endpoint let go of its devices, which held it in turn";
    std::vector<unsigned long> uids{1};
    eth->GetDevicesCommunicationUid(&uids);
    EXPECT_TRUE(uids.empty());

    // Without a callback the removal raises to the caller.
    DeviceInfoKivonEthControl orphan(6, 4, &eth_descriptor, DeviceInfoKivonControlBase::REMOVE_CALLBACK());
    orphan.AddDevice(0ul, 1ul, Serial(40, Eth(7)));
    EXPECT_THROW(orphan.RemoveAllDevices(), boost::bad_function_call);
}

TEST_F(Endpoints, LinkOperationsGoToTheLinkWithTheEndpointUid)
{
    const auto eth = Eth(42);
    struct FORWARD
    {
        const char* operation;
        std::function<void()> call;
    };
    std::list<DeviceInfoBase::SERIAL_DEVICE_DESCRIPTOR> descriptors;
    std::vector<SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD> table;
    CommandInterface::COMMAND command{};
    std::string info;
    const FORWARD forwards[] = {
        {"GetModel", [&] { EXPECT_EQ(static_cast<DeviceInfoKivonControlBase&>(*eth).GetModel(), 4); }},
        {"GetStatus", [&] { EXPECT_EQ(eth->GetDeviceStatus(), ControlInterface::ONLINE_STATUS); }},
        {"GetDeviceDescriptorList/serial", [&] { EXPECT_TRUE(eth->GetDeviceDescriptorList(&descriptors)); }},
        {"SetDeviceLookupTable/serial", [&] { EXPECT_TRUE(eth->SetDeviceLookupTable(&table)); }},
        {"GetDeviceLookupTable/serial", [&] { EXPECT_TRUE(eth->GetDeviceLookupTable(&table)); }},
        {"GetChannelStatusList",
         [&] {
             EXPECT_EQ(eth->GetChannelStatusList(), (std::list<uint32_t>{2, 1}));
         }},
        {"GetSampligFrequency", [&] { EXPECT_EQ(eth->GetSampligFrequency(), 33.0f); }},
        {"GetConnectionInfo", [&] { EXPECT_TRUE(eth->GetConnectionInfo(&info)); }},
        {"PushCommand", [&] { EXPECT_TRUE(eth->PushCommand(&command, 46)); }},
        {"FlushCommands", [&] { eth->FlushCommands(); }},
        {"CommandsPending", [&] { EXPECT_FALSE(eth->CommandsPending()); }},
        {"GetDeviceSubnetCommChannel", [&] { EXPECT_FALSE(eth->GetDeviceSubnetCommChannel()); }},
    };
    for (const FORWARD& forward : forwards)
    {
        SCOPED_TRACE(forward.operation);
        forward.call();
        EXPECT_EQ(links.eth_control.Uids(forward.operation), std::vector<unsigned long>{42});
    }
    EXPECT_EQ(info, "fake");
    EXPECT_EQ(links.eth_control.PushedLengths(), std::vector<unsigned long>{46});

    // The channel device set through the endpoint comes back through it.
    SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD channel;
    channel.device = Serial(43, eth, 2, 1);
    EXPECT_TRUE(eth->SetDeviceSubnetCommChannel(&channel));
    EXPECT_EQ(eth->GetDeviceSubnetCommChannel(), channel.device);
    {
        vktest::CExpectAssert expect("device != NULL");
        EXPECT_FALSE(eth->SetDeviceSubnetCommChannel(nullptr));
    }

    // Responses are popped from the link as a whole.
    ResponseInterface::RESPONSE response{};
    response.header.communication_uid = 77;
    links.eth_control.QueueResponse(response, 38);
    unsigned long length = 0;
    EXPECT_TRUE(eth->PopResponse(&response, &length));
    EXPECT_EQ(response.header.communication_uid, 77u);
    EXPECT_EQ(links.eth_control.Uids("PopResponse"), std::vector<unsigned long>{UNDEFINED_COMMUNICATION_UID});

    links.eth_control.model_known = false;
    vktest::CExpectAssert expect("_Control_Interface->GetModel(_Communication_UID, &model) == true");
    static_cast<DeviceInfoKivonControlBase&>(*eth).GetModel();
}

TEST_F(Endpoints, KindChecksAreReportedAndTheCallStillForwarded)
{
    const auto dante = Dante(8);
    const auto eth = Eth(9);
    std::vector<SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD> serial_table;
    std::list<DeviceInfoBase::ETHERNET_DEVICE_DESCRIPTOR> ethernet_list;
    {
        vktest::CExpectAssert expect(SUBNET_KIND);
        dante->GetDeviceLookupTable(&serial_table);
    }
    EXPECT_EQ(links.dante.Uids("GetDeviceLookupTable/serial"), std::vector<unsigned long>{8});
    {
        vktest::CExpectAssert expect(DANTE_KIND);
        eth->GetDeviceDescriptorList(&ethernet_list);
    }
    EXPECT_EQ(links.eth_control.Uids("GetDeviceDescriptorList/ethernet"), std::vector<unsigned long>{9});

    // An endpoint of a kind that no installed link serves reports its missing link.
    KivonLinkDirectory::Install(KivonLinkDirectory::ETH_CONTROL_LINK, nullptr);
    const auto unserved = Eth(10);
    vktest::CExpectAssert expect("_Control_Interface != NULL");
    EXPECT_EQ(unserved->GetDeviceStatus(), ControlInterface::DISCONNECTED_STATUS);
}

TEST_F(Endpoints, DanteMonitoringGoesToTheDanteLink)
{
    const auto dante = Dante(3);
    EXPECT_TRUE(dante->InitializeConMonHost());
    EXPECT_FALSE(dante->BrowserMonitoringActive());
    dante->StartBrowserMonitoring();
    EXPECT_TRUE(dante->BrowserMonitoringActive());
    dante->StopBrowserMonitoring();
    EXPECT_FALSE(links.dante.monitoring);

    KivonLinkDirectory::InstallDanteControl(nullptr);
    const auto linkless = Dante(4);
    vktest::CExpectAssert expect("_Control_Interface != NULL", 2);
    EXPECT_FALSE(linkless->InitializeConMonHost());
    linkless->StartBrowserMonitoring();
}

TEST_F(Endpoints, UsbDeviceForwardsToTheUsbSerialLink)
{
    DeviceInfoBase::SERIAL_DEVICE_DESCRIPTOR descriptor;
    DeviceInfoBase::DEVICE_PARAMETERS parameters;
    parameters.status_sizes = {4};
    const std::string number = "SN-1";
    DeviceInfoKivonUsbDevice device(15, &descriptor, &parameters, &number);
    CommandInterface::COMMAND command{};
    command.header.packet_unique_id = 4;
    EXPECT_TRUE(device.PushCommand(&command, 46));
    device.FlushCommands(99);
    links.usb_serial.status = ControlInterface::OFFLINE_STATUS;
    EXPECT_EQ(device.GetDeviceStatus(), ControlInterface::OFFLINE_STATUS);
    ResponseInterface::RESPONSE response{};
    unsigned long length = 0;
    EXPECT_FALSE(device.PopResponse(&response, &length));

    EXPECT_EQ(links.usb_serial.Uids("PushCommand"), std::vector<unsigned long>{15});
    EXPECT_EQ(links.usb_serial.Pushed().at(0).header.packet_unique_id, 4u);
    EXPECT_EQ(links.usb_serial.Uids("FlushCommands"), std::vector<unsigned long>{99}) << "the uid given, not its own";
    EXPECT_EQ(links.usb_serial.Uids("GetStatus"), std::vector<unsigned long>{15});
    EXPECT_EQ(links.usb_serial.Count("PopResponse"), 1);

    KivonLinkDirectory::Install(KivonLinkDirectory::USB_SERIAL_LINK, nullptr);
    EXPECT_FALSE(device.PushCommand(&command, 46));
    EXPECT_EQ(device.GetDeviceStatus(), ControlInterface::DISCONNECTED_STATUS);
}
