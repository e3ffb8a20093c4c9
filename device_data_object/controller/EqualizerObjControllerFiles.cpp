// Equaliser and crossover files and the clipboard: the equaliser document inside the checked
// JSON envelope.
#include "device_data_object/controller/EqualizerObjController.h"

#include "QsLogging/QsLog.h"
#include "common/utils/DbgAssert.h"
#include "common/utils/MessageService.h"
#include "constants/ProjectFileKeys.h"
#include "utility/JSonHelper.h"

namespace
{
const QString MAX_RESOURCES_REACHED_TEXT = QStringLiteral("Max resources reached");

bool CheckFileName(const QString& file_name, int line)
{
    if (!file_name.isEmpty())
        return true;
    CASSERT_REPORT(__FILE__, line, "!file_name.isEmpty()");
    return false;
}

// A file or clipboard document is an equaliser only when it holds the equaliser object; anything
// else (another kind of exchange file, a damaged one) is refused instead of emptying the model.
bool HoldsEqualizer(const QJsonObject& document)
{
    return document.value(EQ_KEY).isObject();
}

void ShowInvalidFormat(bool show)
{
    if (show)
        CJSonHelper::ShowOperationMessage(CJSonHelper::JSON_OPERATION_INVALID_FORMAT);
}
}

void CEqualizerObjController::ShowMaxResourcesReached()
{
    QLOG_WARN() << MAX_RESOURCES_REACHED_TEXT;
    if (CMessageServiceInterface* messages = CMessageServiceInterface::Registered())
        messages->ShowPredefinitedMessage(CMessageServiceInterface::MESSAGE_INFORMATION, MAX_RESOURCES_REACHED_TEXT,
                                          false);
}

bool CEqualizerObjController::SaveDataToFile(const QString& file_name)
{
    return SaveDataToFileChoseVisualFeedback(file_name, true);
}

bool CEqualizerObjController::SaveDataToFileChoseVisualFeedback(const QString& file_name, bool show)
{
    if (!CheckFileName(file_name, __LINE__))
        return false;
    QJsonObject document;
    SaveData(document, EQ_KEY);
    CJSonHelper json;
    const CJSonHelper::JSON_OPERATION_RESULT result = json.SaveJsonToFile(file_name, document);
    if (result != CJSonHelper::JSON_OPERATION_OK && show)
        CJSonHelper::ShowOperationMessage(result);
    return result == CJSonHelper::JSON_OPERATION_OK;
}

bool CEqualizerObjController::ReadDataFromFile(const QString& file_name)
{
    return ReadDataFromFileChoseVisualFeedback(file_name, true);
}

bool CEqualizerObjController::ReadDataFromFileChoseVisualFeedback(const QString& file_name, bool show)
{
    if (!CheckFileName(file_name, __LINE__))
        return false;
    QJsonObject document;
    CJSonHelper json;
    const CJSonHelper::JSON_OPERATION_RESULT result = json.ReadJsonFromFile(file_name, document);
    if (result != CJSonHelper::JSON_OPERATION_OK)
    {
        QLOG_WARN() << "equaliser file not read:" << file_name << "result" << int(result);
        if (show)
            CJSonHelper::ShowOperationMessage(result);
        return false;
    }
    if (!HoldsEqualizer(document) || !CheckDocumentValues(document, EQ_KEY))
    {
        QLOG_WARN() << "equaliser file holds no possible equaliser:" << file_name;
        ShowInvalidFormat(show);
        return false;
    }
    // Over the budget the file was still read: the model keeps its filters.
    if (!ReadData(document, EQ_KEY) && show)
        ShowMaxResourcesReached();
    return true;
}

bool CEqualizerObjController::SaveXoverDataToFile(const QString& file_name, QList<int>& linked_pairs)
{
    if (!CheckFileName(file_name, __LINE__))
        return false;
    QJsonObject document;
    SaveXoverData(document, linked_pairs, EQ_KEY);
    CJSonHelper json;
    const CJSonHelper::JSON_OPERATION_RESULT result = json.SaveJsonToFile(file_name, document);
    if (result != CJSonHelper::JSON_OPERATION_OK)
        CJSonHelper::ShowOperationMessage(result);
    return result == CJSonHelper::JSON_OPERATION_OK;
}

bool CEqualizerObjController::ReadXoverDataFromFile(const QString& file_name, QList<int>& linked_pairs)
{
    if (!CheckFileName(file_name, __LINE__))
        return false;
    QJsonObject document;
    CJSonHelper json;
    const CJSonHelper::JSON_OPERATION_RESULT result = json.ReadJsonFromFile(file_name, document);
    if (result != CJSonHelper::JSON_OPERATION_OK)
    {
        QLOG_WARN() << "crossover file not read:" << file_name << "result" << int(result);
        CJSonHelper::ShowOperationMessage(result);
        return false;
    }
    if (!HoldsEqualizer(document) || !CheckDocumentValues(document, EQ_KEY))
    {
        QLOG_WARN() << "crossover file holds no possible crossover:" << file_name;
        ShowInvalidFormat(true);
        return false;
    }
    ReadXoverData(document, linked_pairs, EQ_KEY);
    return true;
}

void CEqualizerObjController::SaveDataToClipboard() const
{
    QJsonObject document;
    SaveData(document, EQ_KEY);
    CJSonHelper json;
    json.SaveJsonToClipboard(document);
}

bool CEqualizerObjController::ReadDataFromClipboard()
{
    QJsonObject document;
    CJSonHelper json;
    if (!json.ReadJsonFromClipboard(document))
        return true;
    if (!HoldsEqualizer(document) || !CheckDocumentValues(document, EQ_KEY))
    {
        QLOG_WARN() << "equaliser: the clipboard holds no possible equaliser";
        ShowInvalidFormat(true);
    }
    else if (!ReadData(document, EQ_KEY))
    {
        ShowMaxResourcesReached();
    }
    return true;
}

bool CEqualizerObjController::CountResourcesDataFromClipboard(QJsonObject& document, int* count, QString /*key*/)
{
    CJSonHelper json;
    if (!json.ReadJsonFromClipboard(document))
        return false;
    if (count != nullptr)
        *count = CountFilterFromJson(document, EQ_KEY);
    return true;
}
