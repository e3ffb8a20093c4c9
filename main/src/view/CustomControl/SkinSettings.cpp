#include "main/src/view/CustomControl/SkinSettings.h"

#include "main/src/controller/GlobalSettingsController.h"
#include "utility/ApplicationSkin.h"

#include <QMetaObject>

namespace
{
QMetaObject::Connection g_skin_connection;
}

void CSkinSettings::Install()
{
    CGlobalSettingsController* settings = CGlobalSettingsController::GetInstance();
    CApplicationSkin::SetSettingProvider(settings->GetSkinSettingProvider());
    QObject::disconnect(g_skin_connection);
    g_skin_connection = QObject::connect(settings, &CGlobalSettingsController::NotifyApplicationSkinChanged, settings,
                                         [] { CApplicationSkin::Apply(); });
    CApplicationSkin::RegisterApplicationFonts();
    CApplicationSkin::Apply();
}

void CSkinSettings::Uninstall()
{
    QObject::disconnect(g_skin_connection);
    CApplicationSkin::SetSettingProvider(nullptr);
}
