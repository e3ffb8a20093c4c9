#pragma once

#include <cstdint>

// Reading of one status datagram of a control unit's stream, bytes in and records out:
//   address (1), subnet (1), count N (1), then N device records back to back, each
//   connection (0xFF connected, 0xEE not connected), slave id, length L, then L bytes
//   (a status id and L - 1 status bytes).
// Every length and count the unit sends is checked against the bytes that actually arrived:
// nothing is read past the end of the datagram, and a record may end exactly at its last byte.
class KivonEthStatusDatagram
{
public:
    static constexpr unsigned long MAX_LENGTH = 623; // 624 bytes or more are refused
    static constexpr unsigned long HEADER_SIZE = 3;
    static constexpr unsigned long RECORD_HEADER_SIZE = 3;
    static constexpr uint8_t STATUS_ADDRESS = 1;
    static constexpr uint8_t DEVICE_CONNECTED = 0xFF;
    static constexpr uint8_t DEVICE_NOT_CONNECTED = 0xEE;

    enum HEADER_CHECK
    {
        HEADER_OK,
        DATAGRAM_TOO_LONG, // MAX_LENGTH exceeded
        HEADER_MISSING,    // fewer bytes than the header
        ADDRESS_ERROR      // the address byte is not STATUS_ADDRESS
    };

    struct RECORD
    {
        uint8_t connection = 0;
        uint8_t slave = 0;
        uint8_t length = 0;      // L as sent
        bool has_status = false; // L >= 2: a status id and at least one status byte
        uint8_t status_id = 0;
        const uint8_t* status = nullptr; // L - 1 bytes when has_status
        unsigned long status_length = 0;
    };

    KivonEthStatusDatagram(const uint8_t* data, unsigned long length);

    HEADER_CHECK CheckHeader() const;
    // Valid only when CheckHeader() is HEADER_OK.
    uint8_t Subnet() const { return _Data[1]; }
    uint8_t Count() const { return _Data[2]; }

    // The next of the Count() records; false when all were read or when the next one does not
    // fit in the datagram (Overrun() then tells the two apart).
    bool Next(RECORD* record);
    bool Overrun() const { return _Overrun; }

private:
    const uint8_t* _Data;
    unsigned long _Length;
    unsigned long _Offset = HEADER_SIZE;
    unsigned long _Read = 0;
    bool _Overrun = false;
};
