#include "dante/DanteConMonHost.h"

#include "dante/DanteUtils.h"

#include "QsLogging/QsLog.h"
#include "common/utils/DbgAssert.h"
#include "kivon/KivonDeviceCommandIds.h"
#include "kivon/KivonLogText.h"

#include <chrono>
#include <cstring>

namespace
{
typedef std::chrono::steady_clock CLOCK;

int64_t ElapsedMs(CLOCK::time_point since)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(CLOCK::now() - since).count();
}

int64_t Step(int64_t step_ms, int64_t remaining_ms)
{
    return remaining_ms < step_ms ? (remaining_ms < 1 ? 1 : remaining_ms) : step_ms;
}

uint16_t CommandId(const KIVON_COMMANDS_BODY& command)
{
    return command.cmd_id;
}

// A Dante failure of the command part: logged, and reported as the error it is.
void ReportCommandFailure(const char* text)
{
    QLOG_ERROR() << text;
    CAssert::GetInstance()->FatalError(__FILE__, __LINE__, text);
}
}

DanteConMonHost* DanteConMonHost::GetInstance()
{
    static DanteConMonHost instance;
    return &instance;
}

DanteConMonHost::DanteConMonHost(const TIMING& timing) : _Timing(timing)
{
    db_browse_config_init_defaults(&_Browser_Management.config);
}

DanteConMonHost::~DanteConMonHost()
{
    if (_Command_Management.thread)
    {
        _Command_Management.thread->interrupt();
        if (_Command_Management.thread->joinable())
            _Command_Management.thread->join();
        _Command_Management.thread.reset();
    }
    StopBrowserMonitoring();
    ClearBrowser();
    ReleaseCommand();
}

// ---- preparation

bool DanteConMonHost::Initialize()
{
    const bool browser = InitializeBrowser();
    if (!_Command_Attempted)
    {
        _Command_Attempted = true;
        _Command_Ready = InitializeCommand() && StartCommand();
        if (!_Command_Ready)
            ReleaseCommand();
    }
    return browser && _Command_Ready.load();
}

bool DanteConMonHost::InitializeBrowser()
{
    BROWSER_MANAGEMENT& browser = _Browser_Management;
    CASSERT(_Browser_Management.browser == NULL);
    CASSERT(_Browser_Management.dapi == NULL);
    CASSERT(_Browser_Management.devices == NULL);
    CASSERT(_Browser_Management.device == NULL);
    if (browser.browser != nullptr || browser.dapi != nullptr || browser.devices != nullptr ||
        browser.device != nullptr)
        return false;
    const char* failure = nullptr;
    if (dapi_new(&browser.dapi) != AUD_SUCCESS)
        failure = "Error initialising DAPI environment";
    else
    {
        browser.env = dapi_get_env(browser.dapi);
        browser.runtime = dapi_get_runtime(browser.dapi);
        if (browser.env == nullptr)
            CASSERT_REPORT(__FILE__, __LINE__, "_Browser_Management.env != NULL");
        if (browser.runtime == nullptr)
            CASSERT_REPORT(__FILE__, __LINE__, "_Browser_Management.runtime != NULL");
        db_browse_config_init_defaults(&browser.config);
        if (db_browse_new(browser.env, DB_BROWSE_TYPE_MEDIA_DEVICE, &browser.browser) != AUD_SUCCESS)
            failure = "Error creating browse";
        else if (db_browse_set_max_sockets(browser.browser, MAX_BROWSE_SOCKETS) != AUD_SUCCESS)
            failure = "Error setting max browse sockets";
        else if (dr_devices_new_dapi(browser.dapi, &browser.devices) != AUD_SUCCESS)
            failure = "Error initialising devices environment";
        else if (dr_devices_set_num_handles(browser.devices, DEVICE_HANDLES) != AUD_SUCCESS)
            failure = "Error setting handles number";
        else if (dr_devices_set_request_limit(browser.devices, DEVICE_REQUESTS) != AUD_SUCCESS)
            failure = "Error setting request limits";
        else
        {
            db_browse_set_context(browser.browser, this);
            db_browse_set_node_changed_callback(browser.browser, &DanteConMonHost::NodeChanged);
            if (db_browse_start_config(browser.browser, &browser.config) != AUD_SUCCESS)
                failure = "Error starting browse";
        }
    }
    if (failure != nullptr)
    {
        QLOG_ERROR() << failure;
        ClearBrowser();
        return false;
    }
    _Monitoring_Active = true;
    return true;
}

