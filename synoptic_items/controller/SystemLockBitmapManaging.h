#pragma once

#include <QMap>

// For a lock-configuration layout version, the bit mask of each lock feature (a feature is
// locked when all bits of its mask are set in the device's word). Only version 0 is defined.
class CSystemLockBitmapManaging
{
public:
    void Initialize(int version);
    // Reported and empty unless initialised with a known version.
    QMap<int, int> GetFlagMap() const;
    bool IsInitialized() const { return _Is_Initialized; }
    int GetConfigurationVersion() const { return _Configuration_Version; }

private:
    int _Configuration_Version = -1;
    bool _Is_Initialized = false;
    QMap<int, int> _Flag_Map;
};
