#pragma once

#include "communication_data/DeviceInfoBase.h"
#include "kivon/CommandInterface.h"
#include "kivon/ControlInterface.h"
#include "kivon/ControlLinkConnection.h"
#include "kivon/KivonCommandsBody.h"
#include "kivon/ResponseInterface.h"
#include "kivon/SerialDeviceInterface.h"
#include "serial/SerialPort.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/thread/thread.hpp>

#include <atomic>
#include <chrono>
#include <functional>
#include <list>
#include <mutex>
#include <string>
#include <vector>

class DeviceInfoKivonSerialDevice;

inline constexpr unsigned long KIVON_SLAVE_DEFAULT_ADDRESS = 0;
inline constexpr unsigned long KIVON_SLAVE_BROADCAST_ADDRESS = 255;

// One serial port that carries the device network directly, without a control unit: either a
// single device that keeps address 0 (a USB-serial device), or a bus of devices chained through
// relays that a discovery numbers 1, 2, ... The link owns the port and one worker thread, which
// executes the queued command records and, on line, polls the status of every known device.
class KivonSerial
{
public:
    static constexpr unsigned long MAX_BODY = 252;   // command id and 250 data bytes
    static constexpr unsigned long MAX_STATUS = 256; // status data of one poll
    static constexpr unsigned long MAX_BUS_DEVICES = 32;
    // Polls missed in a row before a device counts as gone and is only probed now and then.
    static constexpr unsigned long MISSED_POLLS_LIMIT = 10;

    // The waits of the link; tests shorten them.
    struct TIMING
    {
        long open_delay_ms = SerialPort::DEFAULT_OPEN_DELAY_MS; // before the first frame
        long link_command_timeout_ms = 100;                     // status, id, relay and identity commands
        unsigned long status_poll_attempts = 3;
        long slow_probe_period_ms = 1000; // between probes of a device gone silent
        long offline_queue_wait_ms = 10;
        long broadcast_pause_ms = 100;  // after each broadcast frame
        long discovery_settle_ms = 200; // after the relay reset broadcasts
        long relay_pause_ms = 20;       // after a relay was closed
        unsigned long relay_timeout_attempts = 10;
        long max_command_timeout_ms = 60000; // bound of a queued command's own time-out
        // When a silent device is probed next is measured on this clock (empty: the steady
        // clock); tests hold it still to count the polls exactly.
        std::function<std::chrono::steady_clock::time_point()> probe_clock;
    };

    KivonSerial(unsigned long subnet_id, boost::function<void()> response_wake_up);
    ~KivonSerial();
    KivonSerial(const KivonSerial&) = delete;
    KivonSerial& operator=(const KivonSerial&) = delete;

    // While closed.
    void SetTiming(const TIMING& timing);

    bool OpenAsDevice(std::string* port, DeviceInfoBase::TYPE type,
                      DeviceInfoBase::SERIAL_DEVICE_DESCRIPTOR* descriptor);
    bool OpenAsControl(std::string* port, unsigned long control_uid,
                       boost::function<void(unsigned long)> offline_callback,
                       boost::function<void(unsigned long)> online_callback);
    void Close();

    bool PushCommand(const CommandInterface::COMMAND* command, unsigned long length);
    bool PopResponse(ResponseInterface::RESPONSE* response, unsigned long* length);

    ControlInterface::STATUS GetStatus() const { return static_cast<ControlInterface::STATUS>(_Status.load()); }
    bool GetRegisteringStatus() const { return _Registering_Status.load(); }
    float GetSampligFrequency() const { return _Sampling_Frequency.load(); }
    std::string GetDeviceString();
    void GetPort(std::string* port);
    bool IsOpen() const { return _Init.load(); }

    // Device mode: the device's communication uid is known; the link goes on line.
    bool SetDeviceLookup(const SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD* lookup_field);

    // Bus mode.
    bool GetDeviceDescriptorList(std::list<DeviceInfoBase::SERIAL_DEVICE_DESCRIPTOR>* list);
    bool SetDeviceLookupTable(const std::vector<SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD>* table);
    bool GetDeviceLookupTable(std::vector<SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD>* device_lookup_table);

    // Lookups; the device comes back as a shared pointer, so a table replaced meanwhile cannot
    // leave the caller with a dangling one.
    bool GetDevice(const SerialDeviceInterface::ADDRESS_STRUCT* device_address,
                   boost::shared_ptr<DeviceInfoKivonSerialDevice>* device);
    bool GetDeviceKivon(unsigned long unique_id, SerialDeviceInterface::ADDRESS_STRUCT* device_address);

