#include "iot/CloudServiceSettings.h"

#include <QSettings>

namespace
{
std::string Text(const QSettings& settings, const char* key)
{
    return settings.value(QLatin1String(key), QString()).toString().trimmed().toStdString();
}
}

CLOUD_SERVICE_SETTINGS CLOUD_SERVICE_SETTINGS::Read()
{
    const QSettings settings;
    CLOUD_SERVICE_SETTINGS result;
    result.service_address = Text(settings, SERVICE_ADDRESS_SETTING);
    result.download_address = Text(settings, DOWNLOAD_ADDRESS_SETTING);
    result.trusted_ca_file = Text(settings, TRUSTED_CA_FILE_SETTING);
    bool ok = false;
    const uint timeout = settings.value(QLatin1String(HTTP_TIMEOUT_SETTING)).toUInt(&ok);
    if (ok && timeout > 0)
        result.http_timeout_ms = timeout;
    result.scenery_name = Text(settings, SCENERY_NAME_SETTING);
    // The password is taken as it is: blanks may belong to it.
    result.scenery_password =
        settings.value(QLatin1String(SCENERY_PASSWORD_SETTING), QString()).toString().toStdString();
    return result;
}

QuovelSettings CLOUD_SERVICE_SETTINGS::ConnectionSettings() const
{
    QuovelSettings settings;
    settings.serviceAddress = service_address;
    settings.downloadAddress = download_address;
    settings.trustedCaFile = trusted_ca_file;
    settings.timeoutMs = http_timeout_ms;
    return settings;
}

bool CLOUD_SERVICE_SETTINGS::IsConfigured() const
{
    return !service_address.empty() && !scenery_name.empty() && !scenery_password.empty();
}
