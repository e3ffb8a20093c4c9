#pragma once

// Enumerations and small records of the device items, shared by the item models, the device
// controllers and the later families. Header only.

#include <QMetaType>
#include <QString>

#include <cstdint>

enum SYNOPTIC_ITEM_CATEGORY : int32_t
{
    SYNOPTIC_ITEM_CATEGORY_UNDEF = 0,
    SYNOPTIC_ITEM_CATEGORY_DEVICE = 1 // every product's item
};

// The item's connection state as the scene shows it.
enum SYNOPTIC_ITEM_STATUS : int32_t
{
    SYNOPTIC_ITEM_UNDEF = 0,
    SYNOPTIC_ITEM_DISCONNECTED = 1,
    SYNOPTIC_ITEM_OFFLINE = 2,
    SYNOPTIC_ITEM_ONLINE = 3
};

enum DIAGNOSTIC_STATUS : int32_t
{
    DIAGNOSTIC_UNDEF = 0,
    DIAGNOSTIC_DISCONNECTED = 1,
    DIAGNOSTIC_CONNECTED = 2, // connected, not on line
    DIAGNOSTIC_OK = 3,        // on line, nothing critical
    DIAGNOSTIC_WARNING = 4,
    DIAGNOSTIC_ERROR = 5
};

// The kind of command a sender wants to send now.
enum COMMAND_TYPE : int32_t
{
    SET_DEVICE_COMMAND = 0,    // a parameter change
    GET_DEVICE_COMMAND = 1,    // a read of device values
    SERVICE_DEVICE_COMMAND = 2 // verbose status, date and time, logic id
};

enum COMM_DEVICE_SYNOPTIC_ITEM_TYPE : int32_t
{
    UNDEF_COMM_DEVICE_SYNOPTIC_ITEM_TYPE = 0,
    SPEAKER_COMM_DEVICE = 1, // full-range loudspeakers
    SUBWOOFER_COMM_DEVICE = 2,
    PROCESSOR_COMM_DEVICE = 3,
    AMPLIFIER_COMM_DEVICE = 4,
    KIVON_CONTROL = 5, // the last three are network control units
    DANTE_CONTROL = 6,
    Y4LOR_CONTROL = 7
};

enum class SYNOPTIC_ITEM_TEST_STATUS : int32_t
{
    UNDEF = 0,
    NO_TEST_RUNNING = 1,
    TEST_RUNNING = 2
};

enum BLOCK_IDS_GROUP_TYPE : int32_t
{
    AMP_TEMP_BLOCK_ID_GROUP = 0,
    OUT_COMP_BLOCK_ID_GROUP = 1,
    OUT_METER_BLOCK_ID_GROUP = 2,
    OUT_MUTE_BLOCK_ID_GROUP = 3,
    AMP_VOLTAGE_BLOCK_ID_GROUP = 4,
    AMP_FREQUENCY_BLOCK_ID_GROUP = 5
};

// The model's hardware, copied whole from its table.
struct HW_CONFIGURATION
{
    COMM_DEVICE_SYNOPTIC_ITEM_TYPE comm_device_type = UNDEF_COMM_DEVICE_SYNOPTIC_ITEM_TYPE;
    double sample_rate_frequency = 0.0; // Hz
};

// Oldest firmware versions ("01.00.02") from which the device takes the network firmware
// upgrade, then a second minimum version.
struct KIVON_COMMAND_MIN_VERSION
{
    QString firmware_upgrade_min_version;
    QString second_min_version;
};

Q_DECLARE_METATYPE(SYNOPTIC_ITEM_TEST_STATUS)
