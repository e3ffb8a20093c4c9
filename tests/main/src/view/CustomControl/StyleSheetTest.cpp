// The compiled-in style sheets against the build: every class they select exists (or is on the
// list of classes still to come, which only shrinks), and every skin variable they use is
// defined for both skins.
#include <QDirIterator>
#include <QFile>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTextStream>

#include <gtest/gtest.h>

namespace
{
const QStringList SHEETS{":/stylesheet/stylesheet/common_stylesheet.qss", ":/stylesheet/stylesheet/stylesheet.qss"};
const QString GLOBAL_SKIN = ":/stylesheet/stylesheet/global_skin.txt";
const QString DARK_SKIN = ":/stylesheet/stylesheet/dark_skin.txt";
const QString LIGHT_SKIN = ":/stylesheet/stylesheet/light_skin.txt";

// Classes that later work adds; an entry leaves the list when its class is built.
const QSet<QString> TO_COME{"CKnobToolbarView", "CToggleSelectionButton"};

QString Read(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text)) << path.toStdString();
    return QString::fromUtf8(file.readAll());
}

QString WithoutComments(QString text)
{
    static const QRegularExpression comment(R"(/\*.*?\*/)", QRegularExpression::DotMatchesEverythingOption);
    return text.remove(comment);
}

// The class names of every selector of a sheet.
QSet<QString> SelectedClasses(const QString& sheet)
{
    QSet<QString> classes;
    const QString text = WithoutComments(sheet);
    static const QRegularExpression rule(R"(([^{}]+)\{[^}]*\})");
    static const QRegularExpression name(R"((?:^|[\s,>+~])([A-Z][A-Za-z0-9_]*))");
    auto rules = rule.globalMatch(text);
    while (rules.hasNext())
    {
        const QString selectors = rules.next().captured(1);
        auto names = name.globalMatch(selectors);
        while (names.hasNext())
            classes.insert(names.next().captured(1));
    }
    return classes;
}

// The classes declared in the sources of the build.
QSet<QString> BuiltClasses()
{
    QSet<QString> classes;
    static const QRegularExpression declared(R"(class\s+([CQ][A-Za-z0-9_]+)\s*(?:final\s*)?:\s*public)");
    static const QRegularExpression macro(R"(VK_(?:STYLED|CHECKABLE)_CLASS\((\w+))");
    for (const char* folder : {"common", "main", "utility", "interface", "items", "synoptic_items"})
    {
        QDirIterator files(QStringLiteral(VK_SOURCE_DIR) + "/" + folder, {"*.h"}, QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext())
        {
            const QString text = Read(files.next());
            for (const QRegularExpression* pattern : {&declared, &macro})
            {
                auto matches = pattern->globalMatch(text);
                while (matches.hasNext())
                    classes.insert(matches.next().captured(1));
            }
        }
    }
    return classes;
}

bool IsQtWidgetClass(const QString& name)
{
    const QString headers = QLibraryInfo::location(QLibraryInfo::HeadersPath);
    return QFile::exists(headers + "/QtWidgets/" + name) || QFile::exists(headers + "/QtGui/" + name);
}

QMap<QString, QString> Variables(const QString& path)
{
    QMap<QString, QString> variables;
    static const QRegularExpression definition(R"(^\s*(var\([a-z_0-9]+\))\s*=\s*(.*)$)",
                                               QRegularExpression::MultilineOption);
    auto matches = definition.globalMatch(Read(path));
    while (matches.hasNext())
    {
        const auto match = matches.next();
        variables.insert(match.captured(1), match.captured(2).trimmed());
    }
    return variables;
}

QSet<QString> UsedVariables(const QString& text)
{
    QSet<QString> used;
    static const QRegularExpression variable(R"(var\([a-z_0-9]+\))");
    auto matches = variable.globalMatch(WithoutComments(text));
    while (matches.hasNext())
        used.insert(matches.next().captured(0));
    return used;
}
}

TEST(StyleSheetTest, EverySelectedClassExists)
{
    const QSet<QString> built = BuiltClasses();
    ASSERT_TRUE(built.contains("CCommonBaseButton")) << "the source scan found the build's classes";
    for (const QString& sheet : SHEETS)
    {
        const QSet<QString> selected = SelectedClasses(Read(sheet));
        EXPECT_GT(selected.size(), 10) << sheet.toStdString();
        for (const QString& name : selected)
        {
            const bool known =
                built.contains(name) || TO_COME.contains(name) || (name.startsWith('Q') && IsQtWidgetClass(name));
            EXPECT_TRUE(known) << sheet.toStdString() << ": " << name.toStdString() << " is no class of the build";
        }
    }
    for (const QString& name : TO_COME)
        EXPECT_FALSE(built.contains(name)) << name.toStdString() << " is built now: take it off the list";
}

TEST(StyleSheetTest, EveryVariableIsDefinedForBothSkins)
{
    const QMap<QString, QString> global = Variables(GLOBAL_SKIN);
    ASSERT_GT(global.size(), 50);
    for (const QString& skin : {DARK_SKIN, LIGHT_SKIN})
    {
        QMap<QString, QString> all = global;
        const QMap<QString, QString> own = Variables(skin);
        for (auto it = own.constBegin(); it != own.constEnd(); ++it)
            all.insert(it.key(), it.value());
        QSet<QString> used;
        for (const QString& sheet : SHEETS)
            used += UsedVariables(Read(sheet));
        ASSERT_GT(used.size(), 50);
        for (const QString& variable : used)
        {
            EXPECT_TRUE(all.contains(variable)) << skin.toStdString() << " lacks " << variable.toStdString();
            // A variable naming another resolves to a value within a few steps.
            QString value = all.value(variable);
            for (int depth = 0; depth < 5 && value.startsWith("var("); ++depth)
                value = all.value(value);
            EXPECT_FALSE(value.isEmpty() || value.startsWith("var(")) << variable.toStdString();
        }
    }
}

TEST(StyleSheetTest, QuirksOfTheSheetsAreKept)
{
    const QString common = WithoutComments(Read(SHEETS[0]));
    EXPECT_TRUE(common.contains("qlineargradient(x1:1, y1:0, x1:0, y1:1")) << "gradients with x1 twice";
    const int gradient = common.indexOf(QRegularExpression(R"(\nCCommonBaseButton:pressed\s*\{)"));
    const int transparent = common.indexOf("CCommonBaseButton:pressed, CCommonBaseButton#_Tab_Button:pressed");
    ASSERT_GE(gradient, 0);
    EXPECT_GT(transparent, gradient) << "the later transparent pressed rule wins";
}
