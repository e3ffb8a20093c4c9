#include "device_data_object/controller/BackupModeDataObjController.h"

#include "constants/ProjectFileKeys.h"

bool CBackupModeDataObjController::SetTypeStatus(int type)
{
    if (_Model.GetType().GetStatus() == type)
        return false;
    _Model.GetType().SetStatus(type);
    return true;
}

bool CBackupModeDataObjController::SetFrequencyValue(double frequency)
{
    if (_Model.GetFrequency().GetValue() == frequency)
        return false;
    _Model.GetFrequency().SetValue(frequency);
    return true;
}

bool CBackupModeDataObjController::SetThresholdValue(double threshold)
{
    if (_Model.GetThreshold().GetValue() == threshold)
        return false;
    _Model.GetThreshold().SetValue(threshold);
    return true;
}

void CBackupModeDataObjController::GetTypeAliasConfiguration(QStringList& aliases, int& type) const
{
    aliases = _Model.GetType().GetAliasList();
    type = _Model.GetType().GetStatus();
}

void CBackupModeDataObjController::GetFrequencyAcceptableValueRange(double& min, double& max) const
{
    min = _Model.GetFrequency().GetMinTh();
    max = _Model.GetFrequency().GetMaxTh();
}

void CBackupModeDataObjController::GetThresholdAcceptableValueRange(double& min, double& max) const
{
    min = _Model.GetThreshold().GetMinTh();
    max = _Model.GetThreshold().GetMaxTh();
}

bool CBackupModeDataObjController::CompareValue(int type, double frequency, double threshold) const
{
    return type == GetTypeStatus() && frequency == GetFrequencyValue() && threshold == GetThresholdValue();
}

void CBackupModeDataObjController::SaveData(QJsonObject& object) const
{
    QJsonObject backup;
    backup.insert(BACKUP_MODE_TYPE_KEY, GetTypeStatus());
    backup.insert(FREQUENCY_KEY, GetFrequencyValue());
    backup.insert(BACKUP_MODE_THREASHOLD_KEY, GetThresholdValue());
    object.insert(BACKUP_MODE_KEY, backup);
}

void CBackupModeDataObjController::ReadData(const QJsonObject& object)
{
    const QJsonObject backup = object.value(BACKUP_MODE_KEY).toObject();
    _Model.GetType().SetStatus(backup.value(BACKUP_MODE_TYPE_KEY).toInt(0));
    _Model.GetFrequency().SetValue(backup.value(FREQUENCY_KEY).toDouble(0.0));
    _Model.GetThreshold().SetValue(backup.value(BACKUP_MODE_THREASHOLD_KEY).toDouble(0.0));
}
