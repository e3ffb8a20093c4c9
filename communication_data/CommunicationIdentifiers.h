#pragma once

#include "items/model/SynopticItemTypes.h"

#include <cstdint>

// The id of one communication endpoint (a device-info object) in the communication registry.
typedef unsigned long COMMUNICATION_UID;
inline constexpr COMMUNICATION_UID UNDEFINED_COMMUNICATION_UID = ~static_cast<COMMUNICATION_UID>(0);

// The id of a scene item (SYNOPTIC_ITEM_UID) is the one of the item identity types.

static_assert(sizeof(COMMUNICATION_UID) == 8, "communication ids are 64-bit");
