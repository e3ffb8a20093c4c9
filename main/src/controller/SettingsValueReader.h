#pragma once

#include <QPoint>
#include <QSize>
#include <QString>

class QSettings;

// Reads the keys of one settings group with the checks that a hand-edited or damaged store needs:
// a key that is missing gives its default silently; a value that does not convert, or lies
// outside its range, gives the default and one log line. Nothing here reports a precondition.
class CSettingsValueReader
{
public:
    CSettingsValueReader(QSettings& settings, QString group);

    bool Contains(const char* key) const;

    bool ReadBool(const char* key, bool default_value) const;
    qint64 ReadInteger(const char* key, qint64 default_value, qint64 minimum, qint64 maximum) const;
    QString ReadText(const char* key, const QString& default_value) const;
    // Dotted IPv4 text, each part 0 to 255.
    QString ReadIPv4(const char* key, const QString& default_value) const;
    // An absolute path that is a folder, or names none yet.
    QString ReadAbsoluteFolder(const char* key, const QString& default_value) const;
    // False when the key is missing or unreadable (then logged).
    bool ReadSize(const char* key, QSize* value) const;
    bool ReadPoint(const char* key, QPoint* value) const;

private:
    void LogRefused(const char* key, const QString& why) const;

    QSettings& _Settings;
    QString _Group;
};
