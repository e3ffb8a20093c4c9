#pragma once

#include "device_data_object/model/DataObjectTypes.h"
#include "device_data_object/model/Filter.h"
#include "kivon/KivonDeviceCommunication.h"

#include <QList>
#include <QString>
#include <QVector>

#include <cstdint>

// The sender's memory of one device command, kept under the packet id that the send returned
// until the reply is matched: the data object it concerns, who caused it, set or get, and what
// the reply said. Handled through QSharedPointer created for the concrete class, so the payload
// is freed with the right type.
class CBaseCommandContext
{
public:
    enum COMMAND_TYPE : int32_t
    {
        SET_COMMAND = 0,
        GET_COMMAND = 1,
        UNDEF_COMMAND = 2
    };

    enum COMMAND_CONTEXT_TYPE : int32_t
    {
        BASE_COMMAND_CONTEXT = 0,
        USER_EQ_COMMAND_CONTEXT = 1,
        STRING_COMMAND_CONTEXT = 2,
        STATUS_COMMAND_CONTEXT = 3,
        REAL_COMMAND_CONTEXT = 4,
        SWITCH_COMMAND_CONTEXT = 5,
        LOCKING_COMMAND_CONTEXT = 6,
        MUTE_COMMAND_CONTEXT = 7,
        PRESET_COMMAND_CONTEXT = 8,
        FW_DETAILS_COMMAND_CONTEXT = 9,
        LOG_EVENT_RECORD_COMMAND_CONTEXT = 10,
        BACKUP_MODE_COMMAND_CONTEXT = 11,
        USER_EQ_DESCRIPTION_COMMAND_CONTEXT = 12,
        MIXER_VALUES_COMMAND_CONTEXT = 13,
        COMPRESSOR_COMMAND_CONTEXT = 14,
        FIR_COMMAND_CONTEXT = 15,
        STORAGE_MEMORY_BAY_COMMAND_CONTEXT = 16,
        SYSTEM_LOCK_COMMAND_CONTEXT = 17,
        EXT_CMD_EVENT_RECORD_COMMAND_CONTEXT = 18,
        TELEMETRY_RECORD_COMMAND_CONTEXT = 19
    };

    CBaseCommandContext(OBJECT_TYPE_ID object_type, int block_id, COMMAND_CONTEXT_TYPE context_type,
                        INTERACTION_TYPE interaction, int channel_block_id, COMMAND_TYPE command_type)
        : _Object_Type(object_type), _Block_Id(block_id), _Interaction_Type(interaction),
          _Channel_Block_Id(channel_block_id), _Command_Type(command_type), _Command_Context_Type(context_type)
    {
    }

    COMMAND_CONTEXT_TYPE GetCommandContextType() const { return _Command_Context_Type; }
    OBJECT_TYPE_ID GetCommandObjType() const { return _Object_Type; }
    int GetBlockId() const { return _Block_Id; }
    INTERACTION_TYPE GetInteractionType() const { return _Interaction_Type; }
    int GetChannelBlockId() const { return _Channel_Block_Id; }
    KivonDeviceCommunication::RESULT GetCommandResult() const { return _Command_Result; }
    COMMAND_TYPE GetKivonCommandType() const { return _Command_Type; }
    uint64_t GetCommandId() const { return _Command_Id; }
    bool GetRejectResponse() const { return _Reject_Response; }

    // The response side completes a context once.
    void SetCommandResult(KivonDeviceCommunication::RESULT result) { _Command_Result = result; }
    void SetCommandId(uint64_t command_id) { _Command_Id = command_id; }
    void SetRejectResponse(bool reject) { _Reject_Response = reject; }

private:
    OBJECT_TYPE_ID _Object_Type;
    int _Block_Id;
    INTERACTION_TYPE _Interaction_Type;
    int _Channel_Block_Id;
    KivonDeviceCommunication::RESULT _Command_Result = KivonDeviceCommunication::MAX_RESULT_NUMBER;
    COMMAND_TYPE _Command_Type;
    uint64_t _Command_Id = 0;
    COMMAND_CONTEXT_TYPE _Command_Context_Type;
    bool _Reject_Response = false;
};