    // Bus operations: the slave id, then the number of attempts. Used by the worker thread.
    bool SetId(unsigned long slave_id, unsigned long retries);
    bool SetRelay(unsigned long slave_id, unsigned long retries);
    bool ResetRelais(unsigned long slave_id, unsigned long retries);
    bool StopRelaisTimer(unsigned long slave_id, unsigned long retries);
    bool SetRelayTimeout(unsigned long slave_id, long timeout, unsigned long retries);
    bool GetIdentify(unsigned long slave_id, KIVON_IDENTITY_DESCRIPTOR* identity, unsigned long retries);
    bool GetStatus(unsigned long slave_id, void* status, unsigned long status_size, unsigned long* status_id,
                   unsigned long* status_length, unsigned long retries);
    void Broadcast(KIVON_COMMANDS_BODY* command_body, unsigned long command_body_length, unsigned long count);
    bool BroadcastSetRelayTimeout(long timeout, unsigned long count);
    bool Transaction(unsigned char slave_id, KIVON_COMMANDS_BODY* command_body, unsigned long command_body_length,
                     long timeout, KIVON_RESPONSES_BODY* response_body, unsigned long* response_body_length,
                     unsigned long retries);

    // The relay time-out byte: milliseconds / 100, rounded half away from zero, low 8 bits.
    static uint8_t RelayTimeoutUnits(long timeout_ms);

private:
    typedef ControlLinkConnection::RESULT RESULT;
    static const ControlLinkConnection::COMMAND_HANDLER<KivonSerial> _Command_Handler[KIVON_CONTROL_COMMANDS_NUMBER];

    bool OpenPort(std::string* port);
    void StartWorker();
    void WorkerThread();
    void OfflineLoop();
    void OnlineLoop();
    void PollQueue(long timeout);
    RESULT RelayCommand(const CommandInterface::COMMAND& command, unsigned long command_payload_length,
                        ResponseInterface::RESPONSE_PAYLOAD* response, unsigned long* response_length);
    RESULT SafeBridgeCommand(unsigned long unique_id, const CommandInterface::COMMAND_PAYLOAD* command,
                             unsigned long command_length, long timeout, ResponseInterface::RESPONSE_PAYLOAD* response,
                             unsigned long* response_length);
    // One round of status polls; returns how many devices were asked.
    unsigned long PollSubnet();
    bool SimpleCommand(unsigned long slave_id, uint16_t cmd_id, const uint8_t* data, unsigned long data_length,
                       unsigned long retries);
    void SleepInterruptible(long milliseconds);
    void ClearDevices();

    RESULT OfflineCommand(const KIVON_CONTROL_COMMANDS* command, KIVON_CONTROL_COMMANDS* response,
                          unsigned long* response_length);
    RESULT OnlineCommand(const KIVON_CONTROL_COMMANDS* command, KIVON_CONTROL_COMMANDS* response,
                         unsigned long* response_length);
    RESULT DiscoverCommand(const KIVON_CONTROL_COMMANDS* command, KIVON_CONTROL_COMMANDS* response,
                           unsigned long* response_length);

    std::atomic<bool> _Init{false};
    std::atomic<int> _Status{ControlInterface::OFFLINE_STATUS};
    std::atomic<bool> _Discover_Enabled{false};
    unsigned long _Control_Unique_Id;
    boost::function<void(unsigned long)> _Offline_Callback;
    boost::function<void(unsigned long)> _Online_Callback;
    std::string _Port;
    SerialPort _Serial_Port;
    TIMING _Timing;

    // Per known device, in the order of the descriptor list: consecutive missed polls and, once
    // the limit is reached, when the device is probed next. The worker's own.
    struct POLL_STATE
    {
        unsigned long missed = 0;
        std::chrono::steady_clock::time_point next_probe;
    };
    std::vector<POLL_STATE> _Poll_States;

    // The descriptor list is written by the worker (discovery) and read by the application's
    // calls; the lookup tables are written by the application's calls and read by the worker.
    // One lock guards the three.
    std::mutex _Table_Mutex;
    std::list<DeviceInfoBase::SERIAL_DEVICE_DESCRIPTOR> _Device_Descriptor_List;
    std::vector<SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD> _Device_Subnet_Table; // by address
    std::vector<SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD> _Device_Lookup_Table; // by uid

    const unsigned long _Subnet_Id;
    std::atomic<unsigned long> _Device_Count{0};
    std::atomic<bool> _Registering_Status{true};
    unsigned long _Sample_Counter = 0;
    std::atomic<float> _Sampling_Frequency{0.0f};
    boost::shared_ptr<boost::thread> _Thread;
    ControlLinkConnection _Connection;
    const ControlLinkConnection::MemberTable<KivonSerial> _Table;
    const ControlLinkConnection::RELAY _Relay;
};
