#include "DeviceInfoFn.h"

#include "BusyScope.h"
#include "TerminalProtocol.h"
#include "Trace.h"

#include <boost/system/system_error.hpp>

#include <ctime>
#include <fstream>

namespace patchwell
{
namespace
{
constexpr uint32_t TERMINAL_BAUD = 19200;

std::string CalendarText(std::time_t time)
{
    char text[64] = {};
    return ::ctime_r(&time, text) != nullptr ? std::string(text) : std::string("?\n");
}
}

EnumUpdaterRet DeviceInfoFn::WelcomeCode(int welcome)
{
    switch (welcome)
    {
    case 0: return UPDATER_RET_OK;
    case 1: return UPDATER_RET_TERMINAL_ERROR;
    case 2: return UPDATER_RET_WRITE_ERROR;
    case 3: return UPDATER_RET_DEVICE_LOCKED;
    default: return UPDATER_RET_USB_ERROR;
    }
}

EnumUpdaterRet DeviceInfoFn::ExceptionCode(const std::exception& error)
{
    // A write that failed (the device went away mid-command) is a write error; anything else
    // unexpected is reported as a USB error.
    return dynamic_cast<const boost::system::system_error*>(&error) != nullptr ? UPDATER_RET_WRITE_ERROR
                                                                               : UPDATER_RET_USB_ERROR;
}

EnumUpdaterRet DeviceInfoFn::GetDeviceInfo(const std::string& portName, DeviceInfo& info)
{
    TerminalProtocol terminal;
    if (terminal.Open(SerialPortParameters(portName, TERMINAL_BAUD)) != 0)
    {
        Trace(Trace::ERR) << "[GetDeviceInfo] open failed";
        return UPDATER_RET_NO_DEVICE;
    }
    int welcome = 0;
    EnumUpdaterRet code = UPDATER_RET_OK;
    try
    {
        bool bootUpdateEnable = false;
        bool dateTimeSet = false;
        std::string spare;
        welcome = terminal.GetWelcomeMessage(info.applicationName, info.applicationVersion, info.applicationBuild,
                                             bootUpdateEnable, info.bootName, info.bootVersion, info.deviceUid,
                                             dateTimeSet, spare);
        code = WelcomeCode(welcome);
    }
    catch (const std::exception& e)
    {
        Trace(Trace::ERR) << "[GetDeviceInfo] terminal failed: " << e.what();
        code = ExceptionCode(e);
    }
    terminal.Close();
    if (code != UPDATER_RET_OK)
    {
        Trace(Trace::ERR) << "[GetDeviceInfo] Error on Welcome: " << welcome;
        Trace(Trace::ERR) << "[GetDeviceInfo] returns ERROR: " << code;
    }
    return code;
}

void DownloadLogJob(const LogJob& job, DownloadLogCallback callback)
{
    const auto phase = [callback](EnumDownloadLogPhase p, int value)
    {
        if (callback != nullptr)
            callback(p, value);
    };
    const std::time_t started = std::time(nullptr);
    Trace() << "[dlThread] start @ " << CalendarText(started);

    std::ofstream file(job.logFilename, std::ios::binary | std::ios::trunc);
    if (!file.is_open())
        Trace(Trace::ERR) << "[dlThread] Error: file could not be opened";
    else
        Trace(Trace::ERR) << "[dlThread] Log opened .. ";
    file << "Log started @ " << CalendarText(started) << "\n";

    TerminalProtocol terminal(phase);
    const int opened = terminal.Open(SerialPortParameters(job.portName, TERMINAL_BAUD));
    Trace() << "[dlThread] open '" << job.portName << "' - tpRet: " << opened;
    if (opened != 0)
    {
        Trace() << "[dlThread] open failed";
        file << "Failed open port " << job.portName << "\n";
        file.close();
        phase(LOG_PHASE_ERROR, UPDATER_RET_NO_DEVICE);
        return;
    }
    phase(LOG_PHASE_OPENED, 0);

    bool started_transfer = false;
    bool received = false;
    try
    {
        std::string applicationName, applicationVersion, applicationBuild, bootName, bootVersion, deviceUid, spare;
        bool bootUpdateEnable = false;
        bool dateTimeSet = false;
        const int welcome =
            terminal.GetWelcomeMessage(applicationName, applicationVersion, applicationBuild, bootUpdateEnable,
                                       bootName, bootVersion, deviceUid, dateTimeSet, spare);
        if (welcome != 0)
        {
            Trace() << "[dlThread] Error on Welcome: " << welcome;
            terminal.Close();
            const EnumUpdaterRet code = DeviceInfoFn::WelcomeCode(welcome);
            phase(LOG_PHASE_ERROR, code);
            Trace() << "[dlThread] END with ERROR";
            file << "Error on Welcome: " << code << "\n";
            file << "Error msg: '" << Updater::GetUpdaterRetDescription(code) << "'\n";
            file.close();
            return;
        }
        file << "AppName: " << applicationName << "\n";
        file << "AppVersion: " << applicationVersion << "\n";
        file << "AppBuild: " << applicationBuild << "\n";
        file << "BootName: " << bootName << "\n";
        file << "BootVersion: " << bootVersion << "\n";
        file << "BootUpdEnable: " << (bootUpdateEnable ? 1 : 0) << "\n";
        file << "DeviceUid: " << deviceUid << "\n";
        file << "\n";
        phase(LOG_PHASE_STARTED, job.maxRows);
        started_transfer = true;
        received = terminal.ReceiveLog("log export\r\n", "XModem receive file", file, job.maxRows);
        Trace() << "[dlThread] ReceiveLog ret: " << (received ? 1 : 0);
    }
    catch (const std::exception& e)
    {
        // The device went away in the middle of a command: reported, never thrown out of the thread.
        Trace(Trace::ERR) << "[dlThread] terminal failed: " << e.what();
        const EnumUpdaterRet code = DeviceInfoFn::ExceptionCode(e);
        phase(LOG_PHASE_ERROR, code);
        file << "Error msg: '" << Updater::GetUpdaterRetDescription(code) << "'\n";
        received = false;
    }
    terminal.Close();
    file.close();
    // A failed transfer has reported its error already; it is never reported as saved.
    if (started_transfer)
        phase(LOG_PHASE_SAVED, received ? 1 : 0);
    Trace() << "[dlThread] END";
}
}
