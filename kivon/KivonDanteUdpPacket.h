#pragma once

#include <cstdint>

// The Dante UDP page: how a device command travels to a device behind Dante and its response
// comes back, and the frame of the status indications the devices stream to the application.
// One page is one datagram of length + 8 bytes, at most 500: a 6-byte header, the data and a
// CRC-16/CCITT-FALSE over header and data. Every multi-byte field is little-endian.

constexpr unsigned long KIVON_DANTE_UDP_PAGE_SIZE = 492; // data bytes of one page
constexpr unsigned long KIVON_DANTE_UDP_HEADER_SIZE = 6;
constexpr unsigned long KIVON_DANTE_UDP_CRC_SIZE = 2;
constexpr unsigned long KIVON_DANTE_UDP_MAX_DATAGRAM = 500;
constexpr uint16_t KIVON_DANTE_UDP_MAX_TRANSACTION_ID = 4095;
constexpr uint16_t KIVON_DANTE_UDP_UNDEFINED_TRANSACTION_ID = 0;
constexpr uint8_t KIVON_DANTE_UDP_COMMAND_MAX_PAGES_NUMBER = 1;

constexpr uint16_t KIVON_DANTE_UDP_INDICATION_BIT = 0;
constexpr uint16_t KIVON_DANTE_UDP_TRANSACTION_BIT = 1;
constexpr uint16_t KIVON_DANTE_UDP_COMMAND_BIT = 0;
constexpr uint16_t KIVON_DANTE_UDP_RESPONSE_BIT = 1;
constexpr uint16_t KIVON_DANTE_UDP_DATA_BIT = 0;
constexpr uint16_t KIVON_DANTE_UDP_ACK_BIT = 1;
constexpr uint16_t KIVON_DANTE_UDP_ERROR_BIT = 2;

// Page kinds by the low four uid bits.
constexpr uint16_t KIVON_DANTE_UDP_KIND_INDICATION = 2;
constexpr uint16_t KIVON_DANTE_UDP_KIND_COMMAND = 1;
constexpr uint16_t KIVON_DANTE_UDP_KIND_RESPONSE = 3;
constexpr uint16_t KIVON_DANTE_UDP_KIND_ACK = 7;
constexpr unsigned long KIVON_DANTE_UDP_ERROR_DATAGRAM = 9; // header, one error-code byte, CRC

// What one transaction carries at most, one limit on each side.
constexpr unsigned long KIVON_DANTE_COMMAND_BODY_SIZE = 252;
constexpr unsigned long KIVON_DANTE_RESPONSE_BODY_SIZE = 259;

// The devices' own commands on the Dante transport.
constexpr uint16_t KIVON_DANTE_GET_IDENTITY_CMD_ID = 0x0006;
constexpr uint16_t KIVON_DANTE_SET_BROADCASTER_CMD_ID = 0xA015;
constexpr uint16_t KIVON_DANTE_STATUS_RSP_ID = 1; // an indication's report id
constexpr unsigned long KIVON_DANTE_IDENTITY_RESPONSE_SIZE = 47;
constexpr uint16_t KIVON_DANTE_DEVICE_PORT = 39030; // where the devices take transactions

#pragma pack(push, 1)
struct KIVON_DANTE_UDP_HEADER
{
    union
    {
        uint16_t value;
        struct
        {
            uint16_t ind_trans : 1;
            uint16_t comm_resp : 1;
            uint16_t data_res : 2;
            uint16_t transaction_id : 12;
        } fields;
    } uid;
    uint8_t page_id;
    uint8_t pages_number;
    uint16_t length;
};

// A page in memory: header, then data with the CRC right behind its last byte.
struct KIVON_DANTE_UDP_PACKET
{
    KIVON_DANTE_UDP_HEADER header;
    uint8_t data[KIVON_DANTE_UDP_PAGE_SIZE + KIVON_DANTE_UDP_CRC_SIZE];
};
#pragma pack(pop)

static_assert(sizeof(KIVON_DANTE_UDP_HEADER) == KIVON_DANTE_UDP_HEADER_SIZE, "a 6-byte page header");
static_assert(sizeof(KIVON_DANTE_UDP_PACKET) == KIVON_DANTE_UDP_MAX_DATAGRAM, "a page record is 500 bytes");
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "pages are read as they lie in memory");

// The outcome of one Dante exchange, for the UDP transactions and the Dante name commands alike.
struct KivonDanteResult
{
    enum RESULT : uint32_t
    {
        NO_RESULT = 0,       // nothing yet
        RESPONSE_RESULT = 1, // a complete, valid response
        ERROR_RESULT = 2,    // an attempt failed (never the end of a transaction)
        TIMEOUT_RESULT = 3   // no valid answer in time
    };
};

// Pure functions on pages: bytes in, pages and verdicts out.
namespace KivonDanteUdpPage
{
uint16_t Crc(const void* data, unsigned long length);

// The command page of a body of 1 to 252 bytes; the datagram length, 0 for a body out of range.
unsigned long BuildCommand(uint16_t transaction_id, const void* body, unsigned long body_length,
                           KIVON_DANTE_UDP_PACKET* page);
// The 8-byte acknowledgement of a response page.
unsigned long BuildAck(const KIVON_DANTE_UDP_HEADER& acknowledged, KIVON_DANTE_UDP_PACKET* ack);

// A datagram as one transaction's receiver judges it.
enum RESPONSE_VERDICT
{
    NOT_THIS_TRANSACTION, // damaged, out of order, or another transaction's: ignored, the wait goes on
    ERROR_PAGE,           // the device's error page: the attempt fails
    RESPONSE_PAGE,        // a response data page of this transaction
    OTHER_PAGE            // a valid page of this transaction that is none of the above
};
// Checks length, page order, page count, CRC and transaction id; copies a passing datagram into
// *page.
RESPONSE_VERDICT CheckResponse(const uint8_t* datagram, unsigned long length, uint16_t transaction_id,
                               uint8_t expected_page_id, KIVON_DANTE_UDP_PACKET* page);

// A datagram as the indication listener judges it, in the order of its checks.
enum INDICATION_VERDICT
{
    INDICATION_TOO_LONG,    // over 500 bytes
    INDICATION_MALFORMED,   // length field, page id or page count wrong
    INDICATION_CRC_ERROR,   // CRC mismatch
    NOT_AN_INDICATION,      // low uid bits other than 2
    INDICATION_TOO_SHORT,   // under 3 data bytes
    INDICATION_OVER_RECORD, // more data bytes than a response body holds
    INDICATION_NOT_STATUS,  // report id other than 1
    INDICATION_NO_STATUS,   // under 4 data bytes: no status byte
    INDICATION_STATUS       // a status: id and data below
};
struct INDICATION
{
    uint16_t rsp_id = 0;
    uint8_t status_id = 0;
    const uint8_t* status = nullptr; // inside the datagram
    unsigned long status_length = 0;
};
INDICATION_VERDICT CheckIndication(const uint8_t* datagram, unsigned long length, INDICATION* indication);
}
