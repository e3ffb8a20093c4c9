#include "kivon/KivonUsbSerialDevice.h"

#include "communication_data/KivonLinkDirectory.h"

#include "QsLogging/QsLog.h"
#include "common/utils/DbgAssert.h"

#include <algorithm>
#include <vector>

namespace
{
// Products whose USB-serial port carries the device network, sorted for the bisection.
constexpr uint16_t USB_SERIAL_PRODUCT_IDS[] = {KIVON_USB_SERIAL_PRODUCT_ID_A, KIVON_USB_SERIAL_PRODUCT_ID_B};
constexpr int SERIAL_INTERFACE = 0;
}

KivonUsbSerialDevice& KivonUsbSerialDevice::GetInstance()
{
    static KivonUsbSerialDevice instance(std::make_unique<KivonSystemSerialPortLister>(), KivonUsbIds::ReadSettings(),
                                         &KivonLinkDirectory::WakeUpResponses);
    return instance;
}

KivonUsbSerialDevice::KivonUsbSerialDevice(std::unique_ptr<KivonSerialPortLister> lister,
                                           const KIVON_USB_VENDOR_IDS& vendor_ids,
                                           boost::function<void()> response_wake_up)
    : _Lister(std::move(lister)), _Vendor_Ids(vendor_ids), _Response_Wake_Up(std::move(response_wake_up))
{
}

KivonUsbSerialDevice::~KivonUsbSerialDevice()
{
    Stop();
}

void KivonUsbSerialDevice::SetTiming(const TIMING& timing)
{
    CASSERT(_Thread == NULL);
    if (_Thread == nullptr)
        _Timing = timing;
}

void KivonUsbSerialDevice::Initialize(DEVICE_ADDED_CALLBACK device_added_callback,
                                      DEVICE_REMOVED_CALLBACK device_removed_callback)
{
    CASSERT(!_Init);
    CASSERT(device_added_callback != NULL);
    CASSERT(device_removed_callback != NULL);
    _Device_Added_Callback = device_added_callback;
    _Device_Removed_Callback = device_removed_callback;
    {
        boost::lock_guard<boost::mutex> lock(_Mutex);
        _Active = true;
    }
    if (!_Vendor_Ids.has_primary)
    {
        QLOG_WARN() << "USB-serial devices: USB vendor id not configured";
    }
    _Init = true;
}

void KivonUsbSerialDevice::Start()
{
    CASSERT(_Init);
    CASSERT(_Thread == NULL);
    if (!_Init || _Thread != nullptr)
        return;
    _Thread.reset(new boost::thread(&KivonUsbSerialDevice::WorkerThread, this));
    CASSERT(_Thread != NULL);
}

void KivonUsbSerialDevice::Stop()
{
    if (_Thread == nullptr)
        return;
    if (_Thread->get_id() == boost::this_thread::get_id())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "boost thread: trying joining itself");
        return;
    }
    _Thread->interrupt();
    _Thread->join();
    _Thread.reset();
}

void KivonUsbSerialDevice::ThreadPauseTask()
{
    boost::lock_guard<boost::mutex> lock(_Mutex);
    _Active = false;
}

void KivonUsbSerialDevice::ThreadWakeUpTask()
{
    boost::lock_guard<boost::mutex> lock(_Mutex);
    _Active = true;
    _Condition.notify_all();
}

void KivonUsbSerialDevice::WaitActivity()
{
    boost::unique_lock<boost::mutex> lock(_Mutex);
    while (!_Active)
        _Condition.wait(lock); // an interruption point: Stop ends a paused worker
}

void KivonUsbSerialDevice::AddDevice(std::string* port, boost::shared_ptr<KivonSerial> control,
                                     const SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD* lookup_field)
{
    CASSERT(port != NULL);
    CASSERT(control != NULL);
    CASSERT(lookup_field != NULL);
    if (port == nullptr || !control || lookup_field == nullptr)
        return;
    control->SetDeviceLookup(lookup_field);
    std::lock_guard<std::mutex> lock(_Map_Mutex);
    CASSERT(_Port_Map.find(*port) == _Port_Map.end());
    _Port_Map.insert(std::make_pair(*port, lookup_field->unique_id));
    CASSERT(_Uid_Map.find(lookup_field->unique_id) == _Uid_Map.end());
    _Uid_Map.insert(std::make_pair(lookup_field->unique_id, control));
}

