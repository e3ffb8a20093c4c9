#pragma once

#include "communication_data/KivonLinkDirectory.h"
#include "kivon/KivonDanteControlInterface.h"

#include <cstring>
#include <deque>
#include <functional>
#include <list>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace commtest
{
// A link that records what its endpoints forward to it and answers from what the test set.
// It serves as any of the four links (the Dante one too). Thread-safe.
class CFakeLink : public KivonDanteControlInterface
{
public:
    struct CALL
    {
        std::string operation;
        unsigned long uid;
    };

    // ---- what the test sets
    bool accept_add = true;
    bool model_known = true;
    KIVON_CONTROL_MODEL model = 4;
    STATUS status = ONLINE_STATUS;
    bool pending = false;
    bool monitoring = false;
    bool con_mon_ok = true;
    std::map<unsigned long, boost::shared_ptr<DeviceInfoKivonSerialDevice>> channels;
    std::function<void(DeviceInfoBase*)> on_remove; // what the link does while it removes

    // ---- what the link saw
    std::vector<CALL> Calls() const
    {
        std::lock_guard<std::mutex> lock(_Mutex);
        return _Calls;
    }
    int Count(const std::string& operation) const
    {
        int count = 0;
        for (const CALL& call : Calls())
            count += call.operation == operation ? 1 : 0;
        return count;
    }
    std::vector<unsigned long> Uids(const std::string& operation) const
    {
        std::vector<unsigned long> uids;
        for (const CALL& call : Calls())
        {
            if (call.operation == operation)
                uids.push_back(call.uid);
        }
        return uids;
    }
    std::vector<CommandInterface::COMMAND> Pushed() const
    {
        std::lock_guard<std::mutex> lock(_Mutex);
        return _Pushed;
    }
    std::vector<unsigned long> PushedLengths() const
    {
        std::lock_guard<std::mutex> lock(_Mutex);
        return _Pushed_Lengths;
    }

    void QueueResponse(const ResponseInterface::RESPONSE& response, unsigned long length)
    {
        std::lock_guard<std::mutex> lock(_Mutex);
        _Responses.push_back({response, length});
    }
    void QueueDanteData(const DanteConMonData::DANTE_DEVICE_DATA& data, unsigned long length)
    {
        std::lock_guard<std::mutex> lock(_Mutex);
        _Dante_Data.push_back({data, length});
    }

    // ---- ControlInterface
    bool PushCommand(unsigned long unique_id, const COMMAND* command, unsigned long length) override
    {
        std::lock_guard<std::mutex> lock(_Mutex);
        _Calls.push_back({"PushCommand", unique_id});
        COMMAND copy{};
        std::memcpy(&copy, command, length < sizeof(copy) ? length : sizeof(copy));
        _Pushed.push_back(copy);
        _Pushed_Lengths.push_back(length);
        return true;
    }
    void FlushCommands(unsigned long unique_id) override { Record("FlushCommands", unique_id); }
    bool CommandsPending(unsigned long unique_id) override
    {
        Record("CommandsPending", unique_id);
        return pending;
    }
    bool Add(DeviceInfoBase* device) override
    {
        Record("Add", device->GetCommunicationUid());
        return accept_add;
    }
    bool GetModel(unsigned long unique_id, KIVON_CONTROL_MODEL* value) override
    {
        Record("GetModel", unique_id);
        *value = model;
        return model_known;
    }
    void Remove(DeviceInfoBase* device) override
    {
        Record("Remove", device->GetCommunicationUid());
        if (on_remove)
            on_remove(device);
    }
    STATUS GetStatus(unsigned long unique_id) override
    {
        Record("GetStatus", unique_id);
        return status;
    }
    bool GetDeviceDescriptorList(unsigned long unique_id, std::list<DeviceInfoBase::SERIAL_DEVICE_DESCRIPTOR>*) override
    {
        Record("GetDeviceDescriptorList/serial", unique_id);
        return true;
    }
    bool GetDeviceDescriptorList(unsigned long unique_id,
                                 std::list<DeviceInfoBase::ETHERNET_DEVICE_DESCRIPTOR>*) override
    {
        Record("GetDeviceDescriptorList/ethernet", unique_id);
        return true;
    }
    bool SetDeviceLookupTable(unsigned long unique_id, const std::vector<SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD>*) override
    {
        Record("SetDeviceLookupTable/serial", unique_id);
        return true;
    }
    bool SetDeviceLookupTable(unsigned long unique_id,
                              const std::vector<ETHERNET_DEVICE_ADDRESS_LOOKUP_FIELD>*) override
    {
        Record("SetDeviceLookupTable/ethernet", unique_id);
        return true;
    }
    bool GetDeviceLookupTable(unsigned long unique_id, std::vector<SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD>*) override
    {
        Record("GetDeviceLookupTable/serial", unique_id);
        return true;
    }
    bool GetDeviceLookupTable(unsigned long unique_id, std::vector<ETHERNET_DEVICE_ADDRESS_LOOKUP_FIELD>*) override
    {
        Record("GetDeviceLookupTable/ethernet", unique_id);
        return true;
    }
    std::list<uint32_t> GetChannelStatusList(unsigned long unique_id) override
    {
        Record("GetChannelStatusList", unique_id);
        return {2, 1};
    }
    float GetSampligFrequency(unsigned long unique_id) override
    {
        Record("GetSampligFrequency", unique_id);
        return 33.0f;
    }
    bool GetConnectionInfo(unsigned long unique_id, std::string* info) override
    {
        Record("GetConnectionInfo", unique_id);
        *info = "fake";
        return true;
    }
    bool SetDeviceSubnetCommChannel(unsigned long unique_id, const SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD* device) override
    {
        Record("SetDeviceSubnetCommChannel", unique_id);
        std::lock_guard<std::mutex> lock(_Mutex);
        channels[unique_id] = device->device;
        return true;
    }
    boost::shared_ptr<DeviceInfoKivonSerialDevice> GetDeviceSubnetCommChannel(unsigned long unique_id) override
    {
        Record("GetDeviceSubnetCommChannel", unique_id);
        std::lock_guard<std::mutex> lock(_Mutex);
        auto it = channels.find(unique_id);
        return it == channels.end() ? boost::shared_ptr<DeviceInfoKivonSerialDevice>() : it->second;
    }
    bool PopResponse(RESPONSE* response, unsigned long* length) override
    {
        std::lock_guard<std::mutex> lock(_Mutex);
        _Calls.push_back({"PopResponse", UNDEFINED_COMMUNICATION_UID});
        if (_Responses.empty())
            return false;
        *response = _Responses.front().first;
        *length = _Responses.front().second;
        _Responses.pop_front();
        return true;
    }

    // ---- the Dante link's own
    bool PopDanteData(DanteConMonData::DANTE_DEVICE_DATA* data, unsigned long* length) override
    {
        std::lock_guard<std::mutex> lock(_Mutex);
        if (_Dante_Data.empty())
            return false;
        *data = _Dante_Data.front().first;
        *length = _Dante_Data.front().second;
        _Dante_Data.pop_front();
        return true;
    }
    bool InitializeConMonHost() override
    {
        Record("InitializeConMonHost", 0);
        return con_mon_ok;
    }
    void StartBrowserMonitoring() override
    {
        Record("StartBrowserMonitoring", 0);
        monitoring = true;
    }
    void StopBrowserMonitoring() override
    {
        Record("StopBrowserMonitoring", 0);
        monitoring = false;
    }
    bool BrowserMonitoringActive() override
    {
        Record("BrowserMonitoringActive", 0);
        return monitoring;
    }

private:
    void Record(const char* operation, unsigned long uid)
    {
        std::lock_guard<std::mutex> lock(_Mutex);
        _Calls.push_back({operation, uid});
    }

    mutable std::mutex _Mutex;
    std::vector<CALL> _Calls;
    std::vector<COMMAND> _Pushed;
    std::vector<unsigned long> _Pushed_Lengths;
    std::deque<std::pair<RESPONSE, unsigned long>> _Responses;
    std::deque<std::pair<DanteConMonData::DANTE_DEVICE_DATA, unsigned long>> _Dante_Data;
};

// Four fake links installed in the directory for the lifetime of the object.
struct CFakeLinks
{
    CFakeLink usb_control;
    CFakeLink eth_control;
    CFakeLink usb_serial;
    CFakeLink dante;

    CFakeLinks()
    {
        KivonLinkDirectory::Install(KivonLinkDirectory::USB_CONTROL_LINK, &usb_control);
        KivonLinkDirectory::Install(KivonLinkDirectory::ETH_CONTROL_LINK, &eth_control);
        KivonLinkDirectory::Install(KivonLinkDirectory::USB_SERIAL_LINK, &usb_serial);
        KivonLinkDirectory::InstallDanteControl(&dante);
    }
    ~CFakeLinks() { KivonLinkDirectory::Clear(); }
};
}
