#include "common/utils/FolderCompressor.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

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

    QTemporaryDir _Dir;
    CFolderCompressor _Compressor;
};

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
