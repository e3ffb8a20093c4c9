#include "sim/SimKivonFrame.h"

namespace vksim
{
uint16_t Crc16Modbus(const uint8_t* data, size_t length)
{
    uint16_t crc = 0xFFFF;
    for (size_t i = 0; i < length; ++i)
    {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? static_cast<uint16_t>((crc >> 1) ^ 0xA001) : static_cast<uint16_t>(crc >> 1);
    }
    return crc;
}

std::vector<uint8_t> FrameContent(uint8_t address, uint16_t cmd_id, const std::vector<uint8_t>& data)
{
    std::vector<uint8_t> content;
    content.push_back(address);
    content.push_back(static_cast<uint8_t>(data.size()));
    content.push_back(static_cast<uint8_t>(cmd_id >> 8));
    content.push_back(static_cast<uint8_t>(cmd_id));
    content.insert(content.end(), data.begin(), data.end());
    const uint16_t crc = Crc16Modbus(content.data(), content.size());
    content.push_back(static_cast<uint8_t>(crc >> 8));
    content.push_back(static_cast<uint8_t>(crc));
    return content;
}

std::vector<uint8_t> WrapContent(const std::vector<uint8_t>& content)
{
    std::vector<uint8_t> frame{0x02, 0x02};
    for (uint8_t byte : content)
    {
        frame.push_back(byte);
        if (byte == 0x02)
            frame.push_back(0x00);
    }
    frame.push_back(0x02);
    frame.push_back(0x03);
    return frame;
}

std::vector<uint8_t> EncodeFrame(uint8_t address, uint16_t cmd_id, const std::vector<uint8_t>& data)
{
    return WrapContent(FrameContent(address, cmd_id, data));
}

void SimFrameParser::Clear()
{
    _Content.clear();
    _In_Frame = false;
    _After_Escape = false;
}

void SimFrameParser::Finish(std::vector<SimFrame>& frames)
{
    const std::vector<uint8_t>& c = _Content;
    if (c.size() < 6 || Crc16Modbus(c.data(), c.size() - 2) != ((c[c.size() - 2] << 8) | c.back()))
    {
        ++_Bad_Frames;
        return;
    }
    SimFrame frame;
    frame.address = c[0];
    frame.cmd_id = static_cast<uint16_t>((c[2] << 8) | c[3]);
    frame.data.assign(c.begin() + 4, c.end() - 2);
    frame.length_matches = c[1] == frame.data.size();
    frames.push_back(frame);
}

std::vector<SimFrame> SimFrameParser::Feed(const uint8_t* data, size_t length)
{
    std::vector<SimFrame> frames;
    for (size_t i = 0; i < length; ++i)
    {
        const uint8_t byte = data[i];
        if (!_After_Escape)
        {
            if (byte == 0x02)
                _After_Escape = true;
            else if (_In_Frame)
                _Content.push_back(byte);
            continue;
        }
        _After_Escape = false;
        switch (byte)
        {
        case 0x02: // start marker
            _Content.clear();
            _In_Frame = true;
            break;
        case 0x00: // a stuffed data byte
            if (_In_Frame)
                _Content.push_back(0x02);
            break;
        case 0x03: // end marker
            if (_In_Frame)
                Finish(frames);
            _In_Frame = false;
            break;
        default:
            if (_In_Frame)
                ++_Bad_Frames;
            _In_Frame = false;
            break;
        }
    }
    return frames;
}
}
