#include "kivon/KivonEthControl.h"

#include "kivon/KivonEthControlEndpoint.h"
#include "kivon/KivonEthControlTcpHost.h"
#include "kivon/KivonEthControlUdpStatus.h"

#include "QsLogging/QsLog.h"
#include "common/utils/DbgAssert.h"
#include "interface/IPv4.h"

#include <boost/chrono.hpp>

#include <cstdio>
#include <exception>
#include <vector>

namespace
{
void LogError(const char* text)
{
    QLOG_ERROR() << text;
}
}

// The discovery port and the OSC incoming and outgoing ports of the default settings.
const std::set<unsigned short> KivonEthControl::DEFAULT_RESERVED_PORTS = {1027, 9000, 9001};

KivonEthControl* KivonEthControl::GetInstance()
{
    static KivonEthControl instance;
    return &instance;
}

KivonEthControl::~KivonEthControl()
{
    if (_Init)
        Stop();
}

void KivonEthControl::Initialize(STATE_CALLBACK offline_callback_, STATE_CALLBACK online_callback_)
{
    CASSERT(!_Init);
    if (_Init)
        return;
    _Thread.reset();
    offline_callback = std::move(offline_callback_);
    online_callback = std::move(online_callback_);
    _Init = true;
}

void KivonEthControl::SetTiming(const KIVON_ETH_LINK_TIMING& timing)
{
    _Timing = timing;
}

void KivonEthControl::SetPingService(boost::shared_ptr<PingServiceInterface> ping_service)
{
    _Ping_Service = std::move(ping_service);
}

void KivonEthControl::SetReservedPorts(const std::set<unsigned short>& ports)
{
    _Reserved_Ports = ports;
}

void KivonEthControl::Start()
{
    CASSERT(_Init);
    CheckUpdateTriggerStart();
}

void KivonEthControl::Stop()
{
    CASSERT(_Init);
    std::lock_guard<std::mutex> change(_Change_Mutex);
    StopTriggerLocked();
    std::map<unsigned long, TCP_HOST_ENTRY> entries;
    {
        std::lock_guard<std::mutex> lock(_Tcp_Host_Mutex);
        entries.swap(_Tcp_Host_Table);
    }
    // Closing waits for each worker: outside the table lock.
    for (auto& entry : entries)
    {
        entry.second.tcp_host->Close();
        entry.second.tcp_host.reset();
        entry.second.udp_status.reset();
    }
    for (auto& receiver : _Udp_Status_Table)
        receiver.second->Close();
    _Udp_Status_Table.clear();
}

void KivonEthControl::CheckUpdateTriggerStart()
{
    std::lock_guard<std::mutex> change(_Change_Mutex);
    StartTriggerLocked();
}

void KivonEthControl::CheckUpdateTriggerStop()
{
    std::lock_guard<std::mutex> change(_Change_Mutex);
    StopTriggerLocked();
}

void KivonEthControl::StartTriggerLocked()
{
    CASSERT(_Thread == NULL);
    if (_Thread)
        return;
    _Thread.reset(new boost::thread(&KivonEthControl::CheckUpdateTriggerThread, this, _Timing.trigger_period_ms));
    CASSERT(_Thread != NULL);
}

void KivonEthControl::StopTriggerLocked()
{
    if (!_Thread)
        return;
    _Thread->interrupt();
    _Thread->join();
    _Thread.reset();
}

void KivonEthControl::CheckUpdateTriggerThread(int period_ms)
{
    for (;;)
    {
        try
        {
            boost::this_thread::sleep_for(boost::chrono::milliseconds(period_ms));
            boost::this_thread::interruption_point();
            for (auto& receiver : _Udp_Status_Table)
                receiver.second->CheckUpdateTrigger(period_ms);
        }
        catch (const boost::thread_interrupted&)
        {
            return;
        }
        catch (const std::exception& e)
        {
            CASSERT_EXCEPTION(e);
        }
    }
}

bool KivonEthControl::PortsAllowed(const KIVON_ETH_CONTROL_DESCRIPTOR& descriptor) const
{
    const unsigned short ports[] = {descriptor.tcp_port, descriptor.status_port};
    for (unsigned short port : ports)
    {
        if (port == 0 || _Reserved_Ports.count(port) != 0)
            return false;
    }
    return true;
}