void DanteConMonHost::ClearBrowser()
{
    BROWSER_MANAGEMENT& browser = _Browser_Management;
    if (browser.device != nullptr)
    {
        dr_device_close(browser.device);
        browser.device = nullptr;
    }
    if (browser.browser != nullptr)
    {
        db_browse_stop(browser.browser);
        db_browse_delete(browser.browser);
        browser.browser = nullptr;
    }
    if (browser.devices != nullptr)
    {
        if (dr_devices_delete(browser.devices) != AUD_SUCCESS)
            CASSERT_REPORT(__FILE__, __LINE__, "dr_devices_delete(_Browser_Management.devices) == AUD_SUCCESS");
        browser.devices = nullptr;
    }
    if (browser.dapi != nullptr)
    {
        dapi_delete(browser.dapi);
        browser.dapi = nullptr;
    }
    browser.env = nullptr;
    browser.runtime = nullptr;
    _Monitoring_Active = false;
}

bool DanteConMonHost::InitializeCommand()
{
    COMMAND_MANAGEMENT& command = _Command_Management;
    if (dapi_new(&command.dapi) != AUD_SUCCESS)
    {
        // Without a Dante network (always on Linux) this is the platform, not a fault: logged only.
        QLOG_ERROR() << "Error initialising DAPI environment";
        return false;
    }
    command.runtime = dapi_get_runtime(command.dapi);
    if (command.runtime == nullptr)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "_Command_Management.runtime");
        return false;
    }
    if (dr_devices_new_dapi(command.dapi, &command.devices) != AUD_SUCCESS)
    {
        ReportCommandFailure("Error initialising devices environment");
        return false;
    }
    if (dr_devices_set_num_handles(command.devices, DEVICE_HANDLES) != AUD_SUCCESS)
    {
        ReportCommandFailure("Error setting handles number");
        return false;
    }
    if (dr_devices_set_request_limit(command.devices, DEVICE_REQUESTS) != AUD_SUCCESS)
    {
        ReportCommandFailure("Error setting request limits");
        return false;
    }
    return true;
}

bool DanteConMonHost::StartCommand()
{
    try
    {
        _Command_Management.thread.reset(new boost::thread(&DanteConMonHost::CommandWorkerThread, this));
    }
    catch (const std::exception& e)
    {
        CASSERT_EXCEPTION(e);
        _Command_Management.thread.reset();
    }
    if (!_Command_Management.thread)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "_Command_Management.thread != NULL");
        return false;
    }
    return true;
}

void DanteConMonHost::ReleaseCommand()
{
    COMMAND_MANAGEMENT& command = _Command_Management;
    ClosePeer();
    if (command.devices != nullptr)
    {
        dr_devices_delete(command.devices);
        command.devices = nullptr;
    }
    if (command.dapi != nullptr)
    {
        dapi_delete(command.dapi);
        command.dapi = nullptr;
    }
    command.runtime = nullptr;
}

// ---- browser part

void DanteConMonHost::StartBrowserMonitoring(CALLBACK dante_device_data)
{
    if (_Browser_Management.thread)
        StopBrowserMonitoring();
    _Browser_Management.dante_device_data = std::move(dante_device_data);
    if (_Browser_Management.browser == nullptr)
    {
        // Initialize did not prepare a browse: there is nothing to watch.
        QLOG_ERROR() << "Browser monitoring without a browse";
        return;
    }
    try
    {
        _Browser_Management.thread.reset(new boost::thread(&DanteConMonHost::BrowserdWorkerThread, this));
    }
    catch (const std::exception& e)
    {
        CASSERT_EXCEPTION(e);
        _Browser_Management.thread.reset();
        ClearBrowser();
    }
}

