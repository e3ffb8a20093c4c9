#pragma once

#include "device_data_object/controller/DataObjectController.h"
#include "device_data_object/model/FirDataObjModel.h"

#include <QJsonObject>
#include <QString>
#include <QVector>

// FIR coefficients of an amplifier channel, with their JSON form and the application's JSON and
// plain-text coefficient files.
class CFirDataObjectController : public CDataObjectController
{
public:
    CFirDataObjectController(OBJECT_TYPE_ID type_id, int block_id, bool store, bool command,
                             SYSTEM_LOCK_CONTEXT lock_context);
    CFirDataObjectController(OBJECT_TYPE_ID type_id, int block_id, bool store, bool command,
                             SYSTEM_LOCK_CONTEXT lock_context, const CFirDataObjModel& prototype);

    int GetArraySize() const { return _Model.GetArraySize(); }
    void SetFirValues(const QVector<double>& fir_values) { _Model.SetFirValues(fir_values); }
    QVector<double> GetFirValues() const { return _Model.GetFirValues(); }
    bool CheckDataIntegrity(const QVector<double>& values) const { return _Model.CheckDataIntegrity(values); }
    void ResetValueToDefault() override { _Model.ResetToDefault(); }

    void SaveData(QJsonObject& object) const;
    bool ReadData(const QJsonObject& object) { return ReadDataFromJson(object); }
    // Takes the "fir" array when it holds exactly the array size; otherwise keeps the stored values.
    bool ReadDataFromJson(const QJsonObject& object);

    // The application's JSON file or, as text, one coefficient per line.
    bool SaveDataToFile(const QString& file_name, int reverse, bool show_message, bool as_text);
    bool ReadDataFromFile(const QString& file_name, int reverse, bool show_message, bool as_text);

    // One coefficient per line; a reverse flag other than 0 reverses the order.
    static bool SaveFirToTextFile(const QString& file_name, QVector<double> coefficients, int reverse);
    // Reads until the end of the file or the first line that is not a number (false then).
    static bool ImportFirFromTextFile(const QString& file_name, QVector<double>& out, int reverse);
    static QString CoefficientToText(double value);

private:
    CFirDataObjModel _Model;
};
