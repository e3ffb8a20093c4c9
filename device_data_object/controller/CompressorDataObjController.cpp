#include "device_data_object/controller/CompressorDataObjController.h"

#include "QsLogging/QsLog.h"
#include "common/utils/DbgAssert.h"
#include "common/utils/WaitCursor.h"
#include "constants/ProjectFileKeys.h"
#include "utility/JSonHelper.h"
#include "utility/MathConversionUtility.h"

#include <cmath>

namespace
{
// Range rule: stored only inside the model's limits for the parameter (inclusive) and when it
// differs (a NaN never passes).
bool SetInRange(CCompressorDataObjModel& model, double value,
                void (CCompressorDataObjModel::*limits)(double&, double&) const,
                double (CCompressorDataObjModel::*current)() const, void (CCompressorDataObjModel::*setter)(double))
{
    double min = 0, max = 0;
    (model.*limits)(min, max);
    if (!(min <= value && value <= max) || value == (model.*current)())
        return false;
    (model.*setter)(value);
    return true;
}

double ToSingle(double v)
{
    return static_cast<double>(static_cast<float>(v));
}
}

CCompressorDataObjController::CCompressorDataObjController(OBJECT_TYPE_ID type_id, int block_id, bool store,
                                                           bool command, SYSTEM_LOCK_CONTEXT lock_context)
    : CDataObjectController(COMPRESSOR_DATA_TYPE, type_id, block_id, store, command, lock_context)
{
}

CCompressorDataObjController::CCompressorDataObjController(OBJECT_TYPE_ID type_id, int block_id, bool store,
                                                           bool command, SYSTEM_LOCK_CONTEXT lock_context,
                                                           const CCompressorDataObjModel& prototype)
    : CDataObjectController(COMPRESSOR_DATA_TYPE, type_id, block_id, store, command, lock_context), _Model(prototype)
{
}

CCompressorDataObjController::CCompressorDataObjController(const CCompressorDataObjController* other)
    : CDataObjectController(COMPRESSOR_DATA_TYPE, other->GetObjectTypeID(), other->GetObjectBlockID(),
                            other->GetObjectDataStoreStatus(), other->GetObjectDataCmdStatus(),
                            other->GetObjectLockContext()),
      _Model(other->_Model)
{
}

bool CCompressorDataObjController::SetAttackTime(double v)
{
    return SetInRange(_Model, v, &CCompressorDataObjModel::GetAttackTimeThreasholds,
                      &CCompressorDataObjModel::GetAttackTime, &CCompressorDataObjModel::SetAttackTime);
}

bool CCompressorDataObjController::SetReleaseTime(double v)
{
    return SetInRange(_Model, v, &CCompressorDataObjModel::GetReleaseTimeThreasholds,
                      &CCompressorDataObjModel::GetReleaseTime, &CCompressorDataObjModel::SetReleaseTime);
}

bool CCompressorDataObjController::SetHoldTime(double v)
{
    return SetInRange(_Model, v, &CCompressorDataObjModel::GetHoldTimeThreasholds,
                      &CCompressorDataObjModel::GetHoldTime, &CCompressorDataObjModel::SetHoldTime);
}

bool CCompressorDataObjController::SetRatio(double v)
{
    return SetInRange(_Model, v, &CCompressorDataObjModel::GetRatioThreasholds, &CCompressorDataObjModel::GetRatio,
                      &CCompressorDataObjModel::SetRatio);
}

bool CCompressorDataObjController::SetThreashold(double v)
{
    return SetInRange(_Model, v, &CCompressorDataObjModel::GetThreasholdThreasholds,
                      &CCompressorDataObjModel::GetThreashold, &CCompressorDataObjModel::SetThreashold);
}

bool CCompressorDataObjController::SetMakeUpGain(double v)
{
    double min = 0, max = 0;
    _Model.GetGainThreasholds(min, max);
    // A NaN equals nothing and compares false with both limits: it falls through to false.
    if (v == _Model.GetMakeUpGain() || std::isnan(v))
        return false;
    // Out-of-range values are clamped; the answer is true for a clamped value even when the
    // stored gain already was that limit.
    if (min <= v && v <= max)
        _Model.SetMakeUpGain(v);
    else if (v >= max)
        _Model.SetMakeUpGain(max);
    else
        _Model.SetMakeUpGain(min);
    return true;
}

