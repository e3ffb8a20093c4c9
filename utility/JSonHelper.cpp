#include "utility/JSonHelper.h"

#include "QsLogging/QsLog.h"
#include "common/utils/AtomicFile.h"
#include "common/utils/DbgAssert.h"
#include "common/utils/FileReadLimit.h"
#include "common/utils/Md5.h"
#include "common/utils/MessageService.h"
#include "constants/ProjectFileKeys.h"
#include "utility/BinaryJsonGuard.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QMimeData>

#include <exception>

namespace
{
QClipboard* ApplicationClipboard()
{
    // Only a GUI application has a clipboard.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return nullptr;
    return QGuiApplication::clipboard();
}
}

QString CJSonHelper::CalculateMD5JSon(const QJsonObject& object)
{
    const QByteArray bytes = QJsonDocument(object).toBinaryData();
    Md5 md5;
    md5.Update(bytes.constData(), static_cast<unsigned long>(bytes.size()));
    md5.Finalize();
    QString text;
    md5.Get(&text);
    return text;
}

QByteArray CJSonHelper::Envelope(const QJsonObject& object)
{
    QJsonObject envelope;
    envelope.insert(BUFFER_KEY, object);
    envelope.insert(JSON_WRAPPER_KEY, 1);
    envelope.insert(BUFFER_CRC_KEY, CalculateMD5JSon(object));
    return QJsonDocument(envelope).toBinaryData();
}

bool CJSonHelper::DecodeEnvelope(const QByteArray& bytes, QJsonObject& envelope, QJsonObject& buffer)
{
    // Qt's reader recurses once per level: a deeply nested document must never reach it.
    switch (CBinaryJsonGuard::Check(bytes))
    {
    case CBinaryJsonGuard::CHECK_OK: break;
    case CBinaryJsonGuard::CHECK_TOO_DEEP:
        QLOG_WARN() << "JSON document refused: nested deeper than" << CBinaryJsonGuard::MAX_NESTING_DEPTH << "levels";
        return false;
    case CBinaryJsonGuard::CHECK_MALFORMED: return false;
    }
    const QJsonDocument document = QJsonDocument::fromBinaryData(bytes, QJsonDocument::Validate);
    if (document.isNull() || !document.isObject())
        return false;
    envelope = document.object();
    const QJsonValue value = envelope.value(BUFFER_KEY);
    if (!value.isObject())
        return false;
    buffer = value.toObject();
    return true;
}

bool CJSonHelper::IsEnvelopeVerified(const QJsonObject& envelope, const QJsonObject& buffer)
{
    // Envelopes from before the checksum carry neither member. A checksum is checked whenever
    // either is there, so that damage to one member's name cannot switch the check off.
    if (!envelope.contains(JSON_WRAPPER_KEY) && !envelope.contains(BUFFER_CRC_KEY))
        return true;
    return envelope.value(BUFFER_CRC_KEY).toString() == CalculateMD5JSon(buffer);
}

CJSonHelper::JSON_OPERATION_RESULT CJSonHelper::SaveJsonToFile(const QString& file_path, const QJsonObject& object)
{
    try
    {
        // Written beside the target and renamed over it only when complete.
        CAtomicFile file(file_path);
        if (!file.Open())
            return JSON_OPERATION_OPEN_ERROR;
        const QByteArray bytes = Envelope(object);
        if (file.Device().write(bytes) != bytes.size())
        {
            file.Discard();
            return JSON_OPERATION_WRITE_ERROR;
        }
        if (!file.Commit())
            return JSON_OPERATION_WRITE_ERROR;
        return JSON_OPERATION_OK;
    }
    catch (const std::exception& e)
    {
        CASSERT_EXCEPTION(e);
        return JSON_OPERATION_GENERIC_ERROR;
    }
}

