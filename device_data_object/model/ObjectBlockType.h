#pragma once

#include <cstdint>

// Semantic block types: the role a configuration row plays in its device or channel model.
// Model tables name most of them by number; the named ones are those code refers to by role.
namespace ObjectBlockType
{
enum OBJ_BLOCK_TYPE_ID : int32_t
{
    NAME_BLOCK_TYPE_ID = 0,
    MAIN_MUTE_BLOCK_TYPE_ID = 2,
    GAIN_BLOCK_TYPE_ID = 4,
    DELAY_BLOCK_TYPE_ID = 5,
    POLARITY_BLOCK_TYPE_ID = 64,
    PRESET_POLAR_PATTERNS_BLOCK_TYPE_ID = 66,
    INPUT_CHANNEL_SOURCE_BLOCK_TYPE_ID = 73,
    OUTPUT_CHANNEL_SOURCE_BLOCK_TYPE_ID = 74,
    EQUALIZER_BLOCK_TYPE_ID = 100,
    XOVER_EQUALIZER_BLOCK_TYPE_ID = 101,
    COMPRESSOR_BLOCK_TYPE_ID = 103,
    SIGNAL_METER_BLOCK_TYPE_ID = 104,
    PRE_PROCESSING_METER_BLOCK_TYPE_ID = 105,
    GAIN_REDUCTION_METER_BLOCK_TYPE_ID = 106,
    BACKUP_MODE_BLOCK_TYPE_ID = 112,
    SPEAKER_PRESET_BLOCK_TYPE_ID = 134,
    // Bound and "no block type".
    MAX_BLOCK_TYPE_ID = 209
};
}