bool CCompressorDataObjController::SetByPassStatus(bool v)
{
    if (v == _Model.GetByPassStatus())
        return false;
    _Model.SetByPassStatus(v);
    return true;
}

void CCompressorDataObjController::CopyCompressorFrom(const CCompressorDataObjController* source)
{
    if (source != nullptr)
        _Model = source->_Model;
}

void CCompressorDataObjController::SetDataModel(const CCompressorDataObjController* data)
{
    if (data == nullptr)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "data != NULL");
        return;
    }
    _Model = data->_Model;
}

bool CCompressorDataObjController::CompareValues(double attack, double release, double hold, double gain, double ratio,
                                                 double threashold, bool by_pass) const
{
    return attack == GetAttackTime() && release == GetReleaseTime() && hold == GetHoldTime() &&
           gain == GetMakeUpGain() && ratio == GetRatio() && threashold == GetThreashold() &&
           by_pass == GetByPassStatus();
}

void CCompressorDataObjController::GetCompressorBuffer(QList<double>& out, int num_point) const
{
    if (num_point <= 0)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "num_point > 0");
        return;
    }
    out.clear();
    const CMathConversionUtility& math = CMathConversionUtility::GetInstance();
    const double threashold = _Model.GetThreashold() + _Model.GetOffset();
    const double ratio = _Model.GetRatio();
    double ratio_min = 0, ratio_max = 0;
    _Model.GetRatioThreasholds(ratio_min, ratio_max);
    const double make_up = math.DecibelToVoltageRatio(_Model.GetMakeUpGain());
    const double spacing = _Model.GetSpacing();

    QVector<double> points(num_point, 0.0);
    double x = 0.0;
    for (int k = num_point - 1; k >= 0; --k)
    {
        double e = 1.0;
        if (x > threashold)
        {
            const double y = math.CalculateCompressedValue(x, threashold, ratio, ratio_max);
            e = std::pow(10.0, (y - x) / 20.0);
        }
        points[k] = ToSingle(e * make_up);
        x -= spacing;
    }
    out.reserve(num_point);
    for (double p : points)
        out.append(p);
}

void CCompressorDataObjController::GetCompressorBufferLegacy(QList<double>& out, unsigned num_point) const
{
    if (num_point == 0)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "num_point > 0");
        return;
    }
    out.clear();
    const CMathConversionUtility& math = CMathConversionUtility::GetInstance();
    const double threashold = _Model.GetThreashold();
    const double ratio = _Model.GetRatio();
    double ratio_min = 0, ratio_max = 0, threashold_min = 0, threashold_max = 0;
    _Model.GetRatioThreasholds(ratio_min, ratio_max);
    _Model.GetThreasholdThreasholds(threashold_min, threashold_max);
    out.reserve(static_cast<int>(num_point));
    for (unsigned i = 0; i < num_point; ++i)
    {
        const double x = ToSingle(threashold_min + 3.0 * i);
        double e = 1.0;
        if (x > threashold)
            e = std::pow(10.0, (math.CalculateCompressedValue(x, threashold, ratio, ratio_max) - x) / 20.0);
        out.append(ToSingle(e));
    }
}

void CCompressorDataObjController::SaveData(QJsonObject& object, const QString& tag) const
{
    QJsonObject compressor;
    if (!tag.isEmpty())
        compressor.insert(TAG_KEY, tag);
    compressor.insert(COMPRESSOR_THREASHOLD_KEY, GetThreashold());
    compressor.insert(RATIO_KEY, GetRatio());
    compressor.insert(MAKE_UP_GAIN_KEY, GetMakeUpGain());
    compressor.insert(ATTACK_TIME_KEY, GetAttackTime());
    compressor.insert(HOLD_TIME_KEY, GetHoldTime());
    compressor.insert(RELEASE_TIME_KEY, GetReleaseTime());
    compressor.insert(COMPRESSOR_BY_PASS_KEY, GetByPassStatus());
    object.insert(COMPRESSOR_KEY, compressor);
}

