#include "utility/JSonHelper.h"

#include "QsLogging/QsLog.h"
#include "common/utils/FileReadLimit.h"
#include "common/utils/MessageService.h"
#include "tests/support/AssertExpectation.h"
#include "tests/utility/BinaryJsonBytes.h"

#include <QClipboard>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMimeData>
#include <QMutex>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <thread>

namespace
{
QJsonObject SampleProject()
{
    QJsonObject item;
    item.insert("uid", 7);
    item.insert("name", QStringLiteral("Stage left"));
    item.insert("x_pos", 12.5);
    item.insert("widht", 3.25);
    QJsonObject project;
    project.insert("file_version", 3);
    project.insert("items", QJsonArray{item, QJsonObject{{"uid", 8}, {"product", 65793}}});
    project.insert("venue_name", QStringLiteral("Hall \u00e9t\u00e9"));
    return project;
}

QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray EnvelopeBytes(const QJsonObject& buffer, const QJsonValue& crc, bool with_marker)
{
    QJsonObject envelope{{"buffer", buffer}, {"buffer_crc", crc}};
    if (with_marker)
        envelope.insert("j_son_key", 1);
    return QJsonDocument(envelope).toBinaryData();
}

class JSonHelperFile : public ::testing::Test
{
protected:
    QString Path(const QString& name) const { return _Dir.filePath(name); }
    QTemporaryDir _Dir;
    CJSonHelper _Helper;
};
}

TEST_F(JSonHelperFile, RoundTripWritesAChecksummedBinaryEnvelope)
{
    const QString path = Path("project.kvx");
    const QJsonObject project = SampleProject();
    ASSERT_EQ(_Helper.SaveJsonToFile(path, project), CJSonHelper::JSON_OPERATION_OK);

    // The file is the binary JSON document of the envelope: "qbjs", version 1, ...
    const QByteArray bytes = ReadBytes(path);
    ASSERT_GE(bytes.size(), 8);
    EXPECT_EQ(bytes.left(8), QByteArray("qbjs\x01\x00\x00\x00", 8));
    const QJsonObject envelope = QJsonDocument::fromBinaryData(bytes, QJsonDocument::Validate).object();
    EXPECT_EQ(envelope.keys(), (QStringList{"buffer", "buffer_crc", "j_son_key"}));
    EXPECT_EQ(envelope.value("j_son_key").toInt(), 1);
    EXPECT_EQ(envelope.value("buffer").toObject(), project);
    // ... and its checksum is the MD5 of the object's own binary document, in upper case.
    const QByteArray own = QJsonDocument(project).toBinaryData();
    EXPECT_EQ(envelope.value("buffer_crc").toString(),
              QString::fromLatin1(QCryptographicHash::hash(own, QCryptographicHash::Md5).toHex().toUpper()));

    QJsonObject read{{"stale", true}};
    EXPECT_EQ(_Helper.ReadJsonFromFile(path, read), CJSonHelper::JSON_OPERATION_OK);
    EXPECT_EQ(read, project);
    EXPECT_EQ(_Helper.CheckJsonFileIntegrity(path), CJSonHelper::JSON_OPERATION_OK);
    EXPECT_FALSE(_Helper.CheckDataIsDifferent(path, project));
    QJsonObject changed = project;
    changed.insert("venue_name", "Other");
    EXPECT_TRUE(_Helper.CheckDataIsDifferent(path, changed));
    EXPECT_TRUE(_Helper.CheckDataIsDifferent(Path("missing.kvx"), project));

    // An empty object is a legitimate content and reads back as one.
    const QString empty_path = Path("empty.kvx");
    ASSERT_EQ(_Helper.SaveJsonToFile(empty_path, QJsonObject()), CJSonHelper::JSON_OPERATION_OK);
    read = QJsonObject{{"stale", true}};
    EXPECT_EQ(_Helper.ReadJsonFromFile(empty_path, read), CJSonHelper::JSON_OPERATION_OK);
    EXPECT_TRUE(read.isEmpty());

    // Saving again replaces the file whole.
    ASSERT_EQ(_Helper.SaveJsonToFile(path, changed), CJSonHelper::JSON_OPERATION_OK);
    EXPECT_EQ(_Helper.ReadJsonFromFile(path, read), CJSonHelper::JSON_OPERATION_OK);
    EXPECT_EQ(read, changed);
}

