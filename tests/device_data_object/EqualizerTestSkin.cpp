#include "tests/device_data_object/EqualizerTestSkin.h"

#include "common/utils/ApplicationAppearanceHelper.h"

#include <QMap>
#include <QString>
#include <QStringList>

namespace
{
const QStringList Table_Variables = {
    "var(warning_bar_online)",
    "var(button_mute_solo_checked_1)",
    "var(global_color_19)",
    "var(item_background_selected_2)",
    "var(global_color_2)",
    "var(global_color_15)",
    "var(button_eq_bypass_1)",
    "var(global_color_20)",
    "var(global_color_14)",
    "var(global_color_11)",
    "var(item_background_disconnected)",
    "var(global_color_18)",
    "var(item_background_selected_1)",
    "var(global_color_21)",
    "var(button_eq_bypass_2)",
    "var(global_color_3)",
};
}

namespace vktest
{
QColor EqualizerTestColor(int index)
{
    return QColor::fromRgb(10 + (index % 16) * 15, 200 - (index % 16) * 10, 7);
}

void LoadEqualizerTestSkin()
{
    static const bool loaded = []
    {
        QMap<QString, QString> variables;
        for (int i = 0; i < Table_Variables.count(); ++i)
            variables.insert(Table_Variables.at(i), EqualizerTestColor(i).name(QColor::HexArgb));
        CApplicationAppearanceHelper::GetInstance()->SetStyleSheetData(variables);
        return true;
    }();
    (void)loaded;
}
}
