#pragma once

#include "sim/SimKivonDevice.h"
#include "sim/SimKivonFrame.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace vksim
{
// A simulated network control unit: answers the host commands addressed to it and relays
// SafeBridge commands to the simulated devices on its subnets. Faults are scripted per request
// (queued) or for every request (persistent). It speaks bytes, so it can sit behind an in-memory
// transport or a socket. Thread-safe.
class CSimKivonControlUnit
{
public:
    enum FAULT
    {
        NO_FAULT,
        BUSY,                // one data byte 2
        ERROR_STATUS,        // one data byte 1
        SILENCE,             // no answer at all
        BAD_CRC,             // the answer with a damaged CRC
        WRONG_COMMAND_ID,    // an answer to another command
        GARBAGE_FIRST,       // noise and a stray marker before the answer
        TRUNCATED,           // the answer cut before its end marker
        SAFE_BRIDGE_LONG_L,  // SafeBridge: announces more slave data than it carries
        SAFE_BRIDGE_SHORT_L, // SafeBridge: announces less slave data than it carries
        WRONG_SLAVE          // SafeBridge: echoes another slave
    };

    CSimKivonControlUnit();

    // Bytes the application wrote; returns the bytes the unit sends back.
    std::vector<uint8_t> Receive(const uint8_t* data, size_t length);

    void AddDevice(uint8_t subnet, uint8_t slave, std::shared_ptr<CSimKivonDevice> device);
    void QueueFault(FAULT fault, int count = 1);
    void SetPersistentFault(FAULT fault);
    // Every period-th answer gets the fault (the period-th, the 2*period-th ...), where no queued
    // fault comes first; another fault with the same period takes its turn, a period of 0 ends it.
    void SetPeriodicFault(FAULT fault, int period);

    // The unit's own state, as the host commands read and write it.
    void SetFirmwareVersion(uint16_t version);
    void SetRouterName(const std::string& name);
    // The longest name the unit keeps (a longer one set is cut); 20 until set.
    void SetNameLength(size_t length);
    std::string RouterName() const;
    void SetRegisteringStatus(uint16_t status);
    std::vector<uint8_t> SystemParameters() const; // the 30-byte form
    void SetSystemParameters(const std::vector<uint8_t>& parameters);
    int Bandwidth() const;
    bool UdpStreamOn() const;
    int Restarts() const;
    int Identifies() const;

    // The request frames received, in order (the latest 4096).
    std::vector<SimFrame> Requests() const;

private:
    std::vector<uint8_t> Answer(const SimFrame& request, FAULT fault);
    bool HostReply(const SimFrame& request, std::vector<uint8_t>* data);
    bool SafeBridgeReply(const SimFrame& request, FAULT fault, std::vector<uint8_t>* data);
    FAULT NextFault();

    mutable std::mutex _Mutex;
    SimFrameParser _Parser;
    std::deque<SimFrame> _Requests;
    std::deque<FAULT> _Faults;
    FAULT _Persistent_Fault = NO_FAULT;
    std::map<FAULT, int> _Periodic_Faults; // fault -> period
    uint64_t _Answers = 0;
    std::map<std::pair<uint8_t, uint8_t>, std::shared_ptr<CSimKivonDevice>> _Devices;
    uint16_t _Firmware_Version = 13;
    uint16_t _Registering_Status = 0;
    std::vector<uint8_t> _Parameters;
    std::string _Router_Name = "SIM-UNIT";
    size_t _Name_Length = 20;
    int _Bandwidth = 0;
    bool _Udp_Stream = false;
    int _Restarts = 0;
    int _Identifies = 0;
};
}