TEST_F(JSonHelperFile, FingerprintIsStableAcrossRunsAndThreads)
{
    // Qt gives no bytes for a lone empty object's document: its fingerprint is the MD5 of
    // nothing, as in every file written so far.
    EXPECT_EQ(_Helper.CalculateMD5JSon(QJsonObject()), "D41D8CD98F00B204E9800998ECF8427E");
    const QString here = _Helper.CalculateMD5JSon(SampleProject());
    EXPECT_EQ(here.size(), 32);
    EXPECT_TRUE(QRegExp("[0-9A-F]{32}").exactMatch(here)) << here.toStdString();
    QString there;
    std::thread other([&] { there = CJSonHelper().CalculateMD5JSon(SampleProject()); });
    other.join();
    EXPECT_EQ(there, here);
    EXPECT_NE(_Helper.CalculateMD5JSon(QJsonObject{{"a", 1}}), _Helper.CalculateMD5JSon(QJsonObject{{"a", 2}}));
}

TEST_F(JSonHelperFile, ChecksumMismatchIsRefusedWithAnEmptyObject)
{
    const QJsonObject project = SampleProject();
    const QString good_crc = _Helper.CalculateMD5JSon(project);
    struct Case
    {
        const char* name;
        QJsonValue crc;
    } cases[] = {
        {"other digest", QJsonValue(QStringLiteral("00000000000000000000000000000000"))},
        {"lower case", QJsonValue(good_crc.toLower())},
        {"missing", QJsonValue(QJsonValue::Undefined)},
        {"not a string", QJsonValue(12)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const QString path = Path("bad_crc.kvx");
        QJsonObject envelope{{"buffer", project}, {"j_son_key", 1}};
        if (!c.crc.isUndefined())
            envelope.insert("buffer_crc", c.crc);
        WriteBytes(path, QJsonDocument(envelope).toBinaryData());
        QJsonObject read{{"stale", true}};
        EXPECT_EQ(_Helper.ReadJsonFromFile(path, read), CJSonHelper::JSON_OPERATION_INVALID_FORMAT);
        EXPECT_TRUE(read.isEmpty());
        EXPECT_EQ(_Helper.CheckJsonFileIntegrity(path), CJSonHelper::JSON_OPERATION_INVALID_FORMAT);
        EXPECT_TRUE(_Helper.CheckDataIsDifferent(path, project));
    }

    // Envelopes from before the checksum carry neither member and are read without a check;
    // a checksum without the marker is still checked.
    const QString old_path = Path("old.kvx");
    WriteBytes(old_path, QJsonDocument(QJsonObject{{"buffer", project}}).toBinaryData());
    QJsonObject read;
    EXPECT_EQ(_Helper.ReadJsonFromFile(old_path, read), CJSonHelper::JSON_OPERATION_OK);
    EXPECT_EQ(read, project);
    WriteBytes(old_path, EnvelopeBytes(project, QStringLiteral("whatever"), false));
    EXPECT_EQ(_Helper.ReadJsonFromFile(old_path, read), CJSonHelper::JSON_OPERATION_INVALID_FORMAT);
    EXPECT_TRUE(read.isEmpty());
    WriteBytes(old_path, EnvelopeBytes(project, good_crc, false));
    EXPECT_EQ(_Helper.ReadJsonFromFile(old_path, read), CJSonHelper::JSON_OPERATION_OK);
    EXPECT_EQ(read, project);
}

// One flipped bit in the marker's name must not switch the checksum off for the rest.
TEST_F(JSonHelperFile, DamagedMarkerNameKeepsTheChecksum)
{
    const QString path = Path("venue.kvx");
    const QJsonObject venue{{"venue_name", QStringLiteral("alpha")}};
    ASSERT_EQ(_Helper.SaveJsonToFile(path, venue), CJSonHelper::JSON_OPERATION_OK);
    QByteArray bytes = ReadBytes(path);
    const int marker = bytes.indexOf("j_son_key");
    ASSERT_GE(marker, 0);
    bytes[marker + 8] = char(bytes[marker + 8] ^ 0x01); // "j_son_kex"
    WriteBytes(path, bytes);
    QJsonObject read;
    EXPECT_EQ(_Helper.ReadJsonFromFile(path, read), CJSonHelper::JSON_OPERATION_OK);
    EXPECT_EQ(read, venue);

    const int value = bytes.indexOf("alpha");
    ASSERT_GE(value, 0);
    bytes[value + 4] = 'b';
    WriteBytes(path, bytes);
    EXPECT_EQ(_Helper.ReadJsonFromFile(path, read), CJSonHelper::JSON_OPERATION_INVALID_FORMAT);
    EXPECT_TRUE(read.isEmpty());
}

// Qt's reader recurses once per level: 70,000 nested arrays (about 1.1 MB) would overflow the
// stack. The file and the clipboard refuse the document instead.
TEST_F(JSonHelperFile, DeeplyNestedDocumentsAreRefused)
{
    const QByteArray deep = vktest::BufferDocument(vktest::NestedArrays(70000));
    ASSERT_GT(deep.size(), 1000000);
    const QString path = Path("deep.kvx");
    WriteBytes(path, deep);
    QJsonObject read{{"stale", true}};
    EXPECT_EQ(_Helper.ReadJsonFromFile(path, read), CJSonHelper::JSON_OPERATION_INVALID_FORMAT);
    EXPECT_TRUE(read.isEmpty());
    EXPECT_EQ(_Helper.CheckJsonFileIntegrity(path), CJSonHelper::JSON_OPERATION_INVALID_FORMAT);

    // Nesting below the bound is read.
    QJsonArray nested;
    for (int level = 1; level < 400; ++level)
        nested = QJsonArray{nested};
    const QJsonObject shallow{{"nested", nested}};
    ASSERT_EQ(_Helper.SaveJsonToFile(path, shallow), CJSonHelper::JSON_OPERATION_OK);
    EXPECT_EQ(_Helper.ReadJsonFromFile(path, read), CJSonHelper::JSON_OPERATION_OK);
    EXPECT_EQ(read, shallow);
}

namespace
{
class CFixedReadLimit : public IFileReadLimitProvider
{
public:
    explicit CFixedReadLimit(qint64 bytes) : _Bytes(bytes) {}
    qint64 GetMaxFileReadBytes() const override { return _Bytes; }

private:
    qint64 _Bytes;
};
}

// Files are read up to the configured limit (64 MiB unless set), never whole whatever their size.
TEST_F(JSonHelperFile, FilesAreReadWithinTheSizeLimit)
{
    EXPECT_EQ(CFileReadLimit::GetMaxFileReadBytes(), qint64(64) * 1024 * 1024);
    QJsonObject read;
    // Without end: taken up to the limit, then refused.
    EXPECT_EQ(_Helper.ReadJsonFromFile("/dev/zero", read), CJSonHelper::JSON_OPERATION_INVALID_FORMAT);
    // Larger than the limit (a sparse file): refused before it is read.
    const QString big = Path("big.kvx");
    {
        QFile file(big);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(CFileReadLimit::GetMaxFileReadBytes() + 1));
    }
    EXPECT_EQ(_Helper.ReadJsonFromFile(big, read), CJSonHelper::JSON_OPERATION_INVALID_FORMAT);

    // The setting moves the limit.
    const QString path = Path("project.kvx");
    ASSERT_EQ(_Helper.SaveJsonToFile(path, SampleProject()), CJSonHelper::JSON_OPERATION_OK);
    const qint64 size = QFileInfo(path).size();
    const CFixedReadLimit exact(size);
    const CFixedReadLimit smaller(size - 1);
    CFileReadLimit::SetProvider(&smaller);
    EXPECT_EQ(_Helper.ReadJsonFromFile(path, read), CJSonHelper::JSON_OPERATION_INVALID_FORMAT);
    CFileReadLimit::SetProvider(&exact);
    EXPECT_EQ(_Helper.ReadJsonFromFile(path, read), CJSonHelper::JSON_OPERATION_OK);
    EXPECT_EQ(read, SampleProject());
    CFileReadLimit::SetProvider(nullptr);
    EXPECT_EQ(CFileReadLimit::GetMaxFileReadBytes(), CFileReadLimit::DEFAULT_MAX_FILE_READ_BYTES);
}

