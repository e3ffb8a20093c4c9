#pragma once

// Dynamics settings of one channel with the limits the device model allows. A ratio at or above
// its maximum makes the stage a limiter. Setters store without any test.
class CCompressorDataObjModel
{
public:
    CCompressorDataObjModel() = default;
    CCompressorDataObjModel(double attack, double attack_min, double attack_max, double release, double release_min,
                            double release_max, double hold, double hold_min, double hold_max, double gain,
                            double gain_min, double gain_max, double ratio, double ratio_min, double ratio_max,
                            double threashold, double threashold_min, double threashold_max, double offset,
                            double spacing, double dbfs_voltage_offset, bool by_pass);
    virtual ~CCompressorDataObjModel() = default;

    double GetAttackTime() const { return _Attack; }
    void SetAttackTime(double v) { _Attack = v; }
    double GetReleaseTime() const { return _Release; }
    void SetReleaseTime(double v) { _Release = v; }
    double GetHoldTime() const { return _Hold; }
    void SetHoldTime(double v) { _Hold = v; }
    double GetMakeUpGain() const { return _Gain; }
    void SetMakeUpGain(double v) { _Gain = v; }
    double GetRatio() const { return _Ratio; }
    void SetRatio(double v) { _Ratio = v; }
    double GetThreashold() const { return _Threashold; }
    void SetThreashold(double v) { _Threashold = v; }
    bool GetByPassStatus() const { return _By_Pass; }
    void SetByPassStatus(bool v) { _By_Pass = v; }
    double GetOffset() const { return _Offset; }
    void SetOffset(double v) { _Offset = v; }
    double GetSpacing() const { return _Spacing; }
    void SetSpacing(double v) { _Spacing = v; }
    double Get0dBFSVoltageOffset() const { return _0dBFS_Voltage_Offset; }
    void Set0dBFSVoltageOffset(double v) { _0dBFS_Voltage_Offset = v; }

    void GetAttackTimeThreasholds(double& min, double& max) const { min = _Attack_Min, max = _Attack_Max; }
    void GetReleaseTimeThreasholds(double& min, double& max) const { min = _Release_Min, max = _Release_Max; }
    void GetHoldTimeThreasholds(double& min, double& max) const { min = _Hold_Min, max = _Hold_Max; }
    void GetGainThreasholds(double& min, double& max) const { min = _Gain_Min, max = _Gain_Max; }
    void GetRatioThreasholds(double& min, double& max) const { min = _Ratio_Min, max = _Ratio_Max; }
    void GetThreasholdThreasholds(double& min, double& max) const
    {
        min = _Threashold_Min;
        max = _Threashold_Max;
    }
    void SetThreasholdThreasholds(double min, double max)
    {
        _Threashold_Min = min;
        _Threashold_Max = max;
    }

private:
    double _Attack = 0, _Attack_Min = 0, _Attack_Max = 0;
    double _Release = 0, _Release_Min = 0, _Release_Max = 0;
    double _Hold = 0, _Hold_Min = 0, _Hold_Max = 0;
    double _Gain = 0, _Gain_Min = 0, _Gain_Max = 0;
    double _Ratio = 0, _Ratio_Min = 0, _Ratio_Max = 0;
    double _Threashold = 0, _Threashold_Min = 0, _Threashold_Max = 0;
    bool _By_Pass = false;
    double _Offset = 0;
    double _Spacing = 0;
    double _0dBFS_Voltage_Offset = 0;
};
