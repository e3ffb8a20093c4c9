#pragma once

#include "device_data_object/controller/DataObjectController.h"
#include "device_data_object/model/BackupModeDataObjModel.h"

#include <QJsonObject>
#include <QStringList>

// Input backup mode of an amplifier channel. Built only from a prototype; it has no default.
// The ranges are for the views' controls; the setters store any value.
class CBackupModeDataObjController : public CDataObjectController
{
public:
    CBackupModeDataObjController(OBJECT_TYPE_ID type_id, int block_id, bool store, bool command,
                                 SYSTEM_LOCK_CONTEXT lock_context, const CBackupModeDataObjModel& prototype)
        : CDataObjectController(BACKUP_MODE_DATA_TYPE, type_id, block_id, store, command, lock_context),
          _Model(prototype)
    {
    }

    bool SetTypeStatus(int type);
    bool SetFrequencyValue(double frequency);
    bool SetThresholdValue(double threshold);
    int GetTypeStatus() const { return _Model.GetType().GetStatus(); }
    double GetFrequencyValue() const { return _Model.GetFrequency().GetValue(); }
    double GetThresholdValue() const { return _Model.GetThreshold().GetValue(); }

    void GetTypeAliasConfiguration(QStringList& aliases, int& type) const;
    void GetFrequencyAcceptableValueRange(double& min, double& max) const;
    void GetThresholdAcceptableValueRange(double& min, double& max) const;
    bool CompareValue(int type, double frequency, double threshold) const;

    void SaveData(QJsonObject& object) const;
    void ReadData(const QJsonObject& object);

    void ResetValueToDefault() override {}

private:
    CBackupModeDataObjModel _Model;
};
