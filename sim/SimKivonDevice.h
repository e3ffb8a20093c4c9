#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

namespace vksim
{
// A device's answer to one device command: its response id and data (the bytes after the id).
struct SimDeviceReply
{
    bool answered = true; // false: the device stays silent
    uint16_t rsp_id = 0;
    std::vector<uint8_t> data;
};

// A simulated device of the device network with a parameter memory: the current family's set
// commands (0xA0xx) store their parameter per block, the get commands (0xB0xx) read it back
// (zeros of the reply's size until set), the common and older commands are acknowledged or
// answered from what was stored. Commands it does not know get the one-byte error status 1.
// Handlers installed per command id take precedence. Thread-safe.
class CSimKivonDevice
{
public:
    using Handler = std::function<SimDeviceReply(uint16_t cmd_id, const std::vector<uint8_t>& data)>;

    SimDeviceReply Handle(uint16_t cmd_id, const std::vector<uint8_t>& data);

    void SetHandler(uint16_t cmd_id, Handler handler);
    void SetSilent(bool silent);
    // The parameter of a current-family command (low byte of its id) for one block.
    void SetValue(uint8_t parameter, uint16_t block, std::vector<uint8_t> value);
    std::vector<uint8_t> Value(uint8_t parameter, uint16_t block) const;
    // What a speaker test of the block ends with (1 passed, 2 low, 3 high impedance; 0 the test
    // never ends); 1 until set. The test command stores it and the state read answers it.
    void SetSpeakerTestOutcome(uint16_t block, uint8_t state);
    // CRC-16/MODBUS of the biquads (the last 160 bytes) of the user-equaliser bank last written:
    // bank 0 by the filter write (0x0024), bank 1 by the 8-biquad write (0x00D3). The CRC reads
    // (0x002B, 0x00D5) answer it, 0 before a write.
    uint16_t UserEqBankCrc(int bank) const;
    // The commands received, in order (the latest 4096).
    std::vector<std::pair<uint16_t, std::vector<uint8_t>>> Received() const;

private:
    SimDeviceReply Answer(uint16_t cmd_id, const std::vector<uint8_t>& data);

    mutable std::mutex _Mutex;
    std::map<uint16_t, Handler> _Handlers;
    std::map<std::pair<uint8_t, uint16_t>, std::vector<uint8_t>> _Values;
    std::map<uint16_t, std::vector<uint8_t>> _Legacy_Bodies;
    std::deque<std::pair<uint16_t, std::vector<uint8_t>>> _Received;
    std::map<uint16_t, uint8_t> _Speaker_Test_Outcomes;
    uint16_t _User_Eq_Crc[2] = {0, 0};
    uint16_t _Logic_Id = 0;
    bool _Silent = false;
};
}