bool KivonEthControl::Add(DeviceInfoBase* device)
{
    CASSERT(_Init);
    CASSERT(device != NULL);
    if (!_Init || device == nullptr)
        return false;
    const KivonEthControlEndpoint* endpoint = dynamic_cast<const KivonEthControlEndpoint*>(device);
    CASSERT(endpoint != NULL);
    if (endpoint == nullptr)
        return false;

    std::lock_guard<std::mutex> change(_Change_Mutex);
    const unsigned long uid = device->GetCommunicationUid();
    const KIVON_ETH_CONTROL_DESCRIPTOR descriptor = endpoint->GetEthControlDescriptor();
    const KIVON_CONTROL_MODEL model = endpoint->GetEthControlModel();
    const std::string address = IPv4::GetInstance()->To_String(&descriptor.ip);
    char text[160];
    {
        std::lock_guard<std::mutex> lock(_Tcp_Host_Mutex);
        if (_Tcp_Host_Table.find(uid) != _Tcp_Host_Table.end())
        {
            CASSERT_FALSE();
            return true;
        }
    }

    // The ports come from whoever answered the discovery: nothing binds or connects to a port of
    // nobody or of this application itself.
    if (!PortsAllowed(descriptor))
    {
        std::snprintf(text, sizeof(text), "Add %s refused: TCP port %u, status port %u", address.c_str(),
                      static_cast<unsigned>(descriptor.tcp_port), static_cast<unsigned>(descriptor.status_port));
        LogError(text);
        return false;
    }

    const auto udp_status_it = _Udp_Status_Table.find(descriptor.status_port);
    boost::shared_ptr<KivonEthControlUdpStatus> receiver;
    const bool new_receiver = udp_status_it == _Udp_Status_Table.end();
    if (new_receiver)
    {
        receiver.reset(new KivonEthControlUdpStatus);
        receiver->AddClient(descriptor.ip);
        if (!receiver->Open(descriptor.status_port))
        {
            std::snprintf(text, sizeof(text), "Add unable to open local UDP port %u",
                          static_cast<unsigned>(descriptor.status_port));
            LogError(text);
            return false;
        }
    }
    else
    {
        receiver = udp_status_it->second;
        // The receiver tells its units apart by address: a second unit at one address (a unit
        // added twice, or two answering for one address) is not served.
        if (receiver->HasClient(descriptor.ip))
        {
            std::snprintf(text, sizeof(text), "Add %s refused: a unit at this address streams to port %u already",
                          address.c_str(), static_cast<unsigned>(descriptor.status_port));
            LogError(text);
            return false;
        }
        receiver->AddClient(descriptor.ip);
    }

    boost::shared_ptr<KivonEthControlTcpHost> tcp_host(
        new KivonEthControlTcpHost(uid, model, offline_callback, online_callback, receiver, _Ping_Service, _Timing));
    if (!tcp_host->Open(descriptor.ip, descriptor.tcp_port))
    {
        std::snprintf(text, sizeof(text), "Add unable to open TCP port %s:%u", address.c_str(),
                      static_cast<unsigned>(descriptor.tcp_port));
        LogError(text);
        if (new_receiver)
            receiver->Close();
        else
            receiver->RemoveClient(descriptor.ip);
        return false;
    }

    TCP_HOST_ENTRY entry;
    entry.tcp_host = tcp_host;
    entry.udp_status = receiver;
    entry.descriptor = descriptor;
    if (new_receiver)
    {
        StopTriggerLocked();
        _Udp_Status_Table[descriptor.status_port] = receiver;
    }
    {
        std::lock_guard<std::mutex> lock(_Tcp_Host_Mutex);
        _Tcp_Host_Table[uid] = entry;
    }
    if (new_receiver)
        StartTriggerLocked();
    return true;
}

