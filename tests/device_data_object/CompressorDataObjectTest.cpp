#include "common/utils/MessageService.h"
#include "device_data_object/controller/CompressorDataObjController.h"
#include "tests/support/AssertExpectation.h"
#include "utility/JSonHelper.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

using vktest::CExpectAssert;

namespace
{
// attack 1..100, release 10..1000, hold 0..50, make-up 0..20 dB, ratio 1..50, threshold -60..0.
CCompressorDataObjModel Model(double threashold = -20, double ratio = 4, double gain = 0)
{
    return CCompressorDataObjModel(5, 1, 100, 100, 10, 1000, 10, 0, 50, gain, 0, 20, ratio, 1, 50, threashold, -60, 0,
                                   0, 1, 0, false);
}

CCompressorDataObjController Make(const CCompressorDataObjModel& m = Model())
{
    return CCompressorDataObjController(COMPRESSOR_OBJ_TYPE_ID, 0, true, true, NO_LOCK_CONTEXT, m);
}
}

TEST(CompressorDataObjectTest, RangeAndClampRules)
{
    auto c = Make();
    EXPECT_TRUE(c.SetRatio(8));
    EXPECT_FALSE(c.SetRatio(8));
    EXPECT_FALSE(c.SetRatio(51));
    EXPECT_FALSE(c.SetAttackTime(std::nan("")));
    EXPECT_TRUE(c.SetAttackTime(100)); // inclusive end
    EXPECT_EQ(c.GetRatio(), 8);

    struct Case
    {
        double start, gain;
        bool changed;
        double stored;
    };
    const Case gains[] = {
        {0, 30, true, 20},   // clamped to the maximum
        {20, 30, true, 20},  // already at the maximum: a clamped value still answers true
        {10, -5, true, 0},   // clamped to the minimum
        {0, -5, true, 0},    // already at the minimum
        {10, 10, false, 10}, // unchanged
        {10, 12.5, true, 12.5}, {10, std::nan(""), false, 10},
    };
    for (const Case& g : gains)
    {
        auto gc = Make(Model(-20, 4, g.start));
        EXPECT_EQ(gc.SetMakeUpGain(g.gain), g.changed) << g.start << " -> " << g.gain;
        EXPECT_EQ(gc.GetMakeUpGain(), g.stored) << g.start << " -> " << g.gain;
    }
}

TEST(CompressorDataObjectTest, CompareAndCopies)
{
    auto c = Make();
    EXPECT_TRUE(c.CompareValues(5, 100, 10, 0, 4, -20, false));
    EXPECT_FALSE(c.CompareValues(5, 100, 10, 0, 4, -20, true));
    CCompressorDataObjController copy(&c);
    EXPECT_EQ(copy.GetObjectBlockID(), c.GetObjectBlockID());
    EXPECT_TRUE(copy.SetRatio(2));
    c.CopyCompressorFrom(&copy);
    EXPECT_EQ(c.GetRatio(), 2);
    CExpectAssert expect("data != NULL");
    c.SetDataModel(nullptr);
}

TEST(CompressorDataObjectTest, TransferCurves)
{
    auto c = Make();
    QList<double> curve;
    c.GetCompressorBuffer(curve, 54);
    ASSERT_EQ(curve.size(), 54);
    EXPECT_DOUBLE_EQ(curve.last(), 0.17782793939113617);
    EXPECT_DOUBLE_EQ(curve.at(53 - 10), 0.4216965138912201);
    for (int k = 0; k <= 53 - 20; ++k)
        EXPECT_EQ(curve.at(k), 1.0) << k;

    auto limiter = Make(Model(-20, 50));
    limiter.GetCompressorBuffer(curve, 54);
    EXPECT_DOUBLE_EQ(curve.last(), 0.10000000149011612);

    // Make-up gain multiplies every point; the legacy curve ignores it and starts at the minimum.
    auto boosted = Make(Model(-20, 4, 6));
    boosted.GetCompressorBuffer(curve, 54);
    EXPECT_NEAR(curve.first(), std::pow(10.0, 6.0 / 20.0), 1e-6);
    boosted.GetCompressorBufferLegacy(curve, 34);
    ASSERT_EQ(curve.size(), 34);
    EXPECT_EQ(curve.first(), 1.0);                       // -60 dB input
    EXPECT_EQ(curve.at(13), 1.0);                        // -21 dB: below the threshold
    EXPECT_DOUBLE_EQ(curve.at(20), 0.17782793939113617); // 0 dB input, no make-up gain
    EXPECT_DOUBLE_EQ(curve.at(33), static_cast<float>(std::pow(10.0, ((39.0 + 20.0) / 4.0 - 20.0 - 39.0) / 20.0)));

    CExpectAssert expect("num_point > 0");
    c.GetCompressorBuffer(curve, 0);
}