void DanteConMonHost::StopBrowserMonitoring()
{
    boost::shared_ptr<boost::thread> thread = _Browser_Management.thread;
    if (!thread)
        return;
    thread->interrupt();
    if (thread->joinable())
        thread->join();
    _Browser_Management.thread.reset();
}

DanteConMonData::DANTE_DEVICE_DATA DanteConMonHost::PopDanteDeviceData()
{
    std::lock_guard<std::mutex> lock(_Browser_Management.data_mutex);
    DanteConMonData::DANTE_DEVICE_DATA data;
    if (!_Browser_Management.device_data.empty())
    {
        data = _Browser_Management.device_data.front();
        _Browser_Management.device_data.pop_front();
    }
    return data;
}

void DanteConMonHost::IoServiceBrowse(int64_t ms)
{
    DanteUtils::GetInstance()->IoService(ms < 1 ? _Timing.step_ms : ms, _Browser_Management.runtime, -1, nullptr);
}

void DanteConMonHost::BrowserdWorkerThread()
{
    try
    {
        for (;;)
        {
            try
            {
                IoServiceBrowse(_Timing.step_ms);
                ResolveDeviceName(_Timing.resolve_limit_ms);
            }
            catch (const boost::thread_interrupted&)
            {
                throw;
            }
            catch (const std::exception& e)
            {
                CASSERT_EXCEPTION(e);
            }
            boost::this_thread::interruption_point();
        }
    }
    catch (const boost::thread_interrupted&)
    {
    }
    ClearBrowser();
}

void DanteConMonHost::NodeChanged(db_browse_t* browse, const db_node_t* node, db_node_change_t change)
{
    DanteConMonHost* self = static_cast<DanteConMonHost*>(db_browse_get_context(browse));
    if (self == nullptr || node == nullptr || change != DB_NODE_CHANGE_ADDED)
        return;
    const char* name = db_browse_device_get_name(node->device);
    if (name == nullptr || name[0] == '\0')
    {
        QLOG_WARN() << "Browse reported a device without a name: ignored";
        return;
    }
    std::lock_guard<std::mutex> lock(self->_Browser_Management.names_mutex);
    self->_Browser_Management.device_names.push_back(name);
}

void DanteConMonHost::ResolveDeviceName(int64_t limit)
{
    BROWSER_MANAGEMENT& browser = _Browser_Management;
    std::string name;
    {
        std::lock_guard<std::mutex> lock(browser.names_mutex);
        if (browser.device_names.empty())
            return;
        name = browser.device_names.front();
        browser.device_names.pop_front();
    }
    browser.resolve_state = RESOLVE_WAITING;
    if (dr_device_open_remote(browser.devices, name.c_str(), &browser.device) != AUD_SUCCESS)
    {
        // The device may have left the network since it was announced.
        QLOG_ERROR() << "Browser open device error" << KivonLogText::WithoutControlCharacters(name).c_str();
        browser.device = nullptr;
        return;
    }
    struct CLOSE_DEVICE
    {
        dr_device_t*& device;
        ~CLOSE_DEVICE()
        {
            dr_device_close(device);
            device = nullptr;
        }
    } close_device{browser.device};
    dr_device_set_context(browser.device, this);
    dr_device_set_changed_callback(browser.device, &DanteConMonHost::BrowserDeviceChanged);

    const CLOCK::time_point start = CLOCK::now();
    for (;;)
    {
        const int64_t remaining = limit - ElapsedMs(start);
        IoServiceBrowse(Step(_Timing.step_ms, remaining));
        boost::this_thread::interruption_point();
        if (browser.resolve_state.load() == RESOLVE_REPORTED)
            break;
        if (ElapsedMs(start) >= limit)
        {
            browser.resolve_state = RESOLVE_TIMED_OUT;
            break;
        }
    }
}

