#include "common/res/icon_render/IconTable.h"

#include <gtest/gtest.h>

namespace
{
using VARIANT = CIconTable::VARIANT;

TEST(IconTableTest, ReadsRowsWithSizesVariantsAndAnimationOptions)
{
    const QByteArray text = "# comment\n"
                            "\n"
                            "  a_on.png   a.svg   40      on\n"
                            "a_off.png    a.svg   40      off   \n"
                            "b_dark.png   b.svg   200x141 dark\n"
                            "lock_OFF.png c.svg   16      off\n"
                            "icon-x.png   d.svg   13      on\n"
                            "spin.gif     e.svg   40      on    frames=8  delay=110\n";
    QVector<CIconTable::ROW> rows;
    QString error;
    ASSERT_TRUE(CIconTable::Parse(text, "icons.txt", &rows, &error)) << error.toStdString();
    ASSERT_EQ(rows.size(), 6);
    EXPECT_EQ(rows[0].name, "a_on.png");
    EXPECT_EQ(rows[0].source, "a.svg");
    EXPECT_EQ(rows[0].size, QSize(40, 40));
    EXPECT_EQ(rows[0].line, 3);
    EXPECT_EQ(rows[1].variant, VARIANT::OFF);
    EXPECT_EQ(rows[2].size, QSize(200, 141));
    EXPECT_EQ(rows[2].variant, VARIANT::DARK);
    EXPECT_EQ(rows[5].frames, 8);
    EXPECT_EQ(rows[5].delay_ms, 110);
    EXPECT_EQ(rows[0].frames, 1);

    EXPECT_EQ(CIconTable::ResourceNames(rows),
              QStringList({"a_on.png", "a_on@2x.png", "a_off.png", "a_off@2x.png", "b_dark.png", "b_dark@2x.png",
                           "lock_OFF.png", "lock_OFF@2x.png", "icon-x.png", "icon-x@2x.png", "spin.gif"}));
}

TEST(IconTableTest, RefusesMalformedRowsNamingTheLine)
{
    struct CASE
    {
        const char* row;
        const char* reason;
    };
    const CASE cases[] = {
        {"a.png a.svg 40", "expected"},
        {"a.bmp a.svg 40 on", "bad file name"},
        {"dir/a.png a.svg 40 on", "bad file name"},
        {"a.png ../a.svg 40 on", "bad drawing name"},
        {"a.png A.SVG 40 on", "bad drawing name"},
        {"a.png a.svg 0 on", "bad size"},
        {"a.png a.svg 40x on", "bad size"},
        {"a.png a.svg -4 on", "bad size"},
        {"a.png a.svg 40 grey", "bad variant"},
        {"a.png a.svg 40 on frames=1", "bad option"},
        {"a.png a.svg 40 on delay=0", "bad option"},
        {"a.png a.svg 40 on speed=2", "bad option"},
        {"a.png a.svg 40 on frames=4", "only a GIF"},
        {"a.gif a.svg 40 on", "only a GIF"},
    };
    for (const CASE& c : cases)
    {
        SCOPED_TRACE(c.row);
        QVector<CIconTable::ROW> rows;
        QString error;
        EXPECT_FALSE(CIconTable::Parse(QByteArray("ok.png ok.svg 8 on\n") + c.row, "icons.txt", &rows, &error));
        EXPECT_TRUE(error.startsWith("icons.txt:2: ")) << error.toStdString();
        EXPECT_TRUE(error.contains(c.reason)) << error.toStdString();
        EXPECT_TRUE(rows.isEmpty());
    }
}

TEST(IconTableTest, RefusesANameListedTwiceWhateverItsCase)
{
    QVector<CIconTable::ROW> rows;
    QString error;
    EXPECT_FALSE(CIconTable::Parse("lock_off.png a.svg 8 on\nlock_OFF.png b.svg 8 off\n", "t", &rows, &error));
    EXPECT_TRUE(error.contains("listed twice")) << error.toStdString();
}

TEST(IconTableTest, ReadReportsAMissingFile)
{
    QVector<CIconTable::ROW> rows;
    QString error;
    EXPECT_FALSE(CIconTable::Read("/nonexistent/icons.txt", &rows, &error));
    EXPECT_TRUE(error.startsWith("/nonexistent/icons.txt")) << error.toStdString();
}
}