bool CCompressorDataObjController::IsCompressorDocument(const QJsonObject& object)
{
    const QJsonValue value = object.value(COMPRESSOR_KEY);
    if (!value.isObject())
        return false;
    const QJsonObject compressor = value.toObject();
    for (const QString& key : {COMPRESSOR_THREASHOLD_KEY, RATIO_KEY, MAKE_UP_GAIN_KEY, ATTACK_TIME_KEY, HOLD_TIME_KEY,
                               RELEASE_TIME_KEY, COMPRESSOR_BY_PASS_KEY})
    {
        if (compressor.contains(key))
            return true;
    }
    return false;
}

void CCompressorDataObjController::ReadData(const QJsonObject& object, const QString& tag)
{
    // Another kind of document would read as zeros everywhere: it changes nothing.
    if (!IsCompressorDocument(object))
    {
        QLOG_WARN() << "compressor: the document holds no compressor; nothing changed";
        return;
    }
    const QJsonObject compressor = object.value(COMPRESSOR_KEY).toObject();
    const QString data_tag = compressor.value(TAG_KEY).toString();
    if (!tag.isEmpty() && tag != data_tag)
        return;
    SetThreashold(compressor.value(COMPRESSOR_THREASHOLD_KEY).toDouble(0.0));
    SetRatio(compressor.value(RATIO_KEY).toDouble(0.0));
    SetMakeUpGain(compressor.value(MAKE_UP_GAIN_KEY).toDouble(0.0));
    SetAttackTime(compressor.value(ATTACK_TIME_KEY).toDouble(0.0));
    SetHoldTime(compressor.value(HOLD_TIME_KEY).toDouble(0.0));
    SetReleaseTime(compressor.value(RELEASE_TIME_KEY).toDouble(0.0));
    SetByPassStatus(compressor.value(COMPRESSOR_BY_PASS_KEY).toBool(false));
}

bool CCompressorDataObjController::SaveDataToFile(const QString& file_name) const
{
    if (file_name.isEmpty())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "!file_name.isEmpty()");
        return false;
    }
    CWaitCursor cursor;
    QJsonObject document;
    SaveData(document, QString());
    CJSonHelper helper;
    const CJSonHelper::JSON_OPERATION_RESULT result = helper.SaveJsonToFile(file_name, document);
    CJSonHelper::ShowOperationMessage(result);
    return result == CJSonHelper::JSON_OPERATION_OK;
}

bool CCompressorDataObjController::ReadDataFromFile(const QString& file_name)
{
    if (file_name.isEmpty())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "!file_name.isEmpty()");
        return false;
    }
    CWaitCursor cursor;
    QJsonObject document;
    CJSonHelper helper;
    const CJSonHelper::JSON_OPERATION_RESULT result = helper.ReadJsonFromFile(file_name, document);
    if (result != CJSonHelper::JSON_OPERATION_OK)
    {
        CJSonHelper::ShowOperationMessage(result);
        return false;
    }
    if (!IsCompressorDocument(document))
    {
        QLOG_WARN() << "compressor file holds no compressor:" << file_name;
        CJSonHelper::ShowOperationMessage(CJSonHelper::JSON_OPERATION_INVALID_FORMAT);
        return false;
    }
    ReadData(document, QString());
    return true;
}

bool CCompressorDataObjController::SaveDataToClipboard(const QString& tag) const
{
    QJsonObject document;
    SaveData(document, tag);
    CJSonHelper helper;
    helper.SaveJsonToClipboard(document);
    return true;
}

bool CCompressorDataObjController::ReadDataFromClipboard(const QString& tag)
{
    QJsonObject document;
    CJSonHelper helper;
    if (!helper.ReadJsonFromClipboard(document))
        return false;
    if (!IsCompressorDocument(document))
    {
        QLOG_WARN() << "compressor: the clipboard holds another kind of document";
        CJSonHelper::ShowOperationMessage(CJSonHelper::JSON_OPERATION_INVALID_FORMAT);
        return false;
    }
    ReadData(document, tag);
    return true;
}
