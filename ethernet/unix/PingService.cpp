#include "ethernet/unix/PingService.h"

#include "QsLogging/QsLog.h"
#include "ethernet/unix/Ping.h"

#include <boost/thread/exceptions.hpp>

#include <exception>

bool SystemPingService::Reachable(IP_v4 address, long long timeout, unsigned long count)
{
    try
    {
        Ping ping(timeout, address, count);
        return ping.Ok();
    }
    catch (const boost::thread_interrupted&)
    {
        throw; // the calling worker is being stopped
    }
    catch (const std::exception& e)
    {
        QLOG_ERROR() << "Ping failed:" << e.what();
        return false;
    }
}
