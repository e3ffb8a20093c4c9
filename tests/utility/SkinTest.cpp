#include "common/utils/ApplicationAppearanceHelper.h"
#include "common/utils/StyleVariableHandler.h"
#include "tests/support/AssertExpectation.h"
#include "utility/ApplicationPathDir.h"
#include "utility/ApplicationSkin.h"

#include <QApplication>
#include <QFile>
#include <QFontInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

#include <mutex>

using vktest::CExpectAssert;

namespace
{
// A skin as the main view controller loads it, from the compiled-in files.
QMap<QString, QString> LoadVariables(int skin, QString* style_sheet = nullptr)
{
    const CApplicationPathDir* paths = CApplicationPathDir::GetInstance();
    CStyleVariableHandler handler;
    handler.Initialize(paths->GetStyleSheetFilePath(), paths->GetCommonStyleSheetFilePath(),
                       paths->GetStyleSheetGlobalVariablesFilePath(),
                       skin == 0 ? paths->GetLightSkinFilePath() : paths->GetDarkSkinFilePath());
    handler.RefreshStylesheet();
    if (style_sheet)
        *style_sheet = handler.GetStylesheetFile();
    return handler.GetVariablesMap();
}

QByteArray ReadResource(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList VariableKeys(const QByteArray& content)
{
    QStringList keys;
    for (const QByteArray& line : content.split('\n'))
        if (line.startsWith("var"))
            keys << QString::fromUtf8(line.left(line.indexOf('=')));
    return keys;
}

TEST(SkinResourcesTest, ResourceTreeHoldsSkinsFontsAndLicences)
{
    const QStringList files{
        ":/stylesheet/stylesheet/stylesheet.qss",
        ":/stylesheet/stylesheet/common_stylesheet.qss",
        ":/stylesheet/stylesheet/global_skin.txt",
        ":/stylesheet/stylesheet/dark_skin.txt",
        ":/stylesheet/stylesheet/light_skin.txt",
        ":/fonts/fonts/Roboto_Thin.ttf",
        ":/fonts/fonts/Roboto_Light.ttf",
        ":/fonts/fonts/Roboto_LightItalic.ttf",
        ":/fonts/fonts/Roboto_Regular.ttf",
        ":/fonts/fonts/Roboto_RegularItalic.ttf",
        ":/fonts/fonts/Roboto_Medium.ttf",
        ":/fonts/fonts/Roboto_MediumItalic.ttf",
        ":/fonts/fonts/Roboto_Bold.ttf",
        ":/fonts/fonts/Roboto_BoldItalic.ttf",
        ":/third_parts_license/third_parts_license/libusb.LICENSE.txt",
        ":/third_parts_license/third_parts_license/qslog.LICENSE.txt",
    };
    for (const QString& file : files)
        EXPECT_GT(ReadResource(file).size(), 0) << file.toStdString();

    const QByteArray global = ReadResource(":/stylesheet/stylesheet/global_skin.txt");
    const QByteArray dark = ReadResource(":/stylesheet/stylesheet/dark_skin.txt");
    const QByteArray light = ReadResource(":/stylesheet/stylesheet/light_skin.txt");
    // Lines end with CR LF.
    EXPECT_EQ(global.count('\n'), global.count("\r\n"));
    EXPECT_EQ(dark.count('\n'), dark.count("\r\n"));
    EXPECT_TRUE(global.contains("var(font_type)=\"RobotoRegular\"\r\n"));
    EXPECT_TRUE(global.contains("var(global_color_88)=#FFD091C1\r\n"));

    const QStringList global_keys = VariableKeys(global);
    EXPECT_EQ(global_keys.size(), 26 + 88);
    EXPECT_EQ(global_keys.first(), "var(font_type)");
    EXPECT_EQ(global_keys.at(25), "var(unselected_filter)");
    EXPECT_EQ(global_keys.at(26), "var(global_color_1)");
    // The two skins define the same 90 variables in the same order, and share none with the global file.
    const QStringList dark_keys = VariableKeys(dark);
    EXPECT_EQ(dark_keys.size(), 90);
    EXPECT_EQ(dark_keys, VariableKeys(light));
    EXPECT_EQ(dark_keys.first(), "var(eq_filter_background_end)");
    EXPECT_EQ(dark_keys.last(), "var(custompage_multiselect_bg2)");
    for (const QString& key : dark_keys)
        EXPECT_FALSE(global_keys.contains(key)) << key.toStdString();
}

TEST(SkinResourcesTest, BothSkinsResolveEveryTokenOfTheStyleSheets)
{
    QString dark_sheet, light_sheet;
    const QMap<QString, QString> dark = LoadVariables(1, &dark_sheet);
    const QMap<QString, QString> light = LoadVariables(0, &light_sheet);
    ASSERT_EQ(dark.size(), 26 + 88 + 90);
    ASSERT_EQ(light.size(), dark.size());

    for (const QString* sheet : {&dark_sheet, &light_sheet})
    {
        EXPECT_FALSE(sheet->contains("var(global_color_"));
        // Every token that the shipped sheets write is defined by the skins.
        EXPECT_FALSE(sheet->contains("var(")) << sheet->mid(sheet->indexOf("var("), 60).toStdString();
        // Common rules first, application rules after them.
        EXPECT_LT(sheet->indexOf("CCommonBaseButton"), sheet->indexOf("CBaseToolButton#_Main_Button"));
    }

    struct Case
    {
        const char* key;
        const char* dark;
        const char* light;
    };
    const Case cases[] = {
        {"var(main_background)", "#FF222222", "#FFEEEEEE"},
        {"var(eq_filter_background_end)", "#FF000000", "#FFDCDCDC"},
        {"var(button_invert_2)", "#FF07A1C8", "#FF14C9F6"},
        {"var(transparent_background)", "#E5222222", "#F2969696"},
        {"var(active_snaphot_highlight)", "#FF00FF00", "#FF00FF00"},
        {"var(custompage_multiselect_bg2)", "#FF620551", "#FF9F6F94"},
        {"var(font_type)", "\"RobotoRegular\"", "\"RobotoRegular\""},
        {"var(reset_px_dim)", "-1px", "-1px"},
        {"var(global_color_6)", "#32BD151F", "#32BD151F"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(dark.value(c.key), c.dark) << c.key;
        EXPECT_EQ(light.value(c.key), c.light) << c.key;
    }
    // Fonts, sizes and global colours are the same in both skins.
    for (auto it = dark.constBegin(); it != dark.constEnd(); ++it)
    {
        if (!it.value().startsWith('#') || it.key().startsWith("var(global_color_"))
        {
            EXPECT_EQ(light.value(it.key()), it.value()) << it.key().toStdString();
        }
    }
}

// A fresh helper per test: the application's one instance lives for the whole process.
class FreshAppearance : public CApplicationAppearanceHelper
{
};

QStringList ColorNames(const QList<QColor>& colors)
{
    QStringList names;
    for (const QColor& color : colors)
        names << color.name(QColor::HexArgb).toUpper();
    return names;
}

TEST(ApplicationAppearanceTest, TableOfColoursFollowsTheFirstSkin)
{
    FreshAppearance helper;
    {
        CExpectAssert empty_table("index < _Default_Table_Colors.count()");
        EXPECT_FALSE(helper.GetColor(0).isValid());
    }
    {
        CExpectAssert missing("_Style_Sheet_Values.contains(key) == true", 3);
        EXPECT_FALSE(helper.GetStyleSheetColor("var(eq_line)").isValid());
        EXPECT_EQ(helper.GetStyleSheetValue("var(font_medium)"), 0.0);
        EXPECT_EQ(helper.GetStyleSheetData("var(font_medium)"), "");
    }
    EXPECT_EQ(helper.GetRoundSelectionRect(), 0);

    helper.SetStyleSheetData(LoadVariables(1));
    const QStringList dark_table{"#FF687A07", "#FF4D0026", "#FFF2E016", "#FF00916A", "#FF14C9F6", "#FFBAF145",
                                 "#FF000080", "#FFFF4DA6", "#FFA1BA17", "#FF993D00", "#FF777777", "#FFFF9A00",
                                 "#FF00503F", "#FFFF99CC", "#FF0000FF", "#FF0F5E82"};
    EXPECT_EQ(ColorNames(helper.GetColorsList()), dark_table);
    EXPECT_EQ(helper.GetColor(6), QColor("#FF000080"));
    EXPECT_EQ(helper.GetColor(6, 128), QColor(0, 0, 0x80, 128));

    EXPECT_EQ(helper.GetNextColor(helper.GetColor(3)), helper.GetColor(4));
    EXPECT_EQ(helper.GetNextColor(helper.GetColor(15)), helper.GetColor(0));
    EXPECT_EQ(helper.GetNextColor(QColor(1, 2, 3)), helper.GetColor(0));
    helper.SetColor(9, helper.GetColor(2));
    // Two equal entries: the search stops at the first.
    EXPECT_EQ(helper.GetNextColor(helper.GetColor(2)), helper.GetColor(3));

    EXPECT_EQ(helper.GetStyleSheetValue("var(reset_px_dim)"), -1.0);
    EXPECT_EQ(helper.GetStyleSheetValue("var(color_transparent)"), 0.0);
    EXPECT_EQ(helper.GetStyleSheetValue("var(font_medium)"), 12.0);
    EXPECT_EQ(helper.GetStyleSheetValue("var(selected_filter)"), 220.0);
    EXPECT_EQ(helper.GetStyleSheetData("var(font_medium)"), "12");
    EXPECT_EQ(helper.GetRoundSelectionRect(), 4);
    EXPECT_EQ(helper.GetStyleSheetColor("var(main_background)"), QColor("#FF222222"));

    // A later skin load changes the look-ups and appends 16 colours; the first 16 stay.
    helper.SetStyleSheetData(LoadVariables(0));
    EXPECT_EQ(helper.GetStyleSheetColor("var(main_background)"), QColor("#FFEEEEEE"));
    EXPECT_EQ(helper.GetColorsList().size(), 32);
    EXPECT_EQ(helper.GetColor(0), QColor("#FF687A07"));
    const QStringList light_table{"#FFA1BA17", "#FFFF4DA6", "#FFF2E016", "#FFD6E8EC", "#FF14C9F6", "#FFBAF145",
                                  "#FF0000FF", "#FFFF4DA6", "#FFA1BA17", "#FF993D00", "#FFBDBDBD", "#FFFF9A00",
                                  "#FFBCD5D9", "#FFFF99CC", "#FF0080FF", "#FF0F5E82"};
    EXPECT_EQ(ColorNames(helper.GetColorsList().mid(16)), light_table);

    CExpectAssert outside("_Default_Table_Colors.count() > index");
    helper.SetColor(32, Qt::red);
    EXPECT_EQ(helper.GetColorsList().size(), 32);
}

class FixedSkin : public ISkinSettingProvider
{
public:
    explicit FixedSkin(int skin) : _Skin(skin) {}
    int GetApplicationSkin() const override { return _Skin; }

private:
    int _Skin;
};

QStringList g_messages;
std::mutex g_messages_mutex;
void CollectMessages(QtMsgType, const QMessageLogContext&, const QString& message)
{
    std::lock_guard<std::mutex> lock(g_messages_mutex);
    g_messages << message;
}

TEST(ApplicationSkinTest, InstalledSkinParsesAndUsesTheCompiledInRoboto)
{
    EXPECT_EQ(CApplicationSkin::RegisterApplicationFonts(), 9);
    EXPECT_TRUE(QFont::substitutes("RobotoRegular").contains("Roboto", Qt::CaseInsensitive));

    EXPECT_EQ(CApplicationSkin::GetApplicationSkin(), 1);
    const QtMessageHandler previous = qInstallMessageHandler(&CollectMessages);
    CApplicationSkin::Apply();
    QPushButton button("text");
    button.ensurePolished();
    qInstallMessageHandler(previous);
    {
        std::lock_guard<std::mutex> lock(g_messages_mutex);
        EXPECT_TRUE(g_messages.isEmpty()) << g_messages.join('\n').toStdString();
    }

    EXPECT_TRUE(qApp->styleSheet().contains("background-color: #FF222222"));
    EXPECT_EQ(button.font().family(), "RobotoRegular");
    EXPECT_EQ(QFontInfo(button.font()).family(), "Roboto");
    EXPECT_EQ(button.font().pixelSize(), 10);
    EXPECT_EQ(CApplicationAppearanceHelper::GetInstance()->GetStyleSheetColor("var(main_background)"),
              QColor("#FF222222"));

    FixedSkin light(0);
    CApplicationSkin::SetSettingProvider(&light);
    CApplicationSkin::Apply();
    EXPECT_TRUE(qApp->styleSheet().contains("background-color: #FFEEEEEE"));
    CApplicationSkin::SetSettingProvider(nullptr);
    qApp->setStyleSheet(QString());
}

TEST(ApplicationSkinTest, UnknownSkinValueIsAFailedPrecondition)
{
    {
        CExpectAssert unknown("false");
        EXPECT_EQ(CApplicationSkin::GetSkinFilePath(2), QString());
    }
    CExpectAssert unknown("false");
    CExpectAssert no_skin_file("is_open == true");
    CExpectAssert missing_table_colours("_Style_Sheet_Values.contains(key) == true");
    const QString sheet = CApplicationSkin::LoadStyleSheet(2);
    // The global variables still apply; the skin's stay as tokens.
    EXPECT_TRUE(sheet.contains("font-size: 10px"));
    EXPECT_TRUE(sheet.contains("var(main_background)"));
}
}