TEST_F(JSonHelperFile, DamagedTruncatedAndForeignBytesAreRefused)
{
    const QString good = Path("good.kvx");
    ASSERT_EQ(_Helper.SaveJsonToFile(good, SampleProject()), CJSonHelper::JSON_OPERATION_OK);
    const QByteArray bytes = ReadBytes(good);

    QList<QPair<QString, QByteArray>> cases;
    for (int length : {0, 4, 8, 12, bytes.size() / 2, bytes.size() - 1})
        cases.append({QStringLiteral("truncated to %1").arg(length), bytes.left(length)});
    // Damage inside the header, the top-level size, a value offset and the text of a key.
    for (int at : {1, 9, 20, bytes.size() / 2, bytes.size() - 3})
    {
        QByteArray damaged = bytes;
        damaged[at] = static_cast<char>(damaged[at] ^ 0x5A);
        cases.append({QStringLiteral("byte %1 damaged").arg(at), damaged});
    }
    cases.append({"JSON text", QJsonDocument(SampleProject()).toJson()});
    cases.append({"binary array", QJsonDocument(QJsonArray{1, 2}).toBinaryData()});
    cases.append({"no buffer", QJsonDocument(QJsonObject{{"file_version", 3}}).toBinaryData()});
    cases.append({"buffer not an object", EnvelopeBytes(QJsonObject(), QString(), false).replace("buffer", "bufxer")});

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.first.toStdString());
        const QString path = Path("damaged.kvx");
        WriteBytes(path, c.second);
        QJsonObject read{{"stale", true}};
        EXPECT_EQ(_Helper.ReadJsonFromFile(path, read), CJSonHelper::JSON_OPERATION_INVALID_FORMAT);
        EXPECT_TRUE(read.isEmpty());
    }
}

