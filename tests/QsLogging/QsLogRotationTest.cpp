#include "QsLogging/QsLogDestFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace QsLogging;

namespace
{
class QsLogRotationTest : public ::testing::Test
{
protected:
    QString Path(const QString& suffix = QString()) const { return _Dir.filePath("log.txt" + suffix); }

    static QByteArray Read(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    static void Write(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    DestinationPtr Rotating(qint64 max, int count)
    {
        return DestinationFactory::MakeFileDestination(Path(), LogRotationOn, MaxSizeBytes(max), MaxOldLogCount(count));
    }

    QTemporaryDir _Dir;
};
}

TEST_F(QsLogRotationTest, LineThatExceedsTheMaximumStartsTheFreshFile)
{
    auto d = Rotating(100, 2);
    const QString first(60, 'a'), second(50, 'b');
    d->write(first, LevelInfo);
    EXPECT_FALSE(QFile::exists(Path(".1")));
    d->write(second, LevelInfo);
    EXPECT_EQ(Read(Path(".1")), first.toUtf8() + "\n");
    EXPECT_EQ(Read(Path()), second.toUtf8() + "\n");
    // The fresh file's count starts at 0 without the line that caused the rotation.
    d->write(QString(100, 'c'), LevelInfo);
    EXPECT_EQ(Read(Path(".1")), first.toUtf8() + "\n");
}

TEST_F(QsLogRotationTest, SizeLeftByEarlierRunsCounts)
{
    {
        QFile f(Path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(9999990));
    }
    auto d = Rotating(10000000, 10);
    d->write("0123456789A", LevelInfo); // 11 bytes: 10,000,001 > maximum
    EXPECT_EQ(QFileInfo(Path(".1")).size(), 9999990);
    EXPECT_EQ(Read(Path()), "0123456789A\n");
}

TEST_F(QsLogRotationTest, ZeroBackupsDeletesTheLog)
{
    auto d = Rotating(10, 0);
    d->write("12345678901", LevelInfo);
    d->write("abcdefghijk", LevelInfo);
    EXPECT_EQ(Read(Path()), "abcdefghijk\n");
    EXPECT_FALSE(QFile::exists(Path(".1")));
}

TEST_F(QsLogRotationTest, ShiftsOldFilesUpToTheGap)
{
    Write(Path(".1"), "one");
    Write(Path(".2"), "two");
    Write(Path(".5"), "stray");
    auto d = Rotating(5, 10);
    d->write("current", LevelInfo); // 7 > 5: rotate an empty log
    EXPECT_EQ(Read(Path(".3")), "two");
    EXPECT_EQ(Read(Path(".2")), "one");
    EXPECT_EQ(Read(Path(".1")), "");
    EXPECT_EQ(Read(Path(".5")), "stray");
    EXPECT_FALSE(QFile::exists(Path(".4")));
    EXPECT_EQ(Read(Path()), "current\n");
}

TEST_F(QsLogRotationTest, BackupCountIsCappedAtTen)
{
    for (int i = 1; i <= 10; ++i)
        Write(Path(QStringLiteral(".%1").arg(i)), QByteArray::number(i));
    auto d = Rotating(1, 15);
    d->write("xx", LevelInfo);
    EXPECT_FALSE(QFile::exists(Path(".11")));
    EXPECT_EQ(Read(Path(".10")), "9"); // the oldest was replaced
    EXPECT_EQ(Read(Path(".2")), "1");
    EXPECT_EQ(Read(Path(".1")), "");
}

TEST_F(QsLogRotationTest, NonAsciiIsCountedInUtf8Bytes)
{
    auto d = Rotating(10, 1);
    const QString text = QString::fromUtf8("\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"); // 5 chars, 10 bytes
    d->write(text, LevelInfo);
    EXPECT_FALSE(QFile::exists(Path(".1")));
    d->write("x", LevelInfo); // 11 bytes now
    EXPECT_EQ(Read(Path(".1")), text.toUtf8() + "\n");
}

TEST_F(QsLogRotationTest, WithoutRotationEachOpenEmptiesTheFile)
{
    {
        auto d = DestinationFactory::MakeFileDestination(Path());
        d->write("first run", LevelInfo);
        EXPECT_TRUE(d->isValid());
    }
    auto d = DestinationFactory::MakeFileDestination(Path());
    EXPECT_EQ(QFileInfo(Path()).size(), 0);
}

TEST_F(QsLogRotationTest, UnopenableFileIsInvalidAndLosesLines)
{
    auto d = DestinationFactory::MakeFileDestination(_Dir.filePath("missing/dir/log.txt"), LogRotationOn,
                                                     MaxSizeBytes(100), MaxOldLogCount(2));
    EXPECT_FALSE(d->isValid());
    d->write("lost", LevelInfo);
    EXPECT_FALSE(QFile::exists(_Dir.filePath("missing/dir/log.txt")));
}
