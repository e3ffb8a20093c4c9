#include "common/utils/FolderCompressor.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <sys/resource.h>
#include <unistd.h>
#include <utility>
#include <vector>
#include <zlib.h>

namespace
{
class FolderCompressorTest : public ::testing::Test
{
protected:
    QString Path(const QString& relative) const { return _Dir.filePath(relative); }

    void Write(const QString& relative, const QByteArray& content)
    {
        const QString path = Path(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    QByteArray Read(const QString& relative) const
    {
        QFile file(Path(relative));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    // The records of an archive, read independently of the compressor.
    std::vector<std::pair<QString, QByteArray>> Records(const QString& relative) const
    {
        std::vector<std::pair<QString, QByteArray>> records;
        QFile file(Path(relative));
        if (!file.open(QIODevice::ReadOnly))
            return records;
        QDataStream stream(&file);
        while (!stream.atEnd())
        {
            QString path;
            QByteArray data;
            stream >> path >> data;
            records.emplace_back(path, qUncompress(data));
        }
        return records;
    }

    // An archive written record by record, as a crafted or damaged file would be.
    void WriteArchive(const QString& relative, const std::vector<std::pair<QString, QByteArray>>& records)
    {
        QFile file(Path(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        QDataStream stream(&file);
        for (const auto& record : records)
            stream << record.first << record.second;
    }

    std::vector<QString> Paths(const QString& relative) const
    {
        std::vector<QString> paths;
        for (const auto& record : Records(relative))
            paths.push_back(record.first);
        return paths;
    }

    QTemporaryDir _Dir;
    CFolderCompressor _Compressor;
};

// A zlib stream of size zero bytes, made in steps.
QByteArray DeflatedZeros(qint64 size)
{
    z_stream stream{};
    EXPECT_EQ(deflateInit(&stream, Z_BEST_COMPRESSION), Z_OK);
    const std::vector<char> zeros(1 << 20, 0);
    std::vector<char> step(1 << 16);
    QByteArray out;
    qint64 left = size;
    int status = Z_OK;
    while (status != Z_STREAM_END)
    {
        const qint64 now = std::min<qint64>(left, qint64(zeros.size()));
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.data()));
        stream.avail_in = uInt(now);
        left -= now;
        do
        {
            stream.next_out = reinterpret_cast<Bytef*>(step.data());
            stream.avail_out = uInt(step.size());
            status = deflate(&stream, left == 0 ? Z_FINISH : Z_NO_FLUSH);
            out.append(step.data(), int(step.size() - stream.avail_out));
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);
    return out;
}

QByteArray BigEndian32(quint32 value)
{
    const char bytes[] = {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
    return QByteArray(bytes, 4);
}

long PeakResidentKiB()
{
    struct rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

TEST_F(FolderCompressorTest, RoundTripRestoresTheTreeWithSubFolderRecordsFirst)
{
    QByteArray binary;
    for (int i = 0; i < 5000; ++i)
        binary.append(char(i * 7));
    Write("src/b.txt", "top level");
    Write("src/A/x.bin", binary);
    Write("src/A/deeper/y.txt", "");
    Write("src/c/z.txt", "zzz");
    Write("src/.hidden", "secret");
    Write("src/.hidden_dir/h.txt", "secret");

    ASSERT_TRUE(_Compressor.compressFolder(Path("src"), Path("out.exp"), {}));
    const auto records = Records("out.exp");
    std::vector<QString> paths;
    for (const auto& record : records)
        paths.push_back(record.first);
    const std::vector<QString> expected{"/A/deeper/y.txt", "/A/x.bin", "/c/z.txt", "/b.txt"};
    EXPECT_EQ(paths, expected);

    ASSERT_TRUE(_Compressor.decompressFolder(Path("out.exp"), Path("dst")));
    EXPECT_EQ(Read("dst/b.txt"), "top level");
    EXPECT_EQ(Read("dst/A/x.bin"), binary);
    EXPECT_EQ(Read("dst/A/deeper/y.txt"), "");
    EXPECT_EQ(Read("dst/c/z.txt"), "zzz");
    EXPECT_FALSE(QFile::exists(Path("dst/.hidden")));
    EXPECT_FALSE(QFile::exists(Path("dst/.hidden_dir")));
}

TEST_F(FolderCompressorTest, OneEmptyFileIsOneRecordOfTwentyFourBytes)
{
    Write("src/abcde", "");
    ASSERT_TRUE(_Compressor.compressFolder(Path("src"), Path("out.exp"), {}));
    const QByteArray expected = QByteArray::fromHex("0000000c"
                                                    "002f006100620063006400650000000400000000");
    EXPECT_EQ(Read("out.exp"), expected);
}

TEST_F(FolderCompressorTest, ExcludedNamesApplyToTheFirstLevelOnly)
{
    for (const char* folder : {"log", "device_log", "Log", "dbg", "keep"})
        Write(QString("src/%1/f.txt").arg(folder), folder);
    Write("src/keep/log/g.txt", "deep");

    ASSERT_TRUE(_Compressor.compressFolder(Path("src"), Path("out.exp"), {"data", "dbg", "log", "test"}));
    std::vector<QString> paths;
    for (const auto& record : Records("out.exp"))
        paths.push_back(record.first);
    const std::vector<QString> expected{"/keep/log/g.txt", "/keep/f.txt", "/Log/f.txt"};
    std::vector<QString> sorted_expected = expected;
    // The listing order ignores case; check the set and that each folder is packed once.
    std::sort(paths.begin(), paths.end());
    std::sort(sorted_expected.begin(), sorted_expected.end());
    EXPECT_EQ(paths, sorted_expected);
}

TEST_F(FolderCompressorTest, EmptyAndMissingInputs)
{
    QDir().mkpath(Path("empty"));
    ASSERT_TRUE(_Compressor.compressFolder(Path("empty"), Path("empty.exp"), {}));
    EXPECT_EQ(QFileInfo(Path("empty.exp")).size(), 0);
    EXPECT_TRUE(_Compressor.decompressFolder(Path("empty.exp"), Path("restored")));
    EXPECT_TRUE(QDir(Path("restored")).exists());

    EXPECT_FALSE(_Compressor.compressFolder(Path("missing"), Path("missing.exp"), {}));
    EXPECT_FALSE(QFile::exists(Path("missing.exp")));
    EXPECT_FALSE(_Compressor.decompressFolder(Path("missing.exp"), Path("nowhere")));
    EXPECT_FALSE(QDir(Path("nowhere")).exists());
}

TEST_F(FolderCompressorTest, RecordsThatLeaveTheDestinationAreRefused)
{
    QDir().mkpath(Path("dst"));
    for (const QString& path : {QString("/../evil.txt"), QString("/a/../../evil.txt"), QString("/")})
    {
        SCOPED_TRACE(path.toStdString());
        WriteArchive("crafted.exp", {{"/good.txt", qCompress("good")}, {path, qCompress("evil")}});
        EXPECT_FALSE(_Compressor.decompressFolder(Path("crafted.exp"), Path("dst")));
        EXPECT_FALSE(QFile::exists(Path("evil.txt")));
        EXPECT_EQ(Read("dst/good.txt"), "good");
    }
}

TEST_F(FolderCompressorTest, DamagedArchivesFailAndKeepExistingFiles)
{
    Write("dst/kept.txt", "old content");
    QByteArray not_zlib = QByteArray::fromHex("00000010") + "this is not zlib";
    QByteArray bomb = QByteArray::fromHex("7fffffff") + qCompress("x").mid(4);
    const std::vector<std::pair<const char*, std::vector<std::pair<QString, QByteArray>>>> cases{
        {"content that does not inflate", {{"/kept.txt", not_zlib}}},
        {"declared size far beyond the data", {{"/kept.txt", bomb}}},
        {"content shorter than its size field", {{"/kept.txt", QByteArray("\x00\x01", 2)}}},
        {"null path", {{QString(), qCompress("x")}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.first);
        WriteArchive("bad.exp", c.second);
        EXPECT_FALSE(_Compressor.decompressFolder(Path("bad.exp"), Path("dst")));
        EXPECT_EQ(Read("dst/kept.txt"), "old content");
    }

    // A record cut short in the middle of its content.
    WriteArchive("whole.exp", {{"/kept.txt", qCompress(QByteArray(1000, 'n'))}});
    QByteArray whole = Read("whole.exp");
    Write("cut.exp", whole.left(whole.size() - 5));
    EXPECT_FALSE(_Compressor.decompressFolder(Path("cut.exp"), Path("dst")));
    EXPECT_EQ(Read("dst/kept.txt"), "old content");
}

TEST_F(FolderCompressorTest, FailedSubFolderCreationIsReported)
{
    // "a" is restored as a file, so the folder "a" for the next record cannot be made.
    WriteArchive("clash.exp", {{"/a", qCompress("file")}, {"/a/b.txt", qCompress("inside")}});
    EXPECT_FALSE(_Compressor.decompressFolder(Path("clash.exp"), Path("dst")));
    EXPECT_EQ(Read("dst/a"), "file");
}

TEST_F(FolderCompressorTest, FailedPackingKeepsTheEarlierArchive)
{
    Write("old.exp", "earlier archive");
    EXPECT_FALSE(_Compressor.compressFolder(Path("missing"), Path("old.exp"), {}));
    EXPECT_EQ(Read("old.exp"), "earlier archive");

    // The archive may lie inside the packed folder: its unfinished copy is never packed.
    Write("src/f.txt", "f");
    ASSERT_TRUE(_Compressor.compressFolder(Path("src"), Path("src/self.exp"), {}));
    std::vector<QString> paths;
    for (const auto& record : Records("src/self.exp"))
        paths.push_back(record.first);
    EXPECT_EQ(paths, std::vector<QString>{"/f.txt"});
    EXPECT_EQ(QDir(Path("src")).entryList(QDir::Files | QDir::Hidden).size(), 2);
}
}

// A record of about 1 MB inflates to 1 GiB of zeros. Whatever size it declares, the output is
// refused as soon as it passes that size: neither memory nor disk take the gibibyte.
TEST_F(FolderCompressorTest, InflationStopsAtTheDeclaredSize)
{
    const QByteArray zeros = DeflatedZeros(qint64(1) << 30);
    ASSERT_LT(zeros.size(), 2 << 20);
    Write("dst/kept.txt", "old content");
    const long peak_before = PeakResidentKiB();
    for (quint32 declared : {1u, 4096u, 1u << 20})
    {
        SCOPED_TRACE(declared);
        WriteArchive("bomb.exp", {{"/kept.txt", BigEndian32(declared) + zeros}});
        EXPECT_FALSE(_Compressor.decompressFolder(Path("bomb.exp"), Path("dst")));
        EXPECT_EQ(Read("dst/kept.txt"), "old content");
    }
    EXPECT_LT(PeakResidentKiB() - peak_before, 128 * 1024);
    EXPECT_EQ(QDir(Path("dst")).entryList(QDir::Files | QDir::Hidden), QStringList{"kept.txt"});

    // The same stream with its true size restores, in bounded steps (64 MiB here).
    const QByteArray content = DeflatedZeros(qint64(64) << 20);
    WriteArchive("zeros.exp", {{"/zeros.bin", BigEndian32(64u << 20) + content}});
    ASSERT_TRUE(_Compressor.decompressFolder(Path("zeros.exp"), Path("dst")));
    EXPECT_EQ(QFileInfo(Path("dst/zeros.bin")).size(), qint64(64) << 20);
    // Trailing bytes after the stream are damage.
    WriteArchive("trailing.exp", {{"/kept.txt", qCompress("new") + "junk"}});
    EXPECT_FALSE(_Compressor.decompressFolder(Path("trailing.exp"), Path("dst")));
    EXPECT_EQ(Read("dst/kept.txt"), "old content");
}

// Links back up the tree ("." twice, ".." below) would be followed for ever: every folder is
// packed once, under the first path that reaches it.
TEST_F(FolderCompressorTest, LinksBackUpTheTreeArePackedOnce)
{
    Write("src/top.txt", "top");
    Write("src/sub/f.txt", "f");
    ASSERT_EQ(::symlink(".", QFile::encodeName(Path("src/loop1")).constData()), 0);
    ASSERT_EQ(::symlink(".", QFile::encodeName(Path("src/loop2")).constData()), 0);
    ASSERT_EQ(::symlink("..", QFile::encodeName(Path("src/sub/up")).constData()), 0);
    ASSERT_EQ(::symlink("sub", QFile::encodeName(Path("src/sub_again")).constData()), 0);

    ASSERT_TRUE(_Compressor.compressFolder(Path("src"), Path("out.exp"), {}));
    EXPECT_EQ(Paths("out.exp"), (std::vector<QString>{"/sub/f.txt", "/top.txt"}));
    // A link to a folder outside the tree is followed.
    Write("outside/o.txt", "o");
    ASSERT_EQ(::symlink("../outside", QFile::encodeName(Path("src/ext")).constData()), 0);
    ASSERT_TRUE(_Compressor.compressFolder(Path("src"), Path("out.exp"), {}));
    EXPECT_EQ(Paths("out.exp"), (std::vector<QString>{"/ext/o.txt", "/sub/f.txt", "/top.txt"}));
}
