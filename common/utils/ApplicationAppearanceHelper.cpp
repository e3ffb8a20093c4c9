#include "common/utils/ApplicationAppearanceHelper.h"

#include "common/utils/DbgAssert.h"

#include <QRegularExpression>

namespace
{
// The variables the default colour table is read from, in table order.
const char* const TABLE_COLOR_KEYS[] = {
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

const QString ROUND_SELECTION_KEY = QStringLiteral("var(round_selection)");
}

CApplicationAppearanceHelper* CApplicationAppearanceHelper::GetInstance()
{
    static CApplicationAppearanceHelper instance;
    return &instance;
}

void CApplicationAppearanceHelper::SetStyleSheetData(const QMap<QString, QString>& data)
{
    CASSERT(!data.isEmpty());
    _Style_Sheet_Values = data;
    CreateTableColor();
}

void CApplicationAppearanceHelper::CreateTableColor()
{
    // Appended, never cleared: entries 0 to 15 keep the first skin's colours as the user changed them.
    for (const char* key : TABLE_COLOR_KEYS)
        _Default_Table_Colors.append(GetStyleSheetColor(QString::fromLatin1(key)));
}

QColor CApplicationAppearanceHelper::GetStyleSheetColor(const QString& key) const
{
    CASSERT(_Style_Sheet_Values.contains(key) == true);
    const auto it = _Style_Sheet_Values.constFind(key);
    if (it == _Style_Sheet_Values.constEnd())
        return QColor();
    return QColor(it.value());
}

QString CApplicationAppearanceHelper::DigitsOf(const QString& key) const
{
    CASSERT(_Style_Sheet_Values.contains(key) == true);
    static const QRegularExpression letters(QStringLiteral("[A-Za-z]"));
    QString value = _Style_Sheet_Values.value(key);
    value.remove(letters);
    return value;
}

double CApplicationAppearanceHelper::GetStyleSheetValue(const QString& key) const
{
    bool ok = false;
    const double value = DigitsOf(key).toDouble(&ok);
    return ok ? value : 0.0;
}

QString CApplicationAppearanceHelper::GetStyleSheetData(const QString& key) const
{
    return DigitsOf(key);
}

int CApplicationAppearanceHelper::GetRoundSelectionRect() const
{
    bool ok = false;
    const int value = _Style_Sheet_Values.value(ROUND_SELECTION_KEY).toInt(&ok, 10);
    return ok ? value : 0;
}

QColor CApplicationAppearanceHelper::GetColor(int index, int alpha) const
{
    CASSERT(index < _Default_Table_Colors.count());
    if (index < 0 || index >= _Default_Table_Colors.count())
        return QColor();
    QColor color = _Default_Table_Colors.at(index);
    if (alpha != 255)
        color.setAlpha(alpha);
    return color;
}

QColor CApplicationAppearanceHelper::GetNextColor(QColor color) const
{
    if (_Default_Table_Colors.isEmpty())
        return QColor();
    const int index = _Default_Table_Colors.indexOf(color);
    if (index < 0 || index + 1 >= _Default_Table_Colors.count())
        return _Default_Table_Colors.first();
    return _Default_Table_Colors.at(index + 1);
}

void CApplicationAppearanceHelper::SetColor(int index, const QColor& color)
{
    CASSERT(_Default_Table_Colors.count() > index);
    if (index < 0 || index >= _Default_Table_Colors.count())
        return;
    _Default_Table_Colors[index] = color;
}
