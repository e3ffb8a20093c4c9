#include "common/utils/AtomicFile.h"
#include "common/utils/FolderCompressor.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

namespace
{
constexpr int WAIT_MS = 30000;

class AtomicFileTest : public ::testing::Test
{
protected:
    QString Path(const QString& name) const { return _Dir.filePath(name); }

    void Write(const QString& name, const QByteArray& content)
    {
        QFile file(Path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(content), content.size());
    }

    QByteArray Read(const QString& name) const
    {
        QFile file(Path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    QStringList Hidden() const { return QDir(_Dir.path()).entryList({".*.tmp"}, QDir::Files | QDir::Hidden); }

    // A real process starts a save of the target and is killed before it completes it; returns
    // the temporary file it leaves.
    QString SaveKilledMidWrite(const QString& target)
    {
        QProcess probe;
        probe.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        probe.start(ATOMIC_FILE_PROBE, {target});
        const QDeadlineTimer deadline(WAIT_MS);
        while (!probe.canReadLine() && !deadline.hasExpired() && probe.state() != QProcess::NotRunning)
            probe.waitForReadyRead(100);
        const QString temporary = QString::fromLocal8Bit(probe.readLine()).trimmed();
        probe.kill();
        probe.waitForFinished(WAIT_MS);
        return temporary;
    }

    QTemporaryDir _Dir;
};
}

TEST_F(AtomicFileTest, CommitReplacesTheTargetAndDiscardKeepsIt)
{
    Write("doc", "old");
    {
        CAtomicFile file(Path("doc"));
        ASSERT_TRUE(file.Open());
        file.Device().write("new content");
        EXPECT_EQ(Read("doc"), "old");
        ASSERT_TRUE(file.Commit());
    }
    EXPECT_EQ(Read("doc"), "new content");
    {
        CAtomicFile file(Path("doc"));
        ASSERT_TRUE(file.Open());
        file.Device().write("never committed");
    }
    EXPECT_EQ(Read("doc"), "new content");
    EXPECT_EQ(Hidden(), QStringList());
    CAtomicFile nowhere(Path("no/such/folder/doc"));
    EXPECT_FALSE(nowhere.Open());

    // A target that is a link stays one; the file it leads to gets the content.
    ASSERT_EQ(::symlink("doc", QFile::encodeName(Path("link")).constData()), 0);
    CAtomicFile through(Path("link"));
    ASSERT_TRUE(through.Open());
    through.Device().write("through the link");
    ASSERT_TRUE(through.Commit());
    EXPECT_TRUE(QFileInfo(Path("link")).isSymLink());
    EXPECT_EQ(Read("doc"), "through the link");
}

// A save killed mid-write leaves its hidden temporary file; the next save of the same file
// removes it, but never the file of a save still running, nor those of other files.
TEST_F(AtomicFileTest, NextSaveRemovesWhatAKilledSaveLeft)
{
    ASSERT_TRUE(QDir().mkpath(Path("src")));
    Write("src/a.txt", "a");
    const QString target = Path("debug.exp");
    Write("debug.exp", "earlier archive");

    const QString stale = SaveKilledMidWrite(target);
    ASSERT_FALSE(stale.isEmpty());
    ASSERT_TRUE(QFile::exists(stale));
    EXPECT_TRUE(
        QRegularExpression(CAtomicFile::TemporaryPattern("debug.exp")).match(QFileInfo(stale).fileName()).hasMatch())
        << stale.toStdString();
    EXPECT_EQ(Read("debug.exp"), "earlier archive");

    Write(".other.exp.0123abcd.tmp", "another file's save");
    Write(".debug.exp.notours.tmp", "not a temporary name");
    CAtomicFile running(target);
    ASSERT_TRUE(running.Open());

    // The next save, through a saver of the application.
    CFolderCompressor compressor;
    ASSERT_TRUE(compressor.compressFolder(Path("src"), target, {}));
    EXPECT_FALSE(QFile::exists(stale));
    EXPECT_TRUE(QFile::exists(running.TemporaryPath()));
    EXPECT_TRUE(QFile::exists(Path(".other.exp.0123abcd.tmp")));
    EXPECT_TRUE(QFile::exists(Path(".debug.exp.notours.tmp")));
    EXPECT_NE(Read("debug.exp"), "earlier archive");

    // The save still running completes as usual.
    running.Device().write("last");
    ASSERT_TRUE(running.Commit());
    EXPECT_EQ(Read("debug.exp"), "last");
}
