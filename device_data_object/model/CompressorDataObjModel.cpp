#include "device_data_object/model/CompressorDataObjModel.h"

CCompressorDataObjModel::CCompressorDataObjModel(double attack, double attack_min, double attack_max, double release,
                                                 double release_min, double release_max, double hold, double hold_min,
                                                 double hold_max, double gain, double gain_min, double gain_max,
                                                 double ratio, double ratio_min, double ratio_max, double threashold,
                                                 double threashold_min, double threashold_max, double offset,
                                                 double spacing, double dbfs_voltage_offset, bool by_pass)
    : _Attack(attack), _Attack_Min(attack_min), _Attack_Max(attack_max), _Release(release), _Release_Min(release_min),
      _Release_Max(release_max), _Hold(hold), _Hold_Min(hold_min), _Hold_Max(hold_max), _Gain(gain),
      _Gain_Min(gain_min), _Gain_Max(gain_max), _Ratio(ratio), _Ratio_Min(ratio_min), _Ratio_Max(ratio_max),
      _Threashold(threashold), _Threashold_Min(threashold_min), _Threashold_Max(threashold_max), _By_Pass(by_pass),
      _Offset(offset), _Spacing(spacing), _0dBFS_Voltage_Offset(dbfs_voltage_offset)
{
}
