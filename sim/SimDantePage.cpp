#include "sim/SimDantePage.h"

namespace vksim
{
uint16_t Crc16CcittFalse(const uint8_t* data, size_t length)
{
    uint16_t crc = 0xFFFF;
    for (size_t i = 0; i < length; ++i)
    {
        crc ^= static_cast<uint16_t>(data[i] << 8);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) != 0 ? static_cast<uint16_t>((crc << 1) ^ 0x1021) : static_cast<uint16_t>(crc << 1);
    }
    return crc;
}

std::vector<uint8_t> EncodeDantePage(const SimDantePage& page)
{
    std::vector<uint8_t> bytes;
    bytes.push_back(static_cast<uint8_t>(page.uid & 0xFF));
    bytes.push_back(static_cast<uint8_t>(page.uid >> 8));
    bytes.push_back(page.page_id);
    bytes.push_back(page.pages_number);
    bytes.push_back(static_cast<uint8_t>(page.data.size() & 0xFF));
    bytes.push_back(static_cast<uint8_t>(page.data.size() >> 8));
    bytes.insert(bytes.end(), page.data.begin(), page.data.end());
    const uint16_t crc = Crc16CcittFalse(bytes.data(), bytes.size());
    bytes.push_back(static_cast<uint8_t>(crc & 0xFF));
    bytes.push_back(static_cast<uint8_t>(crc >> 8));
    return bytes;
}

uint16_t DanteResponseUid(uint16_t transaction_id, unsigned data_res)
{
    return static_cast<uint16_t>((transaction_id << 4) | ((data_res & 3u) << 2) | 0x2 | 0x1);
}

bool DecodeDantePage(const uint8_t* datagram, size_t length, SimDantePage* page)
{
    if (datagram == nullptr || length < 8)
        return false;
    const size_t data_length = static_cast<size_t>(datagram[4] | (datagram[5] << 8));
    if (data_length + 8 != length)
        return false;
    const uint16_t crc = static_cast<uint16_t>(datagram[length - 2] | (datagram[length - 1] << 8));
    if (Crc16CcittFalse(datagram, length - 2) != crc)
        return false;
    page->uid = static_cast<uint16_t>(datagram[0] | (datagram[1] << 8));
    page->page_id = datagram[2];
    page->pages_number = datagram[3];
    page->data.assign(datagram + 6, datagram + 6 + data_length);
    return true;
}
}
