#include "main/src/view/CustomControl/Leds.h"
#include "tests/support/AssertExpectation.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProxyStyle>
#include <QTest>

#include <gtest/gtest.h>

namespace
{
int Level(const CCompBaseLed& led)
{
    return led.property(CCompBaseLed::PROPERTY_NAME).toInt();
}

// Counts the polishes a widget gets from its style.
class CPolishCounter : public QProxyStyle
{
public:
    using QProxyStyle::polish;
    void polish(QWidget* widget) override
    {
        ++_Count;
        QProxyStyle::polish(widget);
    }
    int _Count = 0;
};
}

// Thresholds (minimum 0, low 0, medium -3): above 3 dB high, above 0 medium, else absent; a
// medium or high level holds at least 200 ms.
TEST(CompressionLedTest, LevelsAndTheirHold)
{
    CCompBaseLed led;
    led.Initialize(0, 0, -3);
    EXPECT_EQ(Level(led), COMPRESSION_UNDEF);
    struct LEVEL_CASE
    {
        double value;
        COMPRESSION_LEVEL_STATUS level;
    };
    const std::vector<LEVEL_CASE> levels{{0, COMPRESSION_ABSENT},  {-0.5, COMPRESSION_MEDIUM}, {2, COMPRESSION_MEDIUM},
                                         {-3, COMPRESSION_MEDIUM}, {-3.5, COMPRESSION_HIGH},   {10, COMPRESSION_HIGH}};
    for (const LEVEL_CASE& c : levels)
        EXPECT_EQ(led.EvaluateCompressionLevelStatus(c.value), c.level) << c.value;

    led.Update(0);
    EXPECT_EQ(Level(led), COMPRESSION_ABSENT);
    EXPECT_FALSE(led.IsHolding());
    QElapsedTimer clock;
    clock.start();
    led.Update(-1);
    EXPECT_EQ(Level(led), COMPRESSION_MEDIUM);
    led.Update(0);
    EXPECT_EQ(Level(led), COMPRESSION_MEDIUM) << "held";
    led.Update(-6);
    EXPECT_EQ(Level(led), COMPRESSION_HIGH) << "high replaces medium at once";
    const qint64 raised = clock.elapsed();
    led.Update(-1);
    EXPECT_EQ(Level(led), COMPRESSION_HIGH) << "held";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !led.IsHolding(); }, 5000));
    EXPECT_GE(clock.elapsed() - raised, 190);
    led.Update(0);
    EXPECT_EQ(Level(led), COMPRESSION_ABSENT) << "after the hold, the level of the value";

    vktest::CExpectAssert expected("compression_level_status != COMPRESSION_LEVEL_STATUS::COMPRESSION_UNDEF");
    led.ManageLedStatusUpdating(COMPRESSION_UNDEF);
}

TEST(GenericLedTest, RepolishesOnlyOnAChange)
{
    CDynamicBaseLed led;
    auto* counter = new CPolishCounter;
    led.setStyle(counter);
    led.Initialize(CDynamicBaseLed::GENERIC_PROPERTY_NAME, 0);
    const int before = counter->_Count;
    EXPECT_TRUE(led.Update(11));
    const int after_change = counter->_Count;
    EXPECT_GT(after_change, before);
    EXPECT_FALSE(led.Update(11));
    EXPECT_FALSE(led.Update(QVariant(11)));
    EXPECT_EQ(counter->_Count, after_change);
    EXPECT_EQ(led.property(CDynamicBaseLed::GENERIC_PROPERTY_NAME).toInt(), 11);

    CDynamicBaseLed unnamed;
    vktest::CExpectAssert expected("_Dynamic_Property_Name != NULL");
    EXPECT_FALSE(unnamed.Update(1));
}

// The skin colours of the generic lamp's states, as the style sheet paints them.
TEST(GenericLedTest, StatesPaintTheirSkinColours)
{
    struct COLOUR_CASE
    {
        int status;
        QColor colour;
    };
    const std::vector<COLOUR_CASE> cases{
        {0, QColor("#FF9A00")}, {1, QColor("#BAF145")}, {11, QColor("#BAF145")}, {32, QColor("#FFCC00")}};
    for (const COLOUR_CASE& c : cases)
    {
        CDynamicBaseLed led;
        led.Initialize(CDynamicBaseLed::GENERIC_PROPERTY_NAME, c.status);
        led.show();
        const QImage image = led.grab().toImage();
        EXPECT_EQ(image.pixelColor(image.width() / 2, image.height() / 2).rgb(), c.colour.rgb()) << c.status;
    }
}