TEST_F(JSonHelperFile, MissingFolderGivesOpenErrors)
{
    const QString path = Path("no/such/folder/project.kvx");
    EXPECT_EQ(_Helper.SaveJsonToFile(path, SampleProject()), CJSonHelper::JSON_OPERATION_OPEN_ERROR);
    QJsonObject read{{"kept", true}};
    EXPECT_EQ(_Helper.ReadJsonFromFile(path, read), CJSonHelper::JSON_OPERATION_OPEN_ERROR);
    EXPECT_EQ(read, QJsonObject({{"kept", true}}));
    EXPECT_EQ(_Helper.CheckJsonFileIntegrity(path), CJSonHelper::JSON_OPERATION_OPEN_ERROR);
}

// The process may write files of at most 4 kB while the bigger document is saved: the write
// fails part-way, and the previous file must stay whole, with no temporary file left behind.
TEST_F(JSonHelperFile, FailedWriteKeepsTheOldFile)
{
    const QString path = Path("project.kvx");
    const QJsonObject old_project = SampleProject();
    ASSERT_EQ(_Helper.SaveJsonToFile(path, old_project), CJSonHelper::JSON_OPERATION_OK);
    const QByteArray old_bytes = ReadBytes(path);
    ASSERT_LT(old_bytes.size(), 4096);

    QJsonArray many;
    for (int i = 0; i < 2000; ++i)
        many.append(QStringLiteral("item number %1").arg(i));
    const QJsonObject big{{"items", many}};

    struct rlimit saved;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    struct rlimit small = saved;
    small.rlim_cur = 4096;
    auto previous_handler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const CJSonHelper::JSON_OPERATION_RESULT result = _Helper.SaveJsonToFile(path, big);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous_handler);

    EXPECT_EQ(result, CJSonHelper::JSON_OPERATION_WRITE_ERROR);
    EXPECT_EQ(ReadBytes(path), old_bytes);
    QJsonObject read;
    EXPECT_EQ(_Helper.ReadJsonFromFile(path, read), CJSonHelper::JSON_OPERATION_OK);
    EXPECT_EQ(read, old_project);
    EXPECT_EQ(QDir(_Dir.path()).entryList(QDir::Files), QStringList{"project.kvx"});
}

