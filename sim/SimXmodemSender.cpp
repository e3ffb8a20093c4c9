#include "sim/SimXmodemSender.h"

namespace vksim
{
namespace
{
constexpr uint8_t SOH = 0x01;
constexpr uint8_t EOT = 0x04;
constexpr uint8_t ACK = 0x06;
constexpr uint8_t NAK = 0x15;
constexpr uint8_t CAN = 0x18;
constexpr uint8_t CRC_START = 'C';
constexpr uint8_t PAD = 0x1A;
constexpr int WAIT_MS = 5000;
constexpr int MAX_SENDS = 12;

enum class Answer
{
    Ack,
    Nak,
    Cancel,
    Nothing
};

// The receiver's answer to what was just sent; stray "C"s are skipped.
Answer AwaitAnswer(ISimLine& line)
{
    for (int i = 0; i < 64; ++i)
    {
        uint8_t byte = 0;
        if (!line.ReadByte(byte, WAIT_MS))
            return Answer::Nothing;
        if (byte == ACK)
            return Answer::Ack;
        if (byte == NAK)
            return Answer::Nak;
        if (byte == CAN)
            return Answer::Cancel;
    }
    return Answer::Nothing;
}
}

uint16_t SimCrc16Xmodem(const uint8_t* data, size_t size)
{
    uint16_t crc = 0;
    for (size_t i = 0; i < size; ++i)
    {
        crc ^= static_cast<uint16_t>(data[i] << 8);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) ? static_cast<uint16_t>((crc << 1) ^ 0x1021) : static_cast<uint16_t>(crc << 1);
    }
    return crc;
}

SIM_XMODEM_RESULT SimXmodemSend(ISimLine& line, const std::vector<uint8_t>& data, const SIM_XMODEM_FAULTS& faults,
                                const std::function<void()>& hangup)
{
    SIM_XMODEM_RESULT result;
    int ignored = 0;
    for (;;)
    {
        uint8_t byte = 0;
        if (!line.ReadByte(byte, WAIT_MS))
            return result;
        if (byte != CRC_START)
            continue;
        ++result.starts_seen;
        if (ignored++ >= faults.ignore_starts)
            break;
    }

    const size_t blocks = (data.size() + 127) / 128;
    bool corrupted_once = false;
    bool duplicated = false;
    for (size_t index = 0; index < blocks; ++index)
    {
        const int block = static_cast<int>(index + 1);
        uint8_t packet[133];
        packet[0] = block == faults.bad_header_block ? 0x55 : SOH;
        packet[1] = static_cast<uint8_t>(block & 0xFF);
        packet[2] = static_cast<uint8_t>(0xFF - packet[1]);
        for (size_t i = 0; i < 128; ++i)
        {
            const size_t at = index * 128 + i;
            packet[3 + i] = at < data.size() ? data[at] : PAD;
        }
        const uint16_t crc = SimCrc16Xmodem(packet + 3, 128);
        bool accepted = false;
        for (int send = 0; send < MAX_SENDS && !accepted; ++send)
        {
            const bool damage =
                (block == faults.corrupt_crc_block && !corrupted_once) || (block == 1 && faults.always_corrupt);
            corrupted_once = corrupted_once || block == faults.corrupt_crc_block;
            const uint16_t sent_crc = damage ? static_cast<uint16_t>(crc ^ 0x0100) : crc;
            packet[131] = static_cast<uint8_t>(sent_crc >> 8);
            packet[132] = static_cast<uint8_t>(sent_crc & 0xFF);
            if (!line.Write(packet, sizeof(packet)))
                return result;
            ++result.blocks_sent;
            if (block == faults.hangup_after_block)
            {
                hangup();
                return result;
            }
            switch (AwaitAnswer(line))
            {
            case Answer::Ack: accepted = true; break;
            case Answer::Nak: ++result.naks; break;
            case Answer::Cancel: result.cancelled = true; return result;
            case Answer::Nothing: return result;
            }
        }
        if (!accepted)
            return result;
        if (block == faults.duplicate_block && !duplicated)
        {
            duplicated = true;
            if (!line.Write(packet, sizeof(packet)))
                return result;
            ++result.blocks_sent;
            if (AwaitAnswer(line) != Answer::Ack)
                return result;
        }
    }
    for (int send = 0; send < MAX_SENDS; ++send)
    {
        const uint8_t eot = EOT;
        if (!line.Write(&eot, 1))
            return result;
        const Answer answer = AwaitAnswer(line);
        if (answer == Answer::Ack)
        {
            result.completed = true;
            return result;
        }
        if (answer != Answer::Nak)
            return result;
        ++result.naks;
    }
    return result;
}
}
