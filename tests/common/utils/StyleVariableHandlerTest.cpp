#include "common/utils/StyleVariableHandler.h"
#include "tests/support/AssertExpectation.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using vktest::CExpectAssert;

namespace
{
class StyleVariableHandlerTest : public ::testing::Test
{
protected:
    QString Write(const QString& name, const QByteArray& content)
    {
        const QString path = _Dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    }

    // Handler over an application sheet, a common sheet and the two variable files.
    QString Resolve(const QByteArray& app, const QByteArray& common, const QByteArray& global, const QByteArray& skin)
    {
        _Handler.Initialize(Write("app.qss", app), Write("common.qss", common), Write("global.txt", global),
                            Write("skin.txt", skin));
        _Handler.RefreshStylesheet();
        return _Handler.GetStylesheetFile();
    }

    QTemporaryDir _Dir;
    CStyleVariableHandler _Handler;
};

TEST_F(StyleVariableHandlerTest, ParsesOnlyLinesThatStartWithVarAndSplitsAtTheFirstEquals)
{
    const QString path = Write("vars.txt", "/*Buttons*/\r\n"
                                           "var(a)=x=y\r\n"
                                           " var(b)=ignored\r\n"
                                           "\r\n"
                                           "Var(c)=ignored\n"
                                           "var(d)=1px\n"
                                           "var(a)=z");
    QFile file(path);
    _Handler.ParseVariableFile(&file);
    const QMap<QString, QString> expected{{"var(a)", "z"}, {"var(d)", "1px"}};
    EXPECT_EQ(_Handler.GetVariablesMap(), expected);
    EXPECT_FALSE(file.isOpen());
}

TEST_F(StyleVariableHandlerTest, ResolvesGlobalColoursOneLevelAndSubstitutesEveryOccurrence)
{
    const QString text =
        Resolve("B{color:var(main);border:var(main);x:var(global_color_10)}", "A{c:var(global_color_1);s:var(size)}",
                "var(size)=10px\r\nvar(global_color_1)=#FF000001\r\nvar(global_color_10)=#FF000010\r\n",
                "var(main)=var(global_color_10)\r\nvar(ghost)=var(global_color_99)\r\n");
    // Common rules first; var(global_color_1) does not match inside var(global_color_10).
    EXPECT_EQ(text, "A{c:#FF000001;s:10px}B{color:#FF000010;border:#FF000010;x:#FF000010}");
    EXPECT_EQ(_Handler.GetVariablesMap().value("var(main)"), "#FF000010");
    // A reference to a colour that does not exist resolves to nothing.
    EXPECT_TRUE(_Handler.GetVariablesMap().contains("var(ghost)"));
    EXPECT_EQ(_Handler.GetVariablesMap().value("var(ghost)"), "");
}

TEST_F(StyleVariableHandlerTest, UnknownTokensStayAsWritten)
{
    const QString text = Resolve("B{color:var(mian_background)}", "", "var(size)=1px\n", "var(main)=#FF000000\n");
    EXPECT_EQ(text, "B{color:var(mian_background)}");
}

TEST_F(StyleVariableHandlerTest, MissingFilesAreReportedAndWhatWasReadIsKept)
{
    {
        CExpectAssert missing_sheet("false");
        _Handler.Initialize(Write("app.qss", "B{s:var(size);c:var(main)}"), _Dir.filePath("none.qss"),
                            Write("global.txt", "var(size)=3px\n"), _Dir.filePath("no_skin.txt"));
    }
    {
        CExpectAssert missing_skin("is_open == true");
        _Handler.RefreshStylesheet();
    }
    // The skin's tokens stay in the text; the global ones are replaced.
    EXPECT_EQ(_Handler.GetStylesheetFile(), "B{s:3px;c:var(main)}");

    CExpectAssert null_file("var_file != NULL");
    _Handler.ParseVariableFile(nullptr);
}

TEST_F(StyleVariableHandlerTest, EmptyValueIsReportedAndLineWithoutEqualsDefinesNothing)
{
    const QString path = Write("vars.txt", "var(a)=\nvar(b)\nvar(c)=1\n");
    QFile file(path);
    CExpectAssert empty_value("!value.isEmpty()", 2);
    _Handler.ParseVariableFile(&file);
    const QMap<QString, QString> expected{{"var(a)", ""}, {"var(c)", "1"}};
    EXPECT_EQ(_Handler.GetVariablesMap(), expected);
}
}
