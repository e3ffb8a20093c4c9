// Label layout of the scale with a fixed font (Roboto from the resources, 10 px), so the text
// sizes are the same on every machine.
#include "main/src/view/CustomControl/ScaleView.h"
#include "main/src/controller/ScaleController.h"
#include "tests/support/AssertExpectation.h"

#include <QFontMetrics>

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace
{
constexpr double NONE = CScaleController::NO_SPECIAL_VALUE;

QFont FixedFont()
{
    QFont font(QStringLiteral("Roboto"));
    font.setPixelSize(10);
    return font;
}

struct CScaleFixture
{
    CScaleFixture(CScaleModel::LAYOUT layout, QSize size, double min, double max, double step)
        : _Controller(new CScaleController())
    {
        _Controller->SetLayout(layout);
        _Controller->SetScaleValues(min, max, step, NONE, 0);
        _View.setFont(FixedFont());
        _View.Initialize(_Controller);
        _View.resize(size);
        _View.PrepareScale();
    }

    QStringList Texts() const
    {
        QStringList texts;
        for (const CScaleElementView::SCALE_LABEL& label : _View.GetLabels())
            texts.append(label._Text);
        return texts;
    }

    const CScaleElementView::SCALE_LABEL* Label(const QString& text) const
    {
        for (const CScaleElementView::SCALE_LABEL& label : _View.GetLabels())
        {
            if (label._Text == text)
                return &label;
        }
        return nullptr;
    }

    QSharedPointer<CScaleController> _Controller;
    CScaleElementView _View;
};
}

TEST(ScaleViewTest, FontFixtureIsRoboto)
{
    const QFontMetrics metrics(FixedFont());
    EXPECT_EQ(QFontInfo(FixedFont()).family(), "Roboto");
    EXPECT_EQ(metrics.height(), 13);
}

TEST(ScaleViewTest, CrowdedVerticalLabelsInsideTheEndLabelsAreDropped)
{
    // Marks every 5 px; labels are 13 px tall.
    CScaleFixture scale(CScaleModel::VERTICAL, QSize(30, 100), -20, 0, 1);
    const QStringList texts = scale.Texts();
    ASSERT_GE(texts.size(), 2);
    EXPECT_EQ(texts.mid(0, 2), QStringList({"-20", "0"})) << "the ends always, first";
    // Kept labels lie fully between the two end strips (the top 15 px, the bottom 13 px).
    for (int index = 2; index < scale._View.GetLabels().size(); ++index)
    {
        const QRectF rect = scale._View.GetLabels().at(index)._Rect;
        EXPECT_GE(rect.top(), 15) << texts.at(index).toStdString();
        EXPECT_LE(rect.bottom(), 87) << texts.at(index).toStdString();
    }
    // y(v) = 100 - 5 (v + 20); a label spans y - 6 to y + 9.
    EXPECT_EQ(texts.mid(2), QStringList({"-15", "-14", "-13", "-12", "-11", "-10", "-9", "-8", "-7", "-6", "-5"}));
    const CScaleElementView::SCALE_LABEL* minus_ten = scale.Label("-10");
    ASSERT_NE(minus_ten, nullptr);
    // y(-10) = 100 - 10 * 100 / 20 = 50; the label is centred on it.
    EXPECT_EQ(minus_ten->_Rect, QRectF(0, 44, 30, 15));
    EXPECT_EQ(minus_ten->_Option.alignment(), Qt::AlignLeft | Qt::AlignVCenter);
    scale._Controller->SetScaleTextAlignment(CScaleModel::RIGHT_ALIGNMENT);
    scale._View.PrepareScale();
    EXPECT_EQ(scale._View.GetLabels().at(0)._Option.alignment(), Qt::AlignRight | Qt::AlignBottom);
    EXPECT_EQ(scale._View.GetLabels().at(1)._Option.alignment(), Qt::AlignRight | Qt::AlignTop);
}