CJSonHelper::JSON_OPERATION_RESULT CJSonHelper::ReadJsonFromFile(const QString& file_path, QJsonObject& object)
{
    try
    {
        QFile file(file_path);
        if (!file.open(QIODevice::ReadOnly))
            return JSON_OPERATION_OPEN_ERROR;
        QByteArray bytes;
        const CFileReadLimit::READ_RESULT read = CFileReadLimit::ReadAll(file, &bytes);
        if (read == CFileReadLimit::READ_TOO_LARGE)
        {
            QLOG_WARN() << "JSON file refused: larger than" << CFileReadLimit::GetMaxFileReadBytes()
                        << "bytes:" << file_path;
        }
        QJsonObject envelope;
        QJsonObject buffer;
        if (read != CFileReadLimit::READ_OK || !DecodeEnvelope(bytes, envelope, buffer) ||
            !IsEnvelopeVerified(envelope, buffer))
        {
            object = QJsonObject();
            return JSON_OPERATION_INVALID_FORMAT;
        }
        object = buffer;
        return JSON_OPERATION_OK;
    }
    catch (const std::exception& e)
    {
        CASSERT_EXCEPTION(e);
        return JSON_OPERATION_GENERIC_ERROR;
    }
}

void CJSonHelper::SaveJsonToClipboard(const QJsonObject& object)
{
    try
    {
        QClipboard* clipboard = ApplicationClipboard();
        CASSERT(clipboard != NULL);
        if (clipboard == NULL)
            return;
        auto* mime_data = new QMimeData();
        mime_data->setData(JSON_DATA_MIME_TYPE, Envelope(object));
        clipboard->setMimeData(mime_data, QClipboard::Clipboard); // the clipboard owns it
    }
    catch (const std::exception& e)
    {
        CASSERT_EXCEPTION(e);
    }
}

bool CJSonHelper::ReadJsonFromClipboard(QJsonObject& object)
{
    QClipboard* clipboard = ApplicationClipboard();
    CASSERT(clipboard != NULL);
    if (clipboard == NULL)
        return false;
    const QMimeData* mime_data = clipboard->mimeData(QClipboard::Clipboard);
    if (mime_data == NULL || mime_data->formats().isEmpty())
        return false;
    // Any program can offer "json_data": the same bound as for files.
    const QByteArray bytes = mime_data->data(JSON_DATA_MIME_TYPE);
    QJsonObject envelope;
    QJsonObject buffer;
    if (bytes.size() > CFileReadLimit::GetMaxFileReadBytes() || !DecodeEnvelope(bytes, envelope, buffer) ||
        envelope.value(BUFFER_CRC_KEY).toString() != CalculateMD5JSon(buffer))
    {
        object = QJsonObject();
        return false;
    }
    object = buffer;
    return true;
}

CJSonHelper::JSON_OPERATION_RESULT CJSonHelper::CheckJsonFileIntegrity(const QString& file_path)
{
    QJsonObject scratch;
    return ReadJsonFromFile(file_path, scratch);
}

bool CJSonHelper::CheckDataIsDifferent(const QString& file_path, const QJsonObject& object)
{
    QJsonObject stored;
    if (ReadJsonFromFile(file_path, stored) != JSON_OPERATION_OK)
        return true;
    return stored != object;
}

void CJSonHelper::GetOperationMessage(JSON_OPERATION_RESULT result, QString& text)
{
    switch (result)
    {
    case JSON_OPERATION_OK: text = QString(); break;
    case JSON_OPERATION_WRITE_ERROR: text = QStringLiteral("Error on write file"); break;
    case JSON_OPERATION_OPEN_ERROR: text = QStringLiteral("Open file error"); break;
    case JSON_OPERATION_INVALID_FORMAT: text = QStringLiteral("Invalid file format"); break;
    case JSON_OPERATION_GENERIC_ERROR: text = QStringLiteral("Generic error"); break;
    default:
        CASSERT_FALSE();
        text = QString();
        break;
    }
}

void CJSonHelper::ShowOperationMessage(JSON_OPERATION_RESULT result)
{
    if (result == JSON_OPERATION_OK)
        return;
    QString text;
    GetOperationMessage(result, text);
    if (text.isEmpty())
        return;
    if (CMessageServiceInterface* service = CMessageServiceInterface::Registered())
        service->ShowPredefinitedMessage(CMessageServiceInterface::MESSAGE_ERROR, text, false);
    else
        QLOG_ERROR() << text;
}
