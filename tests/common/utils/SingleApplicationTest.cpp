#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QSharedMemory>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>

namespace
{
// Generous: every wait below ends as soon as what it waits for has happened, and a loaded
// machine can take many seconds to start a Qt program or to reap a killed one.
constexpr int WAIT_MS = 60000;

// One run of the probe program, with the lines it printed.
class CProbe
{
public:
    CProbe(const QString& key, const QStringList& extra = {})
    {
        _Process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        _Process.start(SINGLE_APP_PROBE, QStringList{key} + extra);
    }
    ~CProbe()
    {
        if (_Process.state() != QProcess::NotRunning)
        {
            _Process.closeWriteChannel();
            if (!_Process.waitForFinished(WAIT_MS))
                _Process.kill();
            _Process.waitForFinished(WAIT_MS);
        }
    }

    // Waits until the probe has printed line count times in all.
    bool WaitFor(const QString& line, int count = 1)
    {
        const QDeadlineTimer deadline(WAIT_MS);
        while (Count(line) < count)
        {
            if (deadline.hasExpired() || !_Process.waitForReadyRead(int(deadline.remainingTime())))
            {
                Read();
                return Count(line) >= count;
            }
        }
        return true;
    }
    int Count(const QString& line)
    {
        Read();
        return _Lines.count(line);
    }
    // Ends normally (input closed) and returns the exit code, or -1.
    int Finish()
    {
        _Process.closeWriteChannel();
        if (!_Process.waitForFinished(WAIT_MS) || _Process.exitStatus() != QProcess::NormalExit)
            return -1;
        Read();
        return _Process.exitCode();
    }
    // SIGKILL: no clean-up runs in the probe. True once the process has ended.
    bool Kill()
    {
        _Process.kill();
        return _Process.waitForFinished(WAIT_MS);
    }
    QStringList Lines()
    {
        Read();
        return _Lines;
    }

private:
    void Read()
    {
        _Pending += _Process.readAllStandardOutput();
        int end;
        while ((end = _Pending.indexOf('\n')) >= 0)
        {
            _Lines << QString::fromUtf8(_Pending.left(end));
            _Pending.remove(0, end + 1);
        }
    }

    QProcess _Process;
    QByteArray _Pending;
    QStringList _Lines;
};

class SingleApplicationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Qt keeps the segment's key file in the temporary folder: a private one per test.
        ASSERT_TRUE(_Temp.isValid());
        _Old_Tmpdir = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(_Temp.path()));
        _Key = QStringLiteral("Varkel Net test %1 %2")
                   .arg(QCoreApplication::applicationPid())
                   .arg(::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    void TearDown() override { qputenv("TMPDIR", _Old_Tmpdir); }

    // Later instances end at once with 0.
    void ExpectLaterInstance()
    {
        CProbe later(_Key);
        EXPECT_EQ(later.Finish(), 0);
        EXPECT_EQ(later.Lines(), QStringList{"already"});
    }

    QTemporaryDir _Temp;
    QByteArray _Old_Tmpdir;
    QString _Key;
};
}

TEST_F(SingleApplicationTest, LaterInstanceEndsAndBringsTheFirstForward)
{
    {
        CProbe first(_Key);
        ASSERT_TRUE(first.WaitFor("ready"));
        // The application object gave the lower layers their busy cursor.
        EXPECT_EQ(first.Count("busy cursor"), 1);
        ExpectLaterInstance();
        EXPECT_TRUE(first.WaitFor("activated"));
        ExpectLaterInstance();
        EXPECT_TRUE(first.WaitFor("activated", 2));
        EXPECT_EQ(first.Finish(), 0);
        EXPECT_EQ(first.Count("activated"), 2);
    }
    // The segment went with the first instance: the next start is a first instance again.
    CProbe next(_Key);
    EXPECT_TRUE(next.WaitFor("ready"));
    EXPECT_EQ(next.Finish(), 0);
}

TEST_F(SingleApplicationTest, StartsAgainAfterTheFirstWasKilled)
{
    CProbe first(_Key);
    ASSERT_TRUE(first.WaitFor("ready"));
    ASSERT_TRUE(first.Kill());

    CProbe again(_Key);
    ASSERT_TRUE(again.WaitFor("ready")) << again.Lines().join('|').toStdString();
    // ...and owns the segment like any first instance.
    ExpectLaterInstance();
    EXPECT_TRUE(again.WaitFor("activated"));
    EXPECT_EQ(again.Finish(), 0);
}

TEST_F(SingleApplicationTest, RequestBeforeTheWindowIsKnownIsReportedAndConsumed)
{
    CProbe first(_Key, {"nowidget"});
    ASSERT_TRUE(first.WaitFor("ready"));
    ExpectLaterInstance();
    ASSERT_TRUE(first.WaitFor("assert 145 _Widget != NULL"));
    ExpectLaterInstance();
    ASSERT_TRUE(first.WaitFor("assert 145 _Widget != NULL", 2));
    EXPECT_EQ(first.Finish(), 0);
    // Each request was answered once: the watcher cleared the byte.
    EXPECT_EQ(first.Count("assert 145 _Widget != NULL"), 2);
    EXPECT_EQ(first.Count("activated"), 0);
}

TEST_F(SingleApplicationTest, WatcherAnswersOnlyTheRequestByte)
{
    CProbe first(_Key);
    ASSERT_TRUE(first.WaitFor("ready"));

    QSharedMemory segment(_Key);
    ASSERT_TRUE(segment.attach());
    ASSERT_GE(segment.size(), 10);
    auto* bytes = static_cast<unsigned char*>(segment.data());
    const auto set = [&](unsigned char value)
    {
        segment.lock();
        bytes[0] = value;
        segment.unlock();
    };
    const auto first_byte = [&]
    {
        segment.lock();
        const unsigned char value = bytes[0];
        segment.unlock();
        return value;
    };
    segment.lock();
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(bytes[i], 0) << i;
    segment.unlock();

    set(0x55);
    QThread::msleep(20); // some forty polls
    EXPECT_EQ(first_byte(), 0x55);
    EXPECT_EQ(first.Count("activated"), 0);

    set(0xDF);
    EXPECT_TRUE(first.WaitFor("activated"));
    EXPECT_EQ(first_byte(), 0);
    segment.detach();
    EXPECT_EQ(first.Finish(), 0);
}
