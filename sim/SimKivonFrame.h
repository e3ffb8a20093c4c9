#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

// The simulated peers' own view of the device-network frame, written from the wire description
// alone (start 02 02, content stuffed with 02 -> 02 00, end 02 03; content = address, length,
// command id high byte first, data, CRC-16/MODBUS high byte first), so that a fault in the
// application's codec cannot hide behind the same fault here.
namespace vksim
{
// Bit by bit, reflected polynomial 0xA001 from 0xFFFF: "123456789" gives 0x4B37.
uint16_t Crc16Modbus(const uint8_t* data, size_t length);

struct SimFrame
{
    uint8_t address = 0;
    uint16_t cmd_id = 0;
    std::vector<uint8_t> data;
    bool length_matches = true; // the length byte equals the data size
};

// The bytes of a whole frame.
std::vector<uint8_t> EncodeFrame(uint8_t address, uint16_t cmd_id, const std::vector<uint8_t>& data);
// The content bytes (address .. CRC) before stuffing, for tests that corrupt them.
std::vector<uint8_t> FrameContent(uint8_t address, uint16_t cmd_id, const std::vector<uint8_t>& data);
// Wraps content bytes into a frame: markers around, 02 stuffed inside.
std::vector<uint8_t> WrapContent(const std::vector<uint8_t>& content);

// Finds whole frames in a byte stream written by the application, however it is cut up.
class SimFrameParser
{
public:
    // Adds bytes; returns the frames completed by them whose CRC holds (others are counted).
    // No size limit: the simulated peer accepts what the application might wrongly send.
    std::vector<SimFrame> Feed(const uint8_t* data, size_t length);
    size_t BadFrames() const { return _Bad_Frames; }
    void Clear();

private:
    void Finish(std::vector<SimFrame>& frames);

    std::vector<uint8_t> _Content; // unstuffed bytes since the last start marker
    bool _In_Frame = false;
    bool _After_Escape = false;
    size_t _Bad_Frames = 0;
};
}
