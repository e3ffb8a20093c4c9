#include "device_data_object/controller/DateTimeDataObjController.h"
#include "device_data_object/controller/RealDataObjectController.h"
#include "device_data_object/controller/StatusDataObjectController.h"
#include "device_data_object/controller/StringDataObjectController.h"
#include "tests/support/AssertExpectation.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using vktest::CExpectAssert;

namespace
{
CRealDataObjectController MakeReal(double value, double min_th, double max_th, double mult, double offset)
{
    return CRealDataObjectController(GAIN_OBJ_TYPE_ID, 0, true, true, NO_LOCK_CONTEXT,
                                     CRealDataObjModel(value, min_th, max_th, mult, offset));
}
}

TEST(RealDataObjectTest, SetRulesTable)
{
    struct Case
    {
        double min_th, max_th, mult, offset, start, raw;
        bool changed;
        double stored;
    };
    const Case cases[] = {
        {0, 40, 1, 0, 0, 22, true, 22},          // in range
        {0, 40, 1, 0, 22, 22, false, 22},        // unchanged
        {0, 40, 1, 0, 22, 41, false, 22},        // above the range
        {0, 40, 1, 0, 22, 40, true, 40},         // inclusive end
        {0, -63, -0.25, 0, 0, 252, true, -63},   // negative multiplier: minimum is the larger end
        {0, -63, -0.25, 0, 0, 253, false, 0},    // -63.25 is beyond
        {0, -63, -0.25, 0, 0, -4, false, 0},     // +1 is beyond the other end
        {-100, 27, 0.5, -100, 0, 254, true, 27}, // raw 0..254 maps to -100..27
        {-100, 27, 0.5, -100, 0, 0, true, -100},
        {0, 40, 1, 0, 5, std::nan(""), false, 5}, // NaN never equals and never passes
    };
    for (const Case& c : cases)
    {
        auto obj = MakeReal(c.start, c.min_th, c.max_th, c.mult, c.offset);
        EXPECT_EQ(obj.SetObjectValue(c.raw), c.changed) << "raw " << c.raw << " mult " << c.mult;
        EXPECT_EQ(obj.GetObjectValue(), c.stored) << "raw " << c.raw << " mult " << c.mult;
    }
}

TEST(RealDataObjectTest, ExplicitScalingKeepsModelDirectionAndResetHasNoRangeTest)
{
    auto obj = MakeReal(10, 0, -63, -0.25, 0);
    // Positive explicit scaling, but the range is still read the model's (negative) way.
    EXPECT_TRUE(obj.SetObjectValue(20, 1, -60));
    EXPECT_EQ(obj.GetObjectValue(), -40);
    EXPECT_FALSE(obj.SetObjectValue(70, 1, 0));
    obj.ResetValueToDefault();
    EXPECT_EQ(obj.GetObjectValue(), 10); // the default lies outside the range: no test on reset
    obj.InitializeValue(100);
    EXPECT_EQ(obj.GetObjectValue(), 100);
    EXPECT_TRUE(obj.SetObjectValue(0));
    obj.ResetValueToDefault();
    EXPECT_EQ(obj.GetObjectValue(), 100);
}

TEST(RealDataObjectTest, CarriesNoOtherValuePair)
{
    auto obj = MakeReal(1, 0, 2, 1, 0);
    CExpectAssert expect("false", 4);
    EXPECT_EQ(obj.GetObjectString(), QString());
    EXPECT_FALSE(obj.SetObjectString(QStringLiteral("x")));
    EXPECT_EQ(obj.GetObjectStatus(), 0);
    EXPECT_FALSE(obj.SetObjectDateTime(5));
    EXPECT_EQ(obj.GetObjectValue(), 1);
}

TEST(StatusDataObjectTest, RangeAliasesAndReset)
{
    CStatusDataObjectController obj(MUTE_OBJ_TYPE_ID, 2, true, true, NO_LOCK_CONTEXT,
                                    CStatusDataObjModel(0, 0, 2, {"off", "on", ""}));
    EXPECT_TRUE(obj.SetObjectStatus(1));
    EXPECT_FALSE(obj.SetObjectStatus(1));
    EXPECT_FALSE(obj.SetObjectStatus(3));
    EXPECT_FALSE(obj.SetObjectStatus(-1));
    EXPECT_EQ(obj.GetObjectStatus(), 1);
    EXPECT_EQ(obj.GetAliasName(1), QStringLiteral("on"));
    EXPECT_EQ(obj.GetAliasName(2), QStringLiteral("2")); // empty alias reads as the number
    EXPECT_EQ(obj.GetAliasName(7), QStringLiteral("7"));
    obj.ResetValueToDefault();
    EXPECT_EQ(obj.GetObjectStatus(), 0);

    // Aliases are numbered from the minimum at the time of the call.
    obj.SetAcceptableValueRange(5, 6);
    obj.SetAliasList({"a", "b"});
    EXPECT_EQ(obj.GetAliasName(6), QStringLiteral("b"));
}

