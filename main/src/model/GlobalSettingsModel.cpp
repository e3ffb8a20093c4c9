#include "main/src/model/GlobalSettingsModel.h"

void CGlobalSettingsModel::SetIotMaxParametersPerSending(unsigned int value)
{
    _Iot_Max_Parameters_Per_Sending = (value >= 1 && value <= MAX_PARAMETERS_PER_SENDING) ? value : 1;
}
