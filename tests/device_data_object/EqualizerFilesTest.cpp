#include "common/utils/MessageService.h"
#include "device_data_object/controller/EqualizerObjController.h"
#include "tests/device_data_object/EqualizerTestSkin.h"
#include "tests/support/AssertExpectation.h"
#include "utility/JSonHelper.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMimeData>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
class CRecordedMessages : public CMessageServiceInterface
{
public:
    int ShowPredefinitedMessage(MESSAGE_TYPE type, const QString& text, bool) override
    {
        _Messages.append(qMakePair(type, text));
        return 0;
    }
    QList<QPair<MESSAGE_TYPE, QString>> _Messages;
};

CFilter Bell(double frequency, double gain, unsigned long order = 0)
{
    CFilter f;
    f.SetFilterType(1);
    f.SetFilterOrder(order);
    f.SetFilterFrequency(frequency);
    f.SetFilterGain(gain);
    f.SetFilterFactor(2.0);
    f.SetFilterColor(Qt::magenta);
    return f;
}

class EqualizerFilesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        vktest::LoadEqualizerTestSkin();
        ASSERT_TRUE(_Dir.isValid());
        CMessageServiceInterface::Register(&_Messages);
        _Source.AppendFilter({Bell(100, 3), Bell(1000, -2), Bell(5000, 1, 5)});
        _Source.SetGainDb(1.5);
        _Source.SetDelayMs(0.25);
        _Target.AppendFilter({Bell(50, 9)});
        _Target.SetGainDb(-7);
    }
    void TearDown() override { CMessageServiceInterface::Register(nullptr); }

    QString Path(const QString& name) const { return _Dir.filePath(name); }
    QStringList Texts() const
    {
        QStringList texts;
        for (const auto& m : _Messages._Messages)
            texts.append(m.second);
        return texts;
    }
    void ExpectTargetUnchanged()
    {
        EXPECT_EQ(_Target.NumFilters(), 1);
        EXPECT_EQ(_Target.GetGainDb(), -7.0);
        EXPECT_EQ(_Target.GetFilterGain(0), 9.0);
    }

    QTemporaryDir _Dir;
    CRecordedMessages _Messages;
    CEqualizerObjController _Source{16};
    CEqualizerObjController _Target{16};
};
}

