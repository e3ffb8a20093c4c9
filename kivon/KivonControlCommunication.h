#pragma once

#include "kivon/CommandInterface.h"
#include "kivon/KivonControlCommands.h"
#include "kivon/ResponseInterface.h"

#include <QString>

#include <atomic>
#include <cstdint>

// Encoder and decoder of the orders given to a link (off line, on line, discover, identify,
// version, network parameters, name). The control items derive from it; views that need one
// command use a temporary instance.
class KivonControlCommunication
{
public:
    enum RESULT : int32_t
    {
        SUCCESS = 0,
        TIMEOUT = 1,
        DEVICE_ERROR = 2,
        WRONG_LENGTH = 3,
        NO_DEVICES_FOUND = 4
    };

    KivonControlCommunication() = default;
    virtual ~KivonControlCommunication();

    void OfflineCommand(unsigned long uid, unsigned long sender_id);
    void OnlineCommand(unsigned long uid, unsigned long sender_id);
    void DiscoverCommand(unsigned long uid, unsigned long sender_id);
    void IdentifyCommand(unsigned long uid, unsigned long sender_id);
    void GetVersionCommand(unsigned long uid, unsigned long sender_id);
    void GetParametersCommand(unsigned long uid, unsigned long sender_id);
    void GetNameCommand(unsigned long uid, unsigned long sender_id);
    void SetParametersCommand(unsigned long uid, unsigned long sender_id, const QString* mac, const QString* ip,
                              const QString* subnet_mask, const QString* default_gateway,
                              unsigned short tcp_commands_port, unsigned short udp_stream_port,
                              unsigned short udp_discover_port, bool dhcp_enable);
    void SetNameCommand(unsigned long uid, unsigned long sender_id, const QString* custom_name);
    void SendCommand(unsigned long uid, unsigned long sender_id, KIVON_CONTROL_COMMANDS* commands,
                     unsigned long length);

    RESULT OfflineResponse(const ResponseInterface::RESPONSE* response, unsigned long length);
    RESULT OnlineResponse(const ResponseInterface::RESPONSE* response, unsigned long length);
    RESULT DiscoverResponse(const ResponseInterface::RESPONSE* response, unsigned long length);
    RESULT IdentifyResponse(const ResponseInterface::RESPONSE* response, unsigned long length);
    RESULT SetParametersResponse(const ResponseInterface::RESPONSE* response, unsigned long length);
    RESULT SetNameResponse(const ResponseInterface::RESPONSE* response, unsigned long length);
    RESULT GetVersionResponse(const ResponseInterface::RESPONSE* response, unsigned long length,
                              unsigned short* version);
    RESULT GetParametersResponse(const ResponseInterface::RESPONSE* response, unsigned long length, QString* mac,
                                 QString* ip, QString* subnet_mask, QString* default_gateway,
                                 unsigned short* tcp_commands_port, unsigned short* udp_stream_port,
                                 unsigned short* udp_discover_port, bool* dhcp_enable);
    RESULT GetNameResponse(const ResponseInterface::RESPONSE* response, unsigned long length, QString* name);

private:
    void SendId(unsigned long uid, unsigned long sender_id, uint16_t cmd_id);
    // Header result and length; true when a success of the right length with the right id.
    bool Check(const ResponseInterface::RESPONSE* response, unsigned long length, uint16_t cmd_id, RESULT* result);

    std::atomic<uint64_t> _Packet_Counter{0};
};