void KivonEthControl::Remove(DeviceInfoBase* device)
{
    CASSERT(_Init);
    CASSERT(device != NULL);
    if (!_Init || device == nullptr)
        return;
    std::lock_guard<std::mutex> change(_Change_Mutex);
    StopTriggerLocked();

    TCP_HOST_ENTRY entry;
    bool found = false;
    {
        std::lock_guard<std::mutex> lock(_Tcp_Host_Mutex);
        const auto it = _Tcp_Host_Table.find(device->GetCommunicationUid());
        if (it != _Tcp_Host_Table.end())
        {
            entry = it->second;
            _Tcp_Host_Table.erase(it);
            found = true;
        }
    }
    if (found)
    {
        entry.tcp_host->Close();
        if (!entry.udp_status->RemoveClient(entry.descriptor.ip))
        {
            const auto udp_status_it = _Udp_Status_Table.find(entry.udp_status->Port());
            CASSERT(udp_status_it != _Udp_Status_Table.end());
            if (udp_status_it != _Udp_Status_Table.end())
                _Udp_Status_Table.erase(udp_status_it);
        }
        entry.tcp_host.reset();
        entry.udp_status.reset();
    }
    StartTriggerLocked();
}

KivonEthControl::TCP_HOST_ENTRY* KivonEthControl::Find(unsigned long unique_id, const char* uid_expression)
{
    if (!_Init)
        CASSERT_REPORT(__FILE__, __LINE__, "_Init");
    if (unique_id == UNDEFINED_COMMUNICATION_UID)
    {
        CASSERT_REPORT(__FILE__, __LINE__, uid_expression);
        return nullptr;
    }
    const auto tcp_host_it = _Tcp_Host_Table.find(unique_id);
    if (tcp_host_it == _Tcp_Host_Table.end())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "tcp_host_it != _Tcp_Host_Table.end()");
        return nullptr;
    }
    return &tcp_host_it->second;
}

bool KivonEthControl::PushCommand(unsigned long unique_id, const COMMAND* command, unsigned long length)
{
    std::lock_guard<std::mutex> lock(_Tcp_Host_Mutex);
    TCP_HOST_ENTRY* entry = Find(unique_id, "control_unique_id != UNDEFINED_COMMUNICATION_UID");
    return entry != nullptr && entry->tcp_host->PushCommand(command, length);
}

void KivonEthControl::FlushCommands(unsigned long unique_id)
{
    std::lock_guard<std::mutex> lock(_Tcp_Host_Mutex);
    TCP_HOST_ENTRY* entry = Find(unique_id, "controller_unique_id != UNDEFINED_COMMUNICATION_UID");
    if (entry != nullptr)
        entry->tcp_host->FlushCommands();
}

bool KivonEthControl::CommandsPending(unsigned long unique_id)
{
    std::lock_guard<std::mutex> lock(_Tcp_Host_Mutex);
    TCP_HOST_ENTRY* entry = Find(unique_id, "controller_unique_id != UNDEFINED_COMMUNICATION_UID");
    return entry != nullptr && entry->tcp_host->CommandsPending();
}

bool KivonEthControl::GetModel(unsigned long unique_id, KIVON_CONTROL_MODEL* model)
{
    std::lock_guard<std::mutex> lock(_Tcp_Host_Mutex);
    TCP_HOST_ENTRY* entry = Find(unique_id, "control_unique_id != UNDEFINED_COMMUNICATION_UID");
    if (entry == nullptr)
        return false;
    CASSERT(entry->tcp_host != NULL);
    entry->tcp_host->GetModel(model);
    return true;
}

ControlInterface::STATUS KivonEthControl::GetStatus(unsigned long unique_id)
{
    std::lock_guard<std::mutex> lock(_Tcp_Host_Mutex);
    TCP_HOST_ENTRY* entry = Find(unique_id, "control_unique_id != UNDEFINED_COMMUNICATION_UID");
    return entry != nullptr ? entry->tcp_host->GetStatus() : DISCONNECTED_STATUS;
}

bool KivonEthControl::GetDeviceDescriptorList(unsigned long unique_id,
                                              std::list<DeviceInfoBase::SERIAL_DEVICE_DESCRIPTOR>* list)
{
    std::lock_guard<std::mutex> lock(_Tcp_Host_Mutex);
    TCP_HOST_ENTRY* entry = Find(unique_id, "control_unique_id != UNDEFINED_COMMUNICATION_UID");
    return entry != nullptr && entry->tcp_host->GetDeviceDescriptorList(list);
}

bool KivonEthControl::GetDeviceDescriptorList(unsigned long, std::list<DeviceInfoBase::ETHERNET_DEVICE_DESCRIPTOR>*)
{
    CASSERT_FALSE();
    return false;
}

