#include "tests/ethernet/LogCapture.h"

#include "QsLogging/QsLog.h"
#include "QsLogging/QsLogDest.h"

#include <chrono>
#include <mutex>
#include <thread>

namespace vktest
{
namespace
{
std::mutex g_Mutex;
QStringList g_Lines;
QsLogging::DestinationPtr g_Destination;

// A copy that shares no data with the original: the lines cross threads, and Qt's implicit
// sharing would otherwise leave the two threads on one buffer outside the lock.
QString Detached(const QString& text)
{
    return QString(text.constData(), text.size());
}

void Record(const QString& message, QsLogging::Level)
{
    const QString line = Detached(message);
    std::lock_guard<std::mutex> lock(g_Mutex);
    g_Lines.push_back(line);
}
}

CLogCapture::CLogCapture()
{
    {
        std::lock_guard<std::mutex> lock(g_Mutex);
        g_Lines.clear();
    }
    QsLogging::Logger::instance().setLoggingLevel(QsLogging::LevelTrace);
    g_Destination = QsLogging::DestinationFactory::MakeFunctorDestination(&Record);
    QsLogging::Logger::instance().addDestination(g_Destination);
}

CLogCapture::~CLogCapture()
{
    QsLogging::Logger::instance().waitForWritten();
    QsLogging::Logger::instance().removeDestination(g_Destination);
    g_Destination.reset();
}

QStringList CLogCapture::Lines() const
{
    QsLogging::Logger::instance().waitForWritten();
    QStringList lines;
    std::lock_guard<std::mutex> lock(g_Mutex);
    lines.reserve(g_Lines.size());
    for (const QString& line : g_Lines)
        lines.push_back(Detached(line));
    return lines;
}

bool CLogCapture::WaitFor(const QString& text, int timeout_ms) const
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    while (!Contains(text))
    {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

bool CLogCapture::Contains(const QString& text) const
{
    for (const QString& line : Lines())
        if (line.contains(text))
            return true;
    return false;
}
}