// The offset moves the knee of the transfer curve (threshold + offset); the legacy curve, which
// the device computes from the threshold alone, does not take it.
TEST(CompressorDataObjectTest, TheOffsetMovesTheKneeOfTheTransferCurveOnly)
{
    CCompressorDataObjModel model = Model(-20, 4);
    model.SetOffset(6.0); // knee at -14 dB
    auto c = Make(model);
    QList<double> curve;
    c.GetCompressorBuffer(curve, 54);
    ASSERT_EQ(curve.size(), 54);
    for (int k = 0; k <= 53 - 14; ++k)
        EXPECT_EQ(curve.at(k), 1.0) << k;
    EXPECT_LT(curve.at(53 - 13), 1.0);
    const double last = std::pow(10.0, ((0.0 + 14.0) / 4.0 - 14.0) / 20.0); // 0 dB in, -10.5 dB out
    EXPECT_DOUBLE_EQ(curve.last(), static_cast<float>(last));

    QList<double> legacy;
    c.GetCompressorBufferLegacy(legacy, 34);
    QList<double> without_offset;
    Make(Model(-20, 4)).GetCompressorBufferLegacy(without_offset, 34);
    EXPECT_EQ(legacy, without_offset);
}

TEST(CompressorDataObjectTest, JsonTagsAndRules)
{
    auto c = Make();
    c.SetByPassStatus(true);
    QJsonObject saved;
    c.SaveData(saved, QString());
    const QJsonObject inner = saved.value("compressor").toObject();
    EXPECT_FALSE(inner.contains("tag"));
    EXPECT_EQ(inner.value("threashold").toDouble(), -20);
    EXPECT_FALSE(inner.contains("threshold"));

    QJsonObject tagged;
    c.SaveData(tagged, QStringLiteral("limiter"));
    EXPECT_EQ(tagged.value("compressor").toObject().value("tag").toString(), QStringLiteral("limiter"));

    auto other = Make(Model(-30, 2, 3));
    other.ReadData(tagged, QStringLiteral("compressor")); // another tag: nothing changes
    EXPECT_EQ(other.GetThreashold(), -30);
    other.ReadData(tagged, QString()); // no tag asked: applied
    EXPECT_EQ(other.GetThreashold(), -20);
    EXPECT_EQ(other.GetRatio(), 4);
    EXPECT_TRUE(other.GetByPassStatus());

    // Out-of-range values are dropped one by one; a missing "by_pass" reads as false.
    QJsonObject partial{{"compressor", QJsonObject{{"threashold", -99.0}, {"ratio", 3.0}, {"make_up_gain", 99.0}}}};
    other.ReadData(partial, QString());
    EXPECT_EQ(other.GetThreashold(), -20);
    EXPECT_EQ(other.GetRatio(), 3);
    EXPECT_EQ(other.GetMakeUpGain(), 20);
    EXPECT_FALSE(other.GetByPassStatus());
}

