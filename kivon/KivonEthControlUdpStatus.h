#pragma once

#include "ethernet/AsyncUdp.h"
#include "interface/AddressTypes.h"
#include "kivon/ControlInterface.h"
#include "kivon/SerialDeviceInterface.h"

#include <boost/shared_ptr.hpp>
#include <boost/thread/shared_mutex.hpp>

#include <atomic>
#include <map>
#include <vector>

class DeviceInfoKivonSerialDevice;

// Receives the device status streams of the control units that send to one local UDP port.
// Each unit is a client, known by its IPv4 address, with the lookup table of its devices; every
// device record of a datagram becomes the device's latest status in its device-info object.
// Once a second the Ethernet control's trigger thread measures each unit's update rate and marks
// the devices of a unit whose stream went silent as disconnected, once per loss.
class KivonEthControlUdpStatus
{
public:
    KivonEthControlUdpStatus();
    ~KivonEthControlUdpStatus();
    KivonEthControlUdpStatus(const KivonEthControlUdpStatus&) = delete;
    KivonEthControlUdpStatus& operator=(const KivonEthControlUdpStatus&) = delete;

    // Binds every local IPv4 address at port.
    bool Open(unsigned short port);
    unsigned short Port() const { return _Port.load(); }
    void Close();

    void AddClient(IP_v4 ip);
    bool HasClient(IP_v4 ip);
    // True while other clients remain.
    bool RemoveClient(IP_v4 ip);
    void UpdateClientLookupTable(IP_v4 ip, const std::vector<SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD>* lookup_table);
    void SetDeviceSubnetCommChannel(IP_v4 ip, const SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD* device);
    boost::shared_ptr<DeviceInfoKivonSerialDevice> GetDeviceSubnetCommChannel(IP_v4 ip);
    // False once the unit's stream was found silent, until its next datagram.
    bool IsRunning(IP_v4 ip);
    float GetSampligFrequency(IP_v4 ip);

    // Bisection on (subnet, slave) in a table sorted that way.
    static boost::shared_ptr<DeviceInfoKivonSerialDevice>
    GetDevice(const std::vector<SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD>* lookup_table_vector,
              const SerialDeviceInterface::ADDRESS_STRUCT* device_address);
    static bool GetDevice(const std::vector<SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD>* lookup_table_vector,
                          const SerialDeviceInterface::ADDRESS_STRUCT* device_address,
                          DeviceInfoKivonSerialDevice** device);
    static bool GetDeviceUniqueId(const std::vector<SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD>* lookup_table_vector,
                                  const SerialDeviceInterface::ADDRESS_STRUCT* device_address,
                                  unsigned long* unique_id);

    // On the transport's receive thread, for every datagram.
    void ReceiveCallback(AsyncUdp::DATAGRAM* datagram, unsigned long length);
    // On the trigger thread, with the milliseconds of its period.
    void CheckUpdateTrigger(int period_ms);

    // Datagrams whose sender was a client and whose header was sound.
    unsigned long long GetDatagramCount() const { return _Datagram_Count.load(); }

private:
    struct CLIENT
    {
        // Written by the receive thread and the trigger thread under compatible ownerships.
        std::atomic<bool> lost{false};
        std::atomic<bool> received{true};
        std::vector<SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD> lookup_table;
        std::vector<SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD> subnet_comm_channel;
        unsigned long long previous_update_count = 0;
        std::atomic<unsigned long long> update_count{0};
        float sampling_frequency = 0.0f;
    };

    typedef std::map<IP_v4, CLIENT> CLIENT_MAP;

    void StoreRecords(CLIENT& client, const uint8_t* data, unsigned long length);

    AsyncUdp _Udp;
    std::atomic<unsigned short> _Port{0};
    CLIENT_MAP _Map_Lookup_Table;
    boost::shared_mutex _Mutex;
    std::atomic<unsigned long long> _Datagram_Count{0};
};