// A context with one payload, which holds the value sent or receives the decoded reply.
template <class T>
class CCommandContext : public CBaseCommandContext
{
public:
    CCommandContext(OBJECT_TYPE_ID object_type, int block_id, COMMAND_CONTEXT_TYPE context_type,
                    INTERACTION_TYPE interaction, int channel_block_id, COMMAND_TYPE command_type, const T& payload)
        : CBaseCommandContext(object_type, block_id, context_type, interaction, channel_block_id, command_type),
          _Payload(payload)
    {
    }
    virtual ~CCommandContext() = default;

    T _Payload;
};

// ---- payloads

struct FW_DETAILS_COMMAND
{
    QString firmware_name;
    QString firmware_version;
};

#pragma pack(push, 1)
// The first bytes of an event-queue record as the device sent it (kind byte first).
struct LOG_EVENT_RECORD_COMMAND
{
    uint8_t data[8] = {};
};

// A parameter the device reports as changed.
struct EXT_CMD_EVENT_RECORD_COMMAND
{
    uint16_t object_type = MAX_OBJ_TYPE_ID; // little-endian
    uint16_t block_id = 0;                  // little-endian
    uint8_t data[6] = {};
};

// One device log record. The record id keeps the whole 32 bits the device sent, so records past
// 65,535 are not confused with earlier ones.
struct TELEMETRY_RECORD_COMMAND
{
    static constexpr int TEXT_SIZE = 64;

    uint32_t record_id = 0;
    uint8_t end_of_file = 0;
    uint32_t record_date_time = 0;
    uint32_t record_active_time = 0;
    char record_text[TEXT_SIZE] = {}; // UTF-8, always terminated, zero-filled
};

struct SYSTEM_LOCK_STATE
{
    uint8_t lock_status = 0;
    uint32_t lock_configuration = 0;
};
#pragma pack(pop)

static_assert(sizeof(LOG_EVENT_RECORD_COMMAND) == 8, "an event-queue record image is 8 bytes");
static_assert(sizeof(EXT_CMD_EVENT_RECORD_COMMAND) == 10, "an external-command record image is 10 bytes");
static_assert(sizeof(TELEMETRY_RECORD_COMMAND) == 77, "a log record image is packed");
static_assert(sizeof(SYSTEM_LOCK_STATE) == 5, "the lock state is packed");

struct INPUT_BACKUP_COMMAND
{
    int32_t backup_mode = 0;
    double first_value = 0.0;
    double second_value = 0.0;
};

struct MIXER_VALUES_COMMAND
{
    QList<double> values; // at most 10
};

struct COMPRESSOR_VALUES_COMMAND
{
    double attack = 0.0;
    double release = 0.0;
    double hold = 0.0;
    double make_up_gain = 0.0;
    double ratio = 0.0;
    double threshold = 0.0;
    bool bypass = false;
};

struct STORAGE_MEMORY_COMMAND
{
    int32_t bay = 0; // an 8-bit value
    QString name;
};

struct SYSTEM_LOCK_COMMAND
{
    SYSTEM_LOCK_STATE state;
    QString password;
};

struct USER_EQ_DESCRIPTION_COMMAND
{
    QList<CFilter> filters;
    int32_t bank = 0; // set: the bank's block id; read: the offset added to the equaliser's block id
    bool flag = false;
};

struct FIR_VALUES_COMMAND
{
    bool last_page = false; // after a complete, checked read: true with the values filled in
    QVector<double> values;
    int32_t expected_count = 0;
};

// An equaliser bank write (its MD5 text) or a CRC read (the two CRCs as the application computed
// them, first bank in the low half).
struct USER_EQ_COMMAND
{
    QString bank_md5;
    int32_t bank_crcs = 0;

    uint16_t FirstBankCrc() const { return static_cast<uint16_t>(static_cast<uint32_t>(bank_crcs) & 0xFFFFu); }
    uint16_t SecondBankCrc() const { return static_cast<uint16_t>(static_cast<uint32_t>(bank_crcs) >> 16); }
    void SetBankCrcs(uint16_t first, uint16_t second)
    {
        bank_crcs = static_cast<int32_t>(static_cast<uint32_t>(first) | (static_cast<uint32_t>(second) << 16));
    }
};
