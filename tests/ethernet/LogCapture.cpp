#include "tests/ethernet/LogCapture.h"

#include "QsLogging/QsLog.h"
#include "QsLogging/QsLogDest.h"

#include <mutex>

namespace vktest
{
namespace
{
std::mutex g_Mutex;
QStringList g_Lines;
QsLogging::DestinationPtr g_Destination;

void Record(const QString& message, QsLogging::Level)
{
    std::lock_guard<std::mutex> lock(g_Mutex);
    g_Lines.push_back(message);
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
    std::lock_guard<std::mutex> lock(g_Mutex);
    return g_Lines;
}

bool CLogCapture::Contains(const QString& text) const
{
    for (const QString& line : Lines())
        if (line.contains(text))
            return true;
    return false;
}
}
