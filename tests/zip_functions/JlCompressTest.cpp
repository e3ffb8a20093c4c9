#include "zip_functions/JlCompress.h"

#include <quazip5/quazip.h>
#include <quazip5/quazipfile.h>
#include <quazip5/quazipfileinfo.h>
#include <quazip5/quazipnewinfo.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>
#include <utility>
#include <vector>

using varkel::JlCompress;

namespace
{
struct Entry
{
    QString name;
    QByteArray content;
    // Stored raw with this CRC instead of the content's own, to make a damaged entry.
    quint32 wrong_crc = 0;
};

class JlCompressTest : public ::testing::Test
{
protected:
    QString Path(const QString& relative) const { return _Dir.filePath(relative); }

    void Write(const QString& relative, const QByteArray& content)
    {
        QDir().mkpath(QFileInfo(Path(relative)).absolutePath());
        QFile file(Path(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    QByteArray Read(const QString& path) const
    {
        QFile file(QFileInfo(path).isAbsolute() ? path : Path(path));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    // A ZIP file written entry by entry with the library, as another program would write it.
    void MakeZip(const QString& relative, const std::vector<Entry>& entries)
    {
        QuaZip zip(Path(relative));
        ASSERT_TRUE(zip.open(QuaZip::mdCreate));
        for (const Entry& entry : entries)
        {
            QuaZipFile file(&zip);
            QuaZipNewInfo info(entry.name);
            if (entry.wrong_crc != 0)
            {
                info.uncompressedSize = entry.content.size();
                ASSERT_TRUE(file.open(QIODevice::WriteOnly, info, nullptr, entry.wrong_crc, 0, 0, true));
            }
            else
            {
                ASSERT_TRUE(file.open(QIODevice::WriteOnly, info));
            }
            file.write(entry.content);
            file.close();
            ASSERT_EQ(file.getZipError(), UNZ_OK);
        }
        zip.close();
        ASSERT_EQ(zip.getZipError(), UNZ_OK);
    }

    // Names and encryption flags of an archive's entries, read directly with the library.
    std::vector<std::pair<QString, bool>> Entries(const QString& relative) const
    {
        std::vector<std::pair<QString, bool>> entries;
        QuaZip zip(Path(relative));
        if (!zip.open(QuaZip::mdUnzip))
            return entries;
        QuaZipFileInfo64 info;
        for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile())
        {
            zip.getCurrentFileInfo(&info);
            entries.emplace_back(info.name, (info.flags & 1) != 0);
        }
        return entries;
    }

    QStringList FilesBelow(const QString& relative) const
    {
        QStringList files;
        QDir dir(Path(relative));
        for (const QFileInfo& info : dir.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden))
        {
            if (info.isDir())
                for (const QString& inner : FilesBelow(relative + "/" + info.fileName()))
                    files << info.fileName() + "/" + inner;
            else
                files << info.fileName();
        }
        return files;
    }

    void MakeTree()
    {
        QByteArray binary;
        for (int i = 0; i < 20000; ++i)
            binary.append(char((i * 31) ^ (i >> 3)));
        Write("src/a.txt", "alpha");
        Write("src/sub/b.bin", binary);
        QDir().mkpath(Path("src/empty"));
        _Binary = binary;
    }

    QTemporaryDir _Dir;
    QByteArray _Binary;
};

TEST_F(JlCompressTest, PasswordRoundTripEncryptsEveryEntry)
{
    MakeTree();
    const QString password = QString::fromUtf8("s3cret-\xc3\xbc");
    ASSERT_TRUE(JlCompress::compressDir(Path("presets.zip"), Path("src"), true, QDir::Dirs | QDir::Files, password));

    const std::vector<std::pair<QString, bool>> expected{
        {"empty/", true}, {"sub/", true}, {"sub/b.bin", true}, {"a.txt", true}};
    EXPECT_EQ(Entries("presets.zip"), expected);
    EXPECT_EQ(JlCompress::getFileList(Path("presets.zip")), (QStringList{"empty/", "sub/", "sub/b.bin", "a.txt"}));

    const QStringList written = JlCompress::extractDir(Path("presets.zip"), Path("dst"), password);
    EXPECT_EQ(written, (QStringList{Path("dst/empty/"), Path("dst/sub/"), Path("dst/sub/b.bin"), Path("dst/a.txt")}));
    EXPECT_EQ(Read("dst/a.txt"), "alpha");
    EXPECT_EQ(Read("dst/sub/b.bin"), _Binary);
    EXPECT_TRUE(QDir(Path("dst/empty")).exists());
}

TEST_F(JlCompressTest, WrongOrMissingPasswordExtractsNothing)
{
    MakeTree();
    ASSERT_TRUE(JlCompress::compressDir(Path("presets.zip"), Path("src"), true, QDir::Dirs | QDir::Files, "right"));

    for (const QString& attempt : {QString("wrong"), QString("Right"), QString()})
    {
        SCOPED_TRACE(attempt.toStdString());
        QDir(Path("dst")).removeRecursively();
        EXPECT_TRUE(JlCompress::extractDir(Path("presets.zip"), Path("dst"), attempt).isEmpty());
        EXPECT_EQ(FilesBelow("dst"), QStringList());
    }
}

TEST_F(JlCompressTest, FailedExtractionWritesNothing)
{
    MakeZip("damaged.zip", {{"d/", ""}, {"a.txt", "first"}, {"b.txt", "damaged", 0x12345678}});
    EXPECT_TRUE(JlCompress::extractDir(Path("damaged.zip"), Path("dst"), QString()).isEmpty());
    EXPECT_EQ(FilesBelow("dst"), QStringList());

    EXPECT_TRUE(JlCompress::extractFiles(Path("damaged.zip"), {"a.txt", "b.txt"}, Path("dst2")).isEmpty());
    EXPECT_EQ(FilesBelow("dst2"), QStringList());
    // Nothing is left of the temporary folders beside the destinations.
    EXPECT_EQ(QDir(_Dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"damaged.zip"});
}

// An existing dest/config.ini is replaced by the archive's, and a later entry is damaged: the
// user's file must survive the failed call, whichever way the archive is extracted.
TEST_F(JlCompressTest, FailedExtractionKeepsWhatExisted)
{
    MakeZip("update.zip", {{"config.ini", "from the archive"}, {"new.txt", "new"}, {"z.txt", "damaged", 0x12345678}});
    Write("dst/config.ini", "the user's");
    const QStringList before = FilesBelow("dst");

    EXPECT_TRUE(JlCompress::extractDir(Path("update.zip"), Path("dst"), QString()).isEmpty());
    EXPECT_EQ(FilesBelow("dst"), before);
    EXPECT_TRUE(JlCompress::extractFiles(Path("update.zip"), {"config.ini", "z.txt"}, Path("dst")).isEmpty());
    EXPECT_EQ(FilesBelow("dst"), before);
    EXPECT_EQ(JlCompress::extractFile(Path("update.zip"), "z.txt", Path("dst/config.ini")), QString());
    EXPECT_EQ(Read("dst/config.ini"), "the user's");
    EXPECT_EQ(QDir(_Dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{"dst", "update.zip"}));

    // A destination that cannot take an entry (a file where a folder is needed) fails whole too.
    MakeZip("clash.zip", {{"config.ini", "from the archive"}, {"config.ini.d/x", "x"}});
    Write("dst/config.ini.d", "a file");
    EXPECT_TRUE(JlCompress::extractDir(Path("clash.zip"), Path("dst"), QString()).isEmpty());
    EXPECT_EQ(Read("dst/config.ini"), "the user's");

    // A complete archive replaces it.
    MakeZip("good.zip", {{"config.ini", "from the archive"}, {"sub/new.txt", "new"}});
    EXPECT_EQ(JlCompress::extractDir(Path("good.zip"), Path("dst"), QString()),
              (QStringList{Path("dst/config.ini"), Path("dst/sub/new.txt")}));
    EXPECT_EQ(Read("dst/config.ini"), "from the archive");
    EXPECT_EQ(FilesBelow("dst"), (QStringList{"config.ini", "config.ini.d", "sub/new.txt"}));
}

// Names longer than 256 bytes are used whole: two entries sharing their first 256 bytes are two
// files.
TEST_F(JlCompressTest, LongEntryNamesAreUsedWhole)
{
    const QString common = QString(200, 'f') + "/" + QString(100, 's');
    const QString one = common + "1.txt";
    const QString two = common + "2.txt";
    MakeZip("long.zip", {{one, "one"}, {two, "two"}});
    EXPECT_EQ(JlCompress::getFileList(Path("long.zip")), (QStringList{one, two}));

    EXPECT_EQ(JlCompress::extractDir(Path("long.zip"), Path("dst"), QString()),
              (QStringList{Path("dst/" + one), Path("dst/" + two)}));
    EXPECT_EQ(Read("dst/" + one), "one");
    EXPECT_EQ(Read("dst/" + two), "two");
    EXPECT_EQ(JlCompress::extractFile(Path("long.zip"), two, Path("single/two.txt")), Path("single/two.txt"));
    EXPECT_EQ(Read("single/two.txt"), "two");
    EXPECT_EQ(JlCompress::extractFiles(Path("long.zip"), {one}, Path("some")), QStringList{Path("some/" + one)});
    EXPECT_EQ(Read("some/" + one), "one");
}

// An archive with a name the file system cannot take, or with two entries that lead to one
// path, is refused whole.
TEST_F(JlCompressTest, UnwritableAndClashingNamesAreRefused)
{
    const std::vector<std::pair<const char*, std::vector<Entry>>> cases{
        {"a name part over 255 bytes", {{"ok.txt", "ok"}, {"d/" + QString(300, 'n'), "long"}}},
        {"the same path twice", {{"a.txt", "1"}, {"./a.txt", "2"}}},
        {"the same path through ..", {{"a.txt", "1"}, {"sub/../a.txt", "2"}}},
        {"a file where a folder is needed", {{"a", "file"}, {"a/b.txt", "below"}}},
        {"a folder where a file is", {{"a/b.txt", "below"}, {"a", "file"}}},
        {"a folder entry over a file", {{"a", "file"}, {"a/", ""}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.first);
        QDir(Path("dst")).removeRecursively();
        MakeZip("names.zip", c.second);
        EXPECT_TRUE(JlCompress::extractDir(Path("names.zip"), Path("dst"), QString()).isEmpty());
        EXPECT_EQ(FilesBelow("dst"), QStringList());
    }

    // A zero character inside a name (put into the archive's bytes) would cut it short on disk.
    QDir(Path("dst")).removeRecursively();
    MakeZip("zero.zip", {{"a.txt", "1"}, {"a.txtZx", "2"}});
    Write("zero.zip", Read("zero.zip").replace("a.txtZx", QByteArray("a.txt\0x", 7)));
    ASSERT_EQ(JlCompress::getFileList(Path("zero.zip")), (QStringList{"a.txt", QString("a.txt") + QChar(0) + "x"}));
    EXPECT_TRUE(JlCompress::extractDir(Path("zero.zip"), Path("dst"), QString()).isEmpty());
    EXPECT_EQ(FilesBelow("dst"), QStringList());
}

// Links back up the tree ("." twice, ".." below) would be followed for ever: every folder is
// packed once, under the first path that reaches it.
TEST_F(JlCompressTest, LinksBackUpTheTreeArePackedOnce)
{
    Write("src/top.txt", "top");
    Write("src/sub/f.txt", "f");
    Write("outside/o.txt", "o");
    for (const auto& link : {std::make_pair(".", "src/loop1"), std::make_pair(".", "src/loop2"),
                             std::make_pair("..", "src/sub/up"), std::make_pair("../outside", "src/ext")})
        ASSERT_EQ(::symlink(link.first, QFile::encodeName(Path(link.second)).constData()), 0) << link.second;

    ASSERT_TRUE(JlCompress::compressDir(Path("tree.zip"), Path("src"), true, QDir::Dirs | QDir::Files, QString()));
    EXPECT_EQ(JlCompress::getFileList(Path("tree.zip")),
              (QStringList{"ext/", "ext/o.txt", "sub/", "sub/f.txt", "top.txt"}));
}

TEST_F(JlCompressTest, EntriesLeadingOutOfTheDestinationAreNeverWritten)
{
    const QString absolute_name = Path("abs_evil.txt");
    MakeZip("slip.zip", {{"good.txt", "good"},
                         {"../evil.txt", "evil"},
                         {"sub/../../evil2.txt", "evil"},
                         {absolute_name, "evil"},
                         {"sub/ok.txt", "ok"}});
    QDir().mkpath(Path("dst"));

    EXPECT_EQ(JlCompress::extractDir(Path("slip.zip"), Path("dst"), QString()),
              (QStringList{Path("dst/good.txt"), Path("dst/sub/ok.txt")}));
    for (const char* evil : {"evil.txt", "evil2.txt", "abs_evil.txt"})
        EXPECT_FALSE(QFile::exists(Path(evil))) << evil;

    EXPECT_TRUE(JlCompress::extractFiles(Path("slip.zip"), {"good.txt", "../evil.txt"}, Path("dst3")).isEmpty());
    EXPECT_FALSE(QFile::exists(Path("evil.txt")));
    EXPECT_FALSE(QFile::exists(Path("dst3/good.txt")));
    EXPECT_EQ(JlCompress::extractFiles(Path("slip.zip"), {"sub/ok.txt"}, Path("dst3")),
              QStringList{Path("dst3/sub/ok.txt")});

    // With no destination the entry lands below the current folder, never above it.
    QDir().mkpath(Path("work"));
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(Path("work")));
    const QString refused = JlCompress::extractFile(Path("slip.zip"), "../evil.txt");
    const QString written = JlCompress::extractFile(Path("slip.zip"), "sub/ok.txt");
    QDir::setCurrent(previous);
    EXPECT_EQ(refused, QString());
    EXPECT_FALSE(QFile::exists(Path("evil.txt")));
    EXPECT_EQ(written, Path("work/sub/ok.txt"));
    EXPECT_EQ(Read("work/sub/ok.txt"), "ok");
}

TEST_F(JlCompressTest, ExtractFileByName)
{
    MakeZip("plain.zip", {{"one.txt", "1"}, {"two.txt", "2"}});
    EXPECT_EQ(JlCompress::extractFile(Path("plain.zip"), "two.txt", Path("out/2.txt")), Path("out/2.txt"));
    EXPECT_EQ(Read("out/2.txt"), "2");
    // A name that is not in the archive does not fall back to another entry.
    EXPECT_EQ(JlCompress::extractFile(Path("plain.zip"), "three.txt", Path("out/3.txt")), QString());
    EXPECT_FALSE(QFile::exists(Path("out/3.txt")));

    // An existing file is replaced whole.
    Write("out/1.txt", "a much longer earlier content");
    EXPECT_EQ(JlCompress::extractFile(Path("plain.zip"), "one.txt", Path("out/1.txt")), Path("out/1.txt"));
    EXPECT_EQ(Read("out/1.txt"), "1");
}

TEST_F(JlCompressTest, WritingFailuresLeaveNoArchiveAndKeepAnEarlierOne)
{
    Write("a.txt", "a");
    EXPECT_FALSE(JlCompress::compressFiles(Path("out.zip"), {Path("a.txt"), Path("missing.txt")}));
    EXPECT_FALSE(QFile::exists(Path("out.zip")));
    EXPECT_FALSE(JlCompress::compressFile(Path("out.zip"), Path("missing.txt")));
    EXPECT_FALSE(QFile::exists(Path("out.zip")));

    ASSERT_TRUE(JlCompress::compressFiles(Path("out.zip"), {Path("a.txt")}));
    const QByteArray earlier = Read("out.zip");
    EXPECT_FALSE(JlCompress::compressFiles(Path("out.zip"), {Path("missing.txt")}));
    EXPECT_EQ(Read("out.zip"), earlier);
    EXPECT_EQ(QDir(_Dir.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"a.txt", "out.zip"}));

    // Without the folder nothing is written either.
    EXPECT_FALSE(JlCompress::compressDir(Path("dir.zip"), Path("no_such_folder"), true));
    EXPECT_FALSE(QFile::exists(Path("dir.zip")));
}

TEST_F(JlCompressTest, FoldersArchivesAndListings)
{
    QDir().mkpath(Path("tree/a"));
    QDir().mkpath(Path("tree/b"));
    ASSERT_TRUE(JlCompress::compressDir(Path("dirs.zip"), Path("tree"), true));
    const std::vector<std::pair<QString, bool>> folders{{"a/", false}, {"b/", false}};
    EXPECT_EQ(Entries("dirs.zip"), folders);
    ASSERT_TRUE(JlCompress::compressDir(Path("flat.zip"), Path("tree"), false));
    // Only the end record, with no entries.
    EXPECT_EQ(Read("flat.zip"), QByteArray::fromHex("504b0506") + QByteArray(18, '\0'));

    // An archive written into the folder being packed does not contain itself.
    Write("tree/f.txt", "f");
    ASSERT_TRUE(JlCompress::compressDir(Path("tree/self.zip"), Path("tree"), true));
    const std::vector<std::pair<QString, bool>> with_file{{"a/", false}, {"b/", false}, {"f.txt", false}};
    EXPECT_EQ(Entries("tree/self.zip"), with_file);

    // Plain files, in list order under their bare names.
    Write("x/one.txt", "1");
    Write("y/two.txt", "2");
    ASSERT_TRUE(JlCompress::compressFiles(Path("files.zip"), {Path("y/two.txt"), Path("x/one.txt")}));
    EXPECT_EQ(JlCompress::getFileList(Path("files.zip")), (QStringList{"two.txt", "one.txt"}));

    // An empty password and a null one are alike.
    const QString empty;
    EXPECT_EQ(JlCompress::extractDir(Path("files.zip"), nullptr, Path("p1"), &empty),
              (QStringList{Path("p1/two.txt"), Path("p1/one.txt")}));
    EXPECT_EQ(JlCompress::extractDir(Path("files.zip"), nullptr, Path("p2"), nullptr),
              (QStringList{Path("p2/two.txt"), Path("p2/one.txt")}));

    // The device forms read the same archive from memory.
    QBuffer buffer;
    buffer.setData(Read("files.zip"));
    EXPECT_EQ(JlCompress::getFileList(&buffer), (QStringList{"two.txt", "one.txt"}));
    EXPECT_EQ(JlCompress::extractDir(&buffer, Path("p3")), (QStringList{Path("p3/two.txt"), Path("p3/one.txt")}));
    EXPECT_EQ(Read("p3/one.txt"), "1");
}

TEST_F(JlCompressTest, DamagedArchivesGiveEmptyResults)
{
    Write("junk.zip", "this is not a zip archive at all");
    EXPECT_TRUE(JlCompress::getFileList(Path("junk.zip")).isEmpty());
    EXPECT_TRUE(JlCompress::extractDir(Path("junk.zip"), Path("dst"), QString()).isEmpty());
    EXPECT_EQ(JlCompress::extractFile(Path("junk.zip"), "a", Path("dst/a")), QString());
    EXPECT_TRUE(JlCompress::getFileList(Path("missing.zip")).isEmpty());

    MakeZip("good.zip", {{"a.txt", QByteArray(5000, 'a')}});
    QByteArray bytes = Read("good.zip");
    Write("cut.zip", bytes.left(bytes.size() / 2));
    EXPECT_TRUE(JlCompress::extractDir(Path("cut.zip"), Path("dst"), QString()).isEmpty());
    EXPECT_FALSE(QFile::exists(Path("dst/a.txt")));
}

// Archives that an independent ZIP implementation (Info-ZIP) writes and reads.
TEST_F(JlCompressTest, InteroperatesWithInfoZip)
{
    const QString zip_tool = QStandardPaths::findExecutable("zip");
    const QString unzip_tool = QStandardPaths::findExecutable("unzip");
    ASSERT_FALSE(zip_tool.isEmpty()) << "zip is missing (scripts/install-deps.sh)";
    ASSERT_FALSE(unzip_tool.isEmpty()) << "unzip is missing (scripts/install-deps.sh)";
    MakeTree();

    QProcess zip;
    zip.setWorkingDirectory(Path("src"));
    zip.start(zip_tool, {"-q", "-r", "-P", "pass word", Path("infozip.zip"), "."});
    ASSERT_TRUE(zip.waitForFinished(10000));
    ASSERT_EQ(zip.exitCode(), 0) << zip.readAllStandardError().toStdString();
    EXPECT_FALSE(JlCompress::extractDir(Path("infozip.zip"), Path("from_infozip"), "pass word").isEmpty());
    EXPECT_EQ(Read("from_infozip/sub/b.bin"), _Binary);
    EXPECT_TRUE(JlCompress::extractDir(Path("infozip.zip"), Path("bad"), "pass_word").isEmpty());

    ASSERT_TRUE(JlCompress::compressDir(Path("ours.zip"), Path("src"), true, QDir::Dirs | QDir::Files, "pass word"));
    QProcess unzip;
    unzip.start(unzip_tool, {"-q", "-P", "pass word", Path("ours.zip"), "-d", Path("from_ours")});
    ASSERT_TRUE(unzip.waitForFinished(10000));
    ASSERT_EQ(unzip.exitCode(), 0) << unzip.readAllStandardError().toStdString();
    EXPECT_EQ(Read("from_ours/sub/b.bin"), _Binary);
    EXPECT_EQ(Read("from_ours/a.txt"), "alpha");
}
}
