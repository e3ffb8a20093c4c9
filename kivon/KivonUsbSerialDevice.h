#pragma once

#include "kivon/ControlInterface.h"
#include "kivon/KivonSerial.h"
#include "kivon/KivonSerialPortLister.h"
#include "kivon/KivonUsbIds.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/thread/condition_variable.hpp>
#include <boost/thread/mutex.hpp>
#include <boost/thread/thread.hpp>

#include <map>
#include <memory>
#include <mutex>
#include <string>

// The link of the maker's devices plugged straight into the computer by USB, each on its own
// USB-serial port. A worker lists the serial ports every cycle, opens a serial link as a single
// device on the port of every new device of the maker with a known product id, offers it to the
// application, and reports a device whose port has gone. Between those events it is the
// ControlInterface of these devices, forwarding by communication uid to each device's link.
class KivonUsbSerialDevice : public ControlInterface
{
public:
    typedef boost::function<bool(std::string* port, std::string* serial_number,
                                 boost::shared_ptr<KivonSerial> control_software,
                                 DeviceInfoBase::SERIAL_DEVICE_DESCRIPTOR* device_descriptor)>
        DEVICE_ADDED_CALLBACK;
    typedef boost::function<void(const std::string* port, unsigned long unique_id)> DEVICE_REMOVED_CALLBACK;

    struct TIMING
    {
        long cycle_period_ms = 100;
        KivonSerial::TIMING link; // of every device link opened
    };

    static KivonUsbSerialDevice& GetInstance();

    KivonUsbSerialDevice(std::unique_ptr<KivonSerialPortLister> lister, const KIVON_USB_VENDOR_IDS& vendor_ids,
                         boost::function<void()> response_wake_up);
    ~KivonUsbSerialDevice();
    KivonUsbSerialDevice(const KivonUsbSerialDevice&) = delete;
    KivonUsbSerialDevice& operator=(const KivonUsbSerialDevice&) = delete;

    // Before Start.
    void SetTiming(const TIMING& timing);

    void Initialize(DEVICE_ADDED_CALLBACK device_added_callback, DEVICE_REMOVED_CALLBACK device_removed_callback);
    void Start();
    // Ends the worker: every link is closed and both maps emptied, without removal callbacks.
    void Stop();
    bool IsRunning() const { return _Thread != nullptr; }

    void ThreadPauseTask();
    void ThreadWakeUpTask();
    void WaitActivity();

    // The application has taken the device on this port with this uid.
    void AddDevice(std::string* port, boost::shared_ptr<KivonSerial> control,
                   const SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD* lookup_field);
    // The application has let the device on this port go; the port decides.
    void RemoveDevice(const std::string* port, unsigned long unique_id);

    bool TestVidPid(uint16_t vendor_id, uint16_t product_id) const;
    // Port name -> USB serial number of every present port of the maker's devices (interface 0).
    void GetSerialPortList(std::map<std::string, std::string>* list);
    size_t DeviceCount() const;

    bool PushCommand(unsigned long unique_id, const CommandInterface::COMMAND* command, unsigned long length) override;
    void FlushCommands(unsigned long unique_id) override;
    bool CommandsPending(unsigned long unique_id) override;
    bool Add(DeviceInfoBase* device) override;
    bool GetModel(unsigned long unique_id, KIVON_CONTROL_MODEL* model) override;
    void Remove(DeviceInfoBase* device) override;
    STATUS GetStatus(unsigned long unique_id) override;
    bool GetDeviceDescriptorList(unsigned long unique_id,
                                 std::list<DeviceInfoBase::SERIAL_DEVICE_DESCRIPTOR>* list) override;
    bool GetDeviceDescriptorList(unsigned long unique_id,
                                 std::list<DeviceInfoBase::ETHERNET_DEVICE_DESCRIPTOR>* list) override;
    bool SetDeviceLookupTable(unsigned long unique_id,
                              const std::vector<SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD>* table) override;
    bool SetDeviceLookupTable(unsigned long unique_id,
                              const std::vector<ETHERNET_DEVICE_ADDRESS_LOOKUP_FIELD>* table) override;
    bool GetDeviceLookupTable(unsigned long unique_id, std::vector<SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD>* table) override;
    bool GetDeviceLookupTable(unsigned long unique_id,
                              std::vector<ETHERNET_DEVICE_ADDRESS_LOOKUP_FIELD>* table) override;
    std::list<uint32_t> GetChannelStatusList(unsigned long unique_id) override;
    float GetSampligFrequency(unsigned long unique_id) override;
    bool GetConnectionInfo(unsigned long unique_id, std::string* info) override;
    bool SetDeviceSubnetCommChannel(unsigned long unique_id, const SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD* device) override;
    boost::shared_ptr<DeviceInfoKivonSerialDevice> GetDeviceSubnetCommChannel(unsigned long unique_id) override;
    bool PopResponse(ResponseInterface::RESPONSE* response, unsigned long* length) override;

private:
    void WorkerThread();
    void Cycle();
    void AddNewPorts(const std::map<std::string, std::string>& ports);
    void RemoveGonePorts(const std::map<std::string, std::string>& ports);
    void ShutDown();
    // The link of a registered uid; empty (reported) when there is none.
    boost::shared_ptr<KivonSerial> Link(unsigned long unique_id);

    std::unique_ptr<KivonSerialPortLister> _Lister;
    const KIVON_USB_VENDOR_IDS _Vendor_Ids;
    const boost::function<void()> _Response_Wake_Up;
    TIMING _Timing;
    bool _Init = false;
    boost::shared_ptr<boost::thread> _Thread;

    // Written by AddDevice (event loop) and RemoveDevice and the shut-down (worker), read by the
    // senders, the refresh task and the command-response task: guarded, and never held while a
    // link is closed or a callback runs.
    mutable std::mutex _Map_Mutex;
    std::map<std::string, unsigned long> _Port_Map;
    std::map<unsigned long, boost::shared_ptr<KivonSerial>> _Uid_Map;

    DEVICE_ADDED_CALLBACK _Device_Added_Callback;
    DEVICE_REMOVED_CALLBACK _Device_Removed_Callback;
    boost::condition_variable _Condition;
    boost::mutex _Mutex;
    bool _Active = false;
};
