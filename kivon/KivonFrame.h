#pragma once

#include "kivon/KivonControlHostRecords.h"

#include <cstdint>

// The frame of the device network as pure functions: stuffing, the CRC, building a request
// frame, and the byte-wise receive state machine.
namespace KivonFrame
{
// Copies `length` bytes, inserting 0x00 after every 0x02; returns the bytes written, or 0 when
// they would not fit in `size`.
unsigned long Stuff(const uint8_t* data, unsigned long length, uint8_t* stuffed, unsigned long size);

// The reverse on a whole buffer: 0x02 0x00 and 0x02 0x02 give 0x02, 0x02 0x03 gives 0x03; 0 when
// a 0x02 ends the buffer or is followed by any other byte.
unsigned long Unstuff(const uint8_t* data, unsigned long length, uint8_t* unstuffed);

// CRC-16/MODBUS over the content bytes in front of the CRC.
uint16_t ContentCrc(const uint8_t* content, unsigned long length);

// Completes the content of `command` (address, length, CRC behind the data) for a body of
// `body_length` bytes and writes the whole frame; returns its length (at most 530 bytes), or 0
// (nothing written) for a body shorter than its id or longer than the length byte announces.
unsigned long Build(uint8_t address, uint8_t* content, unsigned long body_length,
                    uint8_t (&frame)[KIVON_CONTROL_HOST_MAX_FRAME]);

enum CONTENT_CHECK
{
    CONTENT_OK,
    CONTENT_TOO_SHORT,
    CONTENT_BAD_CRC
};

// A received content of `count` bytes: long enough, and its last two bytes the CRC of the rest.
CONTENT_CHECK Check(const uint8_t* content, unsigned long count);
}

// Collects the content of one reply byte by byte into a caller's 263-byte record.
class KivonFrameReceiver
{
public:
    enum RX_STATE
    {
        RX_IDLE,
        RX_START,
        RX_DATA,
        RX_ESCAPE
    };

    explicit KivonFrameReceiver(uint8_t* content) : _Content(content) {}

    void Reset()
    {
        _State = RX_IDLE;
        _Count = 0;
    }

    // True when the byte ended a frame; Count() then holds its content length.
    bool Push(uint8_t byte)
    {
        switch (_State)
        {
        case RX_IDLE:
            if (byte == KIVON_FRAME_ESCAPE)
                _State = RX_START;
            return false;
        case RX_START:
            if (byte == KIVON_FRAME_START)
            {
                _Count = 0;
                _State = RX_DATA;
            }
            else
            {
                _State = RX_IDLE;
            }
            return false;
        case RX_DATA:
            if (byte == KIVON_FRAME_ESCAPE)
                _State = RX_ESCAPE;
            else
                Store(byte);
            return false;
        case RX_ESCAPE:
            if (byte == KIVON_FRAME_STUFFED)
            {
                _State = RX_DATA;
                Store(KIVON_FRAME_ESCAPE);
            }
            else if (byte == KIVON_FRAME_START)
            {
                _Count = 0; // a new frame starts
                _State = RX_DATA;
            }
            else if (byte == KIVON_FRAME_END)
            {
                _State = RX_IDLE;
                return true;
            }
            else
            {
                _State = RX_IDLE; // invalid escape: the frame is dropped
            }
            return false;
        }
        return false;
    }

    unsigned long Count() const { return _Count; }
    RX_STATE State() const { return _State; }

private:
    void Store(uint8_t byte)
    {
        if (_Count < KIVON_CONTROL_HOST_MAX_CONTENT)
            _Content[_Count++] = byte;
        else
            _State = RX_IDLE; // longer than any frame: dropped
    }

    uint8_t* _Content;
    RX_STATE _State = RX_IDLE;
    unsigned long _Count = 0;
};
