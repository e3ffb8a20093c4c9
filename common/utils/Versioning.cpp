#include "common/utils/Versioning.h"

namespace
{
// Fixed when the application is built.
const char* const APPLICATION_NAME = "Varkel Net";
constexpr int VERSION_MAJOR = 2026;
constexpr int VERSION_MINOR = 2;
constexpr int VERSION_PATCH = 0;
const char* const VERSION_SUFFIX = "";
const char* const BUILD_DATE = "13/04/2026";
const char* const SEPARATOR = " - ";
const char* const MARKER = "@";
constexpr int DEVELOPMENT_VERSION_UID = 7;
}

CVersioning* CVersioning::GetInstance()
{
    static CVersioning instance;
    return &instance;
}

QString CVersioning::GetVersionInfo(bool with_name, bool with_date, bool with_marker) const
{
    QString text;
    const QString name = QString::fromUtf8(APPLICATION_NAME);
    if (with_name && !name.isEmpty())
        text += name + QLatin1String(SEPARATOR);

    text += QString::number(VERSION_MAJOR) + QLatin1Char('.') + QString::number(VERSION_MINOR) + QLatin1Char('.') +
            QString::number(VERSION_PATCH) + QString::fromUtf8(VERSION_SUFFIX);

    const QString date = QString::fromLatin1(BUILD_DATE);
    if (with_date && !date.isEmpty())
        text += QLatin1String(SEPARATOR) + date;
    if (with_marker)
        text += QLatin1String(SEPARATOR) + QLatin1String(MARKER);
    return text;
}

int CVersioning::GetDevelopmentVersionUID() const
{
    return DEVELOPMENT_VERSION_UID;
}
