#pragma once

#include "device_data_object/model/RealDataObjModel.h"
#include "device_data_object/model/StatusDataObjModel.h"

// Input backup mode: the mode (with its aliases), a frequency and a threshold.
class CBackupModeDataObjModel
{
public:
    CBackupModeDataObjModel() = default;
    CBackupModeDataObjModel(const CStatusDataObjModel& type, const CRealDataObjModel& frequency,
                            const CRealDataObjModel& threshold)
        : _Type(type), _Frequency(frequency), _Threshold(threshold)
    {
    }
    virtual ~CBackupModeDataObjModel() = default;

    const CStatusDataObjModel& GetType() const { return _Type; }
    CStatusDataObjModel& GetType() { return _Type; }
    const CRealDataObjModel& GetFrequency() const { return _Frequency; }
    CRealDataObjModel& GetFrequency() { return _Frequency; }
    const CRealDataObjModel& GetThreshold() const { return _Threshold; }
    CRealDataObjModel& GetThreshold() { return _Threshold; }

private:
    CStatusDataObjModel _Type;
    CRealDataObjModel _Frequency;
    CRealDataObjModel _Threshold;
};
