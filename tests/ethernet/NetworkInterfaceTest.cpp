#include "ethernet/NetworkInterface.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

// The records cross thread and library boundaries and are stored inside datagram records, so
// their byte layout is what the transports and their users rely on.
TEST(NetworkInterfaceRecords, PeerIsPackedAddressPortFlags)
{
    NetworkInterface::PEER peer{};
    peer.address.octet[0] = 192;
    peer.address.octet[3] = 20;
    peer.port = 0x1234;
    peer.flags.broadcast = 1;

    unsigned char bytes[sizeof(peer)];
    std::memcpy(bytes, &peer, sizeof(peer));
    EXPECT_EQ(bytes[0], 192);
    EXPECT_EQ(bytes[3], 20);
    uint16_t port;
    std::memcpy(&port, bytes + 4, 2);
    EXPECT_EQ(port, 0x1234);
    EXPECT_EQ(bytes[6], 0x01);
}

TEST(NetworkInterfaceRecords, DescriptorVariantsShareStorageAfterType)
{
    NetworkInterface::NETWORK_DEVICE_DESCRIPTOR descriptor;
    EXPECT_EQ(descriptor.port_name[0], '\0');
    EXPECT_EQ(descriptor.port_name[NetworkInterface::PORT_NAME_SIZE - 1], '\0');

    const auto* base = reinterpret_cast<const unsigned char*>(&descriptor);
    EXPECT_EQ(reinterpret_cast<const unsigned char*>(&descriptor.ip_address) - base, 4);
    EXPECT_EQ(reinterpret_cast<const unsigned char*>(&descriptor.local_port) - base, 8);
    EXPECT_EQ(reinterpret_cast<const unsigned char*>(&descriptor.remote_port) - base, 10);
    EXPECT_EQ(reinterpret_cast<const unsigned char*>(&descriptor.usb_device) - base, 4);
    EXPECT_EQ(reinterpret_cast<const unsigned char*>(descriptor.port_name) - base, 4);

    IP_v4 address;
    address.octet[0] = 192;
    address.octet[1] = 168;
    address.octet[2] = 1;
    address.octet[3] = 20;
    descriptor.type = NetworkInterface::KIVON_ETH_CONTROL_TYPE;
    descriptor.ip_address = address;
    descriptor.local_port = 50000;
    descriptor.remote_port = 3000;
    const NetworkInterface::NETWORK_DEVICE_DESCRIPTOR copy = descriptor;
    EXPECT_EQ(copy.ip_address, address);
    EXPECT_EQ(copy.local_port, 50000);
    EXPECT_EQ(copy.remote_port, 3000);

    descriptor.type = NetworkInterface::KIVON_USB_CONTROL_TYPE;
    descriptor.usb_device.vendor_id = 0x1111;
    descriptor.usb_device.product_id = 0x2222;
    uint32_t word;
    std::memcpy(&word, base + 4, 4);
    EXPECT_EQ(word, 0x22221111u); // vendor in the low half, product in the high half
}
