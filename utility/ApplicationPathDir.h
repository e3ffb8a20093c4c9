#pragma once

#include "common/utils/HelperPathDir.h"

// Temporary and project folders, compiled-in style sheets and skins, and the libraries
// shared by the maker's applications (firmware, presets, updates) beside the data folder.
class CApplicationPathDir : public CHelperPathDir
{
public:
    static CApplicationPathDir* GetInstance();

    QString GetExecutableFilePath() const;
    QString GetTempDirPath() const;
    bool CreateTempDirPath() const;
    QString GetProjectDirPath() const;
    bool CreateProjectDirPath() const;
    QString GetNewProjectDirPath(const QString& folder) const;

    QString GetCommonStyleSheetFilePath() const;
    QString GetStyleSheetFilePath() const;
    QString GetStyleSheetGlobalVariablesFilePath() const;
    QString GetDarkSkinFilePath() const;
    QString GetLightSkinFilePath() const;

    QString GetFirmwareRootPath() const;
    QString GetPresetsRootPath() const;
    QString GetPresetsDataPath(const QString& sub_folder) const;
    QString GetAutoUpdateDirPath(const QString& sub_folder) const;

private:
    CApplicationPathDir() = default;
    QString GetParentLocation() const;
};