TEST_F(EqualizerFilesTest, EqualizerFileRoundTripInTheCheckedEnvelope)
{
    ASSERT_TRUE(_Source.SaveDataToFile(Path("a.peq")));
    ASSERT_TRUE(_Target.ReadDataFromFile(Path("a.peq")));
    QList<CFilter> filters = _Source.GetFilters();
    EXPECT_FALSE(_Target.FiltersDifferent(filters));
    EXPECT_EQ(_Target.GetGainDb(), 1.5);
    EXPECT_EQ(_Target.GetDelayMs(), 0.25);
    EXPECT_TRUE(Texts().isEmpty());

    // The file is the binary JSON envelope whose checksum covers the binary form of the document.
    QFile file(Path("a.peq"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonObject envelope = QJsonDocument::fromBinaryData(file.readAll()).object();
    const QJsonObject buffer = envelope.value("buffer").toObject();
    EXPECT_EQ(envelope.value("j_son_key").toInt(), 1);
    EXPECT_EQ(envelope.value("buffer_crc").toString(), CJSonHelper().CalculateMD5JSon(buffer));
    EXPECT_EQ(buffer.value("eq").toObject().value("filters").toArray().count(), 3);
}

TEST_F(EqualizerFilesTest, RefusedFilesLeaveTheEqualizerAlone)
{
    ASSERT_TRUE(_Source.SaveDataToFile(Path("good.peq")));
    QFile good(Path("good.peq"));
    ASSERT_TRUE(good.open(QIODevice::ReadOnly));
    const QByteArray bytes = good.readAll();

    auto write = [this](const QString& name, const QByteArray& content)
    {
        QFile f(Path(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        return Path(name);
    };
    QByteArray flipped = bytes;
    flipped[flipped.size() / 2] = char(flipped[flipped.size() / 2] ^ 0x5A);
    QJsonObject compressor{{"compressor", QJsonObject{{"ratio", 2.0}}}};
    ASSERT_EQ(CJSonHelper().SaveJsonToFile(Path("other.cmp"), compressor), CJSonHelper::JSON_OPERATION_OK);

    struct CASE
    {
        const char* name;
        QString path;
        QString message;
    };
    const CASE cases[] = {
        {"truncated", write("cut.peq", bytes.left(bytes.size() - 9)), "Invalid file format"},
        {"damaged", write("flip.peq", flipped), "Invalid file format"},
        {"text", write("text.peq", "{\"eq\": {}}"), "Invalid file format"},
        {"empty", write("empty.peq", QByteArray()), "Invalid file format"},
        {"missing", Path("none.peq"), "Open file error"},
        {"another kind", Path("other.cmp"), "Invalid file format"},
    };
    for (const CASE& c : cases)
    {
        SCOPED_TRACE(c.name);
        _Messages._Messages.clear();
        EXPECT_FALSE(_Target.ReadDataFromFile(c.path));
        ExpectTargetUnchanged();
        ASSERT_EQ(Texts(), QStringList{c.message});
        EXPECT_EQ(_Messages._Messages.first().first, CMessageServiceInterface::MESSAGE_ERROR);
        // Presets read quietly.
        _Messages._Messages.clear();
        EXPECT_FALSE(_Target.ReadDataFromFileChoseVisualFeedback(c.path, false));
        EXPECT_TRUE(Texts().isEmpty());
        QList<int> linked;
        EXPECT_FALSE(_Target.ReadXoverDataFromFile(c.path, linked));
        ExpectTargetUnchanged();
    }

    // More biquads than the budget: the file was read (true), but not taken, and that is said.
    CEqualizerObjController small(5);
    small.AppendFilter({Bell(10, 1)});
    _Messages._Messages.clear();
    EXPECT_TRUE(small.ReadDataFromFile(Path("good.peq")));
    EXPECT_EQ(small.NumFilters(), 1);
    EXPECT_EQ(Texts(), QStringList{"Max resources reached"});
    EXPECT_EQ(_Messages._Messages.first().first, CMessageServiceInterface::MESSAGE_INFORMATION);
    CEqualizerObjController enough(6);
    EXPECT_TRUE(enough.ReadDataFromFile(Path("good.peq")));

    // A save that cannot happen is a failure and keeps the old file.
    _Messages._Messages.clear();
    EXPECT_FALSE(_Source.SaveDataToFile(Path("no/such/folder/x.peq")));
    EXPECT_EQ(Texts().count(), 1);
    {
        vktest::CExpectAssert expect("!file_name.isEmpty()", 3);
        EXPECT_FALSE(_Source.SaveDataToFile(QString()));
        EXPECT_FALSE(_Target.ReadDataFromFile(QString()));
        QList<int> linked;
        EXPECT_FALSE(_Target.ReadXoverDataFromFile(QString(), linked));
    }
    ExpectTargetUnchanged();
}

TEST_F(EqualizerFilesTest, CrossoverFile)
{
    CEqualizerObjController xover;
    QList<CFilter> four;
    for (int i = 0; i < 4; ++i)
        four.append(Bell(100.0 * (i + 1), i));
    xover.AppendFilter(four);
    QList<int> linked{2};
    ASSERT_TRUE(xover.SaveXoverDataToFile(Path("x.xvr"), linked));
    QJsonObject stored;
    ASSERT_EQ(CJSonHelper().ReadJsonFromFile(Path("x.xvr"), stored), CJSonHelper::JSON_OPERATION_OK);
    EXPECT_EQ(stored["eq"].toObject()["filters"].toArray().count(), 6);
    CEqualizerObjController back;
    ASSERT_TRUE(back.ReadXoverDataFromFile(Path("x.xvr"), linked));
    EXPECT_FALSE(back.FiltersDifferent(four));
}

TEST_F(EqualizerFilesTest, Clipboard)
{
    QClipboard* clipboard = QApplication::clipboard();
    _Source.SaveDataToClipboard();
    ASSERT_TRUE(clipboard->mimeData()->hasFormat("json_data"));
    QJsonObject document;
    int count = -1;
    ASSERT_TRUE(_Target.CountResourcesDataFromClipboard(document, &count, "ignored"));
    EXPECT_EQ(count, 3); // filters; they need 1 + 1 + 4 biquads
    EXPECT_EQ(_Target.CountBQuadFromJson(document, "eq"), 6);
    EXPECT_EQ(_Target.NumFilters(), 1);

    // A paste always answers true, so that the editors redraw; over the budget nothing is taken.
    CEqualizerObjController small(5);
    EXPECT_TRUE(small.ReadDataFromClipboard());
    EXPECT_EQ(Texts(), QStringList{"Max resources reached"});
    EXPECT_EQ(small.NumFilters(), 0);

    ASSERT_TRUE(_Target.ReadDataFromClipboard());
    QList<CFilter> filters = _Source.GetFilters();
    EXPECT_FALSE(_Target.FiltersDifferent(filters));

    // Text on the clipboard, or another kind of document: nothing is taken.
    clipboard->setText("{\"eq\": {}}");
    _Messages._Messages.clear();
    EXPECT_TRUE(_Target.ReadDataFromClipboard());
    EXPECT_TRUE(Texts().isEmpty());
    EXPECT_FALSE(_Target.CountResourcesDataFromClipboard(document, &count, "eq"));
    CJSonHelper().SaveJsonToClipboard(QJsonObject{{"compressor", QJsonObject()}});
    EXPECT_TRUE(_Target.ReadDataFromClipboard());
    EXPECT_EQ(Texts(), QStringList{"Invalid file format"});
    EXPECT_FALSE(_Target.FiltersDifferent(filters));
}

// Values no filter can be designed with (NaN or negative frequencies, a q factor of 0 or less,
// non-finite or huge gains and delays) would leave the whole equaliser without a design: the
// document is refused, from a file, the clipboard, a crossover file or a project alike.
TEST_F(EqualizerFilesTest, ImpossibleValuesAreRefused)
{
    const double nan = std::nan("");
    const double inf = std::numeric_limits<double>::infinity();
    QJsonObject good;
    _Source.SaveData(good, "eq");
    struct CASE
    {
        const char* name;
        int filter; // -1: the equaliser's own value
        const char* key;
        double value;
    };
    const CASE cases[] = {
        {"NaN frequency", 1, "freq", nan},
        {"negative frequency", 1, "freq", -100.0},
        {"no frequency", 0, "freq", 0.0},
        {"infinite frequency", 0, "freq", inf},
        {"frequency far too high", 2, "freq", 1e9},
        {"q factor of 0", 0, "q_factor", 0.0},
        {"negative q factor", 2, "q_factor", -1.0},
        {"NaN q factor", 1, "q_factor", nan},
        {"infinite gain", 0, "gain", inf},
        {"huge gain", 1, "gain", 1e6},
        {"NaN equaliser gain", -1, "gain", nan},
        {"huge equaliser gain", -1, "gain", -1e4},
        {"negative delay", -1, "dly", -1.0},
        {"infinite delay", -1, "dly", inf},
        {"huge delay", -1, "dly", 1e9},
    };
    for (const CASE& c : cases)
    {
        SCOPED_TRACE(c.name);
        QJsonObject equalizer = good.value("eq").toObject();
        if (c.filter < 0)
        {
            equalizer.insert(c.key, c.value);
        }
        else
        {
            QJsonArray array = equalizer.value("filters").toArray();
            QJsonObject filter = array.at(c.filter).toObject();
            filter.insert(c.key, c.value);
            array.replace(c.filter, filter);
            equalizer.insert("filters", array);
        }
        QJsonObject document{{"eq", equalizer}};
        const QString path = Path("impossible.peq");
        ASSERT_EQ(CJSonHelper().SaveJsonToFile(path, document), CJSonHelper::JSON_OPERATION_OK);

        _Messages._Messages.clear();
        EXPECT_FALSE(_Target.ReadDataFromFile(path));
        ExpectTargetUnchanged();
        EXPECT_EQ(Texts(), QStringList{"Invalid file format"});
        QList<int> linked;
        EXPECT_FALSE(_Target.ReadXoverDataFromFile(path, linked));
        ExpectTargetUnchanged();
        EXPECT_FALSE(_Target.ReadData(document, "eq"));
        _Target.ReadXoverData(document, linked, "eq");
        ExpectTargetUnchanged();

        CJSonHelper().SaveJsonToClipboard(document);
        _Messages._Messages.clear();
        EXPECT_TRUE(_Target.ReadDataFromClipboard());
        ExpectTargetUnchanged();
        EXPECT_EQ(Texts(), QStringList{"Invalid file format"});
    }

    // Values a filter does not use are not read, and a flat filter needs no frequency.
    QJsonObject equalizer = good.value("eq").toObject();
    QJsonArray array = equalizer.value("filters").toArray();
    array.append(QJsonObject{{"type", 0}, {"freq", 0.0}});
    array.append(QJsonObject{{"type", 7}, {"freq", 80.0}, {"gain", nan}, {"q_factor", -1.0}});
    equalizer.insert("filters", array);
    EXPECT_TRUE(_Target.ReadData(QJsonObject{{"eq", equalizer}}, "eq"));
    EXPECT_EQ(_Target.NumFilters(), 5);
}
