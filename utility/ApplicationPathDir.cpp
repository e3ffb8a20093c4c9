#include "utility/ApplicationPathDir.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace
{
const char* const SOURCE = "utility/ApplicationPathDir";
const QString STYLE_SHEET_PREFIX = QStringLiteral(":/stylesheet/stylesheet/");
}

CApplicationPathDir* CApplicationPathDir::GetInstance()
{
    static CApplicationPathDir instance;
    return &instance;
}

QString CApplicationPathDir::GetParentLocation() const
{
    QStringList sections = GetAppWritableLocation().split(QLatin1Char('/'));
    if (!sections.isEmpty())
        sections.removeLast();
    return sections.join(QLatin1Char('/'));
}

QString CApplicationPathDir::GetExecutableFilePath() const
{
    QDir dir(GetAppReadableLocation());
    for (int i = 0; i < 3; ++i)
        dir.cdUp();
    return dir.absolutePath();
}

QString CApplicationPathDir::GetTempDirPath() const
{
    return QStringLiteral("%1/%2").arg(GetAppWritableLocation(), QStringLiteral("temp"));
}

bool CApplicationPathDir::CreateTempDirPath() const
{
    return CreateDir(GetTempDirPath(), SOURCE, 82);
}

QString CApplicationPathDir::GetProjectDirPath() const
{
    return QStringLiteral("%1/%2/%3").arg(GetUserDocumentLocation(), QStringLiteral("VarkelNet"), QStringLiteral("projects"));
}

bool CApplicationPathDir::CreateProjectDirPath() const
{
    return CreateDir(GetProjectDirPath(), SOURCE, 116);
}

QString CApplicationPathDir::GetNewProjectDirPath(const QString& folder) const
{
    return QStringLiteral("%1/%2%3").arg(folder.isEmpty() ? GetProjectDirPath() : folder, QStringLiteral("New Project"),
                                          QStringLiteral(".kvx"));
}

QString CApplicationPathDir::GetCommonStyleSheetFilePath() const { return STYLE_SHEET_PREFIX + "common_stylesheet.qss"; }
QString CApplicationPathDir::GetStyleSheetFilePath() const { return STYLE_SHEET_PREFIX + "stylesheet.qss"; }
QString CApplicationPathDir::GetStyleSheetGlobalVariablesFilePath() const { return STYLE_SHEET_PREFIX + "global_skin.txt"; }
QString CApplicationPathDir::GetDarkSkinFilePath() const { return STYLE_SHEET_PREFIX + "dark_skin.txt"; }
QString CApplicationPathDir::GetLightSkinFilePath() const { return STYLE_SHEET_PREFIX + "light_skin.txt"; }

QString CApplicationPathDir::GetFirmwareRootPath() const
{
    return QStringLiteral("%1/%2").arg(GetParentLocation(), QStringLiteral("FirmwareLibrary"));
}

QString CApplicationPathDir::GetPresetsRootPath() const
{
    return QStringLiteral("%1/%2").arg(GetParentLocation(), QStringLiteral("PresetsLibrary"));
}

QString CApplicationPathDir::GetPresetsDataPath(const QString& sub_folder) const
{
    QString path = GetPresetsRootPath() + QStringLiteral("/Presets");
    if (!sub_folder.isEmpty())
        path += QLatin1Char('/') + sub_folder;
    return path;
}

QString CApplicationPathDir::GetAutoUpdateDirPath(const QString& sub_folder) const
{
    QString path = GetParentLocation() + QStringLiteral("/AutoUpdate");
    if (!sub_folder.isEmpty())
        path += QLatin1Char('/') + sub_folder;
    if (QFileInfo(path).isDir())
        return path;
    if (QDir().mkpath(path) && QFileInfo(path).isDir())
        return path;
    return QString();
}
