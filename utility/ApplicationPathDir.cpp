#include "utility/ApplicationPathDir.h"

#include "constants/FileNames.h"
#include "constants/SkinResources.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace
{
const char* const SOURCE = "utility/ApplicationPathDir";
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
    return QStringLiteral("%1/%2").arg(GetAppWritableLocation(), TEMP_FOLDER);
}

bool CApplicationPathDir::CreateTempDirPath() const
{
    return CreateDir(GetTempDirPath(), SOURCE, 82);
}

QString CApplicationPathDir::GetProjectDirPath() const
{
    return QStringLiteral("%1/%2/%3").arg(GetUserDocumentLocation(), APPLICATION_DOCUMENTS_FOLDER, PROJECTS_FOLDER);
}

bool CApplicationPathDir::CreateProjectDirPath() const
{
    return CreateDir(GetProjectDirPath(), SOURCE, 116);
}

QString CApplicationPathDir::GetNewProjectDirPath(const QString& folder) const
{
    return QStringLiteral("%1/%2%3").arg(folder.isEmpty() ? GetProjectDirPath() : folder, NEW_PROJECT_NAME,
                                         PROJECT_EXTENSION);
}

QString CApplicationPathDir::GetCommonStyleSheetFilePath() const
{
    return STYLE_SHEET_RESOURCE_FOLDER + COMMON_STYLE_SHEET_FILE;
}
QString CApplicationPathDir::GetStyleSheetFilePath() const
{
    return STYLE_SHEET_RESOURCE_FOLDER + STYLE_SHEET_FILE;
}
QString CApplicationPathDir::GetStyleSheetGlobalVariablesFilePath() const
{
    return STYLE_SHEET_RESOURCE_FOLDER + GLOBAL_SKIN_FILE;
}
QString CApplicationPathDir::GetDarkSkinFilePath() const
{
    return STYLE_SHEET_RESOURCE_FOLDER + DARK_SKIN_FILE;
}
QString CApplicationPathDir::GetLightSkinFilePath() const
{
    return STYLE_SHEET_RESOURCE_FOLDER + LIGHT_SKIN_FILE;
}

QString CApplicationPathDir::GetFirmwareRootPath() const
{
    return QStringLiteral("%1/%2").arg(GetParentLocation(), FIRMWARE_LIBRARY_FOLDER);
}

QString CApplicationPathDir::GetPresetsRootPath() const
{
    return QStringLiteral("%1/%2").arg(GetParentLocation(), PRESETS_LIBRARY_FOLDER);
}

QString CApplicationPathDir::GetPresetsDataPath(const QString& sub_folder) const
{
    QString path = GetPresetsRootPath() + QLatin1Char('/') + PRESETS_FOLDER;
    if (!sub_folder.isEmpty())
        path += QLatin1Char('/') + sub_folder;
    return path;
}

QString CApplicationPathDir::GetAutoUpdateDirPath(const QString& sub_folder) const
{
    QString path = GetParentLocation() + QLatin1Char('/') + AUTO_UPDATE_FOLDER;
    if (!sub_folder.isEmpty())
        path += QLatin1Char('/') + sub_folder;
    if (QFileInfo(path).isDir())
        return path;
    if (QDir().mkpath(path) && QFileInfo(path).isDir())
        return path;
    return QString();
}
