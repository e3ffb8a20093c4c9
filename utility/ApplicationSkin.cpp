#include "utility/ApplicationSkin.h"

#include "common/utils/ApplicationAppearanceHelper.h"
#include "common/utils/DbgAssert.h"
#include "common/utils/StyleVariableHandler.h"
#include "constants/SkinResources.h"
#include "utility/ApplicationPathDir.h"

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QFontDatabase>

namespace
{
const QString REGULAR_FONT_FILE = QStringLiteral("Roboto_Regular.ttf");

const ISkinSettingProvider* g_provider = nullptr;
}

const char* const CApplicationSkin::SKIN_FONT_FAMILY = "RobotoRegular";

void CApplicationSkin::SetSettingProvider(const ISkinSettingProvider* provider)
{
    g_provider = provider;
}

int CApplicationSkin::GetApplicationSkin()
{
    return g_provider != nullptr ? g_provider->GetApplicationSkin() : DEFAULT_APPLICATION_SKIN;
}

QString CApplicationSkin::GetSkinFilePath(int skin)
{
    switch (skin)
    {
    case LIGHT_SKIN: return CApplicationPathDir::GetInstance()->GetLightSkinFilePath();
    case DARK_SKIN: return CApplicationPathDir::GetInstance()->GetDarkSkinFilePath();
    default: CASSERT_FALSE(); return QString();
    }
}

QString CApplicationSkin::LoadStyleSheet(int skin)
{
    const CApplicationPathDir* paths = CApplicationPathDir::GetInstance();
    CStyleVariableHandler handler;
    handler.Initialize(paths->GetStyleSheetFilePath(), paths->GetCommonStyleSheetFilePath(),
                       paths->GetStyleSheetGlobalVariablesFilePath(), GetSkinFilePath(skin));
    handler.RefreshStylesheet();
    CApplicationAppearanceHelper::GetInstance()->SetStyleSheetData(handler.GetVariablesMap());
    return handler.GetStylesheetFile();
}

void CApplicationSkin::Apply()
{
    const QString style_sheet = LoadStyleSheet(GetApplicationSkin());
    CASSERT(qApp != NULL);
    if (auto* application = qobject_cast<QApplication*>(QCoreApplication::instance()))
        application->setStyleSheet(style_sheet);
}

int CApplicationSkin::RegisterApplicationFonts()
{
    const QDir folder(FONTS_RESOURCE_FOLDER);
    const QStringList files = folder.entryList(QStringList{FONT_FILE_PATTERN}, QDir::Files, QDir::Name);
    int registered = 0;
    QString regular_family;
    QString first_family;
    for (const QString& name : files)
    {
        const int id = QFontDatabase::addApplicationFont(folder.filePath(name));
        if (id < 0)
            continue;
        ++registered;
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (families.isEmpty())
            continue;
        if (first_family.isEmpty())
            first_family = families.first();
        if (name == REGULAR_FONT_FILE)
            regular_family = families.first();
    }

    // The skins name the family "RobotoRegular"; the files declare their own family name.
    const QString family = regular_family.isEmpty() ? first_family : regular_family;
    const QString skin_family = QString::fromLatin1(SKIN_FONT_FAMILY);
    if (!family.isEmpty() && family.compare(skin_family, Qt::CaseInsensitive) != 0)
        QFont::insertSubstitution(skin_family, family);
    return registered;
}
