#pragma once

// Shared vocabulary of the data objects: which parameter (object type), which instance of it
// (block id), which kind holds it (data type), who caused a change (interaction) and which
// device lock group covers it. Header only: every layer may include it.

#include <QMetaType>

#include <cfloat>
#include <cstdint>

enum OBJECT_TYPE_ID : int32_t
{
    FIRMWARE_DETAILS_OBJ_TYPE_ID = 0,
    NAME_OBJ_TYPE_ID = 1,
    SWITCH_OBJ_TYPE_ID = 2,
    GAIN_OBJ_TYPE_ID = 3,
    DELAY_OBJ_TYPE_ID = 4,
    POLARITY_OBJ_TYPE_ID = 5,
    MUTE_OBJ_TYPE_ID = 6,
    STATE_OBJ_TYPE_ID = 7,
    METER_SIGNAL_OBJ_TYPE_ID = 8,
    METER_GAIN_REDUCTION_OBJ_TYPE_ID = 9,
    EQUALIZER_OBJ_TYPE_ID = 10,
    TEMPERATURE_OBJ_TYPE_ID = 11,
    VOLTAGE_OBJ_TYPE_ID = 12,
    CURRENT_OBJ_TYPE_ID = 13,
    POWER_OBJ_TYPE_ID = 14,
    ACCELEROMETER_OBJ_TYPE_ID = 15,
    STORAGE_MEMORY_BAY_OBJ_TYPE_ID = 16,
    VERBOSE_OBJ_TYPE_ID = 17,
    DATE_TIME_OBJ_TYPE_ID = 18,
    USER_RESET_OBJ_TYPE_ID = 19,
    USER_STORE_OBJ_TYPE_ID = 20,
    FREQUENCY_OBJ_TYPE_ID = 21,
    QUEUE_OBJ_TYPE_ID = 22,
    NFC_UID_OBJ_TYPE_ID = 23,
    SPEAKER_TEST_OBJ_TYPE_ID = 24,
    FLASH_LED_OBJ_TYPE_ID = 25,
    PSU_STATE_OBJ_TYPE_ID = 26,
    GROUP_SYNC_OBJ_TYPE_ID = 27,
    PROCESSOR_CHANNEL_OBJ_TYPE_ID = 28,
    COMPRESSOR_OBJ_TYPE_ID = 29,
    XOVER_EQUALIZER_OBJ_TYPE_ID = 30,
    ADVANCED_PRESET_OBJ_TYPE_ID = 31,
    HARDWARE_LOCK_OBJ_TYPE_ID = 32,
    RESERVED_OBJ_TYPE_ID = 33,
    FIRMWARE_UPGRADE_OBJ_TYPE_ID = 34,
    SYSTEM_RESET_OBJ_TYPE_ID = 35,
    MCU_UID_OBJ_TYPE_ID = 36,
    LOGIC_ID_OBJ_TYPE_ID = 37,
    CHANNEL_OBJ_TYPE_ID = 38,
    BACKUP_MODE_OBJ_TYPE_ID = 39,
    SIGNAL_DETECTED_OBJ_TYPE_ID = 40,
    MIXER_OBJ_TYPE_ID = 41,
    FAN_SPEED_OBJ_TYPE_ID = 42,
    AMPLIFIER_CHANNEL_OBJ_TYPE_ID = 43,
    IDENTIFY_OBJ_TYPE_ID = 44,
    FIR_OBJ_TYPE_ID = 45,
    SYSTEM_LOCK_OBJ_TYPE_ID = 46,
    START_SNAPSHOT_OBJ_TYPE_ID = 47,
    IR_UID_OBJ_TYPE_ID = 48,
    NETWORK_QUALITY_OBJ_TYPE_ID = 49,
    NETWORK_ERRORS_OBJ_TYPE_ID = 50,
    // Bound of the enumeration and "no type" (inner objects of composite kinds carry it).
    MAX_OBJ_TYPE_ID = 51
};

using OBJECT_BLOCK_ID = int32_t;
inline constexpr OBJECT_BLOCK_ID INVALID_BLOCK_ID = -1;

enum OBJECT_DATA_TYPE : int32_t
{
    REAL_DATA_TYPE = 0,
    STRING_DATA_TYPE = 1,
    STATUS_DATA_TYPE = 2,
    FIRMWARE_DETAIL_DATA_TYPE = 3,
    DATE_TIME_DATA_TYPE = 4,
    QUEUE_DATA_TYPE = 5,
    EQUALIZER_DATA_TYPE = 6,
    PROCESSOR_CHANNEL_DATA_TYPE = 7,
    COMPRESSOR_DATA_TYPE = 8,
    PLAIN_DATA_TYPE = 10,
    LOGIC_ID_DATA_TYPE = 11,
    MCU_ID_DATA_TYPE = 12,
    BACKUP_MODE_DATA_TYPE = 14,
    CHANNEL_DATA_TYPE = 15,
    MIXER_DATA_TYPE = 16,
    STORAGE_MEMORY_BAY_DATA_TYPE = 17,
    FIR_DATA_TYPE = 18,
    SYSTEM_LOCK_DATA_TYPE = 19
};

// Who caused a value change or a command; kept in command contexts until the reply arrives.
enum class INTERACTION_TYPE : int32_t
{
    UNDEF = 0,
    DEVICE = 1,
    USER = 2,
    SYSTEM = 3,
    MULTIPLE = 4
};

// Lock group of a parameter; group n is covered by bit n-1 of a version 0 lock configuration.
enum SYSTEM_LOCK_CONTEXT : int32_t
{
    NO_LOCK_CONTEXT = 0,
    LOCK_CONTEXT_1 = 1, // user parameters
    LOCK_CONTEXT_2 = 2, // equalisers and dynamics
    LOCK_CONTEXT_3 = 3, // routing and inputs
    LOCK_CONTEXT_4 = 4, // presets and snapshots
    LOCK_CONTEXT_5 = 5, // names
    LOCK_CONTEXT_6 = 6, // network
    LOCK_CONTEXT_7 = 7  // system
};

inline constexpr int UNDEFINED_STATUS_DATA_OBJECT = -1;
inline constexpr double UNDEFINED_REAL_DATA_OBJECT = DBL_MAX;

Q_DECLARE_METATYPE(OBJECT_TYPE_ID)
Q_DECLARE_METATYPE(INTERACTION_TYPE)

// Registers the value types that travel in queued signals, under their own names. Safe to call
// more than once; the channel containers call it before their first queued connection.
void RegisterDataObjectMetaTypes();
