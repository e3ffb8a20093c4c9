#pragma once

#include <cstdint>

// The id of one communication endpoint (a device-info object) in the communication registry.
typedef unsigned long COMMUNICATION_UID;
inline constexpr COMMUNICATION_UID UNDEFINED_COMMUNICATION_UID = ~static_cast<COMMUNICATION_UID>(0);

// The id of a scene item, unique within a project.
typedef int SYNOPTIC_ITEM_UID;
inline constexpr SYNOPTIC_ITEM_UID UNDEFINED_SYNOPTIC_ITEM_UID = -1;

static_assert(sizeof(COMMUNICATION_UID) == 8, "communication ids are 64-bit");
