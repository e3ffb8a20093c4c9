#pragma once

// Identity types of scene items and logical groups, shared by every layer that names an item
// or a group (OSC addresses, cloud records, device controllers). Header only.

#include <cstdint>

using SYNOPTIC_ITEM_UID = int32_t;
inline constexpr SYNOPTIC_ITEM_UID UNDEFINED_SYNOPTIC_ITEM_UID = -1;

enum class SYNOPTIC_ITEM_TYPE : int32_t
{
    UNDEF = 0,
    BASE_ITEM = 1,
    SYNOPTIC_ITEM = 2,
    DEVICE_ITEM = 3,
    COMM_DEVICE_ITEM = 4,
    AUDIO_COMM_DEVICE_ITEM = 5,
    CONTROL_COMM_DEVICE_ITEM = 6,
    PROCESSOR_COMM_DEVICE_ITEM = 7,
    AMPLIFIER_COMM_DEVICE_ITEM = 8
};

using GROUPAGE_ITEM_UID = int32_t;
inline constexpr GROUPAGE_ITEM_UID UNDEFINED_GROUPAGE_ITEM_UID = -1;

enum GROUPAGE_ITEM_TYPE : int32_t
{
    GROUPAGE_UNDEF = -1,
    AUDIO_SPEAKER_GROUPAGE = 0,
    ARC_SUB_AUDIO_SPEAKER_GROUPAGE = 1,
    AUDIO_AMPLIFIER_GROUPAGE = 2,
    GROUPAGE_MAX = 3
};