TEST(ScaleViewTest, CrowdedHorizontalLabelsAreNudgedInward)
{
    CScaleFixture scale(CScaleModel::HORIZONTAL, QSize(100, 20), -20, 0, 2);
    const QStringList texts = scale.Texts();
    EXPECT_EQ(texts.size(), 11) << "nothing dropped";
    const QFontMetrics metrics(FixedFont());
    const QRectF min_strip(0, 0, metrics.horizontalAdvance("-20") + 2, 20);
    const QRectF max_strip(100 - metrics.horizontalAdvance("0"), 0, metrics.horizontalAdvance("0"), 20);
    for (int index = 2; index < scale._View.GetLabels().size(); ++index)
    {
        const QRectF rect = scale._View.GetLabels().at(index)._Rect;
        EXPECT_FALSE(rect.intersects(min_strip)) << texts.at(index).toStdString();
        EXPECT_FALSE(rect.intersects(max_strip)) << texts.at(index).toStdString();
    }
    // "-18" would start at 10 - 7 = 3: it slides right to the end of the minimum's strip.
    const CScaleElementView::SCALE_LABEL* first = scale.Label("-18");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->_Rect.left(), min_strip.right());
    const CScaleElementView::SCALE_LABEL* last = scale.Label("-2");
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->_Rect.right(), max_strip.left());
    // A label far from the ends stays centred on its value.
    const CScaleElementView::SCALE_LABEL* middle = scale.Label("-10");
    ASSERT_NE(middle, nullptr);
    EXPECT_EQ(middle->_Rect.left(), 50 - metrics.horizontalAdvance("-10") / 2);
}

TEST(ScaleViewTest, LogicLengthCentresTheRangeAndANarrowWidgetUsesItsWholeWidth)
{
    CScaleFixture scale(CScaleModel::HORIZONTAL, QSize(200, 20), -20, 0, 10);
    scale._Controller->SetLogicWidth(160);
    EXPECT_EQ(scale._View.GetScaleRect(), QRectF(20, 0, 160, 20));
    const int tw = QFontMetrics(FixedFont()).horizontalAdvance("-20");
    EXPECT_EQ(scale._View.GetLabels().at(0)._Rect, QRectF(20 - tw * 0.5, 0, tw + 2, 20));
    // The window made narrower than the logical length: the whole widget, no failed precondition.
    scale._View.resize(150, 20);
    scale._View.PrepareScale();
    EXPECT_EQ(scale._View.GetScaleRect(), QRectF(0, 0, 150, 20));
    scale._Controller->SetLogicWidth(-12);
    EXPECT_EQ(scale._View.GetScaleRect(), QRectF(0, 0, 150, 20));

    CScaleFixture column(CScaleModel::VERTICAL, QSize(30, 100), -20, 0, 10);
    column._Controller->SetLogicHeight(80);
    EXPECT_EQ(column._View.GetScaleRect(), QRectF(0, 10, 30, 80));
    EXPECT_EQ(column._View.GetLabels().at(1)._Rect, QRectF(0, 10 - 6.5, 30, 15)) << "the maximum label centred on 10";
    column._Controller->SetLogicHeight(120);
    EXPECT_EQ(column._View.GetScaleRect(), QRectF(0, 0, 30, 100));
}

TEST(ScaleViewTest, SignsTextsAndDegenerateRanges)
{
    CScaleFixture signed_scale(CScaleModel::VERTICAL, QSize(30, 200), -10, 10, 10);
    EXPECT_EQ(signed_scale.Texts(), QStringList({"-10", "+10", "0"}));
    signed_scale._Controller->SetScaleSign(false);
    signed_scale._Controller->SetCustomScaleText(-10, QString::fromUtf8("-\u221E"));
    signed_scale._View.PrepareScale();
    EXPECT_EQ(signed_scale.Texts(), QStringList({QString::fromUtf8("-\u221E"), "10", "0"}));

    // Equal ends or an end that is not a number: the two end labels, nothing divided by zero.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const auto& range : std::vector<std::pair<double, double>>{{5, 5}, {nan, 0}})
    {
        for (const CScaleModel::LAYOUT layout : {CScaleModel::VERTICAL, CScaleModel::HORIZONTAL})
        {
            CScaleFixture scale(layout, QSize(100, 100), range.first, range.second, 1);
            scale._Controller->SetLogicWidth(50);
            scale._Controller->SetLogicHeight(50);
            ASSERT_EQ(scale._View.GetLabels().size(), 2);
            for (const CScaleElementView::SCALE_LABEL& label : scale._View.GetLabels())
                EXPECT_TRUE(std::isfinite(label._Rect.x()) && std::isfinite(label._Rect.y()));
        }
    }
}
