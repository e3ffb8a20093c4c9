#pragma once

#include "kivon/KivonDeviceCommunication.h"
#include "kivon/ResponseInterface.h"

#include <QString>

#include <cstdint>

// The checks every device reply decoder makes, in order, and the readers of its fixed fields.
// Device data never reaches a failed precondition here: what does not fit is logged (by command
// id only, never the bytes, which may hold a password) and turned into a result.
class KivonReplyCheck
{
public:
    enum ID_RULE
    {
        MUST_BE_UNDEFINED,
        MUST_BE_DEFINED
    };

    KivonReplyCheck(const ResponseInterface::RESPONSE* response, unsigned long length, uint16_t cmd_id);

    // Header length, header id rules, the id and packet outputs (written whatever the result),
    // then the link's result. True when the reply is a success still to be judged.
    bool Header(ID_RULE bank_rule, ID_RULE block_rule, int* bank_out, int* block_out, unsigned long* packet_unique_id);
    // Each false sets the result to return (WRONG_LENGTH or DEVICE_ERROR).
    bool Length(unsigned long expected);
    bool LengthIn(unsigned long minimum, unsigned long maximum);
    bool ResponseId();
    bool EchoedBlockId();                  // the u16 at payload offset 2
    bool EchoedPage(unsigned long offset); // one byte
    bool Fail(KivonDeviceCommunication::RESULT result, const char* reason);

    // The usual runs of the checks above, in the same order.
    // No bank and no block id; the length, then the response id.
    bool Bare(unsigned long expected_length, unsigned long* packet_unique_id);
    // A bank and a block id; the length, then the response id.
    bool BankAndBlock(int* bank_out, int* block_out, unsigned long expected_length, unsigned long* packet_unique_id);
    // A block id and no bank; the length, then (where check_ids) the response id and the echoed
    // block id.
    bool Block(int* block_out, unsigned long expected_length, bool check_ids, unsigned long* packet_unique_id);

    KivonDeviceCommunication::RESULT Result() const { return _Result; }
    unsigned long Length() const { return _Length; }
    int HeaderBlockId() const;

    // Payload readers; offsets count from the response id.
    uint8_t U8(unsigned long offset) const;
    uint16_t U16(unsigned long offset) const;
    uint16_t U16BE(unsigned long offset) const;
    uint32_t U32(unsigned long offset) const;
    float F32(unsigned long offset) const;
    const uint8_t* Bytes(unsigned long offset) const;
    // A fixed text field: the bytes up to the first zero or the field's end, as UTF-8.
    QString Text(unsigned long offset, unsigned long field_size) const;
    // Upper-case hexadecimal, two digits per byte, in the given order.
    QString Hex(unsigned long offset, unsigned long count, bool reverse) const;

private:
    const ResponseInterface::RESPONSE* _Response;
    const uint8_t* _Payload;
    unsigned long _Length;
    uint16_t _Cmd_Id;
    KivonDeviceCommunication::RESULT _Result = KivonDeviceCommunication::SUCCESS;
};
