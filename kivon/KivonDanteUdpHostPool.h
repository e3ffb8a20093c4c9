#pragma once

#include "kivon/KivonDanteLinkTiming.h"
#include "kivon/KivonDanteUdpHost.h"

#include <boost/shared_ptr.hpp>

#include <deque>
#include <vector>

// A fixed set of open transaction hosts, lent one transaction at a time: the one free longest
// goes out first, a returned one goes behind all others, so consecutive transactions change
// local port. A host whose socket would not open never joins. No lock of its own: the Dante
// control uses it from one thread at a time.
class KivonDanteUdpHostPool
{
public:
    KivonDanteUdpHostPool() = default;
    ~KivonDanteUdpHostPool();
    KivonDanteUdpHostPool(const KivonDanteUdpHostPool&) = delete;
    KivonDanteUdpHostPool& operator=(const KivonDanteUdpHostPool&) = delete;

    void Initialize(unsigned long count, const KIVON_DANTE_UDP_HOST_TIMING& timing = KIVON_DANTE_UDP_HOST_TIMING());
    bool Available() const;
    void Acquire(boost::shared_ptr<KivonDanteUdpHost>* resource);
    void Release(boost::shared_ptr<KivonDanteUdpHost> resource);
    unsigned long Size() const { return static_cast<unsigned long>(_Hosts.size()); }
    unsigned long FreeCount() const { return static_cast<unsigned long>(_Host_Pool.size()); }

private:
    bool _Init = false;
    std::vector<boost::shared_ptr<KivonDanteUdpHost>> _Hosts;
    std::deque<boost::shared_ptr<KivonDanteUdpHost>> _Host_Pool;
};
