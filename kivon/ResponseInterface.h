#pragma once

#include <QMetaType>

#include <cstdint>

// The answer side of a link: response records produced by the link's worker.
class ResponseInterface
{
public:
#pragma pack(push, 1)
    struct RESPONSE_PAYLOAD
    {
        uint16_t rsp_id; // host order
        uint8_t data[512];
    };

    struct RESPONSE_HEADER
    {
        uint64_t communication_uid;
        uint64_t sender_id;
        int32_t result; // KivonDeviceCommunication::RESULT
        uint64_t packet_unique_id;
        int32_t bank_id;
        int32_t block_id;
    };

    struct RESPONSE
    {
        RESPONSE_HEADER header;
        RESPONSE_PAYLOAD payload;
    };
#pragma pack(pop)

    // Takes one record without waiting; `*length` is its length (header + payload used).
    virtual bool PopResponse(RESPONSE* response, unsigned long* length) = 0;

protected:
    ~ResponseInterface() = default;
};

static_assert(sizeof(ResponseInterface::RESPONSE_HEADER) == 36, "response lengths count a 36-byte header");
static_assert(sizeof(ResponseInterface::RESPONSE) == 550, "a response record is 550 bytes");

Q_DECLARE_METATYPE(ResponseInterface::RESPONSE)
