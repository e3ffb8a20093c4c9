#pragma once

// The two CRC-16 variants of the device protocols and device data. The caller gives the
// starting value, so a CRC can run over several pieces in turn; results are in host order
// and the caller chooses the byte order on the wire.
class Crc
{
public:
    static Crc& GetInstance();

    // Polynomial 0x1021, most significant bit first, no reflection, no final XOR.
    // From 0xFFFF: CRC-16/CCITT-FALSE; from 0: CRC-16/XMODEM.
    unsigned short Crc16_1021(const void* data, unsigned long length, unsigned short crc) const;

    // Polynomial 0x8005 reflected (0xA001), least significant bit first, no final XOR.
    // From 0xFFFF: CRC-16/MODBUS; from 0: CRC-16/ARC.
    unsigned short Crc16_C0C1(const void* data, unsigned long length, unsigned short crc) const;

private:
    Crc() = default;
    Crc(const Crc&) = delete;
    Crc& operator=(const Crc&) = delete;
};
