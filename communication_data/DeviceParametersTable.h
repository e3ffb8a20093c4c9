#pragma once

#include "communication_data/DeviceInfoBase.h"

#include <cstdint>
#include <map>

// Per product: the reply time-out that commands to the device carry by default and the byte
// size of each of its status levels. Built once, read-only afterwards, so any thread may read.
class DeviceParametersTable
{
public:
    typedef std::map<uint32_t, DeviceInfoBase::DEVICE_PARAMETERS> TABLE;

    // Keyed by the product value: brand in bits 16-23, product number in bits 0-15.
    static const TABLE& Rows();

    // A copy of the product's row; time-out 0 and no status size for a product without one.
    static DeviceInfoBase::DEVICE_PARAMETERS Find(uint32_t key);

    // Devices on a subnet or a USB-serial port are looked up by brand and product together.
    static uint32_t KeyOfKivonDevice(const KIVON_IDENTITY_DESCRIPTOR& identity) { return identity.ProductValue(); }
    // Devices on the Dante network by their product number alone.
    static uint32_t KeyOfDanteDevice(const KIVON_IDENTITY_DESCRIPTOR& identity) { return identity.product; }
};
