// Start-up and shut-down of the real application in child processes: the application binary, and
// the probe (the same application with an automatic user answering its panels).
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace
{
constexpr int START_MS = 60000;
const QString ESC = QString(QChar(0x1B));

// One private home for the processes of a test: data, settings and the single-instance key file.
class CHome
{
public:
    CHome()
    {
        for (const char* sub : {"data", "config", "cache", "tmp"})
            QDir().mkpath(_Dir.filePath(QString::fromLatin1(sub)));
    }
    QString Path(const QString& sub) const { return _Dir.filePath(sub); }
    // Every project file under the home, sorted.
    QStringList ProjectFiles() const
    {
        QStringList files;
        QDirIterator it(_Dir.path(), {QStringLiteral("*.kvx")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next();
        files.sort();
        return files;
    }
    QString DataFolder() const { return Path(QStringLiteral("data/Pellandro/Varkel Net")); }
    QString LogFile() const { return DataFolder() + QStringLiteral("/log/log.txt"); }
    QString SettingsFile() const { return Path(QStringLiteral("config/Pellandro/Varkel Net.conf")); }
    QString Log() const
    {
        QFile file(LogFile());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    QProcessEnvironment Environment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), _Dir.path());
        environment.insert(QStringLiteral("XDG_DATA_HOME"), Path(QStringLiteral("data")));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), Path(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), Path(QStringLiteral("cache")));
        environment.insert(QStringLiteral("TMPDIR"), Path(QStringLiteral("tmp")));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        return environment;
    }

private:
    QTemporaryDir _Dir;
};

// A running application process and the lines it printed.
class CApp
{
public:
    CApp(const CHome& home, const QString& program, const QStringList& extra_environment = {})
    {
        QProcessEnvironment environment = home.Environment();
        for (const QString& entry : extra_environment)
            environment.insert(entry.section(QLatin1Char('='), 0, 0), entry.section(QLatin1Char('='), 1));
        _Process.setProcessEnvironment(environment);
        _Process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        _Process.start(program, QStringList());
    }
    ~CApp()
    {
        if (_Process.state() != QProcess::NotRunning)
        {
            _Process.kill();
            _Process.waitForFinished(START_MS);
        }
    }

