#pragma once

#include <QJsonObject>
#include <QString>

// MIME type under which an enveloped JSON object travels on the clipboard.
inline const QString JSON_DATA_MIME_TYPE = QStringLiteral("json_data");

// Every JSON object the application stores in a file or puts on the clipboard goes through
// here: it is wrapped in an envelope {"buffer": object, "j_son_key": 1, "buffer_crc": MD5}
// written as a Qt binary JSON document, and the MD5 is checked when it is read back. The MD5
// text also serves as a fingerprint of an object, to tell whether data changed.
class CJSonHelper
{
public:
    enum JSON_OPERATION_RESULT
    {
        JSON_OPERATION_OK = 0,
        JSON_OPERATION_WRITE_ERROR = 1,
        JSON_OPERATION_OPEN_ERROR = 2,
        JSON_OPERATION_INVALID_FORMAT = 3,
        JSON_OPERATION_GENERIC_ERROR = 4,
    };

    // Replaces the file atomically: on any failure the previous file stays as it was.
    JSON_OPERATION_RESULT SaveJsonToFile(const QString& file_path, const QJsonObject& object);
    // On success object is the stored one. Bytes that are not an envelope, whose MD5 does not
    // match, that nest too deeply or that exceed the file read limit (CFileReadLimit) give
    // JSON_OPERATION_INVALID_FORMAT and an empty object; a file that cannot be opened gives
    // JSON_OPERATION_OPEN_ERROR and leaves object untouched.
    JSON_OPERATION_RESULT ReadJsonFromFile(const QString& file_path, QJsonObject& object);
    // 32 upper-case hexadecimal digits: the MD5 of the object's own binary JSON document.
    QString CalculateMD5JSon(const QJsonObject& object);

    // Event-loop thread only.
    void SaveJsonToClipboard(const QJsonObject& object);
    bool ReadJsonFromClipboard(QJsonObject& object);

    JSON_OPERATION_RESULT CheckJsonFileIntegrity(const QString& file_path);
    // True when the file does not read back cleanly or holds another object.
    bool CheckDataIsDifferent(const QString& file_path, const QJsonObject& object);

    static void GetOperationMessage(JSON_OPERATION_RESULT result, QString& text);
    // Shows the text of a failed result in an error message (logged while no message service
    // is registered); nothing for JSON_OPERATION_OK. Event-loop thread only.
    static void ShowOperationMessage(JSON_OPERATION_RESULT result);

private:
    QByteArray Envelope(const QJsonObject& object);
    // Decodes an envelope; false when the bytes are not a binary JSON document holding one, or
    // one nested too deeply to be read safely.
    bool DecodeEnvelope(const QByteArray& bytes, QJsonObject& envelope, QJsonObject& buffer);
    bool IsEnvelopeVerified(const QJsonObject& envelope, const QJsonObject& buffer);
};
