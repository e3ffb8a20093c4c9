#pragma once

#include "kivon/KivonDeviceCommandIds.h"

#include <cstdint>

// Records that device commands carry. All packed; multi-byte fields are little-endian on the wire,
// which is the host order of every supported platform.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "device records are copied to the wire as they lie in memory");

#pragma pack(push, 1)

// One biquad section in single precision, b0 b1 b2 a1 a2.
struct KIVON_RAW_BIQUAD
{
    float b0;
    float b1;
    float b2;
    float a1;
    float a2;
};

// One filter of a four-filter equaliser bank.
struct KIVON_SINGLE_FILTER
{
    uint8_t type;
    uint8_t order;
    float factor;
    float frequency;
    float gain;
    uint8_t bypass;
};

struct KIVON_INPUT_BACKUP
{
    uint8_t type;
    float frequency;
    float threshold;
};

// The mix of one output: the first `used_input` levels carry a value.
struct KIVON_MIXER_OUTPUT
{
    uint8_t used_input;
    float levels[KIVON_MIXER_INPUT_PER_BANK];
};

struct KIVON_DYNAMIC_RANGE_COMPRESSION
{
    float attack;
    float release;
    float hold;
    float post_gain;
    float ratio;
    float threashold;
    uint8_t bypass;
    float rms_tab[KIVON_DYNAMIC_RANGE_COMPRESSION_RMS_TAB_COUNT];
};

struct KIVON_SYSTEM_LOCK
{
    uint8_t lock;
    uint32_t configuration; // bits 24-31 version, bits 0-23 lock flags
};

// One 128-byte page of a firmware image, laid out as the body of its command.
struct KIVON_SET_FIRMWARE_UPGRADE_COMMAND
{
    uint16_t cmd_id;
    uint16_t id;
    uint32_t page_id;
    uint8_t page[KIVON_FIRMWARE_UPGRADE_PAGE_SIZE];
};

// One event of a device's event queue.
struct KIVON_LOG_EVENT_RECORD
{
    uint8_t event_type;
    uint8_t event_bit;
    uint32_t event_seconds; // since 2000-01-01 00:00:00 UTC
    uint16_t event_milliseconds;
};

// Legacy processors: what the device stores so the settings can be shown again.
struct KIVON_12EQ_LEGACY_FILTER_DESCRIPTOR
{
    uint16_t type;
    uint16_t bandwidth; // octaves x 100, peaking filters only
    int16_t gain;       // dB x 100
    uint16_t frequency; // Hz
};

struct KIVON_XOVER_FILTER_LEGACY_DESCRIPTOR
{
    uint16_t code;
    uint16_t frequency;
};

struct KIVON_DYNAMIC_RANGE_COMPRESSION_LEGACY_DESCRIPTOR
{
    uint16_t attack;   // ms x 10
    uint16_t release;  // ms x 10
    uint16_t hold;     // ms x 10
    int16_t post_gain; // dB x 100
    int16_t threshold; // dB x 100
    uint16_t ratio;    // x 100
    int16_t threshold_again;
    uint16_t ratio_again;
};

constexpr unsigned long KIVON_RAW_DYNAMIC_RANGE_COMPRESSION_CURVE_POINTS = 34;

// What a legacy processor runs for one channel's compressor.
struct KIVON_RAW_DYNAMIC_RANGE_COMPRESSION
{
    float attack;
    float release;
    int32_t hold; // samples
    float post_gain;
    float curve[KIVON_RAW_DYNAMIC_RANGE_COMPRESSION_CURVE_POINTS];
};

#pragma pack(pop)

static_assert(sizeof(KIVON_RAW_BIQUAD) == 20, "");
static_assert(sizeof(KIVON_SINGLE_FILTER) == 15, "");
static_assert(sizeof(KIVON_INPUT_BACKUP) == 9, "");
static_assert(sizeof(KIVON_MIXER_OUTPUT) == 41, "");
static_assert(sizeof(KIVON_DYNAMIC_RANGE_COMPRESSION) == 241, "");
static_assert(sizeof(KIVON_SYSTEM_LOCK) == 5, "");
static_assert(sizeof(KIVON_SET_FIRMWARE_UPGRADE_COMMAND) == 136, "");
static_assert(sizeof(KIVON_LOG_EVENT_RECORD) == 8, "");
static_assert(sizeof(KIVON_12EQ_LEGACY_FILTER_DESCRIPTOR) == 8, "");
static_assert(sizeof(KIVON_XOVER_FILTER_LEGACY_DESCRIPTOR) == 4, "");
static_assert(sizeof(KIVON_DYNAMIC_RANGE_COMPRESSION_LEGACY_DESCRIPTOR) == 16, "");
static_assert(sizeof(KIVON_RAW_DYNAMIC_RANGE_COMPRESSION) == 152, "");
