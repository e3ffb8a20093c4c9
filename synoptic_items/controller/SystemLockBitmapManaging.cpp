#include "synoptic_items/controller/SystemLockBitmapManaging.h"

#include "common/utils/DbgAssert.h"

namespace
{
struct FEATURE_BIT
{
    int feature;
    int mask;
};

// Layout version 0.
constexpr FEATURE_BIT VERSION_0[] = {{1, 0x01}, {2, 0x02}, {3, 0x04}, {4, 0x08}, {5, 0x10}, {6, 0x20}, {7, 0x40}};
}

void CSystemLockBitmapManaging::Initialize(int version)
{
    _Configuration_Version = version;
    if (version != 0)
        return;
    for (const FEATURE_BIT& row : VERSION_0)
        _Flag_Map.insert(row.feature, row.mask);
    _Is_Initialized = true;
}

QMap<int, int> CSystemLockBitmapManaging::GetFlagMap() const
{
    if (!_Is_Initialized)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "_Is_Initialized");
        return QMap<int, int>();
    }
    return _Flag_Map;
}