void DanteConMonHost::BrowserDeviceChanged(dr_device_t* device, dr_device_change_flags_t)
{
    DanteConMonHost* self = static_cast<DanteConMonHost*>(dr_device_get_context(device));
    if (self == nullptr || dr_device_get_state(device) < DR_DEVICE_STATE_RESOLVED)
        return;
    BROWSER_MANAGEMENT& browser = self->_Browser_Management;
    if (browser.resolve_state.load() != RESOLVE_WAITING)
        return; // reported already
    uint32_t address = 0;
    unsigned int count = 1;
    if (dr_device_get_addresses(device, &count, &address) != AUD_SUCCESS)
    {
        QLOG_ERROR() << "Error browser get address";
        return;
    }
    const char* name = dr_device_get_name(device);
    if (name == nullptr || name[0] == '\0')
    {
        QLOG_WARN() << "Resolved a device without a name: no report";
        return;
    }
    if (count != 1)
        return;
    DanteConMonData::DANTE_DEVICE_DATA report;
    report.type = DanteConMonData::DANTE_DEVICE_NAME_REPORT;
    report.ip = IP_v4::FromUInt32(address);
    std::strncpy(report.name, name, sizeof(report.name));
    {
        std::lock_guard<std::mutex> lock(browser.data_mutex);
        browser.device_data.push_back(report);
    }
    browser.resolve_state = RESOLVE_REPORTED;
    if (browser.dante_device_data)
        browser.dante_device_data();
}

// ---- command part

bool DanteConMonHost::Busy() const
{
    std::lock_guard<std::mutex> lock(_Gate_Mutex);
    return _Gate_Held;
}

void DanteConMonHost::ReleaseGate()
{
    {
        std::lock_guard<std::mutex> lock(_Gate_Mutex);
        _Gate_Held = false;
    }
    _Gate_Condition.notify_all();
}

void DanteConMonHost::SendCommand(const NetworkInterface::PEER* peer, const KIVON_COMMANDS_BODY* command,
                                  unsigned long command_length, CALLBACK response_callback)
{
    {
        std::unique_lock<std::mutex> lock(_Gate_Mutex);
        _Gate_Condition.wait(lock, [this] { return !_Gate_Held; });
        _Gate_Held = true;
    }
    if (!StartLocked(peer, command, command_length, std::move(response_callback)))
        ReleaseGate();
}

DanteConMonHost::SEND_OUTCOME DanteConMonHost::TrySendCommand(const NetworkInterface::PEER* peer,
                                                              const KIVON_COMMANDS_BODY* command,
                                                              unsigned long command_length, CALLBACK response_callback)
{
    if (!_Command_Ready.load())
        return COMMAND_REFUSED;
    {
        std::lock_guard<std::mutex> lock(_Gate_Mutex);
        if (_Gate_Held)
            return COMMAND_BUSY;
        _Gate_Held = true;
    }
    if (StartLocked(peer, command, command_length, std::move(response_callback)))
        return COMMAND_STARTED;
    ReleaseGate();
    return COMMAND_REFUSED;
}

bool DanteConMonHost::StartLocked(const NetworkInterface::PEER* peer, const KIVON_COMMANDS_BODY* command,
                                  unsigned long command_length, CALLBACK response_callback)
{
    bool usable = true;
    if (peer == nullptr)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "peer != NULL");
        usable = false;
    }
    if (command == nullptr)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "command != NULL");
        usable = false;
    }
    if (!response_callback)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "response_callback != NULL");
        usable = false;
    }
    if (command_length > KIVON_DANTE_COMMAND_BODY_SIZE)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "command_length <= KIVON_DANTE_COMMAND_BODY_SIZE");
        usable = false;
    }
    if (!usable || !_Command_Ready.load())
        return false;

    COMMAND_MANAGEMENT& management = _Command_Management;
    {
        // Written before the start request and read by the worker after it: the mutex orders them.
        boost::lock_guard<boost::mutex> lock(management.start_mutex);
        management.peer = *peer;
        std::memset(&management.command, 0, sizeof(management.command));
        std::memcpy(&management.command, command, command_length);
        management.command_length = command_length;
        management.state = KivonDanteResult::ERROR_RESULT;
        management.response_callback = std::move(response_callback);
    }
    StartTransation();
    return true;
}

