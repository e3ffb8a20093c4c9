#include "kivon/KivonDanteUdpHostPool.h"

#include "QsLogging/QsLog.h"
#include "common/utils/DbgAssert.h"

KivonDanteUdpHostPool::~KivonDanteUdpHostPool()
{
    _Init = false;
    _Host_Pool.clear();
    _Hosts.clear();
}

void KivonDanteUdpHostPool::Initialize(unsigned long count, const KIVON_DANTE_UDP_HOST_TIMING& timing)
{
    if (_Init)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "!_Init");
        return;
    }
    unsigned long failed = 0;
    for (unsigned long i = 0; i < count; ++i)
    {
        boost::shared_ptr<KivonDanteUdpHost> host(new KivonDanteUdpHost(timing));
        // A host without a socket and a worker could never finish a transaction: never lent.
        if (!host->Open())
        {
            ++failed;
            continue;
        }
        _Hosts.push_back(host);
        _Host_Pool.push_back(host);
    }
    if (failed > 0)
    {
        QLOG_ERROR() << "Dante transaction hosts that could not open:" << static_cast<unsigned long long>(failed)
                     << "of" << static_cast<unsigned long long>(count);
    }
    _Init = true;
}

bool KivonDanteUdpHostPool::Available() const
{
    if (!_Init)
        CASSERT_REPORT(__FILE__, __LINE__, "_Init");
    return !_Host_Pool.empty();
}

void KivonDanteUdpHostPool::Acquire(boost::shared_ptr<KivonDanteUdpHost>* resource)
{
    if (!_Init)
        CASSERT_REPORT(__FILE__, __LINE__, "_Init");
    if (resource == nullptr)
        return;
    if (_Host_Pool.empty())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "_Host_Pool.size() > 0");
        return;
    }
    *resource = _Host_Pool.front();
    _Host_Pool.pop_front();
}

void KivonDanteUdpHostPool::Release(boost::shared_ptr<KivonDanteUdpHost> resource)
{
    if (!_Init)
        CASSERT_REPORT(__FILE__, __LINE__, "_Init");
    if (!resource)
        return;
    resource->Reclaim();
    _Host_Pool.push_back(std::move(resource));
}
