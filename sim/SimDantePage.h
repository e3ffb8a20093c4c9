#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The simulated Dante devices' own view of a Dante UDP page, written from the wire description
// alone, so that a fault in the application's codec cannot hide behind the same fault here:
// little-endian header (uid, page id, page count, data length), the data, then CRC-16/CCITT-FALSE
// of header and data, low byte first. uid bits, low first: 0 transaction (1) or indication (0),
// 1 response (1) or command (0), 2-3 data (0) / acknowledgement (1) / error (2), 4-15 the
// transaction id.
namespace vksim
{
// Bit by bit, polynomial 0x1021 from 0xFFFF, no reflection: "123456789" gives 0x29B1.
uint16_t Crc16CcittFalse(const uint8_t* data, size_t length);

struct SimDantePage
{
    uint16_t uid = 0;
    uint8_t page_id = 0;
    uint8_t pages_number = 0;
    std::vector<uint8_t> data;

    uint16_t TransactionId() const { return static_cast<uint16_t>(uid >> 4); }
    unsigned Kind() const { return uid & 0x0F; }
};

// The datagram of a page; the length field is the data size.
std::vector<uint8_t> EncodeDantePage(const SimDantePage& page);
// uid of a device-to-host page of a transaction: data (3), acknowledgement (7) or error (11).
uint16_t DanteResponseUid(uint16_t transaction_id, unsigned data_res);
// uid of an indication: 2, transaction bits zero.
constexpr uint16_t DANTE_INDICATION_UID = 0x0002;

// A datagram as a device reads it: false unless 8 bytes or more, the length field matching and
// the CRC holding.
bool DecodeDantePage(const uint8_t* datagram, size_t length, SimDantePage* page);
}
