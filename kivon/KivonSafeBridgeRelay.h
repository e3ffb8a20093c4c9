#pragma once

#include "kivon/CommandInterface.h"
#include "kivon/ControlInterface.h"
#include "kivon/ControlLinkConnection.h"
#include "kivon/KivonControlHost.h"
#include "kivon/ResponseInterface.h"
#include "kivon/SerialDeviceInterface.h"

#include <vector>

// What the links of control units (Ethernet, USB) share to reach a device behind the unit: the
// device's address by its uid, and the relay of a queued device command through SafeBridge.
namespace KivonSafeBridgeRelay
{
// The longest slave time-out the relay can carry: its time-out byte counts steps of 100 ms.
constexpr long MAX_SLAVE_TIMEOUT_MS = 25500;

// The address of the device with unique_id, by bisection in a table sorted by uid.
bool GetDeviceKivon(unsigned long unique_id, SerialDeviceInterface::ADDRESS_STRUCT* device_address,
                    const std::vector<SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD>* device_lookup_table);

// The address from the link's lookup table, else from its subnet comm channel; a uid in neither
// is reported ("device_found"): a command is never relayed to a guessed address.
bool FindRelayAddress(unsigned long unique_id, const std::vector<SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD>& lookup_table,
                      const std::vector<SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD>& subnet_comm_channel,
                      SerialDeviceInterface::ADDRESS_STRUCT* device_address);

// Relays command to the device at address and fills the reply payload: its id, then the device's
// data. A payload that the relay cannot carry (more than 250 data bytes) is refused with
// DEVICE_ERROR before anything is sent; the time-out is capped at MAX_SLAVE_TIMEOUT_MS, so a
// longer one never wraps to a short one; a reply longer than the payload's room is a failure
// of the exchange (TIMEOUT). The trace lines carry module_name, the calling link's.
ControlLinkConnection::RESULT Relay(KivonControlHost& host, const SerialDeviceInterface::ADDRESS_STRUCT& address,
                                    const CommandInterface::COMMAND& command, unsigned long command_payload_length,
                                    ResponseInterface::RESPONSE_PAYLOAD* reply, unsigned long* reply_length,
                                    const char* module_name);
}
