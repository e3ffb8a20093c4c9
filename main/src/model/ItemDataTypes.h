#pragma once

#include <cstdint>

// The id of a node of the matching topologies (a detected or a project device), from a
// process-wide counter; all bits set means none or not matched.
using ITEM_DATA_UID = uint64_t;
inline constexpr ITEM_DATA_UID UNDEFINED_ITEM_DATA_UID = ~ITEM_DATA_UID(0);
