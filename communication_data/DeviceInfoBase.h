#pragma once

#include "communication_data/CommunicationIdentifiers.h"
#include "communication_data/KivonIdentityDescriptor.h"
#include "kivon/EthernetDeviceInterface.h"
#include "kivon/SerialDeviceInterface.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

// The record of one communication endpoint: a control unit, the Dante control or one device.
// The registry creates it and gives it its communication uid; links write into it from their
// threads, device items read it on the refresh thread.
class DeviceInfoBase
{
public:
    enum TYPE : uint32_t
    {
        KIVON_USB_CONTROL = 0,   // control unit on USB
        KIVON_ETH_CONTROL = 1,   // control unit on Ethernet
        KIVON_USB_DEVICE = 2,    // device on a USB-serial port
        KIVON_SERIAL_DEVICE = 3, // device on a control unit's subnet
        KIVON_DANTE_CONTROL = 4, // the Dante control
        KIVON_DANTE_DEVICE = 5,  // device on the Dante network
        KIVON_Y4LOR_DEVICE = 6,  // accepted by checks; never created
        TYPE_NUMBER = 7
    };

    // One status block of a device: its own lock and a buffer of fixed size.
    struct STATUS
    {
        explicit STATUS(unsigned long block_size) : data(new unsigned char[block_size]()), size(block_size) {}

        std::mutex mutex;
        std::unique_ptr<unsigned char[]> data;
        unsigned long size;
    };

    // What a product's devices need beyond their descriptor.
    struct DEVICE_PARAMETERS
    {
        long timeout = 0;                        // default reply time-out, ms
        std::vector<unsigned long> status_sizes; // bytes of the status block of level 0, 1, ...
    };

    // A device behind a control unit's subnet, or on a USB-serial port.
    struct SERIAL_DEVICE_DESCRIPTOR
    {
        SerialDeviceInterface::ADDRESS_STRUCT address;
        KIVON_IDENTITY_DESCRIPTOR identity{};
    };

    // A device on the Dante network.
    struct ETHERNET_DEVICE_DESCRIPTOR
    {
        EthernetDeviceInterface::ADDRESS_STRUCT address;
        KIVON_IDENTITY_DESCRIPTOR identity{};
    };

    DeviceInfoBase(unsigned long uid, TYPE type);
    virtual ~DeviceInfoBase();
    virtual void Remove() = 0;

    DeviceInfoBase(const DeviceInfoBase&) = delete;
    DeviceInfoBase& operator=(const DeviceInfoBase&) = delete;

    COMMUNICATION_UID GetCommunicationUid() const { return _Communication_Uid; }
    TYPE GetType() const { return _Type; }
    SYNOPTIC_ITEM_UID GetSynopticItemUid() const { return _Synoptic_Item_Uid.load(); }

    void AttachSynopticItemUid(int uid);
    void DetachSynopticItemUid();

    bool GetConnected() const { return _Connected.load(); }
    void SetConnected(bool connected) { _Connected.store(connected); }
    void SetDisconnected() { _Connected.store(false); }

private:
    const COMMUNICATION_UID _Communication_Uid;
    const TYPE _Type;
    // Written on the event-loop thread, read by the links and tasks.
    std::atomic<SYNOPTIC_ITEM_UID> _Synoptic_Item_Uid{UNDEFINED_SYNOPTIC_ITEM_UID};
    // Set by accepted statuses on a link thread, cleared by links and the update trigger.
    std::atomic<bool> _Connected{false};
};
