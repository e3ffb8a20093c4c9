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

    // More biquads than the budget: read, but refused, and said so.
    CEqualizerObjController small(5);
    small.AppendFilter({Bell(10, 1)});
    _Messages._Messages.clear();
    EXPECT_FALSE(small.ReadDataFromFile(Path("good.peq")));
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
    EXPECT_EQ(count, 6); // biquads: 1 + 1 + 4
    EXPECT_EQ(_Target.NumFilters(), 1);

    CEqualizerObjController small(5);
    EXPECT_FALSE(small.ReadDataFromClipboard());
    EXPECT_EQ(Texts(), QStringList{"Max resources reached"});
    EXPECT_EQ(small.NumFilters(), 0);

    ASSERT_TRUE(_Target.ReadDataFromClipboard());
    QList<CFilter> filters = _Source.GetFilters();
    EXPECT_FALSE(_Target.FiltersDifferent(filters));

    // Text on the clipboard, or another kind of document: nothing is taken.
    clipboard->setText("{\"eq\": {}}");
    EXPECT_FALSE(_Target.ReadDataFromClipboard());
    EXPECT_FALSE(_Target.CountResourcesDataFromClipboard(document, &count, "eq"));
    CJSonHelper().SaveJsonToClipboard(QJsonObject{{"compressor", QJsonObject()}});
    EXPECT_FALSE(_Target.ReadDataFromClipboard());
    EXPECT_FALSE(_Target.FiltersDifferent(filters));
}
