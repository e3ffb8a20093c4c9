#include "kivon/KivonFrame.h"

#include "utility/Crc.h"

namespace KivonFrame
{
unsigned long Stuff(const uint8_t* data, unsigned long length, uint8_t* stuffed, unsigned long size)
{
    unsigned long out = 0;
    for (unsigned long i = 0; i < length; ++i)
    {
        const bool escape = data[i] == KIVON_FRAME_ESCAPE;
        if (out + (escape ? 2 : 1) > size)
            return 0;
        stuffed[out++] = data[i];
        if (escape)
            stuffed[out++] = KIVON_FRAME_STUFFED;
    }
    return out;
}

unsigned long Unstuff(const uint8_t* data, unsigned long length, uint8_t* unstuffed)
{
    unsigned long out = 0;
    for (unsigned long i = 0; i < length; ++i)
    {
        if (data[i] != KIVON_FRAME_ESCAPE)
        {
            unstuffed[out++] = data[i];
            continue;
        }
        if (i + 1 >= length)
            return 0;
        const uint8_t next = data[++i];
        if (next == KIVON_FRAME_STUFFED || next == KIVON_FRAME_START)
            unstuffed[out++] = KIVON_FRAME_ESCAPE;
        else if (next == KIVON_FRAME_END)
            unstuffed[out++] = KIVON_FRAME_END;
        else
            return 0;
    }
    return out;
}

uint16_t ContentCrc(const uint8_t* content, unsigned long length)
{
    return Crc::GetInstance().Crc16_C0C1(content, length, 0xFFFF);
}

unsigned long Build(uint8_t address, uint8_t* content, unsigned long body_length,
                    uint8_t (&frame)[KIVON_CONTROL_HOST_MAX_FRAME])
{
    // The id, then at most what the one length byte can announce.
    if (content == nullptr || body_length < 2 || body_length - 2 > KIVON_CONTROL_HOST_MAX_DATA)
        return 0;
    content[0] = address;
    content[1] = static_cast<uint8_t>(body_length - 2);
    const unsigned long crc_offset = body_length + 2;
    const uint16_t crc = ContentCrc(content, crc_offset);
    content[crc_offset] = static_cast<uint8_t>(crc >> 8);
    content[crc_offset + 1] = static_cast<uint8_t>(crc & 0xFF);

    frame[0] = KIVON_FRAME_ESCAPE;
    frame[1] = KIVON_FRAME_START;
    const unsigned long stuffed = Stuff(content, crc_offset + 2, frame + 2, KIVON_CONTROL_HOST_MAX_STUFFED);
    if (stuffed == 0)
        return 0;
    frame[2 + stuffed] = KIVON_FRAME_ESCAPE;
    frame[3 + stuffed] = KIVON_FRAME_END;
    return stuffed + 4;
}

CONTENT_CHECK Check(const uint8_t* content, unsigned long count)
{
    if (count < KIVON_CONTROL_HOST_MIN_PACKET_LEGNTH)
        return CONTENT_TOO_SHORT;
    const uint16_t received = static_cast<uint16_t>((content[count - 2] << 8) | content[count - 1]);
    return ContentCrc(content, count - 2) == received ? CONTENT_OK : CONTENT_BAD_CRC;
}
}
