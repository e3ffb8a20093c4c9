#include "iot/TelemetryDataBufferManager.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QSettings>

#include <cstring>

std::string CTelemetryDataBufferManager::GetTrailString()
{
    std::call_once(_Trail_Once,
                   [this]
                   {
                       const QSettings settings;
                       const QByteArray trail = settings.value(QLatin1String(TRAIL_SETTING), QString(DEFAULT_TRAIL))
                                                    .toString()
                                                    .toUtf8()
                                                    .left(TRAIL_MAX_LENGTH);
                       _Trail_String = std::string(trail.constData(), static_cast<size_t>(trail.size()));
                   });
    return _Trail_String;
}

std::string CTelemetryDataBufferManager::GetTrailIncludedMd5Checksum(const std::string& text)
{
    if (text.empty())
        return std::string();
    const std::string joined = text + GetTrailString();
    const QByteArray bytes(joined.c_str(), static_cast<int>(std::strlen(joined.c_str())));
    return QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex().toStdString();
}

QString CTelemetryDataBufferManager::GetTrailIncludedMd5Checksum(const QString& text)
{
    return QString::fromStdString(GetTrailIncludedMd5Checksum(text.toUtf8().toStdString()));
}
