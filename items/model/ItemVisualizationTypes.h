#pragma once

// How large and with which detail strips the scene shows its items. Shared by the settings
// store, the scene and the item views. Header only.

#include <cstdint>

enum ITEM_VISUALIZATION_STATUS : int32_t
{
    ITEM_VISUALIZATION_STATUS_UNDEF = 0,
    ITEM_VISUALIZATION_STATUS_COMPACT = 1,
    ITEM_VISUALIZATION_STATUS_INTERMEDIATE = 2,
    ITEM_VISUALIZATION_STATUS_EXTENDED = 3
};

// The detail strip an item view shows; a device offers a subset of them.
enum SYNOPTIC_ITEM_DETAIL_VISUALIZATION_STATUS : int32_t
{
    DETAIL_VISUALIZATION_UNDEF = 0,
    DETAIL_VISUALIZATION_MODEL_ROUTING = 1,
    DETAIL_VISUALIZATION_NAME = 2,
    DETAIL_VISUALIZATION_THIRD = 3,
    DETAIL_VISUALIZATION_TEMPERATURE = 4,
    DETAIL_VISUALIZATION_INPUT_METER = 5,
    DETAIL_VISUALIZATION_OUTPUT_METER = 6,
    DETAIL_VISUALIZATION_BUTTONS = 7,
    DETAIL_VISUALIZATION_CHECKS = 8,
    DETAIL_VISUALIZATION_PRESET = 9,
    DETAIL_VISUALIZATION_GROUP_SUMMARY = 10,
    // Shown in place of the chosen strip: the device is in standby, or does not offer the strip.
    DETAIL_VISUALIZATION_STANDBY = 11,
    DETAIL_VISUALIZATION_NOT_SUPPORTED = 12
};

// The page an extended item view shows; 0 means none chosen.
enum SYNOPTIC_ITEM_EXTENDED_DETAIL_VISUALIZATION_STATUS : int32_t
{
    EXTENDED_DETAIL_VISUALIZATION_UNDEF = 0,
    EXTENDED_DETAIL_VISUALIZATION_FIRST = 1
};
