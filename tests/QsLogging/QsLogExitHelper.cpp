#include "QsLogging/QsLog.h"

#include <cstdlib>

// usage: qslog_exit_helper <log file> <line count>
int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    using namespace QsLogging;
    Logger& logger = Logger::instance();
    logger.setLoggingLevel(LevelDebug);
    logger.addDestination(DestinationFactory::MakeFileDestination(QString::fromLocal8Bit(argv[1]), LogRotationOn,
                                                                  MaxSizeBytes(10000000), MaxOldLogCount(10)));
    const int count = std::atoi(argv[2]);
    for (int i = 0; i < count; ++i)
        QLOG_INFO() << "line" << i;
    return 0;
}