void DanteConMonHost::StartTransation()
{
    boost::lock_guard<boost::mutex> lock(_Command_Management.start_mutex);
    _Command_Management.start_requested = true;
    _Command_Management.start_condition.notify_one();
}

void DanteConMonHost::WaitStart()
{
    boost::unique_lock<boost::mutex> lock(_Command_Management.start_mutex);
    while (!_Command_Management.start_requested)
        _Command_Management.start_condition.wait(lock);
    _Command_Management.start_requested = false;
}

uint32_t DanteConMonHost::GetResponse(NetworkInterface::PEER* peer, KIVON_RESPONSES_BODY* response,
                                      unsigned long* response_length)
{
    COMMAND_MANAGEMENT& management = _Command_Management;
    if (peer != nullptr)
        *peer = management.peer;
    if (response != nullptr)
        std::memcpy(response, &management.response, sizeof(*response));
    if (response_length != nullptr)
        *response_length = management.response_length;
    const uint32_t state = management.state.load();
    if (management.responded_serial.exchange(management.serial) != management.serial)
        ReleaseGate();
    return state;
}

void DanteConMonHost::IoService(int64_t ms)
{
    DanteUtils::GetInstance()->IoService(ms < 1 ? _Timing.step_ms : ms, _Command_Management.runtime, -1, nullptr);
}

void DanteConMonHost::CommandWorkerThread()
{
    COMMAND_MANAGEMENT& management = _Command_Management;
    try
    {
        for (;;)
        {
            WaitStart();
            ++management.serial;
            try
            {
                Transaction(_Timing.transaction_limit_ms);
            }
            catch (const boost::thread_interrupted&)
            {
                throw;
            }
            catch (const std::exception& e)
            {
                CASSERT_EXCEPTION(e);
                ClosePeer();
                management.state = KivonDanteResult::TIMEOUT_RESULT;
            }
            if (management.state.load() != KivonDanteResult::RESPONSE_RESULT)
            {
                // The receiver sees a body whose id is the command's.
                management.state = KivonDanteResult::TIMEOUT_RESULT;
                std::memset(&management.response, 0, sizeof(management.response));
                management.response.rsp_id = CommandId(management.command);
                management.response_length = sizeof(management.response.rsp_id);
            }
            // A copy: once the callback has taken the response, the next sender may store its own.
            CALLBACK callback;
            {
                boost::lock_guard<boost::mutex> lock(management.start_mutex);
                callback = management.response_callback;
            }
            try
            {
                if (callback)
                    callback();
                else
                    CASSERT_REPORT(__FILE__, __LINE__, "response_callback != NULL");
            }
            catch (const boost::thread_interrupted&)
            {
                throw;
            }
            catch (const std::exception& e)
            {
                CASSERT_EXCEPTION(e);
            }
            // A callback that did not take the response still frees the gate.
            if (management.responded_serial.exchange(management.serial) != management.serial)
                ReleaseGate();
        }
    }
    catch (const boost::thread_interrupted&)
    {
    }
    ClosePeer();
}

void DanteConMonHost::Transaction(int64_t limit)
{
    COMMAND_MANAGEMENT& management = _Command_Management;
    management.response_length = 0;
    OpenPeer();
    const CLOCK::time_point start = CLOCK::now();
    while (management.state.load() != KivonDanteResult::RESPONSE_RESULT)
    {
        const int64_t remaining = limit - ElapsedMs(start);
        if (remaining <= 0)
        {
            management.state = KivonDanteResult::TIMEOUT_RESULT;
            break;
        }
        if (!DanteUtils::GetInstance()->IoService(Step(_Timing.step_ms, remaining), management.runtime, -1, nullptr))
        {
            ClosePeer();
            OpenPeer();
        }
        boost::this_thread::interruption_point();
    }
    ClosePeer();
}