TEST(StatusDataObjectTest, RecordModelSpansSmallestToLargest)
{
    CStatusDataObjModel model(3, QList<CStatusDataObjModel::RECORD>{{3, "x"}, {7, "y"}, {5, "z"}});
    EXPECT_EQ(model.GetMin(), 3);
    EXPECT_EQ(model.GetMax(), 7);
    // Records with gaps break the one-alias-per-value rule that an object checks.
    vktest::CExpectAssert gaps("(max - min) == GetAliasList().count() - 1");
    CStatusDataObjectController obj(SWITCH_OBJ_TYPE_ID, 0, true, true, NO_LOCK_CONTEXT, model);
    for (int v : {4, 6, 7})
        EXPECT_TRUE(obj.SetObjectStatus(v)) << v;
    EXPECT_FALSE(obj.SetObjectStatus(8));
    EXPECT_EQ(obj.GetAliasName(4), QStringLiteral("4"));
    EXPECT_EQ(obj.GetAliasName(5), QStringLiteral("z"));

    // An empty record list accepts nothing.
    CStatusDataObjectController none(SWITCH_OBJ_TYPE_ID, 0, true, true, NO_LOCK_CONTEXT,
                                     CStatusDataObjModel(0, QList<CStatusDataObjModel::RECORD>{}));
    EXPECT_FALSE(none.SetObjectStatus(1));
}

TEST(StatusDataObjectTest, AliasCountMustSpanTheRange)
{
    CExpectAssert expect("(max - min) == GetAliasList().count() - 1");
    CStatusDataObjectController obj(SWITCH_OBJ_TYPE_ID, 0, true, true, NO_LOCK_CONTEXT,
                                    CStatusDataObjModel(1, 0, 3, {"a", "b"}));
    EXPECT_EQ(obj.GetObjectStatus(), 1); // status and default are kept
}

TEST(StringDataObjectTest, LengthRuleAndReset)
{
    CStringDataObjectController obj(NAME_OBJ_TYPE_ID, 0, true, true, NO_LOCK_CONTEXT,
                                    CStringDataObjModel(QStringLiteral("dflt"), 8));
    EXPECT_TRUE(obj.SetObjectString(QStringLiteral("12345678")));
    EXPECT_FALSE(obj.SetObjectString(QStringLiteral("12345678")));
    EXPECT_FALSE(obj.SetObjectString(QStringLiteral("1234567890123")));
    EXPECT_EQ(obj.GetObjectString(), QStringLiteral("12345678"));
    obj.ResetValueToDefault();
    EXPECT_EQ(obj.GetObjectString(), QStringLiteral("dflt"));

    CStringDataObjectController unlimited(NAME_OBJ_TYPE_ID, 0, true, true, NO_LOCK_CONTEXT);
    EXPECT_TRUE(unlimited.SetObjectString(QString(5000, QLatin1Char('x'))));
}

TEST(DateTimeDataObjectTest, UnsetReportsLocalTimeSince2000)
{
    CDateTimeDataObjController obj(DATE_TIME_OBJ_TYPE_ID, 0, false, true, NO_LOCK_CONTEXT);
    const QDateTime now = QDateTime::currentDateTime();
    const qint64 expected =
        QDateTime(QDate(2000, 1, 1), QTime(0, 0), Qt::UTC).secsTo(now.toUTC()) + now.offsetFromUtc();
    EXPECT_NEAR(static_cast<double>(obj.GetObjectDateTime()), static_cast<double>(expected), 2.0);
    EXPECT_TRUE(obj.SetObjectDateTime(1234));
    EXPECT_FALSE(obj.SetObjectDateTime(1234));
    EXPECT_EQ(obj.GetObjectDateTime(), 1234u);
    obj.InitializeDateTime(99);
    EXPECT_TRUE(obj.SetObjectDateTime(5));
    obj.ResetValueToDefault();
    EXPECT_EQ(obj.GetObjectDateTime(), 99u);
}

TEST(PlainDataObjectTest, ValuelessTargetReportsEveryValueCall)
{
    CDataObjectController plain(FIRMWARE_UPGRADE_OBJ_TYPE_ID, 0, false, true, NO_LOCK_CONTEXT);
    EXPECT_EQ(plain.GetObjectDataType(), PLAIN_DATA_TYPE);
    CExpectAssert expect("false", 2);
    EXPECT_FALSE(plain.SetObjectValue(1));
    EXPECT_EQ(plain.GetObjectDateTime(), 0u);
    plain.ResetValueToDefault();
}
