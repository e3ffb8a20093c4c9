#include "common/res/src/PanelShowStyledColorsView.h"

#include "common/res/src/CommonForms.h"

#include "common/utils/ApplicationAppearanceHelper.h"
#include "common/utils/DbgAssert.h"
#include "common/utils/WidgetUtility.h"

#include <QFile>
#include <QGridLayout>
#include <QHeaderView>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTextStream>

#include <exception>

namespace
{
const QString GLOBAL_SKIN = QStringLiteral(":/stylesheet/stylesheet/global_skin.txt");
const QString DARK_SKIN = QStringLiteral(":/stylesheet/stylesheet/dark_skin.txt");
const QString LIGHT_SKIN = QStringLiteral(":/stylesheet/stylesheet/light_skin.txt");

QStringList MatchingLines(const QString& path, const QRegularExpression& pattern)
{
    QStringList lines;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return lines;
    QTextStream stream(&file);
    while (!stream.atEnd())
    {
        const QString line = stream.readLine();
        if (pattern.match(line).hasMatch())
            lines << line;
    }
    return lines;
}

QTableWidgetItem* NameItem(const QString& name)
{
    auto* item = new QTableWidgetItem(name);
    item->setForeground(
        CApplicationAppearanceHelper::GetInstance()->GetStyleSheetColor(QStringLiteral("var(font_general)")));
    return item;
}

QTableWidgetItem* ColorItem(const QString& value, const QMap<QString, QString>& palette)
{
    QString text;
    const QColor color = CPanelShowStyledColorsView::CellColor(value, palette, &text);
    auto* item = new QTableWidgetItem(text);
    item->setBackground(color);
    return item;
}
}

CPanelShowStyledColorsView::CPanelShowStyledColorsView(QWidget* parent) : CChildWidgetBaseView(parent)
{
    try
    {
        _Ui = CWidgetUtility::GetInstance()->CreateUi<Ui::CPanelShowStyledColorsView>(this);
        connect(_Ui->_Cancel_Button, &QPushButton::clicked, this, &CChildWidgetBaseView::CancelPanelOperation);
        Fill();
    }
    catch (const std::exception& e)
    {
        CAssert::GetInstance()->FatalErrorException(__FILE__, __LINE__, e.what());
    }
}

CPanelShowStyledColorsView::~CPanelShowStyledColorsView() = default;

QColor CPanelShowStyledColorsView::CellColor(const QString& value, const QMap<QString, QString>& palette, QString* text)
{
    text->clear();
    if (value.contains(QLatin1String("rgba")))
    {
        const QStringList parts = value.split(QLatin1Char(','));
        if (parts.size() < 4)
            return QColor();
        const int r = parts[0].section(QLatin1Char('('), 1).trimmed().toInt(nullptr, 10);
        const int g = parts[1].trimmed().toInt(nullptr, 10);
        const int b = parts[2].trimmed().toInt(nullptr, 10);
        const int a = static_cast<int>(parts[3].section(QLatin1Char(')'), 0, 0).trimmed().toDouble() * 255);
        if (r > 255 || g > 255 || b > 255 || a > 255 || r < 0 || g < 0 || b < 0 || a < 0)
            return QColor();
        return QColor(r, g, b, a);
    }
    const QColor color(palette.value(value.trimmed()).trimmed());
    if (color.isValid())
        *text = color.name(QColor::HexArgb).toUpper();
    return color;
}

void CPanelShowStyledColorsView::Fill()
{
    const auto options = QRegularExpression::CaseInsensitiveOption | QRegularExpression::ExtendedPatternSyntaxOption;
    const QRegularExpression global_pattern(QStringLiteral("^(\\s)*var\\(global_color_"), options);
    const QRegularExpression variable_pattern(QStringLiteral("^(\\s)*var\\("), options);

    _Ui->_List->setColumnCount(3);
    _Ui->_List->setHorizontalHeaderLabels({"VARIABLES", "DARK SKIN", "LIGHT SKIN"});
    _Ui->_ListGlobal->setColumnCount(2);
    _Ui->_ListGlobal->setHorizontalHeaderLabels({"VARIABLES", "GLOBAL COLOR"});

    QMap<QString, QString> palette;
    const QStringList global_lines = MatchingLines(GLOBAL_SKIN, global_pattern);
    for (const QString& line : global_lines)
    {
        const QStringList color_table_tokens_global = line.split(QLatin1Char('='), Qt::KeepEmptyParts);
        CASSERT(color_table_tokens_global.count() == 2);
        if (color_table_tokens_global.count() >= 2)
            palette.insert(color_table_tokens_global[0].trimmed(), color_table_tokens_global[1].trimmed());
    }

    const QStringList light = MatchingLines(LIGHT_SKIN, variable_pattern);
    const QStringList dark = MatchingLines(DARK_SKIN, variable_pattern);
    const int rows = qMax(light.size(), dark.size());
    _Ui->_List->setSortingEnabled(false);
    _Ui->_List->setRowCount(rows);
    for (int row = 0; row < rows; ++row)
    {
        const QStringList color_table_tokens_light = row < light.size() ? light[row].split('=') : QStringList();
        const QStringList color_table_tokens_dark = row < dark.size() ? dark[row].split('=') : QStringList();
        CASSERT(color_table_tokens_light.count() == 2);
        CASSERT(color_table_tokens_dark.count() == 2);
        const QString name = color_table_tokens_dark.value(0).trimmed();
        _Ui->_List->setItem(row, 0, NameItem(name));
        _Ui->_List->setItem(row, 1, ColorItem(color_table_tokens_dark.value(1), palette));
        _Ui->_List->setItem(row, 2, ColorItem(color_table_tokens_light.value(1), palette));
        _Ui->_List->setRowHeight(row, 20);
    }
    _Ui->_List->setSortingEnabled(true);

    _Ui->_ListGlobal->setRowCount(global_lines.size());
    for (int row = 0; row < global_lines.size(); ++row)
    {
        const QStringList color_table_tokens_global = global_lines[row].split(QLatin1Char('='));
        CASSERT(color_table_tokens_global.count() == 2);
        const QString name = color_table_tokens_global.value(0).trimmed();
        _Ui->_ListGlobal->setItem(row, 0, NameItem(name));
        _Ui->_ListGlobal->setItem(row, 1, ColorItem(name, palette));
        _Ui->_ListGlobal->setRowHeight(row, 20);
    }
    _Ui->_List->resizeColumnToContents(0);
    _Ui->_ListGlobal->resizeColumnToContents(0);
}
