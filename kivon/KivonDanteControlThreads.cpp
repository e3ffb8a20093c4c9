// The threads of the Dante link: the control thread with its off-line and on-line phases, the
// device thread that polls the device objects while on line, and the update-trigger thread.
#include "kivon/KivonDanteControl.h"

#include "common/utils/DbgAssert.h"
#include "communication_data/DeviceInfoKivonDanteDevice.h"

#include <chrono>
#include <thread>

namespace
{
typedef std::chrono::steady_clock CLOCK;

long MsUntil(CLOCK::time_point end)
{
    const long ms =
        static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(end - CLOCK::now()).count());
    return ms > 0 ? ms : 0;
}
}

// ---- control thread

void KivonDanteControl::ControlThread()
{
    for (bool restart = false;; restart = true)
    {
        try
        {
            // A restart after an error drops what was queued; the first run keeps what senders
            // queued since Start, which emptied the queues.
            if (restart)
                FlushQueues();
            HandleKivonDanteControl();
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

void KivonDanteControl::HandleKivonDanteControl()
{
    _Status = OFFLINE_STATUS;
    for (;;)
    {
        const unsigned long uid = _Control_Unique_Id.load();
        if (_Status.load() == ONLINE_STATUS)
        {
            if (uid == UNDEFINED_COMMUNICATION_UID)
                CASSERT_REPORT(__FILE__, __LINE__, "_Control_Unique_Id != UNDEFINED_COMMUNICATION_UID");
            if (_Online_Callback)
                _Online_Callback(uid);
            Online();
            MarkDevicesDisconnected();
        }
        else
        {
            if (uid != UNDEFINED_COMMUNICATION_UID && _Offline_Callback)
                _Offline_Callback(uid);
            Offline();
        }
    }
}

void KivonDanteControl::Offline()
{
    while (_Status.load() == OFFLINE_STATUS)
    {
        if (!ControlPollQueue(0))
            ControlWaitActivity();
    }
}

void KivonDanteControl::Online()
{
    _Device_Thread.reset(new boost::thread(&KivonDanteControl::DeviceThread, this));
    _Trigger_Thread.reset(new boost::thread(&KivonDanteControl::UpdateTriggerThread, this));
    struct END_PHASE
    {
        KivonDanteControl* control;
        ~END_PHASE()
        {
            // Whatever ends the phase (Off line, Stop, an error), both threads end first.
            boost::this_thread::disable_interruption no_interruption;
            control->_Device_Thread->interrupt();
            control->_Trigger_Thread->interrupt();
            control->_Device_Thread->join();
            control->_Trigger_Thread->join();
            control->_Device_Thread.reset();
            control->_Trigger_Thread.reset();
        }
    } end_phase{this};
    while (_Status.load() == ONLINE_STATUS)
    {
        if (!ControlPollQueue(0))
            ControlWaitActivity();
    }
}

void KivonDanteControl::MarkDevicesDisconnected()
{
    std::shared_lock<std::shared_mutex> lock(_Lookup_Table_Mutex);
    for (const ETHERNET_DEVICE_ADDRESS_LOOKUP_FIELD& field : _Device_Lookup_Table)
    {
        if (field.device)
            field.device->SetDisconnected();
    }
}

// ---- device thread

void KivonDanteControl::DeviceThread()
{
    _Poll_Position = _Dante_Device_Table.begin();
    const std::chrono::milliseconds mark(_Timing.device_mark_ms);
    CLOCK::time_point t0 = CLOCK::now();
    try
    {
        for (;;)
        {
            try
            {
                DevicePollOnlineResponse();
                long wait = 0;
                const bool asked = DevicePollOnlineWait(&wait);
                DevicePollOnlineCommand();
                if (!asked)
                {
                    const CLOCK::duration elapsed = CLOCK::now() - t0;
                    if (elapsed >= mark)
                    {
                        t0 += mark;
                        wait = _Timing.device_mark_ms;
                    }
                    else
                    {
                        wait = static_cast<long>(
                            std::chrono::duration_cast<std::chrono::milliseconds>(mark - elapsed).count());
                    }
                }
                DeviceWaitActivity(wait);
            }
            catch (const boost::thread_interrupted&)
            {
                throw;
            }
            catch (const std::exception& e)
            {
                CASSERT_EXCEPTION(e);
            }
        }
    }
    catch (const boost::thread_interrupted&)
    {
    }
    boost::this_thread::disable_interruption no_interruption;
    DrainDevices();
    SwitchOffDevices();
}

void KivonDanteControl::ReleaseHost(const boost::shared_ptr<KivonDanteDevice>& device)
{
    _Udp_Host_Pool.Release(device->UnbindHost());
}

void KivonDanteControl::DevicePollOnlineResponse()
{
    for (auto& entry : _Dante_Device_Table)
    {
        const boost::shared_ptr<KivonDanteDevice>& device = entry.second;
        if (!device || !device->Done())
            continue;
        if (device->SendCommandDone() && !device->ResponseQueueEmpty())
        {
            ResponseInterface::RESPONSE response;
            unsigned long length = 0;
            if (device->PopResponse(&response, &length))
                PushResponse(response, length);
        }
        ReleaseHost(device);
    }
}

bool KivonDanteControl::DevicePollOnlineWait(long* wait_time)
{
    if (wait_time == nullptr)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "wait_time != NULL");
        return false;
    }
    bool asked = false;
    for (auto& entry : _Dante_Device_Table)
    {
        long delay = 0;
        if (entry.second && entry.second->Wait(&delay) && (!asked || delay < *wait_time))
        {
            *wait_time = delay;
            asked = true;
        }
    }
    return asked;
}

void KivonDanteControl::DevicePollOnlineCommand()
{
    const size_t count = _Dante_Device_Table.size();
    if (count == 0)
        return;
    if (_Poll_Position == _Dante_Device_Table.end())
        _Poll_Position = _Dante_Device_Table.begin();
    DEVICE_TABLE::iterator it = _Poll_Position;
    for (size_t visit = 0; visit < count && _Udp_Host_Pool.Available(); ++visit)
    {
        const boost::shared_ptr<KivonDanteDevice>& device = it->second;
        if (device && device->Idle())
        {
            KivonDanteDevice::COMMAND command = KivonDanteDevice::NO_COMMAND;
            // Keep-alive first; while the last commands drain, only those are sent.
            if (!device->Draining() && device->KeepAliveRequest())
                command = KivonDanteDevice::KEEP_ALIVE_COMMAND;
            else if (device->SendCommandRequest())
                command = KivonDanteDevice::SEND_COMMAND;
            if (command != KivonDanteDevice::NO_COMMAND)
            {
                boost::shared_ptr<KivonDanteUdpHost> host;
                _Udp_Host_Pool.Acquire(&host);
                if (!host)
                {
                    CASSERT_REPORT(__FILE__, __LINE__, "resource != NULL");
                    break;
                }
                device->BindHost(host, command);
            }
        }
        if (++it == _Dante_Device_Table.end())
            it = _Dante_Device_Table.begin();
    }
    _Poll_Position = it;
}

bool KivonDanteControl::DevicePollIdle()
{
    for (auto& entry : _Dante_Device_Table)
    {
        if (entry.second && !entry.second->DrainIdle())
            return false;
    }
    return true;
}

bool KivonDanteControl::DevicePollHostsOut()
{
    for (auto& entry : _Dante_Device_Table)
    {
        if (entry.second && entry.second->HostBound())
            return true;
    }
    return false;
}

void KivonDanteControl::DrainDevices()
{
    for (auto& entry : _Dante_Device_Table)
        entry.second->BeginDrain();
    // Past the deadline nothing new is sent; the exchanges still running are collected, so every
    // host is back in the pool when the thread ends.
    const CLOCK::time_point deadline = CLOCK::now() + std::chrono::milliseconds(_Timing.drain_limit_ms);
    for (;;)
    {
        DevicePollOnlineResponse();
        long wait = 0;
        DevicePollOnlineWait(&wait);
        const bool in_time = CLOCK::now() < deadline;
        if (in_time)
            DevicePollOnlineCommand();
        if (DevicePollIdle() || (!in_time && !DevicePollHostsOut()))
            break;
        DeviceWaitActivity(in_time ? MsUntil(deadline) : _Timing.trigger_period_ms);
    }
    for (auto& entry : _Dante_Device_Table)
        entry.second->EndDrain();
}

void KivonDanteControl::SwitchOffDevices()
{
    std::list<boost::shared_ptr<KivonDanteDevice>> devices;
    for (auto& entry : _Dante_Device_Table)
        devices.push_back(entry.second);
    const CLOCK::time_point deadline = CLOCK::now() + std::chrono::milliseconds(_Timing.switch_off_limit_ms);
    for (;;)
    {
        DevicePollDisableResponse(&devices);
        // Exchanges left from the drain are collected like on line.
        DevicePollOnlineResponse();
        long wait = 0;
        DevicePollOnlineWait(&wait);
        if (CLOCK::now() >= deadline)
            devices.remove_if([](const boost::shared_ptr<KivonDanteDevice>& device) { return !device->HostBound(); });
        if (devices.empty() && !DevicePollHostsOut())
            return;
        if (CLOCK::now() < deadline)
            DevicePollDisableCommand(&devices);
        DeviceWaitActivity(CLOCK::now() < deadline ? MsUntil(deadline) : _Timing.trigger_period_ms);
    }
}

void KivonDanteControl::DevicePollDisableResponse(std::list<boost::shared_ptr<KivonDanteDevice>>* devices)
{
    for (auto it = devices->begin(); it != devices->end();)
    {
        if ((*it)->DisableBroadcasterDone())
        {
            ReleaseHost(*it);
            (*it)->Wait(nullptr);
            it = devices->erase(it);
        }
        else
        {
            ++it;
        }
    }
}

void KivonDanteControl::DevicePollDisableCommand(std::list<boost::shared_ptr<KivonDanteDevice>>* devices)
{
    LendHosts(*devices, [](KivonDanteDevice& device, const boost::shared_ptr<KivonDanteUdpHost>& host)
              { device.BindHost(host, KivonDanteDevice::DISABLE_BROADCASTER_COMMAND); });
}

// ---- update-trigger thread

void KivonDanteControl::UpdateTriggerThread()
{
    const std::chrono::milliseconds period(_Timing.trigger_period_ms);
    CLOCK::time_point t0 = CLOCK::now();
    for (;;)
    {
        try
        {
            const CLOCK::duration elapsed = CLOCK::now() - t0;
            if (elapsed < period)
            {
                std::this_thread::sleep_for(period - elapsed);
                boost::this_thread::interruption_point();
                continue;
            }
            t0 += period;
            const long elapsed_ms =
                static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
            for (const ETHERNET_DEVICE_ADDRESS_LOOKUP_FIELD& field : _Device_Lookup_Table)
            {
                if (field.device)
                    field.device->CheckUpdateTrigger(elapsed_ms);
            }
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