bool DanteConMonHost::OpenPeer()
{
    COMMAND_MANAGEMENT& management = _Command_Management;
    if (management.devices == nullptr)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "_Command_Management.devices != NULL");
        return false;
    }
    if (management.device != nullptr)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "_Command_Management.device == NULL");
        return false;
    }
    dr_device_open_config_t* config = nullptr;
    if (dr_device_open_config_new(nullptr, &config) != AUD_SUCCESS)
    {
        QLOG_ERROR() << "Error new config";
        CASSERT_REPORT(__FILE__, __LINE__, "Error new config");
        return false;
    }
    dr_device_open_config_enable_address(config, management.peer.address.ToUInt32());
    const aud_error_t opened = dr_device_open_with_config(management.devices, config, &management.device);
    dr_device_open_config_free(config);
    if (opened != AUD_SUCCESS)
    {
        management.device = nullptr;
        QLOG_ERROR() << "Error open device";
        CASSERT_REPORT(__FILE__, __LINE__, "Error open device");
        return false;
    }
    dr_device_set_context(management.device, this);
    dr_device_set_changed_callback(management.device, &DanteConMonHost::CommandDeviceChanged);
    CommandDeviceChanged(management.device, DR_DEVICE_CHANGE_STATE);
    return true;
}

void DanteConMonHost::ClosePeer()
{
    if (_Command_Management.device != nullptr)
    {
        dr_device_close(_Command_Management.device);
        _Command_Management.device = nullptr;
    }
}

void DanteConMonHost::CommandDeviceChanged(dr_device_t* device, dr_device_change_flags_t)
{
    DanteConMonHost* self = static_cast<DanteConMonHost*>(dr_device_get_context(device));
    if (self == nullptr)
        return;
    switch (dr_device_get_state(device))
    {
    case DR_DEVICE_STATE_RESOLVED:
        if (dr_device_query_capabilities(device) != AUD_SUCCESS)
        {
            QLOG_ERROR() << "Error device query capability";
        }
        break;
    case DR_DEVICE_STATE_QUERYING: break;
    case DR_DEVICE_STATE_ACTIVE: self->ExecuteCommand(device); break;
    case DR_DEVICE_STATE_RESOLVING: break; // on its way
    default: QLOG_ERROR() << "Error device status"; break;
    }
}

void DanteConMonHost::ExecuteCommand(dr_device_t* device)
{
    COMMAND_MANAGEMENT& management = _Command_Management;
    management.state = KivonDanteResult::ERROR_RESULT;
    constexpr unsigned long ECHO = 4; // command id and the 16-bit id after it
    const uint8_t* command = reinterpret_cast<const uint8_t*>(&management.command);
    switch (CommandId(management.command))
    {
    case DANTE_GET_CUSTOM_NAME_CMD_ID:
    {
        const char* name = dr_device_get_name(device);
        std::memset(&management.response, 0, sizeof(management.response));
        std::memcpy(&management.response, command, ECHO);
        if (name != nullptr)
            std::strncpy(reinterpret_cast<char*>(&management.response) + ECHO, name, DANTE_CUSTOM_LABEL_LENGHT);
        management.response_length = GET_NAME_RESPONSE_LENGTH;
        management.state = KivonDanteResult::RESPONSE_RESULT;
        break;
    }
    case DANTE_SET_CUSTOM_NAME_CMD_ID:
    {
        if (!dr_device_can_rename(device))
        {
            QLOG_ERROR() << "Device rename capability";
            break;
        }
        // The new name: at most its 32-byte field, up to the first zero.
        const char* field = reinterpret_cast<const char*>(command + ECHO);
        const std::string name(field, strnlen(field, DANTE_CUSTOM_LABEL_LENGHT));
        const aud_error_t renamed = dr_device_rename(device, name.c_str(), nullptr);
        std::memset(&management.response, 0, sizeof(management.response));
        std::memcpy(&management.response, command, ECHO);
        management.response_length = RENAME_RESPONSE_LENGTH;
        if (renamed == AUD_SUCCESS)
            management.state = KivonDanteResult::RESPONSE_RESULT;
        break;
    }
    default: CASSERT_FALSE(); break;
    }
}
