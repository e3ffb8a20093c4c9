#pragma once

#include "interface/AddressTypes.h"

#include <cstdint>
#include <string>

// The one interface behind every byte-stream and datagram transport of the device network.
//
// Time-outs are signed milliseconds: 0 does not wait, a negative value waits without limit,
// a positive value waits at most that long.
//
// The slot order of the fourteen operations is part of the contract and must not change.
// There is deliberately no virtual destructor: transports are owned as members and destroyed
// through their own class; the protected destructor keeps anyone from deleting one through
// this interface.
class NetworkInterface
{
public:
    enum NETWORK_DEVICE_TYPE : uint32_t
    {
        KIVON_USB_CONTROL_TYPE = 0,
        KIVON_ETH_CONTROL_TYPE = 1,
        KIVON_SERIAL_CONTROL_TYPE = 2,
    };

#pragma pack(push, 1)
    struct PEER_FLAGS
    {
        uint8_t broadcast : 1; // send to 255.255.255.255 on the peer's port
        uint8_t unused : 7;    // always 0
    };

    // The remote end of one datagram. Packed: AsyncUdp stores it at the head of its records.
    struct PEER
    {
        IP_v4 address;    // octets first octet first, as on the wire
        uint16_t port;    // host byte order
        PEER_FLAGS flags; // nothing on receive
    };
#pragma pack(pop)

    struct USB_DEVICE_DESCRIPTOR
    {
        uint16_t vendor_id;
        uint16_t product_id;
    };

    static constexpr unsigned PORT_NAME_SIZE = 129; // 128 characters and a NUL

    // The endpoint a transport is connected to; the variant is chosen by `type`.
    struct NETWORK_DEVICE_DESCRIPTOR
    {
        NETWORK_DEVICE_DESCRIPTOR() : type(KIVON_USB_CONTROL_TYPE), port_name{} {}

        NETWORK_DEVICE_TYPE type;
        union
        {
            USB_DEVICE_DESCRIPTOR usb_device; // KIVON_USB_CONTROL_TYPE
            // KIVON_ETH_CONTROL_TYPE: the address, then the two ports behind it. IP_v4 has a
            // constructor, which an anonymous struct may not hold, so the address overlays the
            // first four bytes of the struct that carries the ports.
            IP_v4 ip_address;
            struct
            {
                uint8_t ip_address_bytes[sizeof(IP_v4)];
                uint16_t local_port;  // host order
                uint16_t remote_port; // host order; 0 for the datagram transports
            };
            char port_name[PORT_NAME_SIZE]; // KIVON_SERIAL_CONTROL_TYPE, always NUL-terminated
        };
    };

    virtual bool Connected() = 0;
    virtual bool GetDeviceDescritor(NETWORK_DEVICE_DESCRIPTOR* device_descriptor) = 0;
    virtual std::string GetDeviceString() = 0;
    virtual bool WriteData(const void* data, unsigned long data_length) = 0;
    virtual bool WriteData(const PEER* peer, const void* data, unsigned long data_length) = 0;
    virtual bool WriteByte(unsigned char byte) = 0;
    virtual unsigned long Length() = 0;
    virtual unsigned long Length(long timeout) = 0;
    virtual bool ReadData(void* data, unsigned long data_length, long timeout) = 0;
    virtual bool ReadData(PEER* peer, void* data, unsigned long data_size, unsigned long* data_length,
                          long timeout) = 0;
    virtual bool ReadByte(unsigned char* byte, long timeout) = 0;
    virtual void Disconnect() = 0;
    virtual void Flush() = 0;
    virtual void Close() = 0;

protected:
    NetworkInterface() = default;
    NetworkInterface(const NetworkInterface&) = default;
    NetworkInterface& operator=(const NetworkInterface&) = default;
    ~NetworkInterface() = default;
};

static_assert(sizeof(IP_v4) == 4, "an IPv4 address is four octets");
static_assert(sizeof(NetworkInterface::PEER) == 7, "a peer is packed into seven bytes");
static_assert(sizeof(NetworkInterface::USB_DEVICE_DESCRIPTOR) == 4, "vendor and product ids");
static_assert(sizeof(NetworkInterface::NETWORK_DEVICE_DESCRIPTOR) == 136, "type and the largest variant");
