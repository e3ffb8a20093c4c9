#include "kivon/KivonEthStatusDatagram.h"

KivonEthStatusDatagram::KivonEthStatusDatagram(const uint8_t* data, unsigned long length)
    : _Data(data), _Length(data != nullptr ? length : 0)
{
}

KivonEthStatusDatagram::HEADER_CHECK KivonEthStatusDatagram::CheckHeader() const
{
    if (_Length > MAX_LENGTH)
        return DATAGRAM_TOO_LONG;
    if (_Length < HEADER_SIZE)
        return HEADER_MISSING;
    if (_Data[0] != STATUS_ADDRESS)
        return ADDRESS_ERROR;
    return HEADER_OK;
}

bool KivonEthStatusDatagram::Next(RECORD* record)
{
    if (record == nullptr || _Overrun || CheckHeader() != HEADER_OK || _Read >= Count())
        return false;
    // The record's own header first, then the length it announces.
    if (_Length - _Offset < RECORD_HEADER_SIZE)
    {
        _Overrun = true;
        return false;
    }
    const uint8_t* bytes = _Data + _Offset;
    const unsigned long length = bytes[2];
    if (_Length - _Offset - RECORD_HEADER_SIZE < length)
    {
        _Overrun = true;
        return false;
    }

    *record = RECORD();
    record->connection = bytes[0];
    record->slave = bytes[1];
    record->length = bytes[2];
    if (length >= 1)
        record->status_id = bytes[3];
    if (length >= 2)
    {
        record->has_status = true;
        record->status = bytes + RECORD_HEADER_SIZE + 1;
        record->status_length = length - 1;
    }
    _Offset += RECORD_HEADER_SIZE + length;
    ++_Read;
    return true;
}
