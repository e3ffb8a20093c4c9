#include "QsLogging/QsLog.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

#include <mutex>
#include <thread>
#include <vector>

using namespace QsLogging;

namespace
{
std::mutex g_lines_mutex;
std::vector<std::pair<char, QString>> g_lines;

void RecordA(const QString& line, Level)
{
    std::lock_guard<std::mutex> l(g_lines_mutex);
    g_lines.emplace_back('A', line);
}
void RecordB(const QString& line, Level)
{
    std::lock_guard<std::mutex> l(g_lines_mutex);
    g_lines.emplace_back('B', line);
}

class QsLogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_lines.clear();
        _A = DestinationFactory::MakeFunctorDestination(&RecordA);
        Logger::instance().addDestination(_A);
    }
    void TearDown() override
    {
        Logger::instance().waitForWritten();
        Logger::instance().removeDestination(_A);
        if (_B)
            Logger::instance().removeDestination(_B);
        Logger::instance().setLoggingLevel(LevelInfo);
    }
    std::vector<std::pair<char, QString>> Lines()
    {
        Logger::instance().waitForWritten();
        std::lock_guard<std::mutex> l(g_lines_mutex);
        return g_lines;
    }
    DestinationPtr _A, _B;
};

int g_evaluations = 0;
int Evaluate()
{
    return ++g_evaluations;
}
}

TEST_F(QsLogTest, LineCarriesLevelTimeModuleAndItems)
{
    Logger::instance().setLoggingLevel(LevelDebug);
    QLOG_INFO() << "****** APPLICATION START ******";
    QLOG_DEBUG() << QStringLiteral("quoted") << 42;
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    const QRegularExpression info(
        R"(^INFO  \d\d-\d\d-\d{4} \d\d:\d\d:\d\d\.\d{3} : \[QsLogTest\] \*\*\*\*\*\* APPLICATION START \*\*\*\*\*\* $)");
    EXPECT_TRUE(info.match(lines[0].second).hasMatch()) << lines[0].second.toStdString();
    EXPECT_TRUE(lines[1].second.startsWith("DEBUG "));
    EXPECT_TRUE(lines[1].second.endsWith(R"([QsLogTest] "quoted" 42 )")) << lines[1].second.toStdString();
}

TEST_F(QsLogTest, SharedCodeLogsUnderTheModuleItIsGiven)
{
    Logger::instance().setLoggingLevel(LevelWarn);
    const char* module = "[AsyncTcpClient]";
    g_evaluations = 0;
    QLOG_INFO_AS(module) << Evaluate();
    QLOG_WARN_AS(module) << "Receive buffer full";
    EXPECT_EQ(g_evaluations, 0);
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].second.startsWith("WARN  ")) << lines[0].second.toStdString();
    EXPECT_TRUE(lines[0].second.endsWith(" : [AsyncTcpClient] Receive buffer full ")) << lines[0].second.toStdString();
}

TEST_F(QsLogTest, StatementsBelowTheLevelAreNotEvaluated)
{
    g_evaluations = 0;
    Logger::instance().setLoggingLevel(LevelInfo);
    QLOG_DEBUG() << Evaluate();
    EXPECT_EQ(g_evaluations, 0);
    EXPECT_TRUE(Lines().empty());
    Logger::instance().setLoggingLevel(LevelDebug);
    QLOG_DEBUG() << Evaluate();
    EXPECT_EQ(g_evaluations, 1);
    EXPECT_EQ(Lines().size(), 1u);
}

TEST_F(QsLogTest, LevelTexts)
{
    EXPECT_EQ(LevelName(LevelTrace), "TRACE");
    EXPECT_EQ(LevelName(LevelWarn), "WARN ");
    EXPECT_EQ(LevelName(LevelOff), "");
    EXPECT_EQ(LevelName(static_cast<Level>(9)), "INFO ");
    EXPECT_EQ(LevelName(static_cast<Level>(-1)), "INFO ");

    struct Case
    {
        const char* line;
        Level level;
        bool ok;
    };
    const Case cases[] = {{"WARN  x", LevelWarn, true},
                          {"Warn x", LevelOff, false},
                          {"FATAL", LevelFatal, true},
                          {"TRACE 1", LevelTrace, true},
                          {"", LevelOff, false}};
    for (const Case& c : cases)
    {
        bool ok = !c.ok;
        EXPECT_EQ(Logger::levelFromLogMessage(c.line, &ok), c.level) << c.line;
        EXPECT_EQ(ok, c.ok) << c.line;
    }
    EXPECT_EQ(Logger::levelFromLogMessage("ERROR", nullptr), LevelError);
}

TEST_F(QsLogTest, LinesFromManyThreadsKeepOrderAndReachEveryDestinationInTurn)
{
    _B = DestinationFactory::MakeFunctorDestination(&RecordB);
    Logger::instance().addDestination(_B);
    constexpr int threads = 4, per_thread = 500;
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back(
            [t]
            {
                for (int i = 0; i < per_thread; ++i)
                    QLOG_WARN() << "t" << t << "n" << i;
            });
    for (auto& w : workers)
        w.join();

    const auto lines = Lines();
    ASSERT_EQ(lines.size(), size_t(2 * threads * per_thread));
    std::vector<int> next(threads, 0);
    const QRegularExpression pattern(R"(t (\d) n (\d+) $)");
    for (size_t i = 0; i < lines.size(); i += 2)
    {
        // Each line goes to A then B before the next line starts.
        ASSERT_EQ(lines[i].first, 'A');
        ASSERT_EQ(lines[i + 1].first, 'B');
        ASSERT_EQ(lines[i].second, lines[i + 1].second);
        const auto m = pattern.match(lines[i].second);
        ASSERT_TRUE(m.hasMatch());
        const int t = m.captured(1).toInt();
        ASSERT_EQ(m.captured(2).toInt(), next[t]++) << "thread " << t << " out of order";
    }
}

TEST_F(QsLogTest, DestinationAddedLaterSeesOnlyLaterLines)
{
    QLOG_INFO() << "before";
    Logger::instance().waitForWritten();
    _B = DestinationFactory::MakeFunctorDestination(&RecordB);
    Logger::instance().addDestination(_B);
    QLOG_INFO() << "after";
    int b_lines = 0;
    for (const auto& l : Lines())
        if (l.first == 'B')
        {
            ++b_lines;
            EXPECT_TRUE(l.second.contains("after"));
        }
    EXPECT_EQ(b_lines, 1);
}

TEST(QsLogFunctor, TraceReachesTheFunctionButNoSignal)
{
    static int calls = 0;
    calls = 0;
    DestinationPtr d = DestinationFactory::MakeFunctorDestination([](const QString&, Level) { ++calls; });
    auto* functor = dynamic_cast<QObject*>(d.data());
    ASSERT_NE(functor, nullptr);
    QSignalSpy spy(functor, SIGNAL(logMessageReady(QString, int)));
    d->write("trace line", LevelTrace);
    d->write("debug line", LevelDebug);
    EXPECT_EQ(calls, 2);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toString(), "debug line");
    EXPECT_EQ(spy.at(0).at(1).toInt(), int(LevelDebug));
}

TEST(QsLogExit, LinesHandedOverBeforeExitAreWritten)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("log.txt");
    QProcess helper;
    helper.start(QSLOG_EXIT_HELPER, {path, "2000"});
    ASSERT_TRUE(helper.waitForFinished(30000));
    ASSERT_EQ(helper.exitCode(), 0);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList lines = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2000);
    EXPECT_TRUE(lines.last().endsWith("[QsLogExitHelper] line 1999 "));
}