void KivonUsbSerialDevice::RemoveDevice(const std::string* port, unsigned long)
{
    CASSERT(port != NULL);
    if (port == nullptr)
        return;
    boost::shared_ptr<KivonSerial> released;
    {
        std::lock_guard<std::mutex> lock(_Map_Mutex);
        auto port_field_it = _Port_Map.find(*port);
        CASSERT(port_field_it != _Port_Map.end());
        if (port_field_it == _Port_Map.end())
            return;
        auto uid_field_it = _Uid_Map.find(port_field_it->second);
        CASSERT(uid_field_it != _Uid_Map.end());
        if (uid_field_it != _Uid_Map.end())
        {
            released = uid_field_it->second;
            _Uid_Map.erase(uid_field_it);
        }
        _Port_Map.erase(port_field_it);
    }
    // The last reference may close the link: outside the lock.
    released.reset();
}

bool KivonUsbSerialDevice::TestVidPid(uint16_t vendor_id, uint16_t product_id) const
{
    return _Vendor_Ids.IsPrimary(vendor_id) &&
           std::binary_search(std::begin(USB_SERIAL_PRODUCT_IDS), std::end(USB_SERIAL_PRODUCT_IDS), product_id);
}

void KivonUsbSerialDevice::GetSerialPortList(std::map<std::string, std::string>* list)
{
    CASSERT(list != NULL);
    if (list == nullptr)
        return;
    list->clear();
    if (!_Lister)
        return;
    for (const KivonSerialPortLister::PORT_INFO& port : _Lister->ListPorts())
    {
        if (port.has_usb_ids && port.interface_number == SERIAL_INTERFACE &&
            TestVidPid(port.vendor_id, port.product_id))
            list->insert(std::make_pair(port.location, port.serial_number));
    }
}

size_t KivonUsbSerialDevice::DeviceCount() const
{
    std::lock_guard<std::mutex> lock(_Map_Mutex);
    return _Uid_Map.size();
}

void KivonUsbSerialDevice::WorkerThread()
{
    for (;;)
    {
        try
        {
            Cycle();
        }
        catch (const boost::thread_interrupted&)
        {
            ShutDown();
            return;
        }
        catch (const std::exception& e)
        {
            CASSERT_EXCEPTION(e);
            // A lasting listing failure is reported once per cycle, not in a tight loop.
            try
            {
                boost::this_thread::sleep_for(boost::chrono::milliseconds(_Timing.cycle_period_ms));
            }
            catch (const boost::thread_interrupted&)
            {
                ShutDown();
                return;
            }
        }
    }
}

void KivonUsbSerialDevice::Cycle()
{
    WaitActivity();
    std::map<std::string, std::string> ports;
    GetSerialPortList(&ports);
    AddNewPorts(ports);
    RemoveGonePorts(ports);
    boost::this_thread::sleep_for(boost::chrono::milliseconds(_Timing.cycle_period_ms));
    boost::this_thread::interruption_point();
}

