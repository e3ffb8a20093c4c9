#pragma once

#include "device_data_object/controller/DataObjectController.h"
#include "device_data_object/model/CompressorDataObjModel.h"

#include <QJsonObject>
#include <QList>
#include <QString>

// Compressor or limiter of one channel: its settings within the model's limits, its static
// transfer curve, and its JSON form (project file, ".cmp" files, clipboard).
class CCompressorDataObjController : public CDataObjectController
{
public:
    CCompressorDataObjController(OBJECT_TYPE_ID type_id, int block_id, bool store, bool command,
                                 SYSTEM_LOCK_CONTEXT lock_context);
    CCompressorDataObjController(OBJECT_TYPE_ID type_id, int block_id, bool store, bool command,
                                 SYSTEM_LOCK_CONTEXT lock_context, const CCompressorDataObjModel& prototype);
    // A working copy for the editors: same identity, copy of the model.
    explicit CCompressorDataObjController(const CCompressorDataObjController* other);

    bool SetAttackTime(double v);
    bool SetReleaseTime(double v);
    bool SetHoldTime(double v);
    bool SetRatio(double v);
    bool SetThreashold(double v);
    // Clamped to the limits; true whenever the value differs from the stored one, also when it
    // is clamped to the limit already stored.
    bool SetMakeUpGain(double v);
    bool SetByPassStatus(bool v);

    double GetAttackTime() const { return _Model.GetAttackTime(); }
    double GetReleaseTime() const { return _Model.GetReleaseTime(); }
    double GetHoldTime() const { return _Model.GetHoldTime(); }
    double GetMakeUpGain() const { return _Model.GetMakeUpGain(); }
    double GetRatio() const { return _Model.GetRatio(); }
    double GetThreashold() const { return _Model.GetThreashold(); }
    bool GetByPassStatus() const { return _Model.GetByPassStatus(); }
    double GetOffset() const { return _Model.GetOffset(); }
    double GetSpacing() const { return _Model.GetSpacing(); }
    double Get0dBFSVoltageOffset() const { return _Model.Get0dBFSVoltageOffset(); }
    void SetOffset(double v) { _Model.SetOffset(v); }
    void SetSpacing(double v) { _Model.SetSpacing(v); }
    void Set0dBFSVoltageOffset(double v) { _Model.Set0dBFSVoltageOffset(v); }
    void SetThreasholdThreasholds(double min, double max) { _Model.SetThreasholdThreasholds(min, max); }
    void GetAttackTimeThreasholds(double& min, double& max) const { _Model.GetAttackTimeThreasholds(min, max); }
    void GetReleaseTimeThreasholds(double& min, double& max) const { _Model.GetReleaseTimeThreasholds(min, max); }
    void GetHoldTimeThreasholds(double& min, double& max) const { _Model.GetHoldTimeThreasholds(min, max); }
    void GetGainThreasholds(double& min, double& max) const { _Model.GetGainThreasholds(min, max); }
    void GetRatioThreasholds(double& min, double& max) const { _Model.GetRatioThreasholds(min, max); }
    void GetThreasholdThreasholds(double& min, double& max) const { _Model.GetThreasholdThreasholds(min, max); }

    void CopyCompressorFrom(const CCompressorDataObjController* source);
    void SetDataModel(const CCompressorDataObjController* data);
    CCompressorDataObjModel GetModel() const { return _Model; }
    bool CompareValues(double attack, double release, double hold, double gain, double ratio, double threashold,
                       bool by_pass) const;

    // Linear gain factors of the static curve, the last point at 0 dB input.
    void GetCompressorBuffer(QList<double>& out, int num_point) const;
    // The curve older processors take: points from the threshold minimum upwards in 3 dB steps.
    void GetCompressorBufferLegacy(QList<double>& out, unsigned num_point) const;

    void SaveData(QJsonObject& object, const QString& tag) const;
    // A non-empty tag that differs from the data's tag, or another kind of document, leaves
    // everything unchanged.
    void ReadData(const QJsonObject& object, const QString& tag);
    // Whether the object holds a compressor: a "compressor" object with at least one of its
    // values. An equaliser document or an empty object does not.
    static bool IsCompressorDocument(const QJsonObject& object);

    bool SaveDataToFile(const QString& file_name) const;
    // False, with "Invalid file format" shown and nothing changed, for another kind of document.
    bool ReadDataFromFile(const QString& file_name);
    bool SaveDataToClipboard(const QString& tag) const;
    // As ReadDataFromFile; false when the clipboard holds no checked document.
    bool ReadDataFromClipboard(const QString& tag);

    // No default: a reset keeps the settings.
    void ResetValueToDefault() override {}

private:
    CCompressorDataObjModel _Model;
};
