#pragma once

#include "ethernet/AsyncUdp.h"
#include "kivon/ControlInterface.h"

#include <atomic>
#include <shared_mutex>
#include <vector>

// The UDP endpoint on the Dante link's port that takes the devices' status indications: each
// datagram is checked, its sender found by IPv4 address in the listener's own copy of the
// link's lookup table (the devices' source port is not known), and its status stored in that
// device's endpoint. Bad datagrams are dropped with a log line; none is answered.
class KivonDanteControlUdpIndicationListener
{
public:
    static constexpr int RECEIVE_BUFFER_BYTES = 1 << 20;

    KivonDanteControlUdpIndicationListener();
    ~KivonDanteControlUdpIndicationListener();
    KivonDanteControlUdpIndicationListener(const KivonDanteControlUdpIndicationListener&) = delete;
    KivonDanteControlUdpIndicationListener& operator=(const KivonDanteControlUdpIndicationListener&) = delete;

    // Port 0 takes a free port, which Port() then reports.
    void Open(unsigned short port);
    void Close();
    unsigned short Port() const { return _Port.load(); }

    void UpdateClientLookupTable(const std::vector<ETHERNET_DEVICE_ADDRESS_LOOKUP_FIELD>& table);

    static bool GetDevice(const std::vector<ETHERNET_DEVICE_ADDRESS_LOOKUP_FIELD>* lookup_table_vector,
                          const IP_v4* device_address, boost::shared_ptr<DeviceInfoKivonDanteDevice>* device);
    static bool GetDeviceUniqueId(const std::vector<ETHERNET_DEVICE_ADDRESS_LOOKUP_FIELD>* lookup_table_vector,
                                  const EthernetDeviceInterface::ADDRESS_STRUCT* device_address,
                                  unsigned long* unique_id);

    void ReceiveCallback(AsyncUdp::DATAGRAM* datagram, unsigned long length);

    // Indications stored into an endpoint since the listener was made.
    unsigned long long StoredIndications() const { return _Stored.load(); }

private:
    AsyncUdp _Udp;
    std::atomic<unsigned short> _Port{0};
    std::vector<ETHERNET_DEVICE_ADDRESS_LOOKUP_FIELD> _Client_Lookup_Table;
    mutable std::shared_mutex _Table_Mutex;
    std::atomic<unsigned long long> _Stored{0};
};