TEST(JSonHelperClipboard, EnvelopeOnTheClipboard)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    ASSERT_NE(clipboard, nullptr);
    CJSonHelper helper;
    const QJsonObject eq{{"gain", 1.5}, {"dly", 0.25}};

    helper.SaveJsonToClipboard(eq);
    ASSERT_TRUE(clipboard->mimeData()->hasFormat("json_data"));
    QJsonObject read;
    EXPECT_TRUE(helper.ReadJsonFromClipboard(read));
    EXPECT_EQ(read, eq);

    // Tampered data: checked even without the marker.
    auto* tampered = new QMimeData();
    tampered->setData("json_data", EnvelopeBytes(eq, QStringLiteral("0123"), false));
    clipboard->setMimeData(tampered);
    read = QJsonObject{{"stale", true}};
    EXPECT_FALSE(helper.ReadJsonFromClipboard(read));
    EXPECT_TRUE(read.isEmpty());

    // A document nested too deeply for Qt's reader, offered by any program.
    auto* deep = new QMimeData();
    deep->setData("json_data", vktest::BufferDocument(vktest::NestedArrays(70000)));
    clipboard->setMimeData(deep);
    read = QJsonObject{{"stale", true}};
    EXPECT_FALSE(helper.ReadJsonFromClipboard(read));
    EXPECT_TRUE(read.isEmpty());

    clipboard->setText("just text");
    read = QJsonObject{{"stale", true}};
    EXPECT_FALSE(helper.ReadJsonFromClipboard(read));
    EXPECT_TRUE(read.isEmpty());

    clipboard->clear();
    read = QJsonObject{{"kept", true}};
    EXPECT_FALSE(helper.ReadJsonFromClipboard(read));
    EXPECT_EQ(read, QJsonObject({{"kept", true}}));
}

namespace
{
struct MessageCall
{
    CMessageServiceInterface::MESSAGE_TYPE type;
    QString text;
    bool plain;
};

class CRecordingMessageService : public CMessageServiceInterface
{
public:
    int ShowPredefinitedMessage(MESSAGE_TYPE type, const QString& text, bool plain) override
    {
        calls.push_back({type, text, plain});
        return 0;
    }
    std::vector<MessageCall> calls;
};

QMutex log_mutex;
QStringList log_lines;
void CollectLog(const QString& message, QsLogging::Level)
{
    QMutexLocker lock(&log_mutex);
    log_lines.append(message);
}
}

TEST(JSonHelperMessages, TextsAndWhereTheyGo)
{
    const std::pair<CJSonHelper::JSON_OPERATION_RESULT, const char*> texts[] = {
        {CJSonHelper::JSON_OPERATION_OK, ""},
        {CJSonHelper::JSON_OPERATION_WRITE_ERROR, "Error on write file"},
        {CJSonHelper::JSON_OPERATION_OPEN_ERROR, "Open file error"},
        {CJSonHelper::JSON_OPERATION_INVALID_FORMAT, "Invalid file format"},
        {CJSonHelper::JSON_OPERATION_GENERIC_ERROR, "Generic error"},
    };
    for (const auto& t : texts)
    {
        QString text = "x";
        CJSonHelper::GetOperationMessage(t.first, text);
        EXPECT_EQ(text, QString(t.second));
    }
    {
        vktest::CExpectAssert expect("false", 2);
        QString text = "x";
        CJSonHelper::GetOperationMessage(static_cast<CJSonHelper::JSON_OPERATION_RESULT>(5), text);
        EXPECT_TRUE(text.isEmpty());
        CJSonHelper::ShowOperationMessage(static_cast<CJSonHelper::JSON_OPERATION_RESULT>(9));
    }

    // Without a registered message service the text is logged.
    auto destination = QsLogging::DestinationFactory::MakeFunctorDestination(&CollectLog);
    QsLogging::Logger::instance().addDestination(destination);
    CJSonHelper::ShowOperationMessage(CJSonHelper::JSON_OPERATION_OPEN_ERROR);
    QsLogging::Logger::instance().waitForWritten();
    QsLogging::Logger::instance().removeDestination(destination);
    {
        QMutexLocker lock(&log_mutex);
        EXPECT_EQ(log_lines.filter("Open file error").size(), 1) << log_lines.join("\n").toStdString();
    }

    CRecordingMessageService service;
    CMessageServiceInterface::Register(&service);
    CJSonHelper::ShowOperationMessage(CJSonHelper::JSON_OPERATION_OK);
    CJSonHelper::ShowOperationMessage(CJSonHelper::JSON_OPERATION_INVALID_FORMAT);
    CMessageServiceInterface::Register(nullptr);
    ASSERT_EQ(service.calls.size(), 1u);
    EXPECT_EQ(service.calls[0].type, CMessageServiceInterface::MESSAGE_ERROR);
    EXPECT_EQ(service.calls[0].text, "Invalid file format");
    EXPECT_FALSE(service.calls[0].plain);
}
