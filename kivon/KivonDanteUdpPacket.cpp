#include "kivon/KivonDanteUdpPacket.h"

#include "utility/Crc.h"

#include <cstring>

namespace
{
constexpr uint16_t CRC_START = 0xFFFF;
constexpr unsigned long FRAME_OVERHEAD = KIVON_DANTE_UDP_HEADER_SIZE + KIVON_DANTE_UDP_CRC_SIZE;

uint16_t ReadU16(const uint8_t* bytes)
{
    return static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
}

void WriteCrc(KIVON_DANTE_UDP_PACKET* page)
{
    const unsigned long covered = KIVON_DANTE_UDP_HEADER_SIZE + page->header.length;
    const uint16_t crc = KivonDanteUdpPage::Crc(page, covered);
    page->data[page->header.length] = static_cast<uint8_t>(crc & 0xFF);
    page->data[page->header.length + 1] = static_cast<uint8_t>(crc >> 8);
}

// Length field against the datagram, and the CRC in its last two bytes.
bool Framed(const uint8_t* datagram, unsigned long length)
{
    if (length < FRAME_OVERHEAD || length > KIVON_DANTE_UDP_MAX_DATAGRAM)
        return false;
    return ReadU16(datagram + 4) == length - FRAME_OVERHEAD;
}

bool CrcHolds(const uint8_t* datagram, unsigned long length)
{
    return KivonDanteUdpPage::Crc(datagram, length - KIVON_DANTE_UDP_CRC_SIZE) ==
           ReadU16(datagram + length - KIVON_DANTE_UDP_CRC_SIZE);
}
}

uint16_t KivonDanteUdpPage::Crc(const void* data, unsigned long length)
{
    return Crc::GetInstance().Crc16_1021(data, length, CRC_START);
}

unsigned long KivonDanteUdpPage::BuildCommand(uint16_t transaction_id, const void* body, unsigned long body_length,
                                              KIVON_DANTE_UDP_PACKET* page)
{
    if (page == nullptr || body == nullptr || body_length == 0 || body_length > KIVON_DANTE_COMMAND_BODY_SIZE ||
        transaction_id == KIVON_DANTE_UDP_UNDEFINED_TRANSACTION_ID ||
        transaction_id > KIVON_DANTE_UDP_MAX_TRANSACTION_ID)
        return 0;
    page->header.uid.value = 0;
    page->header.uid.fields.ind_trans = KIVON_DANTE_UDP_TRANSACTION_BIT;
    page->header.uid.fields.comm_resp = KIVON_DANTE_UDP_COMMAND_BIT;
    page->header.uid.fields.data_res = KIVON_DANTE_UDP_DATA_BIT;
    page->header.uid.fields.transaction_id = transaction_id;
    page->header.page_id = 0;
    page->header.pages_number = 0; // one page: not acknowledged
    page->header.length = static_cast<uint16_t>(body_length);
    std::memcpy(page->data, body, body_length);
    WriteCrc(page);
    return body_length + FRAME_OVERHEAD;
}

unsigned long KivonDanteUdpPage::BuildAck(const KIVON_DANTE_UDP_HEADER& acknowledged, KIVON_DANTE_UDP_PACKET* ack)
{
    if (ack == nullptr)
        return 0;
    ack->header = acknowledged;
    ack->header.uid.fields.data_res = KIVON_DANTE_UDP_ACK_BIT;
    ack->header.length = 0;
    WriteCrc(ack);
    return FRAME_OVERHEAD;
}

KivonDanteUdpPage::RESPONSE_VERDICT KivonDanteUdpPage::CheckResponse(const uint8_t* datagram, unsigned long length,
                                                                     uint16_t transaction_id, uint8_t expected_page_id,
                                                                     KIVON_DANTE_UDP_PACKET* page)
{
    if (datagram == nullptr || page == nullptr || !Framed(datagram, length))
        return NOT_THIS_TRANSACTION;
    KIVON_DANTE_UDP_HEADER header;
    std::memcpy(&header, datagram, sizeof(header));
    if (header.length > KIVON_DANTE_UDP_PAGE_SIZE || header.page_id != expected_page_id || header.pages_number > 1 ||
        !CrcHolds(datagram, length) || header.uid.fields.transaction_id != transaction_id)
        return NOT_THIS_TRANSACTION;
    std::memcpy(page, datagram, length);

    if (header.uid.fields.ind_trans == KIVON_DANTE_UDP_TRANSACTION_BIT &&
        header.uid.fields.data_res == KIVON_DANTE_UDP_ERROR_BIT)
        return length == KIVON_DANTE_UDP_ERROR_DATAGRAM ? ERROR_PAGE : OTHER_PAGE;
    if ((header.uid.value & 0x0F) != KIVON_DANTE_UDP_KIND_RESPONSE)
        return OTHER_PAGE;
    return RESPONSE_PAGE;
}

KivonDanteUdpPage::INDICATION_VERDICT KivonDanteUdpPage::CheckIndication(const uint8_t* datagram, unsigned long length,
                                                                         INDICATION* indication)
{
    if (length > KIVON_DANTE_UDP_MAX_DATAGRAM)
        return INDICATION_TOO_LONG;
    if (datagram == nullptr || !Framed(datagram, length) || datagram[2] != 0 || datagram[3] != 0)
        return INDICATION_MALFORMED;
    if (!CrcHolds(datagram, length))
        return INDICATION_CRC_ERROR;
    if ((ReadU16(datagram) & 0x0F) != KIVON_DANTE_UDP_KIND_INDICATION)
        return NOT_AN_INDICATION;
    const unsigned long data_length = length - FRAME_OVERHEAD;
    if (data_length < 3)
        return INDICATION_TOO_SHORT;
    if (data_length > KIVON_DANTE_RESPONSE_BODY_SIZE)
        return INDICATION_OVER_RECORD;
    const uint8_t* data = datagram + KIVON_DANTE_UDP_HEADER_SIZE;
    INDICATION found;
    found.rsp_id = ReadU16(data);
    found.status_id = data[2];
    found.status = data + 3;
    found.status_length = data_length - 3;
    if (indication != nullptr)
        *indication = found;
    if (found.rsp_id != KIVON_DANTE_STATUS_RSP_ID)
        return INDICATION_NOT_STATUS;
    if (data_length < 4)
        return INDICATION_NO_STATUS;
    return INDICATION_STATUS;
}