    bool WaitForLine(const QString& start)
    {
        const QDeadlineTimer deadline(START_MS);
        while (!HasLine(start))
        {
            if (deadline.hasExpired() || _Process.state() == QProcess::NotRunning)
                return HasLine(start);
            _Process.waitForReadyRead(100);
        }
        return true;
    }
    bool HasLine(const QString& start)
    {
        Read();
        for (const QString& line : _Lines)
            if (line.startsWith(start))
                return true;
        return false;
    }
    void Send(const QByteArray& command) { _Process.write(command + '\n'); }
    // The exit code, or -1000 when the process did not end normally in time.
    int Finish()
    {
        if (!_Process.waitForFinished(START_MS) || _Process.exitStatus() != QProcess::NormalExit)
            return -1000;
        Read();
        return _Process.exitCode();
    }
    void Kill()
    {
        _Process.kill();
        _Process.waitForFinished(START_MS);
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

bool WaitForFileText(const std::function<QString()>& read, const QString& text)
{
    const QDeadlineTimer deadline(START_MS);
    while (!read().contains(text))
    {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(20);
    }
    return true;
}

struct START_CASE
{
    const char* name;
    std::function<void(const CHome&)> prepare;
    QStringList environment;
    QByteArray command; // sent once the event loop runs; empty: none
    int exit_code;      // as the process reports it (-1 reads 255)
    QString panel;      // a panel line the probe must print (empty: none)
    QStringList log_has;
    QStringList log_lacks;
};

void PrintTo(const START_CASE& c, std::ostream* out)
{
    *out << c.name;
}

class ShellStartUpTest : public ::testing::TestWithParam<START_CASE>
{
};

TEST_P(ShellStartUpTest, EndsWithItsCodeAndTexts)
{
    const START_CASE& c = GetParam();
    CHome home;
    if (c.prepare)
        c.prepare(home);
    CApp app(home, QStringLiteral(SHELL_PROBE), c.environment);
    if (!c.command.isEmpty())
    {
        ASSERT_TRUE(app.WaitForLine(QStringLiteral("ready"))) << app.Lines().join('\n').toStdString();
        app.Send(c.command);
    }
    EXPECT_EQ(app.Finish(), c.exit_code) << app.Lines().join('\n').toStdString();
    if (!c.panel.isEmpty())
    {
        EXPECT_TRUE(app.Lines().contains(c.panel)) << app.Lines().join('\n').toStdString();
    }
    const QString log = home.Log();
    for (const QString& text : c.log_has)
        EXPECT_TRUE(log.contains(text)) << text.toStdString() << "\n" << log.toStdString();
    for (const QString& text : c.log_lacks)
        EXPECT_FALSE(log.contains(text)) << text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShellStartUpTest,
    ::testing::Values(
        START_CASE{"LogFolderNotCreatable",
                   [](const CHome& home)
                   {
                       // A file where the log folder goes.
                       QDir().mkpath(home.DataFolder());
                       QFile blocker(home.DataFolder() + QStringLiteral("/log"));
                       blocker.open(QIODevice::WriteOnly);
                   },
                   {},
                   {},
                   255,
                   QStringLiteral("panel message Module Error [Directory Failure]!The") + ESC +
                       QStringLiteral(" application will be closed, please contact support."),
                   {},
                   {QStringLiteral("APPLICATION START")}},
        START_CASE{"SettingsUnreadable",
                   [](const CHome& home) { QDir().mkpath(home.SettingsFile()); },
                   {},
                   {},
                   255,
                   QStringLiteral("panel message Module Error [Internal Failure]!The") + ESC +
                       QStringLiteral(" application will be closed, please contact support.\nError Code [17]")
                           .section(QLatin1Char('\n'), 0, 0),
                   {QStringLiteral("****** APPLICATION START ******"), QStringLiteral("Initialize error code: 17")},
                   {QStringLiteral("RetCode")}},
        START_CASE{"UpdateAcceptedWithRestart",
                   {},
                   {QStringLiteral("VK_PROBE_UPDATE=restart")},
                   {},
                   0,
                   QStringLiteral("launched"),
                   {QStringLiteral("Application is closing for launch updates")},
                   {QStringLiteral("RetCode"), QStringLiteral("APPLICATION END")}},
        START_CASE{"NormalClose",
                   {},
                   {},
                   "close",
                   0,
                   QStringLiteral("panel message Do you really want to quit the application ?"),
                   {QStringLiteral("RetCode: 0"), QStringLiteral("****** APPLICATION END ******")},
                   {}},
        START_CASE{"AssertionPanelClosed",
                   {},
                   {},
                   "assert",
                   1,
                   {},
                   {QStringLiteral("RetCode: 1"), QStringLiteral("****** APPLICATION END ******")},
                   {}}),
    [](const ::testing::TestParamInfo<START_CASE>& info) { return std::string(info.param.name); });

TEST(ShellSingleInstanceTest, SecondStartEndsWithZeroAndRaisesTheFirst)
{
    CHome home;
    CApp first(home, QStringLiteral(SHELL_PROBE));
    ASSERT_TRUE(first.WaitForLine(QStringLiteral("ready")));
    CApp second(home, QStringLiteral(VARKEL_NET));
    EXPECT_EQ(second.Finish(), 0);
    EXPECT_TRUE(first.WaitForLine(QStringLiteral("activated")));
    // The second start wrote nothing into the running instance's log.
    EXPECT_EQ(home.Log().count(QStringLiteral("APPLICATION START")), 1);
    first.Send("close");
    EXPECT_EQ(first.Finish(), 0);
}

TEST(ShellSingleInstanceTest, StartsAgainAfterTheFirstWasKilled)
{
    CHome home;
    {
        CApp killed(home, QStringLiteral(VARKEL_NET));
        ASSERT_TRUE(WaitForFileText([&home] { return home.Log(); }, QStringLiteral("Start-up finished")));
        killed.Kill(); // SIGKILL: the single-instance segment stays behind
    }
    CApp again(home, QStringLiteral(SHELL_PROBE));
    ASSERT_TRUE(again.WaitForLine(QStringLiteral("ready")));
    EXPECT_EQ(home.Log().count(QStringLiteral("****** APPLICATION START ******")), 2);
    again.Send("close");
    EXPECT_EQ(again.Finish(), 0);
}

// The start-up reloads the last session through the real project registry: the first start makes
// a new project, the next offers that project again and makes no other.
TEST(ShellProjectReloadTest, NextStartReloadsTheProjectOfTheLast)
{
    CHome home;
    {
        CApp first(home, QStringLiteral(SHELL_PROBE));
        ASSERT_TRUE(WaitForFileText([&home] { return home.Log(); }, QStringLiteral("Start-up finished")));
        first.Send("close");
        ASSERT_EQ(first.Finish(), 0);
    }
    const QStringList projects = home.ProjectFiles();
    ASSERT_EQ(projects.size(), 1);
    EXPECT_TRUE(projects.first().endsWith(QStringLiteral("/New Project.kvx"))) << projects.first().toStdString();

    CApp second(home, QStringLiteral(SHELL_PROBE));
    EXPECT_TRUE(second.WaitForLine(QStringLiteral("panel message Do you want to reload the last project ?")));
    ASSERT_TRUE(WaitForFileText(
        [&home]
        { return home.Log().count(QStringLiteral("Start-up finished")) == 2 ? QStringLiteral("both") : QString(); },
        QStringLiteral("both")));
    EXPECT_EQ(home.ProjectFiles(), projects);
    second.Send("close");
    EXPECT_EQ(second.Finish(), 0);
}
}
