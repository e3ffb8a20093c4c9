#include "common/utils/DbgAssert.h"
#include "common/utils/HelperPathDir.h"
#include "common/utils/Notification.h"
#include "tests/support/AssertExpectation.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QRegularExpression>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using vktest::CExpectAssert;

namespace
{
class DbgAssertTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        _Path = CAssert::GetInstance()->GetDebugFilePath();
        ASSERT_TRUE(CHelperPathDir::GetInstance()->CreateDebugDirPath());
        QFile::remove(_Path);
    }
    QStringList Lines() const
    {
        QFile f(_Path);
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
            return {};
        return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    }
    void Fill(qint64 size)
    {
        QFile f(_Path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(size));
    }
    QString _Path;
};
}

TEST_F(DbgAssertTest, LineForms)
{
    {
        CExpectAssert expect("p != NULL");
        CAssert::GetInstance()->FatalError("a", 12, "p != NULL");
    }
    {
        CExpectAssert expect("");
        CAssert::GetInstance()->FatalError("b", 7, nullptr);
    }
    {
        CExpectAssert expect("bad_alloc");
        CAssert::GetInstance()->FatalErrorException("c", 3, "bad_alloc");
    }
    const QStringList lines = Lines();
    ASSERT_EQ(lines.size(), 3);
    const QString stamp = R"(^\d\d-\d\d-\d{4} \d\d:\d\d:\d\d\.\d{3} : )";
    EXPECT_TRUE(
        QRegularExpression(stamp + R"(ASSERT\(p != NULL\) in a at line 12 is false$)").match(lines[0]).hasMatch())
        << lines[0].toStdString();
    EXPECT_TRUE(QRegularExpression(stamp + R"(ASSERT\(\) in b at line 7 is false$)").match(lines[1]).hasMatch());
    EXPECT_TRUE(
        QRegularExpression(stamp + R"(ASSERT_EXCEPTION\(bad_alloc\) in c at line 3$)").match(lines[2]).hasMatch());
    EXPECT_EQ(CAssert::GetInstance()->GetDebugFilePath(), CHelperPathDir::GetInstance()->GetDebugFilePath());
}

TEST_F(DbgAssertTest, FileIsEmptiedAtFiveMillionBytes)
{
    CExpectAssert expect("x");
    Fill(4999999);
    CAssert::GetInstance()->FatalError("f", 1, "x");
    EXPECT_GT(QFileInfo(_Path).size(), 4999999);
    Fill(5000000);
    CAssert::GetInstance()->FatalError("f", 2, "x");
    const QStringList lines = Lines();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].endsWith("ASSERT(x) in f at line 2 is false"));
}

TEST_F(DbgAssertTest, MissingFolderLosesTheReportButStillQueuesThePanel)
{
    ASSERT_TRUE(QDir(CHelperPathDir::GetInstance()->GetDebugDirPath()).removeRecursively());
    int notified = 0;
    auto connection = QObject::connect(CNotification::GetInstance(), &CNotification::NotifyAssert,
                                       [&](QString, int, QString) { ++notified; });
    {
        CExpectAssert expect("y");
        CASSERT_REPORT("g", 1, "y");
    }
    QObject::disconnect(connection);
    EXPECT_FALSE(QFile::exists(_Path));
    EXPECT_EQ(notified, 1);
}

TEST_F(DbgAssertTest, ConcurrentReportsNeverInterleaveAcrossTruncation)
{
    CExpectAssert expect("concurrent");
    Fill(5000000);
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back(
            []
            {
                for (int i = 0; i < 100; ++i)
                    CAssert::GetInstance()->FatalError("thread", i, "concurrent");
            });
    for (auto& t : threads)
        t.join();
    const QStringList lines = Lines();
    // The first report truncated the filled file; every line is whole, its time stamp too (also
    // each thread's first).
    EXPECT_EQ(lines.size(), 800);
    for (const QString& l : lines)
        ASSERT_TRUE(
            QRegularExpression(
                R"(^\d\d-\d\d-\d{4} \d\d:\d\d:\d\d\.\d{3} : ASSERT\(concurrent\) in thread at line \d+ is false$)")
                .match(l)
                .hasMatch())
            << l.toStdString();
}

// The condition is evaluated once; the fallback runs exactly when it fails, after a report
// that carries the condition's text as written.
TEST_F(DbgAssertTest, CheckWithFallbackReportsTheConditionAndRunsTheFallbackOnlyWhenItFails)
{
    const auto check = [](int* value, int* evaluations)
    {
        CASSERT_OR(++*evaluations > 0 && value != NULL)
        {
            return false;
        }
        return true;
    };
    int evaluations = 0;
    int value = 0;
    EXPECT_TRUE(check(&value, &evaluations));
    EXPECT_EQ(evaluations, 1);
    EXPECT_TRUE(Lines().isEmpty());
    {
        CExpectAssert expect("++*evaluations > 0 && value != NULL");
        EXPECT_FALSE(check(nullptr, &evaluations));
    }
    EXPECT_EQ(evaluations, 2);
    const QStringList lines = Lines();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(
        QRegularExpression(
            R"(: ASSERT\(\+\+\*evaluations > 0 && value != NULL\) in \S*DbgAssertTest\.cpp at line \d+ is false$)")
            .match(lines[0])
            .hasMatch())
        << lines[0].toStdString();

    // As a statement in an if without braces, its own else binds nothing of the caller's.
    bool fallback = false, other = false;
    const bool outer = false;
    if (outer)
        CASSERT_OR(false)
        {
            fallback = true;
        }
        else
            other = true;
    EXPECT_FALSE(fallback);
    EXPECT_TRUE(other);
}

namespace
{
class MainWindowDouble : public QWidget
{
    Q_OBJECT
public:
    QStringList reports;
public Q_SLOTS:
    void ManageNotifyAssert(QString file, int line, QString message)
    {
        reports << QStringLiteral("%1:%2:%3").arg(file).arg(line).arg(message);
    }
    void ManageNotifyCloseApplicationAbnormally() { CAssert::GetInstance()->CloseApplicationAbnormally(); }
};
}

// Runs last in this process: it leaves the abnormal-closure flag set.
TEST_F(DbgAssertTest, ZzPanelsInReportOrderAndAbnormalClosureEndsTheLoopWithOne)
{
    {
        CExpectAssert expect("main_window != NULL");
        CNotification::GetInstance()->Initialize(nullptr);
    }
    MainWindowDouble window;
    CNotification::GetInstance()->Initialize(&window);
    {
        CExpectAssert first("first"), second("second");
        CASSERT_REPORT("src", 1, "first");
        CASSERT_REPORT("src", 2, "second");
    }
    EXPECT_TRUE(window.reports.isEmpty()); // queued: the reporting thread never waits
    QCoreApplication::processEvents();
    EXPECT_EQ(window.reports, QStringList({"src:1:first", "src:2:second"}));

    EXPECT_FALSE(CAssert::GetInstance()->IsClousureAbnormally());
    QEventLoop loop;
    QTimer::singleShot(0, [] { CNotification::GetInstance()->EmitNotifyCloseApplicationAbnormallyOperation(); });
    EXPECT_EQ(loop.exec(), 1);
    EXPECT_TRUE(CAssert::GetInstance()->IsClousureAbnormally());
}

#include "DbgAssertTest.moc"