bool KivonEthControl::SetDeviceLookupTable(unsigned long unique_id,
                                           const std::vector<SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD>* table)
{
    std::lock_guard<std::mutex> lock(_Tcp_Host_Mutex);
    TCP_HOST_ENTRY* entry = Find(unique_id, "control_unique_id != UNDEFINED_COMMUNICATION_UID");
    if (entry == nullptr)
        return false;
    entry->udp_status->UpdateClientLookupTable(entry->descriptor.ip, table);
    return entry->tcp_host->SetDeviceLookupTable(table);
}

bool KivonEthControl::SetDeviceLookupTable(unsigned long, const std::vector<ETHERNET_DEVICE_ADDRESS_LOOKUP_FIELD>*)
{
    CASSERT_FALSE();
    return false;
}

bool KivonEthControl::GetDeviceLookupTable(unsigned long unique_id,
                                           std::vector<SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD>* table)
{
    std::lock_guard<std::mutex> lock(_Tcp_Host_Mutex);
    TCP_HOST_ENTRY* entry = Find(unique_id, "control_unique_id != UNDEFINED_COMMUNICATION_UID");
    return entry != nullptr && entry->tcp_host->GetDeviceLookupTable(table);
}

bool KivonEthControl::GetDeviceLookupTable(unsigned long, std::vector<ETHERNET_DEVICE_ADDRESS_LOOKUP_FIELD>*)
{
    CASSERT_FALSE();
    return false;
}

std::list<uint32_t> KivonEthControl::GetChannelStatusList(unsigned long unique_id)
{
    std::lock_guard<std::mutex> lock(_Tcp_Host_Mutex);
    TCP_HOST_ENTRY* entry = Find(unique_id, "control_unique_id != UNDEFINED_COMMUNICATION_UID");
    if (entry == nullptr)
        return std::list<uint32_t>();
    return ControlInterface::ChannelStatusList(entry->tcp_host->GetRegisteringStatus(),
                                               entry->tcp_host->GetSubnetNumber());
}

float KivonEthControl::GetSampligFrequency(unsigned long unique_id)
{
    std::lock_guard<std::mutex> lock(_Tcp_Host_Mutex);
    TCP_HOST_ENTRY* entry = Find(unique_id, "control_unique_id != UNDEFINED_COMMUNICATION_UID");
    return entry != nullptr ? entry->udp_status->GetSampligFrequency(entry->descriptor.ip) : 0.0f;
}

bool KivonEthControl::GetConnectionInfo(unsigned long unique_id, std::string* info)
{
    CASSERT(info != NULL);
    std::lock_guard<std::mutex> lock(_Tcp_Host_Mutex);
    TCP_HOST_ENTRY* entry = Find(unique_id, "control_unique_id != UNDEFINED_COMMUNICATION_UID");
    if (entry == nullptr || info == nullptr)
        return false;
    *info = entry->tcp_host->GetDeviceString();
    return true;
}

bool KivonEthControl::SetDeviceSubnetCommChannel(unsigned long unique_id,
                                                 const SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD* device)
{
    CASSERT(device != NULL);
    if (device == nullptr)
        return false;
    std::lock_guard<std::mutex> lock(_Tcp_Host_Mutex);
    TCP_HOST_ENTRY* entry = Find(unique_id, "control_unique_id != UNDEFINED_COMMUNICATION_UID");
    if (entry == nullptr)
        return false;
    entry->udp_status->SetDeviceSubnetCommChannel(entry->descriptor.ip, device);
    return entry->tcp_host->SetDeviceSubnetCommChannel(device);
}

boost::shared_ptr<DeviceInfoKivonSerialDevice> KivonEthControl::GetDeviceSubnetCommChannel(unsigned long unique_id)
{
    std::lock_guard<std::mutex> lock(_Tcp_Host_Mutex);
    TCP_HOST_ENTRY* entry = Find(unique_id, "control_unique_id != UNDEFINED_COMMUNICATION_UID");
    if (entry == nullptr)
        return boost::shared_ptr<DeviceInfoKivonSerialDevice>();
    return entry->udp_status->GetDeviceSubnetCommChannel(entry->descriptor.ip);
}

bool KivonEthControl::PopResponse(RESPONSE* response, unsigned long* length)
{
    CASSERT(_Init);
    std::lock_guard<std::mutex> lock(_Tcp_Host_Mutex);
    for (auto& entry : _Tcp_Host_Table)
    {
        if (entry.second.tcp_host->PopResponse(response, length))
            return true;
    }
    return false;
}