void KivonUsbSerialDevice::AddNewPorts(const std::map<std::string, std::string>& ports)
{
    for (const auto& entry : ports)
    {
        boost::this_thread::interruption_point();
        {
            std::lock_guard<std::mutex> lock(_Map_Mutex);
            if (_Port_Map.find(entry.first) != _Port_Map.end())
                continue;
        }
        std::string port = entry.first;
        std::string serial_number = entry.second;
        boost::shared_ptr<KivonSerial> link(new KivonSerial(0, _Response_Wake_Up));
        link->SetTiming(_Timing.link);
        DeviceInfoBase::SERIAL_DEVICE_DESCRIPTOR descriptor;
        if (!link->OpenAsDevice(&port, DeviceInfoBase::KIVON_USB_DEVICE, &descriptor))
            continue; // tried again next cycle

        size_t port_map_size = 0;
        size_t uid_map_size = 0;
        {
            std::lock_guard<std::mutex> lock(_Map_Mutex);
            port_map_size = _Port_Map.size();
            uid_map_size = _Uid_Map.size();
        }
        CASSERT(port_map_size == uid_map_size);
        if (_Device_Added_Callback(&port, &serial_number, link, &descriptor))
        {
            std::lock_guard<std::mutex> lock(_Map_Mutex);
            CASSERT((port_map_size + 1) == (_Port_Map.size()));
            CASSERT((uid_map_size + 1) == (_Uid_Map.size()));
            CASSERT(port_map_size == uid_map_size);
            auto port_field_it = _Port_Map.find(port);
            CASSERT(port_field_it != _Port_Map.end());
            if (port_field_it != _Port_Map.end())
            {
                auto uid_field_it = _Uid_Map.find(port_field_it->second);
                CASSERT(uid_field_it != _Uid_Map.end());
            }
        }
        // A refused device's link closes here; a taken one lives on in the uid map.
        link.reset();
    }
}

void KivonUsbSerialDevice::RemoveGonePorts(const std::map<std::string, std::string>& ports)
{
    for (;;)
    {
        boost::this_thread::interruption_point();
        std::string port;
        unsigned long unique_id = UNDEFINED_COMMUNICATION_UID;
        boost::shared_ptr<KivonSerial> link;
        size_t port_map_size = 0;
        size_t uid_map_size = 0;
        {
            std::lock_guard<std::mutex> lock(_Map_Mutex);
            auto gone = std::find_if(_Port_Map.begin(), _Port_Map.end(),
                                     [&](const std::pair<const std::string, unsigned long>& entry)
                                     { return ports.find(entry.first) == ports.end(); });
            if (gone == _Port_Map.end())
                return;
            port = gone->first;
            unique_id = gone->second;
            auto uid_field_it = _Uid_Map.find(unique_id);
            CASSERT(uid_field_it != _Uid_Map.end());
            if (uid_field_it != _Uid_Map.end())
                link = uid_field_it->second;
            port_map_size = _Port_Map.size();
            uid_map_size = _Uid_Map.size();
        }
        if (link)
            link->Close();
        link.reset();
        CASSERT(port_map_size > 0);
        CASSERT(uid_map_size > 0);
        _Device_Removed_Callback(&port, unique_id);
        std::lock_guard<std::mutex> lock(_Map_Mutex);
        CASSERT((port_map_size - 1) == _Port_Map.size());
        CASSERT((uid_map_size - 1) == _Uid_Map.size());
        CASSERT(port_map_size == uid_map_size);
        CASSERT(_Port_Map.find(port) == _Port_Map.end());
        CASSERT(_Uid_Map.find(unique_id) == _Uid_Map.end());
        if (_Port_Map.find(port) != _Port_Map.end())
            return; // the application kept the port: do not scan for it forever
    }
}

void KivonUsbSerialDevice::ShutDown()
{
    std::map<unsigned long, boost::shared_ptr<KivonSerial>> links;
    {
        std::lock_guard<std::mutex> lock(_Map_Mutex);
        for (const auto& entry : _Port_Map)
            CASSERT(_Uid_Map.find(entry.second) != _Uid_Map.end());
        links.swap(_Uid_Map);
        _Port_Map.clear();
    }
    for (auto& entry : links)
        entry.second->Close();
}

boost::shared_ptr<KivonSerial> KivonUsbSerialDevice::Link(unsigned long unique_id)
{
    CASSERT(unique_id != UNDEFINED_COMMUNICATION_UID);
    std::lock_guard<std::mutex> lock(_Map_Mutex);
    auto uid_field_it = _Uid_Map.find(unique_id);
    if (uid_field_it == _Uid_Map.end())
    {
        // Unplugged: the port went before its endpoint, which the application removes next.
        QLOG_DEBUG() << "USB-serial command for a device no longer attached:" << unique_id;
        return boost::shared_ptr<KivonSerial>();
    }
    return uid_field_it->second;
}

