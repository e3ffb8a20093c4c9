#include "device_data_object/controller/FirDataObjectController.h"

#include "QsLogging/QsLog.h"
#include "common/utils/DbgAssert.h"
#include "common/utils/FileReadLimit.h"
#include "common/utils/WaitCursor.h"
#include "constants/FileNames.h"
#include "constants/ProjectFileKeys.h"
#include "utility/JSonHelper.h"

#include <QFile>
#include <QJsonArray>
#include <QSaveFile>
#include <QTextStream>

#include <algorithm>
#include <exception>

namespace
{
// A coefficient text file needs a name with the text extension and a known reading direction;
// reverse_text is the condition reported for the direction.
bool CheckTextFile(const QString& file_name, int reverse, const char* reverse_text)
{
    if (file_name.isEmpty())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "!file_name.isEmpty()");
        return false;
    }
    if (!file_name.endsWith(TEXT_EXTENSION, Qt::CaseInsensitive))
    {
        CASSERT_REPORT(__FILE__, __LINE__,
                       "file_name.endsWith(FilesInformation::Textual_Extension, Qt::CaseInsensitive)");
        return false;
    }
    if (reverse == UNDEFINED_STATUS_DATA_OBJECT)
    {
        CASSERT_REPORT(__FILE__, __LINE__, reverse_text);
        return false;
    }
    return true;
}
}

CFirDataObjectController::CFirDataObjectController(OBJECT_TYPE_ID type_id, int block_id, bool store, bool command,
                                                   SYSTEM_LOCK_CONTEXT lock_context)
    : CDataObjectController(FIR_DATA_TYPE, type_id, block_id, store, command, lock_context)
{
}

CFirDataObjectController::CFirDataObjectController(OBJECT_TYPE_ID type_id, int block_id, bool store, bool command,
                                                   SYSTEM_LOCK_CONTEXT lock_context, const CFirDataObjModel& prototype)
    : CDataObjectController(FIR_DATA_TYPE, type_id, block_id, store, command, lock_context), _Model(prototype)
{
}

void CFirDataObjectController::SaveData(QJsonObject& object) const
{
    QJsonArray array;
    for (double v : _Model.GetFirValues())
        array.append(QJsonObject{{VALUE_KEY, v}});
    object.insert(FIR_KEY, array);
}

bool CFirDataObjectController::ReadDataFromJson(const QJsonObject& object)
{
    if (!object.contains(FIR_KEY))
        return false;
    QVector<double> values;
    const QJsonArray array = object.value(FIR_KEY).toArray();
    values.reserve(array.size());
    for (const QJsonValue& element : array)
    {
        const QJsonObject entry = element.toObject();
        if (entry.contains(VALUE_KEY))
            values.append(entry.value(VALUE_KEY).toDouble(0.0));
    }
    if (!_Model.CheckDataIntegrity(values))
        return false;
    _Model.SetFirValues(values);
    return true;
}

QString CFirDataObjectController::CoefficientToText(double value)
{
    return QString::number(value, 'g', 6);
}

bool CFirDataObjectController::SaveFirToTextFile(const QString& file_name, QVector<double> coefficients, int reverse)
{
    if (!CheckTextFile(file_name, reverse, "origin_buffer_reverse_status != UNDEFINED_STATUS_DATA_OBJECT"))
        return false;
    try
    {
        if (reverse != 0)
            std::reverse(coefficients.begin(), coefficients.end());
        QByteArray text;
        for (double v : coefficients)
        {
            text.append(CoefficientToText(v).toLatin1());
            text.append('\n');
        }
        // Written beside the target and renamed over it: a failed write leaves the old file.
        QSaveFile file(file_name);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        if (file.write(text) != text.size())
        {
            file.cancelWriting();
            return false;
        }
        return file.commit();
    }
    catch (const std::exception& e)
    {
        CAssert::GetInstance()->FatalErrorException(__FILE__, __LINE__, e.what());
        return false;
    }
}

bool CFirDataObjectController::ImportFirFromTextFile(const QString& file_name, QVector<double>& out, int reverse)
{
    out.clear();
    if (!CheckTextFile(file_name, reverse, "destination_buffer_reverse_status != UNDEFINED_STATUS_DATA_OBJECT"))
        return false;
    CWaitCursor cursor;
    QFile file(file_name);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Read within the file size limit, never whole whatever its size.
    QByteArray bytes;
    if (CFileReadLimit::ReadAll(file, &bytes) != CFileReadLimit::READ_OK)
    {
        QLOG_WARN() << "FIR text file not read (larger than" << CFileReadLimit::GetMaxFileReadBytes()
                    << "bytes, or unreadable):" << file_name;
        return false;
    }
    QTextStream stream(bytes);
    bool complete = true;
    while (!stream.atEnd())
    {
        bool ok = false;
        const double v = stream.readLine().toDouble(&ok);
        if (!ok)
        {
            complete = false;
            break;
        }
        out.append(v);
    }
    file.close();
    if (reverse != 0)
        std::reverse(out.begin(), out.end());
    return complete;
}

bool CFirDataObjectController::SaveDataToFile(const QString& file_name, int reverse, bool show_message, bool as_text)
{
    if (file_name.isEmpty())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "!file_name.isEmpty()");
        return false;
    }
    CWaitCursor cursor;
    if (as_text)
        return SaveFirToTextFile(file_name, _Model.GetFirValues(), reverse);
    QJsonObject document;
    SaveData(document);
    CJSonHelper helper;
    const CJSonHelper::JSON_OPERATION_RESULT result = helper.SaveJsonToFile(file_name, document);
    if (result != CJSonHelper::JSON_OPERATION_OK && show_message)
        CJSonHelper::ShowOperationMessage(result);
    return result == CJSonHelper::JSON_OPERATION_OK;
}

bool CFirDataObjectController::ReadDataFromFile(const QString& file_name, int reverse, bool show_message, bool as_text)
{
    if (file_name.isEmpty())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "!file_name.isEmpty()");
        return false;
    }
    CWaitCursor cursor;
    if (as_text)
    {
        QVector<double> values;
        if (!ImportFirFromTextFile(file_name, values, reverse) || !_Model.CheckDataIntegrity(values))
            return false;
        _Model.SetFirValues(values);
        return true;
    }
    QJsonObject document;
    CJSonHelper helper;
    const bool ret =
        helper.ReadJsonFromFile(file_name, document) == CJSonHelper::JSON_OPERATION_OK && ReadDataFromJson(document);
    if (!ret && show_message)
        CJSonHelper::ShowOperationMessage(CJSonHelper::JSON_OPERATION_GENERIC_ERROR);
    return ret;
}
