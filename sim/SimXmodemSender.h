#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace vksim
{
// The device's side of a serial line, for the sender.
class ISimLine
{
public:
    virtual ~ISimLine() = default;
    // False after timeout_ms without a byte, or when the line is gone.
    virtual bool ReadByte(uint8_t& byte, int timeout_ms) = 0;
    virtual bool Write(const uint8_t* data, size_t size) = 0;
};

// An XMODEM-CRC sender written from the protocol's description: waits for "C", sends 128-byte
// SOH packets (CRC-16/XMODEM, high byte first, the last one padded with 0x1A), resends on NAK,
// ends with EOT. Faults let a test damage the transfer in the ways a line does.
struct SIM_XMODEM_FAULTS
{
    int ignore_starts = 0;       // "C"s left unanswered before the transfer starts
    int corrupt_crc_block = -1;  // 1-based block sent once with a damaged CRC
    int duplicate_block = -1;    // 1-based block sent a second time after its ACK
    int bad_header_block = -1;   // 1-based block whose header byte is not SOH
    int hangup_after_block = -1; // 1-based block after which the line is pulled
    bool always_corrupt = false; // every send of block 1 damaged
};

struct SIM_XMODEM_RESULT
{
    bool completed = false; // the EOT was acknowledged
    int starts_seen = 0;
    int blocks_sent = 0; // sends, resends included
    int naks = 0;
    bool cancelled = false;
};

// Crc16 CRC-16/XMODEM of data, bit by bit.
uint16_t SimCrc16Xmodem(const uint8_t* data, size_t size);

SIM_XMODEM_RESULT SimXmodemSend(ISimLine& line, const std::vector<uint8_t>& data, const SIM_XMODEM_FAULTS& faults,
                                const std::function<void()>& hangup);
}