bool KivonUsbSerialDevice::PushCommand(unsigned long unique_id, const CommandInterface::COMMAND* command,
                                       unsigned long length)
{
    const boost::shared_ptr<KivonSerial> link = Link(unique_id);
    return link && link->PushCommand(command, length);
}

void KivonUsbSerialDevice::FlushCommands(unsigned long) {}

bool KivonUsbSerialDevice::CommandsPending(unsigned long)
{
    return false;
}

bool KivonUsbSerialDevice::Add(DeviceInfoBase*)
{
    CASSERT_FALSE();
    return true;
}

bool KivonUsbSerialDevice::GetModel(unsigned long, KIVON_CONTROL_MODEL*)
{
    CASSERT_FALSE();
    return true;
}

void KivonUsbSerialDevice::Remove(DeviceInfoBase*)
{
    CASSERT_FALSE();
}

ControlInterface::STATUS KivonUsbSerialDevice::GetStatus(unsigned long unique_id)
{
    const boost::shared_ptr<KivonSerial> link = Link(unique_id);
    return link ? link->GetStatus() : DISCONNECTED_STATUS;
}

bool KivonUsbSerialDevice::GetDeviceDescriptorList(unsigned long, std::list<DeviceInfoBase::SERIAL_DEVICE_DESCRIPTOR>*)
{
    CASSERT_FALSE();
    return false;
}

bool KivonUsbSerialDevice::GetDeviceDescriptorList(unsigned long,
                                                   std::list<DeviceInfoBase::ETHERNET_DEVICE_DESCRIPTOR>*)
{
    CASSERT_FALSE();
    return false;
}

bool KivonUsbSerialDevice::SetDeviceLookupTable(unsigned long, const std::vector<SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD>*)
{
    CASSERT_FALSE();
    return false;
}

bool KivonUsbSerialDevice::SetDeviceLookupTable(unsigned long, const std::vector<ETHERNET_DEVICE_ADDRESS_LOOKUP_FIELD>*)
{
    CASSERT_FALSE();
    return false;
}

bool KivonUsbSerialDevice::GetDeviceLookupTable(unsigned long, std::vector<SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD>*)
{
    CASSERT_FALSE();
    return false;
}

bool KivonUsbSerialDevice::GetDeviceLookupTable(unsigned long, std::vector<ETHERNET_DEVICE_ADDRESS_LOOKUP_FIELD>*)
{
    CASSERT_FALSE();
    return false;
}

std::list<uint32_t> KivonUsbSerialDevice::GetChannelStatusList(unsigned long)
{
    CASSERT_FALSE();
    return std::list<uint32_t>();
}

float KivonUsbSerialDevice::GetSampligFrequency(unsigned long unique_id)
{
    const boost::shared_ptr<KivonSerial> link = Link(unique_id);
    return link ? link->GetSampligFrequency() : 0.0f;
}

bool KivonUsbSerialDevice::GetConnectionInfo(unsigned long unique_id, std::string* info)
{
    const boost::shared_ptr<KivonSerial> link = Link(unique_id);
    if (!link || info == nullptr)
        return false;
    *info = link->GetDeviceString();
    return true;
}

bool KivonUsbSerialDevice::SetDeviceSubnetCommChannel(unsigned long, const SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD*)
{
    CASSERT_FALSE();
    return false;
}

boost::shared_ptr<DeviceInfoKivonSerialDevice> KivonUsbSerialDevice::GetDeviceSubnetCommChannel(unsigned long)
{
    return boost::shared_ptr<DeviceInfoKivonSerialDevice>();
}

bool KivonUsbSerialDevice::PopResponse(ResponseInterface::RESPONSE* response, unsigned long* length)
{
    // Non-blocking pops: the lock is held across them so no link goes away meanwhile.
    std::lock_guard<std::mutex> lock(_Map_Mutex);
    for (auto& entry : _Uid_Map)
    {
        if (entry.second->PopResponse(response, length))
            return true;
    }
    return false;
}