TEST(CompressorDataObjectTest, FilesAndClipboard)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("dyn.cmp");
    auto c = Make(Model(-12, 6, 2));
    ASSERT_TRUE(c.SaveDataToFile(path));
    auto back = Make();
    ASSERT_TRUE(back.ReadDataFromFile(path));
    EXPECT_TRUE(back.CompareValues(5, 100, 10, 2, 6, -12, false));

    // A damaged (truncated) file is refused and changes nothing.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.resize(f.size() / 2));
    f.close();
    auto untouched = Make();
    EXPECT_FALSE(untouched.ReadDataFromFile(path));
    EXPECT_EQ(untouched.GetThreashold(), -20);

    ASSERT_TRUE(c.SaveDataToClipboard(QStringLiteral("A")));
    auto pasted = Make();
    EXPECT_TRUE(pasted.ReadDataFromClipboard(QStringLiteral("B"))); // read, but not applied
    EXPECT_EQ(pasted.GetThreashold(), -20);
    EXPECT_TRUE(pasted.ReadDataFromClipboard(QStringLiteral("A")));
    EXPECT_EQ(pasted.GetThreashold(), -12);
}

namespace
{
class CRecordedMessages : public CMessageServiceInterface
{
public:
    int ShowPredefinitedMessage(MESSAGE_TYPE type, const QString& text, bool) override
    {
        texts.append(text);
        types.append(type);
        return 0;
    }
    QStringList texts;
    QList<MESSAGE_TYPE> types;
};
}

// Another kind of document would read as zeros everywhere (threshold 0 dB, make-up gain 0,
// by-pass off). It changes nothing; a file or a paste of it says "Invalid file format".
TEST(CompressorDataObjectTest, ForeignDocumentsChangeNothing)
{
    CRecordedMessages messages;
    CMessageServiceInterface::Register(&messages);
    QTemporaryDir dir;
    auto c = Make(Model(-12, 6, 2));
    ASSERT_TRUE(c.SetByPassStatus(true));
    ASSERT_TRUE(c.SetHoldTime(20));
    auto unchanged = [&c] { return c.CompareValues(5, 100, 20, 2, 6, -12, true); };

    const std::pair<const char*, QJsonObject> documents[] = {
        {"an equaliser", {{"eq", QJsonObject{{"filters", QJsonArray()}, {"gain", 0.0}, {"dly", 0.0}}}}},
        {"an empty object", QJsonObject()},
        {"a compressor without values", {{"compressor", QJsonObject{{"tag", "A"}}}}},
        {"a compressor that is no object", {{"compressor", 3}}},
    };
    for (const auto& document : documents)
    {
        SCOPED_TRACE(document.first);
        c.ReadData(document.second, QString());
        EXPECT_TRUE(unchanged());

        const QString path = dir.filePath("other.cmp");
        ASSERT_EQ(CJSonHelper().SaveJsonToFile(path, document.second), CJSonHelper::JSON_OPERATION_OK);
        messages.texts.clear();
        messages.types.clear();
        EXPECT_FALSE(c.ReadDataFromFile(path));
        EXPECT_TRUE(unchanged());
        EXPECT_EQ(messages.texts, QStringList{"Invalid file format"});
        EXPECT_EQ(messages.types,
                  QList<CMessageServiceInterface::MESSAGE_TYPE>{CMessageServiceInterface::MESSAGE_ERROR});

        CJSonHelper().SaveJsonToClipboard(document.second);
        messages.texts.clear();
        EXPECT_FALSE(c.ReadDataFromClipboard(QString()));
        EXPECT_TRUE(unchanged());
        EXPECT_EQ(messages.texts, QStringList{"Invalid file format"});
    }

    // Text on the clipboard is no document at all: nothing to say.
    QApplication::clipboard()->setText("{\"compressor\": {}}");
    messages.texts.clear();
    EXPECT_FALSE(c.ReadDataFromClipboard(QString()));
    EXPECT_TRUE(unchanged());
    EXPECT_TRUE(messages.texts.isEmpty());
    CMessageServiceInterface::Register(nullptr);
}
