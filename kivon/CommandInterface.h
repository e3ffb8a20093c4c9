#pragma once

#include <QMetaType>

#include <cstdint>

// Header value of a bank or block id that a command does not use.
constexpr int32_t UNDEFINED = -2;

// The queue side of a link as the senders see it: a command record goes in, and the link answers
// later through its response queue.
class CommandInterface
{
public:
    enum COMMAND_TYPE : int32_t
    {
        CONTROL_UNIT_COMMAND = 0, // executed by the link itself
        DEVICE_COMMAND = 1,       // relayed to the device
        CONMON_DEVICE_COMMAND = 2 // a device behind Dante: handed to the Dante monitoring host
    };

#pragma pack(push, 1)
    struct COMMAND_PAYLOAD
    {
        uint16_t cmd_id; // host order; the frame layer puts it on the wire big-endian
        uint8_t data[512];
    };

    struct COMMAND_HEADER
    {
        uint64_t communication_uid;
        uint64_t sender_id;
        int32_t command_type;
        uint64_t timeout; // milliseconds for one exchange
        uint64_t packet_unique_id;
        int32_t bank_id;
        int32_t block_id;
    };

    struct COMMAND
    {
        COMMAND_HEADER header;
        COMMAND_PAYLOAD payload;
    };
#pragma pack(pop)

    // Copies `length` bytes (header + used payload) into the queue that serves `unique_id`.
    virtual bool PushCommand(unsigned long unique_id, const COMMAND* command, unsigned long length) = 0;
    virtual void FlushCommands(unsigned long unique_id) = 0;
    virtual bool CommandsPending(unsigned long unique_id) = 0;

protected:
    ~CommandInterface() = default;
};

static_assert(sizeof(CommandInterface::COMMAND_HEADER) == 44, "queued command lengths count a 44-byte header");
static_assert(sizeof(CommandInterface::COMMAND) == 558, "a command record is 558 bytes");
