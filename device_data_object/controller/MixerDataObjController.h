#pragma once

#include "device_data_object/controller/DataObjectController.h"
#include "device_data_object/model/MixerDataObjModel.h"

// Input mixer of an amplifier channel. Built only from a prototype; it has no default.
class CMixerDataObjController : public CDataObjectController
{
public:
    CMixerDataObjController(OBJECT_TYPE_ID type_id, int block_id, bool store, bool command,
                            SYSTEM_LOCK_CONTEXT lock_context, const CMixerDataObjModel& prototype)
        : CDataObjectController(MIXER_DATA_TYPE, type_id, block_id, store, command, lock_context), _Model(prototype)
    {
    }

    // True when the list has the stored length and every value equals the stored one.
    bool CompareValues(const QList<double>& values) const;
    bool SetMixerValues(const QList<double>& values);
    QList<double> GetMixerValues() const { return _Model.GetMixerValues(); }
    double GetMixerMinThreashold() const { return _Model.GetMixerMinThreashold(); }
    double GetMixerMaxThreashold() const { return _Model.GetMixerMaxThreashold(); }

    void SaveData(QJsonObject& object) const { _Model.SaveData(object); }
    void ReadData(const QJsonObject& object) { _Model.ReadData(object); }

    void ResetValueToDefault() override {}

private:
    CMixerDataObjModel _Model;
};
