#pragma once

#include "kivon/KivonControlHostRecords.h"

#include <atomic>

class NetworkInterface;

// The frame layer of one control-unit connection: builds each request frame, sends it through
// the link's transport, collects the reply byte by byte and retries or waits as the reply
// demands; on top of it the unit's host commands and the SafeBridge relay to its devices.
// Used by one link worker thread at a time.
class KivonControlHost
{
public:
    KivonControlHost();
    virtual ~KivonControlHost();
    KivonControlHost(const KivonControlHost&) = delete;
    KivonControlHost& operator=(const KivonControlHost&) = delete;

    // The transport is not owned, but the destructor closes it.
    void Initialize(NetworkInterface* network_interface, int retries, long timeout);
    bool Connected();

    static unsigned long StuffData(const void* data, unsigned long length, void* stuffed_data, unsigned long size);
    static unsigned long UnstuffData(const void* data, unsigned long length, void* unstuffed_data);

    // Sends the request whose body (id and data) is `command_length` bytes and waits up to
    // `timeout` ms per attempt, making up to `retries` attempts (at least one). True with the reply
    // content in `response` and its body length in `response_length`. False when no valid answer
    // came, the unit answered with an error status, kept answering busy past the busy limit, or
    // the transport is disconnected.
    bool Transaction(KIVON_CONTROL_HOST_COMMAND* command, unsigned long command_length, long timeout,
                     KIVON_CONTROL_HOST_RESPONSE* response, unsigned long* response_length, unsigned int retries,
                     bool unused);

    // Host commands; each but SafeBridge disconnects the transport when it fails.
    bool GetNodesNumber(unsigned long subnet, unsigned long* number);
    bool GetSubnetStatus(unsigned long subnet, KIVON_CONTROL_HOST_SUBNET_STATUS_LIST* status_list,
                         unsigned long* status_list_length);
    bool GetRegisteringStatus(KIVON_CONTROL_HOST_REGISTERING_STATUS* status);
    bool GetFirmwareVersion(unsigned short* firmware_version);
    bool SystemRestart();
    bool UdpStream(bool start);
    bool TcpKeepAlive();
    bool SetSystemParameters(unsigned char version, const KIVON_CONTROL_HOST_SYSTEM_PARAMETERS* parameters);
    bool GetSystemParameters(unsigned char version, KIVON_CONTROL_HOST_SYSTEM_PARAMETERS* parameters);
    bool Identify();
    bool SetRouterName(const char* name);
    bool GetRouterName(char* name, unsigned long size);
    bool SetBandwidth(unsigned char value);

    // Relays one device command to slave `slave` on subnet `subnet` and brings back its reply.
    bool SafeBridge(unsigned long subnet, unsigned long slave, long timeout, unsigned short slave_cmd_id,
                    const void* slave_cmd_data, unsigned long slave_cmd_data_length, unsigned short* slave_rsp_id,
                    void* slave_rsp_data, unsigned long slave_rsp_data_size, unsigned long* slave_rsp_data_length);

    // A busy unit is asked again after this pause (default 500 ms) ...
    void SetBusyPause(long milliseconds) { _Busy_Pause_Ms = milliseconds; }
    // ... until it has answered busy for this long (default 30 s): then the exchange times out.
    void SetBusyLimit(long milliseconds) { _Busy_Limit_Ms = milliseconds; }

private:
    enum ATTEMPT
    {
        ANSWERED,
        ERROR_STATUS,
        BUSY,
        NO_ANSWER,
        DISCONNECTED
    };

    ATTEMPT Attempt(const uint8_t* frame, unsigned long frame_length, long timeout, uint16_t cmd_id,
                    KIVON_CONTROL_HOST_RESPONSE* response, unsigned long* response_length);
    // A host command with no request data beyond `data_length` bytes already in `command`.
    bool HostCommand(KIVON_CONTROL_HOST_COMMAND* command, uint16_t cmd_id, unsigned long data_length, long timeout,
                     KIVON_CONTROL_HOST_RESPONSE* response, unsigned long* response_length);
    bool Fail();
    void LogInfo(const char* format, unsigned value);

    bool _Init = false;
    NetworkInterface* _Network_Interface = nullptr;
    int _Retries = 1;
    long _Timeout = 0;
    std::atomic<long> _Busy_Pause_Ms{500};
    std::atomic<long> _Busy_Limit_Ms{30000};
};
