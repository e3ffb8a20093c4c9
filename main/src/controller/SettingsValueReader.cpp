#include "main/src/controller/SettingsValueReader.h"

#include "QsLogging/QsLog.h"
#include "interface/IPv4.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

CSettingsValueReader::CSettingsValueReader(QSettings& settings, QString group)
    : _Settings(settings), _Group(std::move(group))
{
}

bool CSettingsValueReader::Contains(const char* key) const
{
    return _Settings.contains(QLatin1String(key));
}

void CSettingsValueReader::LogRefused(const char* key, const QString& why) const
{
    QString shown = _Settings.value(QLatin1String(key)).toString().left(64);
    for (QChar& c : shown)
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char('?');
    QLOG_WARN() << "settings" << _Group + QLatin1Char('/') + QLatin1String(key) << "holds" << shown << why
                << "- its default applies";
}

bool CSettingsValueReader::ReadBool(const char* key, bool default_value) const
{
    if (!Contains(key))
        return default_value;
    const QVariant value = _Settings.value(QLatin1String(key));
    if (value.type() == QVariant::Bool)
        return value.toBool();
    const QString text = value.type() == QVariant::String ? value.toString().trimmed().toLower() : QString();
    if (text == QLatin1String("true") || text == QLatin1String("1"))
        return true;
    if (text == QLatin1String("false") || text == QLatin1String("0"))
        return false;
    LogRefused(key, QStringLiteral("which is not a boolean"));
    return default_value;
}

qint64 CSettingsValueReader::ReadInteger(const char* key, qint64 default_value, qint64 minimum, qint64 maximum) const
{
    if (!Contains(key))
        return default_value;
    const QVariant value = _Settings.value(QLatin1String(key));
    bool ok = false;
    qint64 number = 0;
    if (value.type() == QVariant::String)
        number = value.toString().trimmed().toLongLong(&ok);
    else if (value.canConvert<qlonglong>() && value.type() != QVariant::StringList)
        number = value.toLongLong(&ok);
    if (!ok)
    {
        LogRefused(key, QStringLiteral("which is not a number"));
        return default_value;
    }
    if (number < minimum || number > maximum)
    {
        LogRefused(key, QStringLiteral("outside %1 to %2").arg(minimum).arg(maximum));
        return default_value;
    }
    return number;
}

QString CSettingsValueReader::ReadText(const char* key, const QString& default_value) const
{
    if (!Contains(key))
        return default_value;
    const QVariant value = _Settings.value(QLatin1String(key));
    if (value.type() != QVariant::String)
    {
        LogRefused(key, QStringLiteral("which is not a text"));
        return default_value;
    }
    return value.toString();
}

QString CSettingsValueReader::ReadIPv4(const char* key, const QString& default_value) const
{
    const QString text = ReadText(key, default_value);
    IP_v4 address{};
    if (text == default_value || IPv4::GetInstance()->From_QString(&text, &address))
        return text;
    LogRefused(key, QStringLiteral("which is not an IPv4 address"));
    return default_value;
}

QString CSettingsValueReader::ReadAbsoluteFolder(const char* key, const QString& default_value) const
{
    const QString text = ReadText(key, default_value);
    if (text == default_value)
        return text;
    const QFileInfo info(text);
    if (!text.isEmpty() && QDir::isAbsolutePath(text) && (!info.exists() || info.isDir()))
        return text;
    LogRefused(key, QStringLiteral("which is not an absolute folder"));
    return default_value;
}

bool CSettingsValueReader::ReadSize(const char* key, QSize* value) const
{
    if (!Contains(key))
        return false;
    const QVariant stored = _Settings.value(QLatin1String(key));
    if (stored.type() != QVariant::Size)
    {
        LogRefused(key, QStringLiteral("which is not a size"));
        return false;
    }
    *value = stored.toSize();
    return true;
}

bool CSettingsValueReader::ReadPoint(const char* key, QPoint* value) const
{
    if (!Contains(key))
        return false;
    const QVariant stored = _Settings.value(QLatin1String(key));
    if (stored.type() != QVariant::Point)
    {
        LogRefused(key, QStringLiteral("which is not a point"));
        return false;
    }
    *value = stored.toPoint();
    return true;
}
