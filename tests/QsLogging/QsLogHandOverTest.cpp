#include "QsLogging/QsLog.h"

#include <QDateTime>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

using namespace QsLogging;

namespace
{
// A destination whose writes stall until released, like a file on a disk that has hung.
class CStalledDestination : public Destination
{
public:
    void write(const QString& message, Level) override
    {
        std::unique_lock<std::mutex> lock(_Mutex);
        _Entered = true;
        _Changed.notify_all();
        if (!_Changed.wait_for(lock, std::chrono::seconds(20), [this] { return _Released; }))
            _Timed_Out = true;
        _Lines.push_back(message);
    }
    bool isValid() override { return true; }

    bool WaitUntilEntered()
    {
        std::unique_lock<std::mutex> lock(_Mutex);
        return _Changed.wait_for(lock, std::chrono::seconds(10), [this] { return _Entered; });
    }
    void Release()
    {
        std::lock_guard<std::mutex> lock(_Mutex);
        _Released = true;
        _Changed.notify_all();
    }
    std::vector<QString> Lines()
    {
        std::lock_guard<std::mutex> lock(_Mutex);
        return _Lines;
    }
    bool TimedOut()
    {
        std::lock_guard<std::mutex> lock(_Mutex);
        return _Timed_Out;
    }

private:
    std::mutex _Mutex;
    std::condition_variable _Changed;
    bool _Entered = false, _Released = false, _Timed_Out = false;
    std::vector<QString> _Lines;
};

class CCollector : public Destination
{
public:
    void write(const QString& message, Level) override { _Lines.push_back(message); }
    bool isValid() override { return true; }
    std::vector<QString> _Lines; // read after waitForWritten only
};
}

// Log statements hand their line over and return, however long the writer takes.
TEST(QsLogHandOver, CallsNeverWaitForAStalledWriter)
{
    auto stalled = QSharedPointer<CStalledDestination>::create();
    Logger::instance().addDestination(stalled);
    QLOG_INFO() << "first";
    ASSERT_TRUE(stalled->WaitUntilEntered());

    constexpr int lines_per_thread = 5000;
    std::vector<std::thread> callers;
    for (int t = 0; t < 2; ++t)
        callers.emplace_back(
            [t]
            {
                for (int i = 0; i < lines_per_thread; ++i)
                    QLOG_WARN() << "t" << t << "n" << i;
            });
    for (auto& c : callers)
        c.join();
    // Every statement returned while the writer was still stuck in its first line.
    EXPECT_EQ(stalled->Lines().size(), 0u);
    EXPECT_FALSE(stalled->TimedOut());

    stalled->Release();
    Logger::instance().waitForWritten();
    Logger::instance().removeDestination(stalled);
    const auto lines = stalled->Lines();
    ASSERT_EQ(lines.size(), size_t(1 + 2 * lines_per_thread));
    EXPECT_TRUE(lines[0].endsWith("first "));
    int next[2] = {0, 0};
    const QRegularExpression pattern(R"(t (\d) n (\d+) $)");
    for (size_t i = 1; i < lines.size(); ++i)
    {
        const auto m = pattern.match(lines[i]);
        ASSERT_TRUE(m.hasMatch()) << lines[i].toStdString();
        ASSERT_EQ(m.captured(2).toInt(), next[m.captured(1).toInt()]++);
    }
}

// The time in each line is the moment its statement began, to the millisecond.
TEST(QsLogHandOver, TimeStampsMatchTheClock)
{
    auto collector = QSharedPointer<CCollector>::create();
    Logger::instance().addDestination(collector);
    std::vector<std::pair<qint64, qint64>> windows;
    for (int i = 0; i < 300; ++i)
    {
        const qint64 before = QDateTime::currentMSecsSinceEpoch();
        QLOG_INFO() << i;
        windows.emplace_back(before, QDateTime::currentMSecsSinceEpoch());
        if (i % 100 == 99)
            std::this_thread::sleep_for(std::chrono::milliseconds(3)); // cross into other milliseconds
    }
    Logger::instance().waitForWritten();
    Logger::instance().removeDestination(collector);
    ASSERT_EQ(collector->_Lines.size(), windows.size());
    for (size_t i = 0; i < windows.size(); ++i)
    {
        const QString& line = collector->_Lines[i];
        const QDateTime stamp = QDateTime::fromString(line.mid(6, 23), "dd-MM-yyyy hh:mm:ss.zzz");
        ASSERT_TRUE(stamp.isValid()) << line.toStdString();
        EXPECT_GE(stamp.toMSecsSinceEpoch(), windows[i].first) << line.toStdString();
        EXPECT_LE(stamp.toMSecsSinceEpoch(), windows[i].second) << line.toStdString();
        EXPECT_EQ(line.mid(29, 2), " :");
    }
}
